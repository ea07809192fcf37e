// The loco controls of a page and the line boxes' number checks.

#include "editors_fixture.h"

#include "kvl2001/editors/frm_kont_view.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"

#include <QRadioButton>
#include <QTest>

namespace kvl::editors_test {
namespace {

using KontLok = EditorsTest;

// Takes one loco line through its whole range of states. The typed loco and the speed kind
// together set the lower end of the scroll range, and the scroll value sets the text: negative
// values are speeds, positive ones special codes. The order matters, because each step starts from
// the kind, loco and value the last one left.
TEST_F(KontLok, SpeedRangeFollowsLocoAndKindAndTheDisplayShowsTheSpecialValues)
{
    lok(7, 28, 28);
    FrmKont& f = neuOeffnen();
    KontSeite& s = f.seite[0];
    s.chkStell[4].setChecked(true);
    EXPECT_EQ(Fokus_Letzter(), &s.txbStell[4]);
    s.txbStell[4].setText(u"7"_qs);
    // Loco 7 was set up with 28 steps, and speeds run downwards, so the range starts at -28.
    EXPECT_EQ(s.vsbGeschw.min(), -28);
    EXPECT_EQ(s.txbGeschw.text(), u"===="_qs);
    EXPECT_TRUE(s.fraRicht.visible());
    EXPECT_TRUE(f.seite[0].fraFunkt.visible());
    s.vsbGeschw.setValue(2);
    EXPECT_EQ(s.txbGeschw.text(), u"ALT"_qs);
    s.vsbGeschw.setValue(5);
    EXPECT_EQ(s.txbGeschw.text(), u" H"_qs);
    Option_Waehlen(s.optGsArt[1]);
    EXPECT_EQ(s.vsbGeschw.min(), -99);
    EXPECT_EQ(s.txbGeschw.text(), u"0"_qs);
    s.vsbGeschw.setValue(-45);
    EXPECT_EQ(s.txbGeschw.text(), u"45%"_qs);
    EXPECT_TRUE(s.txbVz.visible());
    s.txbVz.setText(u"x"_qs);
    EXPECT_EQ(s.txbVz.text(), QString());
    // This is the total count, so it also shows that none of the steps before the wrong sign
    // beeped.
    EXPECT_EQ(port.beeps(), 1);
    s.vsbGeschw.setValue(2);
    // The percent kind has no place for the value 3, so the form changes to the absolute kind and
    // starts it at 0 instead of keeping the 3.
    s.vsbGeschw.setValue(3);
    EXPECT_TRUE(s.optGsArt[0].checked()) << "a standard speed selects the absolute kind";
    EXPECT_EQ(s.vsbGeschw.value(), 0);
    EXPECT_EQ(s.txbGeschw.text(), u"0"_qs);

    // Another digit resets the line to "no change".
    Option_Waehlen(s.optRicht[2]);
    s.txbStell[4].setText(u"70"_qs);
    EXPECT_EQ(s.vsbGeschw.value(), 1);
    EXPECT_TRUE(s.optRicht[0].checked());
    EXPECT_EQ(s.fraRicht.tag(), u"0"_qs);

    // A number above the highest loco is cut to 80, not emptied.
    s.txbStell[4].setText(u"99"_qs);
    EXPECT_EQ(s.txbStell[4].text(), u"80"_qs);
    s.txbStell[4].setText(u"?"_qs);
    Option_Waehlen(s.optGsArt[0]);
    // For "?" the loco is not known in advance, so the widest range of 126 steps applies.
    EXPECT_EQ(s.vsbGeschw.min(), -126);
    EXPECT_TRUE(s.txbK2.visible());

    Texte_Englisch();
    // The special texts follow the language when the value changes, so setting it after the switch
    // shows the English word.
    s.vsbGeschw.setValue(2);
    EXPECT_EQ(s.txbGeschw.text(), u"OLD"_qs);
}

// Runs the same scroll values on both pages with a different loco on each: loco 7 with serial
// functions on OCCUPIED, loco 8 without functions on FREE. The checks against frei() therefore
// cover the loco and the page together.
TEST_F(KontLok, FunctionDisplayByKeyIconHaltAndNone)
{
    lok(7).SeriellFkt = -1;
    lok(8).AnzFkt = 0;
    FrmKont& f = neuOeffnen();
    for (KontSeite* s : {&f.seite[0], &f.seite[1]}) {
        s->chkStell[4].setChecked(true);
        s->txbStell[4].setText(s->frei() ? u"8"_qs : u"7"_qs);
        // Negative values are function keys, so -3 is F3; 0 is the emergency stop, 1 no function,
        // and 9 a function chosen by its picture, shown as " ? ".
        s->vsbFunkt.setValue(-3);
        EXPECT_EQ(s->txbFunkt.text(), u"F3"_qs);
        EXPECT_EQ(s->picFunkt.picture(), frmAbl().sevFunktZ[3].picture());
        EXPECT_EQ(s->optFunkt[0].visible(), s->frei()) << "serial locos switch without on/off";
        EXPECT_EQ(s->picFunkt.visible(), !s->frei()) << "the page FREE hides the key of a loco without functions";
        s->vsbFunkt.setValue(0);
        EXPECT_EQ(s->labTxt4.caption(), u"NOTHALT"_qs);
        EXPECT_EQ(s->picFunkt.picture(), frmKVL().picNothalt.picture());
        s->vsbFunkt.setValue(1);
        EXPECT_EQ(s->labTxt4.caption(), u"ohne Funktion"_qs);
        EXPECT_EQ(s->picFunkt.picture(),
                  s->frei() ? frmAbl().sevFunkt[0].picture() : f.picBfr_Funkt_a.picture());
        s->vsbFunkt.setValue(9);
        EXPECT_EQ(s->txbFunkt.text(), u" ? "_qs);
        EXPECT_EQ(s->labTxt3.caption(), u"Funktion über Bild:"_qs);
    }
    EXPECT_EQ(f.seite[0].vsbFunkt.min(), -12) << "functions F1 to F12 only";
}

TEST_F(KontLok, LineChecksAndTheLocoBoxTip)
{
    FrmKont& f = neuOeffnen();
    KontSeite& s = f.seite[0];
    // The 0 is typed while the line is still off; switching the line on has to clear it.
    s.txbStell[4].setText(u"0"_qs);
    s.chkStell[4].setChecked(true);
    EXPECT_EQ(s.txbStell[4].text(), QString()) << "a 0 left in the box is emptied";
    s.txbStell[4].setText(u"x1"_qs);
    EXPECT_EQ(s.txbStell[4].text(), QString());
    s.txbStell[4].setText(u"x"_qs);
    // A lone "x" is taken as a "?" would be and opens the box for the contact, while "x1" above
    // was refused.
    EXPECT_TRUE(s.txbK2.visible());
    int16_t b = 0, sh = 0;
    s.txbStell[4].mouseMove(b, sh, 1, 1);
    EXPECT_EQ(s.txbStell[4].toolTip(), u"Lok-Nr. 0 bis80 oder ein ?"_qs);
    s.chkStell[5].setChecked(true);
    Option_Waehlen(s.optFSt[4]);
    s.txbMarkFst[1].setText(u"7"_qs);
    // Switching the marker line off puts its option back to 5 and empties the route box, so no
    // half-filled line is left behind.
    s.chkStell[5].setChecked(false);
    EXPECT_TRUE(s.optFSt[5].checked());
    EXPECT_EQ(s.txbMarkFst[1].text(), QString());
    EXPECT_FALSE(s.labTxt(11).visible());
    s.chkStell[4].setChecked(false);
    EXPECT_FALSE(s.txbK2.visible());
    EXPECT_FALSE(s.fraFunkt.visible());
}

} // namespace
} // namespace kvl::editors_test

namespace kvl::editors_test {
namespace {

TEST_F(KontLok, ClickingTheSelectedSpeedKindKeepsTheSpeed)
{
    lok(7);
    FrmKont& f = neuOeffnen();
    FrmKontView dialog(f);
    dialog.show();
    KontSeite& s = f.seite[0];
    s.chkStell[4].setChecked(true);
    s.txbStell[4].setText(u"7"_qs);
    // A value other than 0 is needed: running the kind's handler again would set it to 0 and show
    // up.
    s.vsbGeschw.setValue(-5);
    auto* absolut = dialog.findChild<QRadioButton*>(u"optGsArt_0"_qs);
    ASSERT_NE(absolut, nullptr);
    // The click goes to the left edge, on the button's circle, because the middle of a wide radio
    // button may lie outside the area that reacts.
    QTest::mouseClick(absolut, Qt::LeftButton, {}, QPoint(6, absolut->height() / 2));
    EXPECT_EQ(s.vsbGeschw.value(), -5) << "the user's click on the selected kind runs nothing";
    EXPECT_TRUE(absolut->isChecked());
    auto* prozent = dialog.findChild<QRadioButton*>(u"optGsArt_1"_qs);
    QTest::mouseClick(prozent, Qt::LeftButton, {}, QPoint(6, prozent->height() / 2));
    EXPECT_EQ(s.vsbGeschw.min(), -99);
    EXPECT_EQ(s.vsbGeschw.value(), 0);
    EXPECT_FALSE(absolut->isChecked());
}

} // namespace
} // namespace kvl::editors_test

namespace kvl::editors_test {
namespace {

TEST_F(KontLok, TheFreePagesTestButtonFollowsAClickOnItsLabel)
{
    FrmKont& f = neuOeffnen();
    FrmKontView dialog(f);
    dialog.show();
    KontSeite& r = f.seite[1];
    KontSeite& b = f.seite[0];
    b.labWAV.setCaption(u"C:\\\\a.wav"_qs);
    // The first caption makes this one a real change, back to the text shown when no file is
    // chosen, which switches the test button off.
    b.labWAV.setCaption(u"*.WAV"_qs);
    EXPECT_FALSE(b.sevTon.enabled()) << "the page OCCUPIED follows every caption change";
    EXPECT_TRUE(r.sevTon.enabled());
    // The FREE page is brought to the front first, so its label can receive the click.
    Option_Waehlen(f.optBel_Frei[1]);
    QWidget* label = dialog.findChild<QWidget*>(u"labBfr_WAV"_qs);
    ASSERT_NE(label, nullptr);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_FALSE(r.sevTon.enabled()) << "the page FREE follows a click on its label";
}

} // namespace
} // namespace kvl::editors_test
