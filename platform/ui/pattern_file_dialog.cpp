/*
 * A confirmed name with a wildcard becomes a name filter and the dialog stays open; other names go
 * to Qt's own accept. The flag offered_ links the methods: showing the dialog or applying a
 * pattern selects the name and sets it. The event filter clears it at the user's first key, mouse
 * press or input method event in the field.
 */
#include "platform/ui/pattern_file_dialog.h"

#include <QDir>
#include <QEvent>
#include <QShowEvent>
#include <QLineEdit>

namespace vb {

QLineEdit* PatternFileDialog::nameField() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

void PatternFileDialog::offerTheName()
{
    QLineEdit* name = nameField();
    if (!name)
        return;
    if (!offered_)
        name->installEventFilter(this);
    offered_ = true;
    name->selectAll();
}

void PatternFileDialog::showEvent(QShowEvent* e)
{
    QFileDialog::showEvent(e);
    // A spontaneous show comes from the window system, as after minimising, and must not select
    // again a name the user is editing.
    if (!e->spontaneous())
        offerTheName();
}

bool PatternFileDialog::eventFilter(QObject* watched, QEvent* e)
{
    if (offered_ && watched == nameField()) {
        switch (e->type()) {
        case QEvent::KeyPress:
            // The first key the user types in the field takes the name as
            // it was offered: selected, whatever moved the field's focus.
            if (auto* name = static_cast<QLineEdit*>(watched); !name->hasSelectedText())
                name->selectAll();
            offered_ = false;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::InputMethod:
            offered_ = false;
            break;
        default:
            break;
        }
    }
    return QFileDialog::eventFilter(watched, e);
}

void PatternFileDialog::accept()
{
    auto* name = nameField();
    const QString typed = name ? name->text().trimmed() : QString();
    if (!typed.contains(u'*') && !typed.contains(u'?')) {
        QFileDialog::accept();
        return;
    }
    QString path = typed;
    path.replace(u'\\', u'/');
    // For "sub\*.kvl" the slash is at 3, giving folder "sub/" and pattern "*.kvl"; with no slash,
    // -1 + 1 keeps the whole text.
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
    // The field exists here: without it the typed text is empty and has already gone to Qt's
    // accept.
    name->setText(pattern);
    offerTheName();
}

} // namespace vb
