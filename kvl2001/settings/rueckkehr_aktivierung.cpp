/*
 * Watches a window for being left and entered again and then activates its form. Leaving sets a
 * flag, returning uses it up, and a form brought to the front clears it, so that activation is not
 * doubled.
 */
#include "kvl2001/settings/rueckkehr_aktivierung.h"

#include <QEvent>
#include <QWidget>

namespace kvl {

RueckkehrAktivierung::RueckkehrAktivierung(FormState& form, QWidget* fenster)
    : QObject(fenster), form_(form), fenster_(fenster)
{
    fenster->installEventFilter(this);
    listener_ = form.listen([this](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Front)
            verlassen_ = false;
    });
}

// The listener captures this object, so it must be removed before the object goes; the form has to
// outlive it.
RueckkehrAktivierung::~RueckkehrAktivierung() { form_.unlisten(listener_); }

bool RueckkehrAktivierung::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == fenster_) {
        if (event->type() == QEvent::WindowDeactivate) {
            verlassen_ = true;
        } else if (event->type() == QEvent::WindowActivate && verlassen_) {
            verlassen_ = false;
            // A return to a form that is unloaded or hidden uses up the flag without activating
            // it.
            if (form_.loaded() && form_.visible())
                form_.activate();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kvl
