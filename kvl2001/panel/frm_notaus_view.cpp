/*
 * Shows the emergency-stop state as a top-level window and keeps the two in step. The constructor
 * binds labels, button and timer, then listens for changes of caption, position, visibility and
 * the Flash mark. Keys from the window and from the GO button both end in frmNotaus_Form_KeyDown.
 * Closing is refused as long as the state is visible.
 */
#include "kvl2001/panel/frm_notaus_view.h"
#include "platform/ui/window_show.h"
#include "platform/ui/window_place.h"

#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/panel/emergency_window.h"
#include "kvl2001/services/help.h"
#include "platform/ui/input_router.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace kvl {

namespace {
// Twips per pixel at 96 dpi (1440 / 96); a width of 6000 becomes 400 pixels.
constexpr double kTwips = 15.0;
}

FrmNotausView::FrmNotausView(FrmNotaus& form)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , form_(form)
{
    setObjectName(form.name());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vb::toQColor(form.backColor()));
    setPalette(pal);
    setFixedSize(int(form.width() / kTwips), int(form.height() / kTwips));
    setWindowTitle(form.caption());
    vb::applyWindowFrame(form, this);
    for (vb::Control* l : {&form.lblNot, &form.lblNot1, &form.lblNot2}) {
        auto* w = new QLabel(this);
        w->setAlignment(Qt::AlignCenter);
        w->setWordWrap(true);
        w->setAutoFillBackground(true);
        binder_.bind(*l, w, kTwips);
    }
    auto* go = new QPushButton(this);
    binder_.bind(form.sevNotGo, go, kTwips);
    // The focused button receives the keys before the window does, so they have to be caught
    // there.
    go->installEventFilter(this);
    binder_.bind(form.Zeit1, new QTimer(this));
    // Where its state places it (centred on the screen by its load).
    auto platz = [this] { vb::placeWindow(this, QPoint(int(form_.left() / kTwips), int(form_.top() / kTwips))); };
    platz();
    listener_ = form.listen([this, platz](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Caption || p == vb::Prop::Design)
            setWindowTitle(form_.caption());
        else if (p == vb::Prop::Geometry)
            platz();
        else if (p == vb::Prop::Visible && !form_.visible())
            vb::setWindowVisible(this, false);
        else if (p == vb::Prop::Extra && form_.extra(QStringLiteral("Flash")).toBool())
            QApplication::alert(this);
    });
    vb::followFront(form, this);
}

// The listener captures this; left registered, it would be called on a destroyed view at the next
// state change.
FrmNotausView::~FrmNotausView() { form_.unlisten(listener_); }

void FrmNotausView::keyPressEvent(QKeyEvent* e)
{
    int16_t code = vb::vbKeyCode(*e);
    int16_t shift = vb::vbShiftState(e->modifiers());
    frmNotaus_Form_KeyDown(code, shift);
}

bool FrmNotausView::eventFilter(QObject* o, QEvent* e)
{
    // The form previews the keys of its button; the focus keys stay the
    // focus chain's.
    if (e->type() == QEvent::KeyPress && !vb::isFocusKey(*static_cast<QKeyEvent*>(e))) {
        // Consumed here, so the button does not act on the key as well.
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void FrmNotausView::closeEvent(QCloseEvent* e)
{
    // Only GO ends the emergency stop.
    if (form_.visible()) {
        e->ignore();
        return;
    }
    Hilfe_Schliessen();
    e->accept();
}

} // namespace kvl
