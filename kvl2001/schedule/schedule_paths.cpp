#include "kvl2001/schedule/schedule_paths.h"

#include "platform/file_case.h"

#include <QDir>
#include <QFileInfo>

namespace kvl {

QString Fpl_Schreibweise(const QString& Name)
{
    QString pfad = Name.trimmed();
    pfad.replace(u'\\', u'/');
    // A drive letter names no folder here: the rest of the path counts.
    if (pfad.size() >= 2 && pfad[1] == u':' && pfad[0].isLetter())
        pfad = pfad.mid(2);
    return pfad;
}

QString Fpl_Pfad(const QString& Name, const QString& Neben)
{
    if (Name.trimmed().isEmpty())
        return QString();
    QString pfad = Fpl_Schreibweise(Name);
    if (QDir::isRelativePath(pfad)) {
        QString basis = Neben.trimmed();
        basis.replace(u'\\', u'/');
        const QString ordner = basis.isEmpty() ? QDir::currentPath() : QFileInfo(basis).absolutePath();
        pfad = ordner + u'/' + pfad;
    }
    const QString gefunden = vb::inAnyCase(QDir::cleanPath(pfad));
    if (QFileInfo::exists(gefunden) || Neben.trimmed().isEmpty())
        return gefunden;
    // A folder of another machine: the file beside the schedule instead.
    QString basis = Neben.trimmed();
    basis.replace(u'\\', u'/');
    const QString daneben =
        vb::inAnyCase(QDir::cleanPath(QFileInfo(basis).absolutePath() + u'/' + QFileInfo(pfad).fileName()));
    return QFileInfo::exists(daneben) ? daneben : gefunden;
}

} // namespace kvl
