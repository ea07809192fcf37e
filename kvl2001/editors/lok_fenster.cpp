// The loco editor window: loading, activation, the loco number, the setting
// bars, function keys and icons, names, picture, OK, Cancel and the loco-bar
// rebuild.

#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/editors/lok_dialog.h"
#include "kvl2001/editors/lok_intern.h"
#include "kvl2001/editors/lok_sicherung.h"
#include "kvl2001/engine/loco_display.h"
#include "kvl2001/forms/button_pictures.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/services/common_dialog.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace kvl {

using namespace lok;

namespace {

// Runs the loco editor window: it loads a loco's record into the controls, reacts to changes and
// stores or takes back the result. A number change goes from the scroll bar to the number box,
// whose handler stores the loco shown and loads the next. Flags in the form (Nr_Stumm,
// Nr_vom_Balken, Nr_vom_Text) keep these two controls from answering each other. Lok_Marke names
// the loco whose values are in the controls, -1 for none. OK sets Bestaetigt, which the unload
// handler reads to choose between keeping and undoing the changes.
constexpr uint32_t Gruen = 0x008000; // RGB 0, 128, 0
constexpr uint32_t Schwarz = 0x000000;

// The view for the modeless window. The QPointer turns null when the widget is destroyed
// elsewhere, so deleting through it cannot hit a widget that is already gone.
struct Ansicht {
    std::function<QWidget*()> fabrik;
    QPointer<QWidget> fenster;
};
Ansicht& A()
{
    static Ansicht a;
    return a;
}

void hilfe(vb::Control& c, int16_t id) { HilfeID_Zuweisen(c, 1, id); }

// An entry's position equals its picture number, which picFunkt_Click and lbxFunkt_Click rely on,
// so no entry may be skipped or sorted. The first two show the bare name, later ones the number as
// well, such as "[5]".
void symbolliste()
{
    auto& g = G();
    QStringList eintraege;
    for (int i = 0; i <= g.FktBild_Anzahl && i <= g.FktBild_Namen.ubound(); ++i) {
        const QString name = Trim(g.FktBild_Namen(i));
        eintraege << (i < 2 ? name : name + QStringLiteral("  [") + QString::number(i) + QStringLiteral("]"));
    }
    frmLok().lbxFunkt.setItems(eintraege);
}

// Has to run before the form is loaded, since load and activation depend on the handlers set here.
void verbinden()
{
    FrmLok& f = frmLok();
    f.onLoad = frmLok_Load;
    f.onActivate = frmLok_Activate;
    f.onUnload = frmLok_Unload;
    f.events.KeyDown = [](int16_t& KeyCode, int16_t&) { Dialog_Taste(frmLok(), KeyCode); };
    Bei_Wert(f.vsbLokNr, vsbLokNr_Change);
    Bei_Text(f.txtLokNr, txtLokNr_Change);
    for (int i = 0; i <= 6; ++i)
        Bei_Wert(f.vsbLEinst[i], [i] { vsbLEinst_Change(i); });
    for (int i = 1; i <= 3; ++i)
        Bei_Wert(f.vsbStndGS[i], [i] { vsbStndGS_Change(i); });
    for (int i = 1; i <= 16; ++i)
        f.picFunkt[i].onClick([i] { picFunkt_Click(i); });
    Bei_Auswahl(f.lbxFunkt, lbxFunkt_Click);
    Optionen_Verbinden({&f.optFkt_ps[0], &f.optFkt_ps[1]}, optFkt_ps_Click);
    Bei_Text(f.txtLokKBez, txtLokKBez_Change);
    Bei_Text(f.txtLokBez, txtLokBez_Change);
    Bei_Text(f.txtLDatei, txtLDatei_Change);
    f.sevLBild.onClick(sevLBild_Click);
    for (int i = 0; i <= 1; ++i)
        Bei_Wert(f.chkLokUeb[i], [i] { chkLokUeb_Click(i); });
    f.sevLok_OK.onClick(sevLok_OK_Click);
    f.sevLok_Abr.onClick(sevLok_Abr_Click);
    Knopf_Tasten_Verbinden(f.sevLok_OK);
    Knopf_Tasten_Verbinden(f.sevLok_Abr);
}

// A fresh window, loaded and placed in the middle of the screen.
void laden()
{
    // The old view goes before the form it was made for is renewed; deleting null does nothing.
    delete A().fenster.data();
    frmLok_Neu();
    verbinden();
    FrmLok& f = frmLok();
    f.load();
    const StartEnvironment& env = startEnvironment();
    f.setLeft((env.screenWidthTwips() - f.width()) / 2);
    f.setTop((env.screenHeightTwips() - f.height()) / 2);
}

// Returns -1 when no loco is defined; number 0 is a valid result.
int16_t niedrigsteLok()
{
    const auto& g = G();
    for (int n = 0; n <= g.MaxLok && n <= g.Lok_Tab.ubound(); ++n)
        if (g.Lok_Tab(n).Definiert == -1)
            return static_cast<int16_t>(n);
    return -1;
}

// The number of the panel's loco, -1 while its label is empty.
int16_t pultLok()
{
    const QString nr = Trim(frmKVL().lblLokNr.caption());
    return nr.isEmpty() ? int16_t(-1) : Zahl(nr);
}

// Works out how many buttons fit into the bar: 9000 twips at 15 per pixel are 600 pixels, which
// hold 10 buttons of 60. If that equals the number now visible, the configured AnzLokLeiste is
// passed on instead.
void leisteAufbauen()
{
    auto& g = G();
    FrmKVL& k = frmKVL();
    const int knopf = k.sevLok.exists(0) ? k.sevLok[0].width() : 0;
    const int innen = k.picTools[3].width() / std::max(1, startEnvironment().twipsPerPixelX);
    // Without a button 0, or with one of no width, the count is 0, which avoids a division by
    // zero.
    int16_t anzahl = static_cast<int16_t>(knopf > 0 ? innen / knopf : 0);
    // The buttons the bar received at its last build (LokLeiste_Ist).
    int16_t ist = 0;
    for (int i : k.sevLok.indexes())
        if (k.sevLok[i].visible())
            ++ist;
    if (anzahl == ist)
        anzahl = g.AnzLokLeiste;
    if (auto& aufbau = mainWindowHooks().Lokleiste_Aufbau)
        aufbau(anzahl);
}

// The bar is rebuilt before the unload because frmLok_Unload searches its buttons for the picture
// of the panel's loco.
void schliessen()
{
    leisteAufbauen();
    frmKVL().setMousePointer(vbDefault);
    frmLok().unload();
}

// Shows key i's icon, or clears the key and the list when keys are off.
void tasteWaehlen(int i) { picFunkt_Click(i); }

} // namespace

// Also removes a view made by the previous factory.
void Lok_Ansicht_Setzen(std::function<QWidget*()> fabrik)
{
    delete A().fenster.data();
    A().fabrik = std::move(fabrik);
}

// The modal way starts with a fresh window each time and returns after it has closed. The modeless
// way reuses a loaded window and only shows and activates it again, which makes frmLok_Activate
// choose the loco anew.
void Lok_Zeigen(bool modal)
{
    FrmLok* f = &frmLok();
    if (modal) {
        // A window left open beside the panel cannot wait; it closes first.
        if (f->loaded())
            f->unload();
        laden();
        // Fetched again because laden has renewed the form.
        f = &frmLok();
        f->show();
        f->activate();
        // Activation runs a handler, so the window is checked before waiting for it.
        if (f->loaded())
            vb::ui().showModal(f->name());
        // Closed by the window system: as Cancel.
        if (frmLok().loaded())
            sevLok_Abr_Click();
        return;
    }
    if (!f->loaded()) {
        laden();
        f = &frmLok();
        if (A().fabrik)
            A().fenster = A().fabrik();
    }
    f->show();
    f->activate();
}

void Lok_Laufzustand_Ruecksetzen()
{
    // The tables are new: nothing of the old ones goes back.
    Lok_Sicherung_Verwerfen();
    if (frmLok().loaded()) {
        // Makes frmLok_Unload take the confirmed path, so it does not write old records into the
        // new tables.
        frmLok().Bestaetigt = true;
        frmLok().unload();
    }
}

void frmLok_Load()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmLok& f = frmLok();
    f.setCaption(t.Definition_und_Veraendern_von);
    f.labLNr.setCaption(t.Loknummer + QStringLiteral(":"));
    f.labNrmax.setCaption(QStringLiteral("(") + t.von + QStringLiteral(" 0 ") + t.bis + QString::number(g.MaxLok) +
                          QStringLiteral(")"));
    f.labLkurz.setCaption(t.Kurzname + QStringLiteral(": (max. 15)"));
    f.labLlang.setCaption(t.Lange_Lok_Bezeichnung + QStringLiteral(": (max. 80)"));
    const QString einst[] = {t.Fahrstufenzahl, t.Minimale_Fahrstufe, t.Maximale_Fahrstufe,
                             QString(), t.Verzoegerung_beim, t.Verzoegerung_beim_Bremsen, t.Anzahl_Funktionen};
    for (int i = 0; i <= 6; ++i)
        f.labLEinst[i].setCaption(einst[i] + QStringLiteral(":"));
    // Replaces the bare colon that the loop gave entry 3, whose caption needs the unit as well.
    f.labLEinst[3].setCaption(t.Lokumschaltzeit + QStringLiteral(" (") + t.msek + QStringLiteral("):"));
    f.fraStndGS.setCaption(t.Standard_Geschwindigkeiten);
    const QString stnd[] = {t.langsam, t.mittlere, t.hoch};
    for (int i = 1; i <= 3; ++i)
        f.labStndGS[i].setCaption(stnd[i - 1] + QStringLiteral(":"));
    f.chkmitNothalt.setCaption(t.Beim_langsamen_Bremsen_auch + QStringLiteral("?"));
    f.labBild.setCaption(t.Bildbelegung_fuer + QStringLiteral(":"));
    f.labintBildNr.setCaption(t.in_Klammern_interne_Bildnummer);
    f.chkLokUeb[0].setCaption(t.Loknummer_in_Lokliste + QStringLiteral(" ?"));
    f.chkLokUeb[1].setCaption(t.Loknummer_in_Lok_Leiste + QStringLiteral(" ?"));
    f.optFkt_ps[0].setCaption(t.Parallele_Funktionsausloesung_Lok);
    f.optFkt_ps[1].setCaption(t.Serielle_Funktionsausloesung_Lok);
    f.labLokBild.setCaption(t.Dateiname_fuer_Lokbild_BMP);
    f.sevLBild.setCaption(t.Laden_Lokbild);
    f.sevLok_OK.setCaption(t.Weiter);
    f.sevLok_Abr.setCaption(t.Abbruch);
    // Ranges of the settings; the step ranges follow the count.
    Bereich(f.vsbLEinst[1], 1, 14);
    Bereich(f.vsbLEinst[2], 1, 14);
    Bereich(f.vsbLEinst[3], 0, 990);
    Bereich(f.vsbLEinst[4], 0, 15);
    Bereich(f.vsbLEinst[5], 0, 15);
    Bereich(f.vsbLEinst[6], 0, 16);
    symbolliste();
}

// Prepares the window at each activation, not just the first. It resets the marks, picks the loco
// and sets the number bar, from where vsbLokNr_Change and txtLokNr_Change load the record.
void frmLok_Activate()
{
    auto& g = G();
    FrmLok& f = frmLok();
    FrmAbl& a = frmAbl();
    FrmKVL& k = frmKVL();
    hilfe(f, 76);
    // With no loco marked, the first load does not store the controls' contents into a record.
    f.Lok_Marke = -1;
    f.AnzFkt_Alt = 0;
    if (a.picSonderf.visible()) {
        a.picSonderf.setVisible(false);
        k.picF1_F16.setPicture(a.imgF1_F16_off.picture());
        if (auto& vergessen = mainWindowHooks().Sonderf_PosGueltig_Loeschen)
            vergessen();
    }
    symbolliste();
    // The key label first, so selecting entry 0 gives no key an icon.
    f.labFktNr.setCaption(QString());
    f.lbxFunkt.setValue(0);
    const int16_t niedrigste = niedrigsteLok();
    // A number asked for in LokDef_Nr goes first, then the lowest defined loco, then 0.
    g.AktLokNr = g.LokDef_Nr != -1 ? g.LokDef_Nr : std::max<int16_t>(niedrigste, 0);
    if (g.AktLokNr > g.MaxLok || g.AktLokNr < 0)
        g.AktLokNr = 0;
    Bereich(f.vsbLokNr, 0, g.MaxLok);
    int16_t n = g.AktLokNr;
    // The loco displayed can differ from AktLokNr: the panel's loco is preferred while picTools[4]
    // is visible, then the lowest defined one. AktLokNr itself is used if neither exists.
    if (k.picTools[4].visible() && pultLok() >= 0)
        n = std::clamp<int16_t>(pultLok(), 0, g.MaxLok);
    else if (niedrigste >= 0)
        n = niedrigste;
    // The number box is emptied, so the loco is loaded even when it is the
    // one shown before.
    f.Nr_Stumm = true;
    f.txtLokNr.setText(QString());
    f.Nr_Stumm = false;
    Stellen(f.vsbLokNr, n, vsbLokNr_Change);
    // Comes after the loco is loaded, as the box then holds that loco's number of functions.
    f.sevfraFunkt.setVisible(Zahl(f.txtLEinst[6].text()) > 0);
}

// Reached by OK, Cancel and any other unload; without Bestaetigt the stored changes are taken
// back.
void frmLok_Unload()
{
    FrmLok& f = frmLok();
    FrmKVL& k = frmKVL();
    if (f.Bestaetigt)
        Lok_Sicherung_Verwerfen();
    else
        Lok_Zuruecknehmen();
    k.picLokTB.setPicture(Bild::LokTB_off);
    const QString nr = Trim(k.lblLokNr.caption());
    if (!nr.isEmpty())
        for (int i : k.sevLok.indexes())
            if (Trim(k.sevLok[i].caption()) == nr && k.imgLDummy.exists(i)) {
                k.imgLokBild.setPicture(k.imgLDummy[i].picture());
                break;
            }
    Hilfe_Schliessen();
}

// Passes the bar's number to the text box, where the actual loading takes place.
void vsbLokNr_Change()
{
    auto& g = G();
    FrmLok& f = frmLok();
    hilfe(f.vsbLokNr, 77);
    const int16_t n = std::clamp<int16_t>(Zahl_Von(f.vsbLokNr), 0, g.MaxLok);
    // Skipped when the number came from the box, which would otherwise be rewritten while the user
    // types.
    if (!f.Nr_vom_Text) {
        // Besides marking the origin, the flag keeps txtLokBez_Change from choosing a picture by
        // article number while the loco is being loaded.
        f.Nr_vom_Balken = true;
        f.txtLokNr.setText(QString::number(n));
        f.Nr_vom_Balken = false;
    }
    if (f.visible() && f.txtLokNr.enabled())
        Fokus_Setzen(f.txtLokNr);
}

// Central step of changing locos: checks the number, stores the loco shown, loads the new one and
// then moves the bar to match. Empty or non-numeric input and numbers that are too high leave
// before anything is stored.
void txtLokNr_Change()
{
    auto& g = G();
    FrmLok& f = frmLok();
    if (f.Nr_Stumm)
        return;
    hilfe(f.txtLokNr, 77);
    QString text = f.txtLokNr.text();
    int16_t ok = 0;
    Ziffern_Pruef(text, ok);
    if (ok == 0) {
        f.txtLokNr.setText(QString());
        return;
    }
    const int16_t n = Zahl(text);
    if (n > g.MaxLok) {
        vb::Beep();
        // The new text brings its own change event, which then loads the highest loco.
        f.txtLokNr.setText(QString::number(g.MaxLok));
        return;
    }
    // Must come before Lokwerte_Ein, which overwrites the controls. A loco not ticked for the list
    // is not stored.
    if (f.Lok_Marke >= 0 && f.chkLokUeb[0].checked())
        Lokwerte_Aus(f.Lok_Marke);
    Lokwerte_Ein(n);
    f.Lok_Marke = n;
    Lok_Schreiben(n, [n] {
        Lok_Satz& l = G().Lok_Tab(n);
        l.StufenCode = -1;
        l.StufenCodeZentrale = -1;
    });
    const QString zahl = f.txtLEinst[0].text();
    // Locos above 99 are not left at 14 or 27 steps; they are moved to setting 2, which is 28.
    if (n > 99 && (zahl == QLatin1String("14") || zahl == QLatin1String("27")))
        Stellen(f.vsbLEinst[0], 2, [] { vsbLEinst_Change(0); });
    if (Zahl_Von(f.vsbLokNr) != n) {
        f.Nr_vom_Text = true;
        // The empty handler and the flag keep the bar from writing the number back into the box.
        Stellen(f.vsbLokNr, n, [] {});
        f.Nr_vom_Text = false;
    }
}

// One handler for all seven bars: 0 is the step count, 1 and 2 the lowest and highest step, 3 the
// switching time, 4 and 5 the delays, 6 the number of functions.
void vsbLEinst_Change(int Index)
{
    FrmLok& f = frmLok();
    vb::Control& balken = f.vsbLEinst[Index];
    const int16_t zahl = Zahl_Von(balken);
    switch (Index) {
    case 0: {
        hilfe(balken, 79);
        if (zahl == 1 && Ohne_27_Stufen()) {
            // "28" steps down to "14"; from anywhere else "27" is passed to "28".
            const bool abwaerts = f.txtLEinst[0].text() == QLatin1String("28");
            // Bars hold the negative of their number, so -2 stands for setting 2. The direction
            // can be told because the text box still shows the previous count.
            balken.setValue(abwaerts ? 0 : -2);
            return;
        }
        const int c = Stufen_Zahl(zahl);
        // A new count resets both limits: with 28 steps they become 1 and 28. Code that sets all
        // three must therefore set the count first.
        Bereich(f.vsbLEinst[1], 1, c);
        Stellen(f.vsbLEinst[1], 1, [] { vsbLEinst_Change(1); });
        Bereich(f.vsbLEinst[2], 1, c);
        Stellen(f.vsbLEinst[2], c, [] { vsbLEinst_Change(2); });
        f.txtLEinst[0].setText(Stufen_Text(zahl));
        Pruef_StndGS(0);
        return;
    }
    case 1:
    case 2: {
        hilfe(balken, 79);
        const int16_t mn = Zahl_Von(f.vsbLEinst[1]);
        const int16_t mx = Zahl_Von(f.vsbLEinst[2]);
        // With a highest step of 8, moving the lowest to 10 puts it back to 8, written as -8. The
        // text is left to the change this causes.
        if (mn > mx) {
            // The bar just moved goes back to the other one.
            balken.setValue(Index == 1 ? -mx : -mn);
            return;
        }
        f.txtLEinst[Index].setText(QString::number(zahl));
        Pruef_StndGS(static_cast<int16_t>(Index));
        return;
    }
    case 3:
        hilfe(balken, 76);
        f.txtLEinst[3].setText(QString::number(zahl));
        return;
    case 4:
    case 5:
        hilfe(balken, 80);
        f.txtLEinst[Index].setText(QString::number(zahl));
        return;
    case 6: {
        auto& g = G();
        hilfe(balken, 81);
        // With no functions the whole icon part disappears.
        const bool an = zahl > 0;
        for (vb::Control* c : {&f.lbxFunkt, &f.labFktNr, &f.labBild, &f.labintBildNr, &f.sevfraFunkt})
            c->setVisible(an);
        f.txtLEinst[6].setText(QString::number(zahl));
        for (int i = 1; i <= 16; ++i) {
            if (i > zahl) {
                f.picFunkt[i].setVisible(false);
                continue;
            }
            // Only newly added keys get picture 1: with 4 keys before and 6 now, keys 5 and 6. A 0
            // on an older key is kept.
            if (g.FktBild_Puffer(i) == 0 && i > f.AnzFkt_Alt)
                g.FktBild_Puffer(i) = 1;
            Funkt_Bild_Setzen(i);
            f.picFunkt[i].setVisible(true);
        }
        // The last key is selected, which also puts its icon into the list.
        if (zahl > 0)
            tasteWaehlen(zahl);
        else
            f.lbxFunkt.setValue(-1);
        return;
    }
    default: return;
    }
}

void vsbStndGS_Change(int Index)
{
    FrmLok& f = frmLok();
    hilfe(f.vsbStndGS[Index], 76);
    f.txtStndGS[Index].setText(QString::number(Zahl_Von(f.vsbStndGS[Index])));
}

// Selects a key and shows its picture in the list. With loco 0, an empty number or hidden icon
// controls the list is left without a selection.
void picFunkt_Click(int Index)
{
    auto& g = G();
    FrmLok& f = frmLok();
    hilfe(f.picFunkt[Index], 81);
    // Set before the list is touched, because lbxFunkt_Click takes the key number from this label.
    f.labFktNr.setCaption(QString::number(Index));
    const QString nr = Trim(f.txtLokNr.text());
    if (!f.labFktNr.visible() || nr == QLatin1String("0") || nr.isEmpty()) {
        f.lbxFunkt.setValue(-1);
        return;
    }
    const int16_t bild = g.FktBild_Puffer(Index);
    // A picture number beyond the list does not change the selection.
    if (bild >= 0 && bild < f.lbxFunkt.items().size())
        f.lbxFunkt.setValue(bild);
    Funkt_Bild_Setzen(Index);
}

// Gives the chosen picture to the key named in the label. With an empty label no key matches and
// nothing is stored, which frmLok_Activate uses when it preselects entry 0.
void lbxFunkt_Click()
{
    auto& g = G();
    FrmLok& f = frmLok();
    const int taste = Zahl(f.labFktNr.caption());
    const int eintrag = f.lbxFunkt.value();
    if (taste < 1 || taste > 16 || eintrag < 0 || eintrag > g.FktBild_Anzahl)
        return;
    g.FktBild_Puffer(taste) = static_cast<int16_t>(eintrag);
    Funkt_Bild_Setzen(taste);
}

// There are just two options, so 1 - Index is the other one.
void optFkt_ps_Click(int Index)
{
    FrmLok& f = frmLok();
    hilfe(f.optFkt_ps[Index], 81);
    f.optFkt_ps[Index].setForeColor(Gruen);
    f.optFkt_ps[1 - Index].setForeColor(Schwarz);
}

namespace {

// Each double quote becomes an apostrophe, with a beep for each.
bool anfuehrungenErsetzen(vb::Control& feld)
{
    const QString text = feld.text();
    const auto zahl = text.count(QLatin1Char('"'));
    if (zahl == 0)
        return false;
    for (qsizetype i = 0; i < zahl; ++i)
        vb::Beep();
    QString neu = text;
    Anf_Ersetzen(neu);
    feld.setText(neu);
    // Tells the caller that the text was rewritten; the change event of the new text does the
    // remaining work.
    return true;
}

} // namespace

void txtLokKBez_Change()
{
    FrmLok& f = frmLok();
    hilfe(f.txtLokKBez, 78);
    anfuehrungenErsetzen(f.txtLokKBez);
}

// A name beginning with "#" and a number picks the picture: "#012" reads 12, takes entry 12 of
// LGB_Nummern as the article and looks for that name with .bmp in the loco folder. Fewer than
// three characters after the "#" are not enough, so a half-typed number starts no search.
void txtLokBez_Change()
{
    auto& g = G();
    FrmLok& f = frmLok();
    hilfe(f.txtLokBez, 78);
    if (anfuehrungenErsetzen(f.txtLokBez))
        return;
    const QString text = f.txtLokBez.text();
    if (f.Nr_vom_Balken || text.size() <= 3 || !text.startsWith(QLatin1Char('#')))
        return;
    const int k = Zahl(text.mid(1, 3));
    if (k < 0 || k > 200 || k > g.LGB_Nummern.ubound())
        return;
    // Trailing backslashes go first, because one is added when the path is put together.
    while (g.PfadLoco.endsWith(QLatin1Char('\\')))
        g.PfadLoco.chop(1);
    const QString artikel = g.LGB_Nummern(k);
    const QString pfad = g.PfadLoco + QStringLiteral("\\") + artikel + QStringLiteral(".bmp");
    if (!Trim(artikel).isEmpty() && Datei_Da(pfad)) {
        f.txtLDatei.setText(pfad);
        f.imgLBild.setPicture(pfad);
    } else {
        f.txtLDatei.setText(QString());
        f.imgLBild.setPicture(QString());
    }
}

// Keeps LokBild_Datei, which OK writes into the record, in step with the box. It holds a name only
// if that ends in .bmp, in either case, and the file exists.
void txtLDatei_Change()
{
    FrmLok& f = frmLok();
    const QString name = Trim(f.txtLDatei.text());
    if (!name.toUpper().endsWith(QLatin1String(".BMP"))) {
        f.LokBild_Datei.clear();
        f.imgLBild.setPicture(QString());
        return;
    }
    if (!Datei_Da(name)) {
        vb::Beep();
        f.LokBild_Datei.clear();
        return;
    }
    f.LokBild_Datei = name;
    f.imgLBild.setPicture(name);
}

void sevLBild_Click()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmLok& f = frmLok();
    hilfe(f.sevLBild, 82);
    CommonDialogState& dialog = frmKVL().cmdDialog;
    dialog.DialogTitle = t.Laden_Bilddatei_fuer_Lok_Nr + f.txtLokNr.text();
    dialog.FileName = QStringLiteral("*.bmp");
    dialog.DefaultExt = QStringLiteral("bmp");
    dialog.InitDir = g.PfadLoco;
    dialog.Flags = vb::cdlOFNHideReadOnly;
    dialog.Filter = t.LOKBILD_BMP_DATEI_bmp_bmp;
    if (!Dialog_Oeffnen())
        return;
    const QString name = Trim(dialog.FileName);
    // A name still beginning with "*" is the preset pattern, meaning no file was chosen.
    if (name.isEmpty() || name.startsWith(QLatin1Char('*')))
        return;
    InitDir_setzen();
    // The folder is remembered for the next dialog and for the "#" search, even if the file then
    // proves missing.
    g.PfadLoco = dialog.InitDir;
    while (g.PfadLoco.endsWith(QLatin1Char('\\')) || g.PfadLoco.endsWith(QLatin1Char('/')))
        g.PfadLoco.chop(1);
    if (!Datei_Da(dialog.FileName)) {
        vb::Beep();
        return;
    }
    // The change of text runs txtLDatei_Change, which records the name for OK.
    f.txtLDatei.setText(dialog.FileName);
    f.imgLBild.setPicture(dialog.FileName);
}

void chkLokUeb_Click(int Index)
{
    FrmLok& f = frmLok();
    hilfe(f.chkLokUeb[Index], 77);
    // A loco in the loco bar must also be in the loco list.
    if (Index == 1 && f.chkLokUeb[1].checked())
        f.chkLokUeb[0].setChecked(true);
}

// Either removes the loco from list and bar, when it is not ticked for the list, or stores the
// controls and brings the panel up to date. Both ways end by discarding the undo data and closing.
void sevLok_OK_Click()
{
    auto& g = G();
    FrmLok& f = frmLok();
    hilfe(f.sevLok_OK, 76);
    const int16_t marke = f.Lok_Marke;
    if (marke < 0 || !f.chkLokUeb[0].checked()) {
        const int16_t n = std::clamp<int16_t>(Zahl(f.txtLokNr.text()), 0, g.MaxLok);
        Lok_Schreiben(n, [n] {
            Lok_Satz& l = G().Lok_Tab(n);
            l.Definiert = 0;
            l.InLeiste = 0;
        });
    } else {
        Lokwerte_Aus(marke);
        g.AktLokNr = marke;
        Lok_Satz& l = g.Lok_Tab(marke);
        // For a loco not on the panel its own speed and direction are handed to Lokleiste_Stand;
        // otherwise the panel is refreshed directly.
        if (pultLok() != marke) {
            int16_t lok = marke;
            int16_t geschw = l.Fahrstufe;
            int16_t richtung = l.Fahrtrichtung;
            Lokleiste_Stand(lok, geschw, richtung);
        } else {
            // A speed above the new step count is lowered to it: 20 becomes 14 when the loco now
            // has 14 steps.
            if (g.AktGeschw > l.Fahrstufen)
                l.Fahrstufe = l.Fahrstufen;
            g.AktGeschw = l.Fahrstufe;
            Fahrpult_Anzeigen(g.AktGeschw);
        }
        l.Bilddatei = f.LokBild_Datei;
        g.Daten_Geaendert = -1;
    }
    // Set before closing, since frmLok_Unload would otherwise undo what was just stored.
    f.Bestaetigt = true;
    Lok_Sicherung_Verwerfen();
    schliessen();
}

// Bestaetigt is not set here, so the unload handler takes the undo path as well.
void sevLok_Abr_Click()
{
    hilfe(frmLok().sevLok_Abr, 76);
    // What the window stored goes back before the loco bar is rebuilt from it.
    Lok_Zuruecknehmen();
    schliessen();
}

} // namespace kvl
