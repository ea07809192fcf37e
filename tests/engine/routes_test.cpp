// Routes at run time: setting with cumulative due times and reservations,
// refusals, release, and the two-click search with its texts and beeps.

#include "engine/engine_fixture.h"

#include "kvl2001/engine/routes.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"

namespace kvl::engine_test {
namespace {

// One element of a route as the tests write it down. A positive mag is an accessory number, a
// negative one the number of a route-element symbol, so -9 means symbol 9. The delay verzug is in
// seconds and the switching time schaltdauer in milliseconds. The last field says whether the
// accessory goes back to its basic position on release.
struct Element {
    int16_t mag;
    int16_t stellung;
    int16_t verzug;
    int16_t schaltdauer;
    int16_t grundBeiFreigabe = 0;
};

// Builds routes directly in the global tables and runs the engine's setting, release and click
// search on them. The helpers hide the by-reference parameters of the engine calls; results are
// read back from the route, accessory and symbol tables and from the list of pending switching
// jobs.
class RoutesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        resetFStDaten();
        G().Betriebs_Flags[0] = -1; // the link is started
    }
    // Route r from symbol (sx, sy) to (zx, zy) over the accessory elements.
    void route(int r, std::vector<Element> elemente, int32_t sx = 40, int32_t sy = 40, int32_t zx = 200,
               int32_t zy = 40)
    {
        // Calling this again for the same accessory puts it back to position 2, unreserved and
        // uncoupled, so a test has to set reservations and couplings after it. Routes built with
        // the default coordinates share start and target symbols and are alternatives to each
        // other.
        Glob& g = G();
        FSt_Satz& k = g.FSt_Kopf(r);
        k.Definiert = -1;
        k.FStNr = static_cast<int16_t>(r);
        k.StartX = sx;
        k.StartY = sy;
        k.ZielX = zx;
        k.ZielY = zy;
        k.AnzEl = static_cast<int16_t>(elemente.size());
        k.Aktiv = 0;
        int e = 1;
        // Elements count from 1, and the element index comes before the route number.
        for (const Element& el : elemente) {
            FSt_El_Satz& s = g.FSt_Elemente(e++, r);
            s = FSt_El_Satz{};
            s.MagNr = el.mag;
            s.SollStellung = el.stellung;
            s.Wartezeit = el.verzug;
            s.GrstBeiFreigabe = el.grundBeiFreigabe;
            // Only accessories get a row in the accessory table; a symbol element has a negative
            // number that must not be used as an index there.
            if (el.mag > 0) {
                Mag_Satz& m = g.Mag_Tab(el.mag);
                m.Art = 6;
                m.X = 60 + 30 * el.mag;
                m.Y = 100;
                m.Richtung = 3;
                m.Grundstellung = 2;
                m.Stellung = 2;
                m.Schaltdauer = el.schaltdauer;
                m.Reserviert = 0;
                m.KoppelMag = 0;
                s.Art = 6;
            } else {
                s.Art = 21;
            }
        }
    }
    // Route-element symbol number s of kind 21.
    static void fstSymbol(int s)
    {
        // Param2 is not touched here: it holds the symbol's reservation, with 0 for free, and a
        // test that builds the symbol again has to clear it itself.
        Sym_Satz& sym = G().Sym_Tab(s);
        sym.Art = 21;
        sym.X = 300;
        sym.Y = 200;
    }
    static std::vector<std::tuple<int, int, float>> auftraege()
    {
        std::vector<std::tuple<int, int, float>> liste;
        const auto& tab = G().Schaltauftrag_Tab;
        // The first empty row ends the list, while rows that are filled but no longer pending are
        // passed over. Row 0 is left out because it holds no job of its own.
        for (int i = 1; i <= tab.ubound() && !jobRowEmpty(tab(i).Zeit); ++i)
            if (jobRowPending(tab(i).Zeit))
                liste.emplace_back(tab(i).MagNr, tab(i).SollStellung, tab(i).Zeit);
        return liste;
    }
    static int16_t setzen(int16_t r, int16_t nc = 0)
    {
        // Returns -1 for a route that was set and 0 for a refusal. With nc at -1 an active route
        // and reserved accessories are no obstacle, but a reserved route-element symbol still is.
        int16_t auftraege = 0, ergebnis = 0;
        FSt_Reservieren(r, nc, auftraege, ergebnis);
        return ergebnis;
    }
    static int16_t freigeben(int16_t& r)
    {
        // The route number is a reference because the release may move on to another route and
        // report its number there.
        int16_t flag = 0, ergebnis = 0;
        FSt_Freigeben(r, flag, ergebnis);
        return ergebnis;
    }
    void klick(int32_t x, int32_t y, int16_t modus)
    {
        // The search takes the clicked symbol from these globals. The tests use mode 3 to set a
        // route and mode 2 to release one.
        G().Sym_X = x;
        G().Sym_Y = y;
        FSt_Suchen(modus);
    }
    static QString hinweis() { return frmAbl().lblHinweis.caption(); }
};

TEST_F(RoutesTest, SettingFilesJobsOneAfterTheOtherAndReservesTheAccessories)
{
    route(4, {{5, 3, 0, 200}, {6, 4, 2, 300}, {7, 3, 0, 250}});
    const float t = vb::Timer();
    int16_t r = 4, nc = 0, anzahl = 0, ergebnis = 0;
    FSt_Reservieren(r, nc, anzahl, ergebnis);
    EXPECT_EQ(ergebnis, -1);
    EXPECT_EQ(anzahl, 3);
    const auto jobs = auftraege();
    ASSERT_EQ(jobs.size(), 3u);
    // Each element starts when the one before has finished switching, plus its own delay: 5 at t,
    // 6 at t + 0.2 + 2 = t + 2.2, 7 at t + 2.2 + 0.3 = t + 2.5.
    const std::vector<std::tuple<int, int, float>> erwartet = {{5, 3, t}, {6, 4, t + 2.2f}, {7, 3, t + 2.5f}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(std::get<0>(jobs[i]), std::get<0>(erwartet[i]));
        EXPECT_EQ(std::get<1>(jobs[i]), std::get<1>(erwartet[i]));
        EXPECT_NEAR(std::get<2>(jobs[i]), std::get<2>(erwartet[i]), 0.002f);
    }
    // The end time includes the last switching time: 2.5 + 0.25. It is left as the start time for
    // whatever is set next.
    EXPECT_NEAR(G().FSt_SchZ, t + 2.75f, 0.002f);
    EXPECT_EQ(G().FSt_Kopf(4).Aktiv, -1);
    for (auto [mag, st] : {std::pair{5, 3}, std::pair{6, 4}, std::pair{7, 3}}) {
        EXPECT_EQ(G().Mag_Tab(mag).Stellung, st);
        EXPECT_EQ(G().Mag_Tab(mag).Reserviert, -1);
    }
    EXPECT_EQ(G().FSt_Elemente(2, 4).FStZustand, 10);
    EXPECT_EQ(frmKVL().lblMagnBez.caption(), QStringLiteral("Fahrstraßen-Nr. 4 ==> BELEGT !"));
}

TEST_F(RoutesTest, SettingStartsAtTheStartTimeGiven)
{
    route(4, {{5, 3, 1, 200}});
    // A start time ahead of the clock is respected: 3 s plus the 1 s delay gives the due time of 4
    // s, and 0.2 s of switching the end at 4.2 s.
    G().FSt_SchZ = vb::Timer() + 3.0f;
    EXPECT_EQ(setzen(4), -1);
    ASSERT_EQ(auftraege().size(), 1u);
    EXPECT_NEAR(std::get<2>(auftraege()[0]), vb::Timer() + 4.0f, 0.002f);
    EXPECT_NEAR(G().FSt_SchZ, vb::Timer() + 4.2f, 0.002f);
}

TEST_F(RoutesTest, RefusalsLeaveEverythingAndHandBackTheRunningTime)
{
    struct Fall {
        const char* name;
        std::function<void()> vorher;
        int16_t nc;
        int16_t erwartet;
    };
    // The last case asks for an unchecked setting and is refused all the same, because symbol
    // reservations are looked at in both modes.
    const std::vector<Fall> faelle = {
        {"active, checked", [] { G().FSt_Kopf(4).Aktiv = -1; }, 0, 0},
        {"active, unchecked", [] { G().FSt_Kopf(4).Aktiv = -1; }, -1, -1},
        {"accessory reserved", [] { G().Mag_Tab(6).Reserviert = -1; }, 0, 0},
        {"accessory reserved, unchecked", [] { G().Mag_Tab(6).Reserviert = -1; }, -1, -1},
        {"route-element symbol reserved", [] { G().Sym_Tab(9).Param2 = 3; }, -1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Jobs of the previous case would otherwise be counted in this one.
        Auftraege_Init();
        route(4, {{5, 3, 0, 200}, {6, 3, 0, 200}, {-9, 3, 0, 0}});
        fstSymbol(9);
        G().Sym_Tab(9).Param2 = 0;
        // An unmistakable number, so that finding it in FSt_SchZ after a refusal proves it was
        // copied back.
        FStD().FSt_Zeit = 1234.5f;
        G().FSt_SchZ = 0.0f;
        // Has to come after route(), which clears the reservations again.
        f.vorher();
        EXPECT_EQ(setzen(4, f.nc), f.erwartet);
        if (f.erwartet == 0) {
            EXPECT_TRUE(auftraege().empty());
            // Accessory 5 stands before the reserved 6 and is itself free. It stays unreserved
            // because everything is checked before the first element is switched.
            EXPECT_EQ(G().Mag_Tab(5).Reserviert, 0);
            EXPECT_EQ(G().FSt_SchZ, 1234.5f);
        } else {
            // Three elements give two jobs: the symbol element files none, and its Param2 becomes
            // 3 like the position it asks for.
            EXPECT_EQ(auftraege().size(), 2u);
            EXPECT_EQ(G().Sym_Tab(9).Param2, 3);
        }
    }
}

TEST_F(RoutesTest, SetAgainUncheckedIsRefusedByItsOwnRouteElementSymbols)
{
    route(4, {{5, 3, 0, 200}, {-9, 3, 0, 0}});
    fstSymbol(9);
    EXPECT_EQ(setzen(4), -1);
    // Unchecked, the active route and its own accessory would be passed over, but symbol 9 still
    // carries the reservation from the first setting. Route 5 has no symbol and can be set twice.
    EXPECT_EQ(setzen(4, -1), 0);
    route(5, {{6, 3, 0, 200}});
    EXPECT_EQ(setzen(5), -1);
    EXPECT_EQ(setzen(5, -1), -1);
}

TEST_F(RoutesTest, ElementOutOfRangeEndsTheSwitchingPassWithTheRouteSet)
{
    route(4, {{5, 3, 0, 200}, {6, 3, 0, 200}, {7, 3, 0, 200}});
    // The kind of the second element stops the pass there. Element 1 has already filed its job and
    // element 3 is never reached, yet the result is that of a route set.
    G().FSt_Elemente(2, 4).Art = 15;
    EXPECT_EQ(setzen(4), -1);
    EXPECT_EQ(auftraege().size(), 1u);
    EXPECT_EQ(G().Mag_Tab(7).Reserviert, 0);
    // A number beyond the accessory table already fails the check pass: the
    // trap's Ignore goes on with the setting, whose pass stops there.
    Auftraege_Init();
    route(4, {{5, 3, 0, 200}, {6, 3, 0, 200}, {7, 3, 0, 200}});
    G().FSt_Elemente(2, 4).MagNr = static_cast<int16_t>(G().MaxMag + 1);
    // The answer has to be waiting before the call, since the message box comes up inside it.
    port.answerMsgBox(vb::vbIgnore);
    EXPECT_EQ(setzen(4), -1);
    EXPECT_TRUE(port.last().prompt.contains(QStringLiteral("Glo/R/r(26)")));
    EXPECT_EQ(auftraege().size(), 1u);
    EXPECT_EQ(G().Mag_Tab(7).Reserviert, 0);
}

TEST_F(RoutesTest, CouplingsAddTheirTimeAndOnlyAPositiveOneUnreserves)
{
    route(4, {{5, 3, 0, 200}, {7, 2, 0, 100}});
    G().Mag_Tab(5).KoppelMag = 7;    // coupled to the next element's accessory
    const float t = vb::Timer();
    EXPECT_EQ(setzen(4), -1);
    // Switching accessory 5 lifts the reservation of the coupled 7. It is only reserved at the end
    // because its own element comes later in the route.
    EXPECT_EQ(G().Mag_Tab(7).Reserviert, -1); // reserved again by its own element
    // 0.2 s for accessory 5, again 0.2 s for its coupling, 0.1 s for 7.
    EXPECT_NEAR(G().FSt_SchZ, t + 0.5f, 0.002f);
    // A distant-signal companion mark leaves the route's own accessory reserved.
    Auftraege_Init();
    route(6, {{8, 3, 0, 200}});
    G().Mag_Tab(8).KoppelMag = -8;
    // Starts the second route at the present time again instead of at the end of the first.
    G().FSt_SchZ = 0.0f;
    EXPECT_EQ(setzen(6), -1);
    EXPECT_EQ(G().Mag_Tab(8).Reserviert, -1);
    // The negative mark still costs its time: 0.2 s for the accessory and 0.2 s for the companion.
    EXPECT_NEAR(G().FSt_SchZ, vb::Timer() + 0.4f, 0.002f);
}

TEST_F(RoutesTest, ReleaseByFlagAndLinkState)
{
    struct Fall {
        const char* name;
        int16_t flag;
        int16_t gestartet;
        std::vector<std::tuple<int, int>> jobs;
        int16_t stellung;
    };
    // Flag 1 returns the accessory to basic position 2, flag 0 leaves it at 3. Without a started
    // link the table still follows, but no job is filed.
    const std::vector<Fall> faelle = {
        {"flag 1", 1, -1, {{5, 2}}, 2},
        {"flag 0", 0, -1, {}, 3},
        {"flag 1, link not started", 1, 0, {}, 2},
        {"flag 0, link not started", 0, 0, {}, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        route(4, {{5, 3, 0, 200, f.flag}});
        // The route is set with the link started in all cases; the state under test is applied
        // only before the release.
        G().Betriebs_Flags[0] = -1;
        ASSERT_EQ(setzen(4), -1);
        // Drops the jobs of the setting, so that the list afterwards holds those of the release
        // alone.
        Auftraege_Init();
        G().Betriebs_Flags[0] = f.gestartet;
        int16_t r = 4;
        EXPECT_EQ(freigeben(r), -1);
        std::vector<std::tuple<int, int>> jobs;
        for (const auto& [m, s, z] : auftraege())
            jobs.emplace_back(m, s);
        EXPECT_EQ(jobs, f.jobs);
        EXPECT_EQ(G().Mag_Tab(5).Stellung, f.stellung);
        EXPECT_EQ(G().Mag_Tab(5).Reserviert, 0);
        // After the release the element's state is the position the accessory was left in.
        EXPECT_EQ(G().FSt_Elemente(1, 4).FStZustand, f.stellung);
        EXPECT_EQ(G().FSt_Kopf(4).Aktiv, 0);
        EXPECT_EQ(frmKVL().lblMagnBez.caption(), QStringLiteral("Fahrstraßen-Nr. 4 ==> FREI !"));
    }
}

TEST_F(RoutesTest, ReleasingAnInactiveRouteReleasesTheNextBetweenTheSameSymbols)
{
    route(4, {{5, 3, 0, 200}});
    // Built on the same default coordinates as route 4, which is never set. The release of 4
    // therefore finds 5 as the active route between the two symbols and hands its number back in
    // r.
    route(5, {{6, 3, 0, 200}, {-9, 3, 0, 0}});
    fstSymbol(9);
    ASSERT_EQ(setzen(5), -1);
    int16_t r = 4;
    EXPECT_EQ(freigeben(r), -1);
    EXPECT_EQ(r, 5);
    EXPECT_EQ(G().FSt_Kopf(5).Aktiv, 0);
    EXPECT_EQ(G().Mag_Tab(6).Reserviert, 0);
    EXPECT_EQ(G().Sym_Tab(9).Param2, 0);
    EXPECT_EQ(G().FSt_Elemente(2, 5).FStZustand, 2);
}

TEST_F(RoutesTest, ClickSequencesWithTheirTextsAndBeeps)
{
    // Routes 4 and 5 from A (40, 40) to B (200, 40); route 7 from C holds
    // route 4's turnout.
    struct Fall {
        const char* name;
        std::function<void()> vorher;
        std::vector<std::tuple<int32_t, int32_t, int16_t>> klicks;
        QString text;
        int beeps;
        int aktiv;
    };
    const QString keine = QStringLiteral(" Keine Fahrstraße! ");
    // A click on the first symbol that starts no route gives a text without a beep, while an
    // unknown target also beeps. The start must match exactly: x 41 instead of 40 finds nothing.
    const std::vector<Fall> faelle = {
        {"first free route", [] {}, {{40, 40, 3}, {200, 40, 3}}, QString(), 0, 4},
        {"alternative", [this] { route(7, {{5, 3, 0, 100}}, 500, 500, 600, 500); setzen(7); },
         {{40, 40, 3}, {200, 40, 3}}, QString(), 0, 5},
        {"both refused",
         [this] {
             // Route 7 reserves accessory 5 and so blocks route 4. With 6 reserved as well route 5
             // falls out too, and only then is the refusal reported.
             route(7, {{5, 3, 0, 100}}, 500, 500, 600, 500);
             setzen(7);
             G().Mag_Tab(6).Reserviert = -1;
         },
         {{40, 40, 3}, {200, 40, 3}}, QStringLiteral("Fahrstr.-Element reserviert!"), 1, 0},
        {"modes differ", [] {}, {{40, 40, 3}, {200, 40, 2}}, keine, 0, 0},
        {"no route starts here", [] {}, {{41, 40, 3}}, keine + QStringLiteral(" (1. Symbol)"), 0, 0},
        {"no route to there", [] {}, {{40, 40, 3}, {300, 40, 3}}, keine + QStringLiteral(" (2. Symbol)"), 1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Routes and reservations outlive a case, so route 7 and its hold on accessory 5 have to
        // be wiped before the next one.
        resetFStDaten();
        for (int r = 1; r <= 10; ++r)
            G().FSt_Kopf(r) = FSt_Satz{};
        for (int m = 1; m <= 10; ++m)
            G().Mag_Tab(m).Reserviert = 0;
        route(4, {{5, 3, 0, 200}});
        route(5, {{6, 3, 0, 200}});
        f.vorher();
        frmAbl().lblHinweis.setCaption(QString());
        // The port counts beeps over the whole test, so each case compares against the count
        // before its clicks.
        const int beepsVorher = port.beeps();
        for (const auto& [x, y, m] : f.klicks)
            klick(x, y, m);
        EXPECT_EQ(hinweis(), f.text);
        EXPECT_EQ(port.beeps() - beepsVorher, f.beeps);
        // Reads as 4 if route 4 is active, else 5 if route 5 is, else 0.
        EXPECT_EQ(G().FSt_Kopf(4).Aktiv == -1 ? 4 : G().FSt_Kopf(5).Aktiv == -1 ? 5 : 0, f.aktiv);
        // Success or failure, the search has to return to waiting for a first symbol; a request
        // left open would take the next click as a target.
        EXPECT_EQ(FStD().FSt_Anfrage, 0);
        EXPECT_EQ(FStD().Akt_FStNr, 0);
    }
}

TEST_F(RoutesTest, RightClicksReleaseTheRoute)
{
    route(4, {{5, 3, 0, 200}});
    ASSERT_EQ(setzen(4), -1);
    klick(40, 40, 2);
    // The first click only opens the request; the release happens with the second.
    EXPECT_EQ(FStD().FSt_Anfrage, 1);
    klick(200, 40, 2);
    EXPECT_EQ(G().FSt_Kopf(4).Aktiv, 0);
    EXPECT_EQ(FStD().FSt_Ergebnis, -1);
    EXPECT_EQ(G().Betriebs_Flags[0], -1); // the link's flag is not the route's result
}

TEST_F(RoutesTest, RouteBeyondTheTableGoesToTheSettingTrap)
{
    port.answerMsgBox(vb::vbAbort);
    FStD().FSt_Zeit = 77.0f;
    // One past the last route row makes the index fail. Abort ends the setting with 0, and the
    // start time is handed back from FSt_Zeit just as after a refusal.
    EXPECT_EQ(setzen(static_cast<int16_t>(G().FSt_Kopf.ubound() + 1)), 0);
    EXPECT_TRUE(port.last().prompt.contains(QStringLiteral("Glo/R/r(26)")));
    EXPECT_EQ(G().FSt_SchZ, 77.0f);
}

} // namespace
} // namespace kvl::engine_test
