/*
 * Connects the main window's schedule controls to their handler functions and registers the
 * schedule dialogs by name, once as something to show and once as a factory for their Qt views. A
 * separate event filter watches the function panel and queues a refill whenever that panel is
 * shown. The form, its dialogs and their views meet only through these registrations, so the names
 * must match on both sides.
 */
#include "kvl2001/panel/schedule_wiring.h"

#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/panel/frm_fpl_view.h"
#include "kvl2001/panel/function_panel.h"
#include "kvl2001/panel/interface_test.h"
#include "kvl2001/panel/schedule_button.h"
#include "kvl2001/panel/schedule_dialogs.h"
#include "kvl2001/services/window_registry.h"
#include "platform/ui/qt_ui_port.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace kvl {

namespace {

// The panel's Paint: whenever the picture is shown it is filled afresh,
// after the show, so no widget changes inside the window system's event.
class Funktionsfeld_Zeichnen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            QMetaObject::invokeMethod(this, [] { frmAbl_Anz_Fkt(); }, Qt::QueuedConnection);
        return QObject::eventFilter(o, e);
    }
};

} // namespace

void Fahrplan_Pult_Verbinden()
{
    FrmKVL& f = frmKVL();
    // The listener hears of every changed property; only a new Value counts as a scroll.
    f.vsbFplName.listen([](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Value)
            frmKVL_vsbFplName_Change();
    });
    f.picFpl.onClick(frmKVL_picFpl_Click);
    f.picBelegt.onClick(frmKVL_picBelegt_Click);
    f.picFrei.events.MouseDown = [](int16_t& b, int16_t& s, float&, float&) { frmKVL_picFrei_MouseDown(b, s); };
    Fenster_Anmelden(QStringLiteral("frmFpl"), Fpl_Dialog_Zeigen);
}

void Fahrplan_Ansichten_Anmelden(vb::QtUiPort& port)
{
    port.registerModal(QStringLiteral("frmFpl"), [] { return std::make_unique<FrmFplView>(frmFpl()); });
    port.registerModal(QStringLiteral("frmFPL_St"), [] { return std::make_unique<FrmFPLStView>(frmFPL_St()); });
}

void Funktionsfeld_Ansicht(QWidget& hauptfenster)
{
    // A view without this panel is left alone. The filter is a child of the panel, so Qt deletes
    // both together.
    if (auto* feld = hauptfenster.findChild<QWidget*>(QStringLiteral("picSonderf")))
        feld->installEventFilter(new Funktionsfeld_Zeichnen(feld));
}

} // namespace kvl
