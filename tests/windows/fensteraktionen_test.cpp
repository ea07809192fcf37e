// What a window manager does to the programs' windows, under openbox on a
// virtual X server: minimise, restore, move, maximise, and a click on a
// window that covers another. Every window must come back where the user
// put it, a modal dialog must survive its minimise, and a window asked for
// again must come to the front. The window manager is driven as a user
// drives it, through its own requests (xdotool, wmctrl); what it did is
// read from the X properties it sets (xprop). Every step waits for the
// outcome it caused, up to a generous deadline, and checks that it came.

#include "form_check.h"
#include "form_registry.h"

#include "kvl2001/editors/lok_dialog.h"
#include "kvl2001/editors/lokv_dialog.h"
#include "kvl2001/forms/frm_lok.h"
#include "kvl2001/editors/magn_dialog.h"
#include "kvl2001/forms/frm_lokv.h"
#include "kvl2001/forms/frm_magn.h"
#include "kvl2001/forms/frm_uhr.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/panel/uhr_dialog.h"
#include "kvl2001/reports/anz_fenster.h"
#include "kvledit/logic/dateien.h"
#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/start.h"
#include "kvledit/views/kvledit_views.h"
#include "platform/scripted_ui_port.h"
#include "platform/ui/qt_ui_port.h"
#include "platform/ui/window_place.h"
#include "support/when_modal.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <source_location>

// Places and states read in a failure's message.
static void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << ',' << p.y(); }
static void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }
static void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kvl::forms_test {
namespace {

// The tests move and click the mouse: they run only on the display that
// their wrapper (mit_fenstermanager.sh) set up under openbox, never on the
// desktop of whoever started them.
class NurAufDemTestbildschirm : public ::testing::Environment {
    void SetUp() override
    {
        const QByteArray fuer = qgetenv("KVL_TESTFENSTERMANAGER");
        const QByteArray anzeige = qgetenv("DISPLAY");
        if (fuer.isEmpty() || fuer != anzeige)
            GTEST_FAIL() << "test_fensteraktionen moves and clicks the mouse on the display it runs on; it runs "
                            "only on the virtual display that tests/windows/mit_fenstermanager.sh starts openbox "
                            "on (run it through ctest -R FensterAktionen). KVL_TESTFENSTERMANAGER is \""
                         << fuer.toStdString() << "\", DISPLAY is \"" << anzeige.toStdString() << "\".";
    }
};
[[maybe_unused]] ::testing::Environment* const nurAufDemTestbildschirm =
    ::testing::AddGlobalTestEnvironment(new NurAufDemTestbildschirm);

// What a tool printed, or, when it failed, why.
struct Ausgabe {
    bool ok = false;
    QString text;
};

Ausgabe ausfuehren(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForStarted(10000))
        return {false, programm + QStringLiteral(" did not start: ") + p.errorString()};
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return {false, programm + QStringLiteral(" did not finish")};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {false, QStringLiteral("%1 %2 failed (exit code %3): %4")
                           .arg(programm, argumente.join(QLatin1Char(' ')))
                           .arg(p.exitCode())
                           .arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed())};
    return {true, QString::fromLocal8Bit(p.readAllStandardOutput())};
}

// A request to the window manager, as a user makes it; one it refused fails
// the test.
void auftrag(const QString& programm, const QStringList& argumente)
{
    const Ausgabe a = ausfuehren(programm, argumente);
    EXPECT_TRUE(a.ok) << a.text.toStdString();
}

QString id(const QWidget* w) { return QString::number(w->winId()); }

void xdotool(const QStringList& argumente) { auftrag(QStringLiteral("xdotool"), argumente); }

// The window manager's minimise, as its title bar button asks for it.
void minimieren(const QWidget* w) { xdotool({QStringLiteral("windowminimize"), id(w)}); }
// What openbox's window list and the task bar do: activate, restoring it.
void aktivieren(const QWidget* w) { xdotool({QStringLiteral("windowactivate"), id(w)}); }

// WM_STATE as the window manager set it: Normal, Iconic, or Withdrawn when
// the window is not managed (no WM_STATE). An xprop that failed or printed
// something else says so, so that it never passes for a state.
QString zustand(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(no window)");
    const Ausgabe a = ausfuehren(QStringLiteral("xprop"), {QStringLiteral("-id"), id(w), QStringLiteral("WM_STATE")});
    if (!a.ok)
        return QStringLiteral("(no state: ") + a.text + QLatin1Char(')');
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("window state: (\\w+)")).match(a.text);
    if (m.hasMatch())
        return m.captured(1);
    if (a.text.contains(QLatin1String("WM_STATE:  not found")))
        return QStringLiteral("Withdrawn");
    return QStringLiteral("(no state in: ") + a.text.trimmed() + QLatin1Char(')');
}

QList<WId> wurzelFenster(const char* eigenschaft)
{
    const Ausgabe a = ausfuehren(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(eigenschaft)});
    QList<WId> ids;
    auto it = QRegularExpression(QStringLiteral("0x[0-9a-fA-F]+")).globalMatch(a.text);
    while (it.hasNext())
        ids << it.next().captured(0).toULongLong(nullptr, 16);
    return ids;
}

// The window on top of the window manager's stacking order, and the active one.
WId oben()
{
    const QList<WId> stapel = wurzelFenster("_NET_CLIENT_LIST_STACKING");
    return stapel.isEmpty() ? 0 : stapel.last();
}
WId aktiv()
{
    const QList<WId> a = wurzelFenster("_NET_ACTIVE_WINDOW");
    return a.isEmpty() ? 0 : a.first();
}
int stapelPlatz(const QWidget* w) { return int(wurzelFenster("_NET_CLIENT_LIST_STACKING").indexOf(w->winId())); }

// _NET_WM_STATE as the window manager set it says maximised.
bool maximiertFuerOpenbox(const QWidget* w)
{
    const Ausgabe a = ausfuehren(QStringLiteral("xprop"), {QStringLiteral("-id"), id(w), QStringLiteral("_NET_WM_STATE")});
    return a.text.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED"));
}

// Where a user drags a window in the tests.
constexpr QPoint verschiebenZiel(150, 120);

// The user's move of a window, as a drag by its title bar ends: the frame's
// corner at the place. Asked of the window manager with the gravity
// NorthWest, which names the frame's corner whatever gravity the window
// asks for itself (a plain move of the client window would be read by it).
void verschieben(const QWidget* w, QPoint ort)
{
    auftrag(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), id(w), QStringLiteral("-e"),
                                      QStringLiteral("1,%1,%2,-1,-1").arg(ort.x()).arg(ort.y())});
}

// A window's client area as the window system last reported it (the
// widget's own copy can lag behind, as frameOf says of the frame).
QRect klient(const QWidget* w) { return w->windowHandle() ? w->windowHandle()->geometry() : w->geometry(); }

// A click on a window's title bar, as the user raises it.
void titelKlick(const QWidget* w)
{
    const QRect r = frameOf(w);
    xdotool({QStringLiteral("mousemove"), QString::number(r.x() + r.width() / 2), QString::number(r.y() + 5),
             QStringLiteral("click"), QStringLiteral("1")});
}

// A click inside a window's area.
void klick(const QWidget* w)
{
    const QRect r = klient(w);
    xdotool({QStringLiteral("mousemove"), QString::number(r.x() + r.width() / 2),
             QString::number(r.y() + r.height() / 2), QStringLiteral("click"), QStringLiteral("1")});
}

// How long the window manager and the program may take to answer a request:
// generous, since a machine whose cores are all busy takes seconds for what
// a quiet one does at once.
constexpr int Frist = 10000;

// Polls for an outcome until the deadline; between two looks the program
// handles its events (the window system's answers among them).
bool bis(const std::function<bool()>& erreicht)
{
    const QDeadlineTimer frist(Frist);
    while (!erreicht()) {
        if (frist.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Everything the window system has sent up to now handled: a round trip to
// the X server, then the events it brought and those they posted.
void abgleichen()
{
    QGuiApplication::sync();
    QApplication::processEvents();
}

::testing::AssertionResult bisZustand(const QWidget* w, const QString& erwartet)
{
    QString zuletzt;
    if (bis([&] { return (zuletzt = zustand(w)) == erwartet; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << w->objectName().toStdString() << " is " << zuletzt.toStdString()
                                         << ", not " << erwartet.toStdString() << ", " << Frist
                                         << " ms after the request";
}

// Minimised for the window manager (WM_STATE Iconic) and for the program
// (its window's state), as a user sees it before the next step.
::testing::AssertionResult bisMinimiert(const QWidget* w)
{
    ::testing::AssertionResult ikon = bisZustand(w, QStringLiteral("Iconic"));
    if (!ikon)
        return ikon;
    if (bis([w] { return bool(w->windowState() & Qt::WindowMinimized); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << w->objectName().toStdString()
                                         << " is Iconic, but the program never saw its window minimised";
}

std::string text(const QRect& r) { return ::testing::PrintToString(r); }

// Where a window stands: its frame, and the client area inside it.
std::string lage(const QWidget* w)
{
    if (!w)
        return "(no window)";
    return "frame " + text(frameOf(w)) + " around " + text(klient(w));
}

void bisPlatziert(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, Frist)) << w->objectName().toStdString() << " was never shown";
    // Framed by the window manager (a busy one frames late), placed, and the
    // frame on the screen.
    const QRect bildschirm(QPoint(0, 0), Bildschirm);
    ASSERT_TRUE(bis([w] { return frameOf(w) != klient(w); }))
        << w->objectName().toStdString() << " got no frame from the window manager";
    // A window that ends off its place is a fault of its own; the test goes
    // on with the window where it stands.
    EXPECT_TRUE(bis([w, bildschirm] { return !vb::windowBeingPlaced(w) && bildschirm.contains(frameOf(w)); }))
        << w->objectName().toStdString() << (vb::windowBeingPlaced(w) ? " is still being placed" : " was placed")
        << " at " << lage(w) << ", the screen is " << text(bildschirm);
    abgleichen();
}

QWidget* gezeigt(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// A window back on the screen, as zurueckNormal checks it.
bool istNormal(const QWidget* w)
{
    return w && w->isVisible() && !(w->windowState() & Qt::WindowMinimized) && zustand(w) == QLatin1String("Normal");
}

// A window back on the screen: managed as normal, shown, not minimised.
void zurueckNormal(const QWidget* w, const char* was)
{
    ASSERT_NE(w, nullptr) << was;
    EXPECT_EQ(zustand(w), QStringLiteral("Normal")) << was << " " << w->objectName().toStdString();
    EXPECT_TRUE(w->isVisible()) << was << " " << w->objectName().toStdString();
    EXPECT_FALSE(w->windowState() & Qt::WindowMinimized) << was << " " << w->objectName().toStdString();
}

// Once the modal dialog the program opens next is up and placed, acts on
// it. The answer belongs to the test: should the dialog's wait end early,
// nothing of it runs in a later test, and a dialog left open past the
// deadline is ended so that the test does not hang.
std::unique_ptr<kvl::testing::WhenModal> wennModal(std::function<void(QPointer<QWidget>)> tun,
                                                   std::source_location wo = std::source_location::current())
{
    return std::make_unique<kvl::testing::WhenModal>(
        [tun](QWidget* modal) {
            QPointer<QWidget> dialog = modal;
            bisPlatziert(dialog);
            if (::testing::Test::HasFatalFailure()) {
                if (dialog)
                    dialog->hide();
                return;
            }
            tun(dialog);
        },
        std::chrono::minutes(2), wo);
}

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
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == w_ && e->type() == QEvent::WindowStateChange)
            gesehen |= w_->windowState();
        return false;
    }

private:
    QPointer<QWidget> w_;
};

class FensterAktionen : public ::testing::Test {
protected:
    void TearDown() override
    {
        programmDialoge.reset();
        vb::ScriptedUiPort port;
        vb::ScopedUi use{port};
        if (beenden)
            beenden();
    }
    void starten(const QString& name)
    {
        for (const Programm& p : programme())
            if (p.name == name) {
                p.starten(Sprache::Deutsch);
                beenden = p.beenden;
            }
    }
    // KVL2001 started, its boxes and dialogs Qt's own as the program shows
    // them; its main window once it is placed.
    QWidget* kvl2001MitSeinenDialogen()
    {
        starten(QStringLiteral("KVL2001"));
        QWidget* haupt = gezeigt(QStringLiteral("frmKVL"));
        bisPlatziert(haupt);
        if (!haupt || !programmPort())
            return nullptr;
        programmDialoge = std::make_unique<vb::ScopedUi>(*programmPort());
        return haupt;
    }
    std::function<void()> beenden;
    std::unique_ptr<vb::ScopedUi> programmDialoge;
};

// KVLEdit minimised from any of its windows (openbox iconifies the whole
// group) comes back when the editor is activated: every window that was
// shown is normal and mapped, at its place, the edited schedule unsaved.
TEST_F(FensterAktionen, KVLEditComesBackAfterAnyOfItsWindowsWasMinimised)
{
    enum class Von { Editor, Liste, Suche, Frage };
    struct Fall {
        const char* was;
        Von von;
    };
    for (const Fall& f : {Fall{"main window", Von::Editor}, Fall{"command list", Von::Liste},
                          Fall{"search window", Von::Suche}, Fall{"save question", Von::Frage}}) {
        starten(QStringLiteral("KVLEdit"));
        vb::QtUiPort port;
        vb::ScopedUi use{port};
        auto& g = kvledit::Glob();
        g.Zeilen_Tab[1] = QStringLiteral("B 1");
        g.EdGeaendert = -1;
        QList<QWidget*> fenster{gezeigt(QStringLiteral("KVLEdit")), gezeigt(QStringLiteral("KVLEdit_FPL"))};
        if (f.von == Von::Suche) {
            kvledit::menSu_Ers_Click(1);
            QApplication::processEvents();
            fenster << gezeigt(QStringLiteral("KVLEdit_Such"));
        }
        for (QWidget* w : fenster)
            bisPlatziert(w);
        if (HasFatalFailure())
            return;
        QList<QRect> plaetze;
        for (QWidget* w : fenster)
            plaetze << frameOf(w);

        auto minimiert = [&](QWidget* zuMinimieren) {
            minimieren(zuMinimieren);
            EXPECT_TRUE(bisMinimiert(fenster[0])) << f.was << ": the editor was not minimised";
        };
        auto zurueckGeholt = [&](QPointer<QWidget> frage) {
            aktivieren(fenster[0]);
            const bool zurueck = bis([&] {
                for (qsizetype i = 0; i < fenster.size(); ++i)
                    if (!istNormal(fenster[i]) || frameOf(fenster[i]).topLeft() != plaetze[i].topLeft())
                        return false;
                return !frage || istNormal(frage);
            });
            EXPECT_TRUE(zurueck) << f.was << ": not every window came back where it stood";
            abgleichen();
            for (qsizetype i = 0; i < fenster.size(); ++i) {
                zurueckNormal(fenster[i], f.was);
                EXPECT_EQ(frameOf(fenster[i]).topLeft(), plaetze[i].topLeft())
                    << f.was << " " << fenster[i]->objectName().toStdString();
            }
            if (frage)
                zurueckNormal(frage, f.was);
        };
        if (f.von == Von::Frage) {
            // The question's wait goes on between the steps: one that the
            // minimise ended returns before the user has answered. The
            // steps end with the test.
            QObject schritte;
            bool beantwortet = false;
            const auto antwort = wennModal([&](QPointer<QWidget> frage) {
                minimiert(frage);
                QTimer::singleShot(0, &schritte, [&, frage] {
                    ASSERT_FALSE(frage.isNull()) << f.was << ": the minimised question ended";
                    EXPECT_EQ(QApplication::activeModalWidget(), frage.data()) << f.was;
                    zurueckGeholt(frage);
                    // The user stays: Cancel.
                    if (auto* box = qobject_cast<QMessageBox*>(frage.data()))
                        if (QAbstractButton* b = box->button(QMessageBox::Cancel))
                            b->click();
                    beantwortet = true;
                });
            });
            int16_t ende = 4;
            kvledit::menDat_Click(ende);
            EXPECT_TRUE(antwort->seen()) << f.was;
            EXPECT_TRUE(beantwortet) << f.was << ": the question's wait ended before the user answered it";
            EXPECT_FALSE(g.Programm_Beendet) << f.was;
        } else {
            minimiert(f.von == Von::Editor ? fenster[0] : f.von == Von::Liste ? fenster[1] : fenster[2]);
            zurueckGeholt(nullptr);
        }
        EXPECT_EQ(g.EdGeaendert, -1) << f.was;
        EXPECT_EQ(g.Zeilen_Tab[1], QStringLiteral("B 1")) << f.was;
        vb::ScriptedUiPort ruhig;
        vb::ScopedUi still{ruhig};
        beenden();
        beenden = nullptr;
    }
}

// A modal dialog minimised by the window manager stays open with its edit;
// a click on the main window it blocks brings it back, restored.
TEST_F(FensterAktionen, AMinimisedModalDialogStaysOpenAndComesBackAtAClickOnTheMainWindow)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    G().Aufbau_Art = 6;
    // The dialog's wait goes on between the steps: one that the minimise
    // ended returns before the user has cancelled. The steps end with the
    // test.
    QObject schritte;
    bool abgebrochen = false;
    const auto antwort = wennModal([&](QPointer<QWidget> dialog) {
        auto* bez = dialog->findChild<QLineEdit*>(QStringLiteral("txbMagBez"));
        ASSERT_NE(bez, nullptr);
        bez->setFocus();
        bez->selectAll();
        QTest::keyClicks(bez, QStringLiteral("Weiche XYZ"));
        minimieren(dialog);
        EXPECT_TRUE(bisMinimiert(dialog));
        QTimer::singleShot(0, &schritte, [&, dialog] {
            ASSERT_FALSE(dialog.isNull()) << "the minimised dialog ended";
            EXPECT_EQ(QApplication::activeModalWidget(), dialog.data());
            klick(haupt);
            EXPECT_TRUE(bis([&] { return istNormal(dialog); }))
                << "the dialog did not come back at a click on the main window";
            abgleichen();
            ASSERT_FALSE(dialog.isNull()) << "the dialog ended";
            zurueckNormal(dialog, "after a click on the main window");
            EXPECT_EQ(frmMagn().txbMagBez.text(), QStringLiteral("Weiche XYZ"));
            frmMagn().sevMCanc.click();
            abgebrochen = true;
        });
    });
    Magn_Dialog_Zeigen();
    EXPECT_TRUE(antwort->seen());
    EXPECT_TRUE(abgebrochen) << "the dialog's wait ended before the user cancelled it";
}

// The model clock's window, the loco editor and the train-tracking window,
// covered by the main window or minimised by the user, come to the front,
// active, when their command asks for them again; their activation runs
// once per command (also where returning to the window runs it).
TEST_F(FensterAktionen, AWindowAskedForAgainComesToTheFrontActivatedOnce)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    struct Fall {
        const char* was;
        QString name;
        // The window's state once the command has made it.
        std::function<FormState&()> form;
        std::function<void()> befehl;
        // A window kept on top of the others is never covered.
        bool obenGehalten;
    };
    const Fall faelle[] = {
        {"model clock", QStringLiteral("frmUhr"), [] () -> FormState& { return frmUhr(); },
         [] { frmUhr_Zeigen(false); }, false},
        {"loco editor", QStringLiteral("frmLok"), [] () -> FormState& { return frmLok(); },
         [] { Lok_Zeigen(false); }, false},
        {"train-tracking window", QStringLiteral("frmLokV"), [] () -> FormState& { return frmLokV(); },
         [] { LokV_Zeigen(); }, true},
    };
    for (const Fall& f : faelle) {
        f.befehl();
        QWidget* w = gezeigt(f.name);
        bisPlatziert(w);
        if (HasFatalFailure())
            return;
        int aktivierungen = 0;
        FormState& form = f.form();
        const auto alt = form.onActivate;
        form.onActivate = [&aktivierungen, alt] {
            ++aktivierungen;
            if (alt)
                alt();
        };
        for (bool minimiert : {false, true}) {
            if (!minimiert && f.obenGehalten)
                continue;
            const char* wie = minimiert ? "minimised" : "covered";
            // Left for another window: the program has seen its window go.
            if (minimiert) {
                minimieren(w);
                EXPECT_TRUE(bisMinimiert(w)) << f.was;
                EXPECT_TRUE(bis([w] { return QApplication::activeWindow() != w; })) << f.was << ": still active";
            } else {
                titelKlick(haupt);
                EXPECT_TRUE(bis([&] {
                    return aktiv() == haupt->winId() && QApplication::activeWindow() == haupt
                           && stapelPlatz(w) < stapelPlatz(haupt);
                })) << f.was << ": not covered by the active main window";
                EXPECT_LT(stapelPlatz(w), stapelPlatz(haupt)) << f.was << ": not covered by the main window";
            }
            abgleichen();
            aktivierungen = 0;
            f.befehl();
            // At the front for the window manager and for the program.
            EXPECT_TRUE(bis([&] {
                return aktivierungen >= 1 && gezeigt(f.name) == w && istNormal(w) && QApplication::activeWindow() == w
                       && aktiv() == w->winId() && oben() == w->winId();
            })) << f.was << " " << wie << ": not at the front, active, " << Frist << " ms after the command";
            // A second activation would come with the window system's events
            // of the change: every one of them is handled before counting.
            abgleichen();
            EXPECT_EQ(gezeigt(f.name), w) << f.was << " " << wie;
            zurueckNormal(w, f.was);
            EXPECT_EQ(oben(), w->winId()) << f.was << " " << wie;
            EXPECT_EQ(aktiv(), w->winId()) << f.was << " " << wie;
            EXPECT_EQ(aktivierungen, 1) << f.was << " " << wie;
        }
        form.onActivate = alt;
    }
}

// Windows the user moved stand where the user put them after a minimise and
// restore and after a maximise request: the data view, KVLEdit's search
// window, and KVLEdit's main window at its design size.
TEST_F(FensterAktionen, MovedWindowsStayThroughMinimiseRestoreAndMaximise)
{
    struct Fall {
        const char* was;
        QString programm;
        QString name;
        std::function<void()> oeffnen;
    };
    const Fall faelle[] = {
        {"data view", QStringLiteral("KVL2001"), QStringLiteral("frmAnz"), [] { Anz_Zeigen(); }},
        {"search window", QStringLiteral("KVLEdit"), QStringLiteral("KVLEdit_Such"), [] { kvledit::menSu_Ers_Click(1); }},
        {"editor", QStringLiteral("KVLEdit"), QStringLiteral("KVLEdit"), [] {}},
    };
    for (const Fall& f : faelle) {
        starten(f.programm);
        vb::ScriptedUiPort port;
        vb::ScopedUi use{port};
        f.oeffnen();
        QApplication::processEvents();
        QWidget* w = gezeigt(f.name);
        bisPlatziert(w);
        if (HasFatalFailure())
            return;
        const QSize groesse = w->size();
        // Moved by the user, as a drag by the title bar moves it: the frame
        // to a place of the user's own.
        const QRect platz(verschiebenZiel, frameOf(w).size());
        verschieben(w, verschiebenZiel);
        EXPECT_TRUE(bis([&] { return frameOf(w) == platz && !vb::windowBeingPlaced(w); }))
            << f.was << ": " << lage(w) << ", not moved to " << text(platz);
        abgleichen();
        EXPECT_EQ(frameOf(w), platz) << f.was << " after the move";
        minimieren(w);
        EXPECT_TRUE(bisMinimiert(w)) << f.was;
        aktivieren(w);
        EXPECT_TRUE(bis([&] { return istNormal(w) && frameOf(w) == platz; }))
            << f.was << ": not back at its place after minimise and restore, " << lage(w);
        abgleichen();
        zurueckNormal(w, f.was);
        EXPECT_EQ(frameOf(w), platz) << f.was << " after minimise and restore";
        if (f.programm == QLatin1String("KVLEdit")) {
            Zustaende zustaende(w);
            auftrag(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), id(w), QStringLiteral("-b"),
                                              QStringLiteral("add,maximized_vert,maximized_horz")});
            // openbox maximised it (the program gives that back at once).
            EXPECT_TRUE(bis([&] { return bool(zustaende.gesehen & Qt::WindowMaximized); }))
                << f.was << ": the maximise request never reached the window";
            EXPECT_TRUE(bis([&] {
                return !(w->windowState() & Qt::WindowMaximized) && !maximiertFuerOpenbox(w) && frameOf(w) == platz
                       && w->size() == groesse && !vb::windowBeingPlaced(w);
            })) << f.was << ": not back at its place and size after a maximise request, " << lage(w);
            abgleichen();
            EXPECT_FALSE(w->windowState() & Qt::WindowMaximized) << f.was;
            EXPECT_FALSE(maximiertFuerOpenbox(w)) << f.was;
            EXPECT_EQ(frameOf(w).topLeft(), platz.topLeft()) << f.was << " after a maximise request";
            EXPECT_EQ(w->size(), groesse) << f.was << " after a maximise request";
        }
        beenden();
        beenden = nullptr;
    }
}

// A placed window the user moved stands where the user put it after the
// window manager minimised and restored it, and after the program hid and
// showed it again; placing it anew by its state still moves it. (Without a
// window manager a minimised window stays on the screen, so only here does
// a restore map it again.)
TEST_F(FensterAktionen, APlacedWindowMovedByTheUserStaysThereWhenRestoredOrShownAgain)
{
    struct Fall {
        const char* was;
        std::function<void(QWidget&)> wiederZeigen;
    };
    const Fall faelle[] = {
        {"minimised and restored by the window manager", [](QWidget& w) {
             minimieren(&w);
             EXPECT_TRUE(bisMinimiert(&w));
             aktivieren(&w);
         }},
        {"minimised and restored by the program", [](QWidget& w) {
             w.showMinimized();
             EXPECT_TRUE(bisMinimiert(&w));
             w.showNormal();
         }},
        {"hidden and shown by the program", [](QWidget& w) {
             w.hide();
             EXPECT_TRUE(bisZustand(&w, QStringLiteral("Withdrawn")));
             w.show();
         }},
    };
    const QPoint entworfen(40, 30);
    for (const Fall& f : faelle) {
        QWidget w;
        w.setObjectName(QStringLiteral("Platziert"));
        w.resize(200, 100);
        vb::placeWindow(&w, entworfen);
        w.show();
        bisPlatziert(&w);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(frameOf(&w).topLeft(), entworfen) << f.was;
        const QRect platz(verschiebenZiel, frameOf(&w).size());
        verschieben(&w, verschiebenZiel);
        ASSERT_TRUE(bis([&] { return frameOf(&w) == platz && !vb::windowBeingPlaced(&w); }))
            << f.was << ": " << lage(&w) << ", not moved to " << text(platz);
        abgleichen();
        f.wiederZeigen(w);
        EXPECT_TRUE(bis([&] { return istNormal(&w) && frameOf(&w) == platz && !vb::windowBeingPlaced(&w); }))
            << f.was << ": not back at the user's place, " << lage(&w);
        abgleichen();
        zurueckNormal(&w, f.was);
        EXPECT_EQ(frameOf(&w), platz) << f.was << ": " << lage(&w);
        const QPoint neu(60, 50);
        vb::placeWindow(&w, neu);
        EXPECT_TRUE(bis([&] { return frameOf(&w).topLeft() == neu && !vb::windowBeingPlaced(&w); }))
            << f.was << ": placed anew, " << lage(&w);
    }
}


// Above the data view, which is kept on top of the others, a modal dialog
// stands in the stacking order when it opens, after a click on the data
// view (which the dialog blocks), and when it comes back from minimised at
// a click on the main window: the user always sees what the program waits
// for.
TEST_F(FensterAktionen, AModalDialogStandsAboveTheWindowsKeptOnTop)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    Anz_Zeigen();
    QWidget* daten = gezeigt(QStringLiteral("frmAnz"));
    bisPlatziert(daten);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(bis([&] { return stapelPlatz(daten) >= 0; })) << "the data view is not managed";
    auto oberhalb = [daten](const QWidget* dialog) { return stapelPlatz(dialog) > stapelPlatz(daten); };
    auto stapel = [daten](const QWidget* dialog) {
        return "dialog at " + std::to_string(stapelPlatz(dialog)) + ", data view at "
               + std::to_string(stapelPlatz(daten));
    };
    G().Aufbau_Art = 6;
    QObject schritte;
    bool abgebrochen = false;
    const auto antwort = wennModal([&](QPointer<QWidget> dialog) {
        EXPECT_TRUE(bis([&] { return oberhalb(dialog); })) << "opened: " << stapel(dialog);
        klick(daten);
        abgleichen();
        EXPECT_TRUE(bis([&] { return oberhalb(dialog) && oben() == dialog->winId(); }))
            << "after a click on the data view: " << stapel(dialog);
        minimieren(dialog);
        EXPECT_TRUE(bisMinimiert(dialog));
        QTimer::singleShot(0, &schritte, [&, dialog] {
            ASSERT_FALSE(dialog.isNull()) << "the minimised dialog ended";
            klick(haupt);
            EXPECT_TRUE(bis([&] { return istNormal(dialog) && oberhalb(dialog); }))
                << "brought back: " << stapel(dialog) << ", " << zustand(dialog).toStdString();
            ASSERT_FALSE(dialog.isNull()) << "the dialog ended";
            frmMagn().sevMCanc.click();
            abgebrochen = true;
        });
    });
    Magn_Dialog_Zeigen();
    EXPECT_TRUE(antwort->seen());
    EXPECT_TRUE(abgebrochen) << "the dialog's wait ended before the user cancelled it";

    // A message box of the program likewise.
    bool beantwortet = false;
    const auto box = wennModal([&](QPointer<QWidget> dialog) {
        EXPECT_TRUE(bis([&] { return oberhalb(dialog); })) << "message box: " << stapel(dialog);
        if (auto* b = qobject_cast<QMessageBox*>(dialog.data()))
            if (QAbstractButton* ok = b->button(QMessageBox::Ok)) {
                ok->click();
                beantwortet = true;
            }
    });
    vb::MsgBox(QStringLiteral("Text"), vb::vbOKOnly, QStringLiteral("KVL2001"));
    EXPECT_TRUE(box->seen());
    EXPECT_TRUE(beantwortet);
}

// KVLEdit's three windows, each maximised six times by a double click on
// its title bar and six times by a request: after each, once the window
// manager's state and the frame hold still, the window stands at the size
// and place it had, the command list where the user moved it.
TEST_F(FensterAktionen, KVLEditGivesBackEveryMaximiseAtItsSizeAndPlace)
{
    starten(QStringLiteral("KVLEdit"));
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    kvledit::menSu_Ers_Click(1);
    QApplication::processEvents();
    struct Fall {
        const char* was;
        QString name;
        bool verschoben;
        // openbox maximises a window of a fixed size on request only, not
        // at a double click.
        bool klickbar;
    };
    for (const Fall& f : {Fall{"editor", QStringLiteral("KVLEdit"), false, true},
                          Fall{"command list", QStringLiteral("KVLEdit_FPL"), true, true},
                          Fall{"search window", QStringLiteral("KVLEdit_Such"), false, false}}) {
        QWidget* w = gezeigt(f.name);
        bisPlatziert(w);
        if (HasFatalFailure())
            return;
        if (f.verschoben) {
            const QPoint ziel(20, 300);
            verschieben(w, ziel);
            ASSERT_TRUE(bis([&] { return frameOf(w).topLeft() == ziel && !vb::windowBeingPlaced(w); }))
                << f.was << ": not moved, " << lage(w);
            abgleichen();
            // The user lets go of the window before reaching for the title
            // bar again.
            QTest::qWait(300);
        }
        const QRect platz = frameOf(w);
        const QSize groesse = w->size();
        for (int i = f.klickbar ? 1 : 7; i <= 12; ++i) {
            const bool klicken = i <= 6;
            Zustaende zustaende(w);
            if (klicken) {
                const QRect r = frameOf(w);
                xdotool({QStringLiteral("mousemove"), QString::number(r.x() + r.width() / 2),
                         QString::number(r.y() + 5), QStringLiteral("click"), QStringLiteral("--repeat"),
                         QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
            } else {
                auftrag(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), id(w), QStringLiteral("-b"),
                                                  QStringLiteral("add,maximized_vert,maximized_horz")});
            }
            const std::string was = std::string(f.was) + (klicken ? " double click " : " request ") + std::to_string(i);
            EXPECT_TRUE(bis([&] { return bool(zustaende.gesehen & Qt::WindowMaximized); }))
                << was << ": the maximise never reached the window";
            auto zurueck = [&] {
                return !maximiertFuerOpenbox(w) && !(w->windowState() & Qt::WindowMaximized) && frameOf(w) == platz
                       && w->size() == groesse;
            };
            EXPECT_TRUE(bis(zurueck)) << was << ": " << lage(w) << ", not back at " << text(platz);
            // Still there once everything the window system sent is handled
            // and a user's next click would come.
            abgleichen();
            QTest::qWait(400);
            abgleichen();
            EXPECT_TRUE(zurueck()) << was << ": did not stay, " << lage(w);
        }
    }
}

} // namespace
} // namespace kvl::forms_test
