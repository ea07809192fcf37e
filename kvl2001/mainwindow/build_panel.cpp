/*
 * Turns palette picks into symbols of the track diagram and serves the build tool bar.
 * Bef_MouseDown selects a symbol and starts a drag. Once a preview stands at Sym_X and Sym_Y,
 * picZeiOK_Click copies that place to Sym_PosX and Sym_PosY, chooses a storing function or an
 * editor dialog by Aufbau_Art and then resets the build mode. The tool bar functions shift, turn
 * or erase the same preview, or redraw the diagram and its grid. Editor_Verbinden ties the
 * handlers to the controls and has to run before they can receive events.
 */
#include "kvl2001/mainwindow/build_panel.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/diagram_handlers.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/diagram/erase_move.h"
#include "kvl2001/diagram/palette.h"
#include "kvl2001/core/colours.h"
#include "kvl2001/drawing/accessory_parts.h"
#include "kvl2001/drawing/circle_sound.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/labels.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/drawing/special_symbols.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/drawing/turntable_counter.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/menu_handlers.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_convert.h"
#include "platform/ui_port.h"
#include "platform/vb_msgbox.h"

#include <QImage>

namespace kvl {

namespace {

// Colours are in BGR order: the highest byte is blue, the lowest red.
constexpr uint32_t kBlau = 0xFF0000;
constexpr uint32_t kRot = 0x0000FF;

void blau() { frmKVL().sevKVLBez.setForeColor(kBlau); }

void hilfe(int16_t id, std::initializer_list<vb::Control*> an)
{
    G().HilfeID = id;
    for (vb::Control* c : an)
        HilfeID_Zuweisen(*c, 1, id);
}

// A basic position may be negative; -3 is drawn as state 3. The negation runs in 64 bits, so
// -32768 reaches toInt16 as 32768.
int16_t betrag(int16_t v) { return v < 0 ? vb::toInt16(-static_cast<long long>(v)) : v; }

void zeichnen(int32_t x, int32_t y, int16_t art, int16_t richtung, int16_t zustand, int16_t variante)
{
    Sym_Zeichnen(diagramPicture(), x, y, art, richtung, zustand, variante);
}

void beschriften(int16_t art, int16_t richtung, int16_t nummer, int32_t x, int32_t y)
{
    int16_t modus = 0;
    Magn_Beschriftung(diagramPicture(), art, richtung, modus, nummer, x, y);
}

// ---- Placing confirmation -------------------------------------------------

// The next record number of the symbol table, or 0 when it is full (then
// the refusal is shown and the preview erased).
int32_t neueNummer(int16_t variante)
{
    auto& g = G();
    auto& z = ZG();
    if (g.Sym_Anzahl >= g.MaxSym) {
        vb::Control& bez = frmKVL().sevKVLBez;
        bez.setForeColor(kRot);
        bez.setCaption(Txt().Max_Anzahl_von_Symbolen);
        zeichnen(z.Sym_PosX, z.Sym_PosY, g.Aufbau_Art, g.Sym_Richtung, 1, variante);
        return 0;
    }
    // A negative count stands for an empty table: -1 and 0 both give record 1, 7 gives 8. The
    // count is raised at once, so the caller must fill the record right away.
    const int32_t n = g.Sym_Anzahl < 0 ? 1 : g.Sym_Anzahl + 1;
    g.Sym_Anzahl = n;
    return n;
}

// Clearing the record first keeps values of an earlier symbol out of fields not set here; the
// caller adds length and text. The code is brought to exactly three characters, so "G" is stored
// with two blanks behind it.
Sym_Satz& neuerSatz(int32_t n, int16_t art)
{
    auto& g = G();
    auto& z = ZG();
    Sym_Satz& s = g.Sym_Tab(n);
    s = Sym_Satz{};
    s.X = z.Sym_PosX;
    s.Y = z.Sym_PosY;
    s.Art = art;
    s.CodeNr = g.Palette_Index;
    s.Richtung = g.Sym_Richtung;
    s.Code = PZ().Aufbau_Code.leftJustified(3, QLatin1Char(' '), true);
    return s;
}

QString tipp() { return frmKVL().Bef.exists(G().Palette_Index) ? frmKVL().Bef[G().Palette_Index].toolTip() : QString(); }

// Only a full table returns false, which lets picZeiOK_Click leave the refusal on show. Type 21 is
// named by the straight directions, 22 by the diagonal ones; the other types carry the tool tip
// alone.
bool routenSymbol(int16_t art)
{
    auto& g = G();
    auto& z = ZG();
    hilfe(57, {});
    const int32_t n = neueNummer(z.FSt_Laenge);
    if (n == 0)
        return false;
    zeichnen(z.Sym_PosX, z.Sym_PosY, art, g.Sym_Richtung, 2, z.FSt_Laenge);
    Sym_Satz& s = neuerSatz(n, art);
    s.Laenge = z.FSt_Laenge;
    if (art == 21)
        s.Text = tipp() + QStringLiteral(" (") + g.Richtung_Namen(g.Sym_Richtung) + QStringLiteral(")");
    else if (art == 22)
        s.Text = tipp() + QStringLiteral(" (") + g.Diagonal_Namen(g.Sym_Richtung) + QStringLiteral(")");
    else
        s.Text = tipp();
    g.AnlageVorhanden = -1;
    return true;
}

// Nothing is drawn here on success: the preview stays as the picture and only its record is added.
bool gleis(int16_t art)
{
    auto& g = G();
    hilfe(51, {});
    const int32_t n = neueNummer(ZG().Sym_Variante);
    if (n == 0)
        return false;
    Sym_Satz& s = neuerSatz(n, art);
    s.Laenge = g.Sym_Laenge;
    s.Text = g.Sym_Namen(art) + QStringLiteral(" ") + Txt().Laenge + vorzeichenZahl(s.Laenge) + QStringLiteral(" (")
             + g.Richtung_Namen(g.Sym_Richtung) + QStringLiteral(")");
    g.AnlageVorhanden = -1;
    return true;
}

// Two name tables take turns: even numbers read Richtung_Namen at r * 3 / 2, odd ones
// Diagonal_Namen at (r + 1) * 3 / 2, where 12 becomes 0. So 4 gives Richtung_Namen(6), 3 gives
// Diagonal_Namen(6) and 7 gives Diagonal_Namen(0).
QString sonderRichtung(int16_t r)
{
    auto& g = G();
    switch (r) {
    case 0: return g.Richtung_Namen(0);
    case 1: return g.Diagonal_Namen(3);
    case 2: return g.Richtung_Namen(3);
    case 3: return g.Diagonal_Namen(6);
    case 4: return g.Richtung_Namen(6);
    case 5: return g.Diagonal_Namen(9);
    case 6: return g.Richtung_Namen(9);
    default: return g.Diagonal_Namen(0);
    }
}

bool sonderzeichen()
{
    auto& g = G();
    hilfe(51, {});
    const int32_t n = neueNummer(ZG().Sym_Variante);
    if (n == 0)
        return false;
    hilfe(66, {&frmKVL()});
    const SonderZ_Daten& d = PZ().SonderZ_Satz;
    // neuerSatz fills in the general build values, so direction and code are written over from the
    // special symbol's own settings. Type 31 gets the code Z01, type 42 gets Z12.
    Sym_Satz& s = neuerSatz(n, d.Art);
    s.Richtung = d.Richtung;
    s.Laenge = d.Groesse;
    s.Param1 = d.Breite;
    s.Param2 = d.Farbe;
    s.Code = QStringLiteral("Z%1").arg(d.Art - 30, 2, 10, QLatin1Char('0'));
    if (d.Art == 42)
        s.Text = d.Text.left(60);
    else if (d.Art <= 36)
        s.Text = g.Sym_Namen(d.Art) + QStringLiteral(" (") + sonderRichtung(d.Richtung) + QStringLiteral(")");
    else
        s.Text = g.Sym_Namen(d.Art);
    g.AnlageVorhanden = -1;
    return true;
}

// Success is read from Kont_OK and Akt_KontNr, so both are cleared first; a cancelled dialog or an
// unset hook then ends in the else branch, which wipes the preview.
void kontakt()
{
    auto& g = G();
    auto& z = ZG();
    auto& e = ED();
    hilfe(68, {});
    e.Kont_OK = 0;
    e.Akt_KontNr = 0;
    if (g.Aufbau_Art == 3) {
        // The contact dialog stores the symbol number with the contact.
        const int16_t basis = vb::toInt16(g.SymCode_Basis(g.Palette_Index));
        // With basis 20 a contact of length 1 gets number 24, other lengths get 20.
        g.Palette_Index = z.Kont_Laenge == 1 ? vb::add16(basis, 4) : basis;
    }
    if (editorHooks().Kont_Dialog)
        editorHooks().Kont_Dialog();
    if (e.Kont_OK == -1 && e.Akt_KontNr > 0) {
        const Kont_Satz& k = g.Kont_Tab(e.Akt_KontNr);
        zeichnen(k.X, k.Y, k.Art, k.Richtung, k.I_St, z.Kont_Laenge);
        beschriften(g.Aufbau_Art, k.Richtung, e.Akt_KontNr, k.X, k.Y);
    } else {
        zeichnen(z.Sym_PosX, z.Sym_PosY, g.Aufbau_Art, g.Sym_Richtung, 1, z.Kont_Laenge);
    }
}

// As in kontakt, the dialog answers through two fields cleared beforehand, and without a stored
// accessory the preview is wiped.
void magnet()
{
    auto& g = G();
    auto& z = ZG();
    auto& e = ED();
    e.Magn_OK = 0;
    e.MagNr = 0;
    hilfe(g.Aufbau_Art == 14 ? 55 : 53, {});
    if (editorHooks().Magn_Dialog)
        editorHooks().Magn_Dialog();
    if (e.Magn_OK != -1 || e.MagNr <= 0) {
        zeichnen(z.Sym_PosX, z.Sym_PosY, g.Aufbau_Art, g.Sym_Richtung, 1, z.Sym_Variante);
        return;
    }
    const int16_t n = e.MagNr;
    // A negative basic position is handed on as the variant, others give 0: -2 stays -2, 3 becomes
    // 0.
    z.Sym_Variante = g.Mag_Tab(n).Grundstellung < 0 ? g.Mag_Tab(n).Grundstellung : int16_t(0);
    const VS_Satz& vs = g.VS_Tab(n);
    // An accessory of type 13 coupled to its own negated number takes its look from VS_Tab and is
    // finished here.
    if (g.Mag_Tab(n).KoppelMag == -n && vs.Art == 13 && g.Aufbau_Art == 13) {
        zeichnen(z.Sym_PosX, z.Sym_PosY, vs.Art, vs.Richtung, betrag(vs.Grundstellung), z.Sym_Variante);
        beschriften(g.Aufbau_Art, vs.Richtung, n, z.Sym_PosX, z.Sym_PosY);
        return;
    }
    // Each accessory has two part records: number 5 owns 9 and 10, and basic position 3 picks 9,
    // others 10.
    const int j = g.Mag_Tab(n).Grundstellung == 3 ? 2 * n - 1 : 2 * n;
    if (g.Mag_Teil_Tab(j).Code.startsWith(QLatin1String("ME"))) {
        e.Teil_Geladen = 0;
        int16_t nr = n;
        int16_t teil = g.Mag_Tab(n).Grundstellung;
        Magn_Teil_Laden(nr, teil, e.Teil_Geladen);
        z.Akt_Teil = g.Mag_Tab(n).Grundstellung;
        const Mag_Satz& a = g.Mag_Tab(n);
        // Drawn at the accessory's own place, first in state 0 and then in its basic position; the
        // calls after this block use the preview's place.
        zeichnen(a.X, a.Y, a.Art, a.Richtung, 0, 0);
        zeichnen(a.X, a.Y, a.Art, a.Richtung, betrag(a.Grundstellung), 0);
        beschriften(a.Art, a.Richtung, n, a.X, a.Y);
    }
    const Mag_Satz& a = g.Mag_Tab(n);
    zeichnen(z.Sym_PosX, z.Sym_PosY, a.Art, a.Richtung, betrag(a.Grundstellung), z.Sym_Variante);
    beschriften(g.Aufbau_Art, a.Richtung, n, z.Sym_PosX, z.Sym_PosY);
}

// The frame is drawn before the start value and the label. If the dialog ends without a counter,
// the preview is erased.
void zaehler()
{
    auto& g = G();
    auto& e = ED();
    hilfe(56, {});
    e.Magn_OK = 0;
    e.MagNr = 0;
    if (editorHooks().Zaehl_Dialog)
        editorHooks().Zaehl_Dialog();
    if (e.Magn_OK == -1 && e.MagNr > 0) {
        Mag_Satz& m = g.Mag_Tab(e.MagNr);
        Zae_Rahmen(diagramPicture(), m.X, m.Y, m.Grundstellung);
        int16_t marke = 0;
        Zei_Zae(diagramPicture(), vb::toInt16(m.X), vb::toInt16(m.Y), m.ZaehlerStart, marke);
        beschriften(27, 0, e.MagNr, m.X, m.Y);
    } else {
        Sym_Radieren(27);
    }
}

void bauBefehleFreigeben()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    if (g.AnlageVorhanden != -1 && g.Sym_Anzahl <= 0)
        return;
    // Both entries still disabled means the first symbol since they were locked, so the block runs
    // once and later symbols skip it.
    if (!f.AblMen[0].enabled() && !f.AblMen[1].enabled()) {
        f.AblMen[0].setEnabled(true);
        if (g.Fpl_Betrieb == 1) {
            f.EinlMen[2].setEnabled(true);
            for (int i = 0; i <= 4; ++i)
                f.MySchedules[i].setVisible(!f.MySchedules[i].caption().trimmed().isEmpty());
        }
        f.chkpMen[0].setEnabled(false);
        f.chkpMen[2].setEnabled(true);
    }
    f.tbAllg.Buttons[8].setVisible(true);
    f.tbAllg.Buttons[5].setVisible(true);
    f.DatMen[6].setEnabled(true);
}

// ---- Build tool bar --------------------------------------------------------

void neuZeichnen()
{
    FrmKVL& f = frmKVL();
    // A full redraw works from the stored symbols and would lose a preview that waits for
    // confirmation, so it is refused meanwhile.
    if (f.picZeiOK.visible())
        return;
    hilfe(36, {&f.picTools[1], &f});
    // Order matters: the picture is emptied, the background loaded if one is in use, and the
    // symbols drawn on top. The grid is gone afterwards, hence its flag is cleared.
    diagramPicture().setPictureImage(QImage());
    if (G().Grafik_Flag == -1 && mainWindowHooks().Hintergrundbild_Laden)
        mainWindowHooks().Hintergrundbild_Laden();
    HF().Gitter_Ein = 0;
    Gleisbild_Zeichnen(0);
}

void gitter()
{
    FrmKVL& f = frmKVL();
    hilfe(36, {&frmAbl().picGlBild, &f.picTools[1]});
    // The grid is removed by a full redraw, so switching it off waits until no preview is pending;
    // switching it on just adds lines.
    if (HF().Gitter_Ein == -1) {
        if (f.picZeiOK.visible())
            return;
        diagramPicture().setPictureImage(QImage());
        if (G().Grafik_Flag == -1 && mainWindowHooks().Hintergrundbild_Laden)
            mainWindowHooks().Hintergrundbild_Laden();
        Gleisbild_Zeichnen(0);
        HF().Gitter_Ein = 0;
    } else {
        KVLGitter();
        HF().Gitter_Ein = -1;
    }
}

// Buttons 4, 5, 6 and 7 move the preview right, left, up and down: erase it at the old place,
// change the position, draw it again by type.
void schieben(int knopf)
{
    auto& g = G();
    auto& z = ZG();
    hilfe(47, {&frmAbl().picGlBild, &frmKVL().picTools[1]});
    // The test reckons with 8 units whatever the step. With Raster_Breite 800, X = 791 may still
    // go right and 792 may not; going left needs at least X = 9, which a step of 8 brings to 1.
    const bool erlaubt = knopf == 4   ? g.Sym_X + 8 < g.Raster_Breite
                         : knopf == 5 ? g.Sym_X >= 9
                         : knopf == 6 ? g.Sym_Y >= 9
                                      : g.Sym_Y + 8 < g.Raster_Hoehe;
    if (!erlaubt)
        return;
    const int16_t art = g.Aufbau_Art;
    // Saved across Sym_Radieren and set again, because the drawing below still needs the preview's
    // lengths.
    const int16_t symLaenge = g.Sym_Laenge, kontLaenge = z.Kont_Laenge, fstLaenge = z.FSt_Laenge;
    Sym_Radieren(art);
    g.Sym_Laenge = symLaenge;
    z.Kont_Laenge = kontLaenge;
    z.FSt_Laenge = fstLaenge;
    // Special symbols move by 4, others by 8: button 5 takes X from 17 to 13 for type 31 and to 9
    // for type 5.
    const int schritt = (art >= 31 && art <= 42) ? 4 : 8;
    const int vz = (knopf == 4 || knopf == 7) ? 1 : -1;
    const bool waagrecht = knopf == 4 || knopf == 5;
    int32_t& pos = waagrecht ? g.Sym_X : g.Sym_Y;
    int32_t& ziel = waagrecht ? z.Sym_PosX : z.Sym_PosY;
    pos += vz * schritt;
    z.Sym_Zustand = 0;
    vb::PictureBox& pic = diagramPicture();
    bool mitPosition = true;
    if (art == 0 || art == 1) {
        if (symLaenge < 1) {
            pos -= vz * schritt;
            return;
        }
        zeichnen(g.Sym_X, g.Sym_Y, art, g.Sym_Richtung, z.Sym_Zustand, 0);
    } else if (art == 2) {
        zeichnen(g.Sym_X, g.Sym_Y, art, g.Sym_Richtung, z.Sym_Zustand, 0);
        mitPosition = false;
    } else if (art == 3 || art == 4) {
        zeichnen(g.Sym_X, g.Sym_Y, art, g.Sym_Richtung, z.Sym_Zustand, z.Kont_Laenge);
    } else if (art == 17 || art == 18 || art == 19 || art == 21 || art == 22) {
        zeichnen(g.Sym_X, g.Sym_Y, art, g.Sym_Richtung, z.Sym_Zustand, z.FSt_Laenge);
    } else if (art == 25) {
        Sound_Zeichnen(pic, g.Sym_X, g.Sym_Y);
        mitPosition = false;
    } else if (art == 26) {
        DDS_Zeichnen();
        mitPosition = false;
    } else if (art == 27) {
        Zae_Rahmen(pic, g.Sym_X, g.Sym_Y, 0);
        mitPosition = false;
    } else if (art >= 31 && art <= 42) {
        SonderZ_Daten& d = PZ().SonderZ_Satz;
        SonderZ_Ziel zielFenster = SonderZ_Diagramm();
        SonderZ_Zeichnen(zielFenster, d.Art, Palettenfarbe(d.Farbe), d.Richtung, d.Groesse, d.Breite, d.Text);
        mitPosition = false;
    } else {
        zeichnen(g.Sym_X, g.Sym_Y, art, g.Sym_Richtung, z.Sym_Zustand, 0);
    }
    // The branches that clear mitPosition leave Sym_PosX and Sym_PosY unchanged; picZeiOK_Click
    // copies Sym_X and Sym_Y into them before anything is stored.
    if (mitPosition)
        ziel += vz * 8;
}

void drehen()
{
    auto& g = G();
    if (g.Aufbau_Art == 27)
        return;
    hilfe(47, {&frmKVL().picTools[1], &frmAbl().picGlBild});
    Sym_Drehen();
    // Read after the turn, so a symbol stored next carries the code of the palette index that then
    // holds.
    if (g.Aufbau_Art >= 0)
        PZ().Aufbau_Code = g.SymCode(g.Palette_Index).left(3);
}

// What is erased depends on what is showing: the group handle comes first, then a marked range,
// and only then the single preview.
void loeschen()
{
    auto& g = G();
    auto& e = ED();
    FrmKVL& f = frmKVL();
    FrmAbl& a = frmAbl();
    hilfe(47, {&f.picTools[1], &a.picGlBild});
    if (a.picGrMove.visible()) {
        GrErase();
        g.Daten_Geaendert = -1;
        Aufbau_Modus(0);
        return;
    }
    if (a.picZ_Ecke[4].visible()) {
        const int antwort = vb::MsgBox(Txt().Sollen_Daten_des + QStringLiteral("\n\r") + Txt().Vorgang_ist_nicht_rueckgaengig,
                                       vb::vbYesNoCancel | vb::vbQuestion | vb::vbDefaultButton3 | vb::vbSystemModal,
                                       Txt().Loeschen_Quellbereich);
        g.Antwort = static_cast<int16_t>(antwort);
        // No keeps the marked range as it is. Cancel, the default button, goes on like Yes and
        // takes the frames down, but deletes nothing.
        if (antwort == vb::vbNo)
            return;
        if (antwort == vb::vbYes && editorHooks().Bereich_Bearbeiten)
            editorHooks().Bereich_Bearbeiten(QStringLiteral("L"));
        vb::PictureBox& pic = diagramPicture();
        const int16_t breite = pic.drawWidth();
        const int16_t fuellung = pic.fillStyle();
        pic.setFillStyle(vb::vbFSTransparent);
        pic.setDrawWidth(1);
        auto& r = e.Rahmen;
        // The frame is wiped by drawing the same box in the background colour; corners 1 and 3 lie
        // opposite each other, and the transparent fill leaves the inside alone.
        pic.line(int32_t(r[1].X), int32_t(r[1].Y), int32_t(r[3].X), int32_t(r[3].Y), pic.backColor(), vb::LineForm::B);
        for (int n = 1; n <= 4; ++n) {
            a.picZ_Ecke[n].setVisible(false);
            r[n] = {};
        }
        if (a.picZ_Ecke[0].visible()) {
            a.picZ_Ecke[0].setVisible(false);
            // The target frame stands where the target handle was dropped last.
            pic.line(int32_t(e.Ziel_X), int32_t(e.Ziel_Y), int32_t(e.Ziel_X + e.Rahmen_Breite),
                     int32_t(e.Ziel_Y + e.Rahmen_Hoehe), pic.backColor(), vb::LineForm::B);
        }
        // neuZeichnen clears the grid flag, so the state is kept here and the grid drawn again
        // afterwards.
        const int16_t gitterWar = HF().Gitter_Ein;
        neuZeichnen();
        if (gitterWar == -1) {
            KVLGitter();
            HF().Gitter_Ein = -1;
        }
        if (mainWindowHooks().DoEvents)
            mainWindowHooks().DoEvents();
        e.Rahmen_X = e.Rahmen_Y = e.Rahmen_Breite = e.Rahmen_Hoehe = 0;
        e.Ziel_X = e.Ziel_Y = 0;
        r[0] = {};
        e.Bereich_Schritt = 0;
        f.tbAufb.Buttons[9].setEnabled(false);
        pic.setDrawWidth(breite);
        pic.setFillStyle(fuellung);
    } else {
        Sym_Radieren(g.Aufbau_Art);
        e.Sym_Platziert = 0;
        f.sevKVLBez.setCaption(Txt().Gleiches_oder_neues_Symbol);
    }
    Aufbau_Modus(0);
    a.picGlBild.setEnabled(true);
}

} // namespace

// ---- Palette ---------------------------------------------------------------

void Bef_MouseDown(int16_t Index, int16_t&, int16_t&, float&, float&)
{
    FrmKVL& f = frmKVL();
    hilfe(48, {&frmAbl().picGlBild});
    blau();
    int16_t index = Index;
    Palette_Symbol(index);
    f.sevKVLBez.setCaption(Txt().gewaehlt + f.Bef[Index].toolTip());
    frmAbl().picGlBild.setEnabled(true);
    G().Palette_Index = Index;
    f.Bef[Index].Drag(vb::vbBeginDrag);
}

void Bef_MouseMove(int16_t, int16_t&, int16_t&, float&, float&)
{
    vb::Control& tipp = frmAbl().sevToolTip;
    tipp.setVisible(false);
    tipp.setCaption(QString());
}

// Releasing the mouse button over the palette must end the drag that the press began.
void Bef_MouseUp(int16_t Index, int16_t&, int16_t&, float&, float&) { frmKVL().Bef[Index].Drag(vb::vbCancelDrag); }

void picZeiOK_Click()
{
    auto& g = G();
    auto& z = ZG();
    FrmKVL& f = frmKVL();
    FrmAbl& a = frmAbl();
    f.picZeiOK.setPicture(a.imgZeiOK_on.picture());
    blau();
    z.Sym_PosX = g.Sym_X;
    z.Sym_PosY = g.Sym_Y;
    f.EinlMen[4].setEnabled(false);

    const int16_t art = g.Aufbau_Art;
    // Turns false only when the symbol table is full, so that the red refusal stays on show;
    // dialog types leave it true, even when cancelled.
    bool gespeichert = true;
    if (art == 17 || art == 18 || art == 19 || art == 21 || art == 22) {
        gespeichert = routenSymbol(art);
    } else if (art >= 0 && art <= 2) {
        gespeichert = gleis(art);
    } else if (art >= 30 && art <= 42) {
        gespeichert = sonderzeichen();
    } else if (art == 3 || art == 4) {
        kontakt();
    } else if ((art >= 5 && art <= 14) || art == 28) {
        magnet();
    } else if (art == 25) {
        hilfe(64, {});
        z.Akt_WavNr = 0;
        // With no dialog to store the symbol, its preview is erased.
        if (editorHooks().Wav_Dialog)
            editorHooks().Wav_Dialog();
        else
            Sym_Radieren(25);
    } else if (art == 26) {
        hilfe(65, {});
        if (editorHooks().DDs_Dialog)
            editorHooks().DDs_Dialog();
        else
            Sym_Radieren(26);
    } else if (art == 27) {
        zaehler();
    }
    if (gespeichert)
        f.sevKVLBez.setCaption(Txt().Gleiches_oder_neues_Symbol);

    Aufbau_Modus(0);
    f.picZeiOK.setPicture(a.imgZeiOK_off.picture());
    ED().Sym_Platziert = 0;
    g.Sym_Laenge = 1;
    g.Daten_Geaendert = -1;
    // Runs last because it looks at the symbol count and the layout mark that storing changes.
    bauBefehleFreigeben();
}

void picZeiOK_KeyDown(int16_t& KeyCode, int16_t& Shift)
{
    if (editorHooks().Tasten_Befehl)
        editorHooks().Tasten_Befehl(KeyCode, Shift);
}

// ---- Find tool --------------------------------------------------------------

void picSuch_MouseDown(int16_t&, int16_t&, float&, float&)
{
    FrmKVL& f = frmKVL();
    frmAbl().picGrMove.setVisible(false);
    hilfe(47, {&f.picTools[1], &frmAbl().picGlBild});
    blau();
    f.sevKVLBez.setCaption(Txt().Bitte_zum_Symbol_im_Gleisbild);
    frmAbl().picGlBild.setEnabled(true);
    f.picSuch.setTag(QStringLiteral("picSuch"));
    f.picSuch.Drag(vb::vbBeginDrag);
}

// Dropped back on its own button, the search loses its prompt; other sources leave the message
// alone.
void picSuch_DragDrop(vb::Control& Source)
{
    hilfe(47, {&frmKVL().picSuch, &frmAbl().picGlBild});
    if (Source.name() == QLatin1String("picSuch"))
        frmKVL().sevKVLBez.setCaption(QString());
}

// ---- Build tool bar ---------------------------------------------------------

void tbAufb_ButtonClick(int Button)
{
    blau();
    // Number 3 has no action, and Editor_Verbinden registers no handler for it.
    switch (Button) {
    case 1: neuZeichnen(); break;
    case 2: gitter(); break;
    case 4:
    case 5:
    case 6:
    case 7: schieben(Button); break;
    case 8: drehen(); break;
    case 9: loeschen(); break;
    default: break;
    }
}

// Lines stand 8 apart, the usual step of schieben. Gitter_Ein is not touched, so callers set it
// themselves. The line width is restored, while the draw style stays 0.
void KVLGitter()
{
    auto& g = G();
    vb::PictureBox& pic = diagramPicture();
    const int16_t breite = pic.drawWidth();
    pic.setDrawWidth(1);
    pic.setDrawStyle(0);
    for (int32_t y = 0; y <= g.Raster_Hoehe; y += 8)
        pic.line(1, y, g.Raster_Breite, y, 0x000080);
    for (int32_t x = 0; x <= g.Raster_Breite; x += 8)
        pic.line(x, 1, x, g.Raster_Hoehe, 0x000080);
    pic.setDrawWidth(breite);
}

// Moves the diagram window behind the main window's view: indexes 1 and 3 show the right edge, 2
// and 3 the lower edge, 0 the upper left corner.
void sevBildPos_Click(int Index)
{
    FrmKVL& f = frmKVL();
    FrmAbl& a = frmAbl();
    if (Index < 0 || Index > 3)
        return;
    hilfe(46, {&f.sevBildPos[Index]});
    const int32_t L0 = a.scaleLeft();
    const int32_t T0 = a.scaleTop();
    // With a picture 2000 wide and 1000 visible this gives 1024, so Left becomes -1024.
    const int32_t R = a.picGlBild.width() - f.scaleWidth() + 24;
    const bool lauf = f.picTools[4].visible();
    int32_t B = a.picGlBild.height() - f.scaleHeight() - f.picTools[4].height() + 225;
    if (lauf)
        B -= 578;
    // With picTools[4] showing, its height cancels out. Picture 1500, view 800, bars 3 and 4 at 40
    // and 60: B = 865 - 578 = 287 and Top = -287 - 40 - 60 = -387.
    const int32_t Tb = lauf ? -B - f.picTools[3].height() - f.picTools[4].height()
                            : -B - f.picTools[2].height() - f.tbAufb.height();
    const bool rechts = Index == 1 || Index == 3;
    const bool unten = Index == 2 || Index == 3;
    a.setLeft(rechts ? -R : L0);
    a.setTop(unten ? Tb : T0);
}

// ---- Connection -------------------------------------------------------------

void Editor_Verbinden()
{
    FrmKVL& f = frmKVL();
    for (int i : f.Bef.indexes()) {
        vb::Control& b = f.Bef[i];
        // The handlers capture this number by value, since the loop variable is gone by the time
        // an event comes.
        const auto index = static_cast<int16_t>(i);
        b.events.MouseDown = [index](int16_t& k, int16_t& s, float& x, float& y) { Bef_MouseDown(index, k, s, x, y); };
        b.events.MouseMove = [index](int16_t& k, int16_t& s, float& x, float& y) { Bef_MouseMove(index, k, s, x, y); };
        b.events.MouseUp = [index](int16_t& k, int16_t& s, float& x, float& y) { Bef_MouseUp(index, k, s, x, y); };
    }
    Palette_Freigeben();
    f.picZeiOK.onClick(picZeiOK_Click);
    f.picZeiOK.events.KeyDown = picZeiOK_KeyDown;
    f.picSuch.events.MouseDown = picSuch_MouseDown;
    f.picSuch.events.DragDrop = [](vb::Control& s, float&, float&) { picSuch_DragDrop(s); };
    f.tbAufb.events.MouseMove = [](int16_t&, int16_t&, float&, float&) {
        frmAbl().sevToolTip.setVisible(false);
        frmAbl().sevToolTip.setCaption(QString());
    };
    for (int i = 0; i <= 3; ++i) {
        f.sevBildPos[i].events.KeyDown = [](int16_t& k, int16_t& s) {
            // Tested at each key press, so the hook may be set after the connection is made.
            if (editorHooks().Tasten_Befehl)
                editorHooks().Tasten_Befehl(k, s);
        };
    }
    // The buttons' clicks reach their handlers through the menu registry,
    // which also lets the view enable them.
    Menue_Handler_Setzen(f.tbAufb.Buttons.name(), tbAufb_ButtonClick, {1, 2, 4, 5, 6, 7, 8, 9});
    Menue_Handler_Setzen(f.sevBildPos.name(), sevBildPos_Click, {0, 1, 2, 3});
    frmAbl_Ereignisse_Verbinden();
}

} // namespace kvl
