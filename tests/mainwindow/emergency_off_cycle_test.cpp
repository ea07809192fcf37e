// The emergency off inside a command that rests the run cycle for its own
// wait: the contact-test dialog (Ctrl+F12) stands, F9 comes in it, its OK
// ends the command, and the stop's window follows. The window's GO reaches
// the station and the cycle runs again as the dialog's end left it: over
// P50X the power-on and the event polls go out through its queue, and in
// every family the cycle's own work goes on (a contact freed when its block
// time runs out). A station simulated on a pseudo-terminal, the real main
// window view, the keys through the controls' KeyDown and the windows' own.

#include "emergency_off_fixture.h"

#include "kvl2001/core/jobs.h"
#include "kvl2001/forms/frm_tko.h"
#include "kvl2001/services/waits.h"
#include "platform/vb_clock.h"

#include <QTimer>

#include <algorithm>

namespace kvl::test {

namespace {

using namespace notaus;

constexpr int16_t kF12 = 123;
constexpr int16_t kCtrl = 2;

class EmergencyOffInACommandsOwnWait : public NotausLauf, public ::testing::WithParamInterface<Station> {
protected:
    void SetUp() override
    {
        NotausLauf::SetUp();
        stationAufbauen(GetParam());
        // As the stations in use: the power stays as the last command left it.
        if (GetParam().family == sim::StationFamily::P50X)
            station->keepP50XPower(true);
        // The contact-test dump goes to the test's own folder.
        alterOrdner = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", alterOrdner);
        NotausLauf::TearDown();
    }

    QByteArray alterOrdner;
};

bool stromAus()
{
    return L().IB_Zustand == 1 || L().IB_Zustand == 3;
}

} // namespace

TEST_P(EmergencyOffInACommandsOwnWait, TheStopsGoReachesTheStationAndTheCycleRunsAgain)
{
    const Station& station_ = GetParam();
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    G().KTest_Ein = -1;
    sim::runEventsFor(200);
    station->clear();

    bool ruht = false;
    bool ausImDialog = false;
    bool ruhtNachAus = false;
    bool beantwortet = false;
    port.answerModal(QStringLiteral("frmTKo"), [&] {
        ruht = !f.trmTimer1.enabled();
        // F9 typed while the dialog waits for its answer.
        gleich([] { fensterTaste(kF9); });
        ausImDialog = kommt(aus(), 0);
        ruhtNachAus = !f.trmTimer1.enabled();
        FrmTKo& w = frmTKo();
        w.txbText[0].setText(QStringLiteral("1"));
        w.sevOK.click();
        beantwortet = !frmTKo().loaded();
    });
    // The cycle's own work: contact 1 occupied and blocked for a moment,
    // its release filed for the end of the block time, which comes while
    // the stop stands.
    Kont_Satz& kontakt = G().Kont_Tab(1);
    float ende = 0.0f;
    auto freigabeEintragen = [&] {
        kontakt.Stat = 3;
        kontakt.Gesperrt = 0;
        ende = vb::Timer() + 0.3f;
        kontakt.SperrEnde = ende;
        int16_t nr = 1;
        int16_t frei = Kont_Frei;
        float zeit = ende;
        Zeitauftrag_Eintragen(nr, frei, zeit);
    };
    bool fenster = false;
    bool ruhtImFenster = false;
    bool faellig = false;
    bool belegtImFenster = false;
    size_t goAb = 0;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        fenster = true;
        // The cycle rests while the stop stands: the release falls due, and
        // two intervals of the cycle pass after it, without it.
        freigabeEintragen();
        faellig = sim::waitUntil([&] { return Zeit_Erreicht(ende); }, 3000);
        int takte = 0;
        QTimer takt;
        takt.setInterval(std::max(f.trmTimer1.interval(), 1));
        QObject::connect(&takt, &QTimer::timeout, [&] { ++takte; });
        takt.start();
        sim::waitUntil([&] { return takte >= 2; }, 5000);
        ruhtImFenster = !f.trmTimer1.enabled();
        belegtImFenster = kontakt.Stat != Kont_Frei;
        // The user's GO comes after the station has taken the off.
        if (station_.einzeln) {
            EXPECT_TRUE(sim::waitUntil(stromAus, 5000)) << text(frames());
        }
        goAb = frames().size();
        fensterTaste(kF4);
    });
    int16_t k = kF12;
    int16_t s = kCtrl;
    f.Picture1.keyDown(k, s);

    EXPECT_TRUE(ruht) << "the cycle rests while the dialog stands";
    EXPECT_TRUE(ausImDialog) << "no power-off while the dialog stood: " << text(frames());
    EXPECT_TRUE(ruhtNachAus) << "the cycle runs again after the F9 in the dialog";
    EXPECT_TRUE(beantwortet) << "the dialog's OK ended it";
    ASSERT_TRUE(fenster) << "no stop's window after the dialog";
    EXPECT_TRUE(faellig);
    EXPECT_TRUE(ruhtImFenster) << "the cycle runs while the stop stands";
    EXPECT_TRUE(belegtImFenster) << "the cycle freed the contact while the stop stood";
    EXPECT_FALSE(frmNotaus().visible());
    EXPECT_TRUE(f.enabled());

    ASSERT_TRUE(kommt(go(), goAb)) << "the stop's GO did not reach the station: " << text(frames());
    EXPECT_TRUE(f.trmTimer1.enabled()) << "the cycle stays stopped after the stop's GO";
    if (station_.family == sim::StationFamily::P50X) {
        const size_t nachGo = size_t(erster(frames(), go(), goAb)) + 1;
        EXPECT_TRUE(kommt(QStringLiteral("58 C8"), nachGo)) << "no event poll after GO: " << text(frames());
    }

    // After the GO the cycle does its work: the release due meanwhile.
    EXPECT_TRUE(sim::waitUntil([&] { return kontakt.Stat == Kont_Frei; }, 3000))
        << "the cycle did not free the contact after the stop's GO";
    // And a release filed now falls due with the cycle running.
    freigabeEintragen();
    EXPECT_TRUE(sim::waitUntil([&] { return kontakt.Stat == Kont_Frei; }, 3000))
        << "the cycle did not free the contact at the end of its block time";
}

INSTANTIATE_TEST_SUITE_P(Stations, EmergencyOffInACommandsOwnWait, ::testing::Values(p50x, xpressNet, dimax),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace kvl::test
