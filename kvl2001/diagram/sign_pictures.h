#pragma once
// The faces of the special-sign dialog's type, direction and colour buttons:
// "SoZTyp_<n>_on|off", "SoZRicht_<d>_on|off", "SoZFarbe_<c>_on|off".

#include <QPixmap>
#include <QString>

namespace kvl {

// An empty picture for a name of another form.
QPixmap SonderZ_Knopfbild(const QString& name, QSize size);

} // namespace kvl
