// The loco editor on its real widgets: opened from the panel's loco button
// and beside the panel from the data menu, typed into, stepped by its bars,
// keys on its buttons, F1, closed with OK; hidden by a diagram click.

#include "lok_fixture.h"

#include "kvl2001/diagram/run_clicks.h"
#include "kvl2001/editors/frm_lok_view.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "platform/hilfe_anzeige.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace kvl::editors_test {
namespace {

// Takes the place of the help window and records the pages asked for and the number of closings,
// so F1 can be tested without opening one.
struct Seitenbuch : HilfeAnzeige {
    void zeigen(const QString& seite, const QString&, const QString&) override { seiten << seite; }
    void schliessen() override { ++geschlossen; }
    QStringList seiten;
    int geschlossen = 0;
};

class LokWidgets : public LokTest {
protected:
    void SetUp() override
    {
        LokTest::SetUp();
        // The installer returns the display used before, which TearDown() needs to put back.
        vorher = installHilfeAnzeige(&hilfe);
    }
    void TearDown() override
    {
        // The recorder is a member of this fixture. Leaving it installed would let later tests
        // call an object that no longer exists.
        installHilfeAnzeige(vorher);
        LokTest::TearDown();
    }
    // Finds a child by its object name. Controls of an array carry their index after an
    // underscore, as in txtLEinst_0.
    template <class W>
    static W* in(QWidget& dialog, const QString& name)
    {
        auto* w = dialog.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // The keys arrive one by one and are inserted at the cursor. Callers that want to replace the
    // text have to select it first.
    static void tippe(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        QTest::keyClicks(e, text);
        QApplication::processEvents();
    }
    // The bars run over negative values, so the subtracting step raises the number shown.
    static void pfeilHoch(QScrollBar* s, int mal = 1)
    {
        for (int i = 0; i < mal; ++i)
            s->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QApplication::processEvents();
    }

    Seitenbuch hilfe;
    HilfeAnzeige* vorher = nullptr;
};

TEST_F(LokWidgets, PanelButtonDialogDefinesALoco)
{
    definieren(3);
    frmKVL().picTools[4].setVisible(true);
    frmKVL().lblLokNr.setCaption(u"3"_s);
    // Registers what happens while the dialog is open. The body runs later, inside the click on
    // picLokTB, which returns once the modal dialog is answered.
    port.answerModal(u"frmLok"_s, [&] {
        FrmLokView dialog(frmLok());
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.windowTitle(), u" Definition und Verändern von Lokdaten"_s);
        QLineEdit* nr = in<QLineEdit>(dialog, u"txtLokNr"_s);
        EXPECT_EQ(nr->text(), u"3"_s);
        EXPECT_EQ(in<QLabel>(dialog, u"labNrmax"_s)->text(), u"(von 0 bis 80)"_s);
        EXPECT_EQ(in<QLabel>(dialog, u"labLEinst_3"_s)->text(), u"Lokumschaltzeit (msek.):"_s);
        // Without the selection the digits would be added to the 3 already there.
        nr->selectAll();
        tippe(nr, u"12"_s);
        EXPECT_EQ(in<QLineEdit>(dialog, u"txtLEinst_0"_s)->text(), u"14"_s) << "loco 12 is new";
        EXPECT_EQ(in<QScrollBar>(dialog, u"vsbLokNr"_s)->value(), -12);
        // Two steps lead from 14 over 27 to 28, as the station of this fixture has 27 steps.
        pfeilHoch(in<QScrollBar>(dialog, u"vsbLEinst_0"_s), 2);
        EXPECT_EQ(in<QLineEdit>(dialog, u"txtLEinst_0"_s)->text(), u"28"_s);
        EXPECT_EQ(in<QLineEdit>(dialog, u"txtStndGS_2"_s)->text(), u"14"_s);
        QScrollBar* wende = in<QScrollBar>(dialog, u"vsbLEinst_3"_s);
        // One step of this bar is 55: from the default 220 to 275.
        pfeilHoch(wende);
        EXPECT_EQ(in<QLineEdit>(dialog, u"txtLEinst_3"_s)->text(), u"275"_s);
        // Two keys are enough to show key 2 and the icon list, since a new loco starts with none.
        pfeilHoch(in<QScrollBar>(dialog, u"vsbLEinst_6"_s), 2);
        EXPECT_TRUE(in<QWidget>(dialog, u"picFunkt_2"_s)->isVisible());
        EXPECT_TRUE(in<QListWidget>(dialog, u"lbxFunkt"_s)->isVisible());
        tippe(in<QLineEdit>(dialog, u"txtLokKBez"_s), u"V\"200"_s);
        EXPECT_EQ(in<QLineEdit>(dialog, u"txtLokKBez"_s)->text(), u"V'200"_s);
        EXPECT_EQ(port.beeps(), 1);
        QCheckBox* leiste = in<QCheckBox>(dialog, u"chkLokUeb_1"_s);
        // Clicks near the left edge, on the box itself, so the hit does not depend on the width of
        // the text.
        QTest::mouseClick(leiste, Qt::LeftButton, {}, QPoint(6, leiste->height() / 2));
        // Putting the loco into the bar also ticks the first box, which the test did not touch.
        EXPECT_TRUE(in<QCheckBox>(dialog, u"chkLokUeb_0"_s)->isChecked());
        QRadioButton* seriell = in<QRadioButton>(dialog, u"optFkt_ps_1"_s);
        QTest::mouseClick(seriell, Qt::LeftButton, {}, QPoint(6, seriell->height() / 2));
        EXPECT_EQ(frmLok().optFkt_ps[1].foreColor(), 0x008000u);
        // Cleared to show that F1 opens a help page without a topic set beforehand.
        G().HilfeID = 0;
        QTest::keyClick(nr, Qt::Key_F1);
        EXPECT_EQ(hilfe.seiten.size(), 1);
        QPushButton* ok = in<QPushButton>(dialog, u"sevLok_OK"_s);
        // Return on the button works like a click, but a letter beeps and leaves the dialog open.
        QTest::keyClick(ok, Qt::Key_X);
        EXPECT_EQ(port.beeps(), 2) << "other keys on a button beep";
        QTest::keyClick(ok, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(dialog.isVisible());
    });
    // Opens the dialog and runs the steps above. The checks after it see what Continue stored.
    frmKVL().picLokTB.click();
    const Lok_Satz& l = G().Lok_Tab(12);
    EXPECT_EQ(l.Definiert, -1);
    EXPECT_EQ(l.InLeiste, -1);
    EXPECT_EQ(l.Fahrstufen, 28);
    EXPECT_EQ(l.Wendezeit, 275);
    EXPECT_EQ(l.AnzFkt, 2);
    EXPECT_EQ(l.SeriellFkt, -1);
    EXPECT_EQ(l.Kurzname, u"V'200"_s);
    EXPECT_EQ(G().Lok_Tab(3).Definiert, -1) << "loco 3 was left unchanged";
    EXPECT_EQ(hilfe.geschlossen, 1) << "closing the window closes the help";
}

// A diagram click hides the window and the menu brings the same one back, while Cancel also
// unloads the form. The two ways of disappearing must stay distinct.
TEST_F(LokWidgets, ModelessBesideThePanelHiddenByADiagramClick)
{
    definieren(3);
    frmKVL().picTools[3].setVisible(true);
    frmKVL().picTools[4].setVisible(true);
    frmKVL().lblLokNr.setCaption(u"3"_s);
    // Supplies the function that builds the window, which has to be in place before the menu opens
    // the editor.
    Lok_Ansicht_Setzen([] { return new FrmLokView(frmLok()); });
    frmKVL_DatMen_Click(2);
    QApplication::processEvents();
    QWidget* fenster = nullptr;
    // The program creates the window itself, so the test looks for it by name among the visible
    // top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmLok"_s && w->isVisible())
            fenster = w;
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(fenster->findChild<QLineEdit*>(u"txtLokNr"_s)->text(), u"3"_s);
    // The click is run as on a panel with a layout loaded.
    G().AnlageVorhanden = -1;
    int16_t knopf = 1, shift = 0;
    float x = 400, y = 300;
    Klick_Ablauf(knopf, shift, x, y);
    QApplication::processEvents();
    EXPECT_FALSE(fenster->isVisible());
    frmKVL_DatMen_Click(2);
    QApplication::processEvents();
    EXPECT_TRUE(fenster->isVisible()) << "the same window again";
    QTest::mouseClick(fenster->findChild<QPushButton*>(u"sevLok_Abr"_s), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_FALSE(frmLok().loaded());
}

// Becoming active again loads the loco currently on the panel and does not store what was typed.
TEST_F(LokWidgets, ReturningFromAnotherWindowLoadsThePanelsLocoAfresh)
{
    definieren(3);
    definieren(5);
    frmKVL().picTools[4].setVisible(true);
    frmKVL().lblLokNr.setCaption(u"3"_s);
    Lok_Ansicht_Setzen([] { return new FrmLokView(frmLok()); });
    Lok_Zeigen(false);
    QWidget* fenster = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmLok"_s && w->isVisible())
            fenster = w;
    ASSERT_NE(fenster, nullptr);
    fenster->activateWindow();
    // The test depends on real activation events, which some platforms do not deliver to a test
    // program. There it is skipped, not failed.
    if (!QTest::qWaitForWindowActive(fenster, 1000))
        GTEST_SKIP() << "the platform does not activate windows";
    QLineEdit* name = fenster->findChild<QLineEdit*>(u"txtLokBez"_s);
    name->selectAll();
    // The text stays in the field and no store follows, so loco 3 should keep its old name.
    tippe(name, u"Nicht gespeichert"_s);
    // The user goes to the main window, chooses loco 5 on the panel and comes back.
    QWidget anderes;
    anderes.show();
    anderes.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes, 1000));
    // The panel changes while the editor is inactive. The editor should notice this on its return,
    // not at this point.
    frmKVL().lblLokNr.setCaption(u"5"_s);
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster, 1000));
    QApplication::processEvents();
    EXPECT_EQ(frmLok().txtLokNr.text(), u"5"_s);
    EXPECT_EQ(G().Lok_Tab(3).Langname, u"Lok 3"_s) << "the changes of loco 3 were dropped";
}

} // namespace
} // namespace kvl::editors_test
