#pragma once
// What every view of the editor does: the window's own state (title,
// position and size in twips, visibility) follows its Fenster state, focus
// changes make a control its window's active control and run its GotFocus
// handling, and keys go first to the main window's Form_KeyDown.

#include "kvledit/logic/forms.h"
#include "platform/ui/wm_state.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace kvledit {

inline constexpr int Twips = 15;

// A window manager's maximise is given back this many times in a row; one
// that maximises again each time (a tiling one) is then left to keep the
// window as it wants. The count is full again once the window manager has
// reported the window normal, as it was asked.
inline constexpr int RueckgabenGrenze = 3;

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
    // The window keeps its size: the window system is asked for exactly
    // that size, so that a window manager offers neither a resize by the
    // edges nor a maximise. Windows of a fixed border have it from the start.
    void groesseFesthalten();
    // The window's reaction to a change of its size (its Resize event): run
    // by groesseGeaendert for the program's own sizes, and for a size the
    // window system gives once it is known to be the user's; never for a
    // maximise or the way back from it (the window gets its size back).
    void groesseFolgen(std::function<void()> reaktion) { reaktion_ = std::move(reaktion); }
    void groesseGeaendert();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void platzieren();
    void groesseSetzen();
    void menueGeaendert();
    void rahmenMelden();
    int menueHoehe() const;
    void zustandGeaendert();
    void geometrieGeaendert(const QEvent* event);
    void wmMeldet(vb::Maximised maximiert);
    void maximierung();
    void urteilen(int nummer);
    void rueckgabeBeantwortet(int nummer);
    void zurueckgegeben();
    QRect lage() const;
    bool maximiert() const;

    Fenster& fenster_;
    QWidget* w_;
    std::map<QObject*, vb::Control*> controls_;
    int listener_ = 0;
    bool syncing_ = false;
    bool fest_ = false;
    // A window manager's maximise is given back: it is asked to take the
    // state back, and restores the size and place it kept of before. From
    // the maximise until the window manager reports the window normal
    // (without its reports: until the window's geometry first changes in
    // the normal state) the window's changes are the window manager's,
    // neither a place of the user's nor a frame to report.
    // A give-back the window manager has handled while it still reports
    // the maximise was ignored: the maximise is the window manager's then.
    bool gibtZurueck_ = false;
    bool rueckgabeAngefordert_ = false;
    int rueckgabeNummer_ = 0;
    // A size or place came while the window manager kept the window iconic.
    bool nachholen_ = false;
    // The X server reports the window manager's state of the window, and
    // the axes it last reported maximised.
    bool wmMeldet_ = false;
    vb::Maximised wm_;
    // The change of the window system's geometry last seen, and whether it
    // left the window at the state's own size (no resize of the user's: the
    // view's handling of it runs no reaction).
    QRect bekannt_;
    bool staatsGroesse_ = false;
    // Where the window manager's maximise put the window: until the window
    // leaves it, its frame is the maximise's (a window manager reports the
    // normal state before it restores the geometry).
    QRect maximiertBei_;
    // A size the state does not hold waits for its verdict until the window
    // manager has handled what it was sent with it: the user's, unless the
    // window manager has reported a maximise by then. Only the latest
    // change's verdict counts.
    bool offen_ = false;
    int urteilNummer_ = 0;
    int rueckgaben_ = RueckgabenGrenze;
    std::function<void()> reaktion_;
};

// Finds the view's widget of a control among all bindings (focus requests).
QWidget* Widget_von(const vb::Control& control);

} // namespace kvledit
