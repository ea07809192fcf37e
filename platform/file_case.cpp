#include "platform/file_case.h"

#include "platform/vb_error.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

namespace vb {

namespace {

QString joined(const QString& folder, const QString& part)
{
    if (folder.isEmpty())
        return part;
    return folder.endsWith(u'/') ? folder + part : folder + u'/' + part;
}

// The one entry of the folder whose name equals part in another case; empty
// when there is none or more than one (several then says which).
QString oneMatch(const QString& folder, const QString& part, bool& several)
{
    QString match;
    QDirIterator it(folder.isEmpty() ? QStringLiteral(".") : folder,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString entry = it.nextFileInfo().fileName();
        if (entry.compare(part, Qt::CaseInsensitive) != 0)
            continue;
        if (!match.isEmpty()) {
            several = true;
            return {};
        }
        match = entry;
    }
    return match;
}

} // namespace

QString inAnyCase(const QString& path, bool* several)
{
    bool ambiguous = false;
    if (several)
        *several = false;
    // A name with a NUL names no file; the opener reports it as it stands.
    if (path.isEmpty() || path.contains(QChar(0)) || QFileInfo::exists(path))
        return path;
    QString found = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        const QString exact = joined(found, part);
        if (part == u"." || part == u".." || QFileInfo::exists(exact)) {
            found = exact;
            continue;
        }
        const QString match = oneMatch(found, part, ambiguous);
        if (match.isEmpty()) {
            if (several)
                *several = ambiguous;
            return path;
        }
        found = joined(found, match);
    }
    return found;
}

QString foundName(const QString& path)
{
    bool several = false;
    const QString found = inAnyCase(path, &several);
    if (several)
        raise(errFileNotFound);
    return found;
}

} // namespace vb
