// The contact occupation dialog: its field checks, occupying and freeing a
// contact (record, feedback image, coupled contact, contact events) and the
// way out by Cancel; once on its real widgets.

#include "panel_fixture.h"

#include "kvl2001/core/jobs.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_kbel.h"
#include "kvl2001/panel/frm_kbel_view.h"
#include "kvl2001/panel/kbel_dialog.h"
#include "kvl2001/panel/run_dialog_views.h"
#include "platform/rare32.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>

namespace kvl::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// Opens the contact occupation dialog with or without a preset contact, fills its two fields and
// checks what OK or Cancel leaves behind. SetUp makes all contacts placed and free, except contact
// 12, which loco 7 occupies. OK writes the contact record, the feedback bit and the coupled
// contact, and may file contact events, which ereignisse collects. Both ways out must restore the
// receive threshold, the status picture and Vorgang_aktiv, which verlassenGeprueft checks.
class KBelTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        auto& g = G();
        for (int c = 1; c <= g.Max_KontNr; ++c) {
            Kont_Satz& k = g.Kont_Tab(c);
            k.Art = 3;
            k.KontArt = 3;
            // State 2 with loco -1 is a free contact, state 3 an occupied one; freeing a contact
            // has to bring back exactly this pair.
            k.Stat = 2;
            k.Loco = -1;
        }
        g.Kont_Tab(12).Loco = 7;
        g.Kont_Tab(12).Stat = 3;
        // Longer than the dialog shows: the name appears in capitals and cut to 15 characters, as
        // "BR 218 MIT LANG".
        g.Lok_Tab(7).Kurzname = u"br 218 mit langem Namen"_s;
        g.Lok_Tab(0).Kurzname = u"analog"_s;
        // Differs from the 0 that the open dialog sets, so the tests can see whether the old
        // threshold comes back.
        frmKVL().trfCom.setRThreshold(4);
        Auftraege_Init();
    }
    void oeffnen(int16_t kontakt)
    {
        G().Akt_KontNr = kontakt;
        frmKBel_Zeigen();
    }
    std::vector<Zeitauftrag_Satz> ereignisse()
    {
        std::vector<Zeitauftrag_Satz> out;
        const auto& t = G().Zeitauftrag_Tab;
        // Takes rows that have a contact and a time from 0 to below 99999; other rows do not count
        // as filed events.
        for (int i = 1; i <= t.ubound(); ++i)
            if (t(i).KontNr != 0 && t(i).Zeit >= 0.0f && t(i).Zeit < 99999.0f)
                out.push_back(t(i));
        return out;
    }
    void verlassenGeprueft()
    {
        EXPECT_FALSE(frmKBel().loaded());
        EXPECT_FALSE(frmKBel().visible());
        EXPECT_EQ(frmKVL().trfCom.rThreshold(), 4);
        EXPECT_EQ(G().Vorgang_aktiv, 0);
        EXPECT_EQ(frmKVL().picBelegt.picture(), u"Belegt_off"_s);
    }
};

TEST_F(KBelTest, OpenedFromTheBarOrTheDiagram)
{
    // With 0 as the current contact the number field is open for typing; a real contact number is
    // entered for the user and locked.
    oeffnen(0);
    FrmKBel& w = frmKBel();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.caption(), u" Belegen/Freigeben Kontaktgleis"_s);
    EXPECT_EQ(w.lblKBem.caption(), u"von 1 bis max. 64)"_s);
    EXPECT_EQ(w.slbLokNr.caption(), u" wird belegt mit Lok-Nr.:"_s);
    EXPECT_TRUE(w.txtKonNr.enabled());
    EXPECT_EQ(w.txtKonNr.text(), QString());
    EXPECT_FALSE(w.sevKOK.enabled());
    EXPECT_EQ(G().Vorgang_aktiv, -1);
    EXPECT_EQ(frmKVL().trfCom.rThreshold(), 0);
    // The form's tag keeps the threshold found at the first showing. A second showing finds 0
    // there and must not store it, or Cancel would leave reception at 0.
    EXPECT_EQ(w.tag(), u"4"_s);
    EXPECT_EQ(G().HilfeID, 91);
    EXPECT_EQ(Fokus_Letzter(), &w.txtKonNr);
    EXPECT_EQ(frmKVL().picBelegt.picture(), u"Belegt_on"_s);
    // Shown again while open: the threshold kept at the first showing returns.
    frmKBel_Zeigen();
    frmKBel_sevKCanc_Click();
    verlassenGeprueft();

    // A right click on an occupied contact: the contact is locked, its loco shown.
    oeffnen(12);
    EXPECT_FALSE(w.txtKonNr.enabled());
    EXPECT_EQ(w.txtKonNr.text(), u"12"_s);
    EXPECT_TRUE(w.sevKOK.enabled());
    EXPECT_EQ(w.txtKLokNr.text(), u"7"_s);
    EXPECT_EQ(w.lblKonBem.caption(), u"BR 218 MIT LANG"_s);
    EXPECT_EQ(Fokus_Letzter(), &w.txtKLokNr);
}

TEST_F(KBelTest, FieldChecks)
{
    struct Fall {
        const char* was;
        int16_t lok0;
        const char* kontakt;
        const char* lok;
        bool ok;
        int beeps;
        const char* name;
    };
    // The highest contact is 64, so 65 is the first one refused, and with 121 as the first loco
    // beyond MaxLok the limit is 120. An empty loco field is valid, as it means freeing. With the
    // analogue loco numbered 3, the input 3 shows the name from record 0, while 0 disables OK
    // without a beep.
    const Fall faelle[] = {
        {"contact 0", 0, "0", "", false, 1, ""},
        {"negative contact", 0, "-3", "", false, 1, ""},
        {"contact beyond the highest", 0, "65", "", false, 1, ""},
        {"free contact, empty loco field", 0, "5", "", true, 0, ""},
        {"occupied contact shows its loco", 0, "12", "", true, 0, "BR 218 MIT LANG"},
        {"loco beyond MaxLok", 0, "5", "121", false, 1, ""},
        {"negative loco", 0, "5", "-7", false, 1, ""},
        {"a loco", 0, "5", "7", true, 0, "BR 218 MIT LANG"},
        {"analogue loco number 0", 0, "5", "0", true, 0, "ANALOG"},
        {"text without a number reads 0", 0, "5", "abc", true, 0, "ANALOG"},
        {"analogue loco by its number", 3, "5", "3", true, 0, "ANALOG"},
        {"0 is no loco when the analogue loco has a number", 3, "5", "0", false, 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        G().Lok0_Nr = f.lok0;
        oeffnen(0);
        // Cleared after opening, so that the count covers the typing alone.
        port.clearRecord();
        FrmKBel& w = frmKBel();
        w.txtKonNr.setText(QString::fromUtf8(f.kontakt));
        // An empty entry leaves the loco field as the contact check filled it, which is how
        // contact 12 comes to show the name of loco 7.
        if (*f.lok)
            w.txtKLokNr.setText(QString::fromUtf8(f.lok));
        EXPECT_EQ(w.sevKOK.enabled(), f.ok);
        EXPECT_EQ(port.beeps(), f.beeps);
        EXPECT_EQ(w.lblKonBem.caption(), QString::fromUtf8(f.name));
        frmKBel_sevKCanc_Click();
    }
}

TEST_F(KBelTest, OccupyUnderContactControlFilesBothEvents)
{
    // Event times are seconds since midnight: 10:00 is 10 * 3600 = 36000. The coupled contact 6
    // follows after the Sperrzeit of contact 5, at 36000 + 4 = 36004.
    vb::ScopedManualClock uhr(QDateTime(QDate(2004, 3, 1), QTime(10, 0)));
    auto& g = G();
    g.Kont_Tab(5).KoppelKont = 6;
    g.Kont_Tab(5).Sperrzeit = 4;
    g.AktLokNr = 9;
    oeffnen(0);
    frmKBel().txtKonNr.setText(u"5"_s);
    frmKBel().txtKLokNr.setText(u"7"_s);
    frmKBel_sevKOK_Click();
    EXPECT_EQ(g.Kont_Tab(5).Loco, 7);
    EXPECT_EQ(g.Kont_Tab(5).Stat, 3);
    EXPECT_EQ(g.Kont_Tab(6).Stat, 3);
    // The feedback image counts bits from 0, so contact 5 is bit 4.
    EXPECT_EQ(vb::GetBit(g.BufTrn, 4), 1);
    const auto e = ereignisse();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].KontNr, 5);
    EXPECT_EQ(e[0].NeuStat, 3);
    EXPECT_FLOAT_EQ(e[0].Zeit, 36000.0f);
    EXPECT_EQ(e[1].KontNr, 6);
    EXPECT_FLOAT_EQ(e[1].Zeit, 36004.0f);
    // The loco entered in the dialog must not replace the one currently selected.
    EXPECT_EQ(g.AktLokNr, 9);
    verlassenGeprueft();
}

TEST_F(KBelTest, OccupyAndFreeCases)
{
    struct Fall {
        const char* was;
        int16_t fplBetrieb;
        float sperrEnde;
        int16_t koppelArt; // kind of coupled contact 13, 0 = not placed
        const char* lok;
        int16_t loco, stat, koppelStat;
        size_t ereignisse;
    };
    // Occupying normally files two events, for contact 12 and its partner 13. Schedule control
    // files none. A pending SperrEnde drops the event of 12 and leaves one. With partner kind 0,
    // contact 13 keeps state 2 but both events are still filed. An empty loco frees both contacts
    // and files none.
    const Fall faelle[] = {
        {"schedule control files nothing", 1, 0.0f, 3, "4", 4, 3, 3, 0},
        {"a locked contact files no event of its own", 0, 88888.0f, 3, "4", 4, 3, 3, 1},
        {"an unplaced coupled contact keeps its state, not its event", 0, 0.0f, 0, "4", 4, 3, 2, 2},
        {"freeing files nothing", 0, 0.0f, 3, "", -1, 2, 2, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto& g = G();
        // Starts each case with a fresh job table, so that events of an earlier case are not
        // counted.
        Auftraege_Init();
        g.Fpl_Betrieb = f.fplBetrieb;
        Kont_Satz& k = g.Kont_Tab(12);
        // k refers to the row in the table itself, so the checks after OK read what the dialog
        // wrote there.
        k = Kont_Satz{};
        k.Art = 3;
        k.KontArt = 3;
        k.Loco = 7;
        k.Stat = 3;
        // The lock flag is set in every case so that freeing can be seen to clear it, along with
        // SperrEnde.
        k.Gesperrt = -1;
        k.SperrEnde = f.sperrEnde;
        k.KoppelKont = 13;
        g.Kont_Tab(13).Art = f.koppelArt;
        g.Kont_Tab(13).Stat = 2;
        g.Kont_Tab(13).SperrEnde = 0.0f;
        // Bit 11 belongs to contact 12 and starts as occupied; freeing must clear it, occupying
        // must leave it set.
        vb::SetBit(g.BufTrn, 11, 1);
        oeffnen(12);
        // The dialog has already filled in loco 7 here. Setting an empty text removes it and turns
        // OK into freeing.
        frmKBel().txtKLokNr.setText(QString::fromUtf8(f.lok));
        frmKBel_sevKOK_Click();
        EXPECT_EQ(k.Loco, f.loco);
        EXPECT_EQ(k.Stat, f.stat);
        EXPECT_EQ(g.Kont_Tab(13).Stat, f.koppelStat);
        EXPECT_EQ(vb::GetBit(g.BufTrn, 11), f.stat == 3 ? 1 : 0);
        EXPECT_EQ(ereignisse().size(), f.ereignisse);
        if (f.stat == 2) {
            EXPECT_EQ(k.Gesperrt, 0);
            EXPECT_EQ(k.SperrEnde, 0.0f);
        }
        verlassenGeprueft();
    }
}

TEST_F(KBelTest, TypedOnItsWidgets)
{
    QPointer<QWidget> ansicht;
    // The factory has to be set before the dialog is shown, because the showing is what creates
    // the view and fills ansicht.
    Ansicht_Fabrik_Setzen(u"frmKBel"_s, [&] {
        ansicht = new FrmKBelView(frmKBel());
        return ansicht.data();
    });
    oeffnen(0);
    ASSERT_TRUE(ansicht);
    QApplication::processEvents();
    EXPECT_TRUE(ansicht->isVisible());
    auto* kontakt = ansicht->findChild<QLineEdit*>(u"txtKonNr"_s);
    auto* lok = ansicht->findChild<QLineEdit*>(u"txtKLokNr"_s);
    auto* ok = ansicht->findChild<QPushButton*>(u"sevKOK"_s);
    ASSERT_TRUE(kontakt && lok && ok);
    QTest::keyClicks(kontakt, u"20"_s);
    QTest::keyClick(kontakt, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Fokus_Letzter(), &frmKBel().txtKLokNr) << "Enter moves on to the loco";
    QTest::keyClicks(lok, u"7"_s);
    EXPECT_EQ(frmKBel().lblKonBem.caption(), u"BR 218 MIT LANG"_s);
    // A key on OK does nothing; the click stores.
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_TRUE(frmKBel().loaded());
    QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(G().Kont_Tab(20).Loco, 7);
    EXPECT_EQ(G().Kont_Tab(20).Stat, 3);
    EXPECT_FALSE(ansicht->isVisible());
    verlassenGeprueft();
    // The factory holds a reference to the local ansicht, so it must be removed before the test
    // returns.
    Ansicht_Fabrik_Setzen(u"frmKBel"_s, {});
}

} // namespace
} // namespace kvl::testing
