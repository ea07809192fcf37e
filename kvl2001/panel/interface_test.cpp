/*
 * Runs a four-part drive test from one mouse press and returns only when it is through. The first
 * two parts send speed steps directly with Lok_Fahren, the last two file them with Lok_Befehl
 * under a running due time. One Test object carries the pause, the light state and the due time
 * through all parts, so their order matters. The window caption serves as progress display and is
 * put back at the end.
 */
#include "kvl2001/panel/interface_test.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/engine/loco_command.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/loco_drive.h"
#include "kvl2001/services/waits.h"
#include "platform/control_events.h"
#include "platform/file_number_text.h"
#include "platform/vb_clock.h"

namespace kvl {

namespace {

constexpr float Tag = 86400.0f;

struct Test {
    float pause = 0.0f;
    QString pauseText;
    int16_t licht = -1;
    float start = 0.0f;

    QString kopf(int teil) const
    {
        return QStringLiteral("Test TEIL %1 mit Pausen von ").arg(teil) + pauseText;
    }
    QString lichtText() const
    {
        return licht != 0 ? QStringLiteral(" ,  Licht = EIN") : QStringLiteral(" ,  Licht = AUS");
    }
    void zeigeLok(int teil, int n, int s) const
    {
        frmKVL().setCaption(kopf(teil) + QStringLiteral(" sec. :  Lok = ") + QString::number(n) +
                            QStringLiteral(" ,  Geschw. = ") + QString::number(s) + lichtText());
    }
    void zeigeAlle(int teil, int s) const
    {
        frmKVL().setCaption(kopf(teil) + QStringLiteral(" sec. :  Loks 0 bis 22 ,  Geschw. = ") +
                            QString::number(s) + lichtText());
    }
    // The light flips after each speed step, and its state runs on from one part into the next.
    void wechseln() { licht = licht != 0 ? int16_t(0) : int16_t(-1); }

    // Parts 1 and 2: one direct drive command per loco and step.
    void fahren(int teil, int von, int bis)
    {
        // Both ends are included and the direction follows from their order: 1 to 10 gives ten
        // steps, 10 to 0 eleven.
        const int schritt = von <= bis ? 1 : -1;
        for (int s = von; s != bis + schritt; s += schritt) {
            for (int16_t n = 0; n <= 2; ++n) {
                zeigeLok(teil, n, s);
                int16_t flag = -1;
                int16_t bremsen = G().Lok_Tab(n).Soforthalt;
                Lok_Fahren(n, static_cast<int16_t>(s), 1, licht, flag, bremsen);
                Warten_Ereignisse(pause);
            }
            wechseln();
        }
    }

    // The due time one pause later, kept within the day.
    void weiter()
    {
        // The due time counts seconds since midnight. With a pause of 2, 86399 becomes 86401 and
        // wraps to 1.
        start += pause;
        if (start >= Tag)
            start -= Tag;
    }

    void auftrag(int16_t n, int s)
    {
        int16_t lok = n, geschw = static_cast<int16_t>(s), l = licht, wert = -1, anzeige = 0;
        // A copy goes to the command, so that the running due time changes only in weiter.
        float t = start;
        Lok_Befehl(lok, geschw, l, wert, 0, anzeige, t);
    }
};

} // namespace

void frmKVL_picFrei_MouseDown(int16_t Button, int16_t Shift)
{
    // Alt has to be the only shift key held; together with Ctrl or Shift the test does not start.
    if (Button != vb::vbRightButton || Shift != vb::vbAltMask)
        return;
    Glob& g = G();
    FrmKVL& f = frmKVL();
    const QString titel = f.caption();
    Test t;
    // The pause comes from loco 0's VerzBeschl: a value of 4 gives 8 / 18 = 0.444.
    t.pause = static_cast<float>(g.Lok_Tab(0).VerzBeschl) * 2.0f / 18.0f;
    t.pauseText = vb::Str(t.pause).left(5).trimmed();
    // The number text drops the zero before the point, so ".444" is shown as "0.444".
    if (t.pauseText.startsWith(u'.'))
        t.pauseText.prepend(u'0');

    t.fahren(1, 1, 10);
    Warten_Ereignisse(10.0f);
    t.fahren(2, 10, 0);
    Warten_Ereignisse(10.0f);

    // Part 3: each step one ramp step up, filed one pause apart.
    t.start = vb::Timer();
    t.weiter();
    g.Lok_Tab(0).Fahrstufe = 0;
    for (int s = 1; s <= 10; ++s) {
        t.zeigeAlle(3, s);
        for (int16_t n = 0; n <= 2; ++n) {
            // The record is set to the step below before the job is filed and to the new step
            // after it, so each job climbs exactly one step.
            if (s > 1)
                g.Lok_Tab(n).Fahrstufe = static_cast<int16_t>(s - 1);
            t.weiter();
            t.auftrag(n, s);
            g.Lok_Tab(n).Fahrstufe = static_cast<int16_t>(s);
        }
        t.wechseln();
        // Three jobs were filed one pause apart, so the wait covers the time the step has added.
        Warten_Ereignisse(3.0f * t.pause);
    }
    Warten_Ereignisse(10.0f);

    // Part 4: down again; the tested locos keep the step last filed, so
    // each ramp starts one step above its target.
    g.Lok_Tab(0).Fahrstufe = 0;
    t.weiter();
    for (int s = 10; s >= 0; --s) {
        t.zeigeAlle(4, s);
        // Here the due time moves once per step, so the three locos share it; in part 3 each has
        // its own.
        t.weiter();
        for (int16_t n = 0; n <= 2; ++n) {
            t.auftrag(n, s);
            g.Lok_Tab(n).Fahrstufe = static_cast<int16_t>(s);
        }
        t.wechseln();
        Warten_Ereignisse(3.0f * t.pause);
    }
    f.lblHinweis.setCaption(QStringLiteral("Test-ENDE Lok 0 bis 22"));
    f.setCaption(titel);
}

} // namespace kvl
