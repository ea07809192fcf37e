/*
 * Builds the Qt windows of three modal dialogs from their form objects. Dialoge_Anmelden registers
 * a factory under each form's name; the factory makes a FormDialogView and adds a widget for each
 * control. The form stays the master: its listener carries caption, position and hiding to the
 * window, while key presses go back to the form. The view holds only a reference, so the form has
 * to outlive it.
 */
#include "kvl2001/diagram/dialog_views.h"
#include "platform/ui/window_show.h"
#include "platform/ui/window_place.h"

#include "kvl2001/diagram/diagram_picture_widget.h"
#include "kvl2001/forms/frm_dialog.h"
#include "kvl2001/forms/frm_dds.h"
#include "kvl2001/forms/frm_sonderz.h"
#include "platform/ui/input_router.h"
#include "platform/ui/qt_ui_port.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QPushButton>

namespace kvl {

FormDialogView::FormDialogView(FormState& form)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , form_(form)
{
    setObjectName(form.name());
    // Form sizes are in twips, 15 to a pixel: a width of 4500 gives 300 pixels, and a remainder is
    // dropped.
    setFixedSize(form.width() / 15, form.height() / 15);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vb::toQColor(form.backColor()));
    setPalette(pal);
    setWindowTitle(form.caption());
    vb::applyWindowFrame(form, this);
    // Where its state places it (centred on the screen by its load).
    auto platz = [this] { vb::placeWindow(this, QPoint(form_.left() / 15, form_.top() / 15)); };
    // Only hiding is followed here; showing the window is left to the code that opens it. The id
    // is kept for the destructor.
    listener_ = form.listen([this, platz](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Caption || p == vb::Prop::Design)
            setWindowTitle(form_.caption());
        else if (p == vb::Prop::Geometry)
            platz();
        else if (p == vb::Prop::Visible && !form_.visible())
            vb::setWindowVisible(this, false);
    });
    vb::followFront(form, this);
    // Called once directly, as the form may have got its position before the listener existed.
    platz();
    // The filter sits on the application so that the form sees a key before the focused child
    // widget does.
    qApp->installEventFilter(this);
}

void FormDialogView::addPicture(vb::PictureBox& box)
{
    auto* w = new DiagramPictureWidget(box, this);
    binder_.bind(box, w, 15.0);
}

FormDialogView::~FormDialogView()
{
    // Both registrations hold a pointer to this view and must go before it does.
    qApp->removeEventFilter(this);
    form_.unlisten(listener_);
}

bool FormDialogView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !isVisible())
        return false;
    // The filter sees events of every object in the application, also of other windows and of
    // objects that are no widgets; those pass untouched.
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr || w->window() != this)
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    int16_t code = vb::vbKeyCode(*k);
    // Keys without a code (Shift+Tab among them) and the focus keys are not
    // the form's to use up.
    if (code == 0 || vb::isFocusKey(*k))
        return false;
    int16_t shift = vb::vbShiftState(k->modifiers());
    // The handler gets the code by reference and can set it to 0 to use up the key. The filter
    // then returns true and the child never receives it.
    form_.keyDown(code, shift);
    return code == 0;
}

void Dialoge_Anmelden(vb::QtUiPort& port)
{
    port.registerModal(QStringLiteral("frmDialog"), [] {
        FrmDialog& d = frmDialog();
        auto v = std::make_unique<FormDialogView>(d);
        v->add<QLabel>(d.labUeb)->setAlignment(Qt::AlignCenter);
        v->add<QLabel>(d.labTxt)->setAlignment(Qt::AlignCenter);
        for (int i = 0; i <= 3; ++i)
            v->add<QPushButton>(d.sevAkt[i]);
        return v;
    });
    port.registerModal(QStringLiteral("frmSonderZ"), [] {
        FrmSonderZ& d = frmSonderZ();
        auto v = std::make_unique<FormDialogView>(d);
        for (vb::Control* l : {&d.lblTyp, &d.sevText, &d.lblRichtung, &d.lblFarbe, &d.lblGroesse, &d.lblSoZGr,
                               &d.lblBreite, &d.lblSoZBr, &d.lblText})
            v->add<QLabel>(*l);
        // The loop asks each control array for its indexes and so does not assume that they start
        // at 0 or have no gaps.
        for (vb::ControlArray* a : {&d.picTyp, &d.picRicht, &d.picFarbe})
            for (int i : a->indexes())
                v->add<QPushButton>((*a)[i]);
        v->add<QScrollBar>(d.hsbSoZGr)->setOrientation(Qt::Horizontal);
        v->add<QScrollBar>(d.hsbSoZBr)->setOrientation(Qt::Horizontal);
        v->add<QLineEdit>(d.txtSoZei);
        v->add<QPushButton>(d.sevSoZ_OK);
        v->add<QPushButton>(d.sevSoZ_Canc);
        v->addPicture(d.picGlBild);
        return v;
    });
    port.registerModal(QStringLiteral("frmDDs"), [] {
        FrmDDs& d = frmDDs();
        auto v = std::make_unique<FormDialogView>(d);
        v->add<QLabel>(d.slbKNr);
        auto* nummer = v->add<QLineEdit>(d.txtKNr);
        // Four characters keep a typed number at 9999 or below.
        nummer->setMaxLength(4);
        v->add<QLabel>(d.lblDBem[0])->setWordWrap(true);
        v->add<QLabel>(d.lblDBem[1]);
        auto* ok = v->add<QPushButton>(d.sevDOK);
        ok->setDefault(true);
        v->add<QPushButton>(d.sevDCanc);
        // Enter in the number moves on to the OK button.
        QObject::connect(nummer, &QLineEdit::returnPressed, ok, [ok] { ok->setFocus(); });
        return v;
    });
}

} // namespace kvl
