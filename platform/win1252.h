#pragma once
// Windows-1252 text, the encoding of every file the programs read and write.
// The conversion is Qt's (ICU on Debian); no table of our own.
//
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) decode to the C1 control characters of the same value (U+0081, ...)
// and encode back to the same byte, as Windows itself converts them: every
// byte string survives a decode and encode unchanged, so a damaged file loses
// nothing. A character that Windows-1252 cannot hold encodes as "?", as
// Windows writes it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vb {

QString fromWin1252(QByteArrayView bytes);
QByteArray toWin1252(QStringView text);

} // namespace vb
