// The double-traction dialog: the number checks with their messages, the
// double-header frames of XpressNet versions 3 and 2, the refusals of the
// dialog and of the station, and the records of both locos.

#include "panel_fixture.h"

#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/forms/frm_dtrakt.h"
#include "kvl2001/forms/frm_stuhr.h"
#include "kvl2001/mainwindow/menu_handlers.h"
#include "kvl2001/services/window_registry.h"
#include "kvl2001/link/xpressnet_receiver.h"
#include "kvl2001/panel/dtrakt_dialog.h"
#include "kvl2001/panel/frm_dtrakt_view.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace kvl::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// Puts the double-traction dialog through its form object and click handlers and compares
// messages, OK state, beeps, frames and loco records with what is expected. SetUp selects system 1
// and resets the dialog's run state; eingeben then loads the form and types both numbers, and a
// test goes on with the OK or Cancel handler. What the station took is read back through dtRahmen,
// and the coupling through partner, from Lok_Tab. Vorgang_aktiv is -1 while the dialog is open and
// 0 after it closes, so loops must close the dialog before the next load.
class DTraktTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        G().DigSysNr = 1;
        // The dialog remembers its two numbers beyond Cancel, so a test has to start from a reset
        // run state or it could inherit the numbers of the one before.
        DTrakt_Laufzustand_Ruecksetzen();
    }
    // Loads the dialog (as its modal showing does) and types both numbers.
    void eingeben(const QString& l1, const QString& l2)
    {
        FrmDTrakt& w = frmDTrakt();
        w.load();
        // The field typed last decides the wording of the message. With the second number last,
        // equal numbers are reported as a fault of the 2nd loco; to get the message for the 1st, a
        // test has to type the first field again afterwards.
        w.txtLNr1.setText(l1);
        w.txtLNr2.setText(l2);
    }
    // Frames are compared as hex text, so the header byte is simply the first two characters: E5
    // in the version 3 frames of this test, C3 in those of version 2.
    static bool istDT(const QString& r) { return r.startsWith(u"E5"_s) || r.startsWith(u"C3"_s); }
    // The double-header frames the station took; expected: one is awaited.
    std::vector<QString> dtRahmen(bool erwartet = true)
    {
        // The wait ends with the first double-header frame or at the limit of 3000. After a
        // timeout the result is an empty vector, so the caller's comparison fails instead of
        // hanging. With false the wait is skipped, which suits a check that no such frame was
        // sent.
        if (erwartet)
            sim::waitUntil([this] {
                const auto h = sim->hexFrames();
                return std::any_of(h.begin(), h.end(), istDT);
            }, 3000);
        std::vector<QString> out;
        for (const QString& r : gesendet())
            if (istDT(r))
                out.push_back(r);
        return out;
    }
    int16_t partner(int lok) { return G().Lok_Tab(lok).DoppelLok; }
    int16_t tag(const vb::Control& c) { return static_cast<int16_t>(c.tag().toInt()); }
};

TEST_F(DTraktTest, NumberChecks)
{
    struct Fall {
        const char* was;
        // 1 stands for the 6050, 7 for XpressNet and 11 for DIMAX, as the case names tell. The
        // last two refuse the analogue loco.
        int digSys;
        // The number under which the analogue loco is typed. With 0 the input 0 means that loco;
        // with 3 the input 3 does, and 0 then disables OK without a message.
        int16_t lok0;
        int16_t lenzVersion;
        const char* l1;
        const char* l2;
        const char* meldung;
        bool ok;
        // A number out of range or an analogue loco that is not possible beeps once. Equal numbers
        // and a moving loco give their message without a beep.
        int beeps;
    };
    // The limits follow from the values set in the loop: 401 is one above MaxLok, and -4 gets the
    // same "zu groß" text. Loco 300 lies below MaxLok, so its refusal under version 2 comes from
    // the frame format alone; the same input passes under version 3.
    const Fall faelle[] = {
        {"two standing locos", 1, 0, 0, "5", "7", "", true, 0},
        {"second equals first", 1, 0, 0, "5", "5", "2. Lok-Nr. darf nicht gleich der ersten sein!", false, 0},
        {"beyond MaxLok", 1, 0, 0, "5", "401", "2. Lok-Nr. zu groß!", false, 1},
        {"negative number", 1, 0, 0, "-4", "", "1. Lok-Nr. zu groß!", false, 1},
        {"moving loco", 1, 0, 0, "5", "9", "Lok-Nr. 9 muß Geschwindigkeit NULL haben!", false, 0},
        {"analogue loco on 6050", 1, 0, 0, "0", "7", "", true, 0},
        {"text without a number is loco 0", 1, 0, 0, "x", "7", "", true, 0},
        {"analogue loco on XpressNet", 7, 0, 3, "5", "0", "Analoge Lok-Nr. nicht möglich!", false, 1},
        {"analogue loco on DIMAX", 11, 0, 0, "0", "", "Analoge Lok-Nr. nicht möglich!", false, 1},
        {"0 with a numbered analogue loco changes nothing", 1, 3, 0, "5", "0", "", false, 0},
        {"analogue loco by its number", 1, 3, 0, "3", "7", "", true, 0},
        {"version 2 frame cannot carry loco 300", 7, 0, 2, "5", "300", "2. Lok-Nr. zu groß!", false, 1},
        {"version 3 frame carries loco 300", 7, 0, 3, "5", "300", "", true, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto& g = G();
        g.MaxLok = 400;
        // The table has to grow together with MaxLok, because an accepted number such as 300 is
        // also used as an index into it.
        g.Lok_Tab.redimPreserve(400);
        // Loco 9 is the moving one of the table of cases; its speed step stays set throughout,
        // which does no harm as just one case types 9.
        g.Lok_Tab(9).Fahrstufe = 4;
        g.DigSysNr = static_cast<int16_t>(f.digSys);
        g.Lok0_Nr = f.lok0;
        L().Lenz_Version = f.lenzVersion;
        DTrakt_Laufzustand_Ruecksetzen();
        // Clears the beep count so that f.beeps applies to this case alone.
        port.clearRecord();
        eingeben(QString::fromUtf8(f.l1), QString::fromUtf8(f.l2));
        EXPECT_EQ(frmDTrakt().lblDText.caption(), QString::fromUtf8(f.meldung));
        EXPECT_EQ(frmDTrakt().sevDTrOK.enabled(), f.ok);
        EXPECT_EQ(port.beeps(), f.beeps);
        frmDTrakt_sevDTrCanc_Click();
        EXPECT_EQ(g.Vorgang_aktiv, 0);
    }
}

TEST_F(DTraktTest, FirstEqualsSecondAndStoppedLocoAcceptedOnFocus)
{
    FrmDTrakt& w = frmDTrakt();
    // The first field stays empty here, so that typing 5 into it next is the change that finds
    // both numbers equal.
    eingeben(u""_s, u"5"_s);
    w.txtLNr1.setText(u"5"_s);
    EXPECT_EQ(w.lblDText.caption(), u"1. Lok-Nr. darf nicht gleich der zweiten sein!"_s);
    EXPECT_FALSE(w.sevDTrOK.enabled());
    G().Lok_Tab(8).Fahrstufe = 3;
    w.txtLNr1.setText(u"8"_s);
    EXPECT_FALSE(w.sevDTrOK.enabled());
    G().Lok_Tab(8).Fahrstufe = 0;
    // Writing the speed into the table does not run the number check again, so the change handler
    // is called directly; index 1 is the first field. The typed 8 is then accepted unchanged.
    frmDTrakt_txtLNr_Change(1);
    EXPECT_TRUE(w.sevDTrOK.enabled());
    EXPECT_EQ(w.lblDText.caption(), QString());
    frmDTrakt_sevDTrCanc_Click();
}

TEST_F(DTraktTest, LoadShowsTheRememberedNumbers)
{
    eingeben(u"5"_s, u"7"_s);
    frmDTrakt_sevDTrCanc_Click();
    // Loaded without typing, so the numbers checked below can come only from what the dialog kept
    // after Cancel.
    frmDTrakt().load();
    FrmDTrakt& w = frmDTrakt();
    EXPECT_EQ(w.caption(), u"  D O P P E L T R A K T I O N"_s);
    EXPECT_EQ(w.slbLNr[1].caption(), u"2. Loknummer:"_s);
    EXPECT_EQ(w.txtLNr1.text(), u"5"_s);
    EXPECT_EQ(w.txtLNr2.text(), u"7"_s);
    EXPECT_TRUE(w.optDTr[0].checked());
    EXPECT_EQ(w.tag(), u"Z"_s);
    // OK is enabled although no field was typed in, so loading has to check the remembered numbers
    // as well.
    EXPECT_TRUE(w.sevDTrOK.enabled());
    EXPECT_EQ(G().Vorgang_aktiv, -1);
    EXPECT_EQ(G().HilfeID, 42);
    frmDTrakt_sevDTrCanc_Click();
}

TEST_F(DTraktTest, ComposeAndDissolveFrames)
{
    struct Fall {
        const char* was;
        int16_t version;
        int l1, l2;
        const char* zusammen;
        const char* aufloesen;
    };
    // Version 3 sends two-byte addresses: 99 goes as 00 63, while 100 goes as C0 64 and 300 (hex
    // 12C) as C1 2C, with C0 added to the high byte. It dissolves with 00 00 as the second
    // address. Version 2 keeps both locos and changes the second byte from 05 to 04. The last byte
    // is the XOR of those before it: C3, 05, 05 and 07 give C4.
    const Fall faelle[] = {
        {"version 3, locos 99 and 100", 3, 99, 100, "E5 43 00 63 C0 64 61", "E5 43 00 63 00 00 C5"},
        {"version 3, loco 300", 3, 300, 5, "E5 43 C1 2C 00 05 4E", "E5 43 C1 2C 00 00 4B"},
        {"version 2", 2, 5, 7, "C3 05 05 07 C4", "C3 04 05 07 C5"},
    };
    vb::ScopedManualClock uhr;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto& g = G();
        g.MaxLok = 400;
        g.Lok_Tab.redimPreserve(400);
        for (int n : {f.l1, f.l2}) {
            // Both locos start from a copy of loco 1's record. The coupling is cleared after the
            // copy, so neither row 1 nor an earlier case can make them look coupled.
            g.Lok_Tab(n) = g.Lok_Tab(1);
            g.Lok_Tab(n).DoppelLok = DoppelLok_Keine;
        }
        // The station is started in the first pass and kept for the others; the version is
        // therefore set and the frame list cleared in every pass.
        if (!sim)
            station(7);
        L().Lenz_Version = f.version;
        sim->clear();
        eingeben(QString::number(f.l1), QString::number(f.l2));
        ASSERT_TRUE(frmDTrakt().sevDTrOK.enabled());
        frmDTrakt_sevDTrOK_Click();
        EXPECT_FALSE(frmDTrakt().loaded());
        EXPECT_EQ(partner(f.l1), f.l2);
        EXPECT_EQ(partner(f.l2), f.l1);
        EXPECT_EQ(dtRahmen(), std::vector<QString>{QString::fromUtf8(f.zusammen)});

        // Without this the composing frame would still be in the list, and the comparison below,
        // which expects exactly one frame, would fail.
        sim->clear();
        eingeben(QString::number(f.l1), QString::number(f.l2));
        // Choosing the second option changes the form's tag from Z to A, and the same OK handler
        // then dissolves instead of composing.
        Option_Waehlen(frmDTrakt().optDTr[1]);
        EXPECT_EQ(frmDTrakt().tag(), u"A"_s);
        frmDTrakt_sevDTrOK_Click();
        EXPECT_FALSE(frmDTrakt().loaded());
        EXPECT_EQ(partner(f.l1), DoppelLok_Keine);
        EXPECT_EQ(partner(f.l2), DoppelLok_Keine);
        EXPECT_EQ(dtRahmen(), std::vector<QString>{QString::fromUtf8(f.aufloesen)});
        // A dissolve through the station forgets the numbers.
        EXPECT_EQ(DTr_Text(1), QString());
        EXPECT_EQ(DTr_Text(2), QString());
    }
}

TEST_F(DTraktTest, OtherFamiliesKeepTheCouplingInTheTableOnly)
{
    vb::ScopedManualClock uhr;
    station6050();
    sim->clear();
    eingeben(u"5"_s, u"7"_s);
    frmDTrakt_sevDTrOK_Click();
    EXPECT_EQ(partner(5), 7);
    EXPECT_EQ(partner(7), 5);
    EXPECT_TRUE(dtRahmen(false).empty());
    EXPECT_EQ(G().Vorgang_aktiv, 0);
    eingeben(u"5"_s, u"7"_s);
    Option_Waehlen(frmDTrakt().optDTr[1]);
    frmDTrakt_sevDTrOK_Click();
    EXPECT_EQ(partner(5), DoppelLok_Keine);
    EXPECT_EQ(partner(7), DoppelLok_Keine);
    // Through the table the numbers stay for the next opening.
    EXPECT_EQ(DTr_Text(1), u"5"_s);
}

TEST_F(DTraktTest, RefusalsLeaveTheDialogOpen)
{
    vb::ScopedManualClock uhr;
    auto& g = G();
    struct Fall {
        const char* was;
        int16_t p12, p7, p5;
        bool aufloesen;
        const char* meldung;
    };
    // The dialog always holds 12 and 5. In the first case 12 already belongs to 7. In the second,
    // loco 5 stores -9 and the message still names 9, so the sign of a stored partner is not
    // shown. In the third, 12 is coupled with 9, so there is no pair 12 and 5 to dissolve.
    const Fall faelle[] = {
        {"first already coupled", 7, 12, DoppelLok_Keine, false,
         "Lok-Nr. 12 ist bereits gekoppelt mit Lok-Nr. 7 !"},
        {"second already coupled", DoppelLok_Keine, DoppelLok_Keine, -9, false,
         "Lok-Nr. 5 ist bereits gekoppelt mit Lok-Nr. 9 !"},
        {"not partners of each other", 9, DoppelLok_Keine, DoppelLok_Keine, true,
         "Diese Doppeltraktion Lok-Nr.  12 mit Lok-Nr.  5 besteht nicht!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        g.Lok_Tab(12).DoppelLok = f.p12;
        g.Lok_Tab(7).DoppelLok = f.p7;
        g.Lok_Tab(5).DoppelLok = f.p5;
        eingeben(u"12"_s, u"5"_s);
        if (f.aufloesen)
            Option_Waehlen(frmDTrakt().optDTr[1]);
        frmDTrakt_sevDTrOK_Click();
        EXPECT_TRUE(frmDTrakt().loaded());
        EXPECT_EQ(frmDTrakt().lblDText.caption(), QString::fromUtf8(f.meldung));
        // A refusal has to give the normal mouse pointer back, since the dialog stays open for a
        // correction.
        EXPECT_EQ(frmDTrakt().mousePointer(), vbDefault);
        EXPECT_EQ(g.Lok_Tab(12).DoppelLok, f.p12);
        EXPECT_EQ(g.Lok_Tab(5).DoppelLok, f.p5);
        EXPECT_EQ(g.Vorgang_aktiv, -1);
        frmDTrakt_sevDTrCanc_Click();
    }
}

TEST_F(DTraktTest, StationRefusalUndoesBothRecords)
{
    struct Fall {
        int code;
        const char* meldung;
    };
    const Fall faelle[] = {
        {0x84, "Doppeltraktion besetzt!"},
        {0x85, "Lok bereits in einer Doppeltraktion!"},
        {0x86, "Lok fährt noch (über Handregler?)"},
    };
    connectXpressNet();
    station(7);
    Interf_Einstellen();
    // As the station's start leaves it: a receive event per report.
    frmKVL().trfCom.setRThreshold(2);
    L().Lenz_Version = 3;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        // The same pair can be typed in every pass only because the refusal undoes both records. A
        // coupling left behind would bring the "bereits gekoppelt" message instead of the
        // station's.
        eingeben(u"5"_s, u"7"_s);
        // The station answers while the dialog waits for it.
        sim->sendXpressNet({0x61, f.code}, 300);
        // The reply has to be scheduled before this call, because the handler waits for the
        // station before it returns.
        frmDTrakt_sevDTrOK_Click();
        EXPECT_TRUE(frmDTrakt().loaded());
        EXPECT_EQ(frmDTrakt().lblDText.caption(), QString::fromUtf8(f.meldung));
        EXPECT_FALSE(frmDTrakt().sevDTrOK.enabled());
        EXPECT_EQ(partner(5), DoppelLok_Keine);
        EXPECT_EQ(partner(7), DoppelLok_Keine);
        frmDTrakt_sevDTrCanc_Click();
    }
}

TEST_F(DTraktTest, DrivenOnItsWidgets)
{
    vb::ScopedManualClock uhr;
    // The answer is registered before the dialog is shown, since the modal showing at the end of
    // the test runs it and returns afterwards.
    port.answerModal(u"frmDTrakt"_s, [&] {
        FrmDTraktView dialog(frmDTrakt());
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.windowTitle(), u"  D O P P E L T R A K T I O N"_s);
        auto* l1 = dialog.findChild<QLineEdit*>(u"txtLNr1"_s);
        auto* l2 = dialog.findChild<QLineEdit*>(u"txtLNr2"_s);
        auto* ok = dialog.findChild<QPushButton*>(u"sevDTrOK"_s);
        // A failed ASSERT leaves just this lambda; the checks after the modal showing still run.
        ASSERT_TRUE(l1 && l2 && ok);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(u"optDTr_0"_s)->isChecked());
        G().Lok_Tab(6).Fahrstufe = 2;
        QTest::keyClicks(l1, u"6"_s);
        EXPECT_EQ(frmDTrakt().lblDText.caption(), u"Lok-Nr. 6 muß Geschwindigkeit NULL haben!"_s);
        // A valid second number must not cover the fault of the first, so OK stays disabled.
        QTest::keyClicks(l2, u"7"_s);
        EXPECT_FALSE(ok->isEnabled());
        // Stopped meanwhile: focusing the field again accepts it.
        G().Lok_Tab(6).Fahrstufe = 0;
        // The focus event is sent by hand, so the step does not depend on the window really
        // receiving the keyboard focus.
        QFocusEvent hinein(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(l1, &hinein);
        EXPECT_TRUE(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QApplication::processEvents();
    });
    frmDTrakt_Zeigen();
    EXPECT_EQ(partner(6), 7);
    EXPECT_EQ(partner(7), 6);
    EXPECT_FALSE(frmDTrakt().loaded());
}

} // namespace
} // namespace kvl::testing

namespace kvl::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// The options menu's items 6 and 8 (and their tool-bar buttons, which name
// the same windows) show their dialogs modally; Ctrl+F12's window, the
// occupation dialog and the model clock are reachable by name or hook.
TEST_F(PanelTest, RunDialogsAreRegisteredForTheirMenusKeysAndHooks)
{
    for (const char* name : {"frmKBel", "frmDTrakt", "frmStUhr", "frmTKo"})
        EXPECT_TRUE(Fenster_Angemeldet(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(editorHooks().frmKBel_Zeigen);
    EXPECT_TRUE(engineHooks().frmUhr_Zeigen);
    // Each answer is prepared before its menu click, because the click shows the dialog modally.
    port.answerModal(u"frmStUhr"_s, [] { frmStUhr().sevBef[1].click(); });
    frmKVL_OptMen_Click(6);
    port.answerModal(u"frmDTrakt"_s, [] { frmDTrakt().sevDTrCanc.click(); });
    frmKVL_OptMen_Click(8);
    // An empty result means both prepared answers were used, so items 6 and 8 really opened these
    // two dialogs.
    EXPECT_EQ(port.unmet(), QString());
}

} // namespace
} // namespace kvl::testing
