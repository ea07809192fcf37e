// The view window as the program shows it: through the main window's menu
// action, bound to its state, with keys and resizing going to the handlers.
#include "reports_fixture.h"

#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "kvl2001/reports/connect_reports.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace kvl::reports_test {

class AnzAnsichtTest : public ReportsTest {};

TEST_F(AnzAnsichtTest, MenuActionShowsOneTopMostViewAndItsKeysAndSizeReachTheState)
{
    FrmKVLView haupt(frmKVL(), frmAbl());
    Berichte_Ansichten_Anmelden();
    auto* aktion = haupt.findChild<QAction*>(u"DokMen_0"_s);
    ASSERT_NE(aktion, nullptr);
    EXPECT_EQ(aktion->shortcut(), QKeySequence(u"Ctrl+D"_s));
    aktion->trigger();
    aktion->trigger();
    QWidget* fenster = nullptr;
    int anzahl = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmAnz"_s && w->isVisible()) {
            fenster = w;
            ++anzahl;
        }
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(anzahl, 1);
    EXPECT_TRUE(fenster->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(fenster->windowTitle(), u"  Betriebsdaten - Ansicht"_s);
    for (QTableWidget* t : fenster->findChildren<QTableWidget*>())
        EXPECT_FALSE(t->isVisible()) << t->objectName().toStdString();

    picAnzTyp_Click(3);
    auto* seite3 = fenster->findChild<QTableWidget*>(u"fgrAnz_3"_s);
    ASSERT_NE(seite3, nullptr);
    EXPECT_TRUE(seite3->isVisible());
    EXPECT_EQ(seite3->item(0, 0)->text(), u"Nr."_s);
    EXPECT_TRUE(seite3->item(0, 0)->font().bold());

    fenster->resize(200, 66); // 3000 x 1000 twips
    EXPECT_EQ(frmAnz().width(), 6800);
    EXPECT_EQ(frmAnz().height(), 2600);
    auto* schliessen = fenster->findChild<QPushButton*>(u"sevBOK_0"_s);
    ASSERT_NE(schliessen, nullptr);
    QTest::keyClick(schliessen, Qt::Key_A);
    EXPECT_TRUE(frmAnz().loaded());
    QTest::keyClick(schliessen, Qt::Key_Return);
    EXPECT_FALSE(frmAnz().loaded());
    EXPECT_FALSE(fenster->isVisible());
}

} // namespace kvl::reports_test

namespace kvl::reports_test {

TEST_F(AnzAnsichtTest, OpenedAgainAfterCloseTheNewViewShowsNoPage)
{
    Berichte_Ansichten_Anmelden();
    Anz_Zeigen();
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
