/*
 * Builds the widgets of the diagram window and binds each to its control in the form, so that the
 * form stays the owner of the state. Controls placed directly on the window are measured in twips,
 * those inside the diagram picture in pixels, hence the two scales given to the binder. Keys and
 * repaints travel the other way, from the window to the form's handlers.
 */
#include "kvl2001/diagram/frm_abl_view.h"

#include "kvl2001/diagram/diagram_picture_widget.h"
#include "kvl2001/forms/frm_abl.h"

#include "platform/ui/input_router.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kvl {

namespace {
constexpr double kTwips = 15.0;
}

FrmAblView::FrmAblView(FrmAbl& form, QWidget* parent)
    : QWidget(parent)
    , form_(form)
{
    setObjectName(form.name());
    setAutoFillBackground(true);
    // A click on the diagram gives it the keyboard, so the run keys typed
    // over it reach its KeyDown.
    setFocusPolicy(Qt::ClickFocus);
    auto farbe = [this] {
        // Applies colour, size and title together, once at the start and again when one of them
        // changes. A form width of 9600 twips gives 640 pixels.
        QPalette pal = palette();
        pal.setColor(QPalette::Window, vb::toQColor(form_.backColor()));
        setPalette(pal);
        resize(int(form_.width() / kTwips), int(form_.height() / kTwips));
        setWindowTitle(form_.caption());
    };
    farbe();
    formListener_ = form.listen([farbe](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::BackColor || p == vb::Prop::Geometry || p == vb::Prop::Caption)
            farbe();
    });

    picGlBild_ = new DiagramPictureWidget(form.picGlBild, this);
    binder_.bind(form.picGlBild, picGlBild_, kTwips);
    // This loop must run before the two below, because it creates the message and function panels
    // that serve as parents for their widgets.
    for (vb::Control* c : form.pictureControls()) {
        auto* w = new QLabel(picGlBild_);
        binder_.bind(*c, w, 1.0);
        if (c == &form.picFplMsg)
            fplMsg_ = w;
        else if (c == &form.picSonderf)
            sonderf_ = w;
        else if (c == &form.picGrMove)
            w->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    for (vb::Control* c : form.fplMsgControls()) {
        QWidget* w = c == &form.sevFplMsg ? static_cast<QWidget*>(new QPushButton(fplMsg_))
                                          : static_cast<QWidget*>(new QLabel(fplMsg_));
        binder_.bind(*c, w, 1.0);
    }
    for (vb::Control* c : form.sonderfControls()) {
        QWidget* w = nullptr;
        if (c == &form.txtFAdr)
            w = new QLineEdit(sonderf_);
        else if (c == &form.sevWeiter || c->name().startsWith(QLatin1String("picAusl")))
            w = new QPushButton(sonderf_);
        else
            w = new QLabel(sonderf_);
        // Only the sevfraAusl frames paint their own background; the other widgets here let the
        // panel show through.
        w->setAutoFillBackground(c->name().startsWith(QLatin1String("sevfraAusl")));
        binder_.bind(*c, w, 1.0);
    }

    auto* logo = new QLabel(this);
    logo->setScaledContents(true);
    binder_.bind(form.picLogo, logo, kTwips);
    for (vb::Control* l : {&form.lblStart1, &form.lblstart2}) {
        auto* w = new QLabel(this);
        binder_.bind(*l, w, kTwips);
    }
    // The hidden faces other windows copy; kept as hidden widgets so they can
    // be found by name like every control.
    for (vb::Control* c : form.hiddenImages()) {
        auto* w = new QLabel(this);
        binder_.bind(*c, w, kTwips);
    }
}

FrmAblView::~FrmAblView()
{
    // The listener captured this view, so it has to be removed before the view is gone; a later
    // change of the form would otherwise call into a destroyed object.
    form_.unlisten(formListener_);
}

void FrmAblView::keyPressEvent(QKeyEvent* e)
{
    // The window sees every key its controls leave (KeyPreview).
    int16_t code = vb::vbKeyCode(*e);
    // Code 0 means the key has no counterpart for the form, so Qt's normal handling gets it.
    if (code == 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    int16_t shift = vb::vbShiftState(e->modifiers());
    form_.keyDown(code, shift);
    // Accepting the event keeps Qt from passing the key on to the parent widget as well.
    e->accept();
}

void FrmAblView::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    // The hook is optional and runs after the base class has painted.
    if (form_.onPaint)
        form_.onPaint();
}

} // namespace kvl
