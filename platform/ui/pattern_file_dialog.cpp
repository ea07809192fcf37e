#include "platform/ui/pattern_file_dialog.h"

#include <QDir>
#include <QLineEdit>

namespace vb {

void PatternFileDialog::accept()
{
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = name ? name->text().trimmed() : QString();
    if (!typed.contains(u'*') && !typed.contains(u'?')) {
        QFileDialog::accept();
        return;
    }
    QString path = typed;
    path.replace(u'\\', u'/');
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString pattern = path.mid(slash + 1);
    if (slash >= 0) {
        const QDir folder(directory().absoluteFilePath(path.left(slash + 1)));
        if (folder.exists())
            setDirectory(folder.absolutePath());
    }
    // The pattern is chosen as a type beside the request's own types, shown
    // as the pattern alone.
    if (!pattern.isEmpty()) {
        const QString filter = pattern + QStringLiteral(" (") + pattern + u')';
        QStringList filters = nameFilters();
        if (!filters.contains(filter)) {
            filters.append(filter);
            setNameFilters(filters);
        }
        selectNameFilter(filter);
    }
    name->setText(pattern);
    name->selectAll();
}

} // namespace vb
