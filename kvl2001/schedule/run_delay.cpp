// Run-time blocks of the delay Z and the sound P.

#include "kvl2001/core/globals.h"
#include "kvl2001/engine/sound.h"
#include "kvl2001/schedule/loader.h"
#include "kvl2001/schedule/run.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_paths.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_clock.h"

namespace kvl {

namespace {

// Runs timed delays and plays sounds for a schedule line. A delay does not block: verzoegerung is
// called again on each visit, measures from the start time kept per slot, and either stays on its
// line or clears its state and lets the schedule go on. Fpl_VerzZeit at 0 marks the first visit,
// so it has to be reset at the end or the next delay would measure from the old start.
void verzoegerung(const FplZeile_Satz& z)
{
    Glob& g = G();
    FplLauf& l = FL();
    const int slot = l.Fpl_AktNr;
    Fpl_Satz& s = Fpl_Akt();
    if (g.Fpl_VerzZeit(slot) == 0.0f) {
        g.Fpl_VerzStart(slot) = vb::Timer();
        Fpl_Zeigen(FplAnzeige::Erzwungen);
        s.WarteZeile = l.Fpl_AktZeile[0];
    }
    // 0 marks "no delay": a start at midnight sharp is taken a moment later.
    const float jetzt = vb::Timer();
    g.Fpl_VerzZeit(slot) = jetzt == 0.0f ? 1e-6f : jetzt;
    Fpl_Ereignisse();
    // Modus counts tenths of a second, so 25 waits 2.5 seconds. Fpl_Wartet at -1 ends the delay
    // early; it is read after the events have run, so a change made there already counts.
    const bool abgelaufen = Zeit_Vergangen(g.Fpl_VerzStart(slot)) >= z.Modus / 10.0f;
    if (!abgelaufen && g.Fpl_Wartet(slot) != -1) {
        Fpl_Bleiben();
        return;
    }
    g.Fpl_Wartet(slot) = 0;
    g.Fpl_VerzZeit(slot) = 0.0f;
    s.WarteZeile = 0;
    l.Fpl_AnzText = vb::Trim(Txt().Ende) + QStringLiteral(": ") + l.Fpl_AnzText;
    l.Einzug = true;
    Fpl_Zeigen(FplAnzeige::Ruhig);
}

void klang(const FplZeile_Satz& z)
{
    const Glob& g = G();
    if (z.Modus != 0) {
        Fpl_Schritt([&] { Sound_Abspielen(g.Wav_Tab(z.Modus).WavDatei); });
    } else {
        // The file as written in field 1, without the line's remark.
        QString zeile = z.Quelltext;
        const long long p = vb::InStr(zeile, QStringLiteral(" *"));
        // Cuts before the blank of the remark: in "P abc.wav *gong" the match is at 10 and the
        // first 9 characters remain. With no match p is 0 and the line stays whole.
        if (p > 1)
            zeile = vb::Left(zeile, p - 1);
        QString bef, f1, f2, f3, f4, f5;
        int16_t egal = 0;
        FplZeile_Zerlegen(zeile, bef, f1, f2, f3, f4, f5, egal);
        const QString datei = Fpl_Pfad(f1, g.Fpl_Dateien(FL().Fpl_AktNr));
        Fpl_Schritt([&] { Sound_Abspielen(datei); });
    }
    Fpl_Zeigen();
}

} // namespace

void Fpl_Verzoegerung_Ausfuehren(const FplZeile_Satz& z)
{
    if (z.Befehl == 'Z')
        verzoegerung(z);
    else
        klang(z);
}

} // namespace kvl
