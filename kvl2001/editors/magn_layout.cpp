// The accessory dialog laid out by symbol kind and drive type: options,
// initial-position list, lock captions, the check boxes and the preview.

#include "kvl2001/editors/magn_dialog.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/drawing/circle_sound.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_magn.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_strings.h"

#include <cstdlib>
#include <initializer_list>

namespace kvl {

namespace {

constexpr uint32_t kBlau = 0xFF0000;
constexpr uint32_t kGrau = 0x808080;
const QString Wahr = QStringLiteral("True");
const QString Falsch = QStringLiteral("False");
constexpr int kTwips = 15; // one pixel of the dialog

Mag_Satz& puffer() { return G().Mag_Tab(0); }

void sperrWorte(const QString& erstes, const QString& zweites)
{
    auto& g = G();
    const Texte& t = Txt();
    FrmMagn& f = frmMagn();
    const QString kopf = t.Folgende_Kontakte_sperren + QStringLiteral(" (") + t.bei;
    f.lblMBem[4].setCaption(kopf + g.Stell_Namen(2) + QStringLiteral(" / ") + erstes + QStringLiteral("):"));
    f.lblMBem[5].setCaption(kopf + g.Stell_Namen(3) + QStringLiteral(" / ") + zweites + QStringLiteral("):"));
}

// The order of the numbers matters: Magn_lstGrSt_Click derives the stored position from the
// entry's place in the list, not from its text.
void liste(std::initializer_list<int> eintraege)
{
    FrmMagn& f = frmMagn();
    for (int e : eintraege)
        f.lstGrSt.addItem(G().MagStell_Texte(e));
}

// Shows the options from 0 up to bis and hides the rest, so a choice left from another kind does
// not stay visible.
void optionenZeigen(int bis)
{
    FrmMagn& f = frmMagn();
    for (int i = 0; i <= 4; ++i)
        f.optMagTyp[i].setVisible(i <= bis);
}

void nummerOben()
{
    FrmMagn& f = frmMagn();
    f.txbMNr[0].setLeft(f.txbMNr[1].left());
    f.txbMNr[0].setTop(f.txbMagD.top());
}

QString symCode(int nr)
{
    auto& g = G();
    return nr >= 0 && nr <= g.SymCode.ubound() ? g.SymCode(nr) : QString();
}

// The half of accessory a that the list entry occupies is in use.
bool halbBelegt(int a, int eintrag)
{
    // For number 5, entry 0 means part 10 and entry 1 means part 9. A part outside the table
    // counts as not in use.
    auto& g = G();
    const int teil = 2 * a - eintrag;
    return teil >= 1 && teil <= g.Mag_Teil_Tab.ubound() && g.Mag_Teil_Tab(teil).Art > 0;
}

} // namespace

namespace magn {

// The marks are kept as text in the controls' tags; an empty or different text counts as not
// valid.
bool wahr(const QString& tag) { return tag.compare(Wahr, Qt::CaseInsensitive) == 0; }

int16_t basis()
{
    auto& g = G();
    const int i = g.Palette_Index;
    // An index outside the table stands for itself.
    return static_cast<int16_t>(i >= 0 && i <= g.SymCode_Basis.ubound() ? g.SymCode_Basis(i) : i);
}

void okRegel()
{
    auto& g = G();
    FrmMagn& f = frmMagn();
    // The normal case: first number, second number and initial position are all accepted.
    if (wahr(f.txbMNr[0].tag()) && wahr(f.txbMNr[1].tag()) && wahr(f.lstGrSt.tag())) {
        f.sevMOK.setEnabled(true);
        return;
    }
    const int a = Zahl(f.txbMNr[0].text());
    // The part letter is set only for option 1 of kind 5 and emptied when the other option is
    // chosen. A blank caption therefore closes the second way to OK for other accessories.
    if (vb::Trim(f.lblME.caption()).isEmpty() || a <= 0) {
        f.sevMOK.setEnabled(false);
        return;
    }
    // The part letter lets only a free half through: of a free number, or
    // of a number that holds the other half of a one-input single magnet.
    const int eintrag = f.lstGrSt.value();
    // Range and entry are checked before the record is read. Only entries 0 and 1 name a half;
    // with nothing selected the value is negative and OK stays off.
    bool frei = a <= g.MaxMag && a <= g.Mag_Tab.ubound() && eintrag >= 0 && eintrag <= 1;
    if (frei) {
        const Mag_Satz& m = g.Mag_Tab(a);
        // If number 5 already has part 10 in use, entry 0 is refused, but entry 1 still passes
        // because part 9 is free.
        frei = (m.Art < 1 || (m.Art == 5 && m.Typ >= 36 && m.Typ <= 39)) && !halbBelegt(a, eintrag);
    }
    if (!frei)
        f.txbMNr[0].setForeColor(kGrau);
    f.sevMOK.setEnabled(frei);
}

// Draws from the buffer and Sym_Variante, so both must be up to date before the call.
void vorschau()
{
    FrmMagn& f = frmMagn();
    const Mag_Satz& b = puffer();
    f.Pic1.setPicture(QString());
    f.Pic1.cls();
    int32_t x = 16, y = 16;
    int16_t art = b.Art, richtung = b.Richtung;
    if (art == 28) {
        // Initial positions can be negative. Drawing takes the amount as the state, while the sign
        // reaches it through Sym_Variante.
        int16_t zustand = static_cast<int16_t>(std::abs(b.Grundstellung));
        Kreis_Zeichnen(f.Pic1, x, y, zustand);
    } else {
        int16_t zustand = 0, variante = 0;
        Sym_Zeichnen(f.Pic1, x, y, art, richtung, zustand, variante);
    }
    // All arguments are set afresh, so the second drawing does not depend on what the first leaves
    // in them.
    x = 16;
    y = 16;
    art = b.Art;
    richtung = b.Richtung;
    int16_t zustand = static_cast<int16_t>(std::abs(b.Grundstellung));
    int16_t variante = ZG().Sym_Variante;
    Sym_Zeichnen(f.Pic1, x, y, art, richtung, zustand, variante);
}

void sperrZeilenZeigen(bool an)
{
    FrmMagn& f = frmMagn();
    for (int i = 0; i <= 19; ++i)
        f.txbKNr[i].setVisible(an);
    f.fraSch.setVisible(an);
    f.lblMBem[4].setVisible(an);
    f.lblMBem[5].setVisible(an);
}

} // namespace magn

// Prepares the dialog for one kind: common fields are reset, then the list, captions and options
// of that kind are set, and the accessory is loaded last. A kind outside 5 to 14 and 28 leaves the
// dialog as it is.
void Magn_Typ_Anzeige(int16_t Art)
{
    auto& g = G();
    const Texte& t = Txt();
    FrmMagn& f = frmMagn();
    if (!((Art >= 5 && Art <= 14) || Art == 28))
        return;
    f.txbMagD.setText(QString::number(g.Schaltzeit_Std));
    f.lstGrSt.clearItems();
    g.HilfeID = 132;
    HilfeID_Zuweisen(f.chkMagn[0], 1, g.HilfeID);
    g.HilfeID = 53;
    HilfeID_Zuweisen(f.txbMNr[0], 1, g.HilfeID);
    f.chkMagn[0].setChecked(false);
    f.lblRichtw.setVisible(false);
    f.lblRichtw.setTop(132 * kTwips);
    f.txbRiWLNr.setVisible(false);
    f.txbRiWLNr.setTop(128 * kTwips);
    const int b = magn::basis();
    // The picture comes from the symbol's basic variant; if there is no control for it, the
    // preview starts empty.
    f.Pic1.setPicture(frmKVL().Bef.exists(b) ? frmKVL().Bef[b].picture() : QString());

    const bool vierter = Art == 8 || Art == 10 || Art == 11 || Art == 13;
    f.txbSnr[4].setVisible(vierter);
    f.lblSArt[4].setVisible(vierter);
    const QString ein = vb::UCase(g.MagStell_Texte(37));
    const QString aus = vb::UCase(g.MagStell_Texte(38));
    switch (Art) {
    case 5:
        f.optMagTyp[0].setVisible(true);
        f.optMagTyp[1].setVisible(true);
        f.optMagTyp[1].setCaption(t.Einzel_Magnet_mit_1_Eingang);
        liste({4, 10});
        sperrWorte(ein, aus);
        break;
    case 6:
    case 7:
        liste({2, 8, 5, 13});
        sperrWorte(g.Stell_Namen(18), g.Stell_Namen(19));
        break;
    case 8:
        liste({2, 12, 14, 18, 19});
        sperrWorte(g.Stell_Namen(18), g.Stell_Namen(19));
        f.slbMNr[0].setCaption(QStringLiteral("1. ") + t.Nummer + QStringLiteral(":"));
        f.slbMNr[1].setVisible(true);
        f.lblMBem[1].setCaption(QStringLiteral("1 ") + t.bis + t.max + QStringLiteral(" ") + QString::number(g.MaxMag));
        f.lblMBem[1].setVisible(true);
        f.txbMNr[1].setVisible(true);
        // This kind needs two numbers, so the second starts as not valid and holds OK back until
        // it is accepted.
        f.txbMNr[1].setTag(Falsch);
        break;
    case 9:
        liste({2, 8});
        sperrWorte(g.Stell_Namen(18), g.Stell_Namen(19));
        break;
    case 10:
    case 11:
        optionenZeigen(3);
        liste({3, 9, 15});
        sperrWorte(QStringLiteral("Hp1"), QStringLiteral("Hp0"));
        break;
    case 12:
        liste({21, 20});
        sperrWorte(QStringLiteral("Sh1"), QStringLiteral("Sh0"));
        magn::sperrZeilenZeigen(true);
        break;
    case 13:
        // Kind 13 also offers option 4, which attaches the signal to a home signal's number; kinds
        // 10 and 11 stop at option 3.
        optionenZeigen(4);
        liste({6, 16, 17});
        sperrWorte(QStringLiteral("Vr1"), QStringLiteral("Vr0"));
        break;
    case 14:
        liste({4, 10});
        sperrWorte(ein, aus);
        f.lblTyp.setCaption(t.Besonderheit_fuer);
        f.lblRichtw.setCaption(t.Schalten_bei_Richtungswechsel);
        f.lblRichtw.setVisible(true);
        f.txbRiWLNr.setVisible(true);
        f.txbRiWLNr.setText(QString());
        // This kind has its own help topic, so the one assigned above is replaced on each field of
        // the dialog listed here.
        g.HilfeID = 55;
        for (vb::Control* c : {static_cast<vb::Control*>(&f), &f.txbMNr[0], &f.txbMagD, &f.lstGrSt})
            HilfeID_Zuweisen(*c, 1, g.HilfeID);
        for (int i = 0; i <= 19; ++i)
            HilfeID_Zuweisen(f.txbKNr[i], 1, g.HilfeID);
        for (int k = 1; k <= 4; ++k)
            HilfeID_Zuweisen(f.txbSnr[k], 1, g.HilfeID);
        for (vb::Control* c : {&f.fraSch, &f.txbMagBez, &f.sevMCanc, &f.sevMOK})
            HilfeID_Zuweisen(*c, 1, g.HilfeID);
        break;
    case 28:
        liste({4, 10});
        sperrWorte(ein, aus);
        break;
    default:
        break;
    }
    // Has to come after the switch, because loading selects an entry in the list just filled.
    MagNr_holen();
}

// Translates the chosen drive type into the buffer's symbol number and code, shows or hides the
// second number to match, and then applies the OK rule. Only kinds 5, 10, 11 and 13 have such a
// choice.
void optMagTyp_Click(int Index)
{
    auto& g = G();
    const Texte& t = Txt();
    FrmMagn& f = frmMagn();
    Mag_Satz& b = puffer();
    const int16_t B = magn::basis();
    // The lock rows are shown first and hidden again by the two choices that have none: option 1
    // of kind 5 and option 4.
    magn::sperrZeilenZeigen(true);
    const int16_t art = g.Aufbau_Art;
    if (art == 5) {
        nummerOben();
        f.slbMNr[1].setVisible(false);
        f.txbMNr[1].setVisible(false);
        f.slbMNr[0].setCaption(t.Nummer);
        if (f.optMagTyp[1].checked()) {
            g.Palette_Index = B;
            f.lblME.setVisible(true);
            f.lblME.setCaption(f.lstGrSt.value() == 0 ? QStringLiteral("g") : QStringLiteral("r"));
            // The one-input form lies four above its basic symbol: 32 becomes 36.
            // Magn_lstGrSt_Click and okRegel know such parts by the range 36 to 39.
            b.Typ = static_cast<int16_t>(g.Palette_Index + 4);
            f.lblMBem[6].setCaption(t.ausloesen_mit + QStringLiteral(":"));
            magn::sperrZeilenZeigen(false);
            // Other handlers test the first two letters of this code to keep the swap box hidden.
            b.Code = QStringLiteral("ME ");
            f.chkVert.setChecked(false);
            f.chkVert.setVisible(false);
            f.lblVert.setVisible(false);
            b.KoppelGetauscht = 0;
        } else {
            b.Typ = B;
            f.lblME.setVisible(false);
            // Emptying the letter matters as well as hiding it, since okRegel looks at the caption
            // and not at the visibility.
            f.lblME.setCaption(QString());
            f.lblMBem[6].setCaption(t.Grundstellung + QStringLiteral(":"));
            magn::sperrZeilenZeigen(true);
            b.Code = symCode(b.Typ);
        }
    } else if (art == 10 || art == 11 || art == 13) {
        nummerOben();
        if (art == 13)
            f.chkMagn[0].setVisible(true);
        if (Index == 0) {
            b.Typ = B;
            b.Adresse2 = 0;
            f.slbMNr[1].setVisible(false);
            f.txbMNr[1].setVisible(false);
            f.txbMNr[1].setText(QString());
            // The hidden second number must count as valid or OK would stay off. It is set after
            // the text, because the field's change handler can write the mark as well.
            f.txbMNr[1].setTag(Wahr);
            f.lblMBem[1].setVisible(false);
            f.slbMNr[0].setCaption(art == 11 ? t.Nummer : t.Nummer + QStringLiteral(":"));
        } else if (Index >= 1 && Index <= 3) {
            // Each drive type lies four symbol numbers above the one before: basis 56 with option
            // 2 gives 64, which MagNr_holen turns back into option 2.
            b.Typ = static_cast<int16_t>(B + 4 * Index);
            f.slbMNr[1].setVisible(true);
            f.txbMNr[1].setVisible(true);
            f.lblMBem[1].setVisible(true);
            f.slbMNr[0].setCaption(QStringLiteral("1. ") + t.Nummer + QStringLiteral(":"));
        } else if (Index == 4) {
            const int16_t n = Zahl(f.txbMNr[0].text());
            // A number beyond the tables reads no companion.
            const bool lesbar = n >= 0 && n <= g.MaxMag && n <= g.VS_Tab.ubound();
            if (lesbar) {
                const int16_t vs = g.VS_Tab(n).Typ;
                // A companion already stored with a symbol from 104 to 107 keeps it; otherwise the
                // basic symbol is used.
                b.Typ = vs >= 104 && vs <= 107 ? vs : B;
                ED().MagNr = n;
                // The negative number marks the buffer as the companion of that home signal: 12
                // becomes -12.
                b.Adresse2 = static_cast<int16_t>(-n);
            }
            f.txbMNr[0].setLeft(f.optMagTyp[4].left() + f.optMagTyp[4].width());
            f.txbMNr[0].setTop(f.optMagTyp[4].top() - 5 * kTwips);
            f.slbMNr[1].setVisible(false);
            f.txbMNr[1].setVisible(false);
            f.lblMBem[1].setVisible(false);
            // A companion has no coupled accessory of its own here, so the number, the swap flag
            // and their controls are all cleared together.
            b.KoppelMag = 0;
            f.chkMagn[0].setChecked(false);
            f.chkMagn[0].setVisible(false);
            f.txbZNr.setVisible(false);
            b.KoppelGetauscht = 0;
            f.chkVert.setVisible(false);
            f.chkVert.setChecked(false);
            f.lblVert.setVisible(false);
            f.slbMNr[0].setCaption(t.Nummer + QStringLiteral(":"));
            magn::sperrZeilenZeigen(false);
        }
        // Read only after the branches above have settled the symbol number.
        b.Code = symCode(b.Typ);
    }
    // An earlier option may have marked the hidden field as valid. Once it is visible and empty,
    // that mark must not let OK through.
    if (f.txbMNr[1].visible() && f.txbMNr[1].text().isEmpty())
        f.txbMNr[1].setTag(Falsch);
    magn::okRegel();
}

void Magn_lstGrSt_Click()
{
    auto& g = G();
    FrmMagn& f = frmMagn();
    Mag_Satz& b = puffer();
    g.HilfeID = 53;
    HilfeID_Zuweisen(f.lstGrSt, 1, g.HilfeID);
    const int i = f.lstGrSt.value();
    // Nothing selected leaves the position and its mark unchanged.
    if (i < 0)
        return;
    const int a = Zahl(f.txbMNr[0].text());
    if (a != 0 && b.Typ >= 36 && b.Typ <= 39 && a >= 1 && a <= g.MaxMag) {
        // The entry of a one-input magnet chooses its half, so a number accepted for one entry can
        // be refused for the other.
        if (halbBelegt(a, i)) {
            f.txbMNr[0].setTag(Falsch);
            f.sevMOK.setEnabled(false);
            f.txbMNr[0].setForeColor(kGrau);
        } else {
            f.txbMNr[0].setForeColor(kBlau);
        }
    }
    switch (b.Art) {
    case 5:
        if (f.optMagTyp[1].checked())
            f.lblME.setCaption(i == 0 ? QStringLiteral("g") : QStringLiteral("r"));
        b.Grundstellung = static_cast<int16_t>(i + 2);
        break;
    case 6:
    case 7:
        // Entries 0 and 1 are stored as 2 and 3, entries 2 and 3 as -2 and -3. weichenListe relies
        // on exactly this coding to find the entry again.
        b.Grundstellung = static_cast<int16_t>(i <= 1 ? i + 2 : -i);
        break;
    case 8:
        // This kind has three positive positions: entries 0 to 2 give 2 to 4, entries 3 and 4 give
        // -3 and -4.
        b.Grundstellung = static_cast<int16_t>(i <= 2 ? i + 2 : -i);
        break;
    default:
        b.Grundstellung = static_cast<int16_t>(i + 2);
        break;
    }
    f.lstGrSt.setTag(Wahr);
    // Only negative positions are passed on as a variant; 0 clears what an earlier entry left.
    ZG().Sym_Variante = b.Grundstellung < 0 ? b.Grundstellung : int16_t(0);
    if (f.optMagTyp[4].checked() && a > 0 && a <= g.MaxMag) {
        // Only a home signal's number takes the companion.
        const int16_t heim = g.Mag_Tab(a).Art;
        f.txbMNr[0].setTag(heim == 10 || heim == 11 ? Wahr : Falsch);
    }
    // The list's mark was set above, so only the two numbers remain to be tested. Failing that,
    // okRegel decides, provided a part letter and a number are present.
    if (magn::wahr(f.txbMNr[0].tag()) && magn::wahr(f.txbMNr[1].tag()))
        f.sevMOK.setEnabled(true);
    else if (!vb::Trim(f.lblME.caption()).isEmpty() && a > 0)
        magn::okRegel();
    // Comes last because it draws the position and variant set above.
    magn::vorschau();
}

void Magn_lstGrSt_KeyPress(int16_t& KeyAscii)
{
    FrmMagn& f = frmMagn();
    // The first key pressed without a selection picks the first entry, so Enter alone is enough to
    // accept it.
    if (f.lstGrSt.value() < 0) {
        if (!f.lstGrSt.items().isEmpty())
            f.lstGrSt.setValue(0);
    }
    if (KeyAscii == 13 && f.lstGrSt.value() >= 0)
        Magn_lstGrSt_Click();
}

void Magn_chkMagn_Click(int Index)
{
    FrmMagn& f = frmMagn();
    Mag_Satz& b = puffer();
    const bool an = f.chkMagn[Index].checked();
    if (Index == 0) {
        if (an) {
            f.txbZNr.setVisible(true);
            // One-input magnets, known by their code, get the number field but no swap box.
            const bool me = b.Code.left(2) == QLatin1String("ME");
            f.lblVert.setVisible(!me);
            f.chkVert.setVisible(!me);
        } else {
            f.txbZNr.setVisible(false);
            f.lblVert.setVisible(false);
            f.chkVert.setVisible(false);
            // Switching the coupling off also removes its details: the swap box is cleared, and
            // Magn_txbZNr_Change takes an empty field as no coupling.
            f.chkVert.setChecked(false);
            f.txbZNr.setText(QString());
        }
        return;
    }
    const int16_t wert = an ? -1 : 0;
    if (Index == 1)
        b.AuchReserviert = wert;
    else
        b.Getauscht = wert;
    // The companion follows at OK, so Cancel leaves it as it was.
    f.VS_Schreiben.emplace_back(Index, wert);
}

void Magn_chkVert_Click() { puffer().KoppelGetauscht = frmMagn().chkVert.checked() ? -1 : 0; }

} // namespace kvl
