// The speed keys are cut short by the emergency off (README): between the
// off and the user's next GO no frame of the key goes out, the drive code's
// own requests included, and the loco's recorded speed and the panel stay as
// before the key. A station simulated on a pseudo-terminal, the real main
// window view, the keys through the controls' KeyDown.
// - XpressNet and DIMAX: F9 once the loco information request is on the
//   line (the key's own for a loco driven elsewhere too, or the drive
//   code's for a loco the station does not know yet).
// - DIMAX with a coupled partner the central does not know yet: F9 once
//   the drive code asks for the partner, after the loco's own speed frame
//   went out. The loco keeps that step; the partner and its loco bar button
//   stay as before the key.
// - P50X: the key's loco frame waits in the queue behind an answer the
//   station owes: it is dropped at the off, and the off goes out first.

#include "emergency_off_fixture.h"

#include "kvl2001/link/link_hooks.h"

namespace kvl::test {

namespace {

using namespace notaus;

enum class Anfrage {
    DerTaste,      // the key asks for the loco first (driven elsewhere)
    DesFahrens,    // the drive code asks (the station's step mode unknown)
    DesPartners,   // the drive code asks for the coupled partner (loco 4)
};

constexpr int16_t kPartner = 4;

struct TastenFall {
    const char* name;
    const Station* station;
    int16_t taste;
    Anfrage anfrage;
    const char* anfrageKopf;  // the request frame begins so
    std::vector<const char*> tastenKoepfe;  // frames of the key begin so
    // The loco's step after the key: as before it (5), or the step its own
    // frame brought the station before the off.
    int16_t stufeDanach = 5;
};

class SpeedKeyCutShort : public NotausLauf, public ::testing::WithParamInterface<TastenFall> {
protected:
    void SetUp() override
    {
        NotausLauf::SetUp();
        stationAufbauen(*GetParam().station);
    }

    static bool vomSchritt(const TastenFall& fall, const QString& frame)
    {
        for (const char* kopf : fall.tastenKoepfe)
            if (frame.startsWith(QLatin1String(kopf)))
                return true;
        return false;
    }
};

} // namespace

TEST_P(SpeedKeyCutShort, SendsNothingAfterTheOffAndLeavesTheLocoAsBeforeTheKey)
{
    const TastenFall& fall = GetParam();
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    auto& g = G();
    Lok_Satz& lok = g.Lok_Tab(3);
    if (fall.anfrage == Anfrage::DerTaste) {
        lok.Abfragen = -1;
        lok.StufenCodeZentrale = 0;
    } else if (fall.anfrage == Anfrage::DesFahrens) {
        lok.Abfragen = 0;
        lok.StufenCodeZentrale = -1;
        lok.DimaxAngemeldet = 0;
    } else {
        lok.Abfragen = 0;
        lok.StufenCodeZentrale = 14;
        lok.DimaxAngemeldet = -1;
        lok.DoppelLok = kPartner;
        Lok_Satz& p = g.Lok_Tab(kPartner);
        p.Definiert = -1;
        p.Fahrstufen = 14;
        p.MinStufe = 1;
        p.MaxStufe = 14;
        p.Fahrstufe = 5;
        p.Fahrtrichtung = 1;
        p.Abfragen = 0;
        p.StufenCodeZentrale = -1;
        p.DimaxAngemeldet = 0;
        p.DoppelLok = 3;
        // The partner has the loco bar's first button.
        f.sevLok[0].setCaption(QString::number(kPartner));
    }
    if (fall.station->family == sim::StationFamily::XpressNet) {
        sim::StationSim::Loco l;
        l.steps = 14;
        l.speed = 5;
        station->setLoco(3, l);
    }
    // The run's start has settled (the home position's jobs are done); the
    // loco drives at step 5, as the station knows it.
    sim::runEventsFor(300);
    g.AktLokNr = 3;
    lok.Fahrstufe = 5;
    int16_t stufe = lok.Fahrstufe;
    linkHooks().Fahrpult_Anzeigen(stufe);
    const bool partner = fall.anfrage == Anfrage::DesPartners;
    if (partner) {
        int16_t p = kPartner;
        int16_t s = g.Lok_Tab(kPartner).Fahrstufe;
        int16_t r = g.Lok_Tab(kPartner).Fahrtrichtung;
        linkHooks().Lokleiste_Stand(p, s, r);
    }
    sim::runEventsFor(200);
    station->clear();
    const int16_t stufeVorher = lok.Fahrstufe;
    const QString panelVorher = f.lblGeschw.caption();
    const int hebelVorher = f.sliGSHebel.value();
    const QString leisteVorher = f.slbGSLok[0].caption();
    const int balkenVorher = f.prbLok[0].value();

    bool imBefehl = false;
    bool gekommen = false;
    wennFrame(
        0, [&](const QString& frame) { return frame.startsWith(QLatin1String(fall.anfrageKopf)); },
        [&] {
            gekommen = imBefehl;
            taste(kF9);
        });
    std::vector<QString> vorGo;
    int16_t stufeImFenster = -1;
    QString panelImFenster;
    int hebelImFenster = -1;
    int16_t partnerImFenster = -1;
    QString leisteImFenster;
    int balkenImFenster = -1;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        // Time for whatever of the key would still come.
        sim::runEventsFor(500);
        vorGo = frames();
        stufeImFenster = G().Lok_Tab(3).Fahrstufe;
        panelImFenster = frmKVL().lblGeschw.caption();
        hebelImFenster = frmKVL().sliGSHebel.value();
        partnerImFenster = G().Lok_Tab(kPartner).Fahrstufe;
        leisteImFenster = frmKVL().slbGSLok[0].caption();
        balkenImFenster = frmKVL().prbLok[0].value();
        fensterTaste(kF4);
    });
    imBefehl = true;
    taste(fall.taste);
    imBefehl = false;

    ASSERT_TRUE(gekommen) << "F9 did not come during the key: " << text(frames());
    const std::ptrdiff_t ab = erster(vorGo, aus());
    ASSERT_GE(ab, 0) << "no emergency off: " << text(vorGo);
    ASSERT_FALSE(vorGo.empty());
    // With a partner the loco's own speed frame goes before its request.
    EXPECT_TRUE(partner || vorGo.front().startsWith(QLatin1String(fall.anfrageKopf))) << text(vorGo);
    for (size_t i = size_t(ab); i < vorGo.size(); ++i)
        EXPECT_FALSE(vomSchritt(fall, vorGo[i])) << "a frame of the key after the off: " << text(vorGo);
    EXPECT_EQ(stufeVorher, 5);
    EXPECT_EQ(stufeImFenster, fall.stufeDanach) << "the loco's recorded speed";
    if (fall.stufeDanach == stufeVorher) {
        EXPECT_EQ(panelImFenster, panelVorher) << "the panel's speed";
        EXPECT_EQ(hebelImFenster, hebelVorher) << "the panel's lever";
    }
    if (partner) {
        EXPECT_EQ(partnerImFenster, 5) << "the partner's recorded speed";
        EXPECT_EQ(leisteImFenster, leisteVorher) << "the partner's loco bar number";
        EXPECT_EQ(balkenImFenster, balkenVorher) << "the partner's loco bar";
    }

    // The user's GO ends the stop; the key is not done afterwards either.
    EXPECT_TRUE(kommt(go(), vorGo.size())) << text(frames());
    EXPECT_FALSE(frmNotaus().visible());
    EXPECT_TRUE(f.enabled());
    sim::runEventsFor(300);
    EXPECT_EQ(G().Lok_Tab(3).Fahrstufe, fall.stufeDanach);
    if (partner) {
        EXPECT_EQ(G().Lok_Tab(kPartner).Fahrstufe, 5);
    }
    EXPECT_EQ(HF().Taste_Aktiv, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SpeedKeyCutShort,
    ::testing::Values(
        TastenFall{"XpressNet_Up_TheKeysRequest", &xpressNet, kUp, Anfrage::DerTaste, "E3 00", {"E3", "E4"}},
        TastenFall{"XpressNet_Up_TheDriveCodesRequest", &xpressNet, kUp, Anfrage::DesFahrens, "E3 00", {"E3", "E4"}},
        TastenFall{"XpressNet_PageUp_TheDriveCodesRequest", &xpressNet, kPageUp, Anfrage::DesFahrens, "E3 00",
                   {"E3", "E4"}},
        TastenFall{"DIMAX_Up_TheDriveCodesRequest", &dimax, kUp, Anfrage::DesFahrens, "64", {"61", "62", "64", "85"}},
        TastenFall{"DIMAX_PageUp_TheDriveCodesRequest", &dimax, kPageUp, Anfrage::DesFahrens, "64",
                   {"61", "62", "64", "85"}},
        TastenFall{"DIMAX_Up_ThePartnersRequest", &dimax, kUp, Anfrage::DesPartners, "64", {"61", "62", "64", "85"},
                   6}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

class P50XSpeedKeyCutShort : public NotausLauf {
protected:
    void SetUp() override
    {
        NotausLauf::SetUp();
        stationAufbauen(p50x);
    }
};

} // namespace

// The cycle's event poll (xEvent, C8) is sent and its answer held back; the
// key files its loco frame (XLok, 80) behind it, and F9 comes in the key's
// wait.
TEST_F(P50XSpeedKeyCutShort, ALocoFrameQueuedBehindAnOwedAnswerIsDroppedAtTheOffAndTheOffGoesFirst)
{
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    G().AktLokNr = 3;
    int16_t stufe = G().Lok_Tab(3).Fahrstufe;
    linkHooks().Fahrpult_Anzeigen(stufe);
    const QString panelVorher = f.lblGeschw.caption();
    sim::runEventsFor(200);

    const size_t vorPoll = frames().size();
    station->setAnswerDelay(0xC8, 600);
    ASSERT_TRUE(kommt(QStringLiteral("58 C8"), vorPoll)) << text(frames());
    const size_t ab = frames().size();
    ASSERT_TRUE(station->answersPending()) << "the poll's answer is owed";

    bool imBefehl = false;
    bool gekommen = false;
    gleich([&] {
        gekommen = imBefehl;
        taste(kF9);
    });
    std::vector<QString> vorGo;
    int16_t stufeImFenster = -1;
    QString panelImFenster;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        EXPECT_TRUE(kommt(aus(), ab)) << text(frames());
        sim::runEventsFor(500);
        vorGo = frames();
        stufeImFenster = G().Lok_Tab(3).Fahrstufe;
        panelImFenster = frmKVL().lblGeschw.caption();
        station->setAnswerDelay(0xC8, 0);
        EXPECT_TRUE(sim::waitUntil([] { return L().IB_Zustand == 1 || L().IB_Zustand == 3; }, 5000));
        fensterTaste(kF4);
    });
    imBefehl = true;
    taste(kUp);
    imBefehl = false;

    ASSERT_TRUE(gekommen) << "F9 did not come during the key";
    ASSERT_GT(vorGo.size(), ab) << text(vorGo);
    EXPECT_EQ(vorGo[ab].toStdString(), aus().toStdString()) << "the off goes first: " << text(vorGo);
    for (size_t i = ab; i < vorGo.size(); ++i)
        EXPECT_FALSE(vorGo[i].startsWith(QLatin1String("58 80 03 00"))) << "the key's loco frame: " << text(vorGo);
    EXPECT_EQ(stufeImFenster, 5) << "the loco's recorded speed";
    EXPECT_EQ(panelImFenster, panelVorher) << "the panel's speed";

    EXPECT_TRUE(kommt(go(), vorGo.size())) << text(frames());
    EXPECT_FALSE(frmNotaus().visible());
    EXPECT_TRUE(f.enabled());
    sim::runEventsFor(300);
    for (const QString& frame : frames())
        EXPECT_FALSE(frame.startsWith(QLatin1String("58 80 03 00"))) << "the key's loco frame: " << text(frames());
}

} // namespace kvl::test
