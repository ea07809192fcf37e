// The DIMAX receiver in the running program: the serial event handler hands
// every frame to it, the cycle runs on a real timer, the central answers
// over the pty.

#include "dimax_fixture.h"

#include "kvl2001/core/jobs.h"
#include "kvl2001/engine/connect_engine.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/engine/routes.h"
#include "kvl2001/link/cv_programming.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/loco_drive.h"
#include "kvl2001/services/apply_settings.h"
#include "platform/ui/control_binder.h"

#include <QTimer>

#include <algorithm>
#include <iterator>

namespace kvl::testing {
namespace {

using Frames = std::vector<QString>;

class DimaxEndToEnd : public DimaxTest {
protected:
    void SetUp() override
    {
        DimaxTest::SetUp();
        resetEngineHooks();
        resetEngineDaten();
        resetFStDaten();
        Engine_Verbinden();
        binder.bind(frmKVL().trmTimer1, &zyklus);
        frmKVL().picAutomatik.setTag(QStringLiteral("True"));
        Glob& g = G();
        g.Ablauf_Aktiv = -1;
        g.RMAbfr = 150;
        // Contacts up to 768, where the feedback points lie.
        g.DigSysNr = 11;
        g.Max_KontNr = 768;
        int16_t modus = 1;
        Einstellungen_Anwenden(modus, 0);
        Kont_Satz& k = g.Kont_Tab(661);
        k.Art = 3;
        k.Stat = 2;
        k.I_St = 2;
        k.KontArt = 1;
        k.Sperrzeit = 5;
        k.Loco = -1;
        k.WarteLok = -1;
        k.Belegt.FStNr1 = -1;
        k.Belegt.FStNr2 = -1;
        k.Belegt.LokNr = -1;
        k.Belegt.MagArtikel = 9;
        k.Belegt.MagStellung = 2;
        Mag_Satz& m = g.Mag_Tab(9);
        m.Art = 6;
        m.Grundstellung = 2;
        m.Stellung = 3;
        m.Schaltdauer = 200;
    }
    void TearDown() override
    {
        frmKVL().trmTimer1.setEnabled(false);
        binder.unbind(frmKVL().trmTimer1);
        resetEngineHooks();
        resetEngineDaten();
        DimaxTest::TearDown();
    }
    // A central that answers, started as the run starts it (first start:
    // its system data are asked for).
    void starten()
    {
        station(11);
        L().Dimax_Erstantwort = 0;
        L().Dimax_Anmeldung = 0;
        Interf_Einstellen();
        int16_t ergebnis = 0;
        Interf_Start(ergebnis);
        ASSERT_EQ(ergebnis, -1);
        Glob& g = G();
        g.Betriebs_Flags[0] = ergebnis;
        g.BufTr = g.BufTrn = g.BufTra = g.BufRM = g.BufRMa = QByteArray(2 * g.MaxRM + 1, '\0');
        sim::runEventsFor(50);
        startFrames = sim->hexFrames();
        sim->clear();
        frmKVL().trmTimer1.setInterval(100);
        frmKVL().trmTimer1.setEnabled(true);
    }
    // The frames the central took within the wait after a report.
    Frames nachMeldung(std::initializer_list<int> meldung, int mindestens, int msRuhe = 600)
    {
        sim->clear();
        sim->sendDimax(meldung);
        sim::waitUntil([&] { return int(sim->frames().size()) >= mindestens; }, 4000);
        sim::runEventsFor(msRuhe);
        return sim->hexFrames();
    }

    vb::ControlBinder binder;
    QTimer zyklus;
    Frames startFrames;
};

TEST_F(DimaxEndToEnd, FirstStartAsksForTheSystemDataAndTakesThem)
{
    starten();
    EXPECT_EQ(startFrames, hexList({"10 10", "B8 CC 01 00 00 12 67", "B8 CD 00 00 00 12 67"}));
    EXPECT_EQ(L().Dimax_Erstantwort, -1);
    EXPECT_EQ(DX().Dimax_FreieLoks, 7);
    EXPECT_EQ(DX().Dimax_Version, QStringLiteral("2.1"));
}

TEST_F(DimaxEndToEnd, FeedbackWritesTheLocoThenSwitchesTheAccessoryOnceWithinTheBlockTime)
{
    starten();
    const Frames schalten = nachMeldung({0x89, 0x05, 0x00, 0x07, 0x00}, 2);
    EXPECT_EQ(G().Kont_Tab(661).Loco, 7);
    // Accessory 9 green: on, then off after its switching time.
    EXPECT_EQ(schalten, hexList({"4A 6C 00 26", "4A 6E 00 24"}));
    EXPECT_EQ(G().Mag_Tab(9).Stellung, 2);
    // Within the block time: nothing.
    G().Mag_Tab(9).Stellung = 3;
    EXPECT_TRUE(nachMeldung({0x89, 0x05, 0x00, 0x07, 0x00}, 1, 1000).empty());
    // After it: the same again.
    sim::runEventsFor(4500);
    EXPECT_EQ(nachMeldung({0x89, 0x05, 0x00, 0x07, 0x00}, 2), schalten);
}

TEST_F(DimaxEndToEnd, BadOrCutFramesChangeNothing)
{
    starten();
    const QByteArray bild = G().BufTr;
    L().Befehl_Out.clear();
    port.answerMsgBox(vb::vbCancel);
    sim->send(dxBytes("89 00 05 00 07 00"));   // wrong check byte
    sim->send(dxBytes("89 A1 05"), 100);       // cut short
    sim::runEventsFor(800);
    EXPECT_EQ(G().BufTr, bild);
    EXPECT_EQ(G().Kont_Tab(661).Stat, 2);
    EXPECT_TRUE(sim->frames().empty());
    EXPECT_EQ(frmKVL().trfCom.inBufferCount(), 0);
    // A good frame after them is taken again.
    sim->sendDimax({0x89, 0x05, 0x00, 0x07, 0x00});
    EXPECT_TRUE(sim::waitUntil([&] { return G().Kont_Tab(661).Loco == 7; }, 3000));
}

// Until the central's first feedback report the previous images are empty;
// contacts that free themselves in that time do so without an error box.
TEST_F(DimaxEndToEnd, ContactsFreeBeforeTheFirstReportWithoutAnError)
{
    starten();
    Glob& g = G();
    g.BufRMa.clear();
    g.BufTra.clear();
    const float jetzt = vb::Timer();
    struct Frei {
        int16_t kontakt, gesperrt;
        float sperrEnde;
    };
    // Locked by an accessory; locked, and not locked, with a block time
    // running out.
    const Frei kontakte[] = {{662, -1, SperrEnde_Magnet}, {663, -1, jetzt + 0.3f}, {664, 0, jetzt + 0.3f}};
    for (const Frei& f : kontakte) {
        Kont_Satz& k = g.Kont_Tab(f.kontakt);
        k = g.Kont_Tab(661);
        k.Stat = 3;
        k.Gesperrt = f.gesperrt;
        k.SperrEnde = f.sperrEnde;
        int16_t kont = f.kontakt, frei = Kont_Frei;
        float zeit = f.sperrEnde == SperrEnde_Magnet ? jetzt + 0.3f : f.sperrEnde;
        Zeitauftrag_Eintragen(kont, frei, zeit);
    }
    const auto alleFrei = [&] {
        return std::all_of(std::begin(kontakte), std::end(kontakte),
                           [&](const Frei& f) { return g.Kont_Tab(f.kontakt).Stat == Kont_Frei; });
    };
    EXPECT_TRUE(sim::waitUntil(alleFrei, 3000));
    // A few cycles more: the events are done, no error returns.
    sim::runEventsFor(300);
    EXPECT_TRUE(alleFrei());
    EXPECT_TRUE(frmKVL().trmTimer1.enabled());
}

TEST_F(DimaxEndToEnd, LocoInUseElsewhereIsStillDrivenAndRefusedOnceOnThePanel)
{
    starten();
    frmKVL().trmTimer1.setEnabled(false);
    Lok_Satz& l = lok(5, 28);
    l.StufenCodeZentrale = -1;
    l.DoppelLok = -10000;
    amPult(5);
    sim->setDimaxLocoTaken(5, true);
    int16_t fkt = 0, bremsen = 0;
    Lok_Fahren(5, 10, 1, 0, fkt, bremsen);
    // The refusal on the panel and the speed frame driven all the same end
    // the query's round trip.
    const auto abgelehntUndGefahren = [&] {
        const Frames f = sim->hexFrames();
        return frmKVL().slbLokBez.caption().contains(QStringLiteral("bei anderem Fahrgerät oder bereits angemeldet!")) &&
               !f.empty() && f.back().startsWith(QStringLiteral("61 "));
    };
    EXPECT_TRUE(sim::waitUntil(abgelehntUndGefahren, 5000));
    const Frames f = sim->hexFrames();
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.front(), QStringLiteral("64 F1 00 05 90"));
    EXPECT_TRUE(f.back().startsWith(QStringLiteral("61 "))) << f.back().toStdString();
    EXPECT_EQ(l.DimaxAngemeldet, -1);
    // Driven again: no query, no second refusal.
    sim->clear();
    frmKVL().slbLokBez.setCaption(QStringLiteral("Mogul"));
    Lok_Fahren(5, 12, 1, 0, fkt, bremsen);
    EXPECT_TRUE(sim::waitUntil([&] { return !sim->hexFrames().empty(); }, 5000));
    // A few cycles more: no query follows the speed frame.
    sim::runEventsFor(200);
    ASSERT_EQ(sim->hexFrames().size(), 1u);
    EXPECT_TRUE(sim->hexFrames().front().startsWith(QStringLiteral("61 ")));
    EXPECT_FALSE(frmKVL().slbLokBez.caption().contains(QStringLiteral("Fahrgerät")));
}

TEST_F(DimaxEndToEnd, CvReadAndWriteEndWithTheValueOrTheFailure)
{
    starten();
    frmKVL().trmTimer1.setEnabled(false);
    L().LoDec_Aktiv = -1;
    std::vector<int> angezeigt;
    frmLoDec().Anz_CVs = [&](int16_t& cv) { angezeigt.push_back(cv); };
    sim->setDimaxCv(8, 17);
    int16_t cv = 8;
    CV_Lesen(cv);
    EXPECT_EQ(G().CV_Werte(8), 17);
    EXPECT_EQ(L().CV_FehlerNr, 0);
    EXPECT_EQ(angezeigt, std::vector<int>({8}));
    // Service mode holds: the timers stay stopped after the answer.
    EXPECT_FALSE(frmKVL().trmTimer1.enabled());
    cv = 9;
    CV_Lesen(cv);
    EXPECT_EQ(L().CV_FehlerNr, 9);
    G().CV_Werte(3) = 5;
    cv = 3;
    CV_Programmieren(cv);
    EXPECT_EQ(L().CV_FehlerNr, 0);
    sim->setDimaxFailWrites(true);
    CV_Programmieren(cv);
    EXPECT_EQ(L().CV_FehlerNr, 3);
}

} // namespace
} // namespace kvl::testing
