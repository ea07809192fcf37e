// The occupancy button around the occupancy dialog, and the function panel
// that fills itself again when its picture is shown.

#include "panel_fixture.h"

#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/panel/schedule_button.h"
#include "kvl2001/panel/schedule_wiring.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/services/window_registry.h"

#include <QCoreApplication>
#include <QWidget>

namespace kvl::testing {
namespace {

class OccupancyButton : public PanelTest {
protected:
    // The hooks go first because the lambda stored there refers to locals of a test that has
    // already returned.
    void TearDown() override
    {
        resetEditorHooks();
        Fpl_Laufzustand_Ruecksetzen();
        PanelTest::TearDown();
    }
};

TEST_F(OccupancyButton, ShowsTheDialogAndRestoresThresholdAndPollingPerFamily)
{
    const struct {
        int16_t digSys;
        int16_t abfrageDanach;
    } faelle[] = {{1, -1}, {5, -1}, {9, 7}, {11, 7}};
    FrmKVL& f = frmKVL();
    for (const auto& fall : faelle) {
        G().DigSysNr = fall.digSys;
        // A contact number other than 0 shows that the handler clears it before the dialog opens.
        G().Akt_KontNr = 33;
        f.trfCom.setRThreshold(4);
        FL().RM_Abfrage_Ein = -1;
        int gezeigt = 0;
        editorHooks().frmKBel_Zeigen = [&] {
            ++gezeigt;
            EXPECT_EQ(G().Akt_KontNr, 0);
            EXPECT_EQ(f.picBelegt.picture(), QStringLiteral("Belegt_on"));
            // The dialog's own work may change both.
            f.trfCom.setRThreshold(0);
            FL().RM_Abfrage_Ein = 7;
        };
        f.picBelegt.click();
        EXPECT_EQ(gezeigt, 1);
        EXPECT_EQ(f.trfCom.rThreshold(), 4) << fall.digSys;
        EXPECT_EQ(FL().RM_Abfrage_Ein, fall.abfrageDanach) << fall.digSys;
        EXPECT_EQ(G().HilfeID, 91);
    }
}

TEST_F(OccupancyButton, WithoutTheDialogThePictureGoesBack)
{
    editorHooks().frmKBel_Zeigen = nullptr;
    frmKVL().picBelegt.click();
    EXPECT_EQ(frmKVL().picBelegt.picture(), QStringLiteral("Belegt_off"));
}

TEST_F(OccupancyButton, SlotQuestionIsRegisteredForTheMenus)
{
    // Nothing is registered in the test body, so the entry must already exist once the setup has
    // run.
    EXPECT_TRUE(Fenster_Angemeldet(QStringLiteral("frmFpl")));
}

TEST_F(OccupancyButton, FunctionPanelFillsAgainWhenShown)
{
    G().Ablauf_Aktiv = -1;
    G().AktLokNr = 20;
    QWidget fenster;
    auto* feld = new QWidget(&fenster);
    feld->setObjectName(QStringLiteral("picSonderf"));
    // Hidden explicitly, the child stays hidden when its window is shown; the later feld->show()
    // is then what brings the show event.
    feld->hide();
    Funktionsfeld_Ansicht(fenster);
    fenster.show();
    feld->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(frmAbl().txtFAdr.text(), QStringLiteral("20"));
    EXPECT_EQ(P().FktAdr, 20);
}

} // namespace
} // namespace kvl::testing
