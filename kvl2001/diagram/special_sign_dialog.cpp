/*
 * Edits one sign in the shared record PZ().SonderZ_Satz and redraws it in the dialog's own picture
 * as choices are made. Load sets captions and clears the choices; Activate then fills the record
 * with defaults or from the symbol table and ends in the type handler, which decides which
 * direction, width and text controls are offered. The direction, colour, size and width handlers
 * write one value each and call vorschau. The diagram is touched only by OK, which erases the old
 * picture of an existing sign before drawing the new one. Both buttons leave through schliessen.
 */
#include "kvl2001/diagram/special_sign_dialog.h"

#include "kvl2001/core/colours.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/special_symbols.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"

#include <algorithm>

namespace kvl {

namespace {

// The values of an existing sign as the dialog found them.
struct Gesichert {
    SonderZ_Daten satz;
    int32_t x = 0;
    int32_t y = 0;
};
Gesichert gesichert;

// Handlers that react to code's changes too are kept quiet while the
// dialog sets its controls itself.
bool laedt = false;

FrmSonderZ& D() { return frmSonderZ(); }
SonderZ_Daten& S() { return PZ().SonderZ_Satz; }

QString bild(const QString& art, int i, bool an)
{
    // The name must keep the form that SonderZ_Knopfbild splits at the underscores, such as
    // SoZTyp_3_on.
    return QStringLiteral("SoZ%1_%2_%3").arg(art).arg(i).arg(an ? QStringLiteral("on") : QStringLiteral("off"));
}

void typenZeigen(int an)
{
    for (int n = 1; n <= 12; ++n)
        D().picTyp[n].setPicture(bild(QStringLiteral("Typ"), n, n == an));
}
void richtungenZeigen(int an)
{
    for (int d = 0; d <= 7; ++d)
        D().picRicht[d].setPicture(bild(QStringLiteral("Richt"), d, d == an));
}
void farbenZeigen(int an)
{
    for (int c : FrmSonderZ::Farben)
        D().picFarbe[c].setPicture(bild(QStringLiteral("Farbe"), c, c == an));
}

// A colour without a button (1 to 8, negative, above 15) is black.
int16_t farbeMitKnopf(int16_t c) { return (c < 0 || (c >= 1 && c <= 8) || c > 15) ? int16_t(0) : c; }

void breiteZeigen(bool an)
{
    D().lblSoZBr.setVisible(an);
    D().hsbSoZBr.setVisible(an);
    D().lblBreite.setVisible(an);
}
void textZeigen(bool an)
{
    D().txtSoZei.setVisible(an);
    D().lblText.setVisible(an);
}

void vorschau()
{
    SonderZ_Ziel ziel{D().name(), &D().picGlBild, &D().txtSoZei};
    SonderZ_Daten& s = S();
    int16_t art = s.Art, richtung = s.Richtung, groesse = s.Groesse, breite = s.Breite;
    SonderZ_Zeichnen(ziel, art, Palettenfarbe(farbeMitKnopf(s.Farbe)), richtung, groesse, breite, s.Text);
}

void doEvents()
{
    if (drawingHooks().DoEvents)
        drawingHooks().DoEvents();
}

void schliessen(int16_t ok)
{
    ED().SonderZ_OK = ok;
    frmKVL().setMousePointer(vbDefault);
    // Unloading also makes loaded() false, by which SonderZ_Dialog_Zeigen knows that a button
    // closed the dialog.
    D().unload();
}

} // namespace

void frmSonderZ_Load()
{
    FrmSonderZ& d = D();
    const Texte& t = Txt();
    G().HilfeID = 66;
    HilfeID_Zuweisen(d, 1, 66);
    d.setCaption(QStringLiteral(" ") + t.Definitionen_fuer);
    auto label = [](vb::Control& l, const QString& text) { l.setCaption(QStringLiteral(" ") + text + QStringLiteral(":")); };
    label(d.lblTyp, t.Typ);
    label(d.lblRichtung, t.Richtung);
    label(d.lblFarbe, t.Farbe);
    label(d.lblGroesse, t.Groesse);
    label(d.lblBreite, t.Breite);
    d.lblText.setCaption(QStringLiteral(" Text:"));
    d.sevSoZ_OK.setCaption(t.Uebernehmen);
    d.sevSoZ_Canc.setCaption(QStringLiteral("&") + t.Abbruch);
    // A window loaded again starts from its design: an empty text box.
    laedt = true;
    d.txtSoZei.setCaption(QString());
    laedt = false;
    ED().SonderZ_OK = 0;
    // 0 is no type and -1 no direction or colour, so the buttons show their off picture until
    // Activate.
    typenZeigen(0);
    richtungenZeigen(-1);
    farbenZeigen(-1);
}

void frmSonderZ_Activate()
{
    auto& g = G();
    FrmSonderZ& d = D();
    SonderZ_Daten& s = S();
    const int16_t nr = ED().SonderZ_SymNr;
    if (nr <= 0 || !g.Sym_Tab.contains(nr)) {
        s.Richtung = 2;
        s.Farbe = 0;
        s.Breite = 1;
        s.Groesse = 1;
        s.Text.clear();
        gesichert.satz = s;
        richtungenZeigen(2);
        farbenZeigen(0);
        // With laedt set the change handlers return at once, so the two captions are written by
        // hand below.
        laedt = true;
        d.hsbSoZGr.setValue(1);
        d.hsbSoZBr.setValue(1);
        laedt = false;
        d.lblSoZGr.setCaption(QStringLiteral("1"));
        d.lblSoZBr.setCaption(QStringLiteral(" 1"));
        frmSonderZ_picTyp_Click(1);
        return;
    }
    const Sym_Satz& r = g.Sym_Tab(nr);
    // Buttons 1 to 12 stand for kinds 31 to 42; a stored 50 is taken as 42.
    s.Art = std::clamp<int16_t>(r.Art, 31, 42);
    if (s.Art == 42) {
        s.Text = r.Text.trimmed();
        d.txtSoZei.setCaption(s.Text);
        breiteZeigen(false);
        textZeigen(true);
    } else {
        textZeigen(false);
        d.txtSoZei.setCaption(QString());
        breiteZeigen(true);
    }
    s.Richtung = std::clamp<int16_t>(r.Richtung, 0, 7);
    richtungenZeigen(s.Richtung);
    s.Farbe = farbeMitKnopf(r.Param2);
    farbenZeigen(s.Farbe);
    // Size comes from Laenge, width from Param1 and the colour above from Param2, each brought
    // into range before it reaches a control.
    s.Groesse = std::clamp<int16_t>(r.Laenge, 1, 16);
    s.Breite = std::clamp<int16_t>(r.Param1, 1, 5);
    d.hsbSoZGr.setValue(s.Groesse);
    d.hsbSoZBr.setValue(s.Breite);
    frmSonderZ_hsbSoZGr_Change();
    frmSonderZ_hsbSoZBr_Change();
    ZG().SonderZ_X = r.X;
    ZG().SonderZ_Y = r.Y;
    // Saved before the type handler runs, which replaces Text by the type's name and can reset the
    // direction; OK needs the earlier values to erase the old picture.
    gesichert.satz = s;
    gesichert.x = r.X;
    gesichert.y = r.Y;
    // A text sign keeps its wording through this call in txtSoZei, not in s.Text.
    frmSonderZ_picTyp_Click(s.Art - 30);
    ED().SonderZ_OK = -1;
}

void frmSonderZ_picTyp_Click(int n)
{
    if (n < 1 || n > 12)
        return;
    FrmSonderZ& d = D();
    SonderZ_Daten& s = S();
    s.Art = static_cast<int16_t>(30 + n);
    typenZeigen(n);
    // The previous type may have hidden or disabled these, so everything is restored before the
    // new type's limits apply.
    for (int i = 0; i <= 7; ++i) {
        d.picRicht[i].setVisible(true);
        d.picRicht[i].setEnabled(true);
    }
    breiteZeigen(true);
    textZeigen(false);
    s.Text = G().Sym_Namen.contains(30 + n) ? G().Sym_Namen(30 + n) : QString();
    // These types have a single direction: button 0 stays in view but cannot be clicked.
    if (n == 7 || n == 9 || n == 10 || n == 11) {
        frmSonderZ_picRicht_Click(0);
        d.picRicht[0].setEnabled(false);
        for (int i = 1; i <= 7; ++i)
            d.picRicht[i].setVisible(false);
    } else if (n == 8) {
        // Type 8 leaves only directions 0 and 2 to choose from, starting at 2.
        frmSonderZ_picRicht_Click(2);
        for (int i : {1, 3, 4, 5, 6, 7})
            d.picRicht[i].setVisible(false);
    }
    if (n == 9 || n == 11)
        breiteZeigen(false);
    // The text type leaves only direction 2 and shows the text box in place of the width.
    if (n == 12) {
        frmSonderZ_picRicht_Click(2);
        for (int i = 0; i <= 7; ++i)
            if (i != 2)
                d.picRicht[i].setVisible(false);
        breiteZeigen(false);
        textZeigen(true);
    }
    doEvents();
    d.sevText.setCaption(Txt().gewaehlt + s.Text);
    vorschau();
}

void frmSonderZ_picRicht_Click(int d)
{
    if (d < 0 || d > 7)
        return;
    richtungenZeigen(d);
    S().Richtung = static_cast<int16_t>(d);
    vorschau();
}

void frmSonderZ_picFarbe_Click(int c)
{
    // A colour without a button maps to 0 and so differs from c: 5 is refused, while 12 and 0 map
    // to themselves and pass.
    if (farbeMitKnopf(static_cast<int16_t>(c)) != c)
        return;
    farbenZeigen(c);
    S().Farbe = static_cast<int16_t>(c);
    vorschau();
}

void frmSonderZ_hsbSoZGr_Change()
{
    if (laedt)
        return;
    const int v = D().hsbSoZGr.value();
    D().lblSoZGr.setCaption(QString::number(v));
    S().Groesse = static_cast<int16_t>(v);
    vorschau();
}

void frmSonderZ_hsbSoZBr_Change()
{
    if (laedt)
        return;
    const int v = D().hsbSoZBr.value();
    D().lblSoZBr.setCaption(QStringLiteral(" ") + QString::number(v));
    S().Breite = static_cast<int16_t>(v);
    vorschau();
}

void frmSonderZ_txtSoZei_Change()
{
    // The record is left alone here: the preview gets the text box itself through its target, and
    // OK reads the wording from it.
    if (!laedt && D().loaded())
        vorschau();
}

void frmSonderZ_sevSoZ_OK_Click()
{
    auto& g = G();
    SonderZ_Daten& s = S();
    const QString text = D().txtSoZei.caption();
    if (ED().SonderZ_SymNr > 0) {
        // The old picture goes first, drawn with the values the sign had.
        const SonderZ_Daten neu = s;
        // The shared record holds the saved values only while Sym_Radieren runs; neu keeps the
        // user's choices meanwhile.
        s = gesichert.satz;
        g.Sym_X = ED().Such_X;
        g.Sym_Y = ED().Such_Y;
        const int16_t alt = s.Art;
        Sym_Radieren(alt);
        s = neu;
    }
    // Replaces the type name that picTyp_Click left in s.Text with the content of the box,
    // whatever the type.
    s.Text = text;
    SonderZ_Ziel ziel = SonderZ_Diagramm();
    int16_t art = s.Art, richtung = s.Richtung, groesse = s.Groesse, breite = s.Breite;
    SonderZ_Zeichnen(ziel, art, Palettenfarbe(farbeMitKnopf(s.Farbe)), richtung, groesse, breite, s.Text);
    g.Aufbau_Art = s.Art;
    schliessen(-1);
}

void frmSonderZ_sevSoZ_Canc_Click()
{
    // The choices so far were drawn only in the preview, so putting back record and position is
    // enough and the diagram needs no redraw.
    if (ED().SonderZ_SymNr > 0) {
        S() = gesichert.satz;
        ZG().SonderZ_X = gesichert.x;
        ZG().SonderZ_Y = gesichert.y;
    }
    schliessen(0);
}

void frmSonderZ_Verbinden()
{
    FrmSonderZ& d = D();
    d.onLoad = frmSonderZ_Load;
    d.onActivate = frmSonderZ_Activate;
    d.onUnload = [] { Hilfe_Schliessen(); };
    d.events.KeyDown = [](int16_t& k, int16_t&) { Hilfe_Taste(frmSonderZ(), k); };
    // n is captured by value because the handler runs after the loop has ended.
    for (int n = 1; n <= 12; ++n)
        d.picTyp[n].onClick([n] { frmSonderZ_picTyp_Click(n); });
    for (int i = 0; i <= 7; ++i)
        d.picRicht[i].onClick([i] { frmSonderZ_picRicht_Click(i); });
    for (int c : FrmSonderZ::Farben)
        d.picFarbe[c].onClick([c] { frmSonderZ_picFarbe_Click(c); });
    d.hsbSoZGr.listen([](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Value)
            frmSonderZ_hsbSoZGr_Change();
    });
    d.hsbSoZBr.listen([](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Value)
            frmSonderZ_hsbSoZBr_Change();
    });
    d.txtSoZei.listen([](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Caption)
            frmSonderZ_txtSoZei_Change();
    });
    d.sevSoZ_OK.onClick(frmSonderZ_sevSoZ_OK_Click);
    d.sevSoZ_Canc.onClick(frmSonderZ_sevSoZ_Canc_Click);
}

void SonderZ_Dialog_Zeigen()
{
    FrmSonderZ& d = D();
    d.show();
    // Must follow the load, which empties the text box and clears SonderZ_OK, both of which
    // Activate sets for an existing text sign.
    d.activate();
    vb::ui().showModal(d.name());
    // Closed other than by its buttons: as Cancel.
    if (d.loaded())
        frmSonderZ_sevSoZ_Canc_Click();
}

} // namespace kvl
