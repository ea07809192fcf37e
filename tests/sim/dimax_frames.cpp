/*
 * Builds random input for a DIMAX receiver. gueltig() composes one frame as header, check byte,
 * optional length byte and data; next() hands it out as it is or damaged in one way, or returns
 * plain noise. All choices draw from the one seeded generator, so the same seed and order of calls
 * repeat the same bytes, and an added draw shifts everything after it.
 */
#include "tests/sim/dimax_frames.h"

#include <array>

namespace sim {

namespace {

// Plain headers the receiver dispatches (their count is in bits 7 to 5).
constexpr std::array<int, 20> einfache = {0x10, 0x11, 0x12, 0x16, 0x1D, 0x45, 0x4A, 0x4B, 0x54, 0x56,
                                          0x61, 0x62, 0x64, 0x75, 0x78, 0x85, 0x89, 0xB5, 0xB8, 0xD3};
// Data bytes that select a handler's branch.
constexpr std::array<int, 16> besondere = {0, 1, 3, 4, 12, 16, 33, 35, 64, 100, 0x80, 0x81, 0x82, 0x83, 0x84, 0x90};

} // namespace

QByteArray DimaxFrames::gueltig()
{
    int kopf = 0;
    int laenge = -1;  // the length byte, when the header carries one
    int n = 0;
    switch (zahl(0, 9)) {
    // The inner zahl(0, 12) is drawn even when the index picks 1, 2 or 5.
    case 0: kopf = 0x00, n = laenge = std::array<int, 4>{1, 2, 5, zahl(0, 12)}[zahl(0, 3)]; break;
    case 1:
        kopf = 0x20;
        if (zahl(0, 1)) {
            n = laenge = 1;
        } else {
            // These length bytes go out with no data behind them, whatever count they state.
            n = 0;
            laenge = std::array<int, 5>{0x80, 0x82, 0x83, 0x84, zahl(0, 255)}[zahl(0, 4)];
        }
        break;
    case 2: kopf = 0x40, n = laenge = zahl(0, 4) == 0 ? zahl(0, 9) : (zahl(0, 1) ? 8 : 4); break;
    case 3: kopf = 0x60, n = laenge = zahl(0, 4) == 0 ? zahl(0, 9) : 3; break;
    case 4: kopf = 0x80, n = laenge = zahl(0, 4) == 0 ? zahl(0, 9) : (zahl(0, 1) ? 2 : 4); break;
    case 5: kopf = zahl(0, 255); n = (kopf >> 5) & 7; break;
    default: kopf = einfache[zahl(0, int(einfache.size()) - 1)]; n = (kopf >> 5) & 7; break;
    }
    // Case 5 can hit one of these headers too: 0x40 then gets n = 2 and a length byte of 2.
    if (kopf == 0x00 || kopf == 0x20 || kopf == 0x40 || kopf == 0x60 || kopf == 0x80) {
        if (laenge < 0)
            laenge = n;
    }
    QByteArray b(1, char(kopf));
    b.append('\0');  // the check byte, filled below
    if (laenge >= 0)
        b.append(char(laenge));
    for (int i = 1; i <= n; ++i) {
        int v = zahl(0, 255);
        if (zahl(0, 1) == 0)
            v = besondere[zahl(0, int(besondere.size()) - 1)];
        // Small loco addresses and contact points more often.
        if (i <= 2 && zahl(0, 1) == 0)
            v = zahl(0, 5);
        b.append(char(v));
    }
    if (n >= 4 && zahl(0, 1))
        b[b.size() - 1] = char(100);
    // The XOR covers all bytes but its own slot: 20 _ 01 05 gives 24. It must run after the last
    // change to the data.
    int x = 0;
    for (int i = 0; i < b.size(); ++i)
        if (i != 1)
            x ^= uint8_t(b[i]);
    b[1] = char(x);
    return b;
}

QByteArray DimaxFrames::next()
{
    QByteArray b;
    switch (zahl(0, 9)) {
    case 0: {  // garbage
        const int n = zahl(1, 24);
        for (int i = 0; i < n; ++i)
            b.append(char(zahl(0, 255)));
        return b;
    }
    case 1:  // a byte changed
        b = gueltig();
        b[zahl(0, int(b.size()) - 1)] = char(zahl(0, 255));
        break;
    case 2:  // cut short
        b = gueltig();
        // At least one byte stays, which keeps next() from returning nothing.
        b.truncate(zahl(1, int(b.size())));
        break;
    case 3:  // lengthened
        b = gueltig();
        b.append(char(zahl(0, 255)));
        break;
    case 4:  // wrong check byte
        b = gueltig();
        // XOR with a nonzero value changes the byte for certain.
        b[1] = char(uint8_t(b[1]) ^ zahl(1, 255));
        break;
    default: b = gueltig(); break;
    }
    return b;
}

} // namespace sim
