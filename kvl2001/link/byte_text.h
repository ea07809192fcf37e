#pragma once
// Command texts hold one character per byte, as the original's Chr and Asc
// make them (Windows-1252), so every byte 0..255 survives the way to the
// port and back.

#include <QByteArray>
#include <QString>

#include <initializer_list>

namespace kvl {

// The one-character text of a byte; run-time error 5 outside 0..255.
QString Chr(int byte);
// The byte of the first character (0 for an empty text).
int Asc(const QString& text);
// The byte of character i.
int AscAt(const QString& text, int i);
// A text of the given bytes.
QString ByteText(std::initializer_list<int> bytes);
// Bytes and text both ways.
QByteArray Bytes_Von(const QString& text);
QString Text_Von(const QByteArray& bytes);

} // namespace kvl
