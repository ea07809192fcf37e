// The XpressNet information window against the station simulator on a pty:
// its two requests with their waits, the answers shown at the end of the
// load, and the station's reports showing and hiding the indicators while it
// is open; its texts per station type in both languages.

#include "xpressnet/xpressnet_fixture.h"

#include "kvl2001/editors/frm_lenz_inf_view.h"
#include "kvl2001/editors/lenz_inf_fenster.h"
#include "kvl2001/mainwindow/help_menu.h"
#include "kvl2001/services/window_registry.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace kvl::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// Opens the information window the way the data menu does and checks the requests it sends, the
// texts it shows and how later station reports change its indicators. Opening goes through the
// window registry, so SetUp has to connect the form and register its opener under frmLenzInf
// first. Most checks read the form, but visibility is also read from the real widget once a test
// has installed a view factory. The parameterised cases set a station without XpressNet and so
// test the texts alone.
class LenzInfTest : public XpressNetTest {
protected:
    void SetUp() override
    {
        XpressNetTest::SetUp();
        // A threshold of 1 raises the receive event from the first byte on; with 0 the control
        // would raise none.
        frmKVL().trfCom.setRThreshold(1);
        frmLenzInf_Fenster_Verbinden();
        Fenster_Anmelden(u"frmLenzInf"_s, LenzInf_Zeigen);
    }
    void TearDown() override
    {
        // The factory goes first, so nothing can build another view during tear-down, and a form
        // still open is unloaded while the base fixture is still in place.
        LenzInf_Ansicht_Setzen({});
        if (frmLenzInf().loaded())
            frmLenzInf().unload();
        XpressNetTest::TearDown();
    }
    // The system-data item of the data menu.
    static void oeffnen()
    {
        const QString name = Systemdaten_Fenster();
        ASSERT_EQ(name, u"frmLenzInf"_s);
        Fenster_Zeigen(name, false);
    }
    // Returns null when no view exists. sichtbar then reports false, so a check for a hidden label
    // also holds without a window; this is why the first test asserts the view before it looks at
    // lblLe5.
    static QWidget* ansicht()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmLenzInf"_s)
                return w;
        return nullptr;
    }
    static bool sichtbar(const char* label)
    {
        QWidget* w = ansicht();
        auto* l = w ? w->findChild<QLabel*>(QString::fromLatin1(label)) : nullptr;
        return l && l->isVisible();
    }
};

TEST_F(LenzInfTest, AsksVersionThenStatusAndShowsTheAnswersThatCameMeanwhile)
{
    auto& g = G();
    station(8);
    sim->setXpressNetVersion(3);
    // Type 7, version 1.0 and the set power-off flag are deliberately stale. The answers must
    // replace them with 0, 3.6 and a cleared flag.
    g.Lenz_Zentrale = 7;
    LE().Lenz_VersionText = u" 1.0"_s;
    LE().Lenz_StartModus = u"manuell"_s;
    g.Lenz_Status(1) = -1;
    LenzInf_Ansicht_Setzen([] {
        auto* w = new FrmLenzInfView(frmLenzInf());
        w->show();
        return w;
    });
    // The waits are measured on this manual clock, so the test can check their length without
    // depending on the PC's own time.
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    Sendezeiten zeiten(*uhr, *sim);
    const QDateTime start = uhr->now();
    oeffnen();
    // Covers the whole opening, both waits included, because oeffnen returns only when the load is
    // done.
    const double dauer = static_cast<double>(start.msecsTo(uhr->now()));
    ASSERT_TRUE(framesArrive(2));
    EXPECT_EQ(sim->hexFrames(), hexList({"21 21 00", "21 24 05"}));
    const double abstand = zeiten.gapMs(0, 1);
    EXPECT_GE(abstand, 222.0 - gapSlackMs);
    // Taking the gap between the two requests from the total leaves the wait after the second one.
    // With 222 and 333 ms the opening takes at least 555 ms, less the slack.
    EXPECT_GE(dauer - abstand, 333.0 - gapSlackMs) << "the load ends after the second wait";

    FrmLenzInf& f = frmLenzInf();
    EXPECT_EQ(f.caption(), u" LENZ System-Informationen"_s);
    EXPECT_EQ(f.lblLe1.caption(), u" 3.6"_s) << "the version answered during the waits";
    EXPECT_EQ(g.Lenz_Zentrale, 0);
    // The heading was chosen while the type was still 7, which has no text, and it is not redone
    // when the answer brings type 0.
    EXPECT_EQ(f.slbLe1.caption(), QString()) << "the heading shows what was known at the opening";
    EXPECT_EQ(f.lblLe2.caption(), u"Fahrstufe manuell"_s);
    EXPECT_EQ(f.slbLe2.caption(), u"Startmodus LENZ-Zentrale"_s);
    EXPECT_EQ(f.slbLe3.caption(), u"Status Anzeigen der LENZ-Zentrale"_s);
    EXPECT_EQ(f.sevLenzOK.caption(), u"  Fortsetzung"_s);
    EXPECT_TRUE(f.extra(vb::OnTopExtra).toBool());
    EXPECT_EQ(g.HilfeID, 33);
    EXPECT_FALSE(f.lblLe5.visible()) << "the status answer cleared the power-off flag";
    ASSERT_NE(ansicht(), nullptr);
    EXPECT_TRUE(ansicht()->isVisible());
    EXPECT_FALSE(sichtbar("lblLe5"));
}

TEST_F(LenzInfTest, ReportsShowAndHideTheIndicatorsWhileOpen)
{
    station(8);
    sim->setXpressNetVersion(3);
    LenzInf_Ansicht_Setzen([] {
        auto* w = new FrmLenzInfView(frmLenzInf());
        w->show();
        return w;
    });
    oeffnen();
    ASSERT_TRUE(framesArrive(2));
    sim::runEventsFor(50);
    EXPECT_FALSE(sichtbar("lblLe3"));
    // The order of the rows matters, since each report builds on the state the previous one left.
    // The emergency stop in row two leaves lblLe5 visible because the power-off of row one is
    // still in force, and only row three clears both.
    const struct {
        std::initializer_list<int> meldung;
        bool le3, le4, le5;
    } schritte[] = {
        {{0x61, 0x00}, false, false, true},  // track power off
        {{0x81, 0x00}, false, true, true},   // emergency stop
        {{0x61, 0x01}, false, false, false}, // normal operation resumed
        {{0x61, 0x02}, true, false, false},  // service mode
    };
    for (const auto& s : schritte) {
        sim->sendXpressNet(s.meldung);
        // Waits for all three labels together, as the report has to pass through the pty and the
        // event loop before they change.
        EXPECT_TRUE(sim::waitUntil([&] {
            return sichtbar("lblLe3") == s.le3 && sichtbar("lblLe4") == s.le4 && sichtbar("lblLe5") == s.le5;
        })) << std::hex << *s.meldung.begin() << " " << *(s.meldung.begin() + 1);
    }
    EXPECT_EQ(frmLenzInf().lblLe4.caption(), u"NOTHALT"_s);
    QTest::mouseClick(ansicht()->findChild<QPushButton*>(u"sevLenzOK"_s), Qt::LeftButton);
    EXPECT_FALSE(frmLenzInf().loaded());
    // After the close the view may be gone or merely hidden; both are accepted.
    EXPECT_FALSE(ansicht() && ansicht()->isVisible());
    // Closed: the flags still follow, the labels stay as the unload left
    // them (the indicators hidden, as designed).
    EXPECT_FALSE(frmLenzInf().lblLe5.visible());
    // With the window closed the report still reaches Lenz_Status, but it must not make a label of
    // the unloaded form visible.
    sim->sendXpressNet({0x61, 0x00});
    EXPECT_TRUE(sim::waitUntil([] { return G().Lenz_Status(1) == -1; }));
    EXPECT_FALSE(frmLenzInf().lblLe5.visible());
}

struct TypFall {
    const char* name;
    bool englisch;
    int16_t typ;
    QString kopf;
};

// Takes over the fixture's set-up and adds the parameter, so each case starts from fresh globals.
class LenzInfTexte : public LenzInfTest, public ::testing::WithParamInterface<TypFall> {};

TEST_P(LenzInfTexte, HeadingNamesTheStationType)
{
    const TypFall& c = GetParam();
    auto& g = G();
    // The language is switched before the window loads, because the captions are filled in during
    // the load.
    if (c.englisch)
        Texte_Englisch();
    // No XpressNet station: nothing is asked, the texts come from what is known.
    g.DigSysNr = 1;
    g.Lenz_Zentrale = c.typ;
    // Only flag 8 is set, which shows lblLe3 and leaves lblLe4 hidden.
    g.Lenz_Status(8) = -1;
    LE().Lenz_VersionText = u" 3.6"_s;
    LE().Lenz_StartModus = c.englisch ? u"Zero"_s : u"Null"_s;
    LenzInf_Zeigen(false);
    FrmLenzInf& f = frmLenzInf();
    EXPECT_EQ(f.slbLe1.caption(), c.kopf);
    EXPECT_EQ(f.lblLe1.caption(), u" 3.6"_s);
    EXPECT_EQ(f.lblLe2.caption(), c.englisch ? u"Driving step Zero"_s : u"Fahrstufe Null"_s);
    EXPECT_EQ(f.lblLe3.caption(), c.englisch ? u"Progr.-Mode"_s : u"Programmiermodus"_s);
    EXPECT_EQ(f.lblLe5.caption(), c.englisch ? u"ALL OFF"_s : u"NOTAUS"_s);
    EXPECT_EQ(f.lblLe4.caption(), c.englisch ? u"EMERGENCY STOP"_s : u"NOTHALT"_s);
    EXPECT_TRUE(f.lblLe3.visible());
    EXPECT_FALSE(f.lblLe4.visible());
    EXPECT_EQ(f.caption(), c.englisch ? u" LENZ System Information"_s : u" LENZ System-Informationen"_s);
}

// Type 2 has no heading text, so its caption stays empty. The name of each case becomes part of
// the test name and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Types, LenzInfTexte,
    ::testing::Values(TypFall{"Lz100", false, 0, u"Software-Version LZ 100/LZV 100 "_s},
                      TypFall{"Lh200", false, 1, u"Software-Version LH 200 "_s},
                      TypFall{"Compact", true, 3, u"Software Version compact "_s},
                      TypFall{"UnknownLeavesItUnset", false, 2, QString()}),
    [](const ::testing::TestParamInfo<TypFall>& i) { return std::string(i.param.name); });

TEST_F(LenzInfTest, OnlyXpressNetStationsOfferTheWindow)
{
    for (int16_t s : {3, 7, 8, 9, 10}) {
        G().DigSysNr = s;
        EXPECT_EQ(Systemdaten_Fenster(), u"frmLenzInf"_s) << s;
    }
    for (int16_t s : {1, 2, 11}) {
        G().DigSysNr = s;
        EXPECT_NE(Systemdaten_Fenster(), u"frmLenzInf"_s) << s;
    }
}

} // namespace
} // namespace kvl::testing
