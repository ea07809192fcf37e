/*
 * Resolves a requested folder to an existing one, or else the working folder, and places bare file
 * names in it.
 */
#include "platform/dialog_folder.h"

#include "platform/file_case.h"

#include <QDir>
#include <QFileInfo>

namespace vb {

QString dialogFolder(const QString& initDir)
{
    QString folder = initDir;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An empty name comes back empty, so isDir() is false and the working folder is used.
    const QFileInfo found(inAnyCase(folder));
    return found.isDir() ? QDir::cleanPath(found.absoluteFilePath()) : QDir::currentPath();
}

QString inDialogFolder(const QString& chosen, const QString& initDir)
{
    if (chosen.isEmpty() || chosen.contains(QLatin1Char('/')) || chosen.contains(QLatin1Char('\\')))
        return chosen;
    return QDir(dialogFolder(initDir)).filePath(chosen);
}

} // namespace vb
