#pragma once
// The views of the diagram editor's modal dialogs (the region choice, the
// special-symbol dialog and the turntable wizard), registered with the
// program's UI port, which builds one each time the dialog is shown.

#include "platform/ui/control_binder.h"

#include <QWidget>

namespace vb { class PictureBox; class QtUiPort; }

namespace kvl {

class FormState;

// A fixed dialog window of a form's design size (twips), its controls bound
// to widgets; it hides with its form, shows the form's caption and hands
// every key to the form first (key preview).
class FormDialogView : public QWidget {
public:
    explicit FormDialogView(FormState& form);
    ~FormDialogView() override;

    template <class W>
    W* add(vb::Control& c)
    {
        auto* w = new W(this);
        binder_.bind(c, w, 15.0);
        return w;
    }

    // A picture box: what is drawn on it.
    void addPicture(vb::PictureBox& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormState& form_;
    vb::ControlBinder binder_;
    int listener_ = 0;
};

void Dialoge_Anmelden(vb::QtUiPort& port);

} // namespace kvl
