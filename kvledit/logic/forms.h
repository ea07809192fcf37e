#pragma once
// The editor's windows as state, without widgets: KVLEdit (main window),
// KVLEdit_FPL (command list), KVLEdit_Such (search), KVLEdit_ZErs (replace)
// and KVLEdit_Info (about box). Their members are the controls, named as the
// views name their widgets. Each window keeps its active control, so a typed
// change is told from a change made by the program.

#include "platform/control_state.h"
#include "platform/grid_state.h"
#include "platform/masked_edit.h"
#include "platform/window_design.h"

#include <array>
#include <functional>

namespace kvledit {

// A window: caption, geometry (twips), visibility, help context (extra
// "HelpContextID"), the wait cursor (extra "MousePointer" 11), window state (0 normal, 1 minimised, 2 maximised) and
// its active control. Each keeps its design (Fenster_Neu) and is loaded,
// activated and unloaded as the platform's windows are; an unloaded window
// is made afresh from its design, its place and size included (the search
// windows' load places them again, the about box stands centred again),
// with no active control (its view gives the focus to its first control).
struct Fenster : vb::DesignedWindow {
    explicit Fenster(const QString& name) : vb::DesignedWindow(name) { setKeepsPlace(false); }
    void restoreDesign() override
    {
        ActiveControl = nullptr;
        vb::DesignedWindow::restoreDesign();
    }
    // The geometry's width and height are the area the window is laid out
    // in; the frame around it (borders, title bar, menu bar), in twips, is
    // what the view reports once the window system has framed the window.
    int Rahmen_Breite = 0;
    int Rahmen_Hoehe = 0;
    // The frame reported is the one the window system drew around this
    // window (not yet that of another window of its kind).
    bool Rahmen_Eigen = false;
    int Aussen_Breite() const { return width() + Rahmen_Breite; }
    int Aussen_Hoehe() const { return height() + Rahmen_Hoehe; }
    int WindowState = 0;
    // The user moved the window since the program last placed it: a frame
    // reported later leaves it where the user put it.
    bool Vom_Benutzer_Bewegt = false;
    // The program placed the window before its own frame was known: the
    // frame reported first completes that placing, no later one moves it.
    bool Platz_Ohne_Rahmen = false;
    vb::Control* ActiveControl = nullptr;
};

struct KVLEdit_Form : Fenster {
    KVLEdit_Form();
    static constexpr int Zeile_Oben = 256; // the edit row, pixels

    vb::Grid grdFahrpl{QStringLiteral("grdFahrpl")};
    vb::Control lblBemerkung{QStringLiteral("lblBemerkung")};
    std::array<vb::MaskedEdit, 8> mskTxt;
    vb::Control txbTxt2{QStringLiteral("txbTxt2")};
    vb::Control txbTxt3{QStringLiteral("txbTxt3")};
    vb::Control lblLfdNr{QStringLiteral("lblLfdNr")};
    vb::Control lblCode{QStringLiteral("lblCode")};
    vb::Control lblHinweise{QStringLiteral("lblHinweise")};
    vb::Control lblAnmerk{QStringLiteral("lblAnmerk")};
    vb::Control txbStern{QStringLiteral("txbStern")};
    vb::Control txbAnmerk{QStringLiteral("txbAnmerk")};
    vb::Control cmdUeb_leerZ{QStringLiteral("cmdUeb_leerZ")};
    vb::Control cmdHol_Zei{QStringLiteral("cmdHol_Zei")};
    vb::Control cmdUeb_Zei{QStringLiteral("cmdUeb_Zei")};
    vb::Control cmdEinf_leerZ{QStringLiteral("cmdEinf_leerZ")};
    vb::Control cmdLoe_Zei{QStringLiteral("cmdLoe_Zei")};
    // Menus.
    vb::Control menDatei{QStringLiteral("menDatei")};
    vb::ControlArray menDat{QStringLiteral("menDat"), 1, 4};
    vb::ControlArray Myfiles{QStringLiteral("Myfiles"), 0, 4};
    vb::Control menBeab{QStringLiteral("menBeab")};
    vb::ControlArray menSu_Ers{QStringLiteral("menSu_Ers"), 1, 2};
    vb::Control menOption{QStringLiteral("menOption")};
    vb::ControlArray menOpt{QStringLiteral("menOpt"), 1, 1};
    vb::Control menHilfe{QStringLiteral("menHilfe")};
    vb::Control Hilfe_F1{QStringLiteral("Hilfe_F1")};
    vb::Control Hilfe_Info{QStringLiteral("Hilfe_Info")};
};

struct KVLEdit_FPL_Form : Fenster {
    KVLEdit_FPL_Form();
    // Items are the rows; Value is the ListIndex (-1 none).
    vb::Control lstBefehle{QStringLiteral("lstBefehle")};
};

struct KVLEdit_Such_Form : Fenster {
    KVLEdit_Such_Form();
    vb::Control lblSuchen{QStringLiteral("lblSuchen")};
    vb::Control txbSuchtext{QStringLiteral("txbSuchtext")};
    vb::ControlArray sevCmdBef{QStringLiteral("sevCmdBef"), 0, 1};
};

struct KVLEdit_ZErs_Form : Fenster {
    KVLEdit_ZErs_Form();
    vb::Control lblErs_von{QStringLiteral("lblErs_von")};
    vb::Control txbvon_Text{QStringLiteral("txbvon_Text")};
    vb::Control lblErs_nach{QStringLiteral("lblErs_nach")};
    vb::Control txbnach_Text{QStringLiteral("txbnach_Text")};
    vb::ControlArray sevCmdBef{QStringLiteral("sevCmdBef"), 0, 2};
};

struct KVLEdit_Info_Form : Fenster {
    KVLEdit_Info_Form();
    vb::Control lblText1{QStringLiteral("lblText1")};
    vb::Control lblVersion{QStringLiteral("lblVersion")};
    vb::Control sevOK{QStringLiteral("sevOK")};
};

struct Fenster_Satz {
    KVLEdit_Form KVLEdit;
    KVLEdit_FPL_Form KVLEdit_FPL;
    KVLEdit_Such_Form KVLEdit_Such;
    KVLEdit_ZErs_Form KVLEdit_ZErs;
    KVLEdit_Info_Form KVLEdit_Info;
};

// The windows of the process; Fenster_Neu gives fresh ones (each test).
Fenster_Satz& W();
void Fenster_Neu();

// What the program asks of the views: focus a control, end the program,
// screen size in twips, the program's version. The views install these; the
// defaults do nothing (tests) and give a 1024 x 768 screen.
struct Oberflaeche {
    std::function<void(vb::Control&)> Fokus_Zeigen;
    std::function<void()> Programm_Beenden;
    std::function<void()> Ereignisse_Abarbeiten;
    int Bildschirm_Breite = 1024 * 15;
    int Bildschirm_Hoehe = 768 * 15;
    int Version_Major = 1, Version_Minor = 0, Version_Revision = 1;
    QString Programmordner = QStringLiteral("C:\\Programme\\KVL2001");
};
Oberflaeche& UI();

// The mask field of an edit-row number (0..7).
inline vb::MaskedEdit& msk(int i) { return W().KVLEdit.mskTxt[static_cast<std::size_t>(i)]; }

// Gives a control the focus: it becomes its window's active control, the
// view shows the focus, and the control's GotFocus handling runs.
void Fokus_Setzen(Fenster& fenster, vb::Control& control);
// Lets pending window events run (a no-op without views).
void DoEvents();

} // namespace kvledit
