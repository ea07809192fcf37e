// The view window as the program shows it: through the main window's menu
// action, bound to its state, with keys and resizing going to the handlers.
#include "reports_fixture.h"
#include "support/button_faces.h"

#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/forms/frm_dru.h"
#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "kvl2001/reports/anz_fenster.h"
#include "kvl2001/reports/connect_reports.h"
#include "kvl2001/reports/dru_fenster.h"
#include "platform/ui/control_binder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

namespace kvl::reports_test {

// Drives the view window from both ends, through its widgets as a user would and by calling the
// handlers directly, and checks that form state and Qt window agree. Each test registers the views
// with Berichte_Ansichten_Anmelden before opening one, then finds the window among the top-level
// widgets by object name. The form state is reached through accessors such as frmAnz() and can
// still be asked after a close, so two of the tests close and reopen the view to see what has gone
// back to its start.
class AnzAnsichtTest : public ReportsTest {};

TEST_F(AnzAnsichtTest, MenuActionShowsOneTopMostViewAndItsKeysAndSizeReachTheState)
{
    FrmKVLView haupt(frmKVL(), frmAbl());
    Berichte_Ansichten_Anmelden();
    auto* aktion = haupt.findChild<QAction*>(u"DokMen_0"_s);
    ASSERT_NE(aktion, nullptr);
    EXPECT_EQ(aktion->shortcut(), QKeySequence(u"Ctrl+D"_s));
    // Triggered twice on purpose: the second trigger must reuse the open view, which the count of
    // visible windows below proves.
    aktion->trigger();
    aktion->trigger();
    QWidget* fenster = nullptr;
    int anzahl = 0;
    // Visibility is part of the match because a closed view is only hidden and may still be listed
    // under the same name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmAnz"_s && w->isVisible()) {
            fenster = w;
            ++anzahl;
        }
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(anzahl, 1);
    EXPECT_TRUE(fenster->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(fenster->windowTitle(), u"  Betriebsdaten - Ansicht"_s);
    // The window itself is visible here, so a table reporting false is hidden in its own right: no
    // page shows until one is chosen.
    for (QTableWidget* t : fenster->findChildren<QTableWidget*>())
        EXPECT_FALSE(t->isVisible()) << t->objectName().toStdString();

    picAnzTyp_Click(3);
    auto* seite3 = fenster->findChild<QTableWidget*>(u"fgrAnz_3"_s);
    ASSERT_NE(seite3, nullptr);
    EXPECT_TRUE(seite3->isVisible());
    EXPECT_EQ(seite3->item(0, 0)->text(), u"Nr."_s);
    EXPECT_TRUE(seite3->item(0, 0)->font().bold());

    // The width asked for is far below the 6800 twips expected, so the state must end at the
    // larger size and not at the one the widget was given.
    fenster->resize(200, 66); // 3000 x 1000 twips
    EXPECT_EQ(frmAnz().width(), 6800);
    EXPECT_EQ(frmAnz().height(), 2600);
    auto* schliessen = fenster->findChild<QPushButton*>(u"sevBOK_0"_s);
    ASSERT_NE(schliessen, nullptr);
    // A key other than Return must leave the form loaded; without this step, a handler closing on
    // any key would pass too.
    QTest::keyClick(schliessen, Qt::Key_A);
    EXPECT_TRUE(frmAnz().loaded());
    QTest::keyClick(schliessen, Qt::Key_Return);
    EXPECT_FALSE(frmAnz().loaded());
    // The widget is still read after the unload, so closing has to hide it and not destroy it on
    // the spot.
    EXPECT_FALSE(fenster->isVisible());
}

} // namespace kvl::reports_test

namespace kvl::reports_test {

TEST_F(AnzAnsichtTest, OpenedAgainAfterCloseTheNewViewShowsNoPage)
{
    Berichte_Ansichten_Anmelden();
    Anz_Zeigen();
    // Leaves page 2 showing at the close, so that a page carried over into the new view would be
    // noticed.
    picAnzTyp_Click(2);
    sevBOK_Click(0);
    Anz_Zeigen();
    QWidget* fenster = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmAnz"_s && w->isVisible())
            fenster = w;
    ASSERT_NE(fenster, nullptr);
    for (QTableWidget* t : fenster->findChildren<QTableWidget*>())
        EXPECT_FALSE(t->isVisible());
}

} // namespace kvl::reports_test

namespace kvl::reports_test {

TEST_F(AnzAnsichtTest, PageButtonsKeepTheirFacesAndOnlyTheChosenOneIsMarked)
{
    // The view's page buttons and the print window's topic buttons, clicked
    // as a user clicks them: each shows the face of its state's picture,
    // chosen or not, and none stays pressed.
    vb::setPictureProvider(Bild_Malen);
    Berichte_Ansichten_Anmelden();
    Anz_Zeigen();
    Dru_Zeigen();
    // Pairs a window's object name with its button array, so both windows go through the same
    // checks.
    struct Fenster { const char* name; vb::ControlArray* knoepfe; };
    for (Fenster fenster : {Fenster{"frmAnz", &frmAnz().picAnzTyp}, Fenster{"frmDru", &frmDru().picDruTyp}}) {
        SCOPED_TRACE(fenster.name);
        QWidget* w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QString::fromLatin1(fenster.name) && t->isVisible())
                w = t;
        ASSERT_NE(w, nullptr);
        const vb::ControlArray& knoepfe = *fenster.knoepfe;
        // Going back to 3 shows that a button once unmarked can be marked again. With 5 chosen,
        // button 3 must carry imgAnz_off[3] and button 5 imgAnz_on[5].
        for (int gewaehlt : {3, 5, 3}) {
            SCOPED_TRACE(gewaehlt);
            auto* knopf = w->findChild<QAbstractButton*>(knoepfe.name() + u"_%1"_s.arg(gewaehlt));
            ASSERT_NE(knopf, nullptr);
            QTest::mouseClick(knopf, Qt::LeftButton);
            for (int i = 0; i <= 11; ++i) {
                SCOPED_TRACE(i);
                const QString bild = knoepfe[i].picture();
                EXPECT_EQ(bild, (i == gewaehlt ? frmAbl().imgAnz_on[i] : frmAbl().imgAnz_off[i]).picture());
                EXPECT_TRUE(test::zeigtZeichen(bild)) << bild.toStdString();
                auto* b = w->findChild<QAbstractButton*>(knoepfe.name() + u"_%1"_s.arg(i));
                ASSERT_NE(b, nullptr);
                // Holds for the chosen button as well: the choice is shown by the picture alone,
                // never by Qt's checked state.
                EXPECT_FALSE(b->isChecked());
                EXPECT_FALSE(b->icon().isNull());
            }
        }
    }
    // Takes the provider out again so that tests running later in the same process do not inherit
    // it.
    vb::setPictureProvider({});
}

} // namespace kvl::reports_test

namespace kvl::reports_test {

// Close unloads the view: loaded again it starts from its design, also where
// its load writes nothing (the slot selector and its label); the handlers
// connected once still answer.
TEST_F(AnzAnsichtTest, OpenedAgainAfterCloseTheSlotSelectorStandsAsDesignedAndStillAnswers)
{
    G().AnzFpl = 9;
    Berichte_Ansichten_Anmelden();
    Anz_Zeigen();
    picAnzTyp_Click(10);
    frmAnz().vsbFNr.setValue(-3);
    // Makes sure the bar really took -3; had it stayed at -1, the check after reopening would
    // prove nothing.
    ASSERT_EQ(frmAnz().vsbFNr.value(), -3);
    // The bar runs in negative values and the label shows them without the sign: -3 reads "3", -1
    // reads "1".
    ASSERT_EQ(frmAnz().lblFNr.caption(), u"3"_s);
    sevBOK_Click(0);

    Anz_Zeigen();
    FrmAnz& f = frmAnz();
    // The tag holds the chosen page's index, -1 for none; choosing page 10 below turns it into
    // "10".
    EXPECT_EQ(f.tag(), u"-1"_s);
    EXPECT_FALSE(f.fgrAnz[10].visible());
    EXPECT_EQ(f.vsbFNr.value(), -1);
    EXPECT_EQ(f.lblFNr.caption(), u"1"_s);
    QWidget* fenster = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmAnz"_s && w->isVisible())
            fenster = w;
    ASSERT_NE(fenster, nullptr);
    auto* leiste = fenster->findChild<QScrollBar*>(u"vsbFNr"_s);
    ASSERT_NE(leiste, nullptr);
    // The widget is checked besides the state, since a reset of the state alone could leave the
    // bar on screen at its old position.
    EXPECT_EQ(leiste->value(), -1);

    picAnzTyp_Click(10);
    f.vsbFNr.setValue(-2);
    EXPECT_EQ(f.lblFNr.caption(), u"2"_s);
    EXPECT_EQ(f.tag(), u"10"_s);
}

} // namespace kvl::reports_test
