#pragma once
// The information windows are modeless: the user's return to one from
// another window activates it again (a new status request, fresh values).
// The first activation after showing is the one the menu already made, and
// so is the one after the menu brought the open window to the front.

#include "kvl2001/forms/form_state.h"

#include <QObject>

namespace kvl {

class RueckkehrAktivierung : public QObject {
public:
    RueckkehrAktivierung(FormState& form, QWidget* fenster);
    ~RueckkehrAktivierung() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormState& form_;
    QWidget* fenster_;
    bool verlassen_ = false;
    int listener_ = 0;
};

} // namespace kvl
