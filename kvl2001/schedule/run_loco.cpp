// Run-time blocks of the loco commands L (speed, direction, light) and C
// (function keys).

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/loco_drive.h"
#include "kvl2001/schedule/run.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_hooks.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

namespace {

// Drives locos and switches their functions from schedule lines. The lok function decodes the
// speed code in Wert1 into a step, a change of step or a change of direction, and funktion decodes
// a key or a picture number. Commands leave through befehl, which needs a registered hook, or
// through fahren; both work in steps of their own. The loco record carries state between lines,
// such as the target step a stop leaves behind for a later restart.
int16_t int2(double x)
{
    // Limited before the conversion, so a large code such as 2000000 becomes 32767 instead of
    // overflowing 16 bits.
    return vb::CInt(begrenzt(x, -32768.0, 32767.0));
}

// The loco command, the drive frame and the display are each a statement of
// their own: Retry after an error in one does not repeat the others.
void befehl(int16_t n, int16_t geschw, int16_t licht, int16_t art, int16_t umkehren, int16_t auffrischen)
{
    if (const auto& lokBefehl = scheduleHooks().Lok_Befehl) {
        Fpl_Schritt([&] {
            int16_t lok = n, stufe = geschw, li = licht, a = art, auf = auffrischen;
            float start = 0.0f;
            lokBefehl(lok, stufe, li, a, umkehren, auf, start);
        });
    }
}

void fahren(int16_t n, int16_t v, int16_t licht, int16_t halt)
{
    Fpl_Schritt([&] {
        int16_t flag = vb::True;
        int16_t bremsen = halt;
        Lok_Fahren(n, v, G().Lok_Tab(n).Fahrtrichtung, licht, flag, bremsen);
    });
}

void auffrischen(int16_t n, int16_t v)
{
    Fpl_Schritt([&] {
        const LinkHooks& h = linkHooks();
        // The control panel is refreshed if it shows this loco; for another loco its entry in the
        // loco bar is.
        if (vb::Trim(frmKVL().lblLokNr.caption()) == CStr(n)) {
            if (h.Fahrpult_Anzeigen) {
                int16_t stufe = v;
                h.Fahrpult_Anzeigen(stufe);
            }
        } else if (h.Lokleiste_Stand) {
            int16_t lok = n;
            int16_t stufe = v;
            int16_t richtung = G().Lok_Tab(n).Fahrtrichtung;
            h.Lokleiste_Stand(lok, stufe, richtung);
        }
    });
}

bool xpressNetOderDimax(bool mitDimax)
{
    switch (G().DigSysNr) {
    case 3: case 7: case 8: case 9: case 10:
        return true;
    // 11 counts only if the caller allows it, which lok does while the loco has a step other than
    // 0.
    case 11:
        return mitDimax;
    default:
        return false;
    }
}

void lok(const FplZeile_Satz& z)
{
    Glob& g = G();
    FplLauf& l = FL();
    const Texte& t = Txt();
    int16_t n = z.Modus;
    if (n == 0) {
        n = g.Fpl_SetVar(l.Fpl_AktNr);
        if (n < 0 || n > g.MaxLok)
            return;
        l.Fpl_AnzText += QStringLiteral(" (") + t.Lok_Nr + QStringLiteral("=") + vb::Str(n) + QStringLiteral(") ");
    }
    // The loco numbered Lok0_Nr is kept in record 0. With Lok0_Nr at 5, number 5 becomes 0, while
    // a 0 from the variable is dropped; with Lok0_Nr at 0, number 0 is a valid loco.
    if (n == g.Lok0_Nr)
        n = 0;
    else if (n == 0)
        return;
    Lok_Satz& L = g.Lok_Tab(n);
    const float code = z.Wert1;
    // Takes the code itself and not the step worked out below; funktion sends this value along
    // with a function key.
    L.Reglerstufe = int2(code);
    // Codes below -150 do nothing for a standing loco. The code -150 itself gets through, as the
    // direction can be changed at a standstill.
    if (code < -150.0f && L.Fahrstufe == 0)
        return;
    int16_t li = L.Licht;
    // 0 leaves the light as it is, 1 switches it off, and any other value on.
    if (z.Wert2 != 0.0f) {
        li = z.Wert2 == 1.0f ? vb::False : vb::True;
        L.Licht = li;
    }
    if (n == 0) {
        li = vb::True;
        L.Licht = vb::True;
    }
    if (n == g.AktLokNr) {
        vb::Control& knopf = frmKVL().picLicht;
        knopf.setTag(li == -1 ? QStringLiteral("1") : QStringLiteral("0"));
        knopf.setPicture(li == -1 ? frmAbl().imgLicht_on.picture() : frmAbl().imgLicht_off.picture());
    }

    if (code == -150.0f) {
        const bool faehrt = L.Fahrstufe != 0;
        // Verkn may name the wanted direction. If the loco already has it and the system number is
        // among those listed, no command is sent, since it would turn the loco round again.
        const bool schon = z.Verkn != 0 && L.Fahrtrichtung == z.Verkn && xpressNetOderDimax(faehrt);
        if (!schon)
            befehl(n, faehrt ? L.Fahrstufe : int16_t(0), li, -99, -1, -1);
        l.Fpl_AnzText += QStringLiteral(" (") + t.Ri +
                         (g.Lok_Tab(n).Fahrtrichtung == 1 ? QStringLiteral("= -->)") : QStringLiteral("= <--)"));
        Fpl_Zeigen();
        return;
    }

    int16_t alt = L.Fahrstufe;
    int16_t v = 0;
    // The lower limit applies too: these relative codes do not go below MinStufe, so they stop a
    // loco only if MinStufe allows 0.
    const auto halten = [&](int x) { return begrenzt<int16_t>(static_cast<int16_t>(x), L.MinStufe, L.MaxStufe); };
    if (code == 999.0f || code == -999.0f) {
        v = alt;
        befehl(n, v, li, -99, 0, -1);
    } else if (code >= 0.01f && code <= 0.99f) {
        // A share of the top step: 0.5 with a MaxStufe of 28 gives step 14.
        v = halten(int2(L.MaxStufe * static_cast<double>(code)));
        fahren(n, v, li, L.Soforthalt);
        auffrischen(n, v);
    } else if (code >= 1000.01f && code <= 1000.99f) {
        // Raises by a share of the top step: 1000.25 with a MaxStufe of 28 adds 7, so 10 becomes
        // 17. The mirrored code -1000.25 below takes 7 away.
        v = halten(alt + int2((code - 1000.0) * L.MaxStufe));
        fahren(n, v, li, 0);
        auffrischen(n, v);
    } else if (code >= -1000.99f && code <= -1000.01f) {
        v = halten(alt - int2((-code - 1000.0) * L.MaxStufe));
        fahren(n, v, li, L.Soforthalt);
        auffrischen(n, v);
    } else if (code < -999.0f) {
        // Whole steps down, in thousands: -3000 takes step 10 to 7. The branch for shares has to
        // come first, because its codes are below -999 as well.
        v = std::max<int16_t>(int2(code / 1000.0 + alt), 0);
        // A stop reached this way keeps the old step in Zielstufe, from where code 997 takes it up
        // again, limited to MaxStufe.
        if (v == 0)
            L.Zielstufe = alt;
        befehl(n, v, li, -99, 0, -1);
    } else if (code == 991.0f || code == 992.0f || code == 993.0f) {
        v = code == 991.0f ? L.StdLangsam : code == 992.0f ? L.StdMittel : L.StdHoch;
        befehl(n, v, li, -99, 0, -1);
    } else if (code == 997.0f) {
        v = std::min(L.Zielstufe, L.MaxStufe);
        befehl(n, v, li, -99, 0, -1);
    } else if (code > 999.0f) {
        // A loco below its lowest step starts counting just under it: from 0, with a MinStufe of
        // 4, code 2000 gives 3 + 2 = 5. The text then shows 3 as the old step.
        if (alt < L.MinStufe && L.MinStufe > 1) {
            const int16_t vorher = L.Fahrstufe;
            alt = std::max<int16_t>(static_cast<int16_t>(L.MinStufe - 1), 0);
            v = int2(alt + int2(code / 1000.0 + vorher));
        } else {
            v = int2(code / 1000.0 + alt);
        }
        v = std::min(v, L.MaxStufe);
        befehl(n, v, li, -99, 0, -1);
    } else {
        v = int2(code);
        // A step below MinStufe means stop. The negative codes that get this far end here as 0 as
        // well.
        if (v < L.MinStufe || v <= 0)
            v = 0;
        // An unknown step count counts as 14, and a stop never drives.
        const int16_t stufen = L.Fahrstufen == 0 ? int16_t(14) : L.Fahrstufen;
        if (v > 0 && (v > L.MaxStufe || v >= stufen))
            v = L.MaxStufe;
        if (v == 0 && alt == 0) {
            // nothing to send
        } else if (v == 0 && alt > L.MinStufe && !(n == 0 && g.Lok0_Nr == 0)) {
            fahren(n, 0, li, L.Soforthalt);
        } else {
            fahren(n, v, li, 0);
        }
        auffrischen(n, v);
        Fpl_Zeigen();
        return;
    }
    l.Fpl_AnzText += QStringLiteral(" (") + t.Geschw + QStringLiteral(":") + vb::Str(alt) + QStringLiteral("-->") +
                     CStr(v) + QStringLiteral(")");
    Fpl_Zeigen();
}

void funktion(const FplZeile_Satz& z)
{
    Glob& g = G();
    FplLauf& l = FL();
    int16_t n = z.Modus;
    // A negative number ends the command here, while 0 is let through because it stands for the
    // slot's variable.
    if (n < 0 || n > g.MaxLok)
        return;
    if (n == 0) {
        n = g.Fpl_SetVar(l.Fpl_AktNr);
        if (n < 1 || n > g.MaxLok)
            return;
        l.Fpl_AnzText += QStringLiteral(" (SetVar=") + CStr(n) + QStringLiteral(")");
    }
    const int16_t f = vb::CInt(z.Wert1);
    const Lok_Satz& L = g.Lok_Tab(n);
    const int bilder = g.FktBild_Anzahl;
    if ((f >= 1 && f <= 16) || (f >= -16 && f <= -1)) {
        befehl(n, L.Reglerstufe, L.Licht, f, 0, 0);
    } else if ((f >= 102 && f <= 100 + bilder) || (f <= -102 && f >= -(100 + bilder))) {
        // Picture numbers are offset by 100: 105 means picture 5. The first of the 16 keys that
        // carries it for this loco is used, and the sign passes to the key, so -105 with the
        // picture on key 3 sends -3.
        const int bild = std::abs(f) - 100;
        int taste = 0;
        for (int k = 1; k <= 16 && taste == 0; ++k)
            if (g.Lok_FktBild(k, n) == bild)
                taste = k;
        if (taste != 0) {
            befehl(n, L.Reglerstufe, L.Licht, static_cast<int16_t>(f > 0 ? taste : -taste), 0, 0);
            l.Fpl_AnzText += QStringLiteral(" (F") + CStr(taste) + QStringLiteral(")");
        } else {
            // No key of this loco carries the picture: nothing is sent, and the text says so.
            l.Fpl_AnzText += QStringLiteral(" (") + Txt().nein_Bild_fehlt + QStringLiteral(")");
        }
    }
    Fpl_Zeigen();
}

} // namespace

void Fpl_Lok_Ausfuehren(const FplZeile_Satz& z)
{
    if (z.Befehl == 'L')
        lok(z);
    else
        funktion(z);
}

} // namespace kvl
