#pragma once
// The main window: its menus, tool panels picTools(0..4) with their controls,
// timers, serial control and file dialog. Members are named and indexed as the
// window's controls are; the view (mainwindow/) shows them and the handlers
// work on them. Positions are in twips, except on picTools(3), whose scale is
// pixels.

#include "kvl2001/forms/form_state.h"
#include "kvl2001/forms/tool_bar_state.h"
#include "platform/control_state.h"
#include "platform/serial_control.h"

#include <functional>
#include <utility>
#include <vector>

namespace kvl {

// Panel alignment as designed: the panels stack from the top edge in index
// order, picTools(4) sits on the bottom edge.
enum class PanelAlign { Top, Bottom };

class FrmKVL : public FormState {
public:
    FrmKVL();

    // Design size of the window (twips).
    static constexpr int DesignWidth = 18105;
    static constexpr int DesignHeight = 10455;

    // ---- Menus: titles and item arrays (index = the item's index) ----
    vb::Control MenDat{QStringLiteral("MenDat")};
    vb::ControlArray DatMen{QStringLiteral("DatMen"), 0, 9};
    vb::ControlArray EinlMen{QStringLiteral("EinlMen"), 0, 4};
    vb::ControlArray SichMen{QStringLiteral("SichMen"), 0, 3};
    vb::ControlArray chkpMen{QStringLiteral("chkpMen"), 0, 2};
    vb::ControlArray MyFiles{QStringLiteral("MyFiles"), 0, 4};
    vb::ControlArray MySchedules{QStringLiteral("MySchedules"), 0, 4};
    vb::Control MenAbl{QStringLiteral("MenAbl")};
    vb::ControlArray AblMen{QStringLiteral("AblMen"), 0, 2};
    vb::Control MenDok{QStringLiteral("MenDok")};
    vb::ControlArray DokMen{QStringLiteral("DokMen"), 0, 2};
    vb::Control MenOpt{QStringLiteral("MenOpt")};
    vb::ControlArray OptMen{QStringLiteral("OptMen"), 0, 10};
    vb::Control MenHilfe{QStringLiteral("MenHilfe")};
    vb::ControlArray HilfeMen{QStringLiteral("HilfeMen"), 0, 1};

    // ---- Tool panels ----
    vb::ControlArray picTools{QStringLiteral("picTools"), 0, 4};
    PanelAlign panelAlign(int i) const { return i == 4 ? PanelAlign::Bottom : PanelAlign::Top; }
    // Designed top of each panel (the stack as designed).
    static int designTop(int i);

    // picTools(0): general tool bar, clock, messages, position label.
    ToolBarState tbAllg;
    vb::ControlArray imlToolbarIcons{QStringLiteral("imlToolbarIcons"), 0, 1};
    vb::Control picFrei{QStringLiteral("picFrei")};
    vb::Control picNothalt{QStringLiteral("picNothalt")};
    vb::Control picNotaus{QStringLiteral("picNotaus")};
    vb::Control txbUhr{QStringLiteral("txbUhr")};
    vb::Control lblHinweis{QStringLiteral("lblHinweis")};
    vb::Control labBstPos{QStringLiteral("labBstPos")};
    vb::ControlArray sevBildPos{QStringLiteral("sevBildPos"), 0, 3};

    // picTools(1): build tool bar and editing tools.
    ToolBarState tbAufb;
    vb::Control picSuch{QStringLiteral("picSuch")};
    vb::Control picCut{QStringLiteral("picCut")};
    vb::Control picZeiOK{QStringLiteral("picZeiOK")};
    vb::Control sevKVLBez{QStringLiteral("sevKVLBez")};

    // picTools(2) (and 150 to 152 on picTools(1)): the symbol palette.
    vb::ControlArray Bef;
    vb::Control picDDS_M{QStringLiteral("picDDS_M")};
    // The panel a palette button stands on.
    static int befPanel(int index) { return index >= 150 && index <= 152 ? 1 : 2; }

    // picTools(3): loco bar (pixels), clock timer, sound player.
    vb::ControlArray sevLok{QStringLiteral("sevLok"), 0, 0};
    vb::ControlArray prbLok{QStringLiteral("prbLok"), 0, 0};
    vb::ControlArray slbGSLok{QStringLiteral("slbGSLok"), 0, 0};
    vb::Control slbLok{QStringLiteral("slbLok")};
    vb::ControlArray imgLDummy{QStringLiteral("imgLDummy"), 0, 0};
    vb::Control trmModellZeit{QStringLiteral("trmModellZeit")};
    vb::Control mmTon{QStringLiteral("mmTon")};

    // picTools(4): loco panel, run buttons, message line. Picture1 lies
    // under the throttle (slider, bar, marks, speed and stop) and takes the
    // focus after stop, light and the marks.
    vb::Control Picture1{QStringLiteral("Picture1")};
    vb::Control picFpl{QStringLiteral("picFpl")};
    vb::Control picBelegt{QStringLiteral("picBelegt")};
    vb::Control picLokTB{QStringLiteral("picLokTB")};
    vb::Control picAutomatik{QStringLiteral("picAutomatik")};
    vb::Control picUmschalt{QStringLiteral("picUmschalt")};
    vb::Control picAuftragLoe{QStringLiteral("picAuftragLoe")};
    vb::Control picAuslKette{QStringLiteral("picAuslKette")};
    vb::Control picKette{QStringLiteral("picKette")};
    vb::Control picGRST{QStringLiteral("picGRST")};
    vb::Control picLicht{QStringLiteral("picLicht")};
    vb::Control picF1_F16{QStringLiteral("picF1_F16")};
    vb::Control picLokWahl{QStringLiteral("picLokWahl")};
    vb::Control picStop{QStringLiteral("picStop")};
    vb::ControlArray picStndGS{QStringLiteral("picStndGS"), 1, 3};
    vb::Control sliGSHebel{QStringLiteral("sliGSHebel")};
    vb::Control prbGSAnz{QStringLiteral("prbGSAnz")};
    vb::Control lblGeschw{QStringLiteral("lblGeschw")};
    vb::Control slbLokBez{QStringLiteral("slbLokBez")};
    vb::Control txbPF{QStringLiteral("txbPF")};
    vb::Control imgLokBild{QStringLiteral("imgLokBild")};
    vb::Control lblLokNr{QStringLiteral("lblLokNr")};
    vb::Control lblMagnBez{QStringLiteral("lblMagnBez")};
    vb::Control slbAblaufMeldung{QStringLiteral("slbAblaufMeldung")};
    vb::Control lblFplName{QStringLiteral("lblFplName")};
    vb::Control vsbFplName{QStringLiteral("vsbFplName")};

    // ---- Timers (interval and enabled), serial control, file dialog ----
    vb::Control trmTimer1{QStringLiteral("trmTimer1")};
    vb::Control trmRMZeit{QStringLiteral("trmRMZeit")};
    vb::Control trmPrLok{QStringLiteral("trmPrLok")};
    vb::Control trmMove{QStringLiteral("trmMove")};
    vb::SerialControl trfCom;
    CommonDialogState cmdDialog;

    // The close box asks this first; Cancel other than 0 keeps the window.
    std::function<void(int16_t& Cancel, int16_t UnloadMode)> onQueryUnload;

    // Lays the aligned panels out for the current inner size: top panels
    // stack in the order of their tops (index breaks ties), so a panel shown
    // again at its designed top takes its designed place; every panel spans
    // the inner width; the bottom panel sits on the bottom edge.
    void alignPanels();

    // Every control that has a place on a panel, with its panel index.
    std::vector<std::pair<vb::Control*, int>> placedControls();

private:
    void designMenus();
    void designPanels();
    void designPalette();
    void designTimers();

    bool aligning_ = false;
};

// The one main window state; recreated by resetForms().
FrmKVL& frmKVL();

} // namespace kvl
