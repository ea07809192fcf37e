// The accessory and contact pages of the operating-data view: one fixture,
// (page, row, column) -> text, colour, bold, in both languages.
#include "reports_fixture.h"

#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/services/state_texts.h"

namespace kvl::reports_test {

namespace {

struct Stellung {
    uint32_t farbe = 0;
    QString text;
};

// Expected position texts and colours come from MagStell_Text itself, so the tests check how a
// page composes and places them, not their wording.
Stellung stellung(int16_t art, int16_t nr, int16_t zustand)
{
    Stellung s;
    MagStell_Text(art, nr, zustand, s.farbe, s.text);
    return s;
}

vb::Grid& seite(int n) { return frmAnz().fgrAnz[static_cast<std::size_t>(n)]; }

void zeigen(int n)
{
    Anz_Zeigen();
    picAnzTyp_Click(n);
}

} // namespace

class AnzSeiten : public ReportsTest {
public:
    void SetUp() override
    {
        // An override replaces the base SetUp, so it is called here, before the records are
        // written.
        ReportsTest::SetUp();
        auto& g = G();
        // Accessory 1 carries the extras of one row: its second address gives 1+2, the swapped
        // coupling 7*, and the reservation a word after the position.
        Mag_Satz& w = magnet(1, 6);
        w.Adresse2 = 2;
        w.KoppelMag = 7;
        w.KoppelGetauscht = -1;
        w.Reserviert = -1;
        w.Bemerkung = QStringLiteral("Einfahrt");
        Mag_Satz& z = magnet(3, 27);
        // The current count goes behind the present position as (5), the start count behind the
        // initial one as (1).
        z.Zaehlerstand = 5;
        z.ZaehlerStart = 1;
        magnet(4, 10);
        // Signal 4 and this distant signal share the index 4; the companion gets a row of its own
        // below the signal. Its place 200 and 40 is listed as 50,10.
        VS_Satz& vs = g.VS_Tab(4);
        vs.Typ = 40;
        vs.Art = 13;
        vs.X = 200;
        vs.Y = 40;
        vs.Bemerkung = QStringLiteral("Vorsignal");
        Mag_Satz& zt = magnet(5, 5);
        zt.Typ = 36;
        // Slots 9 and 10 are 2 * 5 - 1 and 2 * 5 and give the rows 5r and 5g of accessory 5. Slot
        // 9 has X 360 and the duration 109, shown as 90 and 109.
        for (int p = 9; p <= 10; ++p) {
            Mag_Teil_Satz& t = g.Mag_Teil_Tab(p);
            t.Code = QStringLiteral("ME5");
            t.Art = 5;
            t.Typ = 36;
            t.X = 40 * p;
            t.Y = 8;
            t.Schaltdauer = static_cast<int16_t>(100 + p);
        }
        // The -2 becomes the initial position, which page 0 shows in column 3 of row 7.
        magnet(7, 6, 3, -2);
    }
};

TEST_F(AnzSeiten, AccessoryPagesShowEachClassWithItsRowsColoursAndBoldCells)
{
    const Stellung res = stellung(6, 1, 2);
    const Stellung zaehler = stellung(27, 3, 2);
    const Stellung inv = stellung(6, 7, -2);
    struct Case {
        int seite, row, col;
        QString text;
        uint32_t farbe;
        bool fett;
    };
    const std::vector<Case> cases{
        {0, 1, 0, u"1+2"_s, 0, true},
        {0, 1, 1, res.text + u" reserviert"_s, res.farbe, true},
        {0, 1, 2, u"20 / 6"_s, 0, true},
        {0, 1, 4, u"40,22"_s, 0, true},
        {0, 1, 5, u"7*"_s, 0, true},
        {0, 1, 6, u"250"_s, 0, true},
        {0, 1, 7, u"Einfahrt"_s, 0, true},
        {0, 2, 1, zaehler.text + u" (5)"_s, zaehler.farbe, true},
        {0, 2, 3, stellung(27, 3, 2).text + u" (1)"_s, zaehler.farbe, true},
        {0, 3, 0, u"4"_s, 0, true},
        // The distant signal drawn apart: number plain, its own symbol and place.
        {0, 4, 0, u"4"_s, 0, false},
        {0, 4, 1, QString(), 0, false},
        {0, 4, 2, u"40 / 13"_s, 0, false},
        {0, 4, 4, u"50,10"_s, 0, false},
        {0, 4, 7, u"Vorsignal"_s, 0, false},
        // The two parts of a two-part accessory.
        {0, 5, 0, u"5r"_s, 0, false},
        {0, 5, 1, u"siehe Grundstellung"_s, 0, true},
        {0, 5, 3, u"1. Teil / rot"_s, 0x0000FF, true},
        {0, 5, 4, u"90,2"_s, 0, true},
        {0, 5, 6, u"109"_s, 0, true},
        {0, 6, 0, u"5g"_s, 0, false},
        {0, 6, 3, u"2. Teil / grün"_s, 0x008000, true},
        {0, 7, 0, u"7"_s, 0, true},
        {0, 7, 3, inv.text, inv.farbe, true},
        // Page 1 holds the turnouts only, page 2 the signal with its companion.
        {1, 1, 0, u"1+2"_s, 0, true},
        {1, 2, 0, u"7"_s, 0, true},
        {2, 1, 0, u"4"_s, 0, true},
        {2, 2, 2, u"40 / 13"_s, 0, false},
    };
    for (int s : {0, 1, 2}) {
        zeigen(s);
        for (const Case& c : cases) {
            // A case is checked right after its own page was filled, so those of the other two
            // pages wait for their turn.
            if (c.seite != s)
                continue;
            SCOPED_TRACE(testing::Message() << "page " << s << " row " << c.row << " col " << c.col);
            EXPECT_EQ(seite(s).textMatrix(c.row, c.col), c.text);
            EXPECT_EQ(seite(s).cellForeColor(c.row, c.col), c.farbe);
            EXPECT_EQ(seite(s).cellFontBold(c.row, c.col), c.fett);
        }
    }
    // Captions plus accessories 1, 3 and 4, the distant signal, 5r, 5g and 7. Pages 1 and 2 are
    // extracts with two rows each under the captions.
    EXPECT_EQ(seite(0).rows(), 8);
    EXPECT_EQ(seite(1).rows(), 3);
    EXPECT_EQ(seite(2).rows(), 3);
    // An empty text here would let an empty cell pass the comparison above.
    EXPECT_FALSE(inv.text.isEmpty());
}

TEST_F(AnzSeiten, APageWhoseRowsOutgrowTheTableGrowsInsteadOfFailing)
{
    auto& g = G();
    // Four signals with a companion each need eight rows, twice MaxMag, plus the captions: nine.
    g.MaxMag = 4;
    for (int n = 1; n <= 4; ++n) {
        magnet(n, 11);
        g.VS_Tab(n).Typ = 40;
        g.VS_Tab(n).Art = 13;
    }
    zeigen(2);
    EXPECT_EQ(seite(2).rows(), 9);
    EXPECT_EQ(seite(2).textMatrix(8, 2), u"40 / 13"_s);
}

TEST_F(AnzSeiten, WithoutLayoutDataThePagesShowTheirCaptionsAlone)
{
    G().AnlageVorhanden = 0;
    for (int s : {0, 3}) {
        zeigen(s);
        EXPECT_EQ(seite(s).rows(), 1);
        EXPECT_EQ(seite(s).textMatrix(0, 0), u"Nr."_s);
    }
}

TEST_F(AnzSeiten, ContactPageShowsBlockedReservedCoupledAndLeavesUnplacedOut)
{
    auto& g = G();
    g.Max_KontNr = 4;
    Kont_Satz& gesperrt = kontakt(1);
    // Blocking decides text and colour in column 1; the initial position in column 5 still shows
    // as free.
    gesperrt.Gesperrt = -1;
    gesperrt.Bemerkung = QStringLiteral("Bahnhof");
    Kont_Satz& reserviert = kontakt(2, 8);
    // State 8 with a loco number: the text begins with entry 7 of the position texts, and column 2
    // shows loco 5.
    reserviert.Loco = 5;
    kontakt(3).KoppelKont = 1;
    g.Kont_Tab(4).Stat = 3; // a state without a placed symbol
    zeigen(3);
    const Stellung belegt = stellung(3, 2, 8);
    const Stellung frei = stellung(3, 3, 2);
    struct Case {
        int row, col;
        QString text;
        uint32_t farbe;
    };
    const std::vector<Case> cases{
        {1, 0, u"1"_s, 0},
        {1, 1, g.MagStell_Texte(1) + u" (blockiert)"_s, g.Farb_Tab(4, 4)},
        {1, 2, QString(), 0},
        {1, 3, u"12 / 3"_s, 0},
        {1, 4, u"2"_s, 0},
        {1, 5, frei.text, frei.farbe},
        {1, 6, u"15,22"_s, 0},
        {1, 8, u"Bahnhof"_s, 0},
        {2, 1, belegt.text, belegt.farbe},
        {2, 2, u"5"_s, 0},
        {3, 1, frei.text, frei.farbe},
        {3, 7, u"1"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
        EXPECT_EQ(seite(3).textMatrix(c.row, c.col), c.text);
        EXPECT_EQ(seite(3).cellForeColor(c.row, c.col), c.farbe);
        EXPECT_TRUE(seite(3).cellFontBold(c.row, c.col));
    }
    EXPECT_TRUE(belegt.text.startsWith(g.MagStell_Texte(7)));
    // Captions and contacts 1 to 3; contact 4 gets no row.
    EXPECT_EQ(seite(3).rows(), 4);
}

TEST_F(AnzSeiten, CaptionsFollowTheLanguageAtTheNextActivation)
{
    struct Case {
        int seite, col;
        QString deutsch, englisch;
    };
    const std::vector<Case> cases{
        {0, 0, u"Nr."_s, u"No."_s},
        {0, 2, u"# / Typ"_s, u"# / Type"_s},
        {0, 6, u"  S-Zeit"_s, u"  S-Time"_s},
        {0, 7, u"Beschreibung"_s, u"Description"_s},
        {3, 2, u"Lok-Nr."_s, u"Loco no."_s},
        {3, 4, u"Länge"_s, u"Length"_s},
        {3, 5, u"Grundstellung"_s, u"Init status"_s},
    };
    // No page is chosen, since the captions are set for the hidden grids too.
    Anz_Zeigen();
    for (const Case& c : cases) {
        EXPECT_EQ(seite(c.seite).textMatrix(0, c.col), c.deutsch);
        EXPECT_TRUE(seite(c.seite).cellFontBold(0, c.col));
    }
    Texte_Englisch();
    // Changing the texts does not touch the open window; captions and button text are renewed
    // here.
    frmAnz().activate();
    for (const Case& c : cases)
        EXPECT_EQ(seite(c.seite).textMatrix(0, c.col), c.englisch);
    EXPECT_EQ(frmAnz().sevBOK[1].caption(), u"Refresh"_s);
}

} // namespace kvl::reports_test
