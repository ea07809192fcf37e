/*
 * Runs the operating-data window: it shows one grid per topic and fills the chosen one from the
 * tables. Anz_Zeigen connects the handlers, loads the form if it is closed and then has the Qt
 * view made. A click on a page button switches the grids and calls Anz_Fuellen, which hands over
 * to the topic's own filler. The form's tag carries the chosen page as text, "-1" for none, from
 * the page click to Refresh. The handlers must be connected before the form is loaded, because
 * frmAnz_Load is one of them.
 */
#include "kvl2001/reports/anz_fenster.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/reports/themen.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/texts/texts.h"

#include <QPointer>
#include <QWidget>

#include <array>

namespace kvl {

namespace {

// Help page of each page button, by page.
constexpr std::array<int16_t, Anz_Seiten> seitenHilfe{25, 25, 25, 26, 24, 27, 24, 28, 29, 38, 31, 30};
// Help page of the window as a whole; a click on a page button puts the page's own entry of
// seitenHilfe in its place.
constexpr int16_t fensterHilfe = 24;
// Smallest window (twips); the grids and buttons need this much room.
constexpr int minHoehe = 2600;
// At 15 twips per pixel this is 453 pixels, cut to whole pixels.
constexpr int minBreite = 6800;
constexpr int twipsProPixel = 15;

struct AnzZustand {
    std::function<QWidget*()> fabrik;
    // A QPointer turns null when the widget is destroyed elsewhere, so the deletes below cannot
    // hit a view that is already gone.
    QPointer<QWidget> ansicht;
    // The window state the handlers are connected to (a reset makes a new one).
    const FrmAnz* verbunden = nullptr;
};

AnzZustand& Z()
{
    static AnzZustand z;
    return z;
}

void hilfe(int16_t id) { HilfeID_Zuweisen(frmAnz(), 1, id); }

// Lets waiting events run; without the hook it does nothing.
void ereignisse()
{
    if (mainWindowHooks().DoEvents)
        mainWindowHooks().DoEvents();
}

// Whatever a topic's caption row needs: its format string, then every caption bold.
void kopf(vb::Grid& g, const QString& format)
{
    g.setFormatString(format);
    // Bold goes to the current cell, so the loop walks the columns. The caller must have made row
    // 0 current first, as Anz_Kopf does.
    for (int c = 0; c < g.cols(); ++c) {
        g.setCol(c);
        g.setCellFontBold(true);
    }
}

// An unknown page gives an empty format, which makes Anz_Kopf leave that grid's captions alone.
QString seitenFormat(int seite)
{
    switch (seite) {
    case 8: return LokV_Spalten();
    case 9: return Param_Spalten();
    case 10: return Fpl_Spalten();
    case 11: return Marker_Spalten();
    case 0:
    case 1:
    case 2: return Magn_Spalten();
    case 3: return Kont_Spalten();
    case 4: return Gleis_Spalten();
    case 5: return FSt_Spalten();
    case 6: return Wav_Spalten();
    case 7: return Lok_Spalten();
    default: return {};
    }
}

// Every grid gets the same place, so switching pages needs no new layout. The grid keeps 20 pixels
// left and right and 60 above and below: an inner width of 9000 twips is 600 pixels and gives a
// grid 560 wide.
void geometrie()
{
    FrmAnz& f = frmAnz();
    const int breite = f.scaleWidth() / twipsProPixel;
    const int hoehe = f.scaleHeight() / twipsProPixel;
    for (vb::Grid& g : f.fgrAnz)
        g.move(20, 60, breite - 40, hoehe - 120);
}

void verbinden()
{
    FrmAnz& f = frmAnz();
    // A window made afresh may sit where the one connected before sat; it has
    // no handlers yet, so it is connected too.
    if (Z().verbunden == &f && f.onActivate)
        return;
    // Kept for the comparison above and not used to reach the form. The early return keeps the
    // listener of vsbFNr from being registered twice on the same window.
    Z().verbunden = &f;
    f.onLoad = frmAnz_Load;
    f.onActivate = frmAnz_Activate;
    f.onResize = frmAnz_Resize;
    f.onUnload = frmAnz_QueryUnload;
    f.events.KeyDown = [](int16_t& KeyCode, int16_t&) { frmAnz_KeyDown(KeyCode); };
    f.onClick(frmAnz_Click);
    f.vsbFNr.listen([](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Value)
            vsbFNr_Change();
    });
    f.events.MouseUp = [](int16_t&, int16_t&, float&, float&) { frmAnz_Click(); };
    for (int i = 0; i < Anz_Seiten; ++i)
        f.picAnzTyp[i].onClick([i] { picAnzTyp_Click(i); });
    for (int i = 0; i < 2; ++i) {
        f.sevBOK[i].onClick([i] { sevBOK_Click(i); });
        Knopf_Tasten_Verbinden(f.sevBOK[i]);
    }
}

} // namespace

void Zelle_Fett(int16_t Seite, int16_t& Spalte)
{
    vb::Grid& g = frmAnz().fgrAnz[static_cast<std::size_t>(Seite)];
    g.setCol(Spalte);
    g.setCellForeColor(0);
    g.setCellFontBold(true);
}

// With one row and row 0 current, the grid grows to two rows and row 1 becomes current. The row
// must exist before setRow moves to it.
void Anz_Naechste_Zeile(vb::Grid& grid)
{
    if (grid.rows() == grid.row() + 1)
        grid.setRows(grid.rows() + 1);
    grid.setRow(grid.row() + 1);
}

void Anz_Fuellen(int16_t& Seite)
{
    if (Seite < 0 || Seite >= Anz_Seiten)
        return;
    FrmAnz& f = frmAnz();
    f.setMousePointer(vbHourglass);
    // Cuts the grid back to its caption row, so entries of an earlier filling do not stay below
    // the new ones.
    f.fgrAnz[static_cast<std::size_t>(Seite)].setRows(1);
    switch (Seite) {
    case 8: LokV_Seite_Fuellen(); break;
    case 9: Param_Seite_Fuellen(); break;
    case 10: Fpl_Seite_Fuellen(); break;
    case 11: Marker_Seite_Fuellen(); break;
    case 0:
    case 1:
    // Three pages share one filler, which gets the page number to tell them apart.
    case 2: Magn_Seite_Fuellen(Seite); break;
    case 3: Kont_Seite_Fuellen(); break;
    case 4: Gleis_Seite_Fuellen(); break;
    case 5: FSt_Seite_Fuellen(); break;
    case 6: Wav_Seite_Fuellen(); break;
    case 7: Lok_Seite_Fuellen(); break;
    default: break; // the further topics bring their own pages
    }
    f.setMousePointer(vbDefault);
}

void Anz_Kopf()
{
    FrmAnz& f = frmAnz();
    const Texte& t = Txt();
    f.sevBOK[0].setCaption(t.Schliessen);
    f.sevBOK[1].setCaption(t.Aktualisieren);
    geometrie();
    for (int i = 0; i < Anz_Seiten; ++i) {
        vb::Grid& g = f.fgrAnz[static_cast<std::size_t>(i)];
        f.picAnzTyp[i].setToolTip(G().Seiten_Titel(i));
        // The alignment and the captions go to the current cell, so row 0 and column 0 are chosen
        // before them.
        g.setRow(0);
        g.setCol(0);
        g.setCellAlignment(vb::flexAlignCenterCenter);
        const QString format = seitenFormat(i);
        if (!format.isEmpty())
            kopf(g, format);
    }
    hilfe(fensterHilfe);
}

void frmAnz_Load()
{
    FrmAnz& f = frmAnz();
    // A window loaded anew shows no page, as at its first load.
    f.setTag(QStringLiteral("-1"));
    for (int i = 0; i < Anz_Seiten; ++i) {
        f.fgrAnz[static_cast<std::size_t>(i)].setVisible(false);
        f.picAnzTyp[i].setTag(QStringLiteral("0"));
        f.picAnzTyp[i].setPicture(frmAbl().imgAnz_off[i].picture());
    }
    f.vsbFNr.setVisible(false);
    f.lblFNr.setVisible(false);
    f.lblAuswahl.setCaption(QString());
    const FrmKVL& m = frmKVL();
    f.setCaption(QStringLiteral("  ") + m.MenDok.caption() + QStringLiteral(" - ") + m.DokMen[0].caption());
    Fenster_OnTop(f);
    hilfe(fensterHilfe);
}

// The captions are written again at each activation, so texts changed in the meantime show up
// without loading the window anew.
void frmAnz_Activate()
{
    Anz_Kopf();
    hilfe(fensterHilfe);
}

void frmAnz_Click() { hilfe(fensterHilfe); }

void frmAnz_KeyDown(int16_t& KeyCode) { Hilfe_Taste(frmAnz(), KeyCode); }

void frmAnz_QueryUnload() { Hilfe_Schliessen(); }

void frmAnz_Resize()
{
    FrmAnz& f = frmAnz();
    if (f.windowState() == vbMinimized)
        return;
    // Too small a window is set back to its minimum first, since the layout below reads the size
    // again.
    if (f.height() < minHoehe)
        f.setHeight(minHoehe);
    if (f.width() < minBreite)
        f.setWidth(minBreite);
    geometrie();
    const int breite = f.scaleWidth() / twipsProPixel;
    const int hoehe = f.scaleHeight() / twipsProPixel;
    f.Linie[0].setWidth(breite - f.Linie[0].left());
    // The line lies 10 pixels below the grids, which end 60 above the bottom edge; the buttons
    // follow 4 pixels under it.
    f.Linie[1].move(f.Linie[1].left(), hoehe - 50, breite - f.Linie[1].left(), 0);
    const int rechts = f.Linie[1].left() + f.Linie[1].width();
    for (int i = 0; i < 2; ++i)
        f.sevBOK[i].setTop(f.Linie[1].top() + 4);
    // The second line reaches the right edge of the window, so the button ends 20 pixels before
    // it, level with the grids.
    f.sevBOK[0].setLeft(rechts - 20 - f.sevBOK[0].width());
    // The selector runs over negative values: with 5 for AnzFpl its lowest value is -5.
    f.vsbFNr.setMin(static_cast<int>(-G().AnzFpl));
    hilfe(fensterHilfe);
}

void picAnzTyp_Click(int Index)
{
    FrmAnz& f = frmAnz();
    auto& g = G();
    g.HilfeID = seitenHilfe[static_cast<std::size_t>(Index)];
    // The tag is "-1" until the loop reaches the chosen page and writes its number.
    f.setTag(QStringLiteral("-1"));
    for (int i = 0; i < Anz_Seiten; ++i) {
        vb::Grid& grid = f.fgrAnz[static_cast<std::size_t>(i)];
        if (i == Index) {
            f.picAnzTyp[i].setTag(QStringLiteral("1"));
            f.picAnzTyp[i].setPicture(frmAbl().imgAnz_on[i].picture());
            grid.setVisible(true);
            f.lblAuswahl.setCaption(g.Seiten_Titel(i));
            f.setTag(QString::number(i));
        } else {
            grid.setVisible(false);
            f.picAnzTyp[i].setTag(QStringLiteral("0"));
            f.picAnzTyp[i].setPicture(frmAbl().imgAnz_off[i].picture());
        }
    }
    f.vsbFNr.setVisible(Index == 10);
    f.lblFNr.setVisible(Index == 10);
    // Waiting events run before the filling starts, so the new page can appear before a long table
    // is read.
    ereignisse();
    int16_t seite = static_cast<int16_t>(Index);
    Anz_Fuellen(seite);
}

void sevBOK_Click(int Index)
{
    FrmAnz& f = frmAnz();
    if (Index == 1) {
        int16_t seite = static_cast<int16_t>(f.tag().toInt());
        // The tag is -1 while no page is chosen, and Refresh then fills nothing.
        if (seite >= 0 && seite <= 6)
            Anz_Fuellen(seite);
        return;
    }
    frmKVL().setMousePointer(vbDefault);
    f.unload();
}

void sevBOK_KeyPress(int Index, int16_t& KeyAscii) { Knopf_Taste(frmAnz().sevBOK[Index], KeyAscii); }

void Anz_Ansicht_Setzen(std::function<QWidget*()> fabrik)
{
    // The old view goes first, as it came from the factory being replaced; deleting a null pointer
    // does nothing.
    delete Z().ansicht.data();
    Z().fabrik = std::move(fabrik);
}

void Anz_Zeigen()
{
    FrmAnz& f = frmAnz();
    verbinden();
    if (!f.loaded()) {
        // A view left from before the form was unloaded is removed, and the new one is made after
        // load, so it is built from the loaded state. A window that is still loaded keeps its view
        // and just comes to the front.
        delete Z().ansicht.data();
        f.load();
        if (Z().fabrik)
            Z().ansicht = Z().fabrik();
    }
    f.show();
    f.activate();
}

} // namespace kvl
