// Keys KVL2001 reads together with the window manager's close of its main
// window, which opens the end dialog over it: the close sent and the keys
// typed while the program stands at the delivery of a key typed before, so
// that the X server queues them all for the main window and the program
// reads them in one pass, before it shows the dialog, and Qt would deliver
// them to the main window the dialog blocks. Each round proves that order at
// the dialog's show (the last key already read); a round without it did not
// run and is played again. F9 among them is the emergency off.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"
#include "halte_punkt.h"
#include "rohe_tasten.h"
#include "tasten_zaehler.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_ende.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/services/service_hooks.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include <X11/keysym.h>

namespace kvl::forms_test {

namespace {

const QString dimaxAus = QStringLiteral("11 11");
const QString dimaxGo = QStringLiteral("10 10");

bool istStop(const QWidget* d) { return d->objectName() == QStringLiteral("frmNotaus"); }
bool istEnde(const QWidget* d) { return d->objectName() == QStringLiteral("frmEnde"); }

// The window manager's close of a window, as ICCCM has it sent: the
// program's WM_DELETE_WINDOW with the X server's time now, through a
// connection of the test's own, handled by the X server before this returns.
void schliessenSenden(WId fenster)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const auto ende = qScopeGuard([c] { xcb_disconnect(c); });
    ASSERT_FALSE(xcb_connection_has_error(c)) << "no second connection to the X server";
    const uint32_t zeit = serverZeit(c);
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = xcb_window_t(fenster);
    m.type = atomAuf(c, "WM_PROTOCOLS");
    m.data.data32[0] = atomAuf(c, "WM_DELETE_WINDOW");
    m.data.data32[1] = zeit;
    xcb_send_event(c, 0, xcb_window_t(fenster), XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// What a round typed and whether the program read it as the case needs.
struct Gelesen {
    bool gehalten = false;
    bool getippt = false;
    // The program had read the last key as the dialog was about to be
    // shown.
    bool vorDerSchau = false;
    bool geoeffnet = false;
};

// Shift typed, and while the program stands at its delivery the close and
// then `tasten`, of which `druecke` presses; whether the program
// had read the last of them (counted by `letzte`) as the dialog was about to
// be shown. The hold lasts while `halt` stands.
void mitlesen(std::optional<HalteHier>& halt, Gelesen& g, const TastenZaehler& letzte, const QWidget* haupt,
              const QStringList& tasten, int druecke)
{
    const int vorher = letzte.zahl;
    halt.emplace(
        QStringLiteral("key-delivering,dialog-opening"),
        [&g, &letzte, vorher, haupt, tasten, druecke](const char* punkt) {
            if (std::strcmp(punkt, "dialog-opening") == 0) {
                g.geoeffnet = true;
                g.vorDerSchau = letzte.zahl > vorher;
                return;
            }
            g.gehalten = true;
            schliessenSenden(haupt->winId());
            RoheTasten roh;
            xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + tasten);
            g.getippt = roh.gesehen(druecke);
        });
    xdotool({QStringLiteral("key"), QStringLiteral("shift")});
}

// The frames of the track's power from the round's start on: "aus" or "go".
std::vector<std::string> strom(const sim::StationSim& station)
{
    std::vector<std::string> s;
    for (const QString& f : station.hexFrames())
        if (f == dimaxAus)
            s.emplace_back("aus");
        else if (f == dimaxGo)
            s.emplace_back("go");
    return s;
}

std::string text(const std::vector<std::string>& s)
{
    std::string t;
    for (const std::string& x : s)
        t += ' ' + x;
    return t.empty() ? std::string(" none") : t;
}

// The end cancelled writes nothing and the test's process goes on.
struct EndeOhneFolgen {
    decltype(diensteHooks().Prozess_Beenden) vorher = diensteHooks().Prozess_Beenden;
    EndeOhneFolgen()
    {
        diensteHooks().Prozess_Beenden = [] {};
        G().Daten_Geaendert = 0;
    }
    ~EndeOhneFolgen() { diensteHooks().Prozess_Beenden = vorher; }
};

void endeAbbrechen()
{
    if (frmEnde().visible())
        frmEnde().sevEnde[3].click();
}

// The end cancelled closes the port: the run goes on with it open for the
// next round.
void portWiederOffen()
{
    if (!frmKVL().trfCom.portOpen())
        frmKVL().trfCom.setPortOpen(true);
}

constexpr int gespielt = 2;
constexpr int versuche = 8;

// The end's first opening in a run registers the run's locos with the
// central and waits for its answers, which lets the keys typed meanwhile
// reach the main window before the end dialog is there: the locos count as
// registered, as after that first opening.
void lokAngemeldet() { L().Dimax_Loks_Offen = 0; }

} // namespace

// KVL2001 in a run, its main window with the keys; the window manager's
// close and F9, both read before the end dialog is shown: the F9 is the
// emergency off once the dialog has blocked the main window: its off on the
// line after the end's own, no GO between, one stop's window over the end
// dialog.
TEST_F(FensterAktionen, F9ReadWithTheWindowManagersCloseIsTheEmergencyOff)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    DimaxLauf lauf;
    lauf.starten(haupt);
    if (HasFatalFailure())
        return;
    sim::StationSim& station = *lauf.station;
    const EndeOhneFolgen ohneFolgen;
    lokAngemeldet();
    TastenZaehler f9(XK_F9);
    int gelaufen = 0;
    for (int versuch = 1; versuch <= versuche && gelaufen < gespielt; ++versuch) {
        const std::string wo = "try " + std::to_string(versuch);
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(bis([&] { return hatDieTasten(haupt); })) << wo << ": " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        ASSERT_TRUE(hatDieTasten(haupt)) << wo << ": once the window manager is done: " << tastenText();
        station.clear();
        int stops = 0;
        bool endeDarunter = false;
        std::vector<std::string> beimStop;
        Gelesen g;
        ModalWache stop(istStop, [&](QPointer<QWidget>) {
            ++stops;
            for (QWidget* w : QApplication::topLevelWidgets())
                endeDarunter = endeDarunter || (istEnde(w) && w->isVisible());
            bis([&] {
                const std::vector<std::string> s = strom(station);
                return std::count(s.begin(), s.end(), "aus") >= 2;
            });
            beimStop = strom(station);
            if (frmNotaus().visible())
                frmNotaus().sevNotGo.click();
        });
        // Once the stop has ended, or without one: cancelled.
        ModalWache ende(istEnde, [&](QPointer<QWidget>) {
            bis([&] { return stop.fertig(); });
            endeAbbrechen();
        });
        std::optional<HalteHier> halt;
        mitlesen(halt, g, f9, haupt, {QStringLiteral("F9")}, 1);
        ASSERT_TRUE(bis([&] { return ende.fertig(); }))
            << wo << ": the end dialog " << (ende.gesehen() ? "did not end" : "did not open") << ": " << tastenText()
            << rahmenText(station);
        halt.reset();
        ASSERT_TRUE(bis([] { return !frmNotaus().visible() && !QApplication::activeModalWidget(); })) << wo;
        // The end cancelled closes the port: the run goes on with it open
        // for the next round.
        portWiederOffen();
        EXPECT_TRUE(g.gehalten) << wo << ": the program never stood at the Shift's delivery";
        EXPECT_TRUE(g.getippt) << wo << ": the X server never took the F9";
        if (!g.vorDerSchau)
            continue;
        ++gelaufen;
        EXPECT_EQ(stops, 1) << wo << ": the F9 " << (stops == 0 ? "opened no stop" : "opened more stops") << ":"
                            << rahmenText(station);
        EXPECT_TRUE(endeDarunter) << wo << ": the stop did not stand over the end dialog";
        // The end's own off, then the F9's, no GO after the first.
        const auto erstes = std::find(beimStop.begin(), beimStop.end(), "aus");
        EXPECT_EQ(std::count(erstes, beimStop.end(), "go"), 0)
            << wo << ": the power frames at the stop:" << text(beimStop);
        EXPECT_GE(std::count(beimStop.begin(), beimStop.end(), "aus"), 2)
            << wo << ": the power frames at the stop:" << text(beimStop);
    }
    EXPECT_EQ(gelaufen, gespielt) << "the program read the F9 before the end dialog's show in " << gelaufen << " of "
                                  << versuche << " tries";
}

} // namespace kvl::forms_test
