/*
 * Runs the floating function panel: it places it, fills its keys for one loco and turns key clicks
 * into loco commands. Opening and placing lead to the address field, whose change handler sets up
 * every key for that loco and leaves the facts a click needs: the loco in FktAdr, the kind of
 * picture in the frame's tag and the switch state in the key's tag. A click reads these, updates
 * the key and sends the function through Lok_Befehl. The fill therefore has to come before the
 * first click. The panel's position is kept in the editor data between closing and the next
 * placing.
 */
#include "kvl2001/panel/function_panel.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/engine/loco_command.h"
#include "kvl2001/forms/button_pictures.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/panel/panel_data.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

#include <algorithm>

namespace kvl {

namespace {

constexpr uint32_t Ruhe = 0xD8E9EC;
constexpr uint32_t Gelb = 0x00FFFF;
// Extra property of a key's frame: false when picture number 0 is set for the function, true when
// it has a number or an icon.
const QString Verfuegbar = QStringLiteral("Available");

// An index the palette does not hold gives colour 0 instead of an access to a missing entry.
uint32_t palette(int i)
{
    const auto& p = G().Farbpalette;
    return p.contains(i) ? p(i).Farbe : 0u;
}

// Bit of function n (1..16) in the loco's state words.
bool fktAn(const Lok_Satz& l, int n)
{
    // Each word holds four functions in its low bits. Function 6 gives word 5 / 4 = 1, Fkt5_8, and
    // bit 5 % 4 = 1, mask 2. An n outside 1 to 16 would index past the array.
    const int16_t worte[] = {l.Fkt1_4, l.Fkt5_8, l.Fkt9_12, l.Fkt13_16};
    return (worte[(n - 1) / 4] & (1 << ((n - 1) % 4))) != 0;
}

bool seriell(const Lok_Satz& l) { return l.SeriellFkt == -1; }

// An index without a loaded control yields an empty picture name, so gaps in the picture stores do
// no harm.
QString bild(vb::ControlArray& a, int i) { return a.exists(i) ? a[i].picture() : QString(); }

void befehl(int16_t adr, int16_t art)
{
    // Speed and light are repeated from the record, so that only wert carries something new: n to
    // switch on or trigger function n, -n to switch it off.
    const Lok_Satz& l = G().Lok_Tab(adr);
    int16_t lok = adr, geschw = l.Fahrstufe, licht = l.Licht, wert = art, anzeige = -1;
    float start = 0.0f;
    Lok_Befehl(lok, geschw, licht, wert, 0, anzeige, start);
}

void ablaufMeldung(const QString& text)
{
    FrmKVL& f = frmKVL();
    f.slbAblaufMeldung.setForeColor(static_cast<uint32_t>(G().Farb_Tab(0, 1)));
    f.slbAblaufMeldung.setCaption(text);
}

} // namespace

void frmKVL_picF1_F16_Click()
{
    FrmAbl& a = frmAbl();
    frmKVL().picF1_F16.setPicture(Bild::F1_F16_on);
    HilfeID_Zuweisen(frmKVL().picTools[4], 1, 88);
    a.lblAusl.setCaption(QString());
    // Must come before the fill: frmAbl_Anz_Fkt keeps a typed address only while the panel is
    // visible.
    a.picSonderf.setVisible(true);
    frmAbl_Anz_Fkt();
}

void frmAbl_Anz_Fkt()
{
    Glob& g = G();
    FrmAbl& a = frmAbl();
    Pult_Daten& p = P();
    if (g.Ablauf_Aktiv != -1)
        return;
    // -1 means the panel has been placed before, so the stored position applies; the first time,
    // the default position is set and stored.
    if (p.Fkt_Anzeige == -1) {
        a.picSonderf.setTop(ED().Sonderf_Top);
        a.picSonderf.setLeft(ED().Sonderf_Left);
    } else {
        // Just off the diagram's corner, about 30 twips in.
        a.picSonderf.setTop(a.picSonderf.height() + 2);
        a.picSonderf.setLeft(a.picSonderf.width() + 2);
        ED().Sonderf_Top = a.picSonderf.top();
        ED().Sonderf_Left = a.picSonderf.left();
        p.Fkt_Anzeige = -1;
    }
    a.lblFnr.setCaption(Txt().Lok_Nr + QStringLiteral(":"));
    a.sevWeiter.setCaption(vb::Trim(Txt().Schliessen));
    const QString feld = vb::Trim(a.txtFAdr.text());
    // A typed address wins only if it differs from the current loco and the panel is open. With
    // loco 3 selected and "5" in the field, 5 stays; an empty field falls back to 3.
    if (!feld.isEmpty() && vb::Val(feld) != g.AktLokNr && a.picSonderf.visible()) {
        p.FktAdr = static_cast<int16_t>(vb::Val(feld));
    } else {
        p.FktAdr = g.AktLokNr;
        // When the field already shows the number there is no text to change, so the fill is
        // called directly.
        if (a.txtFAdr.text() == QString::number(g.AktLokNr))
            frmAbl_txtFAdr_Change();
        else
            a.txtFAdr.setText(QString::number(g.AktLokNr));
    }
    HilfeID_Zuweisen(a, 1, 88);
}

void frmAbl_txtFAdr_Change()
{
    Glob& g = G();
    FrmAbl& a = frmAbl();
    Pult_Daten& p = P();
    // Text without a leading number counts as 0, so an emptied field fills the keys for loco 0. A
    // number outside 0 to MaxLok beeps and leaves FktAdr and the keys as they were.
    const double v = vb::Val(a.txtFAdr.text());
    if (v < 0 || v > g.MaxLok) {
        vb::Beep();
        return;
    }
    const int16_t adr = static_cast<int16_t>(v);
    p.FktAdr = adr;
    p.Fkt_Befehl = 0;
    const Lok_Satz& l = g.Lok_Tab(adr);
    a.lblUeberschr.setCaption(seriell(l) ? Txt().Serielle_Funktionsausloesung : Txt().Parallele_Funktionsausloesung);
    const int anzahl = std::clamp<int>(l.AnzFkt, 0, 16);
    for (int n = 1; n <= anzahl; ++n) {
        vb::Control& rahmen = a.sevfraAusl[n];
        vb::Control& taste = a.picAusl[n];
        rahmen.setVisible(true);
        taste.setVisible(true);
        taste.setTag(QStringLiteral("0"));
        // The picture table may be smaller than the loco or function range; beyond its bounds the
        // function counts as having no picture.
        const int bildNr = n <= g.Lok_FktBild.ubound(1) && adr <= g.Lok_FktBild.ubound(2) ? g.Lok_FktBild(n, adr) : 0;
        if (bildNr == 0) {
            rahmen.setTag(QStringLiteral("0"));
            taste.setPicture(bild(a.sevFunkt, 0));
            rahmen.setExtra(Verfuegbar, false);
        } else if (bildNr == 1) {
            rahmen.setTag(QStringLiteral("1"));
            taste.setPicture(bild(a.sevFunktZ, n));
            rahmen.setExtra(Verfuegbar, true);
        } else if (bildNr <= g.FktBild_Anzahl) {
            rahmen.setTag(QStringLiteral("2"));
            taste.setPicture(bild(a.sevFunkt, bildNr));
            rahmen.setExtra(Verfuegbar, true);
        } else if (seriell(l)) {
            taste.setPicture(bild(a.sevFunktZ, n));
        }
        if (!seriell(l)) {
            const bool an = fktAn(l, n);
            rahmen.setBackColor(an ? Gelb : Ruhe);
            // The active look of numbered key n lies at 50 + n in the same store, so F3 switched
            // on shows picture 53.
            if (rahmen.tag() == QLatin1String("1"))
                taste.setPicture(bild(a.sevFunktZ, an ? 50 + n : n));
        }
    }
    // Keys left over from a loco with more functions are hidden.
    for (int n = anzahl + 1; n <= 16; ++n) {
        a.sevfraAusl[n].setVisible(false);
        a.picAusl[n].setVisible(false);
    }
}

void frmAbl_picAusl_Click(int16_t Index)
{
    Glob& g = G();
    FrmAbl& a = frmAbl();
    Pult_Daten& p = P();
    const int16_t adr = p.FktAdr;
    // FktAdr can come straight from the typed text in frmAbl_Anz_Fkt, so its range is checked here
    // before the table is read.
    if (adr < 0 || adr > g.MaxLok || Index < 1 || Index > 16)
        return;
    const Lok_Satz& l = g.Lok_Tab(adr);
    vb::Control& rahmen = a.sevfraAusl[Index];
    vb::Control& taste = a.picAusl[Index];
    const bool nummer = rahmen.tag() == QLatin1String("1");
    const bool symbol = rahmen.tag() == QLatin1String("2");
    const QString fn = QStringLiteral("F") + QString::number(Index);
    const QString ausgeloest = Txt().ausgeloest;
    const QString adresse = Txt().Funktionsadresse + QStringLiteral(":") + vb::Str(adr);
    if (seriell(l)) {
        rahmen.setBackColor(Ruhe);
        if (nummer)
            taste.setPicture(bild(a.sevFunktZ, 50 + Index));
        else if (symbol)
            taste.setPicture(bild(a.sevFunkt, g.Lok_FktBild(Index, adr)));
        a.lblAusl.setForeColor(palette(9));
        a.lblAusl.setCaption(fn + QStringLiteral("  ") + vb::UCase(ausgeloest) + QStringLiteral(" !"));
        ablaufMeldung(adresse + QStringLiteral(" , ") + QStringLiteral(" ") + fn + QStringLiteral("  ") + ausgeloest +
                      QStringLiteral("."));
        // A serial function is a pulse: one command goes out, the active look and the message stay
        // for the wait of 1.5, then the numbered key returns to its idle picture. No on or off
        // state is kept.
        befehl(adr, Index);
        Warten_Ereignisse(1.5f);
        a.lblAusl.setCaption(QString());
        if (nummer)
            taste.setPicture(bild(a.sevFunktZ, Index));
        return;
    }
    // The key's tag carries the state from click to click. On key 3, tag "0" gives command 3 and
    // tag "1"; the next click gives -3 and tag "0".
    const bool einschalten = taste.tag() != QLatin1String("1");
    taste.setTag(einschalten ? QStringLiteral("1") : QStringLiteral("0"));
    rahmen.setBackColor(einschalten ? Gelb : Ruhe);
    if (symbol)
        taste.setPicture(bild(a.sevFunkt, g.Lok_FktBild(Index, adr)));
    else if (nummer)
        taste.setPicture(bild(a.sevFunktZ, einschalten ? 50 + Index : Index));
    p.Fkt_Befehl = static_cast<int16_t>(einschalten ? Index : -Index);
    a.lblAusl.setForeColor(palette(einschalten ? 2 : 12));
    a.lblAusl.setCaption(fn + QStringLiteral("=") + (einschalten ? Txt().EIN : Txt().AUS) + QStringLiteral("  ") +
                         vb::UCase(ausgeloest) + QStringLiteral(" !"));
    ablaufMeldung(adresse + QStringLiteral(" , F1 ... F") + QString::number(l.AnzFkt) + QStringLiteral(" ") +
                  ausgeloest + QStringLiteral("."));
    befehl(adr, p.Fkt_Befehl);
}

void frmAbl_sevWeiter_Click()
{
    FrmAbl& a = frmAbl();
    // Stored before hiding, so that a panel the user has moved reopens in the same place.
    ED().Sonderf_Top = a.picSonderf.top();
    ED().Sonderf_Left = a.picSonderf.left();
    frmKVL().setMousePointer(vbDefault);
    a.picSonderf.setVisible(false);
    frmKVL().picF1_F16.setPicture(frmAbl().imgF1_F16_off.picture());
}

} // namespace kvl
