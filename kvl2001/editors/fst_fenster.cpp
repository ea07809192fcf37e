// The route dialog's window (loading, showing, activation with the pick,
// help) and its input fields: route number with its scroll bar, element
// scroll bar, accessory, positions, wait, release and description.

#include "kvl2001/core/environment.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/drawing/turntable_counter.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/editors/dialog_view.h"
#include "kvl2001/editors/fst_intern.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/small_helpers.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

#include <QPointer>
#include <QWidget>

namespace kvl {

using namespace fst;

namespace {

// Opens the route dialog on demand and carries what is entered in its fields into the edit buffer,
// kopf(0) and element(., 0). FSt_Zeigen builds, wires and loads the form if needed, and its
// activation hands the diagram's pick to the step machine FST_Def. The field handlers drive one
// another: the route number sets its scroll bar, that bar's handler sets the element bar, and the
// element bar fills the element's fields. A value set in code can therefore run a handler that
// writes to the buffer, so the order of the assignments matters.
struct Ansicht_Zustand {
    std::function<QWidget*()> fabrik;
    QPointer<QWidget> ansicht;
};

Ansicht_Zustand& A()
{
    static Ansicht_Zustand a;
    return a;
}

bool nurZiffern(const QString& text)
{
    QString kopie = text;
    int16_t ok = 0;
    Ziffern_Pruef(kopie, ok);
    return ok != 0;
}

// Must run between frmFSt_Neu and load(), so that the new form already has its load handler when
// it is loaded.
void verbinden()
{
    FrmFSt& f = frmFSt();
    f.onLoad = frmFSt_Load;
    f.onActivate = frmFSt_Activate;
    // Looks the view up when the form unloads instead of capturing it, because the view is made
    // only after load().
    f.onUnload = [] {
        Hilfe_Schliessen();
        Ansicht_Entlassen(A().ansicht);
    };
    f.events.KeyDown = frmFSt_KeyDown;
    Bei_Text(f.txtFStNr, frmFSt_txtFStNr_Change);
    Bei_Wert(f.vsbFSTNr, frmFSt_vsbFSTNr_Change);
    Bei_Wert(f.vsbSchNr, frmFSt_vsbSchNr_Change);
    Bei_Text(f.txtMagNr, frmFSt_txtMagNr_Change);
    Bei_Auswahl(f.lstStel, frmFSt_lstStel_Click);
    Bei_Text(f.txtWZeit, frmFSt_txtWZeit_Change);
    Bei_Wert(f.chkGrst_s, frmFSt_chkGrst_s_Click);
    Bei_Text(f.txbBem, frmFSt_txbBem_Change);
    f.sevFAcc.onClick(frmFSt_sevFAcc_Click);
    f.sevFOK.onClick(frmFSt_sevFOK_Click);
    f.sevFCanc.onClick(frmFSt_sevFCanc_Click);
    f.sevLoesch.onClick(frmFSt_sevLoesch_Click);
    for (vb::Control* k : {&f.sevFAcc, &f.sevFOK, &f.sevFCanc, &f.sevLoesch})
        Knopf_Tasten_Verbinden(*k);
}

// Shows element e of the buffer as it is: the position list selects the
// element's own position, and whatever the handlers write back is the
// element's own value.
void elementZeigen(int e)
{
    auto& g = G();
    FrmFSt& f = frmFSt();
    // A copy, not a reference: the controls set below run handlers that write to this same buffer
    // element.
    const FSt_El_Satz el = element(e);
    f.txtMagNr.setText(QString::number(el.MagNr));
    // An element without an accessory number is only displayed, so it gets the second frame and
    // none of the switching fields.
    if (el.MagNr < 1) {
        QString teil = QStringLiteral("4");
        int16_t m = static_cast<int16_t>(e);
        Anz_Inf(teil, m);
        f.Frame1[1].setVisible(true);
        f.Frame1[0].setVisible(false);
        f.lblPFweg.setCaption(FSt_Position(el.X, el.Y));
        f.lblLab[9].setCaption(anzeigeBeschreibung(el.Art, el.Laenge, el.Richtung));
        f.lblLab[4].setCaption(anzeigeElementTitel());
        return;
    }
    f.Frame1[0].setVisible(true);
    f.Frame1[1].setVisible(false);
    // The handler of the position list reads this number, so it has to stand before a row is
    // selected.
    ED().MagNr = el.MagNr;
    f.chkGrst_s.setCaption(freigabeText());
    f.chkGrst_s.setValue(el.GrstBeiFreigabe == 1 ? 1 : 0);
    stellungenFuellen(magArt(el.MagNr));
    // Row 0 is position 2: a stored 3 or -3 selects row 1, while 0 or 1 gives a negative row and
    // selects nothing.
    const int i = std::abs(el.SollStellung) - 2;
    if (i >= 0 && i < f.lstStel.items().size())
        f.lstStel.setValue(i);
    // Selecting the row made the handler write a position signed by its own rule, for instance -3
    // over a stored 3. The copy puts both values back, so merely looking at an element does not
    // change it.
    FSt_El_Satz& jetzt = element(e);
    jetzt.SollStellung = el.SollStellung;
    jetzt.FStZustand = el.FStZustand;
    f.txtWZeit.setText(QString::number(el.Wartezeit));
    const Mag_Satz& m = g.Mag_Tab(el.MagNr);
    f.lblPSym.setCaption(FSt_Position(m.X, m.Y));
    f.lblLab[4].setCaption(schaltElementTitel());
}

} // namespace

void FSt_Ansicht_Setzen(std::function<QWidget*()> fabrik)
{
    // The QPointer turns null by itself when the widget is deleted, so no stale view remains.
    delete A().ansicht.data();
    A().fabrik = std::move(fabrik);
}

void FSt_Zeigen()
{
    // A pointer, because it has to be aimed at the form again after frmFSt_Neu.
    FrmFSt* f = &frmFSt();
    if (!f->loaded()) {
        delete A().ansicht.data();
        frmFSt_Neu();
        f = &frmFSt();
        verbinden();
        f->load();
        if (A().fabrik)
            A().ansicht = A().fabrik();
    }
    f->show();
    // The activation runs for the opener's show only, so a pick is taken
    // once, however often the window system activates the window.
    f->activate();
}

void frmFSt_Load()
{
    FrmFSt& f = frmFSt();
    f.setCaption(T(u"Definition von Fahrstraßen", u"Definition of route tracks"));
    Fenster_OnTop(f);
}

void frmFSt_Activate()
{
    auto& g = G();
    auto& e = ED();
    FrmFSt& f = frmFSt();
    // Step -2 centres the window once; moving on to -1 leaves its place alone at later
    // activations.
    if (g.FSt_Schritt == -2) {
        const StartEnvironment& env = startEnvironment();
        f.setLeft((env.screenWidthTwips() - f.width()) / 2);
        f.setTop((env.screenHeightTwips() - f.height()) / 2);
        g.FSt_Schritt = -1;
    }
    // The diagram's hit test overwrites Akt_FStNr on every click and hover;
    // from step 1 on the route number is fixed in the dialog.
    if (g.FSt_Schritt >= 1 && g.FSt_Schritt <= 3)
        e.Akt_FStNr = static_cast<int16_t>(aktuelleRoute());
    // The dialog is shown without a pick here, so the step machine must not run.
    if (e.FSt_OhneWahl == -1)
        return;
    f.Frame1[1].setTop(f.Frame1[0].top());
    // FST_Def takes its arguments by reference; the copies keep the diagram's search result
    // unchanged.
    int16_t nr = PZ().Such_Nr;
    int16_t art = PZ().Such_Art;
    FST_Def(nr, art, g.Betriebs_Flags[0]);
    e.Such_Gewaehlt = 0;
    g.HilfeID = 57;
    HilfeID_Zuweisen(f, 1, g.HilfeID);
}

void frmFSt_KeyDown(int16_t& KeyCode, int16_t& /*Shift*/) { Dialog_Taste(frmFSt(), KeyCode); }

void frmFSt_txtFStNr_Change()
{
    auto& g = G();
    auto& e = ED();
    FrmFSt& f = frmFSt();
    if (!nurZiffern(f.txtFStNr.text())) {
        f.txtFStNr.setText(QString());
        return;
    }
    const int16_t n = Zahl(f.txtFStNr.text());
    if (n == 0 || g.FSt_Schritt < 0)
        return;
    // Too high a number gives way to the current one. With MaxFst 100, typing 120 beeps and brings
    // back Akt_FStNr.
    if (n > g.MaxFst) {
        vb::Beep();
        f.txtFStNr.setText(QString::number(e.Akt_FStNr));
        FSD().FSt_ElAnzahl = 0;
        f.sevLoesch.setCaption(loeschText() + QStringLiteral(" ") + f.txtFStNr.text());
        return;
    }
    if (g.FSt_Schritt == 0) {
        // Anz_Inf takes references to changeable values, hence the named variables instead of
        // literals.
        QString eins = QStringLiteral("1");
        int16_t null = 0;
        // In step 0 the number decides the mode: without a start kind there is no such route and a
        // new one begins, otherwise the route is loaded for changing.
        if (kopf(n).StartArt == 0) {
            // FstNr_neu expects the start symbol negated here and replaces it with a route number:
            // symbol 12 goes in as -12 and comes back as, say, 7.
            e.Akt_FStNr = static_cast<int16_t>(-e.FSt_SymNr);
            FstNr_neu();
            Anz_Inf(eins, null);
            f.lblLab[0].setCaption(neueFStText());
            f.sevLoesch.setEnabled(false);
        } else {
            e.Akt_FStNr = n;
            FStNr_holen();
            Anz_Inf(eins, null);
            QString zwei = QStringLiteral("2");
            Anz_Inf(zwei, null);
            QString drei = QStringLiteral("3");
            int16_t erstes = 1;
            Anz_Inf(drei, erstes);
            f.lblLab[0].setCaption(aendernFStText());
            f.sevLoesch.setCaption(loeschText() + QStringLiteral(" ") + f.txtFStNr.text());
        }
        // The bar names the number the route will get: the free one found.
        f.vsbFSTNr.setValue(e.Akt_FStNr > 0 ? -e.Akt_FStNr : -n);
        annehmenFreigeben();
        return;
    }
    e.Akt_FStNr = n;
    f.vsbFSTNr.setValue(-n);
    f.txbBem.setText(kopf(n).Bemerkung);
    FSD().FSt_ElAnzahl = kopf(n).AnzEl;
    f.lblAnz.setCaption(FSt_Vorzeichen(FSD().FSt_ElAnzahl));
    // Only the head is copied, not the elements, and the buffer keeps its own FStNr.
    if (PZ().Such_Nr >= 0) {
        FSt_Satz k = kopf(n);
        k.FStNr = kopf(0).FStNr;
        kopf(0) = k;
    }
}

void frmFSt_vsbFSTNr_Change()
{
    FrmFSt& f = frmFSt();
    const int v = f.vsbFSTNr.value();
    if (v == 0) {
        f.txtFStNr.setText(QString());
        f.vsbFSTNr.setValue(-1);
        return;
    }
    // The bar holds the negated number, so -7 stands for route 7. In step 0 the changed text loads
    // the route, which is why the remark is read from the buffer only afterwards.
    f.txtFStNr.setText(QString::number(-v));
    f.txbBem.setText(vb::Trim(kopf(0).Bemerkung));
    // The bound is tested first, so that kopf is not read beyond the table.
    if (-v > G().FSt_Kopf.ubound() || kopf(-v).AnzEl < 1) {
        f.lblBem.setCaption(G().FSt_Hinweise(1));
    } else {
        // Passing through 0 and -1 makes the last value a change, so the element is shown anew
        // even if the bar already stood there.
        f.vsbSchNr.setValue(0);
        f.vsbSchNr.setValue(-1);
        f.lblBem.setCaption(G().FSt_Hinweise(7));
        f.vsbSchNr.setValue(-kopf(0).AnzEl);
    }
}

void frmFSt_vsbSchNr_Change()
{
    FrmFSt& f = frmFSt();
    const int w = f.vsbSchNr.value();
    if (w == 0) {
        f.vsbSchNr.setValue(-1);
        return;
    }
    const int e = -w;
    // One place beyond the last element can be reached, for adding the next. With 4 elements and a
    // bar minimum of -50, asking for 8 goes back to 5.
    const int platz = std::min<int>(kopf(0).AnzEl + 1, -f.vsbSchNr.min());
    if (e > platz) {
        f.vsbSchNr.setValue(-platz);
        return;
    }
    f.txtSchNr.setText(QString::number(e) + QStringLiteral("."));
    // Only 0 marks an empty place; a negative number still counts as an element and is shown as a
    // displayed one.
    if (element(e).MagNr != 0) {
        elementZeigen(e);
        return;
    }
    f.Frame1[0].setVisible(false);
    f.Frame1[1].setVisible(false);
    f.txtMagNr.setText(QString());
    f.txtWZeit.setText(QString());
    f.lblPSym.setCaption(QString());
    f.lblPFweg.setCaption(QString());
    ED().MagNr = 0;
    f.lstStel.setValue(-1);
    f.lstStel.clearItems();
    f.lblLab[4].setCaption(QStringLiteral("Element"));
}

void frmFSt_txtMagNr_Change()
{
    auto& g = G();
    FrmFSt& f = frmFSt();
    vb::PictureBox& p = f.picFST[2];
    const int16_t v = Zahl(f.txtMagNr.text());
    if (v < 1 || v > g.Mag_Tab.ubound()) {
        p.cls();
        return;
    }
    ED().MagNr = v;
    const Mag_Satz& m = g.Mag_Tab(v);
    ZG().Sym_Variante = m.Grundstellung < 0 ? m.Grundstellung : int16_t(0);
    p.cls();
    if (m.Art == 27) {
        Zae_Rahmen(p, 26, 16, m.Grundstellung);
        Zei_Zae(p, 26, 16, m.ZaehlerStart, 0);
        return;
    }
    // Draws state 0 first and the initial state over it. The variables are set again in between
    // because Sym_Zeichnen takes them by reference. A Grundstellung of -3 gives state 3 with
    // variant -3.
    int32_t x = 16, y = 16;
    int16_t art = m.Art, richtung = m.Richtung, zustand = 0, variante = 0;
    Sym_Zeichnen(p, x, y, art, richtung, zustand, variante);
    x = 16;
    y = 16;
    art = m.Art;
    richtung = m.Richtung;
    zustand = static_cast<int16_t>(std::abs(m.Grundstellung));
    variante = ZG().Sym_Variante;
    Sym_Zeichnen(p, x, y, art, richtung, zustand, variante);
}

void frmFSt_lstStel_Click()
{
    auto& g = G();
    FrmFSt& f = frmFSt();
    const int L = f.lstStel.value();
    const int e = aktuellesElement();
    const int a = std::abs(Zahl(f.txtMagNr.text()));
    kopf(0).Aktiv = 0;
    const int16_t grund = a <= g.Mag_Tab.ubound() ? g.Mag_Tab(a).Grundstellung : int16_t(0);
    // Row 1 stands for position 3. The sign turns negative if the accessory's initial state is
    // negative or the row is above 3, so row 4 gives -6.
    int16_t c = static_cast<int16_t>(L + 2);
    if (grund < 0 || L > 3) {
        c = static_cast<int16_t>(-(L + 2));
        ZG().Sym_Variante = c;
    } else {
        ZG().Sym_Variante = 0;
    }
    FSt_El_Satz& el = element(e);
    el.SollStellung = c;
    el.FStZustand = c;
    f.lstStel.setTag(QStringLiteral("True"));
    // The preview gets the position without its sign; the sign travels in Sym_Variante, which must
    // be set before.
    magnetVorschau(static_cast<int16_t>(L + 2));
    const int16_t nr = ED().MagNr;
    if (nr >= 0 && nr <= g.Mag_Tab.ubound())
        f.lblPSym.setCaption(FSt_Position(g.Mag_Tab(nr).X, g.Mag_Tab(nr).Y));
}

void frmFSt_txtWZeit_Change()
{
    FrmFSt& f = frmFSt();
    if (!nurZiffern(f.txtWZeit.text())) {
        // The new text runs this handler again, and that run stores the 0, hence the return.
        f.txtWZeit.setText(QStringLiteral("0"));
        return;
    }
    const int t = Zahl(f.txtWZeit.text());
    if (t < 0 || t > 999) {
        vb::Beep();
        f.txtWZeit.setText(QStringLiteral("0"));
        return;
    }
    element(aktuellesElement()).Wartezeit = static_cast<int16_t>(t);
}

void frmFSt_chkGrst_s_Click()
{
    element(aktuellesElement()).GrstBeiFreigabe = frmFSt().chkGrst_s.value() == 1 ? 1 : 0;
}

// Blanks at the ends are cut first, so they do not count towards the 60 characters.
void frmFSt_txbBem_Change() { kopf(0).Bemerkung = vb::Trim(frmFSt().txbBem.text()).left(60); }

} // namespace kvl
