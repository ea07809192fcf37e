// View pages 4 (tracks, special symbols), 5 (routes), 6 (sounds) and 7 (locos):
// small fixtures, (row, column) -> text, colour, bold, in both languages.
#include "reports_fixture.h"

#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/reports/connect_reports.h"
#include "kvl2001/services/state_texts.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace kvl::reports_test {

namespace {

vb::Grid& seite(int n) { return frmAnz().fgrAnz[static_cast<std::size_t>(n)]; }

// Opens the view and fills page n from the data as it stands now; tests call it again after
// changing a setting to get a fresh fill.
void zeigen(int n)
{
    Anz_Zeigen();
    picAnzTyp_Click(n);
}

// A cell as the page must show it, in German and in English.
struct Zelle {
    int row, col;
    QString deutsch, englisch;
    // Black and bold are the usual case, so a table row names these two only where its cell
    // differs. An empty row below the data has bold false.
    uint32_t farbe = 0;
    bool fett = true;
};

void pruefen(int s, const std::vector<Zelle>& zellen, bool englisch)
{
    for (const Zelle& z : zellen) {
        SCOPED_TRACE(testing::Message() << "page " << s << " row " << z.row << " col " << z.col
                                        << (englisch ? " en" : " de"));
        EXPECT_EQ(seite(s).textMatrix(z.row, z.col), englisch ? z.englisch : z.deutsch);
        EXPECT_EQ(seite(s).cellForeColor(z.row, z.col), z.farbe);
        EXPECT_EQ(seite(s).cellFontBold(z.row, z.col), z.fett);
    }
}

// The page in German, then in English after the language changed.
void beideSprachen(int s, const std::vector<Zelle>& zellen, int zeilen)
{
    zeigen(s);
    pruefen(s, zellen, false);
    EXPECT_EQ(seite(s).rows(), zeilen);
    // The order matters: the texts change first, activate() then renews the captions, and the
    // click refills the rows in the new language. The row count must not depend on the language.
    Texte_Englisch();
    frmAnz().activate();
    picAnzTyp_Click(s);
    pruefen(s, zellen, true);
    EXPECT_EQ(seite(s).rows(), zeilen);
    // German texts return for the code after the call, but the window is not activated again, so
    // its captions stay English.
    Texte_Deutsch();
}

// Makes entry i with the number 10 + i, so entry 1 shows as 11 with its kind behind the slash.
// Positions appear divided by four: 160 and 88 are listed as 40, 22. The record is returned by
// reference so that a test can set further fields on it.
Sym_Satz& symbol(int i, int16_t art, int16_t laenge, int16_t richtung = 3)
{
    Sym_Satz& s = G().Sym_Tab(i);
    s.CodeNr = static_cast<int16_t>(10 + i);
    s.Art = art;
    s.Laenge = laenge;
    s.Richtung = richtung;
    s.X = 160;
    s.Y = 88;
    return s;
}

} // namespace

using AnzSeitenGleise = ReportsTest;

TEST_F(AnzSeitenGleise, TrackPageDescribesEachKindAndColoursThePaletteNames)
{
    auto& g = G();
    symbol(1, 0, 2);                          // straight, to the right
    symbol(2, 1, 1, 6);                       // diagonal, down to the right
    symbol(3, 2, 1).Text = u"  Bahnhof "_s;  // a stored text stays as it is
    symbol(4, 3, 1);                          // a contact: not on this page
    symbol(5, 0, 0);                          // a free entry
    // Entries 4 and 5 are left out, so entry 6 lands in row 4. Its length 3 and Param1 2 form the
    // size 3 / 2, and Param2 picks the palette colour.
    Sym_Satz& linie = symbol(6, 31, 3);
    linie.Param1 = 2;
    linie.Param2 = 12;
    // Index 15 is white: the name is printed, but the cell keeps colour 0. The two blanks of the
    // text follow the prefix unchanged.
    Sym_Satz& text = symbol(7, 42, 1);
    text.Param2 = 15;
    text.Text = u"  "_s;
    symbol(8, 19, 1);                         // route symbol without track
    symbol(9, 41, 2).Param2 = 40;             // a palette index beyond the palette
    symbol(10, 0, 1);                         // beyond Sym_Anzahl
    g.Sym_Anzahl = 9;
    const uint32_t rot = g.Farbpalette(12).Farbe;
    // Were this palette entry 0, the coloured cell could not be told from a black one.
    ASSERT_NE(rot, 0u);
    const std::vector<Zelle> zellen{
        {1, 0, u"11 / 0"_s, u"11 / 0"_s},
        {1, 1, u" 2"_s, u" 2"_s},
        {1, 2, u" 40, 22"_s, u" 40, 22"_s},
        {1, 3, QString(), QString()},
        {1, 5, u"gerades Gleis mit Länge 2 (nach rechts)"_s, u"Track straight with length 2 (to right)"_s},
        {2, 5, u"Diagonalgleis mit Länge 1 (nach rechts unten)"_s, u"Track diagonal with length 1 (down to right)"_s},
        {3, 1, u" 1"_s, u" 1"_s},
        {3, 5, u"  Bahnhof "_s, u"  Bahnhof "_s},
        {4, 0, u"16 / 31"_s, u"16 / 31"_s},
        {4, 1, QString(), QString()},
        {4, 3, u" 3 / 2"_s, u" 3 / 2"_s},
        {4, 4, u"rot"_s, u"red"_s, rot},
        {4, 5, u"Sonderzeichen: "_s, u"Special sign: "_s},
        {5, 4, u"weiss"_s, u"white"_s, 0},
        {5, 5, u"Sondertext:   "_s, u"Special text:   "_s},
        {6, 0, u"18 / 19"_s, u"18 / 19"_s},
        {6, 5, u"FStr.-Symbol ohne Gleis"_s, u"Switch route symbol without track"_s},
        {7, 4, QString(), QString(), 0},
        {7, 5, u"Sonderzeichen: "_s, u"Special sign: "_s},
        {8, 0, QString(), QString(), 0, false},
    };
    // Captions, the seven listed entries 1, 2, 3, 6, 7, 8 and 9, and one empty row make nine.
    beideSprachen(4, zellen, 9);
}

TEST_F(AnzSeitenGleise, TrackPageWithoutSymbolsOrLayout)
{
    // No entry is listed at -1, yet the page keeps an empty row under its captions. Without layout
    // data even that row is missing.
    G().Sym_Anzahl = -1;
    zeigen(4);
    EXPECT_EQ(seite(4).rows(), 2);
    G().AnlageVorhanden = 0;
    zeigen(4);
    EXPECT_EQ(seite(4).rows(), 1);
    EXPECT_EQ(seite(4).textMatrix(0, 0), u"# / Typ"_s);
}

TEST_F(AnzSeitenGleise, RoutePageShowsStatesElementsUpToTheFirstGapAndReservedSymbols)
{
    auto& g = G();
    // With MaxMag at 20, accessory 25 below is out of range while 5 and 9 are within it.
    g.MaxMag = 20;
    magnet(5, 6).Bemerkung = u"Weiche 5"_s;
    magnet(9, 14);
    // Route elements refer to this symbol as -4: a positive MagNr means an accessory, a negative
    // one an entry of the symbol table.
    symbol(4, 21, 1).Text = u"Gleis 4"_s;
    g.Sym_Anzahl = 4;
    FSt_Satz& eins = g.FSt_Kopf(1);
    eins = {};
    eins.FStNr = 1;
    eins.Definiert = -1;
    eins.Aktiv = -1;
    eins.StartX = 160;
    eins.StartY = 88;
    eins.ZielX = 324;
    eins.ZielY = 40;
    // The stored count of six is what column 4 shows, although the listed elements end after the
    // fifth because slot 6 is never filled.
    eins.AnzEl = 6;
    eins.Bemerkung = u"Einfahrt"_s;
    // The return type is written out because a lambda without it would drop the reference and
    // return a copy; settings made later through w and sym would then miss the table.
    auto element = [&](int j, int route, int16_t mag, int16_t stellung) -> FSt_El_Satz& {
        FSt_El_Satz& e = g.FSt_Elemente(j, route);
        e.MagNr = mag;
        e.SollStellung = stellung;
        return e;
    };
    FSt_El_Satz& w = element(1, 1, 5, 3);
    w.Wartezeit = 2;
    w.GrstBeiFreigabe = 1;
    FSt_El_Satz& sym = element(2, 1, -4, 3);
    sym.X = 162; // 40.5 rounds to 40, 43.5 to 44
    sym.Y = 174;
    sym.FStZustand = 3;
    element(3, 1, 9, 2);
    element(4, 1, 25, 2);  // beyond MaxMag: its number, no texts
    element(5, 1, -7, 3);  // beyond Sym_Anzahl: position and state, no text
    element(7, 1, 5, 2);   // behind the gap: not shown
    g.FSt_Kopf(2).FStNr = 0; // no number: left out, elements and all
    element(1, 2, 5, 2);
    FSt_Satz& drei = g.FSt_Kopf(3);
    drei.FStNr = 3;
    drei.Definiert = 0; // not stored: no element rows
    element(1, 3, 5, 2);
    // The position texts of the accessories, in both languages.
    struct Texte2 {
        QString rot, gruen;
    };
    // MagStell_Text writes in the language active at the call, so the texts of both languages are
    // collected before the page is checked.
    auto stellungen = [] {
        uint32_t farbe = 0;
        Texte2 t;
        MagStell_Text(6, 5, 3, farbe, t.rot);
        MagStell_Text(14, 9, 2, farbe, t.gruen);
        return t;
    };
    const Texte2 de = stellungen();
    Texte_Englisch();
    const Texte2 en = stellungen();
    Texte_Deutsch();
    // One text written out keeps the expectations from resting on MagStell_Text alone.
    EXPECT_EQ(de.gruen, u"Ein / Grün"_s);
    const std::vector<Zelle> zellen{
        {1, 0, u" 1"_s, u" 1"_s},
        {1, 1, u"Belegt"_s, u"Occupied"_s, 0x0000FF},
        {1, 2, u" 40, 22"_s, u" 40, 22"_s},
        {1, 3, u" 81, 10"_s, u" 81, 10"_s},
        {1, 4, u"6"_s, u"6"_s},
        {1, 9, u"Einfahrt"_s, u"Einfahrt"_s},
        {2, 0, u" 1"_s, u" 1"_s, 0, false},
        {2, 5, u" 5"_s, u" 5"_s},
        {2, 6, u" 2"_s, u" 2"_s},
        {2, 7, de.rot, en.rot, 0x0000FF},
        {2, 8, u"ja"_s, u"yes"_s},
        {2, 9, u"Weiche 5"_s, u"Weiche 5"_s, 0, false},
        {3, 7, u"40,44: Status=reserviert"_s, u"40,44: Status=reserved"_s, 0x0000FF},
        {3, 9, u"Gleis 4"_s, u"Gleis 4"_s, 0, false},
        {4, 7, de.gruen, en.gruen, 0x008000},
        {4, 8, u"nein"_s, u"no"_s},
        {5, 5, u" 25"_s, u" 25"_s},
        {5, 7, QString(), QString()},
        {5, 9, QString(), QString(), 0, false},
        {6, 7, u"0,0: Status=frei"_s, u"0,0: Status=free"_s, 0x008000},
        {6, 9, QString(), QString(), 0, false},
        {7, 0, u" 3"_s, u" 3"_s},
        {7, 1, u"Frei"_s, u"Free"_s, 0x008000},
    };
    // Route 1 with its five elements before the gap, then route 3 alone.
    beideSprachen(5, zellen, 8);
    // beideSprachen left the texts German, so English is set again; activation alone renews the
    // captions, no page click is needed.
    Texte_Englisch();
    frmAnz().activate();
    EXPECT_EQ(seite(5).textMatrix(0, 7), u"Switch to status"_s);
    EXPECT_EQ(seite(5).textMatrix(0, 8), u"Init"_s);
}

TEST_F(AnzSeitenGleise, RoutePageFillsForRoutesAloneAndShowsNothingWithoutData)
{
    auto& g = G();
    g.AnlageVorhanden = 0;
    // Neither the layout flag nor the routes flag is set yet, so this numbered route is not listed
    // at first.
    g.FSt_Kopf(2).FStNr = 2;
    zeigen(5);
    EXPECT_EQ(seite(5).rows(), 1);
    // The routes flag is enough by itself; the layout flag is still 0 here.
    FD().FStVorhanden = -1;
    zeigen(5);
    EXPECT_EQ(seite(5).rows(), 2);
    EXPECT_EQ(seite(5).textMatrix(1, 0), u" 2"_s);
    // The reverse case: layout data is there, but no route has a number, so the captions stand
    // alone.
    FD().FStVorhanden = 0;
    g.FSt_Kopf(2).FStNr = 0;
    g.AnlageVorhanden = -1;
    zeigen(5);
    EXPECT_EQ(seite(5).rows(), 1);
}

TEST_F(AnzSeitenGleise, SoundPageListsEntriesByFileName)
{
    auto& g = G();
    Wav_Satz& pfiff = g.Wav_Tab(7);
    pfiff.Nr = 7;
    pfiff.X = 480;
    pfiff.Y = 194; // 48.5: the fraction is dropped
    pfiff.WavDatei = u"C:\\Wav\\Pfiff.wav"_s;
    g.Wav_Tab(3).WavDatei = u"Glocke.wav"_s; // no number, but a file: shown
    g.Wav_Tab(5).Nr = 5;                      // a number without a file: not shown
    g.Wav_Tab(5).WavDatei = u"   "_s;
    const std::vector<Zelle> zellen{
        {1, 0, u"3"_s, u"3"_s},
        {1, 1, u"0,0"_s, u"0,0"_s},
        {1, 2, u"Glocke.wav"_s, u"Glocke.wav"_s},
        {2, 0, u"7"_s, u"7"_s},
        {2, 1, u"120,48"_s, u"120,48"_s},
        {2, 2, u"C:\\Wav\\Pfiff.wav"_s, u"C:\\Wav\\Pfiff.wav"_s},
        {3, 0, QString(), QString(), 0, false},
    };
    // Captions, entries 3 and 7 and an empty row: a name made of blanks counts as no file, so
    // entry 5 adds nothing.
    beideSprachen(6, zellen, 4);
    // Still English: beideSprachen restored the German texts without activating the window.
    EXPECT_EQ(seite(6).textMatrix(0, 2), u"WAV file name"_s);
    g.AnlageVorhanden = 0;
    zeigen(6);
    EXPECT_EQ(seite(6).rows(), 1);
}

TEST_F(AnzSeitenGleise, LocoPageShowsDefinedLocosWithStopLightAndPartner)
{
    auto& g = G();
    FD().LokVorhanden = -1;
    Lok_Satz& drei = g.Lok_Tab(3);
    drei.Definiert = -1;
    // The first 15 characters, counting the two leading blanks, end at the u of "und". Trimming
    // then leaves the 13 of BR 218 ZWEI U.
    drei.Kurzname = u"  br 218 zwei und zwanzig"_s;
    drei.Fahrstufe = 0;
    drei.Fahrtrichtung = 1;
    drei.Licht = -1;
    // The partner is stored here with a minus sign; the page prints 7.
    drei.DoppelLok = -7;
    drei.MinStufe = 1;
    drei.MaxStufe = 14;
    drei.Fahrstufen = 28;
    drei.VerzBeschl = 3;
    drei.VerzBrems = 15;
    drei.SeriellFkt = -1;
    drei.Langname = u"  Diesellok  "_s;
    Lok_Satz& zwoelf = g.Lok_Tab(12);
    zwoelf.Definiert = -1;
    zwoelf.Fahrstufe = 9;
    zwoelf.Fahrtrichtung = -1;
    // The constant is needed to get an empty partner cell, because 0 is itself a loco record and
    // would print as 0.
    zwoelf.DoppelLok = DoppelLok_Keine;
    g.Lok_Tab(20).Definiert = 0; // not defined
    const std::vector<Zelle> zellen{
        {1, 0, u" 3"_s, u" 3"_s},
        {1, 1, u"BR 218 ZWEI U"_s, u"BR 218 ZWEI U"_s}, // 15 characters, then trimmed
        {1, 2, u"STOP"_s, u"STOP"_s, 0x0000FF},
        {1, 3, u"vorwärts"_s, u"forward"_s},
        {1, 4, u"ein"_s, u"on"_s, 0x00FF00},
        {1, 5, u" 7"_s, u" 7"_s},
        {1, 6, u" 1"_s, u" 1"_s},
        {1, 7, u" 14"_s, u" 14"_s},
        {1, 8, u" 28"_s, u" 28"_s},
        {1, 9, u" 3"_s, u" 3"_s},
        {1, 10, u" 15"_s, u" 15"_s},
        {1, 11, u"seriell"_s, u"serial"_s},
        {1, 12, u"Diesellok"_s, u"Diesellok"_s},
        {2, 0, u" 12"_s, u" 12"_s},
        {2, 2, u"9"_s, u"9"_s},
        {2, 3, u"rückwärts"_s, u"backward"_s},
        {2, 4, u"aus"_s, u"off"_s},
        {2, 5, QString(), QString()},
        {2, 11, u"parallel"_s, u"parallel"_s},
    };
    beideSprachen(7, zellen, 3);
    EXPECT_EQ(seite(7).textMatrix(0, 2), u"act. Sp."_s);

    // Record 0 comes first; a partner 0 shows as 0 here.
    g.Lok_Tab(0).Definiert = -1;
    g.Lok_Tab(0).DoppelLok = 0;
    // Lok0_Nr has no effect on the list: record 0 shows its index 0, not 80.
    g.Lok0_Nr = 80;
    zeigen(7);
    EXPECT_EQ(seite(7).rows(), 4);
    EXPECT_EQ(seite(7).textMatrix(1, 0), u" 0"_s);
    EXPECT_EQ(seite(7).textMatrix(1, 5), u" 0"_s);
    EXPECT_EQ(seite(7).textMatrix(2, 0), u" 3"_s);

    FD().LokVorhanden = 0;
    zeigen(7);
    EXPECT_EQ(seite(7).rows(), 1);
}

TEST_F(AnzSeitenGleise, LocoPageShortNameKeepsSharpSInUpperCase)
{
    FD().LokVorhanden = -1;
    Lok_Satz& l = G().Lok_Tab(4);
    l.Definiert = -1;
    // A whole-string conversion would turn ß into SS and yield 16 characters. The first 15 are the
    // 11 of "straßenbahn", a blank and three umlauts.
    l.Kurzname = u"straßenbahn äöü und mehr"_s;
    zeigen(7);
    // Letter by letter, so the 15 characters stay 15.
    EXPECT_EQ(seite(7).textMatrix(1, 1), u"STRAßENBAHN ÄÖÜ"_s);
}

} // namespace kvl::reports_test

namespace kvl::reports_test {

TEST_F(AnzSeitenGleise, CaptionsOfPagesFourToSevenInBothLanguages)
{
    struct Case {
        int seite, col;
        QString deutsch, englisch;
    };
    const std::vector<Case> cases{
        {4, 0, u"# / Typ"_s, u"# / Type"_s},
        {4, 3, u"Gr. / Br."_s, u"Si./ Wi."_s},
        {4, 4, u"Farbe"_s, u"Color"_s},
        {4, 5, u"Bezeichnung der Gleise + Sonderzeichen"_s, u"Definition / Remarks of tracks and/or special signs"_s},
        {5, 2, u"1. Pos.(X,Y)"_s, u"1. Pos.(X,Y)"_s},
        {5, 4, u"Anz. Elem."_s, u"No of elem."_s},
        {5, 5, u"Magn.-Nr."_s, u"Magn. no."_s},
        {5, 6, u"W-Zeit"_s, u"W-Time"_s},
        {5, 9, u"Beschreibung"_s, u"Description"_s},
        {6, 0, u"Nr."_s, u"No."_s},
        {6, 2, u"WAV-Dateiname"_s, u"WAV file name"_s},
        {7, 1, u"Kurzname"_s, u"Short name"_s},
        {7, 5, u"DT #"_s, u"DH #"_s},
        {7, 8, u"theor. max."_s, u"theor. max."_s},
        {7, 11, u"Fkt. p/s"_s, u"Fct. p/s"_s},
    };
    // No page is chosen in this test, so the captions must already be in place when the view
    // opens.
    Anz_Zeigen();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.seite << " col " << c.col);
        EXPECT_EQ(seite(c.seite).textMatrix(0, c.col), c.deutsch);
        EXPECT_TRUE(seite(c.seite).cellFontBold(0, c.col));
    }
    EXPECT_EQ(seite(4).cols(), 6);
    EXPECT_EQ(seite(5).cols(), 10);
    EXPECT_EQ(seite(6).cols(), 3);
    EXPECT_EQ(seite(7).cols(), 13);
    Texte_Englisch();
    frmAnz().activate();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.seite << " col " << c.col);
        EXPECT_EQ(seite(c.seite).textMatrix(0, c.col), c.englisch);
    }
}

} // namespace kvl::reports_test

namespace kvl::reports_test {

// The page buttons of the shown window fill their pages; a state colour
// reaches the grid on screen.
TEST_F(AnzSeitenGleise, PageButtonsFourToSevenOfTheShownWindowFillTheirPages)
{
    auto& g = G();
    symbol(1, 0, 1);
    g.Sym_Anzahl = 1;
    g.FSt_Kopf(1).FStNr = 1;
    g.FSt_Kopf(1).Aktiv = -1;
    g.Wav_Tab(2).WavDatei = u"Pfiff.wav"_s;
    FD().LokVorhanden = -1;
    g.Lok_Tab(3).Definiert = -1;
    // Registered before the view opens, as the test then needs a real Qt window and not just the
    // form object.
    Berichte_Ansichten_Anmelden();
    Anz_Zeigen();
    QWidget* fenster = nullptr;
    // Both the name and the visibility must match, so a hidden window of the same name is passed
    // over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmAnz"_s && w->isVisible())
            fenster = w;
    // ASSERT ends the test here; an EXPECT would go on and use a null pointer.
    ASSERT_NE(fenster, nullptr);
    struct Case {
        int seite, row, col;
        QString text;
    };
    for (const Case& c : std::vector<Case>{{4, 1, 0, u"11 / 0"_s}, {5, 1, 1, u"Belegt"_s}, {6, 1, 2, u"Pfiff.wav"_s},
                                           {7, 1, 0, u" 3"_s}}) {
        SCOPED_TRACE(c.seite);
        // The object names end in the page number, for instance picAnzTyp_5 for the button and
        // fgrAnz_5 for its table.
        auto* knopf = fenster->findChild<QToolButton*>(u"picAnzTyp_%1"_s.arg(c.seite));
        ASSERT_NE(knopf, nullptr);
        // The click reaches the form through the widget's own events, unlike the direct
        // picAnzTyp_Click calls of the other tests.
        QTest::mouseClick(knopf, Qt::LeftButton);
        EXPECT_EQ(frmAnz().tag(), QString::number(c.seite));
        auto* tabelle = fenster->findChild<QTableWidget*>(u"fgrAnz_%1"_s.arg(c.seite));
        ASSERT_NE(tabelle, nullptr);
        EXPECT_TRUE(tabelle->isVisible());
        ASSERT_NE(tabelle->item(c.row, c.col), nullptr);
        EXPECT_EQ(tabelle->item(c.row, c.col)->text(), c.text);
        EXPECT_TRUE(tabelle->item(c.row, c.col)->font().bold());
        if (c.seite == 5) {
            // The grid keeps colours with red in the lowest byte: 0x0000FF must arrive on screen
            // as red 255, not as blue.
            EXPECT_EQ(tabelle->item(c.row, c.col)->foreground().color(), QColor(255, 0, 0));
        }
    }
}

} // namespace kvl::reports_test
