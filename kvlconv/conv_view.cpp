#include "kvlconv/conv_view.h"
#include "platform/ui/window_place.h"

#include "kvlconv/conv_run.h"
#include "kvlconv/frm_conv.h"
#include "kvlconv/path_label.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace kvlconv {

namespace {
constexpr double kTwips = 15.0;
}

ConvView::ConvView(FrmConv& form) : form_(form)
{
    auto* inside = new QWidget(this);
    setCentralWidget(inside);

    QMenu* dat = menuBar()->addMenu(QString());
    binder_.bind(form.Dat, dat->menuAction());
    binder_.bind(form.Ende, dat->addAction(QString()));
    QMenu* opt = menuBar()->addMenu(QString());
    binder_.bind(form.Opt, opt->menuAction());
    for (int i = 0; i <= 1; ++i)
        binder_.bind(form.Spr[i], opt->addAction(QString()));

    for (vb::Control* c : {&form.Label1, &form.Label2, &form.Label3, &form.Label4})
        binder_.bind(*c, new QLabel(inside), kTwips);
    // The chosen files and the new file are shown by their full paths.
    auto pathLabel = [this, inside](vb::Control& c) {
        auto* l = new QLabel(inside);
        binder_.bind(c, l, kTwips);
        showAsPath(c, l);
    };
    pathLabel(form.Label5);
    for (int i = 0; i <= 5; ++i) {
        auto* box = new QCheckBox(inside);
        box->setLayoutDirection(Qt::RightToLeft); // text left of the box
        binder_.bind(form.chkDatei[i], box, kTwips);
        binder_.bind(form.lblerl[i], new QLabel(inside), kTwips);
        pathLabel(form.labDatei[i]);
    }
    for (int i = 0; i <= 2; ++i)
        binder_.bind(form.sevCom[i], new QPushButton(inside), kTwips);

    binder_.bind(form.Form, this, kTwips);
    listener_ = form.Form.listen([this](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Geometry)
            placeAsState();
    });
    placeAsState();
}

ConvView::~ConvView() { form_.Form.unlisten(listener_); }

// The window keeps the place and size its state gives, in twips; the menu
// bar comes on top, so the controls keep their places below it.
void ConvView::placeAsState()
{
    resize(static_cast<int>(form_.Form.width() / kTwips),
           static_cast<int>(form_.Form.height() / kTwips) + menuBar()->sizeHint().height());
    vb::placeWindow(this, QPoint(static_cast<int>(form_.Form.left() / kTwips),
                                 static_cast<int>(form_.Form.top() / kTwips)));
}

// The window system tells the frame with the moves that map the window, at
// the latest when the framed window is painted.
bool ConvView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
        reportFrame();
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

// The state's size is the area below the menu bar; the run places the
// window by its whole frame.
void ConvView::reportFrame()
{
    const QMargins m = vb::windowFrame(this);
    form_.frameWidth = static_cast<int>((m.left() + m.right()) * kTwips);
    form_.frameHeight = static_cast<int>((m.top() + m.bottom() + menuBar()->sizeHint().height()) * kTwips);
}

void ConvView::closeEvent(QCloseEvent* event)
{
    event->accept();
    Ende_Click();
}

} // namespace kvlconv
