#include "kvl2001/services/waits.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_table.h"
#include "platform/input_waits.h"
#include "platform/vb_clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kvl {

namespace {

constexpr double Tag = 86400.0;

double modTag(double d)
{
    d = std::fmod(d, Tag);
    return d < 0 ? d + Tag : d;
}

// Real seconds per second of the installed clock; 0 for a manual clock.
double echteSekunden()
{
    const double f = vb::clock().realTimeFactor();
    return f > 0 ? 1.0 / f : 0.0;
}

// The one timer that ends a wait in the event loop when no event came: every
// wait pass restarts it instead of making a timer of its own. It belongs to
// the application, so a new application gets a new one.
QTimer& wecker()
{
    static QPointer<QTimer> timer;
    if (!timer || timer->parent() != QCoreApplication::instance()) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        // The station sees how long a wait takes; a coarse timer may end
        // it up to 5 % late.
        timer->setTimerType(Qt::PreciseTimer);
    }
    return *timer;
}

// Lets window events run: on the PC clock (or one running faster) it blocks in the event loop until
// an event has been handled or the time left is up; on a manual clock it
// runs what is pending and then moves the clock on by what is left (asked
// after the events, which may have moved it themselves).
void ereignisseAbwarten(const std::function<double()>& rest)
{
    const double echt = echteSekunden();
    if (echt > 0 && QCoreApplication::instance()) {
        QCoreApplication::sendPostedEvents();
        // Started after the posted events, which may run a wait of their own
        // on the same timer.
        wecker().start(static_cast<int>(std::ceil(std::clamp(rest() * echt, 0.001, 86400.0) * 1000.0)));
        if (auto* d = QAbstractEventDispatcher::instance())
            d->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // Ended by an event, the wait leaves no wake-up behind.
        wecker().stop();
        return;
    }
    vb::letEventsRun();
    const double r = rest();
    if (r < 0)
        return;
    vb::clock().sleep(std::max(r, 0.001));
    // The sleep took no real time: what came meanwhile runs at its end, as
    // it would have run within the wait (a second pass delivers what the
    // first one queued).
    vb::letEventsRun();
    vb::letEventsRun();
}

} // namespace

void Ereignisse_Abwarten(float Sekunden)
{
    ereignisseAbwarten([Sekunden] { return static_cast<double>(Sekunden); });
}

namespace {

void laufKnoepfe(bool an)
{
    FrmKVL& f = frmKVL();
    for (vb::Control* c : {&f.picLicht, &f.picStop, &f.picUmschalt, &f.picGRST, &f.picAuslKette,
                           &f.picAuftragLoe, &f.picKette})
        c->setEnabled(an);
}

} // namespace

float Zeit_Vergangen(float Start, float Jetzt)
{
    return static_cast<float>(modTag(static_cast<double>(Jetzt) - Start));
}

float Zeit_Vergangen(float Start) { return Zeit_Vergangen(Start, vb::Timer()); }

bool Zeit_Erreicht(float Faellig, float Jetzt)
{
    return modTag(static_cast<double>(Jetzt) - Faellig) < Tag / 2;
}

bool Zeit_Erreicht(float Faellig) { return Zeit_Erreicht(Faellig, vb::Timer()); }

void Warten(float Sekunden)
{
    const float start = vb::Timer();
    for (;;) {
        const float vergangen = Zeit_Vergangen(start);
        if (vergangen > Sekunden)
            return;
        vb::clock().sleep(std::max(static_cast<double>(Sekunden - vergangen), 0.001));
    }
}

void Warten_Bis(float Faellig, float Hoechstens)
{
    for (;;) {
        const double rest = modTag(static_cast<double>(Faellig) - vb::Timer());
        if (Zeit_Erreicht(Faellig) || rest > Hoechstens)
            return;
        vb::clock().sleep(std::max(rest, 0.001));
    }
}

void Warten_Ereignisse(float Sekunden)
{
    if (G().Betriebs_Flags[1] == -1)
        return;
    const float start = vb::Timer();
    for (;;) {
        ereignisseAbwarten([&] { return static_cast<double>(Sekunden) - Zeit_Vergangen(start); });
        if (Zeit_Vergangen(start) > Sekunden)
            return;
    }
}

void Kurzschluss_Melden(int16_t Flag)
{
    auto& g = G();
    if (Flag == -1) {
        if (g.TraceError == -1 && g.Betriebs_Flags[0] == -1 && vb::files().isOpen(TraceErrorDateiNr))
            vb::file(TraceErrorDateiNr).print(vb::Timer(), Txt().KURZSCHLUSS, QStringLiteral("="), Txt().JA);
        g.Betriebs_Flags[1] = -1;
        laufKnoepfe(false);
        g.Kurzschluss_Zahl = static_cast<int16_t>(g.Kurzschluss_Zahl + 1);
        return;
    }
    g.Kurzschluss_Zahl = 0;
    g.Betriebs_Flags[1] = 0;
    if (!frmKVL().picLicht.enabled())
        laufKnoepfe(true);
}

} // namespace kvl
