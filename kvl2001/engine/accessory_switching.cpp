#include "kvl2001/engine/accessory_switching.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/drawing/accessory_drawing.h"
#include "kvl2001/drawing/accessory_parts.h"
#include "kvl2001/drawing/circle_sound.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/labels.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/drawing/turntable_counter.h"
#include "kvl2001/engine/contact_activities.h"
#include "kvl2001/engine/counters.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/engine/lock_contacts.h"
#include "kvl2001/engine/routes.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/accessories.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/waits.h"
#include "platform/vb_clock.h"
#include "platform/vb_convert.h"

namespace kvl {

namespace {

// The command codes of one switching. They belong to the call: a switching
// started from an event while this one sends keeps its own.
struct Codes {
    int16_t Code_Gruen = 0;
    int16_t Code_Rot = 0;
};

Codes codesFuer(const Mag_Satz& m)
{
    const int16_t dig = G().DigSysNr;
    const bool xpressNetOderDimax = dig == 3 || dig >= 7;
    Codes c;
    c.Code_Gruen = xpressNetOderDimax ? 0 : 33;
    c.Code_Rot = xpressNetOderDimax ? 1 : 34;
    if (m.Getauscht == -1)
        std::swap(c.Code_Gruen, c.Code_Rot);
    return c;
}

void stellen(int16_t n, int16_t code)
{
    if (const auto& ausgang = magnStellenAusgang()) {
        ausgang(n, code);
        return;
    }
    Magn_Stellen(n, code);
}

void pause(int16_t n) { Schaltpause(n); }

void ereignisseLaufenLassen()
{
    if (const auto& doEvents = drawingHooks().DoEvents)
        doEvents();
}

void zaehlerZeichnen(int16_t n, int16_t p)
{
    Glob& g = G();
    Mag_Satz& m = g.Mag_Tab(n);
    Zae_Rahmen(diagramPicture(), m.X, m.Y, p);
    if (p == 2)
        m.Zaehlerstand = vb::toInt32(static_cast<long long>(m.Zaehlerstand) + 1);
    else if (p == 3)
        m.Zaehlerstand = vb::toInt32(static_cast<long long>(m.Zaehlerstand) - 1);
    else if (p == 4)
        m.Zaehlerstand = m.ZaehlerStart;
    const Mag_Satz z = m;
    Zei_Zae(diagramPicture(), vb::toInt16(z.X), vb::toInt16(z.Y), z.Zaehlerstand, z.Reserviert);
    int16_t art = 27, richtung = 0, modus = 0, nummer = n;
    int32_t x = z.X, y = z.Y;
    Magn_Beschriftung(diagramPicture(), art, richtung, modus, nummer, x, y);
}

void zeichnen(int16_t n, int16_t p)
{
    Glob& g = G();
    const Mag_Satz m = g.Mag_Tab(n);
    if (m.Art == 27) {
        zaehlerZeichnen(n, p);
    } else if (m.Art == 28) {
        int32_t x = m.X, y = m.Y;
        int16_t s = p;
        Kreis_Zeichnen(diagramPicture(), x, y, s);
    } else {
        int16_t nummer = n, s = p;
        Magn_Zeichnen(nummer, s);
    }
    if (m.KoppelMag < 0) {
        const VS_Satz vs = g.VS_Tab(n);
        int32_t x = vs.X, y = vs.Y;
        int16_t art = 13, richtung = vs.Richtung, s = p, variante = 0;
        Sym_Zeichnen(diagramPicture(), x, y, art, richtung, s, variante);
    }
}

bool ausgabeMoeglich()
{
    const Glob& g = G();
    return g.ComPortNr != 0 && frmKVL().trfCom.portOpen() && g.Betriebs_Flags[1] != -1;
}

// Row 2n+1 of the part table (the red output of decoder n+1) is in use. A
// row beyond the table counts as unused.
bool teilZeileBenutzt(int n)
{
    const auto& tab = G().Mag_Teil_Tab;
    const long long r = 2LL * n + 1;
    return r <= tab.ubound() && tab(static_cast<int>(r)).Art != 0;
}

void dreiwegBefehle(int16_t n, int16_t p, const Codes& c)
{
    const int16_t s = G().Mag_Tab(n).Adresse2;
    switch (p) {
    case 2: stellen(n, c.Code_Gruen); pause(n); stellen(s, c.Code_Gruen); break;
    case 3: stellen(s, c.Code_Gruen); pause(s); stellen(n, c.Code_Rot); break;
    case 4: stellen(n, c.Code_Gruen); pause(n); stellen(s, c.Code_Rot); break;
    default: break;
    }
}

void antriebBefehle(int16_t n, int16_t p, const Codes& c)
{
    const int16_t G_ = c.Code_Gruen, R = c.Code_Rot;
    const int16_t n1 = vb::add16(n, 1);
    switch (Antriebsart(G().Mag_Tab(n).Typ)) {
    case 2:
        if (p == 2) { stellen(n, R); pause(n); stellen(n, G_); }
        else if (p == 3) {
            stellen(n, R);
            if (!teilZeileBenutzt(n)) { pause(n); stellen(n1, R); }
        } else { stellen(n, R); pause(n); stellen(n1, G_); }
        break;
    case 3:
        if (p == 2) stellen(n, G_);
        else if (p == 3) { stellen(n, R); pause(n); stellen(n1, R); }
        else stellen(n1, G_);
        break;
    case 4:
        if (p == 2) { stellen(n1, R); pause(n1); stellen(n, G_); }
        else if (p == 3) { stellen(n1, R); pause(n1); stellen(n, R); }
        else { stellen(n, G_); pause(n); stellen(n1, G_); }
        break;
    default:
        stellen(n, p == 3 ? R : G_);
        break;
    }
}

} // namespace

std::function<void(int16_t, int16_t)>& magnStellenAusgang()
{
    static std::function<void(int16_t, int16_t)> ausgang;
    return ausgang;
}

int16_t Antriebsart(int16_t symbolNr)
{
    const auto in = [symbolNr](int von) { return symbolNr >= von && symbolNr <= von + 3; };
    if (in(60) || in(76) || in(108))
        return 2;
    if (in(64) || in(80) || in(112))
        return 3;
    if (in(68) || in(84) || in(116))
        return 4;
    return 1;
}

bool Magn_Schalten(int16_t n, int16_t p)
{
    Glob& g = G();
    if (n < 1 || n > g.MaxMag || p < 2 || p > 4) {
        const QString text = vorzeichenZahl(n) + QStringLiteral(",") + vorzeichenZahl(p);
        Fehler_Melden(26025, L().Com_Ereignis, 0, text, g.Antwort);
        return false;
    }
    const Codes codes = codesFuer(g.Mag_Tab(n));
    zeichnen(n, p);
    if (!ausgabeMoeglich())
        return true;
    FrmKVL& f = frmKVL();
    f.trmRMZeit.setEnabled(false);
    if (g.Mag_Tab(n).Art == 8) {
        const int16_t s = g.Mag_Tab(n).Adresse2;
        // A three-way turnout without a valid second number is drawn only.
        if (s < 1 || s > g.MaxMag)
            return true;
        dreiwegBefehle(n, p, codes);
    } else {
        antriebBefehle(n, p, codes);
    }
    if (g.Fpl_Aktiv == -1)
        f.trmRMZeit.setEnabled(true);
    return true;
}

void Schaltpause(int16_t& n)
{
    const Glob& g = G();
    if (n >= g.VirtMag_Von && n <= g.VirtMag_Bis)
        return;
    Warten(g.Magn_Pause / 18.0f);
}

void Magn_Kopplung(int16_t& n, int16_t& p, int16_t& Zaehlen)
{
    Glob& g = G();
    const Mag_Satz m = g.Mag_Tab(n);
    if (m.Art == 8 || m.KoppelMag > g.MaxMag || m.KoppelMag < 1)
        return;
    int16_t q = p;
    if (m.KoppelGetauscht == -1)
        q = p == 2 ? int16_t(3) : int16_t(2);
    int16_t c = m.KoppelMag;
    const int16_t symbol = g.Mag_Tab(c).Typ;
    if (symbol >= 36 && symbol <= 39) {
        int16_t gefunden = 0;
        Magn_Teil_Laden(c, q, gefunden);
    }
    g.Mag_Tab(c).Stellung = q;
    ereignisseLaufenLassen();
    float faellig = vb::Timer() + g.Mag_Tab(n).Schaltdauer / 1000.0f + 0.3f;
    if (g.Mag_Tab(n).Art == 14)
        faellig += 0.3f;
    int16_t zaehlen = Zaehlen == -1 ? int16_t(-1) : int16_t(0);
    Schaltauftrag_Neu(faellig, c, G().Mag_Tab(c).Stellung, zaehlen);
}

void Schalten_Verbinden()
{
    EngineHooks& e = engineHooks();
    e.Magn_Schalten = Magn_Schalten;
    e.Magn_SperrKont_Setzen = [](int16_t magNr, int16_t stellung) { Magn_SperrKont_Setzen(magNr, stellung); };
    e.Zaehler_Pruefen = Zaehler_Pruefen;
    e.Kont_Aktivitaeten = Kont_Aktivitaeten;
    coreHooks().Laufzustand_Ruecksetzen.push_back(resetFStDaten);
    linkHooks().Magn_SperrKont_Setzen = [](int16_t magNr, int16_t stellung) {
        Magn_SperrKont_Setzen(magNr, stellung);
    };
}

} // namespace kvl
