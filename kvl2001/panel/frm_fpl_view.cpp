#include "kvl2001/panel/frm_fpl_view.h"

#include "kvl2001/panel/schedule_dialogs.h"
#include "platform/ui/input_router.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace kvl {

namespace {
constexpr int16_t vbKeyF1 = 112;
}

FrmFplView::FrmFplView(FrmFpl& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    label(f.lblStart, this);
    textBox(f.txbFNr, this)->setAlignment(Qt::AlignCenter);
    scrollBar(f.vsbFNr, this);
    button(f.sevFOK, this);
    button(f.sevFCanc, this);
    fertig();
}

FrmFPLStView::FrmFPLStView(FrmFPL_St& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    label(f.lblFplNr, this);
    label(f.lblPFNr, this)->setAlignment(Qt::AlignCenter);
    scrollBar(f.vsbPFNr, this);
    label(f.slbFplName, this);
    label(f.lblFplAktion, this);
    for (vb::Control* c : {&f.sevStart, &f.sevEnde, &f.sevEntl, &f.sevForts, &f.sevAbbr})
        button(*c, this);
    fertig();
}

bool FrmFPLStView::eventFilter(QObject* watched, QEvent* event)
{
    // The form sees every key first, not only F1.
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        int16_t code = vb::vbKeyCode(*ke);
        // Keys without a code (Shift+Tab among them) and the focus keys
        // move on as they came.
        if (code != vbKeyF1 && code != 0 && !vb::isFocusKey(*ke)) {
            int16_t shift = vb::vbShiftState(ke->modifiers());
            form().keyDown(code, shift);
            if (code == 0)
                return true;
        }
    }
    return DialogAnsicht::eventFilter(watched, event);
}

void FrmFPLStView::closeEvent(QCloseEvent* event)
{
    // The close box answers as "Abbruch" does: the window leaves as its
    // state unloads, the keys handed on first.
    event->ignore();
    frmFPL_St_Form_QueryUnload();
}

} // namespace kvl
