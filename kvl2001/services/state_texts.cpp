/*
 * Builds the colour and the position text that describe an accessory's state. MagStell_Text takes
 * the colour from the state alone and the text from kind and state. For some kinds the text also
 * carries a colour name, which Farbe_Name finds by looking up the configured colour in the
 * palette.
 */
#include "kvl2001/services/state_texts.h"

#include "kvl2001/core/globals.h"
#include "platform/vb_error.h"

#include <cstdlib>

namespace kvl {

namespace {

QString T(int n) { return G().MagStell_Texte(n).trimmed(); }

QString C(int16_t index, int16_t slot)
{
    int16_t pal = 0;
    QString name;
    Farbe_Name(index, slot, pal, name);
    return name;
}

// Kind 3 in state 2, for example, gives text 1 followed by the name for index 3, slot 2 in
// brackets.
QString mitFarbe(int text, int16_t index, int16_t slot)
{
    return T(text) + QStringLiteral(" (") + C(index, slot) + QStringLiteral(")");
}

QString text(int16_t art, int16_t nr, int16_t s)
{
    const auto& g = G();
    const int betrag = std::abs(s);
    // Evaluated just by the kinds that ask for it, so for the others Mag_Tab is not read and nr
    // does not matter.
    const auto invertiert = [&] { return g.Mag_Tab(nr).Grundstellung < 0; };
    switch (art) {
    case 3:
    case 4: return betrag == 2 ? mitFarbe(1, 3, 2) : mitFarbe(7, 3, 3);
    case 5: return betrag == 2 ? mitFarbe(4, 6, 2) : mitFarbe(10, 6, 3);
    case 6:
    case 7:
    case 9:
        if (betrag == 2)
            return invertiert() ? T(11) : mitFarbe(2, 7, 2);
        return invertiert() ? T(13) : mitFarbe(8, 7, 3);
    case 8:
        // This kind compares the signed state, so -2 and -3 take the last choice, unlike the kinds
        // above, which use the magnitude.
        if (s == 2)
            return T(2);
        if (s == 3)
            return invertiert() ? T(19) : T(12);
        return invertiert() ? T(18) : T(14);
    case 10:
    case 11: return s == 2 ? T(3) : s == 3 ? T(9) : T(15);
    case 12: return s == 3 ? T(20) : T(21);
    case 13: return s == 2 ? T(6) : s == 3 ? T(16) : T(17);
    case 15: return s == 2 ? T(1) : T(7);
    case 27:
        (void)C(6, betrag == 2 ? 2 : 3);
        return betrag == 2 ? T(24) : T(25);
    default: return s == 2 ? T(4) : T(10);
    }
}

} // namespace

void MagStell_Text(int16_t Art, int16_t Nr, int16_t Zustand, uint32_t& Farbe, QString& Text)
{
    Text.clear();
    Farbe = 0;
    if (Art < 1)
        return;
    switch (Zustand) {
    case 2:
    case -2: Farbe = 0x8000; break;
    case 3:
    case -3: Farbe = 0xFF; break;
    case 4: Farbe = 0xC0C0; break;
    default: Farbe = 0; break;
    }
    try {
        Text = text(Art, Nr, Zustand);
    } catch (const vb::VbError&) {
        // As the trap does: the caller gets the empty text and colour 0.
        Text.clear();
        Farbe = 0;
    }
}

void Farbe_Name(int16_t Index, int16_t Slot, int16_t& PalIndex, QString& Name)
{
    // PalIndex and Name keep the caller's values here, so a caller sets them beforehand, as C
    // does.
    if (Index < 0 || Index > 19)
        return;
    if (Index >= 14 && Index <= 16) {
        Name.clear();
        PalIndex = 0;
        return;
    }
    const auto& g = G();
    // A slot outside 2 to 4 reads column 0. The table's first index is one higher than Index: 3
    // reads row 4.
    const int16_t s = (Slot >= 2 && Slot <= 4) ? Slot : int16_t(0);
    const uint32_t wert = g.Farb_Tab(Index + 1, s);
    // A colour missing from the palette ends at entry 0; of several equal entries the lowest wins.
    int16_t gefunden = 0;
    for (int i = 0; i <= 15 && i <= g.Farbpalette.ubound(); ++i) {
        if (g.Farbpalette(i).Farbe == wert) {
            gefunden = static_cast<int16_t>(i);
            break;
        }
    }
    PalIndex = gefunden;
    Name = g.Farbpalette(gefunden).Name;
}

} // namespace kvl
