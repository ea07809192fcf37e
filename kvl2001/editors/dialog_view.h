#pragma once
// The view half every definition dialog shares: a fixed window without
// control box placed by its state's left and top (twips), widgets made for
// control states and bound by the binder, the form's key preview (F1 before
// the control with the focus), labels and frames that keep mouse presses to
// themselves (only the free area moves the dialog), focus moves asked for by
// the handlers, and text boxes that limit typing, not texts set by code.

#include "kvl2001/forms/form_state.h"
#include "platform/ui/control_binder.h"

#include <QWidget>

#include <map>
#include <utility>
#include <vector>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;

namespace vb { class PictureBox; }

namespace kvl {

class DialogAnsicht : public QWidget {
public:
    DialogAnsicht(FormState& form, QWidget* parent = nullptr);
    ~DialogAnsicht() override;

    // The widget bound to a control, or nullptr.
    QWidget* widget(const vb::Control& c) const;
    FormState& form() { return form_; }

protected:
    QLabel* label(vb::Control& c, QWidget* in);
    QLineEdit* textBox(vb::Control& c, QWidget* in);
    QWidget* checkBox(vb::Control& c, QWidget* in);
    QWidget* option(vb::Control& c, QWidget* in);
    QWidget* button(vb::Control& c, QWidget* in);
    QGroupBox* frame(vb::Control& c, QWidget* in);
    QListWidget* list(vb::Control& c, QWidget* in);
    QScrollBar* scrollBar(vb::Control& c, QWidget* in);
    QWidget* picture(vb::Control& c, QWidget* in);
    QWidget* pictureBox(vb::PictureBox& box, QWidget* in);
    // Call once every widget is made: key preview, mouse and focus.
    void fertig();

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window manager's close of a window with a control box: it leaves
    // as every window does, the keys it had handed on first.
    void closeEvent(QCloseEvent* event) override;

private:
    void placeWindow();
    QWidget* add(vb::Control& c, QWidget* w);

    FormState& form_;
    vb::ControlBinder binder_;
    std::map<const vb::Control*, QWidget*> widgets_;
    std::map<QWidget*, vb::Control*> controls_;
    int listener_ = 0;
    std::vector<std::pair<vb::Control*, int>> titel_;
};

// The view of a window shown beside the others, as its state unloads: it
// leaves the screen as every window of the program does (the keys it had
// handed on first) and goes once it has left, never inside its own event
// (its own button unloads it).
void Ansicht_Entlassen(QWidget* ansicht);

} // namespace kvl
