/*
 * Advances the model time with each tick and triggers the contacts of six fixed-time rows and six
 * interval rows. A row fires while its Zustand is 1 and its time has been reached; -1 marks it as
 * done until neuerTag arms it again. The interval rows also move their own time on after firing.
 * The timer is off while a tick runs and when the clock dialog is opened. The tool tip gets its
 * row from UhrSt_naechste, where 0..5 are fixed times and 6..11 interval rows.
 */
#include "kvl2001/engine/model_clock.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/engine/feedback_merge.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/clock_entries.h"
#include "kvl2001/services/help.h"
#include "platform/vb_convert.h"

namespace kvl {

namespace {

constexpr float Tag = 86400.0f;
constexpr int16_t UhrHilfe = 93;

QString zweistellig(int n) { return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n); }

QString uhrzeit(int h, int m) { return zweistellig(h) + QLatin1Char(':') + zweistellig(m); }

// The cycle length of the interval rows: the offset of the last row whose
// offset is not 0.
float taktLaenge()
{
    // The search runs from the end: offsets 600, 1200, 1800, 0, 0, 0 give 1800, and each interval
    // row moves on by that much after firing. Without any offset the length is 0.
    const Glob& g = G();
    for (int i = 5; i >= 0; --i)
        if (g.UhrSt_Takt(i).Abstand != 0)
            return static_cast<float>(g.UhrSt_Takt(i).Abstand);
    return 0.0f;
}

void neuerTag()
{
    Glob& g = G();
    DateiDaten& d = FD();
    // UhrSt_Wiederh of 0 or less arms nothing again. 1 allows one more day and then drops to 0; a
    // larger value stays and repeats daily. Rows in any state other than -1 are left alone.
    if (d.UhrSt_Wiederh <= 0)
        return;
    for (int i = 0; i <= 5; ++i) {
        if (g.UhrSt_Zeit(i).Zustand == -1)
            g.UhrSt_Zeit(i).Zustand = 1;
        if (g.UhrSt_Takt(i).Zustand == -1)
            g.UhrSt_Takt(i).Zustand = 1;
    }
    if (d.UhrSt_Wiederh == 1)
        d.UhrSt_Wiederh = 0;
}

void anzeigen()
{
    Glob& g = G();
    const float t = FD().Modellzeit;
    // Both parts are rounded down: 3725 s gives hour 1 and, from the remaining 125 s, minute 2,
    // shown as 01:02.
    const int h = static_cast<int>(vb::Int(t / 3600.0f));
    const int m = static_cast<int>(vb::Int((t - static_cast<float>(h) * 3600.0f) / 60.0f));
    frmKVL().txbUhr.setText(uhrzeit(h, m));
    g.Uhr_Stunden = static_cast<int16_t>(h);
    g.Uhr_Minuten = static_cast<int16_t>(m);
}

template <class Satz>
void ausloesen(const Satz& zeile)
{
    for (int c = 1; c <= 5; ++c) {
        const int16_t k = zeile.Kontakte(c);
        // The entries come from the file as well: a number the tables do not
        // hold triggers nothing.
        if (k < G().MinKont || k > highestContact())
            continue;
        G().Akt_KontNr = k;
        Kont_Ausloesen(k);
    }
}

} // namespace

void frmKVL_trmModellZeit_Timer()
{
    FrmKVL& f = frmKVL();
    // Triggering contacts can take a while; with the timer off no second tick starts in the middle
    // of the rows.
    f.trmModellZeit.setEnabled(false);
    // The tick enables its timer again however it ends.
    struct Wieder {
        ~Wieder() { frmKVL().trmModellZeit.setEnabled(true); }
    } wieder;
    Glob& g = G();
    DateiDaten& d = FD();
    const float takt = taktLaenge();
    // The interval is in milliseconds: 1000 ms at a factor of 10 adds 10 model seconds.
    d.Modellzeit += static_cast<float>(f.trmModellZeit.interval()) * static_cast<float>(g.Zeitraffer) / 1000.0f;
    if (d.Modellzeit > Tag) {
        // Subtracting a day keeps the part beyond midnight: 86405 becomes 5.
        d.Modellzeit -= Tag;
        neuerTag();
    }
    anzeigen();
    for (int i = 0; i <= 5; ++i) {
        // A time that a tick has jumped over still counts as reached, so a high time-lapse factor
        // skips no row within the day.
        if (G().UhrSt_Zeit(i).Zustand == 1 && G().UhrSt_Zeit(i).Zeit <= FD().Modellzeit) {
            // The contacts are read from a copy and the row is looked up again afterwards, so a
            // table changed by the triggering does no harm to the loop.
            const UhrSt_Zeit_Satz zeile = G().UhrSt_Zeit(i);
            ausloesen(zeile);
            G().UhrSt_Zeit(i).Zustand = -1;
        }
        if (G().UhrSt_Takt(i).Zustand == 1 && G().UhrSt_Takt(i).Zeit <= FD().Modellzeit) {
            const UhrSt_Takt_Satz zeile = G().UhrSt_Takt(i);
            ausloesen(zeile);
            UhrSt_Takt_Satz& t = G().UhrSt_Takt(i);
            if (FD().UhrSt_Wiederh == 0)
                t.Zustand = -1;
            t.Zeit += takt;
            // A next time beyond midnight is moved into the coming day. It would then lie before
            // the present time and fire at once, so the row is marked done and waits for neuerTag.
            if (t.Zeit >= Tag) {
                t.Zeit -= Tag;
                t.Zustand = -1;
            }
        }
    }
}

void frmKVL_txbUhr_DblClick()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    HilfeID_Zuweisen(f.picTools[1], 1, UhrHilfe);
    // The clock stands from here on; nothing in this handler starts it again.
    f.trmModellZeit.setEnabled(false);
    const bool laufbetrieb = f.picTools[4].visible();
    // The dialog is non-modal when picTools[4] is visible. The hook receives the opposite value,
    // true for modal.
    g.Uhr_NichtModal = laufbetrieb ? int16_t(-1) : int16_t(0);
    if (const auto& zeigen = engineHooks().frmUhr_Zeigen)
        zeigen(!laufbetrieb);
}

void frmKVL_txbUhr_MouseMove()
{
    const Glob& g = G();
    if (g.ToolTip_Ein == 0)
        return;
    FrmKVL& f = frmKVL();
    int16_t k = -1;
    UhrSt_naechste(k, FD().Modellzeit, FD().UhrSt_Wiederh);
    // k keeps its start value of -1 unless a row is found; then the old tool tip is removed.
    if (k < 0 || k > 11) {
        f.txbUhr.setToolTip(QString());
        return;
    }
    QString text;
    const FixedArray<int16_t, 1, 5>* kontakte = nullptr;
    if (k <= 5) {
        const UhrSt_Zeit_Satz& z = g.UhrSt_Zeit(k);
        text = uhrzeit(z.Stunde, z.Minute);
        kontakte = &z.Kontakte;
    } else {
        // The interval rows follow the six fixed ones: k = 8 is interval row 2.
        const UhrSt_Takt_Satz& t = g.UhrSt_Takt(k - 6);
        // An interval row's time is a sum of floats, so it is rounded to whole seconds first;
        // 3599.9998 then shows as 01:00 instead of 00:59.
        const double s = vb::roundHalfEven(t.Zeit);
        const int h = static_cast<int>(vb::Int(s / 3600.0));
        const int m = static_cast<int>(vb::Int((s - h * 3600.0) / 60.0));
        text = uhrzeit(h, m);
        kontakte = &t.Kontakte;
    }
    text += QStringLiteral(" ->");
    for (int c = 1; c <= 5; ++c) {
        const int16_t n = (*kontakte)(c);
        if (n <= 0)
            continue;
        text += (c == 1 ? QStringLiteral(" ") : QStringLiteral(", ")) + QString::number(n);
    }
    f.txbUhr.setToolTip(text);
}

} // namespace kvl
