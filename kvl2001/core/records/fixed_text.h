#pragma once
// Fixed-length texts of the records (the three-letter symbol codes) are held as
// QString and always kept at their exact length: cut when longer, padded with
// blanks when shorter, trailing blanks kept.

#include <QString>

namespace kvl {

QString fixedText(const QString& text, int length);

// The three-character symbol code that every record starts with: three blanks.
inline QString emptyCode() { return QStringLiteral("   "); }

} // namespace kvl
