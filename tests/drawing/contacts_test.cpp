/*
 * These tests check how contact tracks are drawn, from the bare figure up to the state a contact
 * record is shown in. The first group draws figures through the frame and compares pixel sets
 * relative to the anchor AX, AY. A table then checks the block time against a manual clock. The
 * last group fills a record in the global contact table, sets run mode and clock, calls
 * Kont_Zeichnen and reads back the record, the symbol globals and single pixels. Since records and
 * picture keep their contents between calls, the order of steps within a test matters.
 */
#include "frame_support.h"

#include "kvl2001/drawing/block_time.h"
#include "kvl2001/drawing/contact_drawing.h"
#include "kvl2001/drawing/contact_tracks.h"
#include "kvl2001/drawing/track_strokes.h"
#include "kvl2001/forms/frm_kvl.h"

namespace kvl::frame_test {
namespace {

class ContactTracks : public DrawingTest {};

// State 0 draws the bar and its mark in black, state 3 only the red stripes. One unit is 16 pixels
// long, so n = 2 gives a bar to 32 and stripes from 2 to 14 and from 18 to 30. Orientation 0 runs
// up, 3 right, 6 down and 9 left.
TEST_F(ContactTracks, StraightTrackGivesBarMarkAndStripeByTheTurningRule)
{
    struct Fall {
        int16_t orientation;
        Pixelmenge balken, marke, streifen; // n = 2
    };
    const Fall faelle[] = {
        {0, rechteck(1, 0, -2, -32), rechteck(2, -4, 3, -12),
         vereint(rechteck(-1, -2, 0, -14), rechteck(-1, -18, 0, -30))},
        {3, rechteck(0, 1, 32, -2), rechteck(4, 2, 12, 3), vereint(rechteck(2, -1, 14, 0), rechteck(18, -1, 30, 0))},
        {6, rechteck(1, 0, -2, 32), rechteck(-3, 4, -4, 12), vereint(rechteck(-1, 2, 0, 14), rechteck(-1, 18, 0, 30))},
        {9, rechteck(0, 1, -32, -2), rechteck(-4, -3, -12, -4),
         vereint(rechteck(-2, -1, -14, 0), rechteck(-18, -1, -30, 0))},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.orientation);
        leeren();
        zeichne(3, f.orientation, 0, 2);
        EXPECT_EQ(pixelVon(Schwarz), vereint(f.balken, f.marke));
        leeren();
        zeichne(3, f.orientation, 3, 2);
        // Comparing the whole picture as well as the red pixels shows that state 3 brings neither
        // bar nor mark with it.
        EXPECT_EQ(gezeichnet(), f.streifen);
        EXPECT_EQ(pixelVon(Rot), f.streifen);
    }
}

TEST_F(ContactTracks, DiagonalTrackGivesStrokeThickMarkAndThinStripes)
{
    struct Fall {
        int16_t orientation;
        // The mark runs from m1 to m2, the first stripe starts at s, and w is the step to the next
        // unit, all as offsets from the anchor.
        int m1x, m1y, m2x, m2y, sx, sy, wx, wy;
    };
    const Fall faelle[] = {
        {0, -8, -4, -13, -9, -4, -5, -16, -16},
        {3, 2, -7, 7, -12, 4, -4, 16, -16},
        {6, 7, 3, 12, 8, 4, 4, 16, 16},
        {9, -4, 8, -9, 13, -4, 4, -16, 16},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.orientation);
        // The figure built from its parts.
        leeren();
        // Slanted strokes are awkward to list as pixels, so the expected picture is made with the
        // stroke routines themselves. The test therefore checks position, length and pen width,
        // not the shape of a stroke.
        Gleis_Striche(*bild, AX, AY, 8, f.orientation, Schwarz);
        bild->setDrawWidth(2);
        bild->line(AX + f.m1x, AY + f.m1y, AX + f.m2x, AY + f.m2y, Schwarz);
        const Pixelmenge erwartet = gezeichnet();
        leeren();
        for (int i = 0; i < 2; ++i)
            Gleis_Striche2(*bild, AX + f.sx + i * f.wx, AY + f.sy + i * f.wy, 2, f.orientation, Rot);
        const Pixelmenge streifen = gezeichnet();

        leeren();
        zeichne(4, f.orientation, 0, 2);
        EXPECT_EQ(gezeichnet(), erwartet);
        // The stripes lie on the middle four lines of the bar.
        EXPECT_TRUE(enthaelt(erwartet, streifen));
        // The picture is not cleared first, so the stripes are drawn over the black bar, as
        // happens when a contact changes state.
        zeichne(4, f.orientation, 3, 2);
        EXPECT_EQ(pixelVon(Rot), streifen);
    }
}

TEST_F(ContactTracks, DiagonalTrackLeavesPenWidthTwoUntilTheFrameRestoresIt)
{
    // The figure step alone, as the frame calls it.
    for (int16_t state : {0, 1}) {
        bild->setDrawWidth(1);
        int32_t x = AX, y = AY;
        int16_t kind = 4, o = 9, s = state, v = 1;
        Kontaktgleis_Zeichnen(*bild, x, y, kind, o, s, v);
        EXPECT_EQ(bild->drawWidth(), 2);
    }
    // Width 3 differs both from the 2 that the figure leaves behind and from the usual 1, so only
    // a true restore of the former value passes.
    bild->setDrawWidth(3);
    zeichne(4, 9, 0, 1);
    EXPECT_EQ(bild->drawWidth(), 3);
}

TEST_F(ContactTracks, ResizeStatesTouchOnlyTheBar)
{
    // State 5 with n = 1: the two-unit bar goes, the one-unit bar and the
    // mark stay.
    zeichne(3, 0, 0, 2);
    zeichne(3, 0, 5, 1);
    EXPECT_EQ(gezeichnet(), vereint(rechteck(1, 0, -2, -16), rechteck(2, -4, 3, -12)));
    // State 6 with n = 2: the bar grows, the mark is not drawn again.
    leeren();
    zeichne(3, 3, 6, 2);
    EXPECT_EQ(gezeichnet(), rechteck(0, 1, 32, -2));
    // Diagonal: state 5 erases the stroke of n + 1 units, then draws n.
    leeren();
    zeichne(4, 6, 0, 2);
    zeichne(4, 6, 5, 1);
    leeren();
    zeichne(4, 6, 0, 1);
    // This picture includes the mark, so the comparison below also shows that the mark survives
    // when the longer stroke is erased.
    const Pixelmenge einEinheit = gezeichnet();
    leeren();
    zeichne(4, 6, 0, 2);
    zeichne(4, 6, 5, 1);
    EXPECT_EQ(gezeichnet(), einEinheit);
}

TEST_F(ContactTracks, LengthZeroAndBelowDrawOnlyWhatTheirRulesGive)
{
    for (int16_t kind : {3, 4}) {
        SCOPED_TRACE(kind);
        // State 5 is included because it erases n + 1 units before it draws n; on an empty picture
        // with n = 0 that must leave nothing behind.
        for (int16_t state : {2, 3, 4, 5}) {
            leeren();
            zeichne(kind, 0, state, 0);
            EXPECT_TRUE(gezeichnet().empty()) << "state " << state;
        }
    }
    // State 0 with n = 0: the mark and a bar shrunk to its cross-section.
    leeren();
    zeichne(3, 0, 0, 0);
    EXPECT_EQ(gezeichnet(), vereint(rechteck(1, 0, -2, 0), rechteck(2, -4, 3, -12)));
}

// The length in pixels is 16 times n and must fit in 16 bits: 2048 gives 32768, one more than the
// largest value 32767. State 5 also works out n + 1 units, so it already overflows at 2047.
TEST_F(ContactTracks, LengthsBeyondSixteenBitsGoToTheTrap)
{
    struct Fall {
        int16_t kind, state, n;
    };
    for (Fall f : {Fall{3, 0, 2048}, Fall{4, 0, 2048}, Fall{3, 5, 2047}, Fall{4, 5, 2047}}) {
        SCOPED_TRACE(testing::Message() << "kind " << f.kind << " state " << f.state << " n " << f.n);
        // The answer must be queued before drawing, because the error trap opens its message box
        // during the call.
        port.answerMsgBox(vb::vbCancel);
        zeichne(f.kind, 0, f.state, f.n);
        EXPECT_EQ(port.last().prompt, QStringLiteral("Überlauf (6)\r\nZeichnen Symbol"));
    }
    // These are the largest lengths that still fit, as 2047 times 16 is 32752. No answer is
    // queued, since no message is expected.
    for (Fall f : {Fall{3, 0, 2047}, Fall{4, 0, 2047}, Fall{3, 5, 2046}})
        zeichne(f.kind, 0, f.state, f.n);
}

// The timer counts seconds since midnight and starts again at 0, while an end time may lie beyond
// 86400. An end of 86403 thus means 3 seconds after midnight: a timer of 2 is still too early, a
// timer of 3 is not.
TEST(BlockTime, RunsOutWhenTheTimerReachesItsEndAcrossMidnight)
{
    struct Fall {
        const char* was;
        float ende, jetzt;
        bool abgelaufen;
    };
    // For the end at 86399.5 and the timer at 1, a plain comparison would keep the block until
    // late the next evening, so the large gap has to be read as a passed midnight. An end of 88888
    // or above is a lock mark and must not run out on either side of midnight.
    const Fall faelle[] = {
        {"no block", 0.0f, 100.0f, true},
        {"before the end", 105.0f, 102.0f, false},
        {"at the end", 105.0f, 105.0f, true},
        {"after the end", 105.0f, 40000.0f, true},
        {"set before midnight, still before midnight", 86403.0f, 86399.0f, false},
        {"set before midnight, just after midnight", 86403.0f, 2.0f, false},
        {"set before midnight, end reached", 86403.0f, 3.0f, true},
        {"set before midnight, later in the morning", 86403.0f, 3600.0f, true},
        {"end just before midnight, checked after it", 86399.5f, 1.0f, true},
        {"lock mark never runs out", 88888.0f, 86399.0f, false},
        {"lock mark after midnight", 88888.0f, 3.0f, false},
        {"above the lock mark", 99999.0f, 50000.0f, false},
    };
    vb::ScopedManualClock uhr;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        uhr->setTimer(f.jetzt);
        EXPECT_EQ(Sperrzeit_Abgelaufen(f.ende), f.abgelaufen);
    }
}

// Each test starts from contact N as a free reed contact, one unit long, at the anchor. KontArt 1
// is a reed contact, 2 a circuit track, 3 a contact track and 4 a detector. Stat 2 means free and
// 3 occupied, and flags use -1 for true.
class ContactDrawing : public DrawingTest {
protected:
    static constexpr int16_t N = 5;
    void SetUp() override
    {
        DrawingTest::SetUp();
        Kont_Satz& k = G().Kont_Tab(N);
        k.X = AX;
        k.Y = AY;
        k.Art = 3;
        k.Richtung = 0;
        k.Laenge = 1;
        k.Stat = 2;
        k.KontArt = 1;
        k.Gesperrt = 0;
        drawingHooks().Kont_Aktivitaeten_Verz = [this](int16_t kontakt, int16_t& flag) {
            verzoegert.push_back(kontakt);
            // These checks run inside the call: the pending flag must still be set while the
            // deferred activities run and is cleared only afterwards.
            EXPECT_EQ(flag, 0);
            EXPECT_EQ(G().Kont_Tab(kontakt).FreiAusstehend, -1);
        };
    }
    // Run mode is not a variable here; the drawing code takes it from the visibility of this tool
    // button.
    void laufbetrieb(bool an) { frmKVL().picTools[3].setVisible(an); }
    void uhrAuf(double sekunden) { uhr->setTimer(sekunden); }
    // Draws contact n and gives the state the renderer was asked for.
    int16_t zeichneKontakt(int16_t n, int16_t state)
    {
        Kont_Zeichnen(n, state);
        // The global keeps the state of the last symbol drawn. When a coupled contact follows,
        // this is the state of that contact and not of n.
        return ZG().Sym_Zustand;
    }
    std::vector<int16_t> verzoegert;
};

TEST_F(ContactDrawing, ReedContactStaysOccupiedUntilItsBlockTimeRunsOut)
{
    laufbetrieb(true);
    G().Kont_Tab(N).SperrEnde = 105.0f;
    uhrAuf(102.0);
    EXPECT_EQ(zeichneKontakt(N, 2), 3);
    // The pixel 5 above the anchor lies within the first stripe, so its colour shows the state:
    // red for occupied, yellow for free.
    EXPECT_EQ(farbe(0, -5), Rot);
    EXPECT_EQ(G().Kont_Tab(N).SperrEnde, 105.0f);
    uhrAuf(105.0);
    EXPECT_EQ(zeichneKontakt(N, 2), 2);
    EXPECT_EQ(farbe(0, -5), Gelb);
    // The end time is cleared by the drawing that finds it passed, not by a timer, so it stays in
    // the record until the contact is drawn again.
    EXPECT_EQ(G().Kont_Tab(N).SperrEnde, 0.0f);
}

TEST_F(ContactDrawing, StateShownDependsOnTypeLockAndRunMode)
{
    struct Fall {
        const char* was;
        bool lauf;
        int16_t kontArt, stat, gesperrt;
        float ende;
        int16_t state, gezeigt;
    };
    // With the timer at 102 and the end at 105 the block is still running. Only types 1 and 2 are
    // held at 3, and only if the stored Stat is 2 or -2; a stored 3 is drawn as asked. A locked
    // contact is shown as 4 whatever was asked, but both rules apply in run mode only.
    const Fall faelle[] = {
        {"contact track shows free at once", true, 3, 2, 0, 105.0f, 2, 2},
        {"detector shows free at once", true, 4, 2, 0, 105.0f, 2, 2},
        {"circuit track held occupied", true, 2, 2, 0, 105.0f, 2, 3},
        {"stored negative still counts as free", true, 1, -2, 0, 105.0f, 2, 3},
        {"occupied contact drawn as asked", true, 1, 3, 0, 105.0f, 2, 2},
        {"blocked in run mode", true, 3, 2, -1, 0.0f, 2, 4},
        {"blocked in run mode whatever passed", true, 3, 3, -1, 0.0f, 3, 4},
        {"blocked, run mode off", false, 3, 2, -1, 0.0f, 2, 2},
        {"reed, run mode off", false, 1, 2, 0, 105.0f, 2, 2},
        {"lock mark keeps a reed occupied", true, 1, 2, 0, 88888.0f, 2, 3},
    };
    uhrAuf(102.0);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        laufbetrieb(f.lauf);
        Kont_Satz& k = G().Kont_Tab(N);
        k.KontArt = f.kontArt;
        k.Stat = f.stat;
        k.Gesperrt = f.gesperrt;
        // The record is filled anew for each case, because drawing can clear the end time.
        k.SperrEnde = f.ende;
        EXPECT_EQ(zeichneKontakt(N, f.state), f.gezeigt);
        EXPECT_EQ(G().Sym_X, AX);
        EXPECT_EQ(G().Sym_Art, 3);
        // The variant is the length of the track: it stays 1 while KontArt changes from case to
        // case.
        EXPECT_EQ(ZG().Sym_Variante, 1);
    }
}

TEST_F(ContactDrawing, ReedBlockSetBeforeMidnightRunsOutAfterIt)
{
    laufbetrieb(true);
    G().Kont_Tab(N).SperrEnde = 86398.0f + 5.0f;
    uhrAuf(86399.0);
    EXPECT_EQ(zeichneKontakt(N, 2), 3);
    // The end is 86403 and a timer of 1 counts as 86401, so the contact is still held; 3.5 counts
    // as 86403.5 and releases it.
    uhrAuf(1.0);
    EXPECT_EQ(zeichneKontakt(N, 2), 3);
    uhrAuf(3.5);
    EXPECT_EQ(zeichneKontakt(N, 2), 2);
    EXPECT_EQ(G().Kont_Tab(N).SperrEnde, 0.0f);
}

TEST_F(ContactDrawing, RunsDeferredActivitiesOnceTheBlockTimeIsOver)
{
    Kont_Satz& k = G().Kont_Tab(N);
    k.FreiAusstehend = -1;
    k.SperrEnde = 105.0f;
    uhrAuf(104.0);
    zeichneKontakt(N, 2);
    EXPECT_TRUE(verzoegert.empty());
    EXPECT_EQ(k.FreiAusstehend, -1);
    uhrAuf(106.0);
    zeichneKontakt(N, 2);
    EXPECT_EQ(verzoegert, std::vector<int16_t>{N});
    EXPECT_EQ(k.FreiAusstehend, 0);
    EXPECT_EQ(k.SperrEnde, 0.0f);
    // Not for an occupied or a locked contact.
    for (auto [stat, gesperrt] : {std::pair<int16_t, int16_t>{3, 0}, {-2, 0}, {2, -1}}) {
        k.FreiAusstehend = -1;
        k.Stat = stat;
        k.Gesperrt = gesperrt;
        zeichneKontakt(N, 2);
        EXPECT_EQ(k.FreiAusstehend, -1);
    }
    EXPECT_EQ(verzoegert.size(), 1u);
}

// The activities may change the record of the very contact being drawn, so its position must be
// read after they have run. Otherwise the symbol would appear at the old place.
TEST_F(ContactDrawing, DeferredActivitiesMayMoveTheContact)
{
    Kont_Satz& k = G().Kont_Tab(N);
    k.FreiAusstehend = -1;
    drawingHooks().Kont_Aktivitaeten_Verz = [](int16_t kontakt, int16_t&) {
        G().Kont_Tab(kontakt).X = AX + 20;
    };
    zeichneKontakt(N, 2);
    EXPECT_EQ(G().Sym_X, AX + 20);
    EXPECT_EQ(farbe(20, -5), Gelb);
}

// The follow-up needs run mode, schedule operation and a coupled contact that has a symbol. It
// hands on the free state and the end time, then draws the coupled contact by the rules of its own
// type, so the two may show different states.
TEST_F(ContactDrawing, CoupledContactFollowsUnderScheduleOperation)
{
    constexpr int16_t C = 9;
    auto& g = G();
    Kont_Satz& c = g.Kont_Tab(C);
    c.X = AX + 30;
    c.Y = AY;
    c.Art = 3;
    c.Laenge = 1;
    c.KontArt = 3;
    c.Stat = 3;
    g.Kont_Tab(N).KoppelKont = C;
    g.Kont_Tab(N).KontArt = 1;
    g.Kont_Tab(N).SperrEnde = 105.0f;
    uhrAuf(102.0);

    // Without schedule operation, c is not touched.
    laufbetrieb(true);
    g.Fpl_Betrieb = 0;
    zeichneKontakt(N, 2);
    EXPECT_EQ(c.Stat, 3);
    EXPECT_EQ(c.SperrEnde, 0.0f);
    EXPECT_EQ(farbe(30, -5), Silber);

    g.Fpl_Betrieb = 1;
    EXPECT_EQ(zeichneKontakt(N, 2), 2); // c is a contact track: free at once
    EXPECT_EQ(c.Stat, 2);
    EXPECT_EQ(c.SperrEnde, 105.0f);     // its type keeps the copied block: not run out yet
    EXPECT_EQ(g.Sym_X, AX + 30);
    EXPECT_EQ(farbe(30, -5), Gelb);
    // N is a reed contact and still held until 105, so it stays red while its coupled contact is
    // already yellow.
    EXPECT_EQ(farbe(0, -5), Rot);

    uhrAuf(106.0);
    zeichneKontakt(N, 2);
    EXPECT_EQ(c.SperrEnde, 0.0f);

    // A coupled contact without a symbol stops the follow-up.
    c.Art = 0;
    // Stat is put back to 3 so that a follow-up would be noticed, as it would set it to 2.
    c.Stat = 3;
    zeichneKontakt(N, 2);
    EXPECT_EQ(c.Stat, 3);
    // Run mode off: no follow-up.
    c.Art = 3;
    laufbetrieb(false);
    zeichneKontakt(N, 2);
    EXPECT_EQ(c.Stat, 3);
}

// Unlike an overflow in the figure, which ends in a message box, an index past the table leaves
// Kont_Zeichnen as an exception that the caller has to handle.
TEST_F(ContactDrawing, ContactBeyondTheTableFailsToTheCaller)
{
    int16_t n = static_cast<int16_t>(G().Kont_Tab.ubound(1) + 1);
    int16_t s = 2;
    EXPECT_THROW(Kont_Zeichnen(n, s), vb::VbError);
}

} // namespace
} // namespace kvl::frame_test
