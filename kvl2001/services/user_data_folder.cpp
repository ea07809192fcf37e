#include "kvl2001/services/user_data_folder.h"

#include <QDir>

namespace kvl {

QString Benutzerdaten_Ordner()
{
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    QString basis = qEnvironmentVariable("XDG_DATA_HOME");
    if (basis.isEmpty() || QDir::isRelativePath(basis))
        basis = QDir::homePath() + QStringLiteral("/.local/share");
    const QString ordner = QDir::cleanPath(basis + QStringLiteral("/KVL2001"));
    QDir().mkpath(ordner);
    return ordner + QLatin1Char('/');
}

QString Benutzerdaten_Datei(const QString& name) { return Benutzerdaten_Ordner() + name; }

} // namespace kvl
