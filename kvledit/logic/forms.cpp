/*
 * Builds the editor's windows as plain state and hands out the one set the process works with. The
 * constructors give frames, places and colours; Fenster_Neu makes the set, keeps each window's
 * design and then connects the events. W reaches that set and makes it on first use, while UI
 * holds the hooks that views fill in. Fokus_Setzen and DoEvents go through those hooks and skip
 * one that is not installed.
 */
#include "kvledit/logic/forms.h"

#include "kvledit/logic/eingabe.h"
#include "platform/window_frame.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace kvledit {

KVLEdit_Form::KVLEdit_Form()
    : Fenster(QStringLiteral("KVLEdit"))
{
    // The design's default frame: sizable, with control box and both buttons.
    vb::setWindowFrame(*this, vb::vbSizable, true, true, true);
    // Fields 2 to 7 keep left 0 in this constructor; only 0 and 1 get a column of their own
    // further down.
    for (int i = 0; i < 8; ++i) {
        auto& m = mskTxt[static_cast<std::size_t>(i)];
        m.setName(QStringLiteral("mskTxt%1").arg(i));
        m.move(0, Zeile_Oben, 32, 22);
        m.setBackColor(0xFFFFFF);
    }
    // The design layout; the window is measured in twips, its controls in
    // pixels.
    move(0, 0, 9030, 7230);
    setBackColor(0xC0C0C0);
    grdFahrpl.move(8, 8, 584, 216);
    grdFahrpl.setBackColor(0xFFFFFF);
    lblBemerkung.move(8, 232, 584, 20);
    lblBemerkung.setExtra(QStringLiteral("BorderStyle"), 1);
    mskTxt[0].move(8, Zeile_Oben, 48, 22);
    mskTxt[1].move(64, Zeile_Oben, 32, 22);
    lblLfdNr.move(8, Zeile_Oben + 24, 48, 16);
    lblCode.move(64, Zeile_Oben + 24, 32, 16);
    lblHinweise.move(64, Zeile_Oben + 44, 320, 80);
    lblHinweise.setVisible(false);
    lblHinweise.setExtra(QStringLiteral("AutoSize"), true);
    // Both boxes start at the same place, hidden. The field checks later move txbTxt2 to the left
    // edge of mask 2 and txbTxt3 to that of mask 3 when they replace them.
    for (vb::Control* t : {&txbTxt2, &txbTxt3}) {
        t->move(100, Zeile_Oben, 280, 22);
        t->setBackColor(0xC0FFFF);
        t->setFontBold(true);
        t->setFontSize(11.25);
        t->setVisible(false);
    }
    lblAnmerk.move(8, 372, 220, 16);
    txbStern.move(8, 390, 24, 22);
    txbStern.setText(QStringLiteral("*  "));
    txbStern.setEnabled(false);
    txbStern.setForeColor(0x008000);
    txbAnmerk.move(32, 390, 560, 22);
    txbAnmerk.setForeColor(0x008000);
    txbAnmerk.setFontBold(true);
    // The remark row shows once a command is chosen for a line.
    for (vb::Control* c : {&lblAnmerk, &txbStern, &txbAnmerk})
        c->setVisible(false);
    const std::pair<vb::Control*, uint32_t> knoepfe[] = {{&cmdUeb_leerZ, 0xC0C0C0}, {&cmdHol_Zei, 0xFFFFC0},
                                                         {&cmdUeb_Zei, 0xC0FFC0},   {&cmdEinf_leerZ, 0xC0FFFF},
                                                         {&cmdLoe_Zei, 0xC0C0FF}};
    // A button is 112 wide with a gap of 6, hence the step of 118: the lefts are 8, 126, 244, 362
    // and 480, and the last button ends at 592, level with the grid's right edge.
    int links = 8;
    for (auto [knopf, farbe] : knoepfe) {
        knopf->move(links, 430, 112, 40);
        knopf->setBackColor(farbe);
        links += 118;
    }
    Hilfe_F1.setExtra(QStringLiteral("Shortcut"), QStringLiteral("F1"));
    Hilfe_Info.setExtra(QStringLiteral("Shortcut"), QStringLiteral("Ctrl+A"));
    for (int i = 0; i <= 4; ++i)
        Myfiles[i].setVisible(false);
}

KVLEdit_FPL_Form::KVLEdit_FPL_Form()
    : Fenster(QStringLiteral("KVLEdit_FPL"))
{
    vb::setWindowFrame(*this, vb::vbSizableToolWindow, false);
    lstBefehle.setValue(-1);
}

namespace {

// The search and replace windows' layout, in pixels: each label above its
// text box, the buttons two by two below them.
void Suchfenster_Anlegen(std::initializer_list<std::pair<vb::Control*, vb::Control*>> felder,
                         vb::ControlArray& knoepfe)
{
    // One pair puts the label at 6, its text box at 24 and the buttons at 52; with two pairs the
    // buttons start at 98. Even indexes stand at left 8, odd ones at 130, so button 2 opens a
    // second row at 128.
    int oben = 6;
    for (auto [label, text] : felder) {
        label->move(8, oben, 240, 16);
        text->move(8, oben + 18, 240, 22);
        oben += 46;
    }
    for (int i : knoepfe.indexes())
        knoepfe[i].move(8 + (i % 2) * 122, oben + (i / 2) * 30, 116, 26);
}

} // namespace

KVLEdit_Such_Form::KVLEdit_Such_Form()
    : Fenster(QStringLiteral("KVLEdit_Such"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setVisible(false); // opened on demand
    Suchfenster_Anlegen({{&lblSuchen, &txbSuchtext}}, sevCmdBef);
}

KVLEdit_ZErs_Form::KVLEdit_ZErs_Form()
    : Fenster(QStringLiteral("KVLEdit_ZErs"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setVisible(false); // opened on demand
    Suchfenster_Anlegen({{&lblErs_von, &txbvon_Text}, {&lblErs_nach, &txbnach_Text}}, sevCmdBef);
}

KVLEdit_Info_Form::KVLEdit_Info_Form()
    : Fenster(QStringLiteral("KVLEdit_Info"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setVisible(false); // opened on demand
    setExtra(vb::OnTopExtra, true);
    // No place and no size: the view makes the box its fixed size and
    // centres it on the screen at each opening.
    lblText1.move(16, 16, 388, 40);
    lblText1.setForeColor(0xFF0000);
    lblText1.setBackColor(0xE0E0E0);
    lblText1.setFontBold(true);
    lblText1.setFontSize(12);
    lblVersion.move(64, 72, 300, 40);
    sevOK.setCaption(QStringLiteral("&OK"));
    sevOK.move(160, 140, 100, 28);
}

namespace {
std::unique_ptr<Fenster_Satz>& fenster()
{
    // A static inside the function is ready at the first call, whichever source file makes it.
    static std::unique_ptr<Fenster_Satz> f;
    return f;
}
} // namespace

Fenster_Satz& W()
{
    if (!fenster())
        Fenster_Neu();
    return *fenster();
}

void Fenster_Neu()
{
    vb::DesignRecord entwurf;
    // The old set is destroyed here, so references taken earlier from W() or msk() dangle. The
    // constructors must not call W(): on first use the pointer is still null and Fenster_Neu would
    // be entered again.
    fenster() = std::make_unique<Fenster_Satz>();
    Fenster_Satz& w = *fenster();
    // The designs are kept before the events are connected, so they hold what the constructors
    // set. A window added to Fenster_Satz needs its own line here, with the size of its concrete
    // type.
    w.KVLEdit.keepDesign(entwurf, sizeof(w.KVLEdit));
    w.KVLEdit_FPL.keepDesign(entwurf, sizeof(w.KVLEdit_FPL));
    w.KVLEdit_Such.keepDesign(entwurf, sizeof(w.KVLEdit_Such));
    w.KVLEdit_ZErs.keepDesign(entwurf, sizeof(w.KVLEdit_ZErs));
    w.KVLEdit_Info.keepDesign(entwurf, sizeof(w.KVLEdit_Info));
    Ereignisse_Verbinden(w);
}

Oberflaeche& UI()
{
    static Oberflaeche ui;
    return ui;
}

void Fokus_Setzen(Fenster& fenster, vb::Control& control)
{
    // Set first, so that the view's hook and GotFocus already find the new active control.
    fenster.ActiveControl = &control;
    if (UI().Fokus_Zeigen)
        UI().Fokus_Zeigen(control);
    GotFocus(control);
}

void DoEvents()
{
    if (UI().Ereignisse_Abarbeiten)
        UI().Ereignisse_Abarbeiten();
}

} // namespace kvledit
