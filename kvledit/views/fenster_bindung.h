#pragma once
// What every view of the editor does: the window's own state (title,
// position and size in twips, visibility) follows its Fenster state, focus
// changes make a control its window's active control and run its GotFocus
// handling, and keys go first to the main window's Form_KeyDown.

#include "kvledit/logic/forms.h"

#include <QObject>
#include <QWidget>

#include <map>

namespace kvledit {

inline constexpr int Twips = 15;

class FensterBindung : public QObject {
public:
    FensterBindung(Fenster& fenster, QWidget* fensterWidget);
    ~FensterBindung() override;

    // A control of this window: its focus is followed.
    void folgen(vb::Control& control, QWidget* widget);
    QWidget* widget(const vb::Control& control) const;
    // The state's geometry and visibility on the window.
    void zeigen();
    // The window's geometry into the state (after the user moved it).
    void zurueck();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void platzieren();
    void rahmenMelden();
    int menueHoehe() const;

    Fenster& fenster_;
    QWidget* w_;
    std::map<QObject*, vb::Control*> controls_;
    int listener_ = 0;
    bool syncing_ = false;
};

// Finds the view's widget of a control among all bindings (focus requests).
QWidget* Widget_von(const vb::Control& control);

} // namespace kvledit
