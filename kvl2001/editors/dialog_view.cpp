/*
 * Builds a Qt window over a form's state and keeps the two in step. The constructor places the
 * window and listens for later changes; derived views then call the maker methods, which create a
 * widget and hand it to add, where it is bound and entered in a map for each direction. fertig
 * must come last, because it puts the event filter only on children that exist by then. The filter
 * offers F1 to the form and turns clicks on labels and frames into clicks of their controls.
 */
#include "kvl2001/editors/dialog_view.h"
#include "platform/ui/window_place.h"
#include "platform/ui/window_show.h"

#include "kvl2001/diagram/diagram_picture_widget.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_kont.h"
#include "platform/picture_box.h"
#include "platform/ui/input_router.h"
#include "platform/ui/window_leave.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>

#include <algorithm>

namespace kvl {

namespace {
// A twip is 1/1440 inch, so 15 make one pixel at 96 dpi: a form 6000 twips wide becomes 400
// pixels.
constexpr double kTwips = 15.0;
}

DialogAnsicht::DialogAnsicht(FormState& form, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , form_(form)
{
    setObjectName(form.name());
    setFixedSize(static_cast<int>(form.width() / kTwips), static_cast<int>(form.height() / kTwips));
    setWindowTitle(form.caption());
    // The listener captures this view, so its id is kept for the destructor; left registered, it
    // would be called on a destroyed window.
    listener_ = form.listen([this](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Geometry)
            placeWindow();
        else if (p == vb::Prop::Caption || p == vb::Prop::Design)
            setWindowTitle(form_.caption());
        else if (p == vb::Prop::Extra) {
            vb::applyWindowFrame(form_, this);
            vb::keepOnTop(form_, this);
        }
        else if (p == vb::Prop::Visible)
            vb::setWindowVisible(this, form_.visible());
    });
    vb::followFront(form, this);
    vb::routeInput(form, this, kTwips);
    placeWindow();
    vb::applyWindowFrame(form_, this);
    vb::keepOnTop(form_, this);
}

// The form and its controls can outlive the view, so everything that captured the view or one of
// its frames is withdrawn here: the focus target, the form listener and the title listeners.
DialogAnsicht::~DialogAnsicht()
{
    Fokus_Ziel_Setzen({});
    form_.unlisten(listener_);
    for (auto [c, id] : titel_)
        c->unlisten(id);
}

QWidget* DialogAnsicht::widget(const vb::Control& c) const
{
    const auto it = widgets_.find(&c);
    return it == widgets_.end() ? nullptr : it->second;
}

void DialogAnsicht::placeWindow()
{
    vb::placeWindow(this, QPoint(static_cast<int>(form_.left() / kTwips), static_cast<int>(form_.top() / kTwips)));
}

// Every maker method ends here or calls this itself. A widget made without it would be neither
// bound nor found by widget(), and its clicks would reach no control.
QWidget* DialogAnsicht::add(vb::Control& c, QWidget* w)
{
    binder_.bind(c, w, kTwips);
    widgets_[&c] = w;
    controls_[w] = &c;
    return w;
}

QLabel* DialogAnsicht::label(vb::Control& c, QWidget* in)
{
    auto* l = new QLabel(in);
    l->setWordWrap(true);
    add(c, l);
    return l;
}

QLineEdit* DialogAnsicht::textBox(vb::Control& c, QWidget* in)
{
    auto* e = new QLineEdit(in);
    // Without this property the length is not limited. A limit of 4 gives the pattern .{0,4}, in
    // which (?s) lets the dot match line breaks too.
    const QVariant laenge = c.extra(MaxLength_Eigenschaft);
    // The limit holds for typing only: a text set by code stays whole.
    if (laenge.isValid())
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("(?s).{0,%1}").arg(laenge.toInt())), e));
    // A locked box shows what the code writes into it; the user cannot type.
    e->setReadOnly(c.extra(QStringLiteral("Locked")).toBool());
    add(c, e);
    return e;
}

QWidget* DialogAnsicht::checkBox(vb::Control& c, QWidget* in)
{
    auto* b = new QCheckBox(in);
    // A right-to-left layout puts the box to the right of its text.
    if (c.extra(QStringLiteral("Alignment")).toInt() == 1)
        b->setLayoutDirection(Qt::RightToLeft);
    return add(c, b);
}

QWidget* DialogAnsicht::option(vb::Control& c, QWidget* in)
{
    auto* r = new QRadioButton(in);
    // The state decides which option of a group is selected.
    r->setAutoExclusive(false);
    return add(c, r);
}

QWidget* DialogAnsicht::button(vb::Control& c, QWidget* in)
{
    auto* b = new QPushButton(in);
    b->setAutoDefault(false);
    return add(c, b);
}

QGroupBox* DialogAnsicht::frame(vb::Control& c, QWidget* in)
{
    auto* g = new QGroupBox(in);
    add(c, g);
    // A frame shows its caption as its title.
    g->setTitle(c.caption());
    // The binder's work leaves the title to this listener; its id goes into titel_, since g must
    // not be used once the window is gone.
    titel_.emplace_back(&c, c.listen([g](vb::Control& k, vb::Prop p) {
        if (p == vb::Prop::Caption || p == vb::Prop::Design)
            g->setTitle(k.caption());
    }));
    return g;
}

QListWidget* DialogAnsicht::list(vb::Control& c, QWidget* in)
{
    auto* l = new QListWidget(in);
    add(c, l);
    // Qt reports row -1 when no entry is current; that is not written back, so clearing the list
    // widget leaves the control's value as it was.
    connect(l, &QListWidget::currentRowChanged, this, [&c](int row) {
        if (row >= 0)
            c.setValue(row);
    });
    return l;
}

// The control's bounds may be given in either order, but Qt needs the lower one first: min 99 and
// max 1 become the range 1 to 99. The page step is set to 1 because Qt's default of 10 would skip
// values on a click beside the slider.
QScrollBar* DialogAnsicht::scrollBar(vb::Control& c, QWidget* in)
{
    auto* s = new QScrollBar(Qt::Vertical, in);
    s->setPageStep(1);
    // The control's range first, so binding never clamps its value to the
    // widget's default range (a range below 0 would move it).
    s->setRange(std::min(c.min(), c.max()), std::max(c.min(), c.max()));
    s->setValue(c.value());
    add(c, s);
    return s;
}

QWidget* DialogAnsicht::picture(vb::Control& c, QWidget* in)
{
    auto* l = new QLabel(in);
    l->setScaledContents(true);
    return add(c, l);
}

QWidget* DialogAnsicht::pictureBox(vb::PictureBox& box, QWidget* in)
{
    auto* w = new DiagramPictureWidget(box, in);
    return add(box, w);
}

void DialogAnsicht::fertig()
{
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // The target is a single slot, so the view finished last receives the focus requests. A
    // control without a widget in this view is passed over.
    Fokus_Ziel_Setzen([this](vb::Control& c) {
        if (QWidget* w = widget(c))
            w->setFocus();
    });
}

bool DialogAnsicht::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && w) {
        // Key preview: the form sees the key first.
        auto* ke = static_cast<QKeyEvent*>(event);
        int16_t code = vb::vbKeyCode(*ke);
        if (code == 112) {
            int16_t shift = vb::vbShiftState(ke->modifiers());
            // The form takes the code by reference and sets it to 0 when it has used the key. Only
            // then is the event stopped; otherwise the focused widget still gets it.
            form_.keyDown(code, shift);
            if (code == 0)
                return true;
        }
    }
    // An option already selected stays so: the user's click runs nothing.
    if (auto* r = qobject_cast<QRadioButton*>(w); r && r->isChecked()
        && (event->type() == QEvent::MouseButtonRelease
            || (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space))) {
        // The press already drew the button as held down. Since the release is swallowed, Qt would
        // not raise it again, so that is done here.
        r->setDown(false);
        return true;
    }
    // Widgets made by picture() are labels too, so their clicks also come through here. Swallowing
    // the press keeps Qt from passing it on to the parent, where it would count as a press on the
    // free area.
    if (w && (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w))) {
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto it = controls_.find(w);
            if (it != controls_.end())
                it->second->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DialogAnsicht::closeEvent(QCloseEvent* event)
{
    // A close called by the program is not spontaneous and takes Qt's normal path. One from the
    // window system is refused, and the window is hidden through the shared helper instead.
    if (!event->spontaneous()) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    vb::setWindowVisible(this, false);
}

void Ansicht_Entlassen(QWidget* ansicht)
{
    if (!ansicht)
        return;
    vb::setWindowVisible(ansicht, false);
    // Deletion is put off in both branches, so a button of this view may trigger the call and
    // still return from its own event. A null view has been dismissed above.
    if (vb::leavingScreen(ansicht))
        vb::deleteWhenLeft(ansicht);
    else
        ansicht->deleteLater();
}

} // namespace kvl
