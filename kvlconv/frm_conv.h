#pragma once
// The state of the converter's one window, frmConv: its controls named and
// indexed as the window has them, without widgets. The logic reads and writes
// them; the view (conv_view.h) shows them.

#include "platform/control_state.h"

#include <QString>

namespace kvlconv {

// The common dialog cmdDat: what the next open or save dialog is opened with.
struct CommonDialog {
    QString DialogTitle;
    QString Filter;
    QString FileName;
    QString InitDir;
    int FilterIndex = 1;
    int Flags = 0;
};

// Mouse pointers of the original.
inline constexpr int vbDefault = 0;
inline constexpr int vbHourglass = 11;

struct FrmConv {
    FrmConv();

    vb::Control Form{QStringLiteral("frmConv")}; // caption, place and size in twips
    vb::Control Label1{QStringLiteral("Label1")};
    vb::Control Label2{QStringLiteral("Label2")};
    vb::Control Label3{QStringLiteral("Label3")};
    vb::Control Label4{QStringLiteral("Label4")};
    vb::Control Label5{QStringLiteral("Label5")};
    vb::ControlArray chkDatei{QStringLiteral("chkDatei"), 0, 5};
    vb::ControlArray lblerl{QStringLiteral("lblerl"), 0, 5};
    vb::ControlArray labDatei{QStringLiteral("labDatei"), 0, 5};
    vb::ControlArray sevCom{QStringLiteral("sevCom"), 0, 2};
    vb::Control Dat{QStringLiteral("Dat")};
    vb::Control Ende{QStringLiteral("Ende")};
    vb::Control Opt{QStringLiteral("Opt")};
    vb::ControlArray Spr{QStringLiteral("Spr"), 0, 1};
    // Screen.MousePointer, kept on the window (its view shows the cursor).
    void setMousePointer(int pointer) { Form.setExtra(QStringLiteral("MousePointer"), pointer); }
    int mousePointer() const { return Form.extra(QStringLiteral("MousePointer")).toInt(); }
    CommonDialog cmdDat;

    // The frame around the window's designed area in twips (borders, title
    // bar, menu bar), as its view finds it; none before the view knows it.
    // Places by size count the whole window, frame included.
    int frameWidth = 0;
    int frameHeight = 0;
    int outerWidth() const { return Form.width() + frameWidth; }
    int outerHeight() const { return Form.height() + frameHeight; }

    // The screen in twips (Screen.Width, Screen.Height); the program sets it
    // from the real screen, tests keep 1024 x 768 pixels at 15 twips.
    int screenWidth = 1024 * 15;
    int screenHeight = 768 * 15;
};

FrmConv& frmConv();
// A fresh window state (tests; the program makes one at start).
void resetFrmConv();

} // namespace kvlconv
