/*
 * Holds the smaller sections of the layout: the background picture, sounds, markers and timer
 * control, together with the writing of a schedule as text. The section writers end with
 * Ende_Abschnitt, and the readers fill the shared tables in the same item order. Sounds and
 * markers are numbered records, so gaps are allowed, while the timer tables have a fixed number of
 * lines and depend on their order alone.
 */
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/files/layout_format.h"
#include "kvl2001/files/layout_items.h"
#include "kvl2001/files/sections.h"

#include "kvl2001/core/contact_references.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/services/found_file.h"
#include "kvl2001/texts/texts.h"
#include "platform/input_waits.h"
#include "platform/rare32.h"
#include "platform/ui_port.h"

#include <QCoreApplication>
#include <algorithm>

namespace kvl {

// ---- GRAPHIC FILE -----------------------------------------------------------

void Grafik_Aus()
{
    Glob& g = G();
    vb::FileChannel& f = kanal(1);
    // The user is asked only when a picture is loaded. Without one, or after any answer but Yes,
    // the section consists of the terminator alone.
    if (g.Grafik_Flag == vb::True) {
        const int antwort = vb::MsgBox(Txt().Mit_der_Grafikfolie_speichern, vb::vbYesNo, g.SymLeiste_Tipps(4));
        if (antwort == vb::vbYes)
            f.write(1, FD().GrafikPfad);
    }
    f.write(Ende_Abschnitt);
}

void GrafikDatei_Laden(int16_t)
{
    Glob& g = G();
    FrmKVL& w = frmKVL();
    w.setMousePointer(vbHourglass);
    // Into track-diagram editing, as the menu command does.
    w.DatMen[1].click();
    // Pending events are processed only if an application object exists; the routine can also run
    // without one.
    if (QCoreApplication::instance())
        vb::letEventsRun();
    frmAbl().picGlBild.setExtra(QStringLiteral("AutoSize"), false);
    // Kept in the file's own spelling: the layout is saved with that name.
    const auto gefunden = foundFile(FD().GrafikPfad, g.Antwort);
    if (gefunden)
        FD().GrafikPfad = *gefunden;
    // The picture needs both a search result and an existing file; otherwise the cursor and the
    // menu entry are still set below.
    if (gefunden && vb::Exist(FD().GrafikPfad) != 0) {
        // A missing hook counts as consent. A hook that returns false keeps the picture from being
        // shown, and Grafik_Flag is then not set here.
        const auto& laden = filesHooks().Bild_Laden;
        if (!laden || laden(FD().GrafikPfad)) {
            frmAbl().picGlBild.setPicture(FD().GrafikPfad);
            g.Grafik_Flag = vb::True;
        }
    }
    w.EinlMen[4].setEnabled(false);
    w.setMousePointer(vbDefault);
}

// ---- SOUNDS -------------------------------------------------------------------

void Ton_Aus(int16_t& nr)
{
    const Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    const int last = std::min<int>(g.MaxWav, g.Wav_Tab.ubound());
    for (int n = 1; n <= last; ++n) {
        const Wav_Satz& w = g.Wav_Tab(n);
        // A slot is in use when it holds its own number, which Ton_Ein enters on loading; other
        // slots are skipped.
        if (w.Nr == n)
            f.write(n, viertelAb(w.X), viertelAb(w.Y), w.WavDatei, w.Bemerkung);
    }
    f.write(Ende_Abschnitt);
}

void Ton_Ein(int16_t& nr)
{
    Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    for (;;) {
        const int16_t n = f.inputInt16();
        if (n == Ende_Abschnitt)
            return;
        const int16_t x = f.inputInt16();
        const int16_t y = f.inputInt16();
        imBereich(n, 0, g.MaxWav);
        Wav_Satz& w = g.Wav_Tab(n);
        // Both coordinates are converted before the record is touched, so an error in the
        // conversion does not leave the slot marked as used.
        const int16_t x4 = mal4_16(x);
        const int16_t y4 = mal4_16(y);
        w.Nr = n;
        w.X = x4;
        w.Y = y4;
        w.WavDatei = f.inputText();
        w.Bemerkung = f.inputText();
    }
}

// ---- MARKER -------------------------------------------------------------------

void Marker_Aus(int16_t& nr)
{
    const Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    // Markers 1 .. AnzMarker, the last one included.
    const int last = std::min<int>(g.AnzMarker, g.Marker_Tab.ubound());
    // Markers with value 0 are not written. Marker_Ein does not clear the table, so their entries
    // keep what they held before loading.
    for (int i = 1; i <= last; ++i)
        if (g.Marker_Tab(i) != 0)
            f.writePart(i, g.Marker_Tab(i));
    f.write(Ende_Abschnitt);
}

void Marker_Ein(int16_t& nr)
{
    Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    // The body is a run of number and value pairs; the terminator is recognised only in the place
    // of a number.
    int16_t n = f.inputInt16();
    while (n != Ende_Abschnitt) {
        const int16_t wert = f.inputInt16();
        g.Marker_Tab(n) = wert;
        n = f.inputInt16();
    }
}

// ---- TIMER CONTROL ------------------------------------------------------------

void Uhr_Aus(int16_t&)
{
    const Glob& g = G();
    const DateiDaten& d = FD();
    vb::FileChannel& f = kanal(1);
    f.write(d.Modellzeit, frmKVL().txbUhr.caption(), g.Zeitraffer, d.UhrSt_Wiederh);
    // All six entries are written, unused ones included, because the reader counts lines and looks
    // for no terminator between them.
    for (int i = 0; i <= 5; ++i) {
        const UhrSt_Zeit_Satz& z = g.UhrSt_Zeit(i);
        f.write(z.Zustand, z.Stunde, z.Minute, z.Zeit, z.Kontakte(1), z.Kontakte(2), z.Kontakte(3),
                z.Kontakte(4), z.Kontakte(5));
    }
    for (int i = 0; i <= 5; ++i) {
        const UhrSt_Takt_Satz& t = g.UhrSt_Takt(i);
        f.write(t.Zustand, t.Abstand, t.Zeit, t.Kontakte(1), t.Kontakte(2), t.Kontakte(3), t.Kontakte(4),
                t.Kontakte(5));
    }
    f.write(Ende_Abschnitt);
}

void Uhr_Ein(int16_t&)
{
    Glob& g = G();
    vb::FileChannel& f = kanal(1);
    // The model time written with the layout only tells an empty body apart.
    if (f.inputSingle() == static_cast<float>(Ende_Abschnitt))
        return;
    // The text is held back until the two numbers after it have been read, so an error there
    // leaves the clock display alone.
    const QString uhr = f.inputText();
    g.Zeitraffer = f.inputInt16();
    FD().UhrSt_Wiederh = f.inputInt16();
    frmKVL().txbUhr.setText(uhr);
    for (int i = 0; i <= 5; ++i) {
        // Each entry starts as a new record and replaces the old one whole, so no earlier contact
        // remains.
        UhrSt_Zeit_Satz z;
        z.Zustand = f.inputInt16();
        z.Stunde = f.inputInt16();
        z.Minute = f.inputInt16();
        z.Zeit = f.inputSingle();
        for (int k = 1; k <= 5; ++k)
            z.Kontakte(k) = f.inputInt16();
        // The contacts are passed to kontaktFeld before the entry is stored; an error raised there
        // leaves the table entry unchanged.
        Kontaktfelder(z, kontaktFeld);
        g.UhrSt_Zeit(i) = z;
    }
    for (int i = 0; i <= 5; ++i) {
        UhrSt_Takt_Satz t;
        t.Zustand = f.inputInt16();
        t.Abstand = f.inputInt16();
        t.Zeit = f.inputSingle();
        for (int k = 1; k <= 5; ++k)
            t.Kontakte(k) = f.inputInt16();
        Kontaktfelder(t, kontaktFeld);
        g.UhrSt_Takt(i) = t;
    }
    f.inputInt16(); // the terminator, not tested
}

// ---- Schedule file ------------------------------------------------------------

void Fahrplan_Schreiben(int16_t&, int16_t& slot, int16_t&)
{
    const Glob& g = G();
    vb::FileChannel& f = kanal(1);
    const Fpl_Satz& s = g.Fpl_Tab(slot);
    // Both line numbers are inclusive. If LetzteZeile is below ErsteZeile, only the closing line
    // is written.
    for (int z = s.ErsteZeile; z <= s.LetzteZeile; ++z) {
        const FplZeile_Satz& zeile = g.FplZeilen(z);
        // Lines whose Befehl is 0 are left out of the written schedule.
        if (zeile.Befehl != 0)
            f.print(zeile.Quelltext);
    }
    f.print(Txt().Ende_des_Fahrplanes);
}

} // namespace kvl
