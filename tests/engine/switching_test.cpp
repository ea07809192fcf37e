// Switching one accessory: the commands by drive type and family with the
// pauses between them, the drawing, the refusals, counters and couplings.

#include "engine/engine_fixture.h"
#include "engine/serial_fixture.h"

#include "kvl2001/engine/accessory_switching.h"
#include "kvl2001/forms/frm_kvl.h"

namespace kvl::engine_test {
namespace {

// One command as it left for the station. Equality is exact, times included, which works because
// the recorded times are rounded to 10 ms steps.
struct Befehl {
    int n;
    int code;
    int ms; // since the call, to 10 ms (the clock is single precision)
    bool operator==(const Befehl&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Befehl& b)
{
    return os << "(" << b.n << ", " << b.code << " @" << b.ms << ")";
}

// Records each command that Magn_Schalten sends, together with its time. The output hook fills
// befehle, and schalten() clears the list and sets start, so a test that calls Magn_Schalten
// directly must clear the list itself.
class SwitchingTest : public SerialTest {
protected:
    void SetUp() override
    {
        SerialTest::SetUp();
        G().Magn_Pause = 9; // 0.5 s between the commands of one switching
        magnStellenAusgang() = [this](int16_t n, int16_t code) {
            // Seconds become whole hundredths and then milliseconds: 0.503 s gives 50 and is
            // recorded as 500.
            befehle.push_back({n, code, 10 * static_cast<int>(std::lround((vb::Timer() - start) * 100.0))});
        };
    }
    void TearDown() override
    {
        // The hook holds this fixture's address, so it goes before the fixture does.
        magnStellenAusgang() = {};
        SerialTest::TearDown();
    }

    // Puts accessory n into its table as a drive of the given type, at rest in position 2, and
    // returns the live record. Fields not set here, such as Getauscht, Adresse2 and KoppelMag,
    // keep their earlier values, so a test that loops over cases has to set them in each pass.
    Mag_Satz& mag(int n, int16_t art, int16_t typ = 0)
    {
        Mag_Satz& m = G().Mag_Tab(n);
        m.Art = art;
        m.Typ = typ;
        // Eight accessories to a row, 40 apart: number 9 lands at 80, 80.
        m.X = 40 + 40 * (n % 8);
        m.Y = 40 + 40 * (n / 8);
        m.Richtung = 3;
        m.Grundstellung = 2;
        m.Stellung = 2;
        m.Schaltdauer = 200;
        return m;
    }

    // Switches accessory n to position p and returns the commands sent. Magn_Schalten has to
    // accept the call, even where nothing is sent.
    std::vector<Befehl> schalten(int16_t n, int16_t p)
    {
        befehle.clear();
        start = vb::Timer();
        EXPECT_TRUE(Magn_Schalten(n, p));
        return befehle;
    }

    std::vector<Befehl> befehle;
    float start = 0.0f;
};

// One row of the command table: system number, drive type, symbol, reversed flag (-1 is true),
// wanted position, and the commands expected in their order.
struct Fall {
    const char* name;
    int16_t dig;
    int16_t art;
    int16_t typ;
    int16_t getauscht;
    int16_t p;
    std::vector<Befehl> erwartet;
};

// Systems 1 and 5 send 33 and 34 where 7 and 11 send 0 and 1, and the reversed flag swaps the two
// codes. The three-way turnout takes its second number from Adresse2, whereas the signals use the
// number after their own, here 10. The order matters as well: position 3 of the three-way turnout
// sends to 12 before 9.
TEST_F(SwitchingTest, CommandsFollowTheDriveTypeWithThePauseOnlyBetweenThem)
{
    // Accessory 9; the three-way turnout's second number is 12.
    const std::vector<Fall> faelle = {
        {"turnout 6050 green", 1, 6, 0, 0, 2, {{9, 33, 0}}},
        {"turnout 6050 red", 1, 6, 0, 0, 3, {{9, 34, 0}}},
        {"turnout 6050 third", 1, 6, 0, 0, 4, {{9, 33, 0}}},
        {"reversed 6050 green", 1, 6, 0, -1, 2, {{9, 34, 0}}},
        {"reversed 6050 red", 1, 6, 0, -1, 3, {{9, 33, 0}}},
        {"XpressNet green", 7, 6, 0, 0, 2, {{9, 0, 0}}},
        {"reversed XpressNet green", 7, 6, 0, -1, 2, {{9, 1, 0}}},
        {"reversed XpressNet red", 7, 6, 0, -1, 3, {{9, 0, 0}}},
        {"DIMAX red", 11, 6, 0, 0, 3, {{9, 1, 0}}},
        {"P50X red", 5, 6, 0, 0, 3, {{9, 34, 0}}},
        {"three-way 2", 1, 8, 0, 0, 2, {{9, 33, 0}, {12, 33, 500}}},
        {"three-way 3", 1, 8, 0, 0, 3, {{12, 33, 0}, {9, 34, 500}}},
        {"three-way 4", 1, 8, 0, 0, 4, {{9, 33, 0}, {12, 34, 500}}},
        {"3 inputs 2", 1, 10, 60, 0, 2, {{9, 34, 0}, {9, 33, 500}}},
        {"3 inputs 3", 1, 10, 77, 0, 3, {{9, 34, 0}, {10, 34, 500}}},
        {"3 inputs 4", 1, 10, 111, 0, 4, {{9, 34, 0}, {10, 33, 500}}},
        {"4 inputs 2", 1, 10, 64, 0, 2, {{9, 33, 0}}},
        {"4 inputs 3", 1, 10, 83, 0, 3, {{9, 34, 0}, {10, 34, 500}}},
        {"4 inputs 4", 1, 10, 112, 0, 4, {{10, 33, 0}}},
        {"light 2", 7, 11, 84, 0, 2, {{10, 1, 0}, {9, 0, 500}}},
        {"light 3", 7, 11, 87, 0, 3, {{10, 1, 0}, {9, 1, 500}}},
        {"light 4", 7, 11, 119, 0, 4, {{9, 0, 0}, {10, 0, 500}}},
        {"light reversed 4", 7, 11, 68, -1, 4, {{9, 1, 0}, {10, 1, 500}}},
        {"symbol 72 is a plain drive", 1, 11, 72, 0, 3, {{9, 34, 0}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        G().DigSysNr = f.dig;
        Mag_Satz& m = mag(9, f.art, f.typ);
        // Set in every row, because mag() leaves both fields alone and a reversed row would
        // otherwise affect the rows after it.
        m.Getauscht = f.getauscht;
        m.Adresse2 = 12;
        EXPECT_EQ(schalten(9, f.p), f.erwartet);
    }
}

TEST_F(SwitchingTest, ThreeInputSignalAtRedSendsOnlyItsOwnRedWhenThePartRowIsInUse)
{
    mag(9, 10, 60);
    // Row 19 is 2 * 10 - 1, the red output of decoder 10. That is where the signal's second
    // command would go, so a part filed there suppresses {10, 34}.
    G().Mag_Teil_Tab(19).Art = 5;
    EXPECT_EQ(schalten(9, 3), (std::vector<Befehl>{{9, 34, 0}}));
    // The last decoder: its part row lies beyond the table and counts as unused.
    mag(G().MaxMag, 10, 60);
    const int16_t n = G().MaxMag;
    EXPECT_EQ(schalten(n, 3), (std::vector<Befehl>{{n, 34, 0}, {n + 1, 34, 500}}));
}

TEST_F(SwitchingTest, PauseIsSkippedInTheVirtualRangeAndEndsAtOnceWithPauseZero)
{
    mag(9, 10, 60);
    G().VirtMag_Von = 5;
    // The upper bound belongs to the range: accessory 9 is still virtual when Bis is 9.
    G().VirtMag_Bis = 9;
    EXPECT_EQ(schalten(9, 2), (std::vector<Befehl>{{9, 34, 0}, {9, 33, 0}}));
    G().VirtMag_Von = G().VirtMag_Bis = 0;
    G().Magn_Pause = 0;
    const auto b = schalten(9, 2);
    ASSERT_EQ(b.size(), 2u);
    // Recorded times are multiples of 10, so this passes only when the second command came within
    // about 5 ms of the start.
    EXPECT_LE(b[1].ms, 2);
}

// Positions 1 and 5 and accessories 0, 257 and -3 lie just outside or below what is accepted. The
// message ends with both numbers, and a positive one carries a blank where a negative one has its
// minus sign.
TEST_F(SwitchingTest, OutOfRangeIsReportedAndNeitherDrawnNorSent)
{
    mag(5, 6);
    const QImage vorher = diagramm->image().copy();
    for (auto [n, p, text] : {std::tuple{5, 1, " 5, 1"}, std::tuple{0, 2, " 0, 2"}, std::tuple{257, 2, " 257, 2"},
                              std::tuple{5, 5, " 5, 5"}, std::tuple{-3, 3, "-3, 3"}}) {
        SCOPED_TRACE(text);
        befehle.clear();
        EXPECT_FALSE(Magn_Schalten(static_cast<int16_t>(n), static_cast<int16_t>(p)));
        EXPECT_TRUE(befehle.empty());
        const QString zeile = frmKVL().slbAblaufMeldung.caption();
        EXPECT_TRUE(zeile.contains(QStringLiteral(" 25(0): "))) << zeile.toStdString();
        EXPECT_TRUE(zeile.endsWith(QString::fromLatin1(text))) << zeile.toStdString();
    }
    EXPECT_EQ(diagramm->image(), vorher);
}

TEST_F(SwitchingTest, WithoutPortOrPowerOnlyTheDrawingChanges)
{
    mag(9, 6);
    // Pass 0 has no port number, pass 1 sets Betriebs_Flags[1], and pass 2 closes the port.
    // Closing comes last because nothing opens the port again within the test.
    for (int fall = 0; fall < 3; ++fall) {
        SCOPED_TRACE(fall);
        G().ComPortNr = fall == 0 ? 0 : 7;
        G().Betriebs_Flags[1] = fall == 1 ? -1 : 0;
        if (fall == 2)
            frmKVL().trfCom.setPortOpen(false);
        // The accessory is already drawn at 3 after the first pass; only on a cleared diagram does
        // drawing it again show as a difference.
        diagramm->cls();
        const QImage leer = diagramm->image().copy();
        EXPECT_TRUE(schalten(9, 3).empty());
        EXPECT_NE(diagramm->image(), leer);
    }
}

TEST_F(SwitchingTest, FeedbackTimeoutTimerIsOffAfterASwitchingUnlessSchedulesRun)
{
    mag(9, 6);
    frmKVL().trmRMZeit.setEnabled(true);
    schalten(9, 2);
    EXPECT_FALSE(frmKVL().trmRMZeit.enabled());
    // The switching before left the timer off, so the next one has to turn it on itself.
    G().Fpl_Aktiv = -1;
    schalten(9, 3);
    EXPECT_TRUE(frmKVL().trmRMZeit.enabled());
    // A three-way turnout without its second number is drawn only, and the
    // timer stays off.
    Mag_Satz& m = mag(9, 8);
    // Fpl_Aktiv is still -1 and the timer was on, yet this path ends with it off: the rule for
    // running schedules does not apply when no command can be sent.
    m.Adresse2 = 0;
    EXPECT_TRUE(schalten(9, 2).empty());
    EXPECT_FALSE(frmKVL().trmRMZeit.enabled());
}

TEST_F(SwitchingTest, CounterCountsUpDownAndResetsToItsStart)
{
    Mag_Satz& m = mag(9, 27);
    m.Zaehlerstand = 7;
    m.ZaehlerStart = 3;
    // Starting at 7, position 2 counts up to 8, position 3 back down to 7, and position 4 returns
    // to the start value 3.
    for (auto [p, wert] : {std::pair{2, 8}, std::pair{3, 7}, std::pair{4, 3}}) {
        schalten(9, static_cast<int16_t>(p));
        EXPECT_EQ(G().Mag_Tab(9).Zaehlerstand, wert) << p;
    }
    // A damaged record at the end of the 32-bit range is an overflow, not a wrap.
    G().Mag_Tab(9).Zaehlerstand = std::numeric_limits<int32_t>::max();
    // Called directly because schalten() expects the call to return, while here the error has to
    // come out of it.
    EXPECT_THROW(Magn_Schalten(9, 2), vb::VbError);
}

// The coupled accessory takes its new position at once, while the switching itself waits in the
// order table until its time. Reversed coupling swaps 2 and 3 and turns 4 into 2. A count flag of
// -1 is passed on, but 5 is filed as 0.
TEST_F(SwitchingTest, CoupledAccessoryIsFiledWithItsDelayAndPosition)
{
    struct KFall {
        const char* name;
        int16_t art;
        int16_t getauscht;
        int16_t p;
        int16_t zaehlen;
        int16_t erwartetStellung;
        float verzug;
        int16_t erwartetZaehlen;
    };
    const std::vector<KFall> faelle = {
        {"arrow", 14, 0, 3, -1, 3, 0.85f, -1},
        {"arrow reversed 4", 14, -1, 4, 0, 2, 0.85f, 0},
        {"turnout reversed 2", 6, -1, 2, -1, 3, 0.55f, -1},
        {"turnout reversed 3", 6, -1, 3, 5, 2, 0.55f, 0},
    };
    for (const KFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // An emptied order table makes each case file its order in entry 1, where the checks look.
        Auftraege_Init();
        Mag_Satz& m = mag(4, f.art);
        m.Schaltdauer = 250;
        m.KoppelMag = 6;
        m.KoppelGetauscht = f.getauscht;
        mag(6, 6);
        int16_t n = 4, p = f.p, z = f.zaehlen;
        const float t = vb::Timer();
        Magn_Kopplung(n, p, z);
        EXPECT_EQ(G().Mag_Tab(6).Stellung, f.erwartetStellung);
        const Schaltauftrag_Satz& s = G().Schaltauftrag_Tab(1);
        EXPECT_EQ(s.MagNr, 6);
        EXPECT_EQ(s.SollStellung, f.erwartetStellung);
        EXPECT_NEAR(s.Zeit, t + f.verzug, 0.001f);
        EXPECT_EQ(s.Zaehlen, f.erwartetZaehlen);
    }
}

TEST_F(SwitchingTest, CouplingFilesNothingForThreeWayTurnoutsAndNumbersOutOfRange)
{
    for (auto [art, koppel] : {std::pair{8, 6}, std::pair{6, 0}, std::pair{6, -4}, std::pair{6, 257}}) {
        Auftraege_Init();
        Mag_Satz& m = mag(4, static_cast<int16_t>(art));
        m.KoppelMag = static_cast<int16_t>(koppel);
        int16_t n = 4, p = 2, z = -1;
        Magn_Kopplung(n, p, z);
        // Entry 1 was emptied just before, so a MagNr of 0 means that no order was filed.
        EXPECT_EQ(G().Schaltauftrag_Tab(1).MagNr, 0) << art << " " << koppel;
    }
}

TEST_F(SwitchingTest, CouplingToASingleMagnetWithOneInputLoadsItsPart)
{
    Auftraege_Init();
    Mag_Satz& m = mag(4, 6);
    m.KoppelMag = 6;
    mag(6, 5, 36);
    // Decoder 6's red output (row 11) drives a single magnet whose output is 3.
    Mag_Teil_Satz& t = G().Mag_Teil_Tab(11);
    // The part's symbol 37 differs from the 36 given to accessory 6 above, so finding 37 there
    // afterwards shows that the part was loaded. Position 3 is what selects the red row, 2 * 6 - 1
    // = 11.
    t.Art = 5;
    t.Typ = 37;
    t.Grundstellung = 3;
    t.Code = QStringLiteral("ME ");
    int16_t n = 4, p = 3, z = 0;
    Magn_Kopplung(n, p, z);
    EXPECT_EQ(G().Mag_Tab(6).Typ, 37);
    EXPECT_EQ(G().Schaltauftrag_Tab(1).SollStellung, 3);
}

} // namespace
} // namespace kvl::engine_test
