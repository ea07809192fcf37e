// The route dialog on its real widgets while the real diagram editor is
// open: a right click on a route symbol opens it, picks by mouse on the
// diagram define the route, the hover brings it back taking nothing, and OK
// stores the route as picked.

#include "mainwindow/editor_mouse_fixture.h"

#include "kvl2001/editors/frm_fst_view.h"
#include "kvl2001/editors/fst_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace kvl::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Puts a small diagram under the mouse and the real dialog view over the form object frmFSt().
// Clicks on the diagram go through the editor, button presses and typing go through widgets found
// by name, and results are read from the route tables, where record 0 holds the route being picked
// and record 1 the stored one. The view factory and the route run state live outside the fixture,
// so SetUp installs them after the base fixture is ready and TearDown clears them before the base
// is torn down.
class FStWidgets : public EditorMouseTest {
protected:
    void SetUp() override
    {
        EditorMouseTest::SetUp();
        FSt_Laufzustand_Ruecksetzen();
        FSt_Ansicht_Setzen([] { return new FrmFStView(frmFSt()); });
        auto& g = G();
        symbol(1, 17, 80, 104, 132, 3);
        symbol(2, 17, 440, 104, 132, 9);
        symbol(3, 21, 200, 160, 142, 3, 2);
        g.Sym_Anzahl = 3;
        magnet(17, 6, 280, 104, 2);
        magnet(18, 6, 320, 104, -3);
        magnet(19, 27, 360, 200, 2);
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT leaves the dialog loaded. Cancelling closes it, and
        // pending deletions are delivered before the view factory is cleared.
        if (frmFSt().loaded())
            frmFSt().sevFCanc.click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FSt_Ansicht_Setzen({});
        FSt_Laufzustand_Ruecksetzen();
        EditorMouseTest::TearDown();
    }

    static void symbol(int n, int16_t art, int32_t x, int32_t y, int16_t code, int16_t richtung, int16_t laenge = 1)
    {
        Sym_Satz& s = G().Sym_Tab(n);
        s.Art = art;
        s.X = x;
        s.Y = y;
        s.CodeNr = code;
        s.Richtung = richtung;
        s.Laenge = laenge;
    }
    static void magnet(int n, int16_t art, int32_t x, int32_t y, int16_t grund)
    {
        Mag_Satz& m = G().Mag_Tab(n);
        m.Art = art;
        m.Typ = art == 27 ? 153 : 41;
        m.X = x;
        m.Y = y;
        m.Richtung = 3;
        m.Grundstellung = grund;
    }

    static QWidget* dialog()
    {
        // A closed dialog may stay among the top-level widgets until it is deleted, so the hidden
        // flag decides whether it counts as open.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmFSt"_s && !w->testAttribute(Qt::WA_WState_Hidden))
                return w;
        return nullptr;
    }
    template <class W>
    static W* feld(const QString& name)
    {
        // The dialog is looked up anew on each call, so no pointer is kept across its closing. The
        // result is null without an open dialog or without a child of that name and type.
        QWidget* d = dialog();
        return d ? d->findChild<W*>(name) : nullptr;
    }
    static void druecke(const char* name)
    {
        auto* b = feld<QWidget>(QString::fromLatin1(name));
        // An ASSERT in a helper returns from the helper only: the test records the failure and
        // carries on.
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void tippe(const char* name, const QString& text)
    {
        auto* e = feld<QLineEdit>(QString::fromLatin1(name));
        ASSERT_NE(e, nullptr) << name;
        // With the old text selected, the first key replaces it. The keys arrive one by one, so
        // handlers see each intermediate text.
        e->selectAll();
        QTest::keyClicks(e, text);
        QApplication::processEvents();
    }
};

TEST_F(FStWidgets, RouteDefinedByMouseIsStoredAsPicked)
{
    auto& g = G();
    klick(Qt::RightButton, {80, 104});
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog()->windowType(), Qt::Tool);
    EXPECT_FALSE(dialog()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(feld<QLineEdit>(u"txtFStNr"_s)->text(), u"1"_s);
    EXPECT_NE(feld<QWidget>(u"lblLab_9"_s), nullptr);
    druecke("sevFAcc");
    klick(Qt::LeftButton, {440, 104});
    EXPECT_EQ(g.FSt_Kopf(0).ZielX, 440);
    druecke("sevFAcc");

    // One pixel beside magnet 17 in both directions; the pick must still find it.
    klick(Qt::LeftButton, {281, 105});
    EXPECT_EQ(g.FSt_Elemente(1, 0).MagNr, 17);
    tippe("txtWZeit", u"3"_s);
    druecke("sevFAcc");
    klick(Qt::LeftButton, {320, 104});
    // Magnet 18 rests at -3, which shows as row 1. Clicking row 0 must turn the wanted position
    // into -2, so the list and not the rest position decides.
    EXPECT_EQ(feld<QListWidget>(u"lstStel"_s)->currentRow(), 1);
    QTest::mouseClick(feld<QListWidget>(u"lstStel"_s)->viewport(), Qt::LeftButton, {},
                      feld<QListWidget>(u"lstStel"_s)->visualItemRect(feld<QListWidget>(u"lstStel"_s)->item(0)).center());
    QApplication::processEvents();
    EXPECT_EQ(g.FSt_Elemente(2, 0).SollStellung, -2);
    druecke("sevFAcc");
    klick(Qt::LeftButton, {360, 200});
    EXPECT_EQ(g.FSt_Elemente(3, 0).MagNr, 19);
    druecke("sevFAcc");
    klick(Qt::LeftButton, {200, 160});
    // A symbol is stored under its negated number, symbol 3 as -3, which keeps it apart from
    // magnet 3.
    EXPECT_EQ(g.FSt_Elemente(4, 0).MagNr, -3);
    druecke("sevFAcc");

    // A click beside every symbol is ignored.
    klick(Qt::LeftButton, {600, 300});
    EXPECT_EQ(g.FSt_Elemente(5, 0).MagNr, 0);

    // The hover tick raises the dialog and takes nothing.
    ED().FSt_OhneWahl = -1;
    // The search state names magnet 17, so a tick that did take a pick would fill the empty
    // element 5.
    PZ().Such_Nr = 17;
    PZ().Such_Art = 6;
    ED().Such_Gewaehlt = -1;
    editorHooks().FSt_Dialog();
    EXPECT_EQ(g.FSt_Elemente(5, 0).MagNr, 0);

    // Scrolling over the elements changes nothing.
    std::vector<FSt_El_Satz> vorher;
    for (int e = 1; e <= 4; ++e)
        vorher.push_back(g.FSt_Elemente(e, 0));
    auto* bar = feld<QScrollBar>(u"vsbSchNr"_s);
    ASSERT_NE(bar, nullptr);
    // The bar runs in negative values: -1 to -4 reach the four picked elements, -5 the empty one
    // behind them.
    for (int w : {-1, -2, -3, -4, -5, -1})
        bar->setValue(w);
    QApplication::processEvents();
    for (int e = 1; e <= 4; ++e)
        EXPECT_EQ(g.FSt_Elemente(e, 0), vorher[e - 1]) << e;

    EXPECT_EQ(ED().Akt_FStNr, 1);
    EXPECT_EQ(g.FSt_Schritt, 3);
    EXPECT_TRUE(frmFSt().sevFOK.enabled());
    EXPECT_TRUE(feld<QWidget>(u"sevFOK"_s)->isVisible());
    druecke("sevFOK");
    EXPECT_FALSE(frmFSt().loaded());
    const FSt_Satz& k = g.FSt_Kopf(1);
    EXPECT_EQ(k.Definiert, -1);
    // The last accept moved on to element 5, but nothing was picked for it, so four elements
    // count.
    EXPECT_EQ(k.AnzEl, 4);
    // The remark gives the diagram positions divided by four: 80,104 becomes 20,26 and 440,104
    // becomes 110,26.
    EXPECT_EQ(k.Bemerkung, u"Fahrstraße von: 20,26 nach: 110,26"_s);
    EXPECT_EQ(g.FSt_Elemente(1, 1).Wartezeit, 3);
    EXPECT_EQ(g.FSt_Elemente(2, 1).SollStellung, -2);
    EXPECT_EQ(g.FSt_Elemente(3, 1).MagNr, 19);
    EXPECT_EQ(g.FSt_Elemente(4, 1).Art, 21);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialog(), nullptr);
}

} // namespace
} // namespace kvl::test
