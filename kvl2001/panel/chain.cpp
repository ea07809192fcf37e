/*
 * Collects accessory switchings in the global Schaltkette and fires them as timed jobs. Opening
 * the chain empties the table; the trigger button walks it from entry 1 to the first entry with
 * MagNr 0, creates jobs with staggered due times and empties it again. The clear button takes back
 * the last entry or, when Fpl_Aktiv is -1, ends the wait of the selected schedule. The remaining
 * handlers start the home position and report an operated accessory, and all of them work on the
 * shared global tables.
 */
#include "kvl2001/panel/chain.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/drawing/accessory_parts.h"
#include "kvl2001/engine/accessory_switching.h"
#include "kvl2001/engine/home_position.h"
#include "kvl2001/forms/button_pictures.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/vb_clock.h"
#include "platform/vb_strings.h"

#include <cmath>
#include <cstdlib>

namespace kvl {

namespace {

bool deutsch() { return G().Sprache == QLatin1String("D"); }

void meldung(const QString& text)
{
    FrmKVL& f = frmKVL();
    f.slbAblaufMeldung.setForeColor(static_cast<uint32_t>(G().Farb_Tab(0, 1)));
    f.slbAblaufMeldung.setCaption(text);
}

void ketteLeeren()
{
    Glob& g = G();
    // The chain counts from 1. A fresh Kette_Satz in every place leaves no old entry behind the
    // new end.
    for (int i = 1; i <= g.MaxKette; ++i)
        g.Schaltkette(i) = Kette_Satz{};
}

// A number missing from the table gives an empty text instead of an access to an entry that is not
// there.
QString text(const vb::Table<QString>& t, int i) { return t.contains(i) ? t(i) : QString(); }

// The state text of an accessory of kind k for state s.
QString stellText(const Mag_Satz& m, int16_t s)
{
    const Glob& g = G();
    const bool inv = m.Grundstellung < 0;
    // Maps states 2 to 4 to the three places of the arrays below. The caller must have checked the
    // range, since any other state would read outside them.
    const int i = s - 2; // 0, 1, 2
    switch (m.Art) {
    case 6:
    case 7:
    case 9: {
        const int n[] = {18, 19, 20};
        // A negative Grundstellung shifts to the second group of three names: state 3 reads name
        // 19 normally and 22 when inverted.
        return text(g.Stell_Namen, n[i] + (inv ? 3 : 0));
    }
    case 8: {
        const int n[] = {2, inv ? 18 : 12, inv ? 19 : 14};
        return text(g.MagStell_Texte, n[i]);
    }
    case 10:
    case 11: {
        const int n[] = {3, 9, 15};
        return text(g.MagStell_Texte, n[i]);
    }
    case 12: {
        const int n[] = {21, 20, 21};
        return text(g.MagStell_Texte, n[i]);
    }
    case 13: {
        const int n[] = {6, 16, 17};
        return text(g.MagStell_Texte, n[i]);
    }
    case 14: return text(g.Stell_Namen, s);
    case 27: {
        if (s == 2) {
            // State 2 counts up, and the text shows the value to come. At 8 with a maximum of 10
            // it is "(9)"; at 9 with a start value of 1 it is "(10 -> 1)", the limit and the value
            // that follows it. The wider type keeps the addition from overflowing.
            const long long v = static_cast<long long>(m.Zaehlerstand) + 1;
            return text(g.MagStell_Texte, 24) +
                   (v >= m.ZaehlerMax ? QStringLiteral(" (%1 -> %2)").arg(v).arg(m.ZaehlerStart)
                                      : QStringLiteral(" (%1)").arg(v));
        }
        if (s == 3) {
            // The same downwards: at 1 with a minimum of 0 and a start value of 10 the text is "(0
            // -> 10)".
            const long long v = static_cast<long long>(m.Zaehlerstand) - 1;
            return text(g.MagStell_Texte, 25) +
                   (m.ZaehlerMin >= v ? QStringLiteral(" (%1 -> %2)").arg(v).arg(m.ZaehlerStart)
                                      : QStringLiteral(" (%1)").arg(v));
        }
        return text(g.MagStell_Texte, 26) + QStringLiteral(" (%1)").arg(m.ZaehlerStart);
    }
    default: return QString();
    }
}

} // namespace

void frmKVL_picKette_Click()
{
    FrmKVL& f = frmKVL();
    const Texte& t = Txt();
    HilfeID_Zuweisen(f.picTools[4], 1, 86);
    HilfeID_Zuweisen(f.picKette, 1, 86);
    // The visibility of the trigger button is the only mark that the chain is open, and the clear
    // button tests it too. Closing leaves the entries in the table; the next opening empties them.
    if (f.picAuslKette.visible()) {
        f.picKette.setPicture(Bild::Kette_off);
        f.picAuslKette.setVisible(false);
        meldung(QStringLiteral(" "));
    } else {
        f.picAuslKette.setVisible(true);
        f.picKette.setPicture(Bild::Kette_on);
        ketteLeeren();
        meldung(t.Schaltungen + QStringLiteral(" ") + t.durch_Ausloesung_der + QStringLiteral(" ") + t.Kette);
    }
}

void frmKVL_picAuslKette_Click()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    const Texte& t = Txt();
    HilfeID_Zuweisen(f.picTools[4], 1, 86);
    HilfeID_Zuweisen(f.picAuslKette, 1, 86);
    f.picAuslKette.setPicture(Bild::AuslKette_on);
    float zeit = vb::Timer();
    int n = 0;
    for (int i = 1; i <= g.MaxKette; ++i) {
        const Kette_Satz e = g.Schaltkette(i);
        // Number 0 ends the chain, so nothing behind it is looked at. A number outside the
        // accessory table is merely skipped and takes up no time.
        if (e.MagNr == 0)
            break;
        if (e.MagNr < 0 || e.MagNr > g.MaxMag)
            continue;
        int16_t a = e.MagNr, s = e.SollStellung;
        // A reserved accessory gets no job and is not counted in the message, but its switching
        // time is still added below, so later entries keep their due times.
        if (g.Mag_Tab(a).Reserviert != -1) {
            ++n;
            f.lblMagnBez.setCaption(t.Nr + vb::Str(a) + QStringLiteral("   ") + g.Mag_Tab(a).Bemerkung);
            if (g.Mag_Tab(a).Typ >= 36 && g.Mag_Tab(a).Typ <= 39) {
                int16_t teil = s, gefunden = 0;
                Magn_Teil_Laden(a, teil, gefunden);
            }
            // The job call gets a copy, so whatever it does with its argument cannot shift the due
            // times of the following entries.
            float faellig = zeit;
            int16_t zaehlen = -1;
            Schaltauftrag_Neu(faellig, a, s, zaehlen);
            if (std::abs(g.Mag_Tab(a).KoppelMag) > 0) {
                int16_t k = a, p = s, z = -1;
                Magn_Kopplung(k, p, z);
            }
        }
        // The next entry is due after this one's switching time plus half a second. With
        // Schaltdauer 250 and then 100, the first three entries are due 0, 0.75 and 1.35 seconds
        // after the click.
        zeit += g.Mag_Tab(a).Schaltdauer / 1000.0f + 0.5f;
    }
    meldung(t.Kette + QStringLiteral(" ") + t.ausgeloest + QStringLiteral(" ") + t.mit + vb::Str(n) +
            QStringLiteral(" ") + t.Schaltungen);
    ketteLeeren();
    f.picAuslKette.setPicture(Bild::AuslKette_off);
}

void frmKVL_picAuftragLoe_Click()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    const Texte& t = Txt();
    HilfeID_Zuweisen(f.picTools[4], 1, 86);
    f.picAuftragLoe.setPicture(deutsch() ? Bild::AuftragLoe_D_on : Bild::AuftragLoe_E_on);
    if (g.Fpl_Aktiv != -1) {
        // Entries can be taken back only while the chain is open. The last one is found as a
        // filled entry followed by an empty one: with 1 to 3 filled, the search stops at i = 4 and
        // empties entry 3.
        if (f.picAuslKette.visible())
            for (int i = 2; i <= g.MaxKette; ++i)
                if (g.Schaltkette(i - 1).MagNr != 0 && g.Schaltkette(i).MagNr == 0) {
                    g.Schaltkette(i - 1) = Kette_Satz{};
                    break;
                }
    } else {
        const int k = std::abs(f.vsbFplName.value());
        // Each test protects the access after it: the schedule must exist, it must be waiting at a
        // line, and that line must exist. Otherwise the click changes only the button's picture.
        if (g.Fpl_Tab.contains(k) && g.Fpl_Tab(k).WarteZeile != 0 && g.FplZeilen.contains(g.Fpl_Tab(k).WarteZeile)) {
            const QChar befehl(g.FplZeilen(g.Fpl_Tab(k).WarteZeile).Befehl);
            if (befehl == u'K' || befehl == u'T' || befehl == u'X') {
                g.Fpl_TraceZusatz(k) = t.T1Loesch + QStringLiteral("<<<");
                g.Fpl_Wartet(k) = -1;
            } else if (befehl == u'Z') {
                // Rounds the elapsed time to the nearest whole second: 4.4 gives 4 and 4.6 gives
                // 5. Only the wait of a Z line reports this time; K, T and X lines end without it,
                // and other commands are left waiting.
                const int e = static_cast<int>(std::floor(Zeit_Vergangen(g.Fpl_VerzStart(k)) + 0.5f));
                g.Fpl_TraceZusatz(k) = t.T1Loesch + QStringLiteral(" ") + t.nach_ca + vb::Str(e) +
                                       QStringLiteral(" ") + t.Sekunde_n + QStringLiteral("<<<");
                g.Fpl_Wartet(k) = -1;
            }
        }
    }
    f.picAuftragLoe.setPicture(deutsch() ? Bild::AuftragLoe_D_off : Bild::AuftragLoe_E_off);
}

void frmKVL_picGRST_Click()
{
    FrmKVL& f = frmKVL();
    HilfeID_Zuweisen(f.picTools[4], 1, 86);
    HilfeID_Zuweisen(f.picGRST, 1, 86);
    meldung(Txt().Magn_Artikel_Kontakte);
    Warten_Ereignisse(0.0f);
    QString art = QStringLiteral("M");
    int16_t modus = 0;
    Grundstellung_Schalten(art, modus);
    f.slbAblaufMeldung.setCaption(QStringLiteral(" "));
}

void frmAbl_Anz_Sch(int16_t& MagNr, int16_t& Stellung)
{
    Glob& g = G();
    const Texte& t = Txt();
    // The sign is dropped in the caller's variable too, as the parameter is a reference: -3 comes
    // back as 3.
    Stellung = static_cast<int16_t>(std::abs(Stellung));
    const int16_t s = Stellung;
    if (s < 2 || s > 4 || MagNr < 0 || MagNr > g.MaxMag)
        return;
    const Mag_Satz& m = g.Mag_Tab(MagNr);
    FrmKVL& f = frmKVL();
    QString stand;
    if (m.Art == 5 || m.Art == 28) {
        // Accessory n has its two parts at 2n - 1 and 2n, so number 7 uses parts 13 and 14. A
        // missing part counts as kind 0 and thus never as the single magnet tested for below.
        auto teilArt = [&](int i) { return g.Mag_Teil_Tab.contains(i) ? g.Mag_Teil_Tab(i).Art : int16_t(0); };
        // State 3 belongs to the first part and state 2 to the second. If that part is of kind 5,
        // the message names the part instead of a position.
        if ((s == 3 && teilArt(2 * MagNr - 1) == 5) || (s == 2 && teilArt(2 * MagNr) == 5)) {
            f.lblMagnBez.setCaption(t.Nr + vb::Str(MagNr) + QStringLiteral("  ") + t.Einzel_Magnet +
                                    QStringLiteral(" (") + (s == 3 ? t.T1_Teil_rot : t.T2_Teil_gruen) +
                                    QStringLiteral(") ") + t.ausgeloest + QStringLiteral("!"));
            return;
        }
        stand = text(g.Stell_Namen, s);
    } else {
        stand = stellText(m, s);
    }
    f.lblMagnBez.setCaption(t.Nr + vb::Str(MagNr) + QStringLiteral("  ") + text(g.Sym_Namen, m.Art) +
                            QStringLiteral("  ==> ") + vb::UCase(stand) + QStringLiteral(" !"));
}

} // namespace kvl
