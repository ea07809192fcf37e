#include "kvl2001/mainwindow/keys.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/engine/routes.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/loco_drive.h"
#include "kvl2001/link/xpressnet_requests.h"
#include "kvl2001/mainwindow/ctrl_mark.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/open_menu.h"
#include "kvl2001/services/command_frame.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/user_data_folder.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/services/window_registry.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_table.h"
#include "platform/rare32.h"
#include "platform/ui/input_router.h"
#include "platform/vb_strings.h"

#include <functional>
#include <utility>


namespace kvl {

namespace {

constexpr int16_t kShift = 1;
constexpr int16_t kCtrl = 2;
constexpr int16_t kAlt = 4;
constexpr int16_t kCtrlAlt = 6;

constexpr int16_t kEnter = 13;
constexpr int16_t kCtrlTaste = 17;
constexpr int16_t kSpace = 32;
constexpr int16_t kPageUp = 33;
constexpr int16_t kPageDown = 34;
constexpr int16_t kEnd = 35;
constexpr int16_t kHome = 36;
constexpr int16_t kLeft = 37;
constexpr int16_t kUp = 38;
constexpr int16_t kRight = 39;
constexpr int16_t kDown = 40;
constexpr int16_t kX = 88;
constexpr int16_t kF1 = 112;
constexpr int16_t kF4 = 115;
constexpr int16_t kF5 = 116;
constexpr int16_t kF7 = 118;
constexpr int16_t kF8 = 119;
constexpr int16_t kF9 = 120;
constexpr int16_t kF10 = 121;
constexpr int16_t kF11 = 122;
constexpr int16_t kF12 = 123;

constexpr int kKontaktTestDatei = 12;

bool panelSichtbar() { return frmKVL().picTools[4].visible(); }
bool panelBereit() { return panelSichtbar() && frmKVL().picTools[4].enabled(); }
bool leisteBereit() { return frmKVL().picTools[3].visible() && frmKVL().picTools[3].enabled(); }
bool stromAn() { return G().Betriebs_Flags[1] != -1; }
// A speed key that cannot drive says why in the hint, never goes silently
// dead.
bool fahrenGesperrt()
{
    const QString grund = Lok_Sperrgrund();
    if (grund.isEmpty())
        return !stromAn();
    FrmKVL& f = frmKVL();
    f.lblHinweis.setForeColor(static_cast<uint32_t>(G().Farb_Tab(0, 4)));
    f.lblHinweis.setCaption(grund);
    return true;
}
// The run keys' next press goes to the operating panel.
void panelFokus() { vb::setFocus(frmKVL().picTools[4]); }
bool lenzFamilie() { return G().DigSysNr == 3 || G().DigSysNr >= 7; }

int16_t etikettLok() { return static_cast<int16_t>(vb::Val(frmKVL().lblLokNr.caption())); }

Lok_Satz* lok(int16_t n)
{
    auto& g = G();
    return n >= 0 && n <= g.Lok_Tab.ubound() ? &g.Lok_Tab(n) : nullptr;
}

// True when the drive command went out (see Lok_Fahren).
bool fahren(int16_t n, int16_t stufe)
{
    Lok_Satz* l = lok(n);
    if (!l)
        return false;
    int16_t nachsenden = 0;
    int16_t bremsen = 0;
    return Lok_Fahren(n, stufe, l->Fahrtrichtung, l->Licht, nachsenden, bremsen);
}

void fahrpultZeigen(int16_t stufe)
{
    if (auto& h = linkHooks().Fahrpult_Anzeigen)
        h(stufe);
}

void lokWaehlen(int16_t n)
{
    if (auto& h = linkHooks().Lok_Waehlen)
        h(n);
}

// A speed job for the current loco with its light word as direction.
void fahrauftrag(int16_t geschw)
{
    auto& g = G();
    Lok_Satz* l = lok(g.AktLokNr);
    if (!l)
        return;
    const int16_t richtung = l->Licht;
    if (auto& h = mainWindowHooks().Lok_Befehl)
        h(g.AktLokNr, geschw, richtung, -99, 0, -1, 0.0f);
}

void lenzHolen(int16_t n)
{
    Lok_Satz* l = lok(n);
    if (l && l->Abfragen == -1 && lenzFamilie())
        Lenz_Lok_Holen(n);
}

// A speed key drives loco n at step s and shows it on the panel. The
// emergency off cuts the speed keys short (README): in the drive code's
// waits it ends the key before the speed frame, and in the wait after it
// a frame still queued (P50X) is dropped; either way the loco's recorded
// speed and the panel stay as before the key. So does a coupled partner's
// (the drive code puts it back when it ends before the partner's frame).
void stufeSenden(int16_t n, int s)
{
    Lok_Satz* l = lok(n);
    if (!l)
        return;
    const int16_t vorher = l->Fahrstufe;
    auto zurueck = [n, vorher] {
        if (Lok_Satz* x = lok(n))
            x->Fahrstufe = vorher;
    };
    const int16_t partner = Lok_Partner(n);
    const int16_t partnerVorher = partner >= 0 ? lok(partner)->Fahrstufe : int16_t{0};
    // The partner's frame was queued and dropped at the off.
    auto partnerZurueck = [partner, partnerVorher] {
        if (partner < 0 || !Fahrt_Beendet() || !Lok_Befehl_Verworfen(partner))
            return false;
        Lok_Stufe_Zuruecksetzen(partner, partnerVorher);
        return true;
    };
    l->Fahrstufe = static_cast<int16_t>(s);
    const bool gesendet = fahren(n, l->Fahrstufe);
    try {
        Notaus_Pruefen();
    } catch (const Befehl_Beendet&) {
        if (!gesendet || Lok_Befehl_Verworfen(n))
            zurueck();
        partnerZurueck();
        throw;
    }
    // The throttle's step moves only with a frame sent or queued.
    if (!gesendet) {
        zurueck();
        fahrpultZeigen(vorher);
        return;
    }
    fahrpultZeigen(lok(n)->Fahrstufe);
    Warten_Ereignisse(0.0555f);
    const bool lokVerworfen = gesendet && Lok_Befehl_Verworfen(n);
    if (lokVerworfen) {
        zurueck();
        int16_t angezeigt = vorher;
        fahrpultZeigen(angezeigt);
    }
    if (partnerZurueck() || lokVerworfen)
        Notaus_Pruefen();
}

void stufeSchritt(int16_t taste)
{
    auto& g = G();
    Befehl_Abkuerzen();
    g.AktLokNr = etikettLok();
    Lok_Satz* l = lok(g.AktLokNr);
    if (!l)
        return;
    int s = l->Fahrstufe;
    if (l->Abfragen == -1 && lenzFamilie()) {
        Lenz_Lok_Holen(g.AktLokNr);
        // The emergency off in the request's wait ends the key here.
        Notaus_Pruefen();
        s = g.AktGeschw;
        l = lok(g.AktLokNr);
        if (!l)
            return;
    }
    if (taste == kLeft || taste == kDown) {
        --s;
        if (s < 0 || s < l->MinStufe)
            s = 0;
    } else {
        ++s;
        if (s > l->MaxStufe)
            s = l->MaxStufe;
        if (s < l->MinStufe)
            s = l->MinStufe;
    }
    panelFokus();
    stufeSenden(g.AktLokNr, s);
    if (g.Nothalt_aktiv == -1 && lok(g.AktLokNr))
        lok(g.AktLokNr)->Zielstufe = lok(g.AktLokNr)->Fahrstufe;
}

int grosserSchritt()
{
    const QVariant v = frmKVL().sliGSHebel.extra(QStringLiteral("LargeChange"));
    return v.isValid() ? v.toInt() : 5;
}

void seiteSchritt(int16_t taste)
{
    auto& g = G();
    Befehl_Abkuerzen();
    Lok_Satz* l = lok(g.AktLokNr);
    if (!l)
        return;
    int s = l->Fahrstufe;
    if (taste == kPageUp) {
        s += grosserSchritt();
        if (s > l->MaxStufe)
            s = l->MaxStufe;
        if (s < l->MinStufe)
            s = l->MinStufe;
    } else {
        s -= grosserSchritt();
        if (s < 0 || s < l->MinStufe)
            s = 0;
    }
    panelFokus();
    stufeSenden(g.AktLokNr, s);
}

void umschalten(int16_t knopf) { frmKVL().picUmschalt.mouseUp(knopf, 0, 0.0f, 0.0f); }

void richtungWechsel(int16_t taste)
{
    auto& g = G();
    g.AktLokNr = etikettLok();
    Lok_Satz* l = lok(g.AktLokNr);
    if (!l)
        return;
    g.AktGeschw = l->Fahrstufe;
    switch (g.DigSysNr) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6: umschalten(1); break;
    case 3:
    case 7:
    case 8:
    case 9:
    case 10:
        lenzHolen(g.AktLokNr);
        if (taste == kRight) {
            if (l->Fahrtrichtung == -1)
                umschalten(2);
        } else if (l->Fahrtrichtung == 1) {
            umschalten(1);
        }
        break;
    default: break;
    }
    panelFokus();
}

void zifferLeeren()
{
    FrmKVL_Daten& d = HF();
    d.Ziffer_Zahl = 0;
    d.Ziffer_1 = d.Ziffer_2 = d.Ziffer_3 = 0;
}

int stellen()
{
    const int16_t m = G().MaxLok;
    return m <= 9 ? 1 : m <= 99 ? 2 : m <= 999 ? 3 : 4;
}

// A complete number N: select it (or loco 0) and issue a speed job; out of
// range only clears the digits.
void nummerFertig(int n)
{
    auto& g = G();
    if (n == g.Lok0_Nr) {
        g.AktLokNr = 0;
        lokWaehlen(0);
    } else if (n < 1 || n > g.MaxLok) {
        zifferLeeren();
        return;
    } else if (FD().LokVorhanden != 0 && !(lok(static_cast<int16_t>(n)) && lok(static_cast<int16_t>(n))->Definiert == -1)) {
        // not defined: the current loco stays
    } else {
        g.AktLokNr = static_cast<int16_t>(n);
        lokWaehlen(g.AktLokNr);
    }
    zifferLeeren();
    fahrauftrag(g.AktGeschw);
}

void ziffer(int16_t taste)
{
    FrmKVL_Daten& d = HF();
    const int16_t z = static_cast<int16_t>(taste >= 96 ? taste - 96 : taste - 48);
    const int noetig = stellen();
    if (d.Ziffer_Zahl + 1 < noetig) {
        int16_t* platz[] = {&d.Ziffer_1, &d.Ziffer_2, &d.Ziffer_3};
        *platz[d.Ziffer_Zahl] = z;
        ++d.Ziffer_Zahl;
        return;
    }
    int n = 0;
    const int16_t bisher[] = {d.Ziffer_1, d.Ziffer_2, d.Ziffer_3};
    for (int i = 0; i < d.Ziffer_Zahl; ++i)
        n = n * 10 + bisher[i];
    nummerFertig(n * 10 + z);
}

void eingabeBeenden()
{
    auto& g = G();
    FrmKVL_Daten& d = HF();
    if (d.Ziffer_Zahl < 1 || d.Ziffer_Zahl > 3)
        return;
    const int16_t bisher[] = {d.Ziffer_1, d.Ziffer_2, d.Ziffer_3};
    int n = 0;
    for (int i = 0; i < d.Ziffer_Zahl; ++i)
        n = n * 10 + bisher[i];
    if (n == g.Lok0_Nr) {
        g.AktLokNr = 0;
        lokWaehlen(0);
    } else if (n >= 1 && n <= g.MaxLok &&
               (FD().LokVorhanden == 0 || (lok(static_cast<int16_t>(n)) && lok(static_cast<int16_t>(n))->Definiert == -1))) {
        g.AktLokNr = static_cast<int16_t>(n);
        lokWaehlen(g.AktLokNr);
        fahrauftrag(g.AktGeschw);
    }
    zifferLeeren();
}

void fahrstrasse(int16_t r)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    if (!stromAn())
        return;
    f.lblMagnBez.setCaption(QString());
    int16_t ohne = 0;
    int16_t anzahl = 0;
    int16_t ergebnis = 0;
    FSt_Reservieren(r, ohne, anzahl, ergebnis);
    if (ergebnis == 0)
        return;
    const Texte& t = Txt();
    f.slbAblaufMeldung.setForeColor(g.Farb_Tab(0, 1));
    f.slbAblaufMeldung.setCaption(t.Fahrstr + QStringLiteral(" ") + QString::number(r) + t.ausgeloest +
                                  QStringLiteral(" (") + QString::number(anzahl) + QStringLiteral(" ") +
                                  t.Schaltungen + QStringLiteral(")"));
}

void naechsteUhrsteuerung()
{
    auto& g = G();
    int16_t e = -1;
    if (auto& h = mainWindowHooks().UhrSt_naechste)
        h(e);
    if (e < 0 || e > 11)
        return;
    const float t = e <= 5 ? g.UhrSt_Zeit(e).Zeit : g.UhrSt_Takt(e - 6).Zeit;
    float& modell = FD().Modellzeit;
    modell = t >= modell ? t : t + 86400.0f;
    if (auto& tick = mainWindowHooks().Modellzeit_Tick)
        tick();
}

// F11 or F12 has loaded its schedule: the schedule button is pressed once
// the key's command has ended.
bool fahrplanStarten = false;

void vorgabeFahrplan(int16_t taste)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    FrmKVL_Daten& d = HF();
    const QString datei = (taste == kF11 ? g.Fpl_F11 : g.Fpl_F12).trimmed();
    const bool slot1Laeuft = g.Fpl_Tab.ubound() >= 1 && g.Fpl_Tab(1).LaufZeile == 1;
    if (datei.isEmpty() || !panelSichtbar() || slot1Laeuft)
        return;
    D().LadeDatei = datei;
    d.Fpl_Taste = -1;
    frmKVL_EinlMen_Click(2);
    f.vsbFplName.setValue(-1);
    d.Fpl_Taste = 0;
    // The key's command is the load. The start is the button's, as if it
    // were clicked: the schedule then runs outside the key's command, where
    // an emergency off opens its window at once and that window's wait
    // holds the schedule until GO.
    fahrplanStarten = true;
}

void kontaktTest()
{
    FrmKVL_Daten& d = HF();
    // The dump is written by the contact-test window; without it no file.
    if (!Fenster_Angemeldet(QStringLiteral("frmTKo")))
        return;
    const QString pfad = Benutzerdaten_Datei(QStringLiteral("KVLKTEST.DAT"));
    vb::files().close(kKontaktTestDatei);
    if (d.KTest_Datei == -1 && vb::Exist(pfad) != 0) {
        vb::files().open(pfad, vb::OpenMode::Append, kKontaktTestDatei);
    } else {
        vb::files().open(pfad, vb::OpenMode::Output, kKontaktTestDatei);
        d.KTest_Datei = -1;
    }
    Fenster_Zeigen(QStringLiteral("frmTKo"), true);
    vb::files().close(kKontaktTestDatei);
}

void funktionstaste(int16_t taste, int16_t shift)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    if (shift == kShift) {
        if (stromAn())
            fahrstrasse(static_cast<int16_t>(taste - 101));
        return;
    }
    if (taste == kF12 && shift == kCtrl && g.KTest_Ein == -1 && panelSichtbar()) {
        kontaktTest();
        return;
    }
    if (shift == kCtrl) {
        if (stromAn())
            fahrstrasse(static_cast<int16_t>(taste - 111));
        return;
    }
    if (taste == kF12 && shift == kAlt) {
        if (panelSichtbar())
            g.KTest_Ein = 0;
        return;
    }
    if (taste == kF12 && shift == kCtrlAlt) {
        if (panelSichtbar())
            g.KTest_Ein = -1;
        return;
    }
    if (taste == kF7 && shift == kAlt) {
        if (panelSichtbar()) {
            vb::Control& leiste = f.picTools[3];
            if (leiste.visible()) {
                leiste.setVisible(false);
            } else {
                leiste.setTop(static_cast<int>(g.Tools_Top(3)));
                leiste.setVisible(true);
                leiste.setEnabled(true);
            }
        }
        return;
    }
    if (shift != 0)
        return;
    switch (taste) {
    case kF1: {
        int16_t id = g.HilfeID;
        HilfeID_Zuweisen(f, 1, id);
        break;
    }
    case kF4:
        if (panelSichtbar())
            f.picFrei.click();
        g.Nothalt_aktiv = 0;
        break;
    case kF5:
        if (lenzFamilie())
            if (auto& h = mainWindowHooks().Magn_Status_Abfrage)
                h();
        break;
    case kF8:
        if (panelSichtbar())
            f.picNothalt.click();
        break;
    case kF9:
        if (Ist_Notaus_Taste(taste, shift))
            f.picNotaus.click();
        break;
    case kF10: naechsteUhrsteuerung(); break;
    case kF11:
    case kF12: vorgabeFahrplan(taste); break;
    default: break;
    }
}

void befehl(int16_t& KeyCode, int16_t& Shift)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    const int16_t taste = KeyCode;
    if (taste == kSpace) {
        if (Shift == 0 && f.picNothalt.enabled() && panelSichtbar()) {
            vb::setFocus(f.picNothalt);
            f.picNothalt.click();
        }
        KeyCode = 0;
        return;
    }
    if (taste == kHome) {
        const int16_t n = etikettLok();
        if (stromAn() && f.picTools[2].enabled() && f.picLokWahl.enabled()) {
            g.AktLokNr = n;
            fahren(n, 0);
            f.picStop.click();
        }
        return;
    }
    if (taste >= kF1 && taste <= kF12) {
        if (Strg_Marke_Nehmen(taste))
            Shift = kCtrl;
        funktionstaste(taste, Shift);
        return;
    }
    if (taste == kEnd) {
        if (stromAn() && panelSichtbar() && f.picTools[3].visible()) {
            g.AktLokNr = etikettLok();
            fahrauftrag(0);
        }
        return;
    }
    if (taste >= kLeft && taste <= kDown) {
        if (!panelBereit() || fahrenGesperrt())
            return;
        if (Shift == 0)
            stufeSchritt(taste);
        else if (Shift == kCtrl)
            richtungWechsel(taste);
        return;
    }
    if (taste == kPageUp || taste == kPageDown) {
        if (panelBereit() && !fahrenGesperrt())
            seiteSchritt(taste);
        return;
    }
    if ((taste >= 48 && taste <= 57) || (taste >= 96 && taste <= 105)) {
        if (stromAn() && panelBereit() && leisteBereit())
            ziffer(taste);
        return;
    }
    if (taste == kX && Shift == kCtrl) {
        if (f.trfCom.portOpen()) {
            f.trmPrLok.setEnabled(false);
            f.trfCom.setPortOpen(false);
        }
        frmKVL_DatMen_Click(7);
        return;
    }
    if (taste == kEnter) {
        if (panelBereit() && leisteBereit())
            eingabeBeenden();
        return;
    }
    // The mark itself is left at the last Ctrl key's release, if nothing
    // else was pressed.
    if (taste == kCtrlTaste)
        Strg_Gedrueckt();
}

// A key that came while a key's command lets events run. The emergency off
// goes to its button at once, which ends the command; a halt key runs once
// the command has ended; every other key is ignored, not handled in the
// middle of the first. The keys a Ctrl mark is for use it up all the same:
// a marked F8 would be a route, which cannot run now, so it is ignored; a
// marked F9 is the emergency off, as no route can stand in its way.
void tasteWaehrendBefehl(int16_t& KeyCode, int16_t Shift)
{
    FrmKVL_Daten& d = HF();
    if (KeyCode == kSpace) {
        if (Shift == 0 && d.Halt_Taste == 0)
            d.Halt_Taste = kSpace;
        KeyCode = 0;
        return;
    }
    const bool markiert = Strg_Marke_Nehmen(KeyCode);
    if ((KeyCode != kF8 && KeyCode != kF9) || Shift != 0)
        return;
    if (KeyCode == kF9) {
        if (Ist_Notaus_Taste(KeyCode, Shift))
            frmKVL().picNotaus.click();
    } else if (!markiert && panelSichtbar() && d.Halt_Taste == 0) {
        d.Halt_Taste = kF8;
    }
}

// One key's command, with the events let run at its end. Returns what an
// emergency off that came meanwhile left to do. The events at the end are
// no wait of the command's own: what they start (a menu's shortcut pressed
// with the key, and the dialogs it opens) runs as any event does, and an
// emergency off inside it opens its window at once.
std::function<void()> alsBefehl(const std::function<void()>& ausfuehren)
{
    std::function<void()> danach = Befehl_Ausfuehren(ausfuehren);
    if (auto& h = mainWindowHooks().DoEvents)
        h();
    return danach;
}

// One key as a key's command: other keys meanwhile are handled as
// tasteWaehrendBefehl says.
void alsTaste(const std::function<void()>& ausfuehren)
{
    FrmKVL_Daten& d = HF();
    d.Taste_Aktiv = -1;
    d.Halt_Taste = 0;
    std::function<void()> notaus = alsBefehl(ausfuehren);
    // What came meanwhile, each as a key of its own: the halt, then the
    // emergency off's window.
    for (;;) {
        std::function<void()> naechstes;
        if (d.Halt_Taste != 0) {
            naechstes = [taste = std::exchange(d.Halt_Taste, int16_t{0})] {
                int16_t k = taste;
                int16_t s = 0;
                befehl(k, s);
            };
        } else if (notaus) {
            naechstes = std::exchange(notaus, nullptr);
        } else {
            break;
        }
        std::function<void()> danach = alsBefehl(naechstes);
        if (!notaus)
            notaus = std::move(danach);
    }
    d.Taste_Aktiv = 0;
    if (std::exchange(fahrplanStarten, false))
        frmKVL().picFpl.click();
}

void notausKnopf() { frmKVL().picNotaus.click(); }

unsigned gegeben = 0;

} // namespace

bool Ist_Notaus_Taste(int16_t KeyCode, int16_t Shift)
{
    return KeyCode == kF9 && Shift == 0 && G().Ablauf_Aktiv != 0 && panelSichtbar();
}

unsigned Tasten_Befehl_Gegeben() { return gegeben; }

void Bedien_Taste(int16_t& KeyCode, int16_t& Shift)
{
    Tasten_Befehl(KeyCode, Shift);
    KeyCode = 0;
}

void Tasten_Befehl(int16_t& KeyCode, int16_t& Shift)
{
    ++gegeben;
    if (HF().Taste_Aktiv == -1) {
        tasteWaehrendBefehl(KeyCode, Shift);
        return;
    }
    alsTaste([&] { befehl(KeyCode, Shift); });
}

void Notaus_Taste()
{
    if (HF().Taste_Aktiv == -1)
        notausKnopf();
    else
        alsTaste(notausKnopf);
}

} // namespace kvl
