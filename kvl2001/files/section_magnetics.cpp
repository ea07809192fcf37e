/*
 * Saves and restores the accessory section of the layout: one line of settings, then four blocks,
 * each closed by Ende_Abschnitt. Magn_Aus and Magn_Ein work on the shared Glob tables and must
 * keep the same item order, since items are told apart only by their place in the stream. The
 * reader takes the capacity first and resizes the tables, because the later range checks and table
 * accesses depend on it. Accessories come before lock contacts, whose storage depends on the Art
 * read in block 1.
 */
#include "kvl2001/files/layout_format.h"
#include "kvl2001/files/layout_items.h"
#include "kvl2001/files/sections.h"

#include "kvl2001/core/contact_references.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/records/fixed_text.h"

#include <algorithm>

namespace kvl {

namespace {

// Upper limit for the capacity taken from a file; doubled for the part table it gives 2048, which
// still fits 16 bits.
constexpr int16_t MaxMag_Grenze = 1024;

// Decides what block 1 saves: a position that is not negative and an Art of 5 to 14, 27 or 28.
// Everything else is left out without notice.
bool inBlock1(const Mag_Satz& m)
{
    return m.X >= 0 && m.Y >= 0 && ((m.Art >= 5 && m.Art <= 14) || m.Art == 27 || m.Art == 28);
}

void teilSchreiben(vb::FileChannel& f, int n, int code, const Mag_Teil_Satz& t)
{
    // The items after n and code must stay in the order in which block 2 of Magn_Ein reads them.
    f.write(n, code, viertelAb(t.X), viertelAb(t.Y), t.Typ, t.Art, t.Richtung, t.Grundstellung, t.Stellung,
            t.Schaltdauer, flagItem(t.Getauscht), t.KoppelMag, flagItem(t.AuchReserviert), t.Code, t.Bemerkung);
}

// A new capacity: every accessory table follows it and keeps its contents.
void tabellenAnpassen(Glob& g)
{
    g.Mag_Tab.redimPreserve(g.MaxMag);
    g.VS_Tab.redimPreserve(g.MaxMag);
    // Two parts belong to each accessory, so a capacity of 100 needs part numbers up to 200.
    g.Mag_Teil_Tab.redimPreserve(vb::mul16(2, g.MaxMag));
    // Rows 0 to 19 give each accessory twenty lock values.
    g.Mag_SperrKont.redimPreserve(19, g.MaxMag);
}

} // namespace

void Magn_Aus(int16_t& nr)
{
    const Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    f.write(g.MaxMag, g.Magn_Pause, g.VirtMag_Von, g.VirtMag_Bis);
    // The table bound also limits the loops, so a MaxMag larger than the table cannot lead past
    // its end.
    const int last = std::min<int>(g.MaxMag, g.Mag_Tab.ubound());

    for (int n = 1; n <= last; ++n) {
        const Mag_Satz& m = g.Mag_Tab(n);
        if (!inBlock1(m))
            continue;
        // The reservation travels inside the position: a reserved Stellung of 2 is written as 8.
        // The reader takes 8 and above as reserved, so this relies on unreserved positions below 8
        // and reserved ones from 2 up.
        const int16_t stellung = m.Reserviert != 0 ? vb::add16(m.Stellung, 6) : m.Stellung;
        f.write(n, viertelAb(m.X), viertelAb(m.Y), m.Typ, m.Art, m.Richtung, m.Grundstellung, stellung,
                m.Schaltdauer, flagItem(m.Getauscht), m.Adresse2, m.KoppelMag, flagItem(m.KoppelGetauscht),
                flagItem(m.AuchReserviert), m.RichtungsLok, m.Zaehlerstand, m.ZaehlerMax, m.ZaehlerMin,
                m.ZaehlerStart, m.AuslKont(1), m.AuslKont(2), m.AuslKont(3), m.AuslKont(4), m.Code, m.Bemerkung);
    }
    f.write(Ende_Abschnitt);

    for (int n = 1; n <= last; ++n) {
        if (g.Mag_Tab(n).Art != 5)
            continue;
        // Accessory n owns parts 2n - 1 and 2n; for n = 3 these are 5 and 6.
        const Mag_Teil_Satz& ungerade = g.Mag_Teil_Tab(2 * n - 1);
        const Mag_Teil_Satz& gerade = g.Mag_Teil_Tab(2 * n);
        // One part with Art 5 is enough to write both; the pair is skipped only if neither has it.
        if (ungerade.Art != 5 && gerade.Art != 5)
            continue;
        teilSchreiben(f, n, 2, gerade);
        teilSchreiben(f, n, 3, ungerade);
    }
    f.write(Ende_Abschnitt);

    for (int n = 1; n <= last; ++n) {
        // Only rows 0 and 10 decide whether the line is written; positive values in other rows
        // alone do not save it.
        if (g.Mag_SperrKont(0, n) <= 0 && g.Mag_SperrKont(10, n) <= 0)
            continue;
        f.writePart(n);
        // Rows 0 to 18 are written as parts and row 19 completes the record, which makes twenty
        // values after the number.
        for (int i = 0; i < 19; ++i)
            f.writePart(g.Mag_SperrKont(i, n));
        f.write(g.Mag_SperrKont(19, n));
    }
    f.write(Ende_Abschnitt);

    for (int n = 1; n <= last; ++n) {
        const VS_Satz& v = g.VS_Tab(n);
        // A distant signal is saved by its own Art in VS_Tab, whatever Art the accessory of the
        // same number has.
        if (v.Art != 13)
            continue;
        f.write(n, viertelAb(v.X), viertelAb(v.Y), v.Typ, v.Art, v.Richtung, v.Grundstellung, v.Stellung,
                v.Schaltdauer, flagItem(v.Getauscht), flagItem(v.AuchReserviert), v.Code, v.Bemerkung);
    }
    f.write(Ende_Abschnitt);
}

void Magn_Ein(int16_t& nr)
{
    Glob& g = G();
    vb::FileChannel& f = kanal(nr);

    const int16_t vorher = g.MaxMag;
    // Zero or a negative capacity becomes 1, and 5000 becomes 1024.
    g.MaxMag = std::clamp<int16_t>(f.inputInt16(), 1, MaxMag_Grenze);
    if (g.MaxMag != vorher)
        tabellenAnpassen(g);

    // Files up to level 4 have no pause item; reading one there would shift every later item.
    if (g.FormatStufe > 4) {
        const int16_t p = f.inputInt16();
        // A pause outside 0 to 18 is replaced by 1 and does not stop the loading.
        g.Magn_Pause = (p >= 0 && p <= 18) ? p : int16_t{1};
    } else {
        g.Magn_Pause = 1;
    }
    // For files up to level 31 both limits keep the values they had before loading.
    if (g.FormatStufe > 31) {
        const int16_t v = f.inputInt16();
        const int16_t b = f.inputInt16();
        // Only the upper end is bounded, so neither limit can exceed the capacity just read.
        g.VirtMag_Von = std::min(v, g.MaxMag);
        g.VirtMag_Bis = std::min(b, g.MaxMag);
    }

    // Block 1: the accessories. A number outside 1 .. MaxMag never comes
    // from this program and is a read error.
    for (;;) {
        const int16_t n = f.inputInt16();
        if (n == Ende_Abschnitt)
            break;
        imBereich(n, 1, g.MaxMag);
        // Read into a copy: a record naming a contact above the highest one
        // is refused before it reaches the table.
        Mag_Satz m = g.Mag_Tab(n);
        const int16_t x = f.inputInt16();
        const int16_t y = f.inputInt16();
        m.Typ = f.inputInt16();
        m.Art = f.inputInt16();
        m.X = mal4_16(x);
        m.Y = mal4_16(y);
        m.Richtung = f.inputInt16();
        m.Grundstellung = f.inputInt16();
        const int16_t s = f.inputInt16();
        m.Schaltdauer = f.inputInt16();
        m.Getauscht = f.inputFlag();
        // Undoes the packing of Magn_Aus: 8 becomes position 2 with the reservation set, while 7
        // stays 7 without it.
        if (s < 8) {
            m.Stellung = s;
            m.Reserviert = 0;
        } else {
            m.Stellung = static_cast<int16_t>(s - 6);
            m.Reserviert = vb::True;
        }
        m.Adresse2 = f.inputInt16();
        m.KoppelMag = f.inputInt16();
        // Items that an older level lacks keep the value copied from the table entry.
        if (g.FormatStufe > 21)
            m.KoppelGetauscht = f.inputFlag();
        m.AuchReserviert = f.inputFlag();
        if (g.FormatStufe > 30) {
            m.RichtungsLok = f.inputInt16();
            m.Zaehlerstand = f.inputInt32();
            m.ZaehlerMax = f.inputInt32();
            m.ZaehlerMin = f.inputInt32();
            m.ZaehlerStart = f.inputInt32();
        }
        if (g.FormatStufe > 10)
            for (int i = 1; i <= 4; ++i)
                m.AuslKont(i) = f.inputInt16();
        m.Code = fixedText(f.inputText(), 3);
        m.Bemerkung = f.inputText();
        // The contact check has to run before the copy is stored; an error raised here leaves the
        // table entry as it was.
        Kontaktfelder(m, kontaktFeld);
        g.Mag_Tab(n) = m;
    }

    // Block 2: the part symbols; code 2 is part 2n, code 3 part 2n - 1.
    for (;;) {
        const int16_t n = f.inputInt16();
        if (n == Ende_Abschnitt)
            break;
        const int16_t c = f.inputInt16();
        // With n = 3, code 2 gives part 6 and code 3 gives part 5. The 64-bit arithmetic keeps a
        // large n from overflowing before the range check.
        const long long teil = 2LL * n - c + 2;
        imBereich(teil, 0, 2LL * g.MaxMag);
        Mag_Teil_Satz& t = g.Mag_Teil_Tab(teil);
        const int16_t x = f.inputInt16();
        const int16_t y = f.inputInt16();
        t.X = mal4_16(x);
        t.Y = mal4_16(y);
        t.Typ = f.inputInt16();
        t.Art = f.inputInt16();
        t.Richtung = f.inputInt16();
        t.Grundstellung = f.inputInt16();
        t.Stellung = f.inputInt16();
        t.Schaltdauer = f.inputInt16();
        t.Getauscht = f.inputFlag();
        t.KoppelMag = f.inputInt16();
        t.AuchReserviert = f.inputFlag();
        t.Code = fixedText(f.inputText(), 3);
        t.Bemerkung = f.inputText();
    }

    // Block 3: lock contacts, kept (and checked) only for accessories in use.
    for (;;) {
        const int16_t n = f.inputInt16();
        if (n == Ende_Abschnitt)
            break;
        int16_t werte[Sperrkontakte];
        // All twenty values are consumed even if the accessory is unused, which keeps the stream
        // aligned for the next record.
        for (int16_t& w : werte)
            w = f.inputInt16();
        imBereich(n, 0, g.MaxMag);
        if (g.Mag_Tab(n).Art >= 1) {
            // Every value is checked before the first is stored, so a refused contact leaves no
            // half-replaced row.
            for (const int16_t w : werte)
                kontaktFeld(w);
            for (int i = 0; i < Sperrkontakte; ++i)
                g.Mag_SperrKont(i, n) = werte[i];
        }
    }

    // Block 4: distant signals placed apart from their home signal.
    for (;;) {
        const int16_t n = f.inputInt16();
        if (n == Ende_Abschnitt)
            break;
        imBereich(n, 0, g.MaxMag);
        // This record has no KoppelMag item, unlike a part symbol, so the two item lists cannot be
        // exchanged.
        VS_Satz& v = g.VS_Tab(n);
        const int16_t x = f.inputInt16();
        const int16_t y = f.inputInt16();
        v.X = mal4_16(x);
        v.Y = mal4_16(y);
        v.Typ = f.inputInt16();
        v.Art = f.inputInt16();
        v.Richtung = f.inputInt16();
        v.Grundstellung = f.inputInt16();
        v.Stellung = f.inputInt16();
        v.Schaltdauer = f.inputInt16();
        v.Getauscht = f.inputFlag();
        v.AuchReserviert = f.inputFlag();
        v.Code = fixedText(f.inputText(), 3);
        v.Bemerkung = f.inputText();
    }
}

} // namespace kvl
