/*
 * Saves and loads the contact table and checks contact numbers for the section readers. Kont_Aus
 * and Kont_Ein must handle the fields in the same order, because the file holds bare values
 * without names; a new field needs a place in both and a level test in the reader. Each record is
 * built in a copy and checked before it is stored. Once 9999 ends the list, Kont_Ein rebuilds the
 * coupling links, which are not in the file.
 */
#include "kvl2001/files/layout_format.h"
#include "kvl2001/files/layout_items.h"
#include "kvl2001/files/sections.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/contact_references.h"
#include "kvl2001/core/defaults/contact_defaults.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/records/fixed_text.h"

#include <algorithm>

namespace kvl {

namespace {

// Contacts 1 .. the highest the tables hold, never past the table.
int letzterKontakt() { return std::min<int>(highestContact(), G().Kont_Tab.ubound()); }

// Here the sound file comes first and LokVonKont last, unlike the occupied block, where both
// follow KoppelKont. The order must match the last write in Kont_Aus; the caller reads
// FreiAusstehend, which follows.
void frei_Lesen(vb::FileChannel& f, Kont_Aktion& a)
{
    a.WavDatei = f.inputText();
    a.FStNr1 = f.inputInt16();
    a.FStAktion1 = f.inputInt16();
    a.FStNr2 = f.inputInt16();
    a.FStAktion2 = f.inputInt16();
    a.MarkerNr = f.inputInt16();
    a.MarkerWert = f.inputInt16();
    a.MarkerLoeschen = f.inputInt16();
    a.MarkerFSt = f.inputInt16();
    a.MarkerFStAktion = f.inputInt16();
    a.MagArtikel = f.inputInt16();
    a.MagStellung = f.inputInt16();
    a.LokNr = f.inputInt16();
    a.Geschw = f.inputSingle();
    a.Fahrtrichtung = f.inputInt16();
    a.Licht = f.inputInt16();
    a.Funktion = f.inputInt16();
    a.LokVonKont = f.inputInt16();
}

} // namespace

void kontaktImBereich(int16_t n)
{
    if (n < 0 || n > highestContact())
        throw KontaktAusserhalb(n);
}

// Negative numbers pass here, while kontaktImBereich refuses them: -1 is a valid "none" in a field
// but no valid record number.
void kontaktFeld(int16_t n)
{
    if (n > highestContact())
        throw KontaktAusserhalb(n);
}

void Kont_Aus(int16_t& nr)
{
    const Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    const int last = letzterKontakt();
    for (int n = 1; n <= last; ++n) {
        const Kont_Satz& k = g.Kont_Tab(n);
        // A contact left out here has no trace in the file, and Kont_Ein does not clear the table
        // entries it finds no record for.
        if ((k.Art != 3 && k.Art != 4) || k.X < 0 || k.Y < 0)
            continue;
        const Kont_Aktion& b = k.Belegt;
        const Kont_Aktion& fr = k.Frei;
        // Positions lose their remainder: X = 42 is written as 10 and comes back as 40.
        f.writePart(n, viertelAb(k.X), viertelAb(k.Y), k.Typ, k.Art, k.Richtung, k.Laenge, k.I_St, k.Stat,
                    flagItem(k.Gesperrt), k.Sperrzeit, k.KontArt, flagItem(k.AutoFrei), k.WarteKont, k.WarteLok,
                    flagItem(k.OhneVerfolgung), k.AnzSpezLok, k.SpezLok(1), k.SpezLok(2), k.SpezLok(3),
                    k.SpezLok(4), k.SpezLok(5), k.Loco);
        f.writePart(b.FStNr1, b.FStAktion1, b.FStNr2, b.FStAktion2, b.MarkerNr, b.MarkerWert, b.MarkerLoeschen,
                    b.MarkerFSt, b.MarkerFStAktion, b.MagArtikel, b.MagStellung, b.LokNr, b.Geschw,
                    b.Fahrtrichtung, b.Licht, b.Funktion);
        // Gekoppelt and GekoppeltVon are left out, since the reader derives them from KoppelKont.
        f.write(k.KoppelKont, b.LokVonKont, k.SperrEnde, flagItem(k.KoppelErledigt), b.WavDatei, k.Code,
                k.Bemerkung);
        f.write(fr.WavDatei, fr.FStNr1, fr.FStAktion1, fr.FStNr2, fr.FStAktion2, fr.MarkerNr, fr.MarkerWert,
                fr.MarkerLoeschen, fr.MarkerFSt, fr.MarkerFStAktion, fr.MagArtikel, fr.MagStellung, fr.LokNr,
                fr.Geschw, fr.Fahrtrichtung, fr.Licht, fr.Funktion, fr.LokVonKont, flagItem(k.FreiAusstehend));
    }
    f.write(Ende_Abschnitt);
}

void Kont_Ein(int16_t& nr)
{
    Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    for (;;) {
        const int16_t n = f.inputInt16();
        // The end mark must be tested before the range check, which could refuse 9999 as a contact
        // number.
        if (n == Ende_Abschnitt)
            break;
        // A contact above the highest one is refused, also where the table
        // would still hold it: nothing else may reach it.
        kontaktImBereich(n);
        const int16_t x = f.inputInt16();
        const int16_t y = f.inputInt16();
        // Read into a copy: a record naming a contact above the highest one
        // is refused before it reaches the table.
        Kont_Satz k = g.Kont_Tab(n);
        // 8191 gives 32764 and still fits; 8192 would give 32768 and raises error 6, before the
        // table entry has changed.
        const int16_t x4 = mal4_16(x);
        const int16_t y4 = mal4_16(y);
        k.X = x4;
        k.Y = y4;
        Kont_Aktion& b = k.Belegt;
        k.Typ = f.inputInt16();
        k.Art = f.inputInt16();
        k.Richtung = f.inputInt16();
        k.Laenge = f.inputInt16();
        k.I_St = f.inputInt16();
        k.Stat = f.inputInt16();
        k.Gesperrt = f.inputFlag();
        k.Sperrzeit = f.inputInt16();
        k.KontArt = f.inputInt16();
        k.AutoFrei = f.inputFlag();
        // Up to level 30 these fields are not in the file and the copy keeps what the table held.
        // Reading them anyway would shift every later value of the record.
        if (g.FormatStufe > 30) {
            k.WarteKont = f.inputInt16();
            k.WarteLok = f.inputInt16();
            k.OhneVerfolgung = f.inputFlag();
        }
        k.AnzSpezLok = f.inputInt16();
        for (int i = 1; i <= 5; ++i)
            k.SpezLok(i) = f.inputInt16();
        k.Loco = f.inputInt16();
        b.FStNr1 = f.inputInt16();
        b.FStAktion1 = f.inputInt16();
        b.FStNr2 = f.inputInt16();
        b.FStAktion2 = f.inputInt16();
        if (g.FormatStufe > 30) {
            b.MarkerNr = f.inputInt16();
            b.MarkerWert = f.inputInt16();
            b.MarkerLoeschen = f.inputInt16();
            b.MarkerFSt = f.inputInt16();
            b.MarkerFStAktion = f.inputInt16();
        }
        b.MagArtikel = f.inputInt16();
        b.MagStellung = f.inputInt16();
        b.LokNr = f.inputInt16();
        b.Geschw = f.inputSingle();
        b.Fahrtrichtung = f.inputInt16();
        // Below level 3 the light was a flag; a set flag becomes 1, not the -1 that stands for
        // true in a 16-bit flag.
        if (g.FormatStufe < 3)
            b.Licht = f.inputFlag() != 0 ? 1 : 0;
        else
            b.Licht = f.inputInt16();
        b.Funktion = f.inputInt16();
        k.KoppelKont = f.inputInt16();
        b.LokVonKont = f.inputInt16();
        k.SperrEnde = f.inputSingle();
        k.KoppelErledigt = f.inputFlag();
        b.WavDatei = f.inputText();
        k.Code = fixedText(f.inputText(), 3);
        k.Bemerkung = f.inputText();
        if (g.FormatStufe > 33) {
            frei_Lesen(f, k.Frei);
            k.FreiAusstehend = f.inputFlag();
        } else {
            // Written before the FREE block existed: a cleared one.
            k.Frei = defaultContactAction();
            k.FreiAusstehend = 0;
        }
        // Only the accessory-lock marker survives a load.
        if (k.SperrEnde < SperrEnde_Magnet)
            k.SperrEnde = 0.0f;
        // This must stay ahead of the assignment: a field beyond the highest contact throws here
        // and leaves entry n as it was, though records stored earlier remain.
        Kontaktfelder(k, kontaktFeld);
        g.Kont_Tab(n) = k;
    }

    // The coupling links follow from the partners' KoppelKont.
    const int last = letzterKontakt();
    // Clearing needs a pass of its own. If contact 2 names 5, a combined loop would set the flag
    // of 5 at n = 2 and wipe it again at n = 5.
    for (int n = 1; n <= last; ++n)
        g.Kont_Tab(n).Gekoppelt = 0;
    for (int n = 1; n <= last; ++n) {
        const int16_t p = g.Kont_Tab(n).KoppelKont;
        if (p <= 0)
            continue;
        // The pass also covers entries for which the file had no record, so the partner is checked
        // again before it indexes the table.
        kontaktImBereich(p);
        Kont_Satz& partner = g.Kont_Tab(p);
        // When two contacts name each other, the lower number keeps the link: with 3 and 8, n = 3
        // clears KoppelKont of 8, and n = 8 is then skipped. If 2 and 4 both name 9, GekoppeltVon
        // of 9 ends as 4.
        if (partner.KoppelKont > 0)
            partner.KoppelKont = 0;
        partner.GekoppeltVon = static_cast<int16_t>(n);
        partner.Gekoppelt = vb::True;
    }
}

} // namespace kvl
