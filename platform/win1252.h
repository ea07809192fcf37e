#pragma once
// Windows-1252 text, the encoding of every file the programs read and write.
//
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) decode to the C1 control characters of the same value (U+0081, ...)
// and encode back to the same byte, as Windows itself converts them: every
// byte string survives a decode and encode unchanged, so a damaged file loses
// nothing. A character that Windows-1252 cannot hold encodes as "?", as
// Windows writes it.
//
// The conversion goes through a table of the 256 characters that is taken
// once from Qt's converter (ICU on Debian), so the mapping is Qt's; a table
// lookup per byte lets the file reader and writer convert item by item
// without a converter call each.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vb {

QString fromWin1252(QByteArrayView bytes);
QByteArray toWin1252(QStringView text);

// The same encoding written to out, which has room for text.size() bytes
// (a character never takes more than one); returns the end of what it wrote.
char* encodeWin1252(QStringView text, char* out);

// The byte of one character, "?" when the code page cannot hold it.
char win1252Byte(char16_t c);

// Whether the character of a byte is white space as QChar::isSpace sees it
// (blank, tab, the line and page breaks, the no-break space).
bool win1252IsSpace(unsigned char byte);

} // namespace vb
