// Without a window manager nobody marks which window is whose: a window that
// holds the X focus and is none of the program's is another program's. The
// emergency stop a DIMAX central reports while the user types there takes
// no keys from it, and an F4 typed there sends the central no GO.
// A window manager that has ended leaves its word on the root (the features
// it listed, the window it named active last, its announcement naming a
// window gone with it): none runs all the same, and the program gives its
// windows the keys itself. The stop's F4 is the GO, Escape answers Ctrl+N's
// box, and a click on the main window takes the keys from another program,
// so that F9 there is the emergency off.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_notaus.h"
#include "platform/ui/x11_link.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <xcb/xcb.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kvl::forms_test {

namespace {

const QString dimaxAus = QStringLiteral("11 11");
const QString dimaxGo = QStringLiteral("10 10");

void taste(const char* t) { xdotool({QStringLiteral("key"), QString::fromLatin1(t)}); }

bool istStop(const QWidget* d) { return d->objectName() == QStringLiteral("frmNotaus"); }

void stopBeenden()
{
    if (frmNotaus().visible())
        frmNotaus().sevNotGo.click();
}

// The window asks for the user's attention (a task bar shows it so).
bool bittetUmAufmerksamkeit(const QWidget* w)
{
    const QWindow* h = w ? w->windowHandle() : nullptr;
    return h && h->handle() && h->handle()->isAlertState();
}

// What the window manager's announcement on the root names once it ended.
enum class Ansage : uint8_t {
    Keine,         // it took it away as it ended
    FensterWeg,    // its own window, gone with it
    FremdesFenster // a window of another program's (the id taken again), which names nothing
};

// The root as an ended window manager leaves it: the features it listed,
// the window it named active last, its announcement as given; taken away
// again at the end of the case.
class Hinterlassenes {
public:
    Hinterlassenes(Ansage ansage, xcb_window_t zuletztAktiv, xcb_window_t fremdes)
        : c_(vb::x11Connection())
    {
        if (!c_) {
            ADD_FAILURE() << "no X server";
            return;
        }
        const xcb_window_t wurzel = vb::x11Root(c_);
        std::vector<xcb_atom_t> gelistet;
        for (const char* name : {"_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_ACTIVE_WINDOW", "_NET_WM_STATE",
                                 "_NET_WM_STATE_DEMANDS_ATTENTION", "_NET_WM_STATE_HIDDEN", "_NET_CLIENT_LIST",
                                 "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS", "_NET_WM_USER_TIME"})
            gelistet.push_back(vb::x11Atom(name));
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, wurzel, vb::x11Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                            uint32_t(gelistet.size()), gelistet.data());
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, wurzel, vb::x11Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW,
                            32, 1, &zuletztAktiv);
        xcb_window_t genannt = XCB_WINDOW_NONE;
        if (ansage == Ansage::FensterWeg) {
            genannt = xcb_generate_id(c_);
            xcb_create_window(c_, XCB_COPY_FROM_PARENT, genannt, wurzel, -100, -100, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, genannt, vb::x11Atom("_NET_SUPPORTING_WM_CHECK"),
                                XCB_ATOM_WINDOW, 32, 1, &genannt);
            xcb_destroy_window(c_, genannt);
        } else if (ansage == Ansage::FremdesFenster) {
            genannt = fremdes;
        }
        if (genannt != XCB_WINDOW_NONE)
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, wurzel, vb::x11Atom("_NET_SUPPORTING_WM_CHECK"),
                                XCB_ATOM_WINDOW, 32, 1, &genannt);
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }
    ~Hinterlassenes()
    {
        if (!c_)
            return;
        for (const char* name : {"_NET_SUPPORTED", "_NET_ACTIVE_WINDOW", "_NET_SUPPORTING_WM_CHECK"})
            xcb_delete_property(c_, vb::x11Root(c_), vb::x11Atom(name));
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }
    Hinterlassenes(const Hinterlassenes&) = delete;
    Hinterlassenes& operator=(const Hinterlassenes&) = delete;

private:
    xcb_connection_t* c_;
};

// The X focus put on the window, as a program where no window manager runs
// takes it; once the program has heard it.
::testing::AssertionResult fokusAuf(WId fenster)
{
    xdotool({QStringLiteral("windowfocus"), QString::number(fenster)});
    if (!bis([&] { return xFokus() == fenster; }))
        return ::testing::AssertionFailure() << "the focus did not go to " << fenster << ": " << tastenText();
    abgleichen();
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(FensterAktionen, WithoutAWindowManagerTheStopAStationReportsTakesNoKeysFromAnotherProgram)
{
    ASSERT_FALSE(fenstermanagerDa()) << "a case for a display without a window manager";
    DimaxLauf lauf;
    QWidget* haupt = kvl2001ImLauf(lauf);
    if (!haupt)
        return;
    sim::StationSim& station = *lauf.station;
    FremdesFenster anderes;
    // The other program takes the X focus, as a program does where no
    // window manager gives it.
    ASSERT_TRUE(fokusAuf(anderes.id())) << "the other program has not the focus";
    ModalWache stop(istStop, [&](QPointer<QWidget> n) {
        const auto ende = qScopeGuard(stopBeenden);
        ASSERT_TRUE(bis([&] { return n && n->windowHandle() && n->windowHandle()->isExposed(); }))
            << "the stop's window was not shown";
        // Shown without the keys, it asks for the user's attention instead.
        ASSERT_TRUE(bis([&] { return bittetUmAufmerksamkeit(n); }))
            << "the stop does not ask for attention: " << tastenText();
        EXPECT_EQ(xFokus(), anderes.id()) << "the stop took the focus from the other program";
        station.clear();
        const size_t vorher = anderes.tasten().size();
        taste("F4");
        // Where the F4 went: once the other program has it, the program
        // cannot have had it.
        EXPECT_TRUE(bis([&] { return anderes.tasten().size() > vorher; }))
            << "the F4 typed in the other program did not reach it: " << tastenText();
        abgleichen();
        EXPECT_TRUE(n && n->isVisible()) << "the F4 for the other program ended the stop";
        EXPECT_FALSE(rahmenGesehen(station, dimaxGo))
            << "the F4 for the other program sent the central its GO:" << rahmenText(station);
        EXPECT_EQ(xFokus(), anderes.id()) << "the other program lost the focus";
    });
    station.sendDimax({0x11});
    ASSERT_TRUE(bis([&] { return stop.fertig(); })) << "the stop " << (stop.gesehen() ? "did not end" : "did not open");
}

// Each leftover of an ended window manager: F9 in the main window is the
// emergency off, and the stop's window it opens has the keys: its F4 sends
// the GO and gives the keys back; Escape answers Ctrl+N's box; the user in
// another program clicks the main window, and F9 is the emergency off.
TEST_F(FensterAktionen, AnEndedWindowManagersWordOnTheRootLeavesTheKeysToTheProgram)
{
    ASSERT_FALSE(fenstermanagerDa()) << "a case for a display without a window manager";
    DimaxLauf lauf;
    QWidget* haupt = kvl2001ImLauf(lauf);
    if (!haupt)
        return;
    sim::StationSim& station = *lauf.station;
    FremdesFenster anderes;
    const QRect anderesFeld(20, Bildschirm.height() - 180, 240, 120);

    // F9 typed where the keys are: the off goes out and the stop's window
    // comes up; `imStop` with it, which ends it.
    const auto f9 = [&](const std::string& wo, const std::function<void(QPointer<QWidget>)>& imStop) {
        ModalWache stop(istStop, [&](QPointer<QWidget> n) {
            const auto ende = qScopeGuard(stopBeenden);
            EXPECT_TRUE(bis([&] { return rahmenGesehen(station, dimaxAus); }))
                << wo << ": no off on the line:" << rahmenText(station);
            imStop(n);
        });
        station.clear();
        taste("F9");
        EXPECT_TRUE(bis([&] { return stop.fertig(); }))
            << wo << ": " << (stop.gesehen() ? "the stop did not end" : "F9 was no emergency off") << ", "
            << tastenText();
    };

    struct Fall {
        const char* was;
        Ansage ansage;
    };
    const Fall faelle[] = {
        {"no announcement left", Ansage::Keine},
        {"the announcement naming a window gone", Ansage::FensterWeg},
        {"the announcement naming another program's window", Ansage::FremdesFenster},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // It named the main window active last.
        Hinterlassenes hinterlassen(fall.ansage, xcb_window_t(haupt->winId()), xcb_window_t(anderes.id()));
        abgleichen();
        ASSERT_FALSE(fenstermanagerDa());

        ASSERT_TRUE(fokusAuf(haupt->winId()));
        f9("in the main window", [&](QPointer<QWidget> n) {
            EXPECT_TRUE(bis([&] { return n && hatDieTasten(n); })) << "the stop has not the keys: " << tastenText();
            station.clear();
            taste("F4");
            EXPECT_TRUE(bis([] { return !frmNotaus().visible(); })) << "F4 did not end the stop: " << tastenText();
            EXPECT_TRUE(bis([&] { return rahmenGesehen(station, dimaxGo); }))
                << "the F4 sent no GO:" << rahmenText(station);
        });
        EXPECT_TRUE(bis([&] { return hatDieTasten(haupt); })) << "after the stop's F4: " << tastenText();

        ASSERT_TRUE(fokusAuf(haupt->winId()));
        G().AnlageVorhanden = -1;
        ModalWache box([](QWidget* d) { return qobject_cast<QMessageBox*>(d) != nullptr; },
                       [&](QPointer<QWidget> d) {
                           const auto ende = qScopeGuard([&] {
                               if (auto* q = qobject_cast<QDialog*>(d.data()); q && q->isVisible())
                                   q->reject();
                           });
                           EXPECT_TRUE(bis([&] { return d && hatDieTasten(d); }))
                               << "Ctrl+N's box has not the keys: " << tastenText();
                           taste("Escape");
                           EXPECT_TRUE(bis([&] { return !d || !d->isVisible(); }))
                               << "Escape did not answer Ctrl+N's box: " << tastenText();
                       });
        taste("ctrl+n");
        ASSERT_TRUE(bis([&] { return box.fertig(); }))
            << "Ctrl+N's box " << (box.gesehen() ? "did not end" : "did not open");

        ASSERT_TRUE(fokusAuf(anderes.id()));
        // The diagram clicked clear of its contact and of every other window.
        auto* diagramm = haupt->findChild<QWidget*>(QStringLiteral("frmKVL_mdi"));
        ASSERT_NE(diagramm, nullptr);
        std::vector<QRect> verdeckt{anderesFeld};
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != haupt && w->isVisible() && w->isWindow())
                verdeckt.push_back(frameOf(w));
        const QRect r = bildschirmFlaeche(diagramm);
        const std::optional<QPoint> stelle = freieStelle(QRect(r.center(), r.bottomRight() - QPoint(20, 20)), verdeckt);
        ASSERT_TRUE(stelle) << "the diagram is covered";
        klickBei(*stelle);
        EXPECT_TRUE(bis([&] { return hatDieTasten(haupt); })) << "the click left the keys: " << tastenText();
        const size_t dort = anderes.tasten().size();
        f9("after the click", [](QPointer<QWidget>) {});
        EXPECT_EQ(anderes.tasten().size(), dort) << "the other program got keys meant for the main window";
        if (HasFatalFailure())
            return;
    }
}

// No window manager, or one that has ended and left its word on the root:
// Ctrl+N's box in a run answered by Escape, the pointer over another
// program's window. The X server would give the focus to the window under
// the pointer as the box unmaps; the program gives it to the main window
// first, so that F9 typed next is the emergency off, and the other program
// gets no key.
TEST_F(FensterAktionen, WithoutAWindowManagerABoxAnsweredByEscapeLeavesTheKeysInTheProgram)
{
    ASSERT_FALSE(fenstermanagerDa()) << "a case for a display without a window manager";
    DimaxLauf lauf;
    QWidget* haupt = kvl2001ImLauf(lauf);
    if (!haupt)
        return;
    sim::StationSim& station = *lauf.station;
    FremdesFenster anderes;
    const QRect anderesFeld(20, Bildschirm.height() - 180, 240, 120);
    struct Fall {
        const char* was;
        std::optional<Ansage> ansage;
    };
    const Fall faelle[] = {
        {"none ran", std::nullopt},
        {"an ended one's word left, its announcement taken away", Ansage::Keine},
        {"an ended one's word left, its announcement naming a window gone", Ansage::FensterWeg},
    };
    for (int runde = 1; runde <= 2; ++runde)
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(std::string("round ") + std::to_string(runde) + ", " + fall.was);
            std::optional<Hinterlassenes> hinterlassen;
            if (fall.ansage)
                hinterlassen.emplace(*fall.ansage, xcb_window_t(haupt->winId()), xcb_window_t(anderes.id()));
            abgleichen();
            ASSERT_FALSE(fenstermanagerDa());
            ASSERT_TRUE(fokusAuf(haupt->winId()));
            xdotool({QStringLiteral("mousemove"), QString::number(anderesFeld.center().x()),
                     QString::number(anderesFeld.center().y())});
            G().AnlageVorhanden = -1;
            ModalWache box([](QWidget* d) { return qobject_cast<QMessageBox*>(d) != nullptr; },
                           [&](QPointer<QWidget> d) {
                               const auto ende = qScopeGuard([&] {
                                   if (auto* q = qobject_cast<QDialog*>(d.data()); q && q->isVisible())
                                       q->reject();
                               });
                               ASSERT_TRUE(bis([&] { return d && hatDieTasten(d); }))
                                   << "Ctrl+N's box has not the keys: " << tastenText();
                               taste("Escape");
                               EXPECT_TRUE(bis([&] { return !d || !d->isVisible(); }))
                                   << "Escape did not answer Ctrl+N's box: " << tastenText();
                           });
            taste("ctrl+n");
            ASSERT_TRUE(bis([&] { return box.fertig(); }))
                << "Ctrl+N's box " << (box.gesehen() ? "did not end" : "did not open");
            abgleichen();
            const size_t vorher = anderes.tasten().size();
            ModalWache stop(istStop, [&](QPointer<QWidget>) {
                EXPECT_TRUE(bis([&] { return rahmenGesehen(station, dimaxAus); }))
                    << "no off on the line:" << rahmenText(station);
                stopBeenden();
            });
            station.clear();
            taste("F9");
            EXPECT_TRUE(bis([&] { return stop.fertig() || anderes.tasten().size() > vorher; }));
            EXPECT_TRUE(stop.fertig()) << "the F9 after the box was no emergency off: " << tastenText();
            EXPECT_EQ(anderes.tasten().size(), vorher) << "the other program got the F9";
            ASSERT_TRUE(bis([] { return !frmNotaus().visible() && !QApplication::activeModalWidget(); }));
            if (HasFatalFailure())
                return;
        }
}

} // namespace kvl::forms_test
