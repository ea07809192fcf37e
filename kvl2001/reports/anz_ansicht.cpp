#include "kvl2001/reports/anz_ansicht.h"
#include "platform/ui/window_show.h"
#include "platform/ui/window_place.h"

#include "kvl2001/forms/frm_anz.h"
#include "platform/ui/input_router.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

namespace kvl {

namespace {
constexpr double kTwips = 15.0;
constexpr double kPixel = 1.0; // the window's controls are placed in pixels
}

AnzAnsicht::AnzAnsicht(FrmAnz& form, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , form_(form)
{
    setObjectName(form.name());
    setWindowTitle(form.caption());
    vb::applyWindowFrame(form, this);
    // The page buttons show their chosen mark by their face (the state's
    // picture), not as a pressed button.
    for (int i = 0; i < Anz_Seiten; ++i) {
        auto* b = new QToolButton(this);
        b->setAutoRaise(true);
        binder_.bind(form.picAnzTyp[i], b, kPixel);
    }
    for (auto& g : form.fgrAnz)
        binder_.bind(g, new QTableWidget(this), kPixel);
    binder_.bind(form.vsbFNr, new QScrollBar(Qt::Vertical, this), kPixel);
    binder_.bind(form.lblFNr, new QLabel(this), kPixel);
    binder_.bind(form.lblAuswahl, new QLabel(this), kPixel);
    for (int i = 0; i < 2; ++i) {
        auto* linie = new QFrame(this);
        linie->setFrameShape(QFrame::HLine);
        binder_.bind(form.Linie[i], linie, kPixel);
        auto* knopf = new QPushButton(this);
        knopf->setAutoDefault(false);
        binder_.bind(form.sevBOK[i], knopf, kPixel);
    }
    listener_ = form.listen([this](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Geometry)
            groesseZeigen();
        else if (p == vb::Prop::Caption || p == vb::Prop::Design)
            setWindowTitle(form_.caption());
        else if (p == vb::Prop::Extra)
            vb::keepOnTop(form_, this);
        else if (p == vb::Prop::Visible) {
            vb::setWindowVisible(this, form_.visible());
            // Showing raises the resize event, as the window system does:
            // the grid and the button row are laid out for the shown size.
            if (form_.visible())
                form_.raiseResize();
        }
    });
    vb::followFront(form, this);
    vb::routeInput(form, this, kTwips);
    groesseZeigen();
    vb::keepOnTop(form_, this);
    setVisible(form.visible());
}

AnzAnsicht::~AnzAnsicht() { form_.unlisten(listener_); }

void AnzAnsicht::groesseZeigen()
{
    if (eigeneGroesse_)
        return;
    eigeneGroesse_ = true;
    // The state holds the outer size; the frame stays out of the inner area.
    form_.setFrame(0, 0);
    // Left and top place the outer corner, with or without a window manager.
    resize(static_cast<int>(form_.width() / kTwips), static_cast<int>(form_.height() / kTwips));
    vb::placeWindow(this, QPoint(static_cast<int>(form_.left() / kTwips), static_cast<int>(form_.top() / kTwips)));
    eigeneGroesse_ = false;
}

void AnzAnsicht::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (eigeneGroesse_)
        return;
    eigeneGroesse_ = true;
    form_.move(form_.left(), form_.top(), static_cast<int>(event->size().width() * kTwips),
               static_cast<int>(event->size().height() * kTwips));
    eigeneGroesse_ = false;
    // The window may have been held at its smallest size.
    if (width() * kTwips < form_.width() || height() * kTwips < form_.height())
        groesseZeigen();
}

void AnzAnsicht::closeEvent(QCloseEvent* event)
{
    // The close box unloads the window as the Close button does.
    event->ignore();
    form_.unload();
}

} // namespace kvl
