/*
 * Clears one contact's bit through a list of image pointers, none null.
 */
#include "kvl2001/engine/feedback_bits.h"

namespace kvl {

void kontaktBitLoeschen(std::initializer_list<QByteArray*> bilder, int kontNr)
{
    for (QByteArray* bild : bilder)
        kontaktBitSetzen(*bild, kontNr, false);
}

} // namespace kvl
