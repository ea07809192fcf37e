// The frame of the operating-data view: opening, choosing a page, Refresh,
// resizing, help and keys.
#include "reports_fixture.h"

#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/forms/frm_dru.h"
#include "kvl2001/services/small_helpers.h"

namespace kvl::reports_test {

class AnzFenster : public ReportsTest {};

TEST_F(AnzFenster, OpensTopMostWithNoPageAndRefreshIdle)
{
    Anz_Zeigen();
    FrmAnz& f = frmAnz();
    EXPECT_EQ(f.caption(), u"  Betriebsdaten - Ansicht"_s);
    EXPECT_TRUE(f.extra(FensterOnTop_Eigenschaft).toBool());
    EXPECT_EQ(f.tag(), u"-1"_s);
    for (int i = 0; i < Anz_Seiten; ++i) {
        EXPECT_FALSE(f.fgrAnz[static_cast<std::size_t>(i)].visible());
        EXPECT_EQ(f.picAnzTyp[i].tag(), u"0"_s);
    }
    EXPECT_EQ(G().HilfeID, 24);
    // Index 1 is Refresh. With the tag at -1 there is no page to refill, and the click must not
    // choose one.
    sevBOK_Click(1);
    EXPECT_EQ(f.tag(), u"-1"_s);
}

TEST_F(AnzFenster, ChoosingAPageShowsItAloneAndRefreshShowsLaterChanges)
{
    G().Max_KontNr = 2;
    kontakt(1);
    Anz_Zeigen();
    FrmAnz& f = frmAnz();
    // The second round clicks the page that is already chosen: it must stay visible and keep the
    // tag 1, not toggle off.
    for (int klick = 0; klick < 2; ++klick) {
        picAnzTyp_Click(3);
        for (int i = 0; i < Anz_Seiten; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(f.fgrAnz[static_cast<std::size_t>(i)].visible(), i == 3);
            EXPECT_EQ(f.picAnzTyp[i].tag(), i == 3 ? u"1"_s : u"0"_s);
        }
    }
    EXPECT_EQ(f.tag(), u"3"_s);
    EXPECT_EQ(f.lblAuswahl.caption(), G().Seiten_Titel(3));
    EXPECT_EQ(G().HilfeID, 26);
    // Row 0 holds the captions, so one placed contact makes two rows.
    EXPECT_EQ(f.fgrAnz[3].rows(), 2);
    // This contact is entered after the page was filled; the grid takes it up through the Refresh
    // click, giving the captions plus two contacts.
    kontakt(2).Bemerkung = QStringLiteral("neu");
    sevBOK_Click(1);
    EXPECT_EQ(f.fgrAnz[3].rows(), 3);
    EXPECT_EQ(f.fgrAnz[3].textMatrix(2, 8), u"neu"_s);
    EXPECT_FALSE(f.vsbFNr.visible());
}

TEST_F(AnzFenster, ResizeKeepsTheSmallestSizeAndTheGridsAndCloseButtonFollow)
{
    Anz_Zeigen();
    FrmAnz& f = frmAnz();
    // Both requested sizes lie below the limits, so the width goes from 3000 to 6800 and the
    // height from 1000 to 2600.
    f.move(f.left(), f.top(), 3000, 1000);
    EXPECT_EQ(f.width(), 6800);
    EXPECT_EQ(f.height(), 2600);
    // The controls sit on a scale 15 times coarser than the form's. The expected values come from
    // the inner size of the clamped form, so they need no fixed border width.
    const int breite = f.scaleWidth() / 15;
    const int hoehe = f.scaleHeight() / 15;
    for (const vb::Grid& g : f.fgrAnz) {
        EXPECT_EQ(g.width(), breite - 40);
        EXPECT_EQ(g.height(), hoehe - 120);
        EXPECT_EQ(g.left(), 20);
        EXPECT_EQ(g.top(), 60);
    }
    EXPECT_EQ(f.Linie[1].top(), hoehe - 50);
    EXPECT_EQ(f.sevBOK[0].left() + f.sevBOK[0].width(), breite - 20);
    EXPECT_EQ(f.sevBOK[0].top(), hoehe - 46);
    // The selector works with negative slot numbers, slot 2 being -2, so its lower end is minus
    // AnzFpl.
    EXPECT_EQ(f.vsbFNr.min(), -G().AnzFpl);
}

TEST_F(AnzFenster, CloseUnloadsAndAnotherKeyOnAButtonBeeps)
{
    Anz_Zeigen();
    FrmAnz& f = frmAnz();
    int16_t taste = 'x';
    sevBOK_KeyPress(0, taste);
    EXPECT_TRUE(f.loaded());
    EXPECT_EQ(port.beeps(), 1);
    // 13 is the Enter key, which closes the view from this button.
    taste = 13;
    sevBOK_KeyPress(0, taste);
    EXPECT_FALSE(f.loaded());
    // Opened again it shows no page.
    Anz_Zeigen();
    EXPECT_EQ(f.tag(), u"-1"_s);
}

} // namespace kvl::reports_test

#include "kvl2001/mainwindow/help_menu.h"
#include "kvl2001/services/window_registry.h"

namespace kvl::reports_test {

TEST_F(AnzFenster, MenuItemsAndToolButtonsOpenTheViewAndThePrintWindowOnlyWithAPrinter)
{
    for (int i : {0, 1})
        EXPECT_TRUE(Menue_Fenster_Angemeldet(u"DokMen"_s, i)) << i;
    for (int k : {9, 10})
        EXPECT_TRUE(Menue_Fenster_Angemeldet(u"tbAllg"_s, k)) << k;
    frmKVL_DokMen_Click(0);
    EXPECT_TRUE(frmAnz().loaded());
    EXPECT_TRUE(frmAnz().visible());
    int drucker = 0;
    // The hook reads the local variable by reference at each call, so setting it to 1 below is
    // enough to make a printer appear.
    mainWindowHooks().Drucker_Anzahl = [&] { return drucker; };
    frmKVL_DokMen_Click(1);
    EXPECT_FALSE(frmDru().loaded());
    drucker = 1;
    frmKVL_DokMen_Click(1);
    EXPECT_TRUE(frmDru().loaded());
    EXPECT_EQ(frmDru().lblFont.caption(), u"Arial  10"_s);
}

} // namespace kvl::reports_test
