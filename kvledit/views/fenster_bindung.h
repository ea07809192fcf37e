#pragma once
// What every view of the editor does: the window's own state (title,
// position and size in twips, visibility) follows its Fenster state, focus
// changes make a control its window's active control and run its GotFocus
// handling, and keys go first to the main window's Form_KeyDown.

#include "kvledit/logic/forms.h"

#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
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
    // The window's reaction to a change of its size (its Resize event):
    // run by groesseGeaendert, except while a maximise is given back (the
    // window gets its size back), and after a size the window manager gave
    // just before a maximise was taken back (the window keeps its place).
    void groesseFolgen(std::function<void()> reaktion) { reaktion_ = std::move(reaktion); }
    void groesseGeaendert();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void platzieren();
    void rahmenMelden();
    int menueHoehe() const;
    void zustandGeaendert();
    void zurueckgegeben();
    void merken();
    void zuruecknehmen();

    Fenster& fenster_;
    QWidget* w_;
    std::map<QObject*, vb::Control*> controls_;
    int listener_ = 0;
    bool syncing_ = false;
    // A window manager's maximise is given back: from the maximise until the
    // window stands normal at its place again, its geometry is the window
    // system's, neither a place of the user's nor a frame to report.
    bool gibtZurueck_ = false;
    bool rueckgabeAngefordert_ = false;
    // Give-backs left before the window is left as a window manager that
    // insists on maximising keeps it; full again once the window has stayed
    // normal a moment.
    int rueckgaben_;
    QTimer beruhigt_;
    QTimer nachlauf_;
    QTimer ruhe_;
    // A window manager sizes, moves and unframes a window it maximises
    // before it reports the state: what the window took over in the moment
    // before a maximise is taken back.
    struct Stand {
        int left, top, width, height;
        bool bewegt;
        int rahmenBreite, rahmenHoehe;
    };
    Stand vorher_{};
    QTimer rueckhalt_;
    std::function<void()> reaktion_;
};

// Finds the view's widget of a control among all bindings (focus requests).
QWidget* Widget_von(const vb::Control& control);

} // namespace kvledit
