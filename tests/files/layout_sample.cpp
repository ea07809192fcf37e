/*
 * Fills the global program state with known layouts, copies and compares that state, and edits
 * layout files as text. A round trip fills the state, writes it, starts afresh, reads the file
 * back and compares a snapshot from before with one from after. The fill functions share the
 * tables of Glob and need the settings applied first, because that step sizes the tables. The text
 * helpers split a file into lines and treat quoted lines that begin with three hashes as section
 * borders, so a test can replace a single body or the header.
 */
#include "layout_sample.h"

#include "files_fixture.h"

#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/services/apply_settings.h"
#include "platform/vb_convert.h"
#include "platform/win1252.h"

#include <gtest/gtest.h>

namespace kvl::testing {

// Layout files hold Windows-1252 text, so an umlaut is one byte; bytes put into a file by a test
// must go through here to match.
QByteArray ansi(const QString& text)
{
    return vb::toWin1252(text);
}

namespace {

// Arguments follow the order of the symbol's fields. The last three may be left out and then give
// 0, 0 and a null text.
Sym_Satz symbol(int16_t codeNr, int32_t x, int32_t y, int16_t richtung, int16_t laenge, int16_t art,
                const QString& code, int16_t p1 = 0, int16_t p2 = 0, const QString& text = {})
{
    Sym_Satz s;
    s.CodeNr = codeNr;
    s.X = x;
    s.Y = y;
    s.Richtung = richtung;
    s.Laenge = laenge;
    s.Art = art;
    s.Code = code;
    s.Param1 = p1;
    s.Param2 = p2;
    s.Text = text;
    return s;
}

// Values differ from those of a fresh start where possible, so that a setting lost on the way
// shows in the comparison. The limits come first, then they are applied, and the colours are
// filled last.
void fillSettings(Glob& g)
{
    g.DigSysNr = 5;
    g.IB_Syntax = -1;
    g.Baud_Wert = 19200.0f;
    g.ComPortNr = 2;
    g.Abl_Breite_Proz = 150;
    g.Abl_Hoehe_Proz = 120;
    g.Max_KontNr = 128;
    g.Std_KontArt = 2;
    g.MaxLok = 80;
    g.RMAbfr = 200;
    g.Com_Timeout = 1000.25f;
    g.Fpl_Betrieb = 1;
    g.AnzFpl = 3;
    g.MaxFplBef = 3000;
    g.MaxFplAdr = 300;
    g.Fpl_F11 = QStringLiteral("Grüße, Bahnhof 'Süd'");
    g.Fpl_F12 = QStringLiteral("ÄÖÜ äöü ß");
    g.Fpl_AlleBef = -1;
    g.Anz_KontNr = 0;
    g.Anz_MagNr = -1;
    g.Trace_FplNr = 2;
    g.KTest_Ein = -1;
    g.Sende_Pause = 3;
    g.KontAutofr = 0;
    g.BaudZahl = QStringLiteral("19200"); // as the reader sets it from Baud_Wert
    int16_t modus = 0;
    // Sizes the tables to the limits above. Contact 128 and loco 80, filled further down, exist
    // only after this call.
    Einstellungen_Anwenden(modus, 0);
    for (int r = 0; r <= 22; ++r)
        for (int s = 0; s <= 5; ++s)
            g.Farb_Tab(r, s) = static_cast<uint32_t>((r * 6 + s) * 0x030507) & 0xFFFFFFu;
    // The formula gives 0 here; this puts the largest colour value into the table instead.
    g.Farb_Tab(0, 0) = 0xFFFFFF;
}

// The list is deliberately out of order, and two pairs share their code number, one of them also
// its position, so the sort has something to do. Texts with commas, single quotes and umlauts test
// the quoting.
void fillSymbols(Glob& g)
{
    const Sym_Satz symbols[] = {
        symbol(2, 400, 200, 6, 2, 0, QStringLiteral("GL6"), -3, 0, QStringLiteral("Gleis")),
        symbol(0, 100, 40, 0, 1, 0, QStringLiteral("GL0")),
        symbol(132, 120, 80, 0, 1, 17, QStringLiteral("RS0"), 0, 0, QStringLiteral("Start")),
        symbol(142, 160, 80, 0, 1, 21, QStringLiteral("TH0"), 0, 3),
        symbol(146, 200, 80, 3, 1, 22, QStringLiteral("TRO"), 0, 1),
        symbol(141, 240, 80, 0, 1, 19, QStringLiteral("RT ")),
        symbol(152, 8, 8, 7, 16, 42, QStringLiteral("Z12"), 5, 12, QStringLiteral("Bahnhof, Süd 'Nord' ÄÖÜß")),
        symbol(2, 400, 200, 6, 1, 0, QStringLiteral("GL6")),
        symbol(0, 0, 0, 9, 2, 0, QStringLiteral("GL0")),
    };
    g.Sym_Anzahl = 0;
    // Counting up before storing fills places 1 to 9; place 0 stays unused.
    for (const Sym_Satz& s : symbols)
        g.Sym_Tab(++g.Sym_Anzahl) = s;
}

// Four accessories, each for another shape of record: one with parts, one with counters and locks,
// one with a separate distant signal, and the last number. The gaps between them must come back
// empty.
void fillAccessories(Glob& g)
{
    g.Magn_Pause = 5;
    g.VirtMag_Von = 200;
    g.VirtMag_Bis = 210;

    Mag_Satz& a = g.Mag_Tab(1); // two-part general accessory
    a.X = 40;
    a.Y = 44;
    a.Typ = 3;
    a.Art = 5;
    a.Richtung = 3;
    a.Grundstellung = -2;
    a.Stellung = 2;
    a.Schaltdauer = 250;
    a.Code = QStringLiteral("AL ");
    a.Bemerkung = QStringLiteral("Weichenstraße");
    // Accessory n owns the parts 2n - 1 and 2n, so 1 and 2 belong to accessory 1.
    Mag_Teil_Satz& t2 = g.Mag_Teil_Tab(2);
    t2.X = 48;
    t2.Y = 44;
    t2.Typ = 4;
    t2.Art = 5;
    t2.Richtung = 9;
    t2.Grundstellung = 3;
    t2.Stellung = 3;
    t2.Schaltdauer = 100;
    t2.Getauscht = -1;
    t2.KoppelMag = 7;
    t2.AuchReserviert = -1;
    t2.Code = QStringLiteral("T2 ");
    t2.Bemerkung = QStringLiteral("Teil, 2");
    Mag_Teil_Satz& t1 = g.Mag_Teil_Tab(1);
    t1.X = 52;
    t1.Y = 44;
    t1.Art = 0; // not in use: the pair is written all the same
    t1.Code = QStringLiteral("T1 ");

    Mag_Satz& w = g.Mag_Tab(2); // reserved turnout with counters and locks
    w.X = 800;
    w.Y = 1200;
    w.Typ = 1;
    w.Art = 6;
    w.Richtung = 6;
    w.Grundstellung = 2;
    w.Stellung = 3;
    w.Reserviert = -1;
    w.Schaltdauer = 5500;
    w.Getauscht = -1;
    w.Adresse2 = 17;
    w.KoppelMag = 0;
    w.KoppelGetauscht = -1;
    w.AuchReserviert = -1;
    w.RichtungsLok = -1;
    // Counter and maximum both exceed 32767 and would not fit into 16 bits.
    w.Zaehlerstand = 88888;
    w.ZaehlerMax = 100000;
    w.ZaehlerMin = -5;
    w.ZaehlerStart = 12;
    w.AuslKont(1) = 3;
    w.AuslKont(2) = -1;
    w.AuslKont(3) = 0;
    w.AuslKont(4) = 128;
    w.Code = QStringLiteral("W1 ");
    w.Bemerkung = QStringLiteral("Einfahrt 'West', Gleis 1");
    // Mixes empty, negative and positive entries: i = 1 gives -9, i = 3 gives 0 and i = 19 gives
    // 9.
    for (int i = 0; i <= 19; ++i)
        g.Mag_SperrKont(i, 2) = static_cast<int16_t>(i % 3 == 0 ? 0 : i - 10);
    // The loop left 0 here; the first entry is set as well.
    g.Mag_SperrKont(0, 2) = 5;

    Mag_Satz& s = g.Mag_Tab(3); // home signal with a distant signal apart
    s.X = 1000;
    s.Y = 40;
    s.Art = 13;
    s.Richtung = 0;
    s.Grundstellung = 3;
    s.Stellung = 2;
    s.KoppelMag = -3;
    s.Code = QStringLiteral("HS ");
    // The distant signal has the same index as its home signal, so 3 goes with 3.
    VS_Satz& v = g.VS_Tab(3);
    v.X = 960;
    v.Y = 40;
    v.Typ = 2;
    v.Art = 13;
    v.Richtung = 9;
    v.Grundstellung = -3;
    v.Stellung = 4;
    v.Schaltdauer = 0;
    v.Getauscht = -1;
    v.AuchReserviert = 0;
    v.Code = QStringLiteral("VS ");
    v.Bemerkung = QStringLiteral("Vorsignal Ä");

    Mag_Satz& u = g.Mag_Tab(256); // the last accessory, universal counter kind
    u.X = 4;
    // 32764 is the largest multiple of 4 that fits into 16 bits.
    u.Y = 32764;
    u.Art = 28;
    u.Stellung = 4;
    u.Code = QStringLiteral("UZ ");
    g.Mag_SperrKont(10, 256) = 1; // entry 0 empty, entry 10 set: written
}

// Contact 3 sets nearly every field, contact 5 is its coupled partner, and contact 128 is the
// highest number the settings allow.
void fillContacts(Glob& g)
{
    Kont_Satz& k = g.Kont_Tab(3);
    k.X = 400;
    k.Y = 408;
    k.Typ = 12;
    k.Art = 3;
    k.Richtung = 3;
    k.Laenge = 2;
    k.I_St = 2;
    k.Stat = -3;
    k.Gesperrt = -1;
    k.Sperrzeit = 7;
    k.KontArt = 4;
    k.AutoFrei = -1;
    k.WarteKont = 5;
    k.WarteLok = -3;
    k.OhneVerfolgung = -1;
    // The count must match the entries in use: two locos follow, and the three free places hold
    // -1.
    k.AnzSpezLok = 2;
    k.SpezLok(1) = 1;
    k.SpezLok(2) = 5;
    k.SpezLok(3) = -1;
    k.SpezLok(4) = -1;
    k.SpezLok(5) = -1;
    k.Loco = 5;
    k.KoppelKont = 5;
    k.SperrEnde = 88888.0f;
    k.KoppelErledigt = -1;
    k.Code = QStringLiteral("K3 ");
    // Double quotes enclose texts in the file, so the stored remark uses single ones and becomes
    // Block 'Süd'.
    k.Bemerkung = QStringLiteral("Block \"Süd\"").replace(u'"', u'\'');
    // The actions for an occupied contact; those for a free one follow with other values, so a
    // mix-up of the two groups is noticed.
    Kont_Aktion& b = k.Belegt;
    b.WavDatei = QStringLiteral("C:\\Wav\\Glocke.wav");
    b.FStNr1 = 1;
    b.FStAktion1 = 3;
    b.FStNr2 = -1;
    b.FStAktion2 = 0;
    b.MarkerFSt = 12;
    b.MarkerFStAktion = 2;
    b.MarkerNr = 5;
    b.MarkerWert = -7;
    b.MarkerLoeschen = 6;
    b.MagArtikel = 2;
    b.MagStellung = 3;
    b.LokNr = -2;
    // 1000.25 has an exact binary form, so it survives the way through text and can be compared
    // for equality.
    b.Geschw = 1000.25f;
    b.Fahrtrichtung = 9;
    b.Licht = 2;
    b.Funktion = -104;
    b.LokVonKont = 5;
    Kont_Aktion& f = k.Frei;
    f.WavDatei = QStringLiteral("Pfiff.wav");
    f.FStNr1 = 2;
    f.FStAktion1 = 2;
    f.FStNr2 = 1;
    f.FStAktion2 = 3;
    f.MarkerFSt = 0;
    f.MarkerFStAktion = 0;
    f.MarkerNr = 1;
    f.MarkerWert = 32767;
    f.MarkerLoeschen = -1;
    f.MagArtikel = -1;
    f.MagStellung = 0;
    f.LokNr = 1;
    f.Geschw = 0.5f;
    f.Fahrtrichtung = -1;
    f.Licht = -1;
    f.Funktion = 99;
    f.LokVonKont = 0;
    k.FreiAusstehend = -1;

    Kont_Satz& p = g.Kont_Tab(5); // the partner: its links are rebuilt on reading
    p.X = 8;
    p.Y = 0;
    p.Art = 4;
    p.Richtung = 9;
    p.I_St = 3;
    p.Stat = 3;
    p.Sperrzeit = -1;
    p.SpezLok.fill(-1);
    p.Loco = -1;
    p.Belegt.LokNr = -1;
    p.Frei.LokNr = -1;
    p.Belegt.Geschw = -3.5f;
    // Must agree with KoppelKont of contact 3. The reader rebuilds this link from there, and other
    // values would make the comparison fail.
    p.Gekoppelt = -1;
    p.GekoppeltVon = 3;
    p.Code = QStringLiteral("K5 ");

    Kont_Satz& last = g.Kont_Tab(128);
    last.Art = 3;
    last.X = 32764;
    last.Y = 32764;
    last.Code = QStringLiteral("END");
}

// The gap between 1 and 99 checks that a sound returns to its own number and not to the next free
// place. Nr repeats the index.
void fillSounds(Glob& g)
{
    Wav_Satz& a = g.Wav_Tab(1);
    a.Nr = 1;
    a.X = 12;
    a.Y = 16;
    a.WavDatei = QStringLiteral("C:\\Wav\\Pfiff.wav");
    a.Bemerkung = QStringLiteral("Lok pfeift, laut");
    Wav_Satz& b = g.Wav_Tab(99);
    b.Nr = 99;
    b.X = 0;
    b.Y = 32764;
    b.WavDatei = QStringLiteral("Ansage Süd.wav");
}

void fillRoutes(Glob& g)
{
    // Symbol positions are looked up after the sort: the element that
    // names the route-element symbol at (160, 80) is linked by position.
    FSt_Satz& r1 = g.FSt_Kopf(1);
    // Start and destination match symbols of fillSymbols: code 132 at (120, 80) and code 141 at
    // (240, 80).
    r1.Definiert = -1;
    r1.FStNr = 1;
    r1.StartX = 120;
    r1.StartY = 80;
    r1.ZielX = 240;
    r1.ZielY = 80;
    r1.StartLaenge = 1;
    r1.ZielLaenge = 2;
    r1.StartRichtung = 0;
    r1.ZielRichtung = 6;
    r1.StartArt = 17;
    r1.ZielArt = 19;
    r1.StartCodeNr = 132;
    r1.ZielCodeNr = 141;
    // Must equal the number of elements stored below for this route.
    r1.AnzEl = 3;
    r1.Reserve1 = -1;
    r1.Reserve2 = 7;
    r1.Aktiv = -1;
    r1.Bemerkung = QStringLiteral("Einfahrt Süd, Gleis 'eins'");
    FSt_El_Satz e1;
    // Number, kind and position repeat those of accessory 2 in fillAccessories.
    e1.MagNr = 2;
    e1.Art = 6;
    e1.SollStellung = 3;
    e1.FStZustand = 1;
    e1.Wartezeit = 999;
    e1.X = 800;
    e1.Y = 1200;
    e1.Richtung = 6;
    e1.Laenge = 1;
    e1.GrstBeiFreigabe = 1;
    // The element number comes first in the index, the route second.
    g.FSt_Elemente(1, 1) = e1;
    FSt_El_Satz e2;
    // The symbol at (160, 80) is the fourth in the list of fillSymbols, which is its place before
    // the sort.
    e2.MagNr = -4; // relinked by position when written
    e2.Art = 21;
    e2.SollStellung = 3;
    e2.FStZustand = 3;
    e2.X = 160;
    e2.Y = 80;
    e2.Richtung = 0;
    e2.Laenge = 1;
    g.FSt_Elemente(2, 1) = e2;
    FSt_El_Satz e3;
    e3.MagNr = 1;
    e3.Art = 5;
    e3.SollStellung = 2;
    e3.X = 40;
    e3.Y = 44;
    e3.Richtung = 3;
    e3.GrstBeiFreigabe = -1;
    g.FSt_Elemente(3, 1) = e3;

    // The highest route number, with a single element that uses the last accessory, 256.
    FSt_Satz& r = g.FSt_Kopf(512);
    r.Definiert = -1;
    r.FStNr = 512;
    r.StartX = 0;
    r.StartY = 32764;
    r.StartCodeNr = 136;
    r.ZielCodeNr = 139;
    r.AnzEl = 1;
    FSt_El_Satz e;
    e.MagNr = 256;
    e.Art = 28;
    e.SollStellung = 4;
    e.Wartezeit = 1;
    e.X = 4;
    e.Y = 32764;
    g.FSt_Elemente(1, 512) = e;
}

// Few markers are set and the rest stay as they were; 12 holds a negative value.
void fillMarkers(Glob& g)
{
    g.Marker_Tab(1) = 1;
    g.Marker_Tab(5) = 3;
    g.Marker_Tab(12) = -1;
    g.Marker_Tab(99) = 7;
}

// Loco 1 has its own value in most fields, loco 5 keeps the defaults apart from its standard
// speeds, and loco 80 is the highest number that MaxLok allows.
void fillLocos(Glob& g)
{
    Lok_Satz& l = g.Lok_Tab(1);
    l.Definiert = -1;
    l.Fahrstufe = 12;
    l.Fahrtrichtung = -1;
    l.Licht = -1;
    l.MinStufe = 2;
    l.MaxStufe = 28;
    l.VerzBeschl = 15;
    l.VerzBrems = 0;
    l.Zielstufe = 9;
    l.FahrtrichtungAlt = 1;
    l.DoppelLok = 7;
    l.Wendezeit = 32767;
    l.Fahrstufen = 28;
    l.StufenCode = 2;
    l.InLeiste = -1;
    l.Soforthalt = -1;
    l.Datenformat = 2;
    l.Kurzname = QStringLiteral("BR 218 SÜD");
    // The dash is not ASCII but has a place in Windows-1252, so it must survive like the umlauts.
    l.Langname = QStringLiteral("Diesellok, Baureihe 218 'Süd' – Ä");
    l.Bilddatei = QStringLiteral("C:\\Loco\\br218.bmp");
    l.SeriellFkt = -1;
    l.StdLangsam = 3;
    l.StdMittel = 14;
    l.StdHoch = 27;
    // Three function pictures follow, indexed by function and then by loco.
    l.AnzFkt = 3;
    g.Lok_FktBild(1, 1) = 5;
    g.Lok_FktBild(2, 1) = -1;
    g.Lok_FktBild(3, 1) = 40;

    Lok_Satz& f = g.Lok_Tab(5); // as the editor stores a loco left as Lok_Init made it
    f.Definiert = -1;
    f.StdLangsam = 2;
    f.StdMittel = 7;
    f.StdHoch = 13;

    Lok_Satz& z = g.Lok_Tab(80);
    z.Definiert = -1;
    z.StufenCode = 3;
    z.Fahrstufen = 126;
    z.MinStufe = 1;
    z.MaxStufe = 126;
    z.StdLangsam = 2;
    z.StdMittel = 63;
    z.StdHoch = 125;
    z.AnzFkt = 40;
    // Fills all 40 functions with different pictures, 3 for the first up to 120 for the last.
    for (int k = 1; k <= 40; ++k)
        g.Lok_FktBild(k, 80) = static_cast<int16_t>(k * 3);
}

void fillTracking(Glob& g)
{
    for (int a = 0; a <= 1; ++a) {
        g.LokV_Tab(a, 0, 3) = static_cast<int16_t>(7 + a);
        // The value shows its place: row 1, column 2 holds 2012, so swapped indexes would be
        // noticed.
        for (int i = 1; i <= 6; ++i)
            g.LokV_Tab(a, i, 3) = static_cast<int16_t>(i * 1000 + a * 10 + i);
    }
    // Uses all ten rows for the highest contact, with just the first column filled.
    for (int a = 0; a <= 9; ++a)
        g.LokV_Tab(a, 0, 128) = static_cast<int16_t>(a + 1);
    g.LNV = -1;
}

void fillClock(Glob& g)
{
    // 52200 seconds are 14:30, the same time as the text in the clock box below. Both are compared
    // after reading, so they must agree.
    FD().Modellzeit = 52200.0f;
    frmKVL().txbUhr.setText(QStringLiteral("14:30"));
    g.Zeitraffer = 10;
    FD().UhrSt_Wiederh = 1;
    UhrSt_Zeit_Satz& z = g.UhrSt_Zeit(0);
    z.Zustand = 1;
    z.Stunde = 6;
    z.Minute = 30;
    // Hour and minute in seconds: 6 * 3600 + 30 * 60 = 23400. The entry for 23:59 holds 86340 in
    // the same way.
    z.Zeit = 23400.0f;
    z.Kontakte(1) = 3;
    z.Kontakte(2) = 5;
    UhrSt_Zeit_Satz& z5 = g.UhrSt_Zeit(5);
    z5.Zustand = -1;
    z5.Stunde = 23;
    z5.Minute = 59;
    z5.Zeit = 86340.0f;
    z5.Kontakte(5) = 128;
    UhrSt_Takt_Satz& t = g.UhrSt_Takt(2);
    t.Zustand = 1;
    t.Abstand = 120;
    t.Zeit = 1000.25f;
    t.Kontakte(1) = 5;
    t.Kontakte(3) = 3;
}

} // namespace

// Builds the complete sample in the current state. The caller must have created the picture file
// if the layout is to be read back without a message box.
void fillSampleLayout(const QString& picture)
{
    Glob& g = G();
    // Goes first, because the other steps write to tables whose size depends on the settings.
    fillSettings(g);
    g.Grafik_Flag = -1;
    FD().GrafikPfad = picture;
    fillSymbols(g);
    fillAccessories(g);
    fillContacts(g);
    fillSounds(g);
    fillRoutes(g);
    fillMarkers(g);
    fillLocos(g);
    fillTracking(g);
    fillClock(g);
    // Three schedule slots, as many as AnzFpl: a name with umlauts, an empty one and one of blanks
    // alone.
    g.Fpl_Dateien(1) = QStringLiteral("C:\\Fahrpläne\\Süd.sfp");
    g.Fpl_Dateien(2) = QString();
    g.Fpl_Dateien(3) = QStringLiteral("   ");
    g.AnlageVorhanden = -1;
}

LayoutSnapshot takeSnapshot()
{
    LayoutSnapshot s;
    // Copies the whole of Glob, so the snapshot stays as it is when the program starts afresh or
    // reads another file. The values below lie outside Glob and are taken one by one.
    s.settings = G();
    s.GrafikPfad = FD().GrafikPfad;
    s.UhrSt_Wiederh = FD().UhrSt_Wiederh;
    s.clockText = frmKVL().txbUhr.caption();
    return s;
}

namespace {

// Chosen for tables with one dimension. It names the first index that differs and then stops,
// since one shifted record would otherwise report every record after it.
template <class T>
void expectSameTable(const char* name, const vb::Table<T, 1>& a, const vb::Table<T, 1>& b)
{
    // Leaves this helper if the sizes differ, so the loop cannot reach past the end of b; the
    // caller goes on with its next table.
    ASSERT_EQ(a.ubound(), b.ubound()) << name;
    for (int i = 0; i <= a.ubound(); ++i)
        if (!(a(i) == b(i))) {
            ADD_FAILURE() << name << "(" << i << ") differs";
            return;
        }
}

// Tables with more dimensions are compared as a whole, so a failure gives the name of the table
// but no index.
template <class T, int Dims>
void expectSameTable(const char* name, const vb::Table<T, Dims>& a, const vb::Table<T, Dims>& b)
{
    EXPECT_TRUE(a == b) << name << " differs";
}

} // namespace

// Compares just the members listed here; state such as the traces is left out. A newly stored
// setting needs its own line, or its loss goes unnoticed. The checks do not stop at a failure, so
// one run shows all differences.
void expectSameLayout(const LayoutSnapshot& expected, const LayoutSnapshot& actual)
{
    const Glob& a = expected.settings;
    const Glob& b = actual.settings;
// The member's name is added to the message, as a and b alone would not tell which setting failed.
#define SAME(member) EXPECT_EQ(a.member, b.member) << #member
    SAME(DigSysNr);
    SAME(IB_Syntax);
    SAME(Baud_Wert);
    SAME(BaudZahl);
    SAME(ComPortNr);
    SAME(Abl_Breite_Proz);
    SAME(Abl_Hoehe_Proz);
    SAME(Max_KontNr);
    SAME(Std_KontArt);
    SAME(MaxLok);
    SAME(RMAbfr);
    SAME(Com_Timeout);
    SAME(Fpl_Betrieb);
    SAME(AnzFpl);
    SAME(MaxFplBef);
    SAME(MaxFplAdr);
    SAME(Fpl_F11);
    SAME(Fpl_F12);
    SAME(Fpl_AlleBef);
    SAME(Anz_KontNr);
    SAME(Anz_MagNr);
    SAME(Trace_FplNr);
    SAME(KTest_Ein);
    SAME(Sende_Pause);
    SAME(KontAutofr);
    SAME(MaxMag);
    SAME(Magn_Pause);
    SAME(VirtMag_Von);
    SAME(VirtMag_Bis);
    SAME(Zeitraffer);
    SAME(Sym_Anzahl);
    SAME(Grafik_Flag);
    SAME(LNV);
    SAME(AnlageVorhanden);
#undef SAME
    EXPECT_EQ(expected.GrafikPfad, actual.GrafikPfad);
    EXPECT_EQ(expected.UhrSt_Wiederh, actual.UhrSt_Wiederh);
    EXPECT_EQ(expected.clockText, actual.clockText);
    expectSameTable("Farb_Tab", a.Farb_Tab, b.Farb_Tab);
    expectSameTable("Sym_Tab", a.Sym_Tab, b.Sym_Tab);
    expectSameTable("Mag_Tab", a.Mag_Tab, b.Mag_Tab);
    expectSameTable("Mag_Teil_Tab", a.Mag_Teil_Tab, b.Mag_Teil_Tab);
    expectSameTable("VS_Tab", a.VS_Tab, b.VS_Tab);
    expectSameTable("Mag_SperrKont", a.Mag_SperrKont, b.Mag_SperrKont);
    expectSameTable("Kont_Tab", a.Kont_Tab, b.Kont_Tab);
    expectSameTable("Wav_Tab", a.Wav_Tab, b.Wav_Tab);
    expectSameTable("FSt_Kopf", a.FSt_Kopf, b.FSt_Kopf);
    expectSameTable("FSt_Elemente", a.FSt_Elemente, b.FSt_Elemente);
    expectSameTable("Marker_Tab", a.Marker_Tab, b.Marker_Tab);
    expectSameTable("Lok_Tab", a.Lok_Tab, b.Lok_Tab);
    expectSameTable("Lok_FktBild", a.Lok_FktBild, b.Lok_FktBild);
    expectSameTable("LokV_Tab", a.LokV_Tab, b.LokV_Tab);
    expectSameTable("UhrSt_Zeit", a.UhrSt_Zeit, b.UhrSt_Zeit);
    expectSameTable("UhrSt_Takt", a.UhrSt_Takt, b.UhrSt_Takt);
}

// Gives a header that FormatStufe_Ermitteln turns back into the wanted level.
QString headerFor(int level)
{
    auto build = [](int b) { return QStringLiteral("###") + QString(18, u' ') + QString::number(b); };
    auto version = [](const char* v, const char* r) {
        return QStringLiteral("###   Version  ") + QLatin1String(v) + QLatin1Char('.') + QLatin1String(r);
    };
    switch (level) {
    case 0: return QStringLiteral("### 10.00.1001 ###");
    case 31: return version("10.5", "06");
    case 32: return version("10.5", "07");
    case 33: return version("10.6", "00");
    case 34: return version("10.7", "00");
    case 35: return version("11.0", "03");
    case 36: return version("11.0", "08");
    case 40: return version("12.0", "001");
    case 12: return build(1012);
    case 16: return build(1016);
    case 30: return build(1030);
    // Works where build 1000 + level stands for that level: 20 gives 1020 and 29 gives 1029. It
    // does not suit 17, since build 1017 means level 32.
    default: return build(1000 + level);
    }
}

namespace {

// Line starts of a layout text.
QList<QByteArray> linesOf(const QByteArray& file)
{
    // Splitting at LF and dropping a CR at the end accepts both CR LF and LF.
    QList<QByteArray> lines = file.split('\n');
    for (QByteArray& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    // A text that ends in a line break leaves an empty piece after it, which would otherwise
    // become an extra line when joined.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The header line and the converter's short GRAPHIC FILE marker match too. A body line holding
// nothing but a text that begins with three hashes would also count as a border.
bool isMarker(const QByteArray& line)
{
    return line.startsWith("\"###") && line.endsWith("\"");
}

// Ends every line with CR LF, including the last, whatever the line ends were before the split.
QByteArray join(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out;
}

} // namespace

// Swaps the lines between a marker and the next one, keeping the marker itself. An unknown marker
// fails the test and returns the file unchanged.
QByteArray replaceBody(const QByteArray& file, const QByteArray& marker, const QByteArray& body)
{
    QList<QByteArray> lines = linesOf(file);
    const QByteArray quoted = '"' + marker + '"';
    const qsizetype at = lines.indexOf(quoted);
    if (at < 0) {
        ADD_FAILURE() << "no marker " << marker.constData();
        return file;
    }
    // Stops at the next marker or at the end of the file, so the last section can be replaced as
    // well.
    qsizetype end = at + 1;
    while (end < lines.size() && !isMarker(lines[end]))
        ++end;
    lines.remove(at + 1, end - at - 1);
    QList<QByteArray> fresh = linesOf(body);
    // Inserting at a position that moves along with i keeps the new lines in their order.
    for (qsizetype i = 0; i < fresh.size(); ++i)
        lines.insert(at + 1 + i, fresh[i]);
    return join(lines);
}

QByteArray bodyOf(const QByteArray& file, const QByteArray& marker)
{
    const QList<QByteArray> lines = linesOf(file);
    const qsizetype at = lines.indexOf('"' + marker + '"');
    // Unlike replaceBody this reports no failure: a missing marker looks the same as an empty
    // body.
    if (at < 0)
        return {};
    QList<QByteArray> body;
    for (qsizetype i = at + 1; i < lines.size() && !isMarker(lines[i]); ++i)
        body << lines[i];
    return join(body);
}

QByteArray replaceHeader(const QByteArray& file, const QString& header)
{
    QList<QByteArray> lines = linesOf(file);
    // The file needs at least one line. The quotes are added here, so the caller passes the bare
    // header.
    lines[0] = '"' + ansi(header) + '"';
    return join(lines);
}

} // namespace kvl::testing

namespace kvl::testing {

// Fills the tables up to their limits with records that differ by their number. It does not clear
// what lies outside them, so it belongs after a fresh start.
void fillMaximumLayout()
{
    Glob& g = G();
    g.Max_KontNr = 1056;
    g.MaxMag = 1024;
    int16_t modus = 0;
    // The raised limits must be in force before the loops reach contact 1056 and accessory 1024.
    Einstellungen_Anwenden(modus, 0);
    g.AnlageVorhanden = -1;

    // Distinct symbols, already in the order of the sort.
    g.Sym_Anzahl = 0;
    for (int i = 1; i <= g.MaxSym; ++i) {
        Sym_Satz& s = g.Sym_Tab(++g.Sym_Anzahl);
        // Code number and X rise together with i: 999 gives code 0 at X 3996 and 1000 gives code 1
        // at X 0.
        s.CodeNr = static_cast<int16_t>(i / 1000);
        s.X = 4 * (i % 1000);
        s.Y = 8 * (i % 7);
        s.Art = static_cast<int16_t>(i % 43);
        s.Richtung = static_cast<int16_t>(3 * (i % 4));
        s.Laenge = 1;
        // Two digits keep the code at three characters: 105 becomes S05.
        s.Code = QStringLiteral("S%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        s.Text = QStringLiteral("Symbol %1").arg(i);
    }
    for (int n = 1; n <= 1024; ++n) {
        Mag_Satz& m = g.Mag_Tab(n);
        // Runs through the kinds 5 to 14, so both special cases below occur: n = 10 gives 5 and n
        // = 8 gives 13.
        m.Art = static_cast<int16_t>(5 + n % 10);
        m.X = 4 * n;
        m.Y = 4 * (n % 50);
        m.Stellung = static_cast<int16_t>(2 + n % 3);
        m.Zaehlerstand = n * 100;
        m.Code = QStringLiteral("M%1").arg(n % 100, 2, 10, QLatin1Char('0'));
        m.Bemerkung = QStringLiteral("Magnetartikel %1").arg(n);
        if (m.Art == 5) {
            // Kind 5 has two parts, for n = 10 the parts 20 and 19.
            g.Mag_Teil_Tab(2 * n).Art = 5;
            g.Mag_Teil_Tab(2 * n - 1).Art = 5;
        }
        if (m.Art == 13) {
            g.VS_Tab(n).Art = 13;
            g.VS_Tab(n).X = 4 * n;
        }
        // Stays within the 1056 contacts: the highest value is 1025, for n = 1024. The first entry
        // is thereby set for every accessory.
        g.Mag_SperrKont(0, n) = static_cast<int16_t>(n % 1056 + 1);
    }
    for (int n = 1; n <= 1056; ++n) {
        Kont_Satz& k = g.Kont_Tab(n);
        k.Art = static_cast<int16_t>(3 + n % 2);
        k.X = 4 * n;
        k.Y = 400;
        k.Belegt.Geschw = 1000.25f;
        k.Bemerkung = QStringLiteral("Kontakt %1").arg(n);
        g.LokV_Tab(0, 0, n) = static_cast<int16_t>(n);
        g.LokV_Tab(0, 1, n) = 2001;
    }
    for (int r = 1; r <= 512; ++r) {
        FSt_Satz& k = g.FSt_Kopf(r);
        k.Definiert = -1;
        k.FStNr = static_cast<int16_t>(r);
        k.StartCodeNr = static_cast<int16_t>(132 + r % 10);
        // 99 elements in each of 512 routes make 50688 element records.
        k.AnzEl = 99;
        k.Bemerkung = QStringLiteral("Fahrstraße %1").arg(r);
        for (int e = 1; e <= 99; ++e) {
            FSt_El_Satz& el = g.FSt_Elemente(e, r);
            // Always names an existing accessory from 1 to 1024: route 1, element 1 gives 9.
            el.MagNr = static_cast<int16_t>((r * 7 + e) % 1024 + 1);
            el.Art = 6;
            el.SollStellung = 3;
            el.X = 4 * e;
            el.Y = 4 * r;
            el.GrstBeiFreigabe = 1;
        }
    }
    // Begins at 0, unlike the other loops, so the loco in place 0 is defined too.
    for (int n = 0; n <= g.MaxLok; ++n) {
        Lok_Satz& l = g.Lok_Tab(n);
        l.Definiert = -1;
        l.StdLangsam = 2;
        l.StdMittel = 7;
        l.StdHoch = 13;
        l.Kurzname = QStringLiteral("LOK %1").arg(n);
        l.AnzFkt = 16;
    }
    for (int n = 1; n <= g.MaxWav; ++n) {
        g.Wav_Tab(n).Nr = static_cast<int16_t>(n);
        g.Wav_Tab(n).WavDatei = QStringLiteral("ton%1.wav").arg(n);
    }
    for (int i = 1; i <= g.AnzMarker; ++i)
        g.Marker_Tab(i) = static_cast<int16_t>(i);
    g.LNV = -1;
}

} // namespace kvl::testing
