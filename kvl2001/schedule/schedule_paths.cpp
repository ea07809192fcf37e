#include "kvl2001/schedule/schedule_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace kvl {

namespace {

// Walks the parts of an absolute path, taking the entry whose name equals
// the part without regard to case where the exact one is missing.
QString ohneGrossKlein(const QString& pfad)
{
    if (QFileInfo::exists(pfad))
        return pfad;
    const QStringList teile = pfad.split(u'/', Qt::KeepEmptyParts);
    QString gefunden = teile.value(0); // "" before the leading slash
    for (int i = 1; i < teile.size(); ++i) {
        const QString& teil = teile[i];
        if (teil.isEmpty())
            continue;
        const QString genau = gefunden + u'/' + teil;
        if (QFileInfo::exists(genau)) {
            gefunden = genau;
            continue;
        }
        const QDir ordner(gefunden.isEmpty() ? QStringLiteral("/") : gefunden);
        QString treffer;
        for (const QString& eintrag : ordner.entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                       QDir::NoDotAndDotDot)) {
            if (eintrag.compare(teil, Qt::CaseInsensitive) == 0) {
                treffer = eintrag;
                break;
            }
        }
        if (treffer.isEmpty())
            return pfad;
        gefunden = gefunden + u'/' + treffer;
    }
    return gefunden;
}

} // namespace

QString Fpl_Pfad(const QString& Name, const QString& Neben)
{
    QString pfad = Name.trimmed();
    pfad.replace(u'\\', u'/');
    if (pfad.isEmpty())
        return pfad;
    // A drive letter names no folder here: the rest of the path counts.
    if (pfad.size() >= 2 && pfad[1] == u':' && pfad[0].isLetter())
        pfad = pfad.mid(2);
    if (QDir::isRelativePath(pfad)) {
        QString basis = Neben.trimmed();
        basis.replace(u'\\', u'/');
        const QString ordner = basis.isEmpty() ? QDir::currentPath() : QFileInfo(basis).absolutePath();
        pfad = ordner + u'/' + pfad;
    }
    const QString gefunden = ohneGrossKlein(QDir::cleanPath(pfad));
    if (QFileInfo::exists(gefunden) || Neben.trimmed().isEmpty())
        return gefunden;
    // A folder of another machine: the file beside the schedule instead.
    QString basis = Neben.trimmed();
    basis.replace(u'\\', u'/');
    const QString daneben =
        ohneGrossKlein(QDir::cleanPath(QFileInfo(basis).absolutePath() + u'/' + QFileInfo(pfad).fileName()));
    return QFileInfo::exists(daneben) ? daneben : gefunden;
}

} // namespace kvl
