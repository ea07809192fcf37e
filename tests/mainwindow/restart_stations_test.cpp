// A restart from a check point over a 6050 and a P50X station simulated on a
// pseudo-terminal, the cycle on a real timer: the turnouts' positions reach
// the station before any loco command, the locos stand until GO, and GO
// sends their saved speeds once (P50X: through the link's send queue),
// which the throttle and the loco table then show.

#include "serial_run_fixture.h"

#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/track_power.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "platform/vb_strings.h"
#include "tests/sim/wait.h"

#include <map>
#include <set>

namespace kvl::test {

namespace {

struct Station {
    const char* name;
    int16_t digSys;
    int16_t ibSyntax;
    const char* baud;
    sim::StationFamily family;
};

// What a frame the station received commands, for one family.
enum class Art { Sonst, Magnet, Lok };

struct Befehl {
    Art art = Art::Sonst;
    int adresse = 0;
    int stufe = 0;     // loco: the speed (0: stands)
    int richtung = 0;  // P50X loco: the direction bit
};

Befehl lesen(sim::StationFamily family, const QByteArray& b)
{
    Befehl r;
    if (family == sim::StationFamily::M6050) {
        if (b.size() != 2)
            return r;
        const int h = uint8_t(b[0]);
        r.adresse = uint8_t(b[1]);
        if (h < 32) {
            r.art = Art::Lok;
            // 15 is the direction change, 16 the function bit.
            r.stufe = (h & 15) == 15 ? 0 : h & 15;
        } else if (h == 33 || h == 34) {
            r.art = Art::Magnet;
        }
        return r;
    }
    if (b.size() >= 2 && b[0] == 'X') {
        const int op = uint8_t(b[1]);
        if (op == 0x80 && b.size() == 6) {
            r.art = Art::Lok;
            r.adresse = uint8_t(b[2]) + 256 * uint8_t(b[3]);
            r.stufe = uint8_t(b[4]);
            r.richtung = uint8_t(b[5]) & 32;
        } else if (op == 0x90 && b.size() == 4) {
            r.art = Art::Magnet;
            r.adresse = uint8_t(b[2]) + 256 * (uint8_t(b[3]) & 7);
        }
    }
    return r;
}

class RestartStations : public SerialRunTest, public ::testing::WithParamInterface<Station> {
protected:
    void SetUp() override
    {
        SerialRunTest::SetUp();
        const Station& s = GetParam();
        auto& g = G();
        g.DigSysNr = s.digSys;
        g.IB_Syntax = s.ibSyntax;
        g.ComPortNr = 7;
        g.BaudZahl = QString::fromLatin1(s.baud);
        einKontakt(3);
        // Two turnouts, both in red.
        for (int a : {12, 20}) {
            Mag_Satz& m = g.Mag_Tab(a);
            m.Art = 6;
            m.Stellung = 3;
            m.Grundstellung = 3;
            m.Schaltdauer = 110;
        }
        anlageSchreiben(QStringLiteral("Anlage.kvl"));
        g.Kont_Tab(1) = Kont_Satz{};
        g.DigSysNr = 1;
        g.IB_Syntax = 0;
        g.ComPortNr = 0;
        station = std::make_unique<sim::StationSim>(pty, s.family);
        station->setModuleImage(QByteArray(62, '\0'));
        // A pseudo-terminal has no CTS line; the station is always ready.
        frmKVL().trfCom.setCtsSource([] { return true; });
    }
    // Opens the layout in run mode with loco 3 running forwards at 10 and
    // loco 5 backwards at 6, both in the loco bar; takes the check point,
    // closes the port and restarts from the check point as "KVL2001 CHKP"
    // does up to its GO.
    void pruefpunktUndNeustart()
    {
        FrmKVL& f = frmKVL();
        oeffnen();
        ASSERT_TRUE(f.trfCom.portOpen());
        auto& g = G();
        ASSERT_EQ(g.Mag_Tab(20).Stellung, 3);
        for (int lok : {3, 5}) {
            Lok_Satz& l = g.Lok_Tab(lok);
            l.Definiert = -1;
            l.InLeiste = -1;
            l.Fahrstufen = 14;
            l.MinStufe = 1;
            l.MaxStufe = 14;
            l.Fahrstufe = lok == 3 ? 10 : 6;
            l.Fahrtrichtung = lok == 3 ? 1 : -1;
        }
        sim::runEventsFor(300);
        const QByteArray alt = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        frmKVL_chkpMen_Click(2);
        f.trfCom.setPortOpen(false);
        sim::runEventsFor(100);
        station->clear();

        HF().Startparameter = QStringLiteral("CHKP");
        frmKVL_chkpMen_Click(0);
        qputenv("XDG_DATA_HOME", alt);
        sim::runEventsFor(800);
        ASSERT_TRUE(f.trfCom.portOpen());
        EXPECT_EQ(g.Ablauf_Aktiv, -1);
    }
    std::vector<Befehl> befehle() const
    {
        std::vector<Befehl> r;
        for (const sim::Frame& f : station->frames())
            r.push_back(lesen(GetParam().family, f.bytes));
        return r;
    }
};

} // namespace

TEST_P(RestartStations, TurnoutsGoOutBeforeTheLocosWhichStandUntilGo)
{
    FrmKVL& f = frmKVL();
    pruefpunktUndNeustart();
    ASSERT_FALSE(HasFatalFailure());

    const std::vector<Befehl> neustart = befehle();
    int ersteLok = -1;
    int letzterMagnet = -1;
    std::set<int> magnete;
    std::set<int> loks;
    for (int i = 0; i < int(neustart.size()); ++i) {
        const Befehl& b = neustart[size_t(i)];
        if (b.art == Art::Magnet) {
            letzterMagnet = i;
            magnete.insert(b.adresse);
        } else if (b.art == Art::Lok) {
            if (ersteLok < 0)
                ersteLok = i;
            loks.insert(b.adresse);
            EXPECT_EQ(b.stufe, 0) << "no speed before GO, loco " << b.adresse;
        }
    }
    EXPECT_GE(magnete.size(), 2u) << "both turnouts are set again";
    ASSERT_GE(ersteLok, 0) << "the locos get their stop";
    EXPECT_LT(letzterMagnet, ersteLok) << "every accessory frame before the first loco frame";
    EXPECT_TRUE(loks.count(3) && loks.count(5));
    if (GetParam().family == sim::StationFamily::P50X) {
        // The positions wait for the start of operation: the station's
        // initialisation (the rate command) comes first.
        const std::vector<sim::Frame> frames = station->frames();
        int rate = -1;
        int ersterMagnet = -1;
        for (int i = 0; i < int(frames.size()); ++i) {
            if (frames[size_t(i)].bytes.startsWith("XB"))
                rate = i;
            if (ersterMagnet < 0 && neustart[size_t(i)].art == Art::Magnet)
                ersterMagnet = i;
        }
        EXPECT_GE(rate, 0);
        EXPECT_LT(rate, ersterMagnet);
    }

    // The panel's GO (for P50X it queues the power-on and does not pass
    // through the link's GO); the link sends one queued command per tick.
    station->clear();
    f.picFrei.click();
    const auto gefahren = [this] {
        std::map<int, Befehl> r;
        for (const Befehl& b : befehle())
            if (b.art == Art::Lok && b.stufe > 0)
                r[b.adresse] = b;
        return r;
    };
    sim::waitUntil([&] { return gefahren().size() == 2; }, 6000);
    EXPECT_TRUE(f.slbAblaufMeldung.caption().startsWith(QStringLiteral("UPDATE Lok-Nr. 5 Geschw.==> 6")))
        << f.slbAblaufMeldung.caption().toStdString();
    const std::map<int, Befehl> fahrt = gefahren();
    ASSERT_EQ(fahrt.size(), 2u) << "GO sends both saved speeds";
    EXPECT_GT(fahrt.at(3).stufe, fahrt.at(5).stufe) << "each loco its own speed";
    if (GetParam().family == sim::StationFamily::P50X) {
        EXPECT_TRUE(L().Cmdstack.empty() || Asc(L().Cmdstack.front()) != 128) << "no speed left waiting";
        EXPECT_NE(fahrt.at(3).richtung, fahrt.at(5).richtung) << "loco 5 runs reversed";
    }

    station->clear();
    f.picFrei.click();
    sim::runEventsFor(400);
    for (const Befehl& b : befehle())
        EXPECT_NE(b.art, Art::Lok) << "the saved speeds go out once";
}

TEST_P(RestartStations, AfterGoTheThrottleAndTheLocoTableShowTheSavedSpeeds)
{
    FrmKVL& f = frmKVL();
    FrmAbl& a = frmAbl();
    auto& g = G();
    pruefpunktUndNeustart();
    ASSERT_FALSE(HasFatalFailure());
    // Before GO both stand, on the panel as in the table.
    const int pult = static_cast<int>(vb::Val(f.lblLokNr.caption()));
    ASSERT_TRUE(pult == 3 || pult == 5) << f.lblLokNr.caption().toStdString();
    EXPECT_EQ(f.sliGSHebel.value(), 0);
    EXPECT_EQ(g.Lok_Tab(3).Fahrstufe, 0);

    f.picFrei.click();
    const std::map<int, int> gespeichert{{3, 10}, {5, 6}};
    sim::waitUntil([&] {
        int n = 0;
        for (const Befehl& b : befehle())
            n += b.art == Art::Lok && b.stufe > 0;
        return n >= 2;
    }, 6000);
    for (const auto& [lok, stufe] : gespeichert) {
        SCOPED_TRACE(lok);
        const Lok_Satz& l = g.Lok_Tab(lok);
        EXPECT_EQ(l.Fahrstufe, stufe) << "the table holds the speed sent";
        EXPECT_EQ(l.Fahrtrichtung, lok == 3 ? 1 : -1);
        // The loco's bar button shows its speed.
        int knopf = -1;
        for (int i : f.sevLok.indexes())
            if (f.sevLok[i].caption() == QString::number(lok))
                knopf = i;
        ASSERT_GE(knopf, 0);
        EXPECT_EQ(f.slbGSLok[knopf].caption(), QString::number(stufe));
    }
    // The throttle shows its loco running: speed, direction, no stop.
    const int stufe = gespeichert.at(pult);
    EXPECT_EQ(f.sliGSHebel.value(), stufe);
    EXPECT_EQ(f.prbGSAnz.value(), stufe);
    EXPECT_EQ(f.lblGeschw.caption(), QString::number(stufe));
    EXPECT_EQ(g.AktGeschw, stufe);
    EXPECT_EQ(f.picStop.picture(), a.imgStop_off.picture()) << "the stop is not lit";
    const bool deutsch = g.Sprache == QLatin1String("D");
    const vb::Control& vorwaerts = deutsch ? a.imgUmschaltD_v : a.imgUmschaltE_v;
    const vb::Control& rueckwaerts = deutsch ? a.imgUmschaltD_r : a.imgUmschaltE_r;
    EXPECT_EQ(f.picUmschalt.picture(), (pult == 3 ? vorwaerts : rueckwaerts).picture());
}

INSTANTIATE_TEST_SUITE_P(Stationen, RestartStations,
                         ::testing::Values(Station{"M6050", 1, 0, "2400", sim::StationFamily::M6050},
                                           Station{"P50X", 6, -1, "19200", sim::StationFamily::P50X}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace kvl::test
