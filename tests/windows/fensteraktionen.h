#pragma once
// What a window manager does to the programs' windows, under openbox on a
// virtual X server. The window manager is driven as a user drives it,
// through its own requests (xdotool, wmctrl); what it did is read from the
// X properties it sets (xprop). Every step waits for the outcome it caused,
// up to a generous deadline, and checks that it came. The fixture and these
// requests and looks serve every test of test_fensteraktionen.

#include "form_check.h"
#include "form_registry.h"

#include "platform/ui/hilfe_fenster.h"
#include "platform/ui_port.h"
#include "support/when_modal.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <source_location>
#include <string>
#include <vector>

// Places and states read in a failure's message.
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << ',' << p.y(); }
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kvl::forms_test {

// What a tool printed, or, when it failed, why.
struct Ausgabe {
    bool ok = false;
    QString text;
};

Ausgabe ausfuehren(const QString& programm, const QStringList& argumente);

// A request to the window manager, as a user makes it; one it refused fails
// the test.
void auftrag(const QString& programm, const QStringList& argumente);

QString id(const QWidget* w);

void xdotool(const QStringList& argumente);

// The window manager's minimise, as its title bar button asks for it.
void minimieren(const QWidget* w);
// What openbox's window list and the task bar do: activate, restoring it.
void aktivieren(const QWidget* w);

// WM_STATE as the window manager set it: Normal, Iconic, or Withdrawn when
// the window is not managed (no WM_STATE). An xprop that failed or printed
// something else says so, so that it never passes for a state.
QString zustand(const QWidget* w);
// The same of any window, another program's too.
QString zustand(WId fenster);

QList<WId> wurzelFenster(const char* eigenschaft);

// A window manager runs on the display, as the programs decide it: it
// announces itself on the root by a window that is still there, or it
// redirects the root's structure requests (what an ended one left counts
// for nothing).
// The wrapper's `--wm none` runs the tests whose case exists without one,
// where the X server alone does what a request asks, at once.
bool fenstermanagerDa();

// The window on top of the window manager's stacking order, and the active
// one (without a window manager, which names none: the one with the X
// focus, the window the program made active itself).
WId oben();
WId aktiv();
int stapelPlatz(const QWidget* w);

// _NET_WM_STATE as the window manager set it says maximised.
bool maximiertFuerOpenbox(const QWidget* w);

// Where a user drags a window in the tests.
inline constexpr QPoint verschiebenZiel(150, 120);

// The user's move of a window, as a drag by its title bar ends: the frame's
// corner at the place.
void verschieben(const QWidget* w, QPoint ort);

// The user's drag with the pointer: pressed at one point, moved and let go
// at the other, each step once the window manager has handled the one before
// (it may ask where the pointer is, not where it was at the step).
void zeigerZiehen(QPoint von, QPoint nach);
// The user's drag of a window by its title bar with the pointer: its frame's
// corner to the place.
void titelZiehen(const QWidget* w, QPoint ort);
// One drag as a hand makes it: pressed at one point, moved in small steps
// without waiting for the window manager, let go at the other, the program
// handling what comes meanwhile as it runs.
void handZiehen(QPoint von, QPoint nach);

// A window's client area as the window system last reported it (the
// widget's own copy can lag behind, as frameOf says of the frame).
QRect klient(const QWidget* w);

// The program runs as it runs for a user: its event loop wakes at each of
// the window system's events, so what the window manager sends in several
// answers may reach it in as many handlings (a test's plain wait gathers
// them).
void laufen(int ms);

// The user's minimise while the program runs as it runs for a user (see
// laufen): it hears each of the window manager's steps as it comes, the
// focus going to none of the windows before the window manager passes it
// on included.
void minimierenImLauf(const QWidget* w);

// Alt held, Tab pressed `mal` times, each a while after the one before as a
// user cycles through the window manager's list, Alt let go; back once the
// window manager has done it and the program has handled what it sent.
::testing::AssertionResult altTabImTakt(int mal);
// The same with the Tabs one right after another.
::testing::AssertionResult altTab(int mal);

// A click on a window's title bar, as the user raises it.
void titelKlick(const QWidget* w);

// A click inside a window's area.
void klick(const QWidget* w);

// A click at a place of the screen.
void klickBei(QPoint p);

// A click at the middle of a widget on the screen.
void klickAuf(const QWidget* w);

// Keys as xdotool names them, pressed one after another.
void tasten(const QStringList& tasten);

// Where the X server has the keyboard focus: what the next key press reaches.
WId xFokus();
// Where the keys go and who is active, for a failure's message.
std::string tastenText();

// What openbox's window list and a task bar do, as EWMH's request of a
// pager: activate the window, restoring it. Without a window manager the
// window is raised and given the X focus, as a program there does itself.
void wmctrlAktivieren(const QWidget* w);

// A place in the area that none of the frames covers, so that a click there
// lands on the window under it; none when they cover it all.
std::optional<QPoint> freieStelle(const QRect& bereich, const std::vector<QRect>& verdeckt);

// The area a child widget covers on the screen.
QRect bildschirmFlaeche(const QWidget* w);

// How long the window manager and the program may take to answer a request:
// generous, since a machine whose cores are all busy takes seconds for what
// a quiet one does at once.
inline constexpr int Frist = 10000;

// Polls for an outcome until the deadline; between two looks the program
// handles its events (the window system's answers among them).
bool bis(const std::function<bool()>& erreicht);
// Waits without the program's event loop: the X server's states change
// meanwhile, none of its events is handled.
bool ohneLaufBis(const std::function<bool()>& erreicht);

// Everything the window system has sent up to now handled: a round trip to
// the X server, then the events it brought and those they posted.
void abgleichen();

// Everything the window manager was asked before now is done (it answers
// requests in order): what a click, an activation or a request of a test
// asked for has happened, or never will.
::testing::AssertionResult fenstermanagerFertig();
// The same without the program's event loop, while a hold stands: a
// request for frame extents answered through the test's own connection.
bool fenstermanagerFertigOhneLauf();
// On a connection of the test's own: an atom by its name, and the X
// server's time now (a property written on a window of the test's own).
xcb_atom_t atomAuf(xcb_connection_t* c, const char* name);
uint32_t serverZeit(xcb_connection_t* c);

::testing::AssertionResult bisZustand(const QWidget* w, const QString& erwartet);

// Minimised for the window manager (WM_STATE Iconic) and for the program
// (its window's state), as a user sees it before the next step.
::testing::AssertionResult bisMinimiert(const QWidget* w);

// Still minimised once the window manager has done everything asked of it
// before and the program has handled what it sent: nothing of the minimise
// (the focus passed on among it) brought the window back.
::testing::AssertionResult nochMinimiert(const QWidget* w);

std::string text(const QRect& r);

// Where a window stands: its frame, and the client area inside it.
std::string lage(const QWidget* w);

// Shown, framed by the window manager and placed on the screen; a window
// that never gets there fails the test.
void bisPlatziert(QWidget* w);

QWidget* gezeigt(const QString& name);

// A window back on the screen, as zurueckNormal checks it.
bool istNormal(const QWidget* w);

// A window back on the screen: managed as normal, shown, not minimised.
void zurueckNormal(const QWidget* w, const char* was);

// Once the modal dialog the program opens next is up and placed, acts on
// it. The answer belongs to the test: should the dialog's wait end early,
// nothing of it runs in a later test, and a dialog left open past the
// deadline is ended so that the test does not hang.
std::unique_ptr<kvl::testing::WhenModal> wennModal(std::function<void(QPointer<QWidget>)> tun,
                                                   std::source_location wo = std::source_location::current());
// The same for a dialog the test keeps open longer than two minutes (many
// cases played on it, one after another).
std::unique_ptr<kvl::testing::WhenModal> wennModal(std::function<void(QPointer<QWidget>)> tun,
                                                   std::chrono::milliseconds frist,
                                                   std::source_location wo = std::source_location::current());

// The window states a window went through: a state the program undoes at
// once is seen here though no later look would find it.
class Zustaende : public QObject {
public:
    explicit Zustaende(QWidget* w)
        : w_(w)
    {
        w->installEventFilter(this);
    }
    Qt::WindowStates gesehen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<QWidget> w_;
};

// KVL2001 with its data view open and placed: the window kept on top.
QWidget* datenansicht();

// The main window is the active one for the window manager and for Qt.
bool hauptAktiv(const QWidget* haupt);
// Which window is active for the window manager and for Qt, for a failure's
// message (and the data view's id, when one is open).
std::string aktivText(const QWidget* haupt, const QWidget* daten);
// Once a command's dialogs have closed (`wann` says which): the main window
// is active again, still so once the window manager has done all it was
// asked, and takes the keys: Ctrl+N asks whether the layout shown goes.
// The data view may be none.
void hauptfensterNimmtDieTasten(const QWidget* haupt, const QWidget* daten, const char* wann);

// The programs' own help window, installed as the programs install it at
// their start, for one test.
struct EigeneHilfe {
    kvl::HilfeFenster fenster;
    kvl::HilfeAnzeige* vorher = kvl::installHilfeAnzeige(&fenster);
    ~EigeneHilfe() { kvl::installHilfeAnzeige(vorher); }
};

// The help window once it is shown, framed and holds the keys; none when
// it never got there (the test has failed then).
QPointer<QWidget> hilfeMitDenTasten();

// The window is active for the window manager and for Qt, and has the keys.
bool hatDieTasten(const QWidget* w);

// A round's start: the window has the keys, still so once the window
// manager has done all it was asked (`wo` names the round in a failure).
::testing::AssertionResult mitDenTastenBereit(const QWidget* w, const std::string& wo = {});

// Once a window of the program has closed (the help): the window has the
// keys, still so once the window manager has done all it was asked; else
// the keys typed next would go elsewhere.
bool hatDieTastenWieder(const QWidget* w);

// Calls `tun` once, with the first modal dialog up that `passt` accepts,
// from inside the dialog's wait (where a dialog opened by a station's
// report or a key keeps the test's own waits until it ends).
class ModalWache {
public:
    ModalWache(std::function<bool(QWidget*)> passt, std::function<void(QPointer<QWidget>)> tun);
    bool gesehen() const { return gesehen_; }
    bool fertig() const { return fertig_; }

private:
    std::function<bool(QWidget*)> passt_;
    std::function<void(QPointer<QWidget>)> tun_;
    QTimer timer_;
    bool gesehen_ = false;
    bool fertig_ = false;
};

// "Datei-Sicherung und Ende" awaited in the end dialog: the save dialog it
// opens is cancelled once it is up; an end dialog the keys left standing is
// left by "Abbruch", `beimEnde` saying where the keys were then.
struct SicherungUndEnde {
    SicherungUndEnde();
    // For a failure's message: why the save dialog did not come.
    std::string warumNicht() const;
    bool gespeichert = false;
    std::string beimEnde;
    ModalWache speichern;
    ModalWache ende;
};

// A window of another program: another X client, on a connection of its
// own, managed by the window manager as any program's window. It stands at
// the screen's bottom left, clear of the programs' windows; a click puts the
// focus there, as the user turns to another program.
class FremdesFenster {
public:
    FremdesFenster();
    ~FremdesFenster();
    FremdesFenster(const FremdesFenster&) = delete;
    FremdesFenster& operator=(const FremdesFenster&) = delete;
    // Managed and shown by the window manager (without one: mapped); one
    // that never gets there fails the test.
    void bisGezeigt();
    // The user's turn to it: brought to the front as a task bar does (a
    // window of the program raised meanwhile may cover it), then clicked
    // into; the test fails unless the X server then has the focus there and
    // the window manager calls it active.
    void klicken();
    // The X server has the focus there and the window manager calls it
    // active: the user is in the other program.
    bool hatDenFokus();
    // The keys it got (their key codes), in order, as the user typed them
    // while it had the focus.
    std::vector<xcb_keycode_t> tasten();
    // The user closes it (the program ends its window).
    void schliessen();
    // A popup of its own (a menu, a tooltip) shown and withdrawn as GTK
    // withdraws one: an override-redirect window unmapped, then the
    // withdraw notice sent to the root (ICCCM's synthetic UnmapNotify).
    // Back once the program has handled both.
    ::testing::AssertionResult popupZeigenUndZurueckziehen();
    WId id() const { return fenster_; }
    // The last popup shown, for what a failure names.
    WId letztesPopup() const { return popup_; }
    // Where the focus is, for a failure's message.
    std::string fokusText();

private:
    xcb_window_t fokus();
    xcb_connection_t* verbindung_ = nullptr;
    xcb_window_t fenster_ = 0;
    xcb_window_t popup_ = 0;
    std::vector<xcb_keycode_t> tasten_;
};

struct DimaxLauf;

class FensterAktionen : public ::testing::Test {
protected:
    void TearDown() override;
    void starten(const QString& name, Sprache sprache = Sprache::Deutsch);
    // KVL2001 started, its boxes and dialogs Qt's own as the program shows
    // them; its main window once it is placed.
    QWidget* kvl2001MitSeinenDialogen();
    // The same in a run on the DIMAX central of `lauf`; none where it did
    // not get there (the test has failed then).
    QWidget* kvl2001ImLauf(DimaxLauf& lauf);
    // KVLEdit started, its editor and its command list once they are placed;
    // none when they never got there (the test has failed then).
    struct KVLEditFenster {
        QWidget* editor = nullptr;
        QWidget* liste = nullptr;
    };
    KVLEditFenster kvleditGestartet();
    std::function<void()> beenden;
    std::unique_ptr<vb::ScopedUi> programmDialoge;
};

} // namespace kvl::forms_test
