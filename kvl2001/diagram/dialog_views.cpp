#include "kvl2001/diagram/dialog_views.h"

#include "kvl2001/forms/frm_dialog.h"
#include "platform/ui/input_router.h"
#include "platform/ui/qt_ui_port.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace kvl {

FormDialogView::FormDialogView(FormState& form)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , form_(form)
{
    setObjectName(form.name());
    setFixedSize(form.width() / 15, form.height() / 15);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vb::toQColor(form.backColor()));
    setPalette(pal);
    setWindowTitle(form.caption());
    listener_ = form.listen([this](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Caption)
            setWindowTitle(form_.caption());
        else if (p == vb::Prop::Visible && !form_.visible())
            hide();
    });
    qApp->installEventFilter(this);
}

FormDialogView::~FormDialogView()
{
    qApp->removeEventFilter(this);
    form_.unlisten(listener_);
}

bool FormDialogView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !isVisible())
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr || w->window() != this)
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    int16_t code = vb::vbKeyCode(*k);
    int16_t shift = vb::vbShiftState(k->modifiers());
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
}

} // namespace kvl
