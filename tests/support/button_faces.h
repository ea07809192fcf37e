#pragma once
// Whether a picture name draws its sign: it is a face of the shared button
// table and differs from the same face without its sign.

#include "kvl2001/forms/button_pictures.h"
#include "kvl2001/mainwindow/icons.h"

#include <QImage>

namespace kvl::test {

inline bool zeigtZeichen(const QString& name)
{
    const Knopfbild* b = Knopfbild_Suchen(name);
    if (!b)
        return false;
    Knopfbild leer = *b;
    leer.Zeichen.clear();
    const QSize groesse(32, 32);
    return Bild_Malen(name, groesse).toImage() != Knopfbild_Malen(leer, groesse).toImage();
}

} // namespace kvl::test
