#pragma once
// The program's own pictures, painted at run time: tool-bar icons, palette
// symbols, the faces of the picture buttons (the shared table of
// kvl2001/forms/button_pictures.h) and the start logo. A name with a path
// separator is a picture file and is loaded.

#include <QPixmap>
#include <QString>

namespace kvl {

struct Knopfbild;

QPixmap Bild_Malen(const QString& name, QSize size);
// A face of the shared button table (kvl2001/forms/button_pictures.h).
QPixmap Knopfbild_Malen(const Knopfbild& b, QSize size);

} // namespace kvl
