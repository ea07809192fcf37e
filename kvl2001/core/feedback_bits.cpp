/*
 * Reads and writes contact bits in feedback images that may be shorter than full length. Reading
 * never changes an image; only setting a bit can lengthen it.
 */
#include "kvl2001/core/feedback_bits.h"

#include "kvl2001/core/globals.h"
#include "platform/rare32.h"

namespace kvl {

namespace {

bool imBild(const QByteArray& bild, int kontNr) { return kontNr >= 1 && (kontNr - 1) / 8 < bild.size(); }

} // namespace

int volleBildLaenge()
{
    return 2 * G().MaxRM + 1;
}

bool kontaktBit(const QByteArray& bild, int kontNr)
{
    if (kontNr >= 1 && !imBild(bild, kontNr))
        return false;
    return vb::GetBit(bild, kontNr - 1) != 0;
}

void kontaktBitSetzen(QByteArray& bild, int kontNr, bool an)
{
    if (kontNr >= 1 && !imBild(bild, kontNr)) {
        if (!an)
            return;
        // With MaxRM 31 the full length is 63 bytes: contact 504 falls in the last byte and pads,
        // while 505 leaves the image unpadded for SetBit to reject.
        const int volle = volleBildLaenge();
        if ((kontNr - 1) / 8 < volle)
            bild.append(QByteArray(volle - bild.size(), '\0'));
    }
    vb::SetBit(bild, kontNr - 1, an ? 1 : 0);
}

void kontaktBitLoeschen(std::initializer_list<QByteArray*> bilder, int kontNr)
{
    for (QByteArray* bild : bilder)
        kontaktBitSetzen(*bild, kontNr, false);
}

} // namespace kvl
