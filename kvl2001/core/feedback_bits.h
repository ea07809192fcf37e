#pragma once
// Bits and bytes of the feedback images. Contact c is bit c - 1, counted
// from the most significant bit of the first byte; byte k (from 1) holds
// contacts 8k - 7 to 8k.
//
// An image is full with 2 x MaxRM + 1 bytes, but some start shorter: the
// previous images stay empty until the station has reported once, and a
// check point written before that restores them empty. A shorter image acts
// as if padded with zero bytes: a bit or byte beyond it reads 0, clearing it
// changes nothing, and setting it pads the image to its full length first.
// Every reader and writer of an image goes through these helpers, so no
// family and no start-up path meets an image shorter than it expects.

#include <QByteArray>
#include <cstdint>
#include <initializer_list>

namespace kvl {

// The full length of a feedback image in bytes.
int volleBildLaenge();

bool kontaktBit(const QByteArray& bild, int kontNr);

// A contact beyond even the full length (a number no module can report)
// still raises error 9.
void kontaktBitSetzen(QByteArray& bild, int kontNr, bool an);

// Clears the contact's bit in every image that holds it.
void kontaktBitLoeschen(std::initializer_list<QByteArray*> bilder, int kontNr);

inline uint8_t bildByte(const QByteArray& bild, int k)
{
    return k >= 1 && k <= bild.size() ? static_cast<uint8_t>(bild[k - 1]) : uint8_t(0);
}

} // namespace kvl
