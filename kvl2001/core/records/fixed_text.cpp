/*
 * Cuts or blank-pads a text on the right to an exact length.
 */
#include "kvl2001/core/records/fixed_text.h"

namespace kvl {

QString fixedText(const QString& text, int length)
{
    if (length <= 0)
        return {};
    return text.left(length).leftJustified(length, QLatin1Char(' '));
}

} // namespace kvl
