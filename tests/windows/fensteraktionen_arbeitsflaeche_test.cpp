// A minimised modal dialog and what a desktop does between the user's
// steps: nothing, another program used, the desktop's background clicked,
// another workspace shown and left, the window manager's own steps at the
// minimise. The dialog stays minimised through all of it and comes back at
// the first turn of the user to a window it blocks, on top; a dialog left on
// the screen through a workspace trip still stands above and answers. Each
// row of cases is played with two real dialogs of KVL2001: the box Ctrl+N
// opens over a layout shown, and the emergency stop's window. Every failure
// names the row, the dialog, the case and the step.

#include "fensteraktionen.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/panel/run_buttons.h"
#include "platform/ui_port.h"
#include "platform/ui/x11_link.h"
#include "platform/ui/x11_watch.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvl::forms_test {

namespace {

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

// A number property of the root window or of a window, as xprop prints it
// ("NAME(CARDINAL) = 1"); none when it is not set.
std::optional<long long> zahl(const QStringList& wo, const char* eigenschaft)
{
    const Ausgabe a = ausfuehren(QStringLiteral("xprop"), QStringList(wo) << QString::fromLatin1(eigenschaft));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("= (\\d+)")).match(a.text);
    if (!a.ok || !m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong();
}

std::optional<long long> aktuelleArbeitsflaeche()
{
    return zahl({QStringLiteral("-root")}, "_NET_CURRENT_DESKTOP");
}

std::optional<long long> arbeitsflaecheVon(const QWidget* w)
{
    return zahl({QStringLiteral("-id"), id(w)}, "_NET_WM_DESKTOP");
}

std::string text(std::optional<long long> n) { return n ? std::to_string(*n) : std::string("(none)"); }

// The workspace shown, asked of the window manager as a pager does
// (wmctrl -s counts from 0: workspace 1 is 0).
AssertionResult arbeitsflaecheZeigen(int nummer)
{
    auftrag(QStringLiteral("wmctrl"), {QStringLiteral("-s"), QString::number(nummer)});
    if (!bis([nummer] { return aktuelleArbeitsflaeche() == nummer; }))
        return AssertionFailure() << "workspace " << nummer + 1 << " is not shown: the window manager shows "
                                  << text(aktuelleArbeitsflaeche()) << " (counted from 0)";
    if (AssertionResult fertig = fenstermanagerFertig(); !fertig)
        return fertig;
    return AssertionSuccess();
}

// What a window manager may do at a minimise before it hands the focus on,
// done by the test at once after the request: no window named active on the
// root and the focus on none, from a connection of its own. Its round trip
// there has the X server done with both before the program's event loop
// runs again: the program handles them in one batch with the minimise's own
// events, as a busy program does.
AssertionResult fenstermanagersSchritteErzwingen()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return AssertionFailure() << "no second connection to the X server";
    }
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(sizeof name - 1), name), nullptr);
    if (!atom) {
        xcb_disconnect(c);
        return AssertionFailure() << "no atom _NET_ACTIVE_WINDOW";
    }
    const xcb_window_t keins = XCB_NONE;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, wurzel, atom->atom, XCB_ATOM_WINDOW, 32, 1, &keins);
    std::free(atom);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
    xcb_get_input_focus_reply_t* fokus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const bool beantwortet = fokus != nullptr;
    std::free(fokus);
    xcb_disconnect(c);
    if (!beantwortet)
        return AssertionFailure() << "the X server did not answer the second connection's round trip";
    return AssertionSuccess();
}

// The windows of the program the cases act on, and another program's
// window, made for the first case that needs it: a window that had the
// focus before would be where the window manager passes it on from the
// minimised dialog in the cases before.
struct Umgebung {
    explicit Umgebung(QWidget* h)
        : haupt(h)
    {
    }
    QWidget* haupt = nullptr;
    QWidget* daten = nullptr;
    std::unique_ptr<FremdesFenster> anderes;

    FremdesFenster* anderesFenster()
    {
        if (!anderes) {
            anderes = std::make_unique<FremdesFenster>();
            anderes->bisGezeigt();
        }
        return anderes.get();
    }
};

// One of the dialogs the rows are played with.
struct Dialog {
    const char* name;
    // Opens it as the user or the program does; back once it has closed
    // (`fertig` says the cases are through).
    std::function<void(Umgebung&, const bool& fertig)> oeffnen;
    // The button the user answers it with.
    std::function<QWidget*(QWidget*)> knopf;
    // Ends it from the program's side, as its cancel or GO does, after the
    // last case or once a case left it beyond the user's reach.
    std::function<void(QWidget*)> beenden;
};

// The question Ctrl+N asks in the main window over a layout shown (yes,
// no, cancel), and the emergency stop's window, which only GO ends.
std::vector<Dialog> dialoge()
{
    return {
        {"Ctrl+N's box",
         [](Umgebung& u, const bool& fertig) {
             wmctrlAktivieren(u.haupt);
             ASSERT_TRUE(bis([&] { return hauptAktiv(u.haupt); }))
                 << "the main window was not made active: " << aktivText(u.haupt, u.daten);
             G().AnlageVorhanden = -1;
             xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
             // The box's wait runs inside this one.
             EXPECT_TRUE(bis([&] { return fertig; })) << "Ctrl+N opened no box, or it never closed";
         },
         [](QWidget* dialog) -> QWidget* {
             auto* box = qobject_cast<QMessageBox*>(dialog);
             return box ? box->button(QMessageBox::Cancel) : nullptr;
         },
         [](QWidget* dialog) {
             auto* box = qobject_cast<QMessageBox*>(dialog);
             if (box && box->button(QMessageBox::Cancel))
                 box->button(QMessageBox::Cancel)->click();
             else if (dialog)
                 dialog->hide();
         }},
        {"the emergency stop",
         [](Umgebung&, const bool&) {
             G().Ablauf_Aktiv = -1;
             frmKVL_picNotaus_Click();
             G().Ablauf_Aktiv = 0;
         },
         [](QWidget* dialog) { return dialog->findChild<QWidget*>(QStringLiteral("sevNotGo")); },
         [](QWidget*) { frmNotaus().sevNotGo.click(); }},
    };
}

// A step of a case: done as the user does it; what it says of its own
// outcome (a workspace shown) in the result.
struct Schritt {
    std::string was;
    std::function<AssertionResult(QWidget* dialog)> tun;
};

// Where the focus is as the user minimises the dialog.
enum class Zuvor {
    // In the dialog.
    Dialog,
    // In the dialog again after a click on another program's window: a
    // window manager may pass the focus on to that program at the minimise.
    DialogNachAnderemProgramm,
};

// How the dialog is minimised.
enum class Minimieren {
    // The window manager's request, while the program runs as an idle one.
    Auftrag,
    // The request, and at once no window active and the focus on none,
    // before the program handles anything of it.
    Erzwungen,
    // The same once the window manager has the dialog iconic.
    ErzwungenNachIkon,
    // The window manager's window menu by its key (Alt+Space), and its
    // minimise (openbox's "Iconify", its key n).
    Fenstermenue,
};

struct Fall {
    std::string was;
    Zuvor zuvor = Zuvor::Dialog;
    Minimieren minimieren = Minimieren::Auftrag;
    // Done one after another while the dialog is minimised; it is still
    // minimised after each.
    std::vector<Schritt> zwischen;
    // The user's turn to a window the dialog blocks: it brings it back.
    Schritt zurueck;
};

AssertionResult erledigt() { return AssertionSuccess(); }

// The user's turns to a window the dialog blocks.
std::vector<Schritt> aktivierungen(Umgebung& u)
{
    return {
        {"a click on the data view's title bar", [&u](QWidget*) { titelKlick(u.daten); return erledigt(); }},
        {"a click into the data view", [&u](QWidget*) { klick(u.daten); return erledigt(); }},
        {"wmctrl -a on the main window", [&u](QWidget*) { wmctrlAktivieren(u.haupt); return erledigt(); }},
        {"wmctrl -a on the data view", [&u](QWidget*) { wmctrlAktivieren(u.daten); return erledigt(); }},
    };
}

// Nothing happens; the dialog's state sampled every 50 ms over 1 s while
// the program runs.
Schritt nichts()
{
    return {"nothing, sampled every 50 ms over 2 s", [](QWidget* dialog) -> AssertionResult {
                QElapsedTimer uhr;
                uhr.start();
                while (uhr.elapsed() < 2000) {
                    const QString z = zustand(dialog);
                    if (z != QLatin1String("Iconic"))
                        return AssertionFailure() << "the dialog is " << z.toStdString() << " after "
                                                  << uhr.elapsed() << " ms";
                    laufen(50);
                }
                return AssertionSuccess();
            }};
}

// Workspace 2 shown for 1 s, then workspace 1 again: the dialog keeps its
// workspace and its state meanwhile, and the program shows no other one.
Schritt arbeitsflaechenReise(bool minimiert)
{
    return {"workspace 2 shown for 1 s, then workspace 1 again", [minimiert](QWidget* dialog) -> AssertionResult {
                const std::optional<long long> vorher = arbeitsflaecheVon(dialog);
                // Back on workspace 1 also when the trip fails: the next
                // case starts there.
                auto zurueck = qScopeGuard([] { arbeitsflaecheZeigen(0); });
                if (AssertionResult r = arbeitsflaecheZeigen(1); !r)
                    return r;
                QElapsedTimer uhr;
                uhr.start();
                while (uhr.elapsed() < 1000) {
                    if (minimiert && zustand(dialog) != QLatin1String("Iconic"))
                        return AssertionFailure() << "on workspace 2 the dialog is "
                                                  << zustand(dialog).toStdString() << " after " << uhr.elapsed()
                                                  << " ms";
                    if (arbeitsflaecheVon(dialog) != vorher)
                        return AssertionFailure() << "on workspace 2 the dialog's _NET_WM_DESKTOP is "
                                                  << text(arbeitsflaecheVon(dialog)) << ", was " << text(vorher);
                    if (aktuelleArbeitsflaeche() != 1)
                        return AssertionFailure() << "workspace " << text(aktuelleArbeitsflaeche())
                                                  << " (from 0) is shown, the user showed 1";
                    laufen(50);
                }
                zurueck.dismiss();
                if (AssertionResult r = arbeitsflaecheZeigen(0); !r)
                    return r;
                abgleichen();
                if (arbeitsflaecheVon(dialog) != vorher)
                    return AssertionFailure() << "back on workspace 1 the dialog's _NET_WM_DESKTOP is "
                                              << text(arbeitsflaecheVon(dialog)) << ", was " << text(vorher);
                if (aktuelleArbeitsflaeche() != 0)
                    return AssertionFailure() << "workspace " << text(aktuelleArbeitsflaeche())
                                              << " (from 0) is shown, the user showed 0";
                return AssertionSuccess();
            }};
}

// An event of the X server's the program got, as it came (seen before the
// program's own filters, which may keep it from Qt).
class Zeuge : public QAbstractNativeEventFilter {
public:
    explicit Zeuge(std::function<bool(const xcb_generic_event_t*)> passt)
        : passt_(std::move(passt))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Zeuge() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Zeuge(const Zeuge&) = delete;
    Zeuge& operator=(const Zeuge&) = delete;
    bool gesehen = false;

    bool nativeEventFilter(const QByteArray& typ, void* nachricht, qintptr*) override
    {
        if (typ == "xcb_generic_event_t" && nachricht && passt_(static_cast<const xcb_generic_event_t*>(nachricht)))
            gesehen = true;
        return false;
    }

private:
    std::function<bool(const xcb_generic_event_t*)> passt_;
};

// The window manager gave one of the windows the focus.
std::function<bool(const xcb_generic_event_t*)> fokusAuf(std::vector<WId> fenster)
{
    return [fenster](const xcb_generic_event_t* e) {
        if ((e->response_type & 0x7F) != XCB_FOCUS_IN)
            return false;
        const auto* f = reinterpret_cast<const xcb_focus_in_event_t*>(e);
        return f->detail != XCB_NOTIFY_DETAIL_INFERIOR && f->detail != XCB_NOTIFY_DETAIL_POINTER
               && f->detail != XCB_NOTIFY_DETAIL_POINTER_ROOT && f->detail != XCB_NOTIFY_DETAIL_NONE
               && std::find(fenster.begin(), fenster.end(), WId(f->event)) != fenster.end();
    };
}

// A key pressed with Ctrl held reached one of the program's windows.
bool strgTasteImProgramm(const xcb_generic_event_t* e)
{
    if ((e->response_type & 0x7F) != XCB_KEY_PRESS)
        return false;
    const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(e);
    return (k->state & XCB_MOD_MASK_CONTROL) && vb::x11TopLevelWidget(k->event);
}

// Workspace 2 shown by the window manager's key (Ctrl+Alt+Right), then
// workspace 1 again by Ctrl+Alt+Left.
Schritt arbeitsflaechenReiseMitTasten()
{
    return {"Ctrl+Alt+Right, then Ctrl+Alt+Left", [](QWidget*) -> AssertionResult {
                const auto zeigen = [](const char* taste, int nummer) -> AssertionResult {
                    xdotool({QStringLiteral("key"), QString::fromLatin1(taste)});
                    if (!bis([nummer] { return aktuelleArbeitsflaeche() == nummer; }))
                        return AssertionFailure() << taste << " did not show workspace " << nummer + 1
                                                  << ": the window manager shows " << text(aktuelleArbeitsflaeche())
                                                  << " (counted from 0)";
                    if (AssertionResult r = fenstermanagerFertig(); !r)
                        return r;
                    abgleichen();
                    return AssertionSuccess();
                };
                if (AssertionResult r = zeigen("ctrl+alt+Right", 1); !r) {
                    arbeitsflaecheZeigen(0);
                    return r;
                }
                return zeigen("ctrl+alt+Left", 0);
            }};
}

// Ctrl+N pressed in the main window: it reaches the program (else the step
// would test nothing), and no second box opens.
Schritt strgN()
{
    return {"Ctrl+N pressed", [](QWidget* dialog) -> AssertionResult {
                G().AnlageVorhanden = -1;
                // A box opened would wait inside the program's handling of
                // the key: it is seen and ended from there.
                std::string zweiter;
                QTimer schauen;
                schauen.setInterval(10);
                QObject::connect(&schauen, &QTimer::timeout, [&] {
                    QWidget* modal = QApplication::activeModalWidget();
                    if (modal && modal != dialog && modal->isVisible()) {
                        zweiter = modal->objectName().toStdString() + " \"" + modal->windowTitle().toStdString()
                                  + "\"";
                        if (auto* b = qobject_cast<QMessageBox*>(modal); b && b->button(QMessageBox::Cancel))
                            b->button(QMessageBox::Cancel)->click();
                        else
                            modal->hide();
                    }
                });
                schauen.start();
                Zeuge taste(strgTasteImProgramm);
                xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
                if (AssertionResult r = fenstermanagerFertig(); !r)
                    return r;
                abgleichen();
                if (!taste.gesehen)
                    return AssertionFailure() << "Ctrl+N reached none of the program's windows: the X server has the "
                                                 "focus in "
                                              << vb::x11InputFocus().value_or(0) << ", the window manager calls "
                                              << aktiv() << " active";
                laufen(200);
                if (!zweiter.empty())
                    return AssertionFailure() << "Ctrl+N opened a second box: " << zweiter;
                return AssertionSuccess();
            }};
}

std::string stapel(const QWidget* dialog, const Umgebung& u)
{
    return "dialog at " + std::to_string(stapelPlatz(dialog)) + ", main window at "
           + std::to_string(stapelPlatz(u.haupt)) + ", data view at " + std::to_string(stapelPlatz(u.daten))
           + ", on top " + std::to_string(oben()) + ", the dialog is " + std::to_string(dialog->winId());
}

// On the screen and above the program's windows.
bool obenauf(const QWidget* dialog, const Umgebung& u)
{
    return dialog && istNormal(dialog) && stapelPlatz(dialog) > stapelPlatz(u.daten)
           && stapelPlatz(dialog) > stapelPlatz(u.haupt);
}

std::string lageText(const QWidget* dialog)
{
    return zustand(dialog).toStdString()
           + (dialog->windowState() & Qt::WindowMinimized ? ", minimised" : ", not minimised") + " for the program";
}

// The state a case starts from: the dialog on the screen and active, the
// focus where the case puts it, once the window manager and the program
// have answered.
AssertionResult aufDemSchirm(Umgebung& u, QWidget* dialog, Zuvor zuvor)
{
    if (!bis([&] { return istNormal(dialog) && dialog->windowHandle()->isExposed(); }))
        return AssertionFailure() << "the dialog is not on the screen: " << lageText(dialog);
    if (AssertionResult r = fenstermanagerFertig(); !r)
        return r;
    abgleichen();
    auto aktivieren = [&]() -> AssertionResult {
        // The user clicks the dialog they see.
        if (aktiv() != dialog->winId())
            titelKlick(dialog);
        if (!bis([&] { return aktiv() == dialog->winId(); }))
            return AssertionFailure() << "the dialog is not active: " << aktivText(u.haupt, u.daten) << ", the dialog "
                                      << dialog->winId();
        return AssertionSuccess();
    };
    if (AssertionResult r = aktivieren(); !r)
        return r;
    if (zuvor == Zuvor::DialogNachAnderemProgramm) {
        u.anderesFenster()->klicken();
        if (::testing::Test::HasFatalFailure())
            return AssertionFailure() << "the other program's window did not take the focus";
        if (AssertionResult r = aktivieren(); !r)
            return r;
    }
    // The user's next move comes after the program has answered everything
    // the last step made the window manager send.
    if (AssertionResult r = fenstermanagerFertig(); !r)
        return r;
    abgleichen();
    abgleichen();
    return fenstermanagerFertig();
}

AssertionResult minimiert(QWidget* dialog, Minimieren wie)
{
    // A minimise undone at once is told apart from one never done.
    Zustaende zustaende(dialog);
    switch (wie) {
    case Minimieren::Auftrag:
        minimierenImLauf(dialog);
        break;
    case Minimieren::Erzwungen:
        minimieren(dialog);
        if (AssertionResult r = fenstermanagersSchritteErzwingen(); !r)
            return r;
        break;
    case Minimieren::ErzwungenNachIkon:
        minimieren(dialog);
        if (!ohneLaufBis([dialog] { return zustand(dialog) == QLatin1String("Iconic"); }))
            return AssertionFailure() << "the window manager did not make the dialog iconic: "
                                      << zustand(dialog).toStdString();
        if (AssertionResult r = fenstermanagersSchritteErzwingen(); !r)
            return r;
        break;
    case Minimieren::Fenstermenue:
        xdotool({QStringLiteral("key"), QStringLiteral("alt+space")});
        if (AssertionResult r = fenstermanagerFertig(); !r)
            return r;
        xdotool({QStringLiteral("key"), QStringLiteral("n")});
        break;
    }
    if (AssertionResult r = bisMinimiert(dialog); !r)
        return AssertionFailure() << "not minimised at the request: " << r.message() << "; now "
                                  << lageText(dialog) << ", active " << aktiv() << "; the program "
                                  << (zustaende.gesehen & Qt::WindowMinimized ? "saw it minimised meanwhile"
                                                                               : "never saw it minimised");
    return AssertionSuccess();
}

// Plays the row's cases with each dialog, one after another on the dialog
// opened once, each once the dialog's wait goes on. A case that fails
// names itself and its step; the dialog is then brought back by an
// activation of its own (or ended) and the next case goes on.
void spielen(const char* zeile, Umgebung& u, const std::vector<Fall>& faelle)
{
    for (const Dialog& d : dialoge()) {
        if (::testing::Test::HasFatalFailure())
            return;
        const std::string dialogName = std::string(zeile) + ", " + d.name;
        SCOPED_TRACE(dialogName);
        QObject schritte;
        bool fertig = false;
        std::function<void(QPointer<QWidget>, size_t)> fall;
        // Back on the screen for the next case, as the user would fetch it
        // through the window manager.
        auto holen = [&](QPointer<QWidget> dialog, const std::string& wo) {
            if (!dialog || istNormal(dialog))
                return true;
            wmctrlAktivieren(dialog);
            if (bis([&] { return dialog && istNormal(dialog); }))
                return true;
            ADD_FAILURE() << wo << ": the dialog did not come back even at wmctrl -a on itself: "
                          << lageText(dialog);
            return false;
        };
        fall = [&](QPointer<QWidget> dialog, size_t i) {
            if (!dialog) {
                ADD_FAILURE() << dialogName << ": the dialog ended before case " << i + 1;
                fertig = true;
                return;
            }
            if (i == faelle.size() || ::testing::Test::HasFatalFailure()) {
                d.beenden(dialog);
                fertig = true;
                return;
            }
            const Fall& f = faelle[i];
            const std::string wo = dialogName + ", case \"" + f.was + "\"";
            auto weiter = [&, dialog, i, wo] {
                if (!holen(dialog, wo)) {
                    d.beenden(dialog);
                    fertig = true;
                    return;
                }
                QTimer::singleShot(0, &schritte, [&, dialog, i] { fall(dialog, i + 1); });
            };
            if (AssertionResult r = aufDemSchirm(u, dialog, f.zuvor); !r) {
                ADD_FAILURE() << wo << ", before the minimise: " << r.message();
                weiter();
                return;
            }
            if (AssertionResult r = minimiert(dialog, f.minimieren); !r) {
                ADD_FAILURE() << wo << ", the minimise: " << r.message();
                weiter();
                return;
            }
            // The rest once the wait for the minimised dialog goes on.
            QTimer::singleShot(0, &schritte, [&, dialog, i, wo, weiter] {
                const Fall& f = faelle[i];
                // The steps meanwhile, each from the minimised dialog and
                // leaving it so; then the turn that brings it back. The
                // first that fails ends the case.
                const auto schrittDurch = [&](const Schritt& s, bool bleibtMinimiert) {
                    if (!dialog) {
                        ADD_FAILURE() << wo << ": the dialog ended before \"" << s.was << '"';
                        return false;
                    }
                    if (AssertionResult r = nochMinimiert(dialog); !r) {
                        ADD_FAILURE() << wo << ", before \"" << s.was << "\": " << r.message();
                        return false;
                    }
                    if (AssertionResult r = s.tun(dialog); !r) {
                        ADD_FAILURE() << wo << ", \"" << s.was << "\": " << r.message();
                        return false;
                    }
                    if (!bleibtMinimiert)
                        return true;
                    if (!dialog) {
                        ADD_FAILURE() << wo << ": the dialog ended at \"" << s.was << '"';
                        return false;
                    }
                    if (AssertionResult r = nochMinimiert(dialog); !r) {
                        ADD_FAILURE() << wo << ", after \"" << s.was << "\": " << r.message();
                        return false;
                    }
                    return true;
                };
                bool durch = true;
                for (const Schritt& s : f.zwischen)
                    if (durch)
                        durch = schrittDurch(s, true);
                if (durch && schrittDurch(f.zurueck, false) && !bis([&] { return obenauf(dialog, u); }))
                    ADD_FAILURE() << wo << ", \"" << f.zurueck.was << "\" did not bring the dialog back on top: "
                                  << (dialog ? lageText(dialog) + ", " + stapel(dialog, u) : "the dialog ended");
                weiter();
            });
        };
        const auto antwort =
            wennModal([&](QPointer<QWidget> dialog) { fall(dialog, 0); }, std::chrono::minutes(6));
        d.oeffnen(u, fertig);
        EXPECT_TRUE(antwort->seen()) << dialogName << ": the dialog did not open";
        EXPECT_TRUE(fertig) << dialogName << ": the dialog's wait ended before its last case";
    }
}

// KVL2001 with its data view open and placed; the window manager shows
// two workspaces or more where a row needs them.
void vorbereiten(Umgebung& u, bool arbeitsflaechen)
{
    ASSERT_NE(u.haupt, nullptr);
    u.daten = datenansicht();
    ASSERT_NE(u.daten, nullptr);
    if (arbeitsflaechen) {
        ASSERT_GE(zahl({QStringLiteral("-root")}, "_NET_NUMBER_OF_DESKTOPS").value_or(0), 2)
            << "the window manager shows fewer than two workspaces; mit_fenstermanager.sh gives each two or more";
    }
}

} // namespace

// Row 1: minimised at the request, or by its window menu's keys where the
// window manager offers it, nobody turns to the program: the dialog stays
// minimised once the window manager has answered (sampled over 2 s while
// the program runs).
TEST_F(FensterAktionen, AMinimisedDialogStaysMinimisedWhileNothingHappens)
{
    Umgebung u{kvl2001MitSeinenDialogen()};
    ASSERT_NO_FATAL_FAILURE(vorbereiten(u, false));
    std::vector<Fall> faelle{{"nothing", Zuvor::Dialog, Minimieren::Auftrag, {nichts()}, aktivierungen(u)[2]}};
    // openbox's window menu offers a dialog its minimise (metacity's and
    // xfwm4's do not: there a task bar's request minimises it).
    if (qgetenv("KVL_FENSTERMANAGER") == "openbox")
        faelle.push_back({"minimised by the window menu's keys, nothing", Zuvor::Dialog, Minimieren::Fenstermenue,
                          {nichts()}, aktivierungen(u)[0]});
    spielen("minimised, nothing meanwhile", u, faelle);
}

// Row 2: minimised from the dialog, or after the user had been in another
// program and clicked the dialog again: the first turn of the user to a
// window it blocks brings it back on top, whichever way they turn.
TEST_F(FensterAktionen, AMinimisedDialogComesBackAtTheFirstTurnToABlockedWindow)
{
    Umgebung u{kvl2001MitSeinenDialogen()};
    ASSERT_NO_FATAL_FAILURE(vorbereiten(u, false));
    std::vector<Fall> faelle;
    for (Zuvor zuvor : {Zuvor::Dialog, Zuvor::DialogNachAnderemProgramm})
        for (const Schritt& s : aktivierungen(u))
            faelle.push_back({(zuvor == Zuvor::Dialog ? "minimised from the dialog, then "
                                                      : "another program's window and the dialog clicked, minimised, "
                                                        "then ")
                                  + s.was,
                              zuvor, Minimieren::Auftrag, {}, s});
    spielen("minimised, the first turn to a blocked window", u, faelle);
}

// Row 3: the user turns to another program, or clicks the desktop's
// background: the dialog stays minimised, and a click on a blocked
// window's title bar then brings it back.
TEST_F(FensterAktionen, AMinimisedDialogStaysMinimisedWhileTheUserIsElsewhere)
{
    Umgebung u{kvl2001MitSeinenDialogen()};
    ASSERT_NO_FATAL_FAILURE(vorbereiten(u, false));
    const Schritt anderes{"another program's window clicked", [&u](QWidget*) -> AssertionResult {
                              u.anderesFenster()->klicken();
                              if (HasFatalFailure())
                                  return AssertionFailure() << "the other program's window took no focus";
                              return AssertionSuccess();
                          }};
    const Schritt hintergrund{"the desktop's background clicked", [&u](QWidget*) -> AssertionResult {
                                  if (maximiertFuerOpenbox(u.haupt))
                                      return AssertionFailure() << "the main window is maximised: no background";
                                  std::vector<QRect> verdeckt{frameOf(u.haupt), frameOf(u.daten)};
                                  // The other program's window, with a frame.
                                  if (u.anderes)
                                      verdeckt.emplace_back(0, Bildschirm.height() - 240, 320, 240);
                                  const std::optional<QPoint> stelle =
                                      freieStelle(QRect(QPoint(0, 0), Bildschirm), verdeckt);
                                  if (!stelle)
                                      return AssertionFailure() << "the windows cover the whole screen";
                                  klickBei(*stelle);
                                  return fenstermanagerFertig();
                              }};
    // The desktop's background shows beside the main window: the user has
    // made it smaller than the screen.
    const auto hauptfenster = [&u](const QStringList& was) {
        auftrag(QStringLiteral("wmctrl"), QStringList{QStringLiteral("-i"), QStringLiteral("-r"), id(u.haupt)} + was);
    };
    if (maximiertFuerOpenbox(u.haupt))
        hauptfenster({QStringLiteral("-b"), QStringLiteral("remove,maximized_vert,maximized_horz")});
    ASSERT_TRUE(bis([&] { return !maximiertFuerOpenbox(u.haupt); })) << "the main window stays maximised";
    const QSize kleiner = Bildschirm * 2 / 3;
    hauptfenster({QStringLiteral("-e"), QStringLiteral("1,0,0,%1,%2").arg(kleiner.width()).arg(kleiner.height())});
    ASSERT_TRUE(fenstermanagerFertig()) << "the main window made smaller";
    abgleichen();
    ASSERT_TRUE(bis([&] { return frameOf(u.haupt).width() < Bildschirm.width() * 3 / 4; }))
        << "the main window was not made smaller: " << lage(u.haupt);
    const Schritt titel = aktivierungen(u)[0];
    spielen("minimised, the user elsewhere", u,
            {{"another program used", Zuvor::Dialog, Minimieren::Auftrag, {anderes}, titel},
             {"the background clicked", Zuvor::Dialog, Minimieren::Auftrag, {hintergrund}, titel}});
}

// Row 4: workspace 2 shown and left while the dialog is minimised, as a
// pager asks or by the window manager's keys: it
// stays minimised on its workspace, the program shows no other one, a key
// meanwhile opens no second box, and each kind of turn to a blocked
// window, the first after the return, brings it back.
// The user answers the dialog with a click on its button.
void mitKnopfBeantworten(const Dialog& d, const QPointer<QWidget>& dialog, const Umgebung& u, const std::string& wo)
{
    QWidget* knopf = d.knopf(dialog);
    if (!knopf) {
        ADD_FAILURE() << wo << ": the dialog has no button to answer with";
        return;
    }
    const QPoint mitte = knopf->mapToGlobal(knopf->rect().center());
    klickBei(mitte);
    if (!bis([&] { return !dialog || !dialog->isVisible(); }))
        ADD_FAILURE() << wo << ": a click on its button at " << mitte.x() << ',' << mitte.y()
                      << " did not answer it: " << (dialog ? lageText(dialog) + ", " + stapel(dialog, u) : "");
}

// xfwm4 shows a group's dialogs with the group as it shows a workspace
// again, a minimised one too, and keeps calling it iconic; it then ignores
// every request to minimise or restore it (tried: ICCCM's iconify request,
// an activation by a pager). The program cannot keep it minimised there:
// it takes the dialog for shown, above the program's windows, and the user
// answers it.
void xfwm4ZeigtIhnWieder(Umgebung& u)
{
    for (const Dialog& d : dialoge()) {
        const std::string wo = std::string("minimised, workspace 2 shown and left under xfwm4, ") + d.name;
        SCOPED_TRACE(wo);
        bool fertig = false;
        const auto antwort = wennModal([&](QPointer<QWidget> dialog) {
            auto ende = qScopeGuard([&] {
                if (dialog && dialog->isVisible())
                    d.beenden(dialog);
                fertig = true;
            });
            if (AssertionResult r = aufDemSchirm(u, dialog, Zuvor::Dialog); !r) {
                ADD_FAILURE() << wo << ", before the minimise: " << r.message();
                return;
            }
            if (AssertionResult r = minimiert(dialog, Minimieren::Auftrag); !r) {
                ADD_FAILURE() << wo << ", the minimise: " << r.message();
                return;
            }
            if (AssertionResult r = arbeitsflaechenReise(true).tun(dialog); !r) {
                ADD_FAILURE() << wo << ", the trip: " << r.message();
                return;
            }
            const auto gezeigt = [&] {
                return dialog && !(dialog->windowState() & Qt::WindowMinimized) && dialog->windowHandle()->isExposed()
                       && stapelPlatz(dialog) > stapelPlatz(u.daten) && stapelPlatz(dialog) > stapelPlatz(u.haupt);
            };
            if (!bis(gezeigt)) {
                ADD_FAILURE() << wo << ", back on workspace 1 the dialog is not shown above the program's windows: "
                              << (dialog ? lageText(dialog) + ", " + stapel(dialog, u) : "the dialog ended");
                return;
            }
            mitKnopfBeantworten(d, dialog, u, wo);
        });
        d.oeffnen(u, fertig);
        EXPECT_TRUE(antwort->seen()) << wo << ": the dialog did not open";
        EXPECT_TRUE(fertig) << wo << ": the dialog's wait ended before the user answered it";
    }
}

TEST_F(FensterAktionen, AMinimisedDialogStaysMinimisedThroughAWorkspaceTripAndComesBackAfterIt)
{
    Umgebung u{kvl2001MitSeinenDialogen()};
    ASSERT_NO_FATAL_FAILURE(vorbereiten(u, true));
    if (qgetenv("KVL_FENSTERMANAGER") == "xfwm4") {
        xfwm4ZeigtIhnWieder(u);
        return;
    }
    std::vector<Fall> faelle;
    for (const Schritt& s : aktivierungen(u))
        faelle.push_back({"the trip, then " + s.was, Zuvor::Dialog, Minimieren::Auftrag,
                          {arbeitsflaechenReise(true)}, s});
    // A key typed in the main window is the user's turn: it brings the
    // dialog back (used up, no second box).
    faelle.push_back({"the trip, then Ctrl+N in the main window", Zuvor::Dialog, Minimieren::Auftrag,
                      {arbeitsflaechenReise(true)}, strgN()});
    faelle.push_back({"the trip by the window manager's keys, then " + aktivierungen(u)[0].was, Zuvor::Dialog,
                      Minimieren::Auftrag, {arbeitsflaechenReiseMitTasten()}, aktivierungen(u)[0]});
    spielen("minimised, workspace 2 shown and left", u, faelle);
}

// Row 6: the window manager's own steps at a minimise (no window active,
// the focus on none), forced by the test before the program handles the
// minimise's events, at once after the request and once the dialog is
// iconic: the dialog stays minimised; a click on a blocked window's title
// bar brings it back.
TEST_F(FensterAktionen, AMinimisedDialogStaysMinimisedThroughTheWindowManagersOwnSteps)
{
    Umgebung u{kvl2001MitSeinenDialogen()};
    ASSERT_NO_FATAL_FAILURE(vorbereiten(u, false));
    spielen("minimised, the window manager's steps forced", u,
            {{"forced at once after the request", Zuvor::Dialog, Minimieren::Erzwungen, {nichts()},
              aktivierungen(u)[0]},
             {"forced once the dialog is iconic", Zuvor::Dialog, Minimieren::ErzwungenNachIkon, {nichts()},
              aktivierungen(u)[0]}});
}

// Row 5: a dialog left on the screen through a workspace trip still stands
// above the program's windows, is active or becomes so at a click on its
// title bar, and answers the user's click on its button.
TEST_F(FensterAktionen, ADialogOnTheScreenThroughAWorkspaceTripStaysAboveAndAnswers)
{
    Umgebung u{kvl2001MitSeinenDialogen()};
    ASSERT_NO_FATAL_FAILURE(vorbereiten(u, true));
    for (const Dialog& d : dialoge()) {
        const std::string wo = std::string("on the screen, workspace 2 shown and left, ") + d.name;
        SCOPED_TRACE(wo);
        bool fertig = false;
        const auto antwort = wennModal([&](QPointer<QWidget> dialog) {
            auto ende = qScopeGuard([&] {
                if (dialog && dialog->isVisible())
                    d.beenden(dialog);
                fertig = true;
            });
            if (AssertionResult r = aufDemSchirm(u, dialog, Zuvor::Dialog); !r) {
                ADD_FAILURE() << wo << ", before the trip: " << r.message();
                return;
            }
            if (AssertionResult r = arbeitsflaechenReise(false).tun(dialog); !r) {
                ADD_FAILURE() << wo << ", the trip: " << r.message();
                return;
            }
            if (!bis([&] { return obenauf(dialog, u); })) {
                ADD_FAILURE() << wo << ", back on workspace 1 the dialog is not above the program's windows: "
                              << (dialog ? lageText(dialog) + ", " + stapel(dialog, u) : "the dialog ended");
                return;
            }
            if (aktiv() != dialog->winId())
                titelKlick(dialog);
            if (!bis([&] { return dialog && aktiv() == dialog->winId(); })) {
                ADD_FAILURE() << wo << ", back on workspace 1 the dialog is not active even at a click on its "
                                       "title bar: "
                              << aktivText(u.haupt, u.daten) << ", the dialog " << dialog->winId();
                return;
            }
            mitKnopfBeantworten(d, dialog, u, wo);
        });
        d.oeffnen(u, fertig);
        EXPECT_TRUE(antwort->seen()) << wo << ": the dialog did not open";
        EXPECT_TRUE(fertig) << wo << ": the dialog's wait ended before the user answered it";
    }
}

// The focus owed back at a dialog's close ends once the window manager has
// answered the hand-back's request, whatever it did: a debt left unpaid is
// not taken over by a box the program opens later by itself. Left unpaid
// two ways: the first dialog closed while Qt already had the owed window
// active (no activation of it follows), or ended by the program while the
// user is on workspace 2 (the owed window is then off the screen, and a
// window manager refuses a program's activation of a window on another
// workspace). The user then turns to the data view
// through the window manager (no press in the program); at the later box's
// close the data view is active, not the window the first dialog was
// opened from.
TEST_F(FensterAktionen, ABoxTheProgramOpensLaterGivesTheFocusBackWhereTheUserTurned)
{
    Umgebung u{kvl2001MitSeinenDialogen()};
    ASSERT_NO_FATAL_FAILURE(vorbereiten(u, true));

    struct Fall {
        const char* was;
        // Opens a dialog from the main window and closes it so that the
        // focus stays owed; back once it has closed.
        std::function<void()> schuldLassen;
    };
    const std::vector<Fall> faelle{
        {"a box closed while Qt had the main window active",
         [&] {
             // The user clicks the data view (which the box blocks; the
             // window manager may hand the focus there at the close), Qt
             // has the main window active as the box closes at the user's
             // click on No.
             bool zu = false;
             const auto eins = wennModal([&](QPointer<QWidget> box) {
                 const auto aufraeumen = qScopeGuard([&] {
                     if (!zu && box && box->isVisible())
                         box->hide();
                 });
                 auto* b = qobject_cast<QMessageBox*>(box.data());
                 ASSERT_TRUE(b && b->button(QMessageBox::No)) << "the first box is no message box with a No";
                 const std::optional<QPoint> stelle = freieStelle(klient(u.daten), {frameOf(box)});
                 ASSERT_TRUE(stelle) << "the box covers the data view";
                 klickBei(*stelle);
                 ASSERT_TRUE(fenstermanagerFertig()) << "after a click on the data view";
                 abgleichen();
                 ASSERT_FALSE(box.isNull()) << "the first box ended";
                 QApplication::setActiveWindow(u.haupt);
                 QAbstractButton* nein = b->button(QMessageBox::No);
                 klickBei(nein->mapToGlobal(nein->rect().center()));
                 zu = bis([&] { return !box || !box->isVisible(); });
             });
             EXPECT_EQ(vb::MsgBox(QStringLiteral("Erste"), vb::vbYesNo, QStringLiteral("KVL2001")), vb::vbNo);
             ASSERT_TRUE(eins->seen());
             ASSERT_TRUE(zu) << "the first box did not close at the click on No";
         }},
        {"the emergency stop ended by the program while workspace 2 is shown",
         [&] {
             bool zu = false;
             const auto eins = wennModal([&](QPointer<QWidget> dialog) {
                 const auto aufraeumen = qScopeGuard([&] {
                     if (!zu)
                         frmNotaus().sevNotGo.click();
                 });
                 ASSERT_TRUE(arbeitsflaecheZeigen(1)) << "with the emergency stop open";
                 abgleichen();
                 ASSERT_FALSE(dialog.isNull()) << "the emergency stop ended";
                 // The command station reports that it runs again: the
                 // program ends the emergency stop by itself.
                 frmNotaus().sevNotGo.click();
                 zu = true;
             });
             G().Ablauf_Aktiv = -1;
             frmKVL_picNotaus_Click();
             G().Ablauf_Aktiv = 0;
             ASSERT_TRUE(eins->seen());
             ASSERT_TRUE(zu) << "the emergency stop's wait ended before the program ended it";
             // The hand-back goes in steps, each an answer to the one
             // before: the window manager lets the dialog go, the X server
             // gives a time, the window manager is asked.
             for (int runde = 0; runde < 3; ++runde) {
                 ASSERT_TRUE(fenstermanagerFertig()) << "the emergency stop ended";
                 abgleichen();
             }
             EXPECT_EQ(aktuelleArbeitsflaeche(), 1) << "the program showed another workspace than the user's";
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        ASSERT_TRUE(arbeitsflaecheZeigen(0));
        wmctrlAktivieren(u.haupt);
        ASSERT_TRUE(bis([&] { return hauptAktiv(u.haupt); }))
            << fall.was << ": the main window was not made active: " << aktivText(u.haupt, u.daten);
        fall.schuldLassen();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(fenstermanagerFertig()) << fall.was << ", the first dialog closed";
        abgleichen();

        // The user turns to the data view through the window manager.
        wmctrlAktivieren(u.daten);
        const auto datenAktiv = [&] {
            return aktiv() == u.daten->winId() && QApplication::activeWindow() == u.daten;
        };
        ASSERT_TRUE(bis(datenAktiv)) << fall.was << ": the data view was not made active: "
                                     << aktivText(u.haupt, u.daten);
        ASSERT_TRUE(fenstermanagerFertig()) << fall.was << ", the data view activated";
        abgleichen();

        // The box the program opens by itself, from its own timer; the user
        // answers it with a click on OK.
        bool zu = false;
        const auto zwei = wennModal([&](QPointer<QWidget> box) {
            const auto aufraeumen = qScopeGuard([&] {
                if (!zu && box && box->isVisible())
                    box->hide();
            });
            auto* b = qobject_cast<QMessageBox*>(box.data());
            ASSERT_TRUE(b && b->button(QMessageBox::Ok)) << "the program's box is no message box with an OK";
            QAbstractButton* ok = b->button(QMessageBox::Ok);
            klickBei(ok->mapToGlobal(ok->rect().center()));
            zu = bis([&] { return !box || !box->isVisible(); });
        });
        QTimer::singleShot(0, u.daten,
                           [] { vb::MsgBox(QStringLiteral("Zweite"), vb::vbOKOnly, QStringLiteral("KVL2001")); });
        ASSERT_TRUE(bis([&] { return zwei->seen() && zu; })) << fall.was << ": the program's box did not close";
        EXPECT_TRUE(bis(datenAktiv)) << fall.was << ", the program's box closed: " << aktivText(u.haupt, u.daten);
        // The hand-back goes in steps, each an answer to the one before.
        for (int runde = 0; runde < 3; ++runde) {
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
        }
        EXPECT_TRUE(datenAktiv()) << fall.was << ", the program's box closed, the window manager done: "
                                  << aktivText(u.haupt, u.daten);
    }
}

namespace {

// After the user's turn the box stands on top and active, also once the
// window manager has done all it was asked; then Escape answers it.
void obenUndAktivDannEscape(const QPointer<QWidget>& dialog, const Umgebung& u, const std::string& wo)
{
    const auto boxAktiv = [&] { return dialog && obenauf(dialog, u) && aktiv() == dialog->winId(); };
    if (!bis(boxAktiv)) {
        ADD_FAILURE() << wo << ": the box is not on top and active after the way back: "
                      << (dialog ? lageText(dialog) + ", " + stapel(dialog, u) : "the box ended") << ", "
                      << aktivText(u.haupt, u.daten);
        return;
    }
    if (AssertionResult r = fenstermanagerFertig(); !r) {
        ADD_FAILURE() << wo << ": " << r.message();
        return;
    }
    abgleichen();
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    if (!bis([&] { return !dialog || !dialog->isVisible(); }))
        ADD_FAILURE() << wo << ": Escape did not answer the box: " << aktivText(u.haupt, u.daten);
}

// The user's Alt+Tab back from another program (`tabs` steps): it gives a
// window the box blocks the focus (else it would test nothing), then the
// box is on top and active and Escape answers it.
void altTabZurueckZurBox(Umgebung& u, const QPointer<QWidget>& dialog, const std::string& wo, int tabs)
{
    Zeuge zeuge(fokusAuf({u.haupt->winId(), u.daten->winId()}));
    if (AssertionResult r = altTabImTakt(tabs); !r) {
        ADD_FAILURE() << wo << ", the Alt+Tab back: " << r.message();
        return;
    }
    if (!zeuge.gesehen) {
        ADD_FAILURE() << wo << ": the Alt+Tab back gave no blocked window the focus: "
                      << u.anderesFenster()->fokusText();
        return;
    }
    obenUndAktivDannEscape(dialog, u, wo);
}

// Ctrl+N's box opened, on the screen and active with the focus where
// `zuvor` puts it, then `tun` while its wait goes on; the box is ended
// from the program's side where `tun` left it open.
void mitDerBox(Umgebung& u, const std::string& wo, Zuvor zuvor, const std::function<void(QPointer<QWidget>)>& tun)
{
    const Dialog box = dialoge()[0];
    bool fertig = false;
    const auto antwort = wennModal([&](QPointer<QWidget> dialog) {
        auto ende = qScopeGuard([&] {
            if (dialog && dialog->isVisible())
                box.beenden(dialog);
            fertig = true;
        });
        if (AssertionResult r = aufDemSchirm(u, dialog, zuvor); !r) {
            ADD_FAILURE() << wo << ", before: " << r.message();
            return;
        }
        tun(dialog);
    });
    box.oeffnen(u, fertig);
    EXPECT_TRUE(antwort->seen()) << wo << ": the box did not open";
    EXPECT_TRUE(fertig) << wo << ": the box's wait ended before the user answered it";
}

} // namespace

// The user's window switch by the window manager's keys (Alt+Tab) to a
// window that Ctrl+N's box blocks is a turn to it as a click is: the box,
// on the screen or minimised, is on top and active after it, and Escape
// answers it. Each row checks that the window manager gave a blocked window
// the focus at an Alt+Tab (else it would test nothing); where a window
// manager gives the box the focus itself at Alt+Tab (metacity with the box
// on the screen, xfwm4 always), the row checks only that the box then takes
// the keys.
TEST_F(FensterAktionen, AltTabToABlockedWindowBringsTheDialogUpAndItTakesTheKeys)
{
    Umgebung u{kvl2001MitSeinenDialogen()};
    ASSERT_NO_FATAL_FAILURE(vorbereiten(u, false));
    const QByteArray fm = qgetenv("KVL_FENSTERMANAGER");
    struct Zeile {
        const char* was;
        // Where the dialog is left before the Alt+Tab.
        std::function<AssertionResult(QWidget* dialog)> vorher;
        // The window managers whose Alt+Tab reaches a blocked window here.
        std::vector<QByteArray> erreichtBlockiert;
    };
    const std::vector<Zeile> zeilen{
        {"the box on the screen and active", [](QWidget*) { return AssertionSuccess(); }, {"openbox"}},
        {"the box minimised", [](QWidget* dialog) { return minimiert(dialog, Minimieren::Auftrag); },
         {"openbox", "metacity"}},
        {"the box left for another program's window",
         [&u](QWidget*) -> AssertionResult {
             u.anderesFenster()->klicken();
             if (HasFatalFailure())
                 return AssertionFailure() << "the other program's window did not take the focus";
             return AssertionSuccess();
         },
         {"openbox", "metacity"}},
    };
    for (const Zeile& z : zeilen) {
        const std::string wo = std::string("Alt+Tab, ") + z.was;
        SCOPED_TRACE(wo);
        const bool mussBlockiert =
            std::find(z.erreichtBlockiert.begin(), z.erreichtBlockiert.end(), fm) != z.erreichtBlockiert.end();
        mitDerBox(u, wo, Zuvor::Dialog, [&](QPointer<QWidget> dialog) {
            if (AssertionResult r = z.vorher(dialog); !r) {
                ADD_FAILURE() << wo << ": " << r.message();
                return;
            }
            Zeuge zeuge(fokusAuf({u.haupt->winId(), u.daten->winId()}));
            // As a user cycles: one Tab, then two, then three, until the
            // window manager gives a blocked window the focus (or, where it
            // gives the box the focus itself, that is where the keys go).
            const auto boxAktiv = [&] {
                return dialog && istNormal(dialog) && aktiv() == dialog->winId();
            };
            for (int mal = 1; mal <= 3 && !zeuge.gesehen; ++mal) {
                if (AssertionResult r = altTab(mal); !r) {
                    ADD_FAILURE() << wo << ", Alt+Tab " << mal << ": " << r.message();
                    return;
                }
                if (!mussBlockiert && boxAktiv())
                    break;
            }
            if (!zeuge.gesehen && mussBlockiert) {
                ADD_FAILURE() << wo << ": no Alt+Tab gave a blocked window the focus: " << aktivText(u.haupt, u.daten)
                              << ", the box " << (dialog ? std::to_string(dialog->winId()) : std::string("ended"));
                return;
            }
            obenUndAktivDannEscape(dialog, u, wo);
        });
    }
}

namespace {

AssertionResult imAnderenProgramm(Umgebung& u, const char* wann)
{
    if (!bis([&] { return u.anderesFenster()->hatDenFokus(); }))
        return AssertionFailure() << wann << ", the user is not in the other program: "
                                  << u.anderesFenster()->fokusText();
    return AssertionSuccess();
}

} // namespace

// The user's return from another program by the window manager's keys to a
// window Ctrl+N's box blocks is a turn, as a click is: the program sees no
// grab of the keys there, only the focus given to the blocked window. The
// box on the screen is raised and takes the keys; a minimised one, by the
// request or by the window menu's keys, comes back, on top and active.
// Each route first checks its set-up (the user in the other program, the
// box minimised) and that the Alt+Tab gave a blocked window the focus (else
// it would test nothing); then Escape answers the box. Openbox's routes: its
// Alt+Tab from another program moves the focus once it lets the keys go,
// with no grab on a window of the program.
TEST_F(FensterAktionen, BackFromAnotherProgramByAltTabTheBoxComesUpAndTakesTheKeys)
{
    if (qgetenv("KVL_FENSTERMANAGER") != "openbox")
        GTEST_SKIP() << "openbox's Alt+Tab from another program; the others grab the keys on the program's window";
    Umgebung u{kvl2001MitSeinenDialogen()};
    ASSERT_NO_FATAL_FAILURE(vorbereiten(u, false));
    struct Weg {
        const char* was;
        Zuvor zuvor;
        // From the box on the screen and active to the other program.
        std::function<AssertionResult(QWidget* dialog)> hin;
        // Tabs of the Alt+Tab back, in one hold.
        int tabs;
    };
    const std::vector<Weg> wege{
        {"the box on the screen, another program clicked, Alt+Tab twice in one hold", Zuvor::Dialog,
         [&u](QWidget*) -> AssertionResult {
             u.anderesFenster()->klicken();
             if (HasFatalFailure())
                 return AssertionFailure() << "the other program's window took no focus";
             return imAnderenProgramm(u, "clicked");
         },
         2},
        {"the box minimised by the request, another program clicked, one Alt+Tab", Zuvor::Dialog,
         [&u](QWidget* dialog) -> AssertionResult {
             if (AssertionResult r = minimiert(dialog, Minimieren::Auftrag); !r)
                 return r;
             u.anderesFenster()->klicken();
             if (HasFatalFailure())
                 return AssertionFailure() << "the other program's window took no focus";
             if (AssertionResult r = nochMinimiert(dialog); !r)
                 return r;
             return imAnderenProgramm(u, "clicked");
         },
         1},
        // Openbox passes the focus on to the other program at the minimise
        // (next in its order); where it gave it to a blocked window, the
        // user's Alt+Tab takes them there.
        {"the box minimised by the window menu's keys after another program was used, one Alt+Tab back",
         Zuvor::DialogNachAnderemProgramm,
         [&u](QWidget* dialog) -> AssertionResult {
             if (AssertionResult r = minimiert(dialog, Minimieren::Fenstermenue); !r)
                 return r;
             if (AssertionResult r = nochMinimiert(dialog); !r)
                 return r;
             if (!u.anderesFenster()->hatDenFokus()) {
                 if (AssertionResult r = altTabImTakt(1); !r)
                     return r;
                 if (AssertionResult r = nochMinimiert(dialog); !r)
                     return r;
             }
             return imAnderenProgramm(u, "minimised");
         },
         1},
    };
    for (const Weg& w : wege) {
        const std::string wo = std::string("back from another program, ") + w.was;
        SCOPED_TRACE(wo);
        mitDerBox(u, wo, w.zuvor, [&](QPointer<QWidget> dialog) {
            if (AssertionResult r = w.hin(dialog); !r) {
                ADD_FAILURE() << wo << ": " << r.message();
                return;
            }
            altTabZurueckZurBox(u, dialog, wo, w.tabs);
        });
    }
}

} // namespace kvl::forms_test

namespace kvl::forms_test {

namespace {

// The window manager holds the whole keyboard (its window menu is open):
// another client's grab is refused. Asked on a connection of its own, so
// that a grab that is granted reaches none of the program's windows.
bool fenstermanagerHaeltDieTasten()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_grab_keyboard_reply_t* r = xcb_grab_keyboard_reply(
        c, xcb_grab_keyboard(c, 0, wurzel, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
    const bool gehalten = r && r->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
    if (r && r->status == XCB_GRAB_STATUS_SUCCESS)
        xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    std::free(r);
    xcb_disconnect(c);
    return gehalten;
}

// The window menu of the active window by its key (Alt+Space), checked
// open, then `tasten` in it, one after another.
AssertionResult fenstermenue(std::vector<const char*> tasten)
{
    xdotool({QStringLiteral("key"), QStringLiteral("alt+space")});
    if (AssertionResult r = fenstermanagerFertig(); !r)
        return r;
    if (!bis(fenstermanagerHaeltDieTasten))
        return AssertionFailure() << "the window menu did not open at Alt+Space";
    for (const char* taste : tasten) {
        xdotool({QStringLiteral("key"), QString::fromLatin1(taste)});
        if (AssertionResult r = fenstermanagerFertig(); !r)
            return r;
    }
    abgleichen();
    return AssertionSuccess();
}

// The active window minimised by the window manager's own means: openbox's
// window menu and its "Iconify" (n), metacity's window menu and its first
// entry, xfwm4's key (Alt+F9).
AssertionResult aktivesFensterMinimieren()
{
    const QByteArray fm = qgetenv("KVL_FENSTERMANAGER");
    if (fm == "xfwm4") {
        xdotool({QStringLiteral("key"), QStringLiteral("alt+F9")});
        return fenstermanagerFertig();
    }
    if (fm == "metacity")
        return fenstermenue({"Down", "Return"});
    return fenstermenue({"n"});
}

// What the window watch reports of the windows leaving the screen, while
// one is alive.
class Abgaenge {
public:
    Abgaenge()
    {
        static bool angemeldet = false;
        if (!angemeldet) {
            angemeldet = true;
            vb::watchX11([](const vb::ModalEvent& e) {
                if (e.kind == vb::ModalEvent::Kind::Unmapped && aktuell_)
                    aktuell_->gemeldet.push_back(e.window.id);
                return false;
            });
        }
        aktuell_ = this;
    }
    ~Abgaenge() { aktuell_ = nullptr; }
    Abgaenge(const Abgaenge&) = delete;
    Abgaenge& operator=(const Abgaenge&) = delete;
    std::vector<uint32_t> gemeldet;

private:
    static inline Abgaenge* aktuell_ = nullptr;
};

} // namespace

// Whatever another program does while the user is there (a popup of its
// shown and withdrawn, its window menu opened and closed, its window closed
// or minimised), and a task bar minimising the box meanwhile, which is no
// turn of the user's, the window manager's focus on a window Ctrl+N's box blocks
// is where the user meets the program again: the box, on the screen or
// minimised, is on top and active after it, and Escape answers it. After a
// popup or the window menu the user comes back by Alt+Tab (openbox only:
// its Alt+Tab from another program shows the program no grab of the keys);
// where the window closes or is minimised, the window manager passes the
// focus on by itself. Each row first checks that the user is in the other
// program, that what it does there happened (the window menu open, the
// window minimised; a popup withdrawn reports no window leaving the
// screen), and that a blocked window got the focus after it where the box
// is minimised (else it would test nothing); with the box on the screen the
// window manager may give the box the focus itself.
TEST_F(FensterAktionen, BackFromAnotherProgramWhateverHappenedThereTheBoxComesUp)
{
    const bool openbox = qgetenv("KVL_FENSTERMANAGER") == "openbox";
    Umgebung u{kvl2001MitSeinenDialogen()};
    ASSERT_NO_FATAL_FAILURE(vorbereiten(u, false));
    struct Dort {
        const char* was;
        std::function<AssertionResult(QWidget* dialog)> tun;
        // The user comes back by Alt+Tab; else the window manager passes
        // the focus on as the window goes.
        bool altTab;
        // It minimises the box itself: played with the box on the screen.
        bool minimiertDieBox = false;
    };
    const std::vector<Dort> zeilen{
        {"a popup of the other program shown and withdrawn, Alt+Tab back",
         [&u](QWidget*) -> AssertionResult {
             Abgaenge abgaenge;
             if (AssertionResult r = u.anderesFenster()->popupZeigenUndZurueckziehen(); !r)
                 return r;
             if (!abgaenge.gemeldet.empty())
                 return AssertionFailure() << "the watch reported a window leaving the screen at the popup "
                                           << u.anderesFenster()->letztesPopup() << "'s withdrawal: "
                                           << abgaenge.gemeldet.front();
             return AssertionSuccess();
         },
         true},
        {"the other program's window menu opened and closed (Alt+Space, Escape), Alt+Tab back",
         [](QWidget*) { return fenstermenue({"Escape"}); }, true},
        {"the box minimised meanwhile by a task bar (not the user's turn), Alt+Tab back",
         [](QWidget* dialog) { return minimiert(dialog, Minimieren::Auftrag); }, true, true},
        {"the other program's window closed",
         [&u](QWidget*) {
             u.anderesFenster()->schliessen();
             return AssertionSuccess();
         },
         false},
        {"the other program's window minimised by the window manager's own means",
         [&u](QWidget*) -> AssertionResult {
             const WId anderes = u.anderesFenster()->id();
             if (AssertionResult r = aktivesFensterMinimieren(); !r)
                 return r;
             if (!bis([anderes] { return zustand(anderes) == QLatin1String("Iconic"); }))
                 return AssertionFailure() << "the other program's window was not minimised";
             return AssertionSuccess();
         },
         false},
    };
    for (const Dort& z : zeilen)
        for (const bool klein : {false, true}) {
            // A script's minimise while the user is away is played under
            // every window manager: each grabs its Alt+Tab keys elsewhere,
            // and the box stays minimised until it.
            if ((z.altTab && !openbox && !z.minimiertDieBox) || (klein && z.minimiertDieBox))
                continue;
            const std::string wo = std::string(klein ? "the box minimised, " : "the box on the screen, ") + z.was;
            SCOPED_TRACE(wo);
            mitDerBox(u, wo, Zuvor::Dialog, [&](QPointer<QWidget> dialog) {
                if (klein)
                    if (AssertionResult r = minimiert(dialog, Minimieren::Auftrag); !r) {
                        ADD_FAILURE() << wo << ": " << r.message();
                        return;
                    }
                u.anderesFenster()->klicken();
                if (HasFatalFailure())
                    return;
                if (AssertionResult r = imAnderenProgramm(u, "clicked"); !r) {
                    ADD_FAILURE() << wo << ": " << r.message();
                    return;
                }
                // Where the user comes back by Alt+Tab, only a focus after
                // what happened in the other program is the way back.
                std::optional<Zeuge> zeuge;
                if (!z.altTab)
                    zeuge.emplace(fokusAuf({u.haupt->winId(), u.daten->winId()}));
                if (AssertionResult r = z.tun(dialog); !r) {
                    ADD_FAILURE() << wo << ": " << r.message();
                    return;
                }
                const bool kleinDort = klein || z.minimiertDieBox;
                if (z.altTab) {
                    if (kleinDort)
                        if (AssertionResult r = nochMinimiert(dialog); !r) {
                            ADD_FAILURE() << wo << ", in the other program: " << r.message();
                            return;
                        }
                    if (AssertionResult r = imAnderenProgramm(u, "after it"); !r) {
                        ADD_FAILURE() << wo << ": " << r.message();
                        return;
                    }
                    zeuge.emplace(fokusAuf({u.haupt->winId(), u.daten->winId()}));
                    // The box on the screen is next in the window manager's
                    // order: the second step reaches the main window.
                    if (AssertionResult r = altTabImTakt(kleinDort ? 1 : 2); !r) {
                        ADD_FAILURE() << wo << ", the Alt+Tab back: " << r.message();
                        return;
                    }
                    // xfwm4 gives the minimised box itself the focus at its
                    // Alt+Tab: the row then checks only that it takes the keys.
                    const bool zurBox = dialog && aktiv() == dialog->winId();
                    if (!zeuge->gesehen && !zurBox) {
                        ADD_FAILURE() << wo << ": the Alt+Tab back gave no blocked window the focus: "
                                      << u.anderesFenster()->fokusText();
                        return;
                    }
                } else {
                    if (AssertionResult r = fenstermanagerFertig(); !r) {
                        ADD_FAILURE() << wo << ": " << r.message();
                        return;
                    }
                    abgleichen();
                    if (klein && !zeuge->gesehen) {
                        ADD_FAILURE() << wo << ": the window manager gave no blocked window the focus: "
                                      << aktivText(u.haupt, u.daten);
                        return;
                    }
                }
                obenUndAktivDannEscape(dialog, u, wo);
            });
            // A window of its own for the next row.
            u.anderes.reset();
        }
}

} // namespace kvl::forms_test

namespace kvl::forms_test {

// The user's way back to Ctrl+N's minimised box through a workspace trip
// begun in another program: the main window activated as a task bar does
// and at once a click on the data view beside the box. The box comes up on
// top and takes the keys, whatever focus message of the window manager's
// decided before the click comes after it. Played three times (such a late
// message comes about once in eight). Openbox: the route was measured
// there.
TEST_F(FensterAktionen, AClickOnABlockedWindowAfterTheWayBackGivesTheBoxTheKeys)
{
    if (qgetenv("KVL_FENSTERMANAGER") != "openbox")
        GTEST_SKIP() << "openbox: the route's workspace keys and its Alt+Tab from another program";
    Umgebung u{kvl2001MitSeinenDialogen()};
    ASSERT_NO_FATAL_FAILURE(vorbereiten(u, true));
    for (int runde = 1; runde <= 3; ++runde) {
        const std::string wo = "round " + std::to_string(runde);
        SCOPED_TRACE(wo);
        mitDerBox(u, wo, Zuvor::Dialog, [&](QPointer<QWidget> dialog) {
            if (AssertionResult r = minimiert(dialog, Minimieren::Auftrag); !r) {
                ADD_FAILURE() << wo << ": " << r.message();
                return;
            }
            u.anderesFenster()->klicken();
            if (HasFatalFailure())
                return;
            if (AssertionResult r = arbeitsflaechenReiseMitTasten().tun(dialog); !r) {
                ADD_FAILURE() << wo << ", the trip: " << r.message();
                return;
            }
            if (AssertionResult r = nochMinimiert(dialog); !r) {
                ADD_FAILURE() << wo << ", after the trip: " << r.message();
                return;
            }
            // Beside where the box comes back.
            const std::optional<QPoint> stelle = freieStelle(bildschirmFlaeche(u.daten), {frameOf(dialog)});
            if (!stelle) {
                ADD_FAILURE() << wo << ": the box would cover the whole data view";
                return;
            }
            wmctrlAktivieren(u.haupt);
            klickBei(*stelle);
            obenUndAktivDannEscape(dialog, u, wo);
        });
        u.anderes.reset();
    }
}

// The program opens a dialog over Ctrl+N's minimised box and ends it again
// (a command station reporting its emergency stop, then that it runs
// again) while the user is in another program, or opens it while the user
// is still in the program and ends it once the user has left: the user's
// Alt+Tab back to a window the box blocks is still a turn, and the box
// comes up and takes the keys. Whether the user is away is the program's,
// not one dialog's. Openbox: its Alt+Tab from another program shows the
// program no grab of the keys.
TEST_F(FensterAktionen, ADialogOpenedAndEndedWhileTheUserIsAwayLeavesTheWayBackToTheBox)
{
    if (qgetenv("KVL_FENSTERMANAGER") != "openbox")
        GTEST_SKIP() << "openbox's Alt+Tab from another program";
    Umgebung u{kvl2001MitSeinenDialogen()};
    ASSERT_NO_FATAL_FAILURE(vorbereiten(u, false));
    for (const bool erstDort : {true, false}) {
        const std::string wo = erstDort ? "the box minimised, the emergency stop opened and ended while the user is away"
                                        : "the box minimised, the emergency stop opened, the user away, it ends";
        SCOPED_TRACE(wo);
        mitDerBox(u, wo, Zuvor::Dialog, [&](QPointer<QWidget> dialog) {
            if (AssertionResult r = minimiert(dialog, Minimieren::Auftrag); !r) {
                ADD_FAILURE() << wo << ": " << r.message();
                return;
            }
            if (erstDort) {
                u.anderesFenster()->klicken();
                if (HasFatalFailure())
                    return;
            }
            bool zu = false;
            const auto notaus = wennModal([&](QPointer<QWidget> n) {
                const auto beenden = qScopeGuard([&] {
                    if (!zu)
                        frmNotaus().sevNotGo.click();
                });
                if (!bis([&] { return n && n->windowHandle() && n->windowHandle()->isExposed(); })) {
                    ADD_FAILURE() << wo << ": the emergency stop's window was not shown";
                    return;
                }
                if (AssertionResult r = fenstermanagerFertig(); !r) {
                    ADD_FAILURE() << wo << ": " << r.message();
                    return;
                }
                abgleichen();
                if (!erstDort) {
                    u.anderesFenster()->klicken();
                    if (HasFatalFailure())
                        return;
                }
                // The station runs again: the program ends it by itself.
                frmNotaus().sevNotGo.click();
                zu = true;
            });
            G().Ablauf_Aktiv = -1;
            frmKVL_picNotaus_Click();
            G().Ablauf_Aktiv = 0;
            if (!notaus->seen() || !zu) {
                ADD_FAILURE() << wo << ": the emergency stop did not open and end";
                return;
            }
            if (AssertionResult r = fenstermanagerFertig(); !r) {
                ADD_FAILURE() << wo << ": " << r.message();
                return;
            }
            abgleichen();
            if (AssertionResult r = imAnderenProgramm(u, "after the emergency stop"); !r) {
                ADD_FAILURE() << wo << ": " << r.message();
                return;
            }
            if (AssertionResult r = nochMinimiert(dialog); !r) {
                ADD_FAILURE() << wo << ", after the emergency stop: " << r.message();
                return;
            }
            altTabZurueckZurBox(u, dialog, wo, 1);
        });
        u.anderes.reset();
    }
}

// Ctrl+N's box on the screen, the user in another program, a workspace
// trip by the window manager's keys from there: back on the first
// workspace the other program keeps the focus; no window of the program
// takes it, the box neither. The box then answers the user's turn.
TEST_F(FensterAktionen, AWorkspaceTripFromAnotherProgramLeavesTheFocusThere)
{
    Umgebung u{kvl2001MitSeinenDialogen()};
    ASSERT_NO_FATAL_FAILURE(vorbereiten(u, true));
    const std::string wo = "the box on the screen, the user in another program, workspace 2 shown and left by keys";
    mitDerBox(u, wo, Zuvor::Dialog, [&](QPointer<QWidget> dialog) {
        u.anderesFenster()->klicken();
        if (HasFatalFailure())
            return;
        if (AssertionResult r = arbeitsflaechenReiseMitTasten().tun(dialog); !r) {
            ADD_FAILURE() << wo << ": " << r.message();
            return;
        }
        // Whatever the window manager and the program do at the return,
        // both are done before the focus is read.
        for (int runde = 0; runde < 2; ++runde) {
            if (AssertionResult r = fenstermanagerFertig(); !r) {
                ADD_FAILURE() << wo << ": " << r.message();
                return;
            }
            abgleichen();
        }
        if (!u.anderesFenster()->hatDenFokus()) {
            ADD_FAILURE() << wo << ": the other program lost the focus: " << u.anderesFenster()->fokusText()
                          << ", " << aktivText(u.haupt, u.daten);
            return;
        }
        titelKlick(u.daten);
        obenUndAktivDannEscape(dialog, u, wo);
    });
}

} // namespace kvl::forms_test
