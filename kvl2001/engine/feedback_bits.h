#pragma once
// Bits and bytes of the feedback images. Contact c is bit c - 1, counted
// from the most significant bit of the first byte; byte k (from 1) holds
// contacts 8k - 7 to 8k. A byte beyond an image reads as 0.

#include "platform/rare32.h"

#include <QByteArray>
#include <cstdint>

namespace kvl {

inline bool kontaktBit(const QByteArray& bild, int kontNr) { return vb::GetBit(bild, kontNr - 1) != 0; }

inline void kontaktBitSetzen(QByteArray& bild, int kontNr, bool an) { vb::SetBit(bild, kontNr - 1, an ? 1 : 0); }

// Clears the contact's bit in every image that holds it.
void kontaktBitLoeschen(std::initializer_list<QByteArray*> bilder, int kontNr);

inline uint8_t bildByte(const QByteArray& bild, int k)
{
    return k >= 1 && k <= bild.size() ? static_cast<uint8_t>(bild[k - 1]) : uint8_t(0);
}

} // namespace kvl
