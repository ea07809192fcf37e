#pragma once
// The program's own pictures, painted at run time: tool-bar icons, palette
// symbols, run buttons, the language faces of two run buttons and the start
// logo. A name with a path separator is a picture file and is loaded.

#include <QPixmap>
#include <QString>

namespace kvl {

QPixmap Bild_Malen(const QString& name, QSize size);

} // namespace kvl
