/*
 * Saves and loads the locomotive table, one record per defined locomotive, up to the end mark
 * 10999. Lok_Ein relies on the initialization section having been read before, since MaxLok comes
 * from there. It fills the table entry in place, so fields that an older level does not store keep
 * their earlier values unless a branch sets them. After the last item of a record, names, speed
 * steps and standard speeds are brought into a consistent state.
 */
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/layout_format.h"
#include "kvl2001/files/layout_items.h"
#include "kvl2001/files/sections.h"

#include "kvl2001/core/globals.h"
#include "platform/vb_strings.h"

#include <algorithm>

namespace kvl {

namespace {

// The text is cut before it is trimmed, so leading blanks count towards the 15 characters.
QString kurzname(const QString& s) { return vb::UCase(s.left(15)).trimmed(); }
QString langname(const QString& s) { return s.left(80).trimmed(); }

// Speed-step code and count agree again (a code of its own wins).
void fahrstufenAbgleichen(Lok_Satz& l)
{
    // Codes 0 to 3 overrule the stored count: code 2 with a count of 14 gives 28.
    switch (l.StufenCode) {
    case 0: l.Fahrstufen = 14; return;
    case 1: l.Fahrstufen = 27; return;
    case 2: l.Fahrstufen = 28; return;
    case 3: l.Fahrstufen = 126; return;
    default: break;
    }
    // Without such a code the count decides. An unknown count such as 30 becomes 14 with code 0,
    // but a code of -1 is kept in both branches.
    switch (l.Fahrstufen) {
    case 14:
    case 27:
    case 28:
    case 126:
        if (l.StufenCode != -1)
            l.StufenCode = speedStepCode(l.Fahrstufen);
        return;
    default:
        l.Fahrstufen = 14;
        if (l.StufenCode != -1)
            l.StufenCode = 0;
    }
}

// Standard speeds outside MinStufe .. MaxStufe get usable values.
void standardGeschwindigkeiten(Lok_Satz& l)
{
    // Both limits count as inside. With steps 1 to 27, values of 99 become 2, 13 and 26: one above
    // the minimum, half the maximum rounded down, and one below the maximum.
    auto ausserhalb = [&l](int16_t v) { return v < l.MinStufe || v > l.MaxStufe; };
    if (ausserhalb(l.StdLangsam))
        l.StdLangsam = vb::add16(l.MinStufe, 1);
    if (ausserhalb(l.StdMittel))
        l.StdMittel = static_cast<int16_t>(vb::Int(l.MaxStufe / 2.0));
    if (ausserhalb(l.StdHoch))
        l.StdHoch = vb::sub16(l.MaxStufe, 1);
}

} // namespace

void Lok_Aus(int16_t& nr)
{
    const Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    // Unlike contacts, locomotives start at 0, and the lower of MaxLok and the table's end stops
    // the loop.
    const int last = std::min<int>(g.MaxLok, g.Lok_Tab.ubound());
    for (int n = 0; n <= last; ++n) {
        const Lok_Satz& l = g.Lok_Tab(n);
        if (l.Definiert != vb::True)
            continue;
        f.write(n, flagItem(l.Definiert), l.Fahrstufe, l.Fahrtrichtung, flagItem(l.Licht), l.MinStufe,
                l.MaxStufe, l.VerzBeschl, l.VerzBrems, l.Zielstufe, l.FahrtrichtungAlt, l.DoppelLok, l.Wendezeit,
                l.Fahrstufen, l.StufenCode, flagItem(l.InLeiste), flagItem(l.Soforthalt), l.Datenformat,
                kurzname(l.Kurzname), langname(l.Langname), l.Bilddatei);
        f.writePart(flagItem(l.SeriellFkt), l.StdLangsam, l.StdMittel, l.StdHoch, l.AnzFkt);
        // The count written just before tells the reader how many icons follow; the 0 after them
        // closes the record and must be written even when there are none.
        for (int k = 1; k <= l.AnzFkt; ++k)
            f.writePart(g.Lok_FktBild(k, n));
        f.write(0);
    }
    f.write(Ende_Loks);
}

void Lok_Ein(int16_t& nr)
{
    Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    for (;;) {
        const int16_t n = f.inputInt16();
        // 10999 has to be caught before the range check. LokVorhanden is set here, so a read that
        // fails earlier does not set it.
        if (n == Ende_Loks) {
            FD().LokVorhanden = vb::True;
            return;
        }
        imBereich(n, 0, g.MaxLok);
        Lok_Satz& l = g.Lok_Tab(n);
        l.Definiert = f.inputFlag();
        l.Fahrstufe = f.inputInt16();
        l.Fahrtrichtung = f.inputInt16();
        l.Licht = f.inputFlag();
        l.MinStufe = f.inputInt16();
        l.MaxStufe = f.inputInt16();
        l.VerzBeschl = f.inputInt16();
        l.VerzBrems = f.inputInt16();
        l.Zielstufe = f.inputInt16();
        l.FahrtrichtungAlt = f.inputInt16();
        l.DoppelLok = f.inputInt16();
        l.Wendezeit = f.inputInt16();
        l.Fahrstufen = f.inputInt16();
        l.StufenCode = f.inputInt16();
        l.InLeiste = f.inputFlag();

        // The flag is in the file from level 36 on. Levels 32 to 35 get it cleared and older ones
        // get it set, without taking an item from the file.
        if (g.FormatStufe > 35)
            l.Soforthalt = f.inputFlag();
        else if (g.FormatStufe >= 32)
            l.Soforthalt = 0;
        else
            l.Soforthalt = vb::True;

        // Up to level 32 the names follow directly, with no data format before them and no picture
        // file after them; the format is then set to -1.
        if (g.FormatStufe > 32) {
            l.Datenformat = f.inputInt16();
            l.Kurzname = f.inputText();
            l.Langname = f.inputText();
            l.Bilddatei = f.inputText();
        } else {
            l.Kurzname = f.inputText();
            l.Langname = f.inputText();
            l.Datenformat = -1;
        }

        // SeriellFkt begins at level 22 and the standard speeds at 23, so a level 22 file has the
        // flag but goes straight on to the icon count.
        if (g.FormatStufe > 21)
            l.SeriellFkt = f.inputFlag();
        if (g.FormatStufe > 22) {
            l.StdLangsam = f.inputInt16();
            l.StdMittel = f.inputInt16();
            l.StdHoch = f.inputInt16();
        }

        // The icon count must fit the icon table before it is kept; a
        // negative count simply has no icons.
        const int16_t anzFkt = f.inputInt16();
        if (anzFkt > g.FktBild_Anzahl)
            vb::raise(vb::errSubscript);
        l.AnzFkt = anzFkt;
        for (int k = 1; k <= anzFkt; ++k)
            g.Lok_FktBild(k, n) = f.inputInt16();
        f.inputInt16(); // the closing 0

        l.Kurzname = kurzname(l.Kurzname);
        l.Langname = langname(l.Langname);
        fahrstufenAbgleichen(l);
        // This also covers standard speeds left over from the table, which may not fit the
        // MinStufe and MaxStufe just read.
        standardGeschwindigkeiten(l);
    }
}

} // namespace kvl
