// Loading an accessory into the dialog: a new one, the record, one of its
// two parts or its distant-signal companion, chosen by the clicked symbol.

#include "kvl2001/editors/magn_dialog.h"

#include "kvl2001/core/defaults/accessory_defaults.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_magn.h"

#include <algorithm>

namespace kvl {

namespace {

const QString Wahr = QStringLiteral("True");
const QString Falsch = QStringLiteral("False");

Mag_Satz& puffer() { return G().Mag_Tab(0); }

// Fills the buffer with defaults for the symbol chosen in the palette at the clicked position. The
// form's tag becomes "0" here and "1" once a stored accessory is loaded.
void neu()
{
    auto& g = G();
    FrmMagn& f = frmMagn();
    f.setTag(QStringLiteral("0"));
    // Both fields are enabled again because loading a stored accessory disables the first.
    f.txbMNr[0].setEnabled(true);
    f.txbMNr[1].setEnabled(true);
    const int16_t art = g.Aufbau_Art;
    f.lblTyp.setVisible(!(art == 6 || art == 7 || art == 8 || art == 9 || art == 12 || art == 28));
    Mag_Satz& b = puffer();
    b.X = ZG().Sym_PosX;
    b.Y = ZG().Sym_PosY;
    b.Art = art;
    b.Richtung = g.Sym_Richtung;
    b.Typ = g.Palette_Index;
    // Position 2 is the lowest one and belongs to list entry 0.
    b.Grundstellung = 2;
    b.Stellung = 2;
    // Two steps of the 55 scale, so the bar can show it exactly.
    b.Schaltdauer = 110;
    b.Getauscht = 0;
    b.Adresse2 = 0;
    b.KoppelMag = 0;
    b.KoppelGetauscht = 0;
    b.AuchReserviert = 0;
    b.Reserviert = 0;
    const int i = g.Palette_Index;
    // Symbol 154 has a fixed code; an index outside the code table gives an empty one.
    b.Code = b.Typ == 154 ? QStringLiteral("KRS")
                          : (i >= 0 && i <= g.SymCode.ubound() ? g.SymCode(i) : QString());
    b.Bemerkung.clear();
    if (f.txbMNr[0].visible())
        Fokus_Setzen(f.txbMNr[0]);
}

void listeWaehlen(int eintrag)
{
    FrmMagn& f = frmMagn();
    // An initial position the list does not offer selects nothing.
    if (eintrag >= 0 && eintrag < f.lstGrSt.items().size())
        f.lstGrSt.setValue(eintrag);
}

// Positions count from 2 and entries from 0, so position 3 selects entry 1.
void liste() { listeWaehlen(puffer().Grundstellung - 2); }

// Reverses the coding of Magn_lstGrSt_Click: a positive position is entry plus 2, a negative one
// is the entry itself with its sign turned. So 3 selects entry 1 and -3 selects entry 3. The
// negative value also goes to Sym_Variante, which the preview draws from.
void weichenListe()
{
    const int16_t gs = puffer().Grundstellung;
    listeWaehlen(gs > 0 ? gs - 2 : -gs);
    ZG().Sym_Variante = gs < 0 ? gs : int16_t(0);
}

// Each row is filled from its own start: k = -1 puts the first contact in field 0, and k = 9
// starts the second row at field 10. With ten slots per row, one row cannot run into the other.
void packen(int16_t n)
{
    auto& g = G();
    FrmMagn& f = frmMagn();
    int k = -1;
    for (int i = 0; i <= 9; ++i)
        if (g.Mag_SperrKont(i, n) > 0)
            f.txbKNr[++k].setText(QString::number(g.Mag_SperrKont(i, n)));
    k = 9;
    for (int i = 10; i <= 19; ++i)
        if (g.Mag_SperrKont(i, n) > 0)
            f.txbKNr[++k].setText(QString::number(g.Mag_SperrKont(i, n)));
}

void option(int k) { Option_Waehlen(frmMagn().optMagTyp[k]); }

// A stored time takes the scale's step at or below it; a time off the
// scale takes the scale's nearest end.
int schaltStufe(int16_t zeit)
{
    // Zero or a negative time takes step 4, which is 220. Otherwise the division rounds down: 120
    // gives step 2 and thus 110, 30 is raised to step 1, and 6000 is held at step 100. The sign is
    // negative because the bar runs that way.
    if (zeit < 1)
        return -4;
    return -std::clamp(zeit / 55, 1, 100);
}

} // namespace

// Copies the source into the buffer first, then sets the controls by symbol number, and last the
// marks, time and coupling. The position list must already be filled, since listeWaehlen ignores
// entries the list does not have; Magn_Typ_Anzeige therefore calls this at its end.
void MagNr_holen()
{
    auto& g = G();
    FrmMagn& f = frmMagn();
    const int16_t n = ED().MagNr;
    Mag_Satz& b = puffer();
    if (n == 0) {
        neu();
        return;
    }
    // A number beyond the tables is refused before a table is read.
    if (n < 1 || n > g.MaxMag || n > g.Mag_Tab.ubound()) {
        neu();
        return;
    }
    const int16_t art = g.Aufbau_Art;
    const VS_Satz& vs = g.VS_Tab(n);
    int teil = 0;
    // The companion is loaded only if the clicked symbol's kind matches the one stored for it;
    // otherwise the record or one of its parts is used.
    if (art >= 13 && art == vs.Art) {
        b.X = vs.X;
        b.Y = vs.Y;
        b.Art = vs.Art;
        b.Richtung = vs.Richtung;
        b.Typ = vs.Typ;
        b.Grundstellung = vs.Grundstellung;
        b.Stellung = vs.Stellung;
        b.Schaltdauer = vs.Schaltdauer;
        b.Getauscht = vs.Getauscht;
        b.Adresse2 = 0;
        // The negative number ties the buffer to its main record: companion 12 holds -12. The test
        // for a positive KoppelMag further down therefore does not show it as a coupled accessory.
        b.KoppelMag = static_cast<int16_t>(-n);
        b.KoppelGetauscht = 0;
        b.AuchReserviert = vs.AuchReserviert;
        f.txbMNr[0].setText(QString::number(n));
        b.Reserviert = 0;
        b.Code = vs.Code;
        b.Bemerkung = vs.Bemerkung;
        magn::sperrZeilenZeigen(false);
    } else {
        if (g.Palette_Index >= 36 && g.Palette_Index <= 39) {
            // Number 7 owns parts 13 and 14; the one lying at the clicked position is meant. If
            // neither does, teil stays 0 and the whole record is loaded.
            for (int j : {2 * n - 1, 2 * n}) {
                if (j >= 1 && j <= g.Mag_Teil_Tab.ubound() && g.Mag_Teil_Tab(j).X == ZG().Sym_PosX
                    && g.Mag_Teil_Tab(j).Y == ZG().Sym_PosY) {
                    teil = j;
                    break;
                }
            }
        }
        if (teil != 0) {
            const Mag_Teil_Satz& p = g.Mag_Teil_Tab(teil);
            b.X = p.X;
            b.Y = p.Y;
            b.Typ = p.Typ;
            b.Art = p.Art;
            b.Richtung = p.Richtung;
            b.Grundstellung = p.Grundstellung;
            b.Stellung = p.Stellung;
            b.Schaltdauer = p.Schaltdauer;
            b.Getauscht = p.Getauscht;
            b.KoppelMag = p.KoppelMag;
            // A part stores no swap flag, so the buffer's is cleared and its check box hidden.
            b.KoppelGetauscht = 0;
            f.chkVert.setChecked(false);
            f.chkVert.setVisible(false);
            f.lblVert.setVisible(false);
            b.AuchReserviert = p.AuchReserviert;
            b.Reserviert = p.Reserviert;
            b.Code = p.Code;
            b.Bemerkung = p.Bemerkung;
            for (int i = 0; i <= 19; ++i)
                f.txbKNr[i].setVisible(false);
            f.fraSch.setVisible(false);
        } else {
            const Mag_Satz m = g.Mag_Tab(n);
            b.X = m.X;
            b.Y = m.Y;
            b.Art = m.Art;
            b.Richtung = m.Richtung;
            b.Typ = m.Typ;
            b.Grundstellung = m.Grundstellung;
            b.Stellung = m.Stellung;
            b.Schaltdauer = m.Schaltdauer;
            b.Getauscht = m.Getauscht;
            b.Adresse2 = m.Adresse2;
            b.KoppelMag = m.KoppelMag;
            b.RichtungsLok = m.RichtungsLok;
            b.KoppelGetauscht = m.KoppelGetauscht;
            b.AuslKont = m.AuslKont;
            b.AuchReserviert = m.AuchReserviert;
            b.Reserviert = m.Reserviert;
            b.Code = m.Code;
            b.Bemerkung = m.Bemerkung;
            for (int i = 0; i <= 19; ++i) {
                const int16_t k = g.Mag_SperrKont(i, n);
                f.txbKNr[i].setText(k != 0 ? QString::number(k) : QString());
            }
            for (int k = 1; k <= 4; ++k)
                f.txbSnr[k].setText(QString::number(m.AuslKont(k)));
        }
    }

    f.setTag(QStringLiteral("1"));
    const int16_t nr = b.Typ;
    if ((nr >= 40 && nr <= 47) || (nr >= 52 && nr <= 55)) {
        f.lblTyp.setVisible(false);
        weichenListe();
        magn::vorschau();
    } else if (nr >= 48 && nr <= 51) {
        f.lblTyp.setVisible(false);
        f.slbMNr[1].setVisible(true);
        f.txbMNr[1].setText(QString::number(b.Adresse2));
        weichenListe();
        magn::vorschau();
    } else if ((nr >= 56 && nr <= 71) || (nr >= 100 && nr <= 103)) {
        liste();
        ZG().Sym_Variante = 0;
        if (nr >= 100) {
            f.lblTyp.setVisible(false);
        } else {
            f.lblTyp.setVisible(true);
            // Symbol numbers run in groups of four per drive type: 56 to 59 select option 0, 68 to
            // 71 option 3. The ranges starting at 72 and 104 count the same way from their own
            // start.
            option((nr - 56) / 4);
        }
        packen(n);
        magn::vorschau();
    } else if (nr >= 72 && nr <= 87) {
        liste();
        ZG().Sym_Variante = 0;
        option((nr - 72) / 4);
        packen(n);
        magn::vorschau();
    } else if ((nr >= 32 && nr <= 35) || (nr >= 120 && nr <= 123)) {
        f.lblTyp.setVisible(true);
        liste();
        // A RichtungsLok of -1 is shown as an empty field, while 0 is shown as a number.
        if (nr >= 120)
            f.txbRiWLNr.setText(b.RichtungsLok == -1 ? QString() : QString::number(b.RichtungsLok));
        else
            option(0);
        f.optMagTyp[1].setVisible(false);
        packen(n);
        ZG().Sym_Variante = 0;
        magn::vorschau();
    } else if (nr >= 36 && nr <= 39) {
        f.lblTyp.setVisible(true);
        liste();
        option(1);
        f.optMagTyp[0].setVisible(false);
        // The list entry also determines which half of the number the part occupies, so it stays
        // locked for a stored part.
        f.lstGrSt.setEnabled(false);
        f.lblME.setEnabled(false);
        ZG().Sym_Variante = 0;
        magn::vorschau();
    } else if (nr >= 104 && nr <= 119) {
        f.lblTyp.setVisible(true);
        liste();
        ZG().Sym_Variante = 0;
        // A number with a stored companion opens on option 4, whatever its own drive type is.
        if (g.VS_Tab(n).Typ > 0)
            option(4);
        else
            option((nr - 104) / 4);
        packen(n);
        magn::vorschau();
    } else if (nr == 153) {
        liste();
    } else if (nr == 154) {
        f.lblTyp.setVisible(false);
        liste();
    }

    // Called directly so that the buffer, the list's mark and the preview follow the selected
    // entry. It has to precede the marks below: for a loaded part the handler can find the half
    // taken by that very part and set the first mark to False.
    if (f.lstGrSt.value() >= 0)
        Magn_lstGrSt_Click();
    f.txbMNr[0].setEnabled(false);
    f.txbMNr[0].setText(QString::number(n));
    // The marks are set after the number's text, because Magn_txbMNr_Change writes them too.
    f.txbMNr[0].setTag(Wahr);
    // A hidden second field must not block OK, so it counts as valid. Only a visible one without a
    // stored number is marked False.
    f.txbMNr[1].setTag(Wahr);
    if (f.txbMNr[1].visible()) {
        if (b.Adresse2 == 0) {
            f.txbMNr[1].setText(QString());
            f.txbMNr[1].setTag(Falsch);
        } else {
            f.txbMNr[1].setText(QString::number(b.Adresse2));
            f.txbMNr[1].setTag(Wahr);
        }
    }
    f.vsbMagD.setValue(schaltStufe(b.Schaltdauer));
    // A time already on the scale's step leaves the bar unmoved: the box
    // and the buffer follow the step all the same.
    Magn_vsbMagD_Change();
    b.Schaltdauer = Zahl(f.txbMagD.text());
    f.chkMagn[1].setChecked(b.AuchReserviert == -1);
    f.chkMagn[2].setChecked(b.Getauscht == -1);
    if (b.KoppelMag > 0) {
        // Saved first, because the handlers of the controls set below can write KoppelGetauscht in
        // the buffer.
        const int16_t tausch = b.KoppelGetauscht;
        f.txbZNr.setText(QString::number(b.KoppelMag));
        f.chkMagn[0].setChecked(true);
        if (b.Code.left(2) != QLatin1String("ME")) {
            f.chkVert.setVisible(true);
            f.lblVert.setVisible(true);
        }
        f.chkVert.setChecked(tausch == -1);
    } else {
        f.txbZNr.setText(QString());
        f.chkMagn[0].setChecked(false);
        f.chkVert.setChecked(false);
        f.chkVert.setVisible(false);
        f.lblVert.setVisible(false);
    }
    f.txbMagBez.setText(b.Bemerkung);
    f.sevMOK.setEnabled(magn::wahr(f.txbMNr[0].tag()) && magn::wahr(f.txbMNr[1].tag())
                        && magn::wahr(f.lstGrSt.tag()));
}

} // namespace kvl
