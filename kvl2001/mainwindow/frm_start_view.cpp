/*
 * Shows the splash window as a picture of the form's state. The constructor builds the window and
 * its two labels once, then listens to the form, and later changes reach the screen through
 * showAsState or a new title. Nothing is written back from the window to the form.
 */
#include "kvl2001/mainwindow/frm_start_view.h"
#include "platform/ui/window_place.h"

#include "kvl2001/forms/frm_start.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace kvl {

FrmStartView::FrmStartView(FrmStart& form)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , form_(form)
{
    setObjectName(form.name());
    // The window is scaled in pixels; its inner size is fixed.
    setFixedSize(form.scaleWidth() / 15, form.scaleHeight() / 15);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vb::toQColor(form.backColor()));
    setPalette(pal);
    setWindowTitle(form.caption());
    vb::applyWindowFrame(form, this);
    for (vb::Control* l : {&form.Label1, &form.Label2}) {
        auto* w = new QLabel(this);
        // Scale 1.0 takes the label's numbers as pixels, while the window's own size and place are
        // divided by 15, so 4500 becomes 300.
        binder_.bind(*l, w, 1.0);
    }
    listener_ = form.listen([this](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Extra)
            vb::keepOnTop(form_, this);
        if (p == vb::Prop::Visible || p == vb::Prop::Extra)
            showAsState();
        else if (p == vb::Prop::Caption || p == vb::Prop::Design)
            setWindowTitle(form_.caption());
    });
    // The listener hears only later changes, so the present state is applied once here.
    showAsState();
}

FrmStartView::~FrmStartView()
{
    // The listener captures this view, so it must be gone before the view is; the form has to be
    // still alive here.
    form_.unlisten(listener_);
}

void FrmStartView::showAsState()
{
    if (form_.mousePointer() == 11)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
    // A hidden form still gets its cursor set above, but is neither placed nor raised.
    if (!form_.visible()) {
        hide();
        return;
    }
    // Its load centred it on the screen.
    vb::placeWindow(this, QPoint(form_.left() / 15, form_.top() / 15));
    show();
    raise();
}

} // namespace kvl
