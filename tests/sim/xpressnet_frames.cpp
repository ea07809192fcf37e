/*
 * Builds random XpressNet output from one seeded generator, so the same calls in the same order
 * repeat a run. Half the pieces are intact frames from gueltig(), one in ten is garbage, and the
 * rest are such frames with one kind of damage. With usb set, a prefix, at times wrong or missing,
 * then goes before the frame.
 */
#include "tests/sim/xpressnet_frames.h"

#include <array>

namespace sim {

namespace {

// Headers the receiver dispatches, and the first data bytes that select a
// handler's branch.
constexpr std::array<int, 22> koepfe = {0x01, 0x61, 0x42, 0x44, 0x46, 0x48, 0x4A, 0x4C, 0x4E, 0x62, 0x63,
                                        0x81, 0x83, 0x84, 0xA3, 0xA4, 0xC5, 0xC6, 0xE3, 0xE4, 0xE5, 0xE6};
constexpr std::array<int, 20> ersteBytes = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x10, 0x11, 0x12,
                                            0x13, 0x14, 0x21, 0x22, 0x40, 0x52, 0x80, 0x81, 0x83, 0xFF};

} // namespace

QByteArray XpressNetFrames::gueltig()
{
    int kopf = koepfe[zahl(0, int(koepfe.size()) - 1)];
    if (zahl(0, 9) == 0)
        kopf = (kopf & 0xF0) | zahl(1, 14);  // another length in the same group
    // The low half of the header is the number of data bytes: E4 gives four, six bytes in all with
    // header and check byte.
    const int n = kopf & 0x0F;
    QByteArray b(1, char(kopf));
    for (int i = 1; i <= n; ++i) {
        int v = zahl(0, 255);
        if (i == 1 && zahl(0, 1) == 0)
            v = ersteBytes[zahl(0, int(ersteBytes.size()) - 1)];
        b.append(char(v));
    }
    int x = 0;
    for (char c : b)
        x ^= uint8_t(c);
    b.append(char(x));
    return b;
}

QByteArray XpressNetFrames::next(bool usb)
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
        // The new value can equal the old one, so a few of these frames stay valid.
        b[zahl(0, int(b.size()) - 1)] = char(zahl(0, 255));
        break;
    case 2:  // cut short
        b = gueltig();
        // Drops at least the check byte and keeps at least the header.
        b.truncate(zahl(1, int(b.size()) - 1));
        break;
    case 3:  // lengthened
        b = gueltig();
        b.append(char(zahl(0, 255)));
        break;
    case 4:  // wrong check byte
        b = gueltig();
        // XOR with a nonzero value makes certain that the check byte differs.
        b[b.size() - 1] = char(uint8_t(b[b.size() - 1]) ^ zahl(1, 255));
        break;
    default: b = gueltig(); break;
    }
    if (usb) {
        switch (zahl(0, 5)) {
        case 0: break;                                      // prefix missing
        case 1: b.prepend(QByteArray("\xFF\xFF\xFE", 3)); break;  // doubled FF
        // The stray byte lands between prefix and frame, as the later prepend goes in front.
        case 2: b.prepend(QByteArray(1, char(zahl(0, 255)))).prepend("\xFF\xFD", 2); break;
        case 3: b.prepend(QByteArray("\xFF\xFD", 2)); break;
        default: b.prepend(QByteArray("\xFF\xFE", 2)); break;
        }
    }
    return b;
}

} // namespace sim
