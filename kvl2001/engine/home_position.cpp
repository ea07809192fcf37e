/*
 * Brings the layout to its home position and sends the stored state to the digital system after a
 * start. Grundstellung_Schalten frees routes, resets contacts and switches accessories as its mode
 * asks; Anlage_Update redraws the contacts, then repeats stored accessory states and loco speeds;
 * Magn_Update repeats accessories alone. They share the global tables, and event handling runs
 * between the steps, so values are often read again through G(). trmTimer1 and the receive buffer
 * are managed around the sending, in an order that depends on IB_Syntax.
 */
#include "kvl2001/engine/home_position.h"

#include "kvl2001/core/feedback_bits.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/accessory_parts.h"
#include "kvl2001/drawing/contact_drawing.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/labels.h"
#include "kvl2001/engine/accessory_switching.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/lock_contacts.h"
#include "kvl2001/engine/loco_command.h"
#include "kvl2001/engine/loco_display.h"
#include "kvl2001/engine/routes.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/feedback.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/services/position_texts.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/vb_clock.h"

#include <algorithm>
#include <cstdlib>

namespace kvl {

namespace {

// Red sits in the low byte and blue in the high one, so 0x0000FF is red.
constexpr uint32_t Gruen = 0x00FF00;
constexpr uint32_t Rot = 0x0000FF;
constexpr uint32_t Gelb = 0x00FFFF;

uint32_t stellungsFarbe(int16_t s)
{
    return s == 2 ? Gruen : s == 3 ? Rot : Gelb;
}

void ereignisse()
{
    if (const auto& doEvents = drawingHooks().DoEvents)
        doEvents();
}

// Without a port there is no receive buffer to drain, so the system number alone is not enough.
bool xpressNet()
{
    const Glob& g = G();
    return g.ComPortNr > 0 && (g.DigSysNr == 3 || (g.DigSysNr >= 7 && g.DigSysNr <= 10));
}

bool virtuell(int a)
{
    const Glob& g = G();
    return a >= g.VirtMag_Von && a <= g.VirtMag_Bis;
}

void kontakteGrundstellung()
{
    Glob& g = G();
    for (int e = 1; e <= highestContact(); ++e) {
        if (G().Kont_Tab(e).Art == 0)
            continue;
        const bool frei = G().Kont_Tab(e).I_St == 2;
        // All four images get the same bit, so a merge that receives the same states again finds
        // no difference from BufTra.
        for (QByteArray* bild : {&g.BufRM, &g.BufRMa, &g.BufTrn, &g.BufTra})
            kontaktBitSetzen(*bild, e, !frei);
        // Only a contact whose home state is free loses its lock; one that starts occupied keeps
        // it.
        if (frei) {
            G().Kont_Tab(e).Gesperrt = 0;
            G().Kont_Tab(e).SperrEnde = 0.0f;
        }
        kontaktBitSetzen(g.BufTr, e, false);
        g.bTime(e) = 0.0f;
        Kont_Satz& k = G().Kont_Tab(e);
        k.Stat = static_cast<int16_t>(std::abs(k.I_St));
        if (k.Stat != 0) {
            int16_t n = static_cast<int16_t>(e), s = k.Stat;
            Kont_Zeichnen(n, s);
        }
    }
}

// A counter with start value 10 is set to 9 before it switches to 2, or to 11 before it switches
// to 3, and so ends at 10. The value therefore has to be set before Magn_Schalten.
void magnetGrundstellung(int16_t a, bool meldung)
{
    Glob& g = G();
    Mag_Satz& m = g.Mag_Tab(a);
    const int16_t h = static_cast<int16_t>(std::abs(m.Grundstellung));
    m.Stellung = h;
    m.Reserviert = 0;
    // The switching to h moves the counter by one (2 adds, 3 subtracts, 4
    // sets the start), so it ends at the start value.
    if (m.Art == 27)
        m.Zaehlerstand = m.Grundstellung == 3 ? m.ZaehlerStart + 1 : m.ZaehlerStart - 1;
    Magn_Schalten(a, h);
    Magn_SperrKont_Setzen(a, h);
    if (!meldung)
        return;
    vb::Control& l = frmKVL().lblMagnBez;
    l.setForeColor(stellungsFarbe(h));
    l.setCaption(QStringLiteral("Nr.") + vb::Str(a) + QStringLiteral("  ") + G().Sym_Namen(G().Mag_Tab(a).Art) +
                 QStringLiteral("  ==> ") + Txt().Grundstellung + QStringLiteral(" !"));
}

void magneteGrundstellung(bool meldung)
{
    const int maxMag = G().MaxMag;
    // Numbers run in blocks of 64, at most 1024 in all: with MaxMag 100 the first block is 1 to
    // 64, the second 65 to 100, and a third does not begin.
    for (int gruppe = 0; gruppe < 16 && gruppe * 64 + 1 <= maxMag; ++gruppe) {
        bool gesendet = false;
        for (int a = gruppe * 64 + 1; a <= std::min(gruppe * 64 + 64, maxMag); ++a) {
            const Mag_Satz& m = G().Mag_Tab(a);
            if (m.Art <= 2 || (m.Typ >= 36 && m.Typ <= 39))
                continue;
            magnetGrundstellung(static_cast<int16_t>(a), meldung);
            // A block made up of virtual or skipped accessories causes no pause.
            gesendet = gesendet || !virtuell(a);
        }
        if (gesendet)
            Warten_Ereignisse(0.333f);
    }
}

// The schedule slot shown in the run bar.
void fahrplanAnzeigen()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    // The scroll bar holds the slot as a negative number, so slot 3 is stored as -3. A value of 0
    // selects slot 1, and one beyond AnzFpl leaves the display as it was.
    const int wert = std::abs(f.vsbFplName.value());
    int slot = 0;
    if (wert >= 1 && wert <= g.AnzFpl)
        slot = wert;
    else if (wert == 0)
        slot = 1;
    if (slot == 0)
        return;
    f.vsbFplName.setValue(-slot);
    QString text = vb::Str(slot) + QStringLiteral(": ") +
                   (slot <= g.Fpl_Namen.ubound() ? g.Fpl_Namen(slot) : QString());
    // Cut to 20 characters plus two dots, so a long text takes 22 at most.
    if (text.size() > 22)
        text = text.left(20) + QStringLiteral("..");
    f.lblFplName.setCaption(text);
}

} // namespace

void Empfangspuffer_Abwarten()
{
    vb::SerialControl& com = frmKVL().trfCom;
    const float start = vb::Timer();
    const float grenze = G().Com_Timeout / 1000.0f;
    // Three bytes or fewer count as drained; past the limit the wait is given up with bytes still
    // there.
    while (com.inBufferCount() > 3) {
        const float vergangen = Zeit_Vergangen(start);
        if (vergangen >= grenze)
            return;
        // Each wait gets only the rest of the limit: with Com_Timeout 500 and 0.2 s gone, 0.3 s
        // remain.
        Ereignisse_Abwarten(grenze - vergangen);
    }
}

// Modus 0 resets everything including markers, 1 routes and accessories, 2 contacts, 3 routes
// alone. Quelle M also shows each switched accessory in the label.
void Grundstellung_Schalten(QString& Quelle, int16_t& Modus)
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    const int16_t m = Modus;
    f.setMousePointer(vbHourglass);
    f.picGRST.setPicture(frmAbl().imgGRST_on.picture());
    const bool p50x = g.IB_Syntax == -1;
    bool taktWar = false;
    if (p50x) {
        // Remembered so that a timer that was off before stays off afterwards.
        taktWar = f.trmTimer1.enabled();
        f.trmTimer1.setEnabled(false);
    }
    ereignisse();
    if (m == 0)
        for (int i = 1; i <= G().AnzMarker; ++i)
            G().Marker_Tab(i) = 0;
    if (m == 0 || m == 1 || m == 3) {
        for (int16_t r = 1; r <= G().MaxFst; ++r) {
            if (G().FSt_Kopf(r).Definiert != -1)
                continue;
            int16_t null = 0;
            FSt_Freigeben(r, null, G().Betriebs_Flags[0]);
        }
    }
    // Contacts come before accessories: resetting a contact clears its lock, which would wipe out
    // the locks that Magn_SperrKont_Setzen sets while the accessories switch.
    if (m == 0 || m == 2)
        kontakteGrundstellung();
    if (m == 0 || m == 1)
        magneteGrundstellung(Quelle == QLatin1String("M"));
    vb::clock().sleep(0.333);
    if (p50x) {
        // Bytes that arrived during the switching are dropped before the timer can run again.
        f.trfCom.setInBufferCount(0);
        f.trmTimer1.setEnabled(taktWar);
    }
    if (xpressNet())
        Empfangspuffer_Abwarten();
    if (!p50x) {
        f.trmTimer1.setEnabled(false);
        RM_Abfragen();
    }
    f.picGRST.setPicture(frmAbl().imgGRST_off.picture());
    // Magn_Pause 9 gives half a second.
    Warten_Ereignisse(static_cast<float>(G().Magn_Pause) / 18.0f);
    f.trmTimer1.setEnabled(p50x ? taktWar : true);
    f.setMousePointer(vbDefault);
}

void Anlage_Update()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    ereignisse();
    f.setMousePointer(vbHourglass);
    frmAbl().picLogo.setVisible(false);
    frmAbl().picGlBild.setVisible(true);
    L().Befehl_Zeit = vb::Timer();

    // After a failed start the failure texts stay: a station that never
    // answered is not shown as active.
    const bool gescheitert = Start_Gescheitert();
    if (!gescheitert) {
        f.lblHinweis.setForeColor(g.Farb_Tab(0, 1));
        const QString aktiv = Txt().aktiv;
        if (g.ComPortNr != 0)
            f.lblHinweis.setCaption(g.ComName + QStringLiteral(" ") + aktiv + QStringLiteral(" !"));
        else
            f.lblHinweis.setCaption(QStringLiteral("A") + aktiv.mid(1) + QStringLiteral(" ") + Txt().ohne +
                                    QStringLiteral(" COM !"));
    }
    ereignisse();

    for (int e = 1; e <= highestContact(); ++e) {
        const Kont_Satz k = G().Kont_Tab(e);
        if (k.Stat == 0)
            continue;
        if (k.Loco >= 0) {
            int16_t art = k.Art, richtung = k.Richtung, modus = 3, nummer = k.Loco;
            int32_t x = k.X, y = k.Y;
            Magn_Beschriftung(diagramPicture(), art, richtung, modus, nummer, x, y);
        }
        int16_t n = static_cast<int16_t>(e), s = static_cast<int16_t>(std::abs(k.Stat));
        Kont_Zeichnen(n, s);
    }
    if (!gescheitert)
        f.slbAblaufMeldung.setCaption(QStringLiteral("Update ") + D().LadeDatei);

    // Start mode G skips this accessory pass; the mode is emptied below, so it holds for one
    // update.
    if (G().Startmodus != QLatin1String("G")) {
        Warten_Ereignisse(0.333f);
        for (int16_t a = 1; a <= G().MaxMag; ++a) {
            const Mag_Satz& m = G().Mag_Tab(a);
            if (!((m.Art >= 5 && m.Art <= 14) || m.Art > 26))
                continue;
            // A reserved accessory is passed over entirely, unless AuchReserviert lets it be
            // switched all the same.
            if (m.Reserviert == -1 && m.AuchReserviert == 0)
                continue;
            if (m.Typ >= 36 && m.Typ <= 39) {
                int16_t nr = a, teil = G().Mag_Tab(a).Stellung, gefunden = 0;
                Magn_Teil_Laden(nr, teil, gefunden);
            }
            QString texte[3];
            int16_t nr = a;
            CheckAnz(nr, texte[0], texte[1], texte[2]);
            const int16_t s = G().Mag_Tab(a).Stellung;
            vb::Control& l = f.lblMagnBez;
            // States outside 2 to 4 send nothing, but still wait and show a label with an empty
            // name; state 3 takes texte[1].
            if (s >= 2 && s <= 4) {
                l.setForeColor(stellungsFarbe(s));
                Magn_Schalten(a, s);
            }
            Warten_Ereignisse(static_cast<float>(G().Mag_Tab(a).Schaltdauer) / 1000.0f);
            const QString text = s >= 2 && s <= 4 ? texte[s - 2] : QString();
            l.setCaption(QStringLiteral("Nr.") + vb::Str(a) + QStringLiteral("  ") + G().Sym_Namen(G().Mag_Tab(a).Art) +
                         QStringLiteral("  ==> ") + text.trimmed() + QStringLiteral(" !"));
        }
    }
    G().Startmodus = QString();
    if (xpressNet())
        Empfangspuffer_Abwarten();

    for (int16_t l = 0; l <= G().MaxLok; ++l) {
        G().Lok_Tab(l).AuftragEnde = 0.0f;
        int16_t wert = -99, anzeige = -1;
        float start = 0.0f;
        // A loco with direction -1 first gets a command at speed 0; its stored speed follows as a
        // second command.
        if (G().Lok_Tab(l).Fahrtrichtung == -1) {
            int16_t lok = l, null = 0, licht = G().Lok_Tab(l).Licht;
            Lok_Befehl(lok, null, licht, wert, -1, anzeige, start);
        }
        if (G().Lok_Tab(l).Fahrstufe > 0) {
            G().AktLokNr = l;
            Lok_Waehlen(l);
            int16_t lok = l, geschw = G().Lok_Tab(l).Fahrstufe, licht = G().Lok_Tab(l).Licht;
            Lok_Befehl(lok, geschw, licht, wert, 0, anzeige, start);
        }
    }
    f.trmModellZeit.setEnabled(true);
    fahrplanAnzeigen();
    Warten_Ereignisse(1.0f);
    // Asked afresh, not taken from gescheitert, since events ran in the meantime.
    if (!Start_Gescheitert()) {
        f.slbAblaufMeldung.setForeColor(G().Farb_Tab(0, 1));
        f.slbAblaufMeldung.setCaption(QStringLiteral("Update OK"));
        if (G().TraceInOut == -1)
            Trace_InOut(QStringLiteral("M"), QStringLiteral("Update OK"), -1);
    }
    f.setMousePointer(vbDefault);
}

void Magn_Update()
{
    Glob& g = G();
    for (int16_t a = 1; a <= g.MaxMag; ++a) {
        const Mag_Satz& m = G().Mag_Tab(a);
        if (m.Art < 5 || m.Art > 14)
            continue;
        if (m.Typ >= 36 && m.Typ <= 39) {
            int16_t nr = a, teil = G().Mag_Tab(a).Stellung, gefunden = 0;
            Magn_Teil_Laden(nr, teil, gefunden);
            // Here gefunden -1 skips the accessory, while Anlage_Update goes on regardless.
            if (gefunden == -1)
                continue;
        }
        E().MagNr = a;
        const int16_t s = G().Mag_Tab(a).Stellung;
        vb::Control& l = frmKVL().lblMagnBez;
        l.setForeColor(s == 2 ? Gruen : s == 3 ? Rot : Gelb);
        G().Startmodus = QStringLiteral("L");
        l.setCaption(QStringLiteral("UPDATE ") + Txt().Magn_Nr + vb::Str(a) + QStringLiteral(" ==> ") +
                     (s >= 0 && s <= G().Stell_Namen.ubound() ? G().Stell_Namen(s) : QString()));
        // A reserved accessory is still named in the label; only the switching is held back,
        // unless AuchReserviert is set.
        if (G().Mag_Tab(a).Reserviert != -1 || G().Mag_Tab(a).AuchReserviert != 0)
            Magn_Schalten(a, s);
    }
}

} // namespace kvl
