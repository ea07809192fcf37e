#include "kvl2001/core/symbol_codes.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/core/records/fixed_text.h"
#include "platform/vb_convert.h"

namespace kvl {

const QString& SymCode_Text()
{
    // Families of four in the orientation order 0, 3, 6, 9; straight families
    // end in the orientation digit, diagonal ones in LO RO RU LU.
    static const QString text = QStringLiteral(
        "GL0GL3GL6GL9"       //   0 straight track
        "GH0GH3GH6GH9"       //   4
        "DLODRODRUDLU"       //   8 diagonal track
        "ELOERUEROELO"       //  12
        "KR0KR3KR6KR9"       //  16 crossing
        "KL0KL3KL6KL9"       //  20 contact track, long
        "KG0KG3KG6KG9"       //  24 contact track, length 1
        "KLOKROKRUKLU"       //  28 contact track diagonal
        "MG0MG3MG6MG9"       //  32 general accessory
        "ME0ME3ME6ME9"       //  36
        "WL0WL3WL6WL9"       //  40 left turnout
        "WR0WR3WR6WR9"       //  44 right turnout
        "WD0WD3WD6WD9"       //  48 three-way turnout
        "KW0KW3KW6KW9"       //  52 crossing turnout
        "SH0SH3SH6SH9"       //  56 home signal, 2 inputs
        "S30S33S36S39"       //  60 3 inputs
        "S40S43S46S49"       //  64 4 inputs
        "SL0SL3SL6SL9"       //  68 light signal
        "SLOSROSRUSLU"       //  72 home signal diagonal
        "3LO3RO3RU3LU"       //  76
        "4LO4RO4RU4LU"       //  80
        "LLOLROLRULLU"       //  84
        "SB0SB3SB6SB9"       //  88
        "SA0SA3SA6SA9"       //  92
        "SE0SE3SE6SE9"       //  96
        "SG0SG3SG6SG9"       // 100 track-block signal
        "VS0VS3VS6VS9"       // 104 distant signal
        "V30V33V36V39"       // 108
        "V40V43V46V49"       // 112
        "VL0VL3VL6VL9"       // 116
        "MR0MR3MR6MR9"       // 120 direction arrow
        "                        " // 124..131 unused
        "RT0RT3RT6RT9"       // 132 route symbol
        "RLORRORRURLU"       // 136 route symbol diagonal
        "   "                // 140
        "RT "                // 141 route symbol without track
        "TH0TH3TH6TH9"       // 142 route element
        "TLOTROTRUTLU");     // 146 route element diagonal
    return text;
}

namespace {

int basis(int n)
{
    if ((n >= 24 && n <= 27) || (n >= 36 && n <= 39) || (n >= 60 && n <= 63) || (n >= 76 && n <= 79)
        || (n >= 108 && n <= 111))
        return n - 4;
    if ((n >= 64 && n <= 67) || (n >= 80 && n <= 83) || (n >= 112 && n <= 115))
        return n - 8;
    if ((n >= 68 && n <= 71) || (n >= 84 && n <= 87) || (n >= 116 && n <= 119))
        return n - 12;
    if ((n >= 88 && n <= 99) || (n >= 124 && n <= 131) || n == 140 || (n >= 146 && n <= 149))
        return 0;
    return n;
}

} // namespace

void SymCode_Fuellen()
{
    auto& g = G();
    const QString& text = SymCode_Text();
    for (int i = 0; i <= g.AnzSymCode - 1; ++i)
        g.SymCode(i) = fixedText(text.mid(3 * i, 3), 3);
    const int last = static_cast<int>(g.Palette_Max);
    for (int n = 0; n <= last; ++n)
        g.SymCode_Basis(n) = basis(n);
}

void SymCode_Drehen(int16_t& symbolNr, int16_t& richtung)
{
    if (richtung >= 9) {
        richtung = 0;
        symbolNr = vb::sub16(symbolNr, 3);
    } else {
        richtung = vb::add16(richtung, 3);
        symbolNr = vb::add16(symbolNr, 1);
    }
}

int SymCode_Variante(int symbolNr) { return (symbolNr - G().SymCode_Basis(symbolNr)) / 4; }

} // namespace kvl
