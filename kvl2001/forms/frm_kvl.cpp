/*
 * Builds the designed start state of the main window and lays out its tool panels. The constructor
 * fills menus, panels, palette and timers in turn, aligns the panels once and only then installs
 * the listeners that repeat the alignment, so set-up changes do not trigger it. From then on a
 * change of inner size or of a panel's place or visibility leads to alignPanels, which a flag
 * keeps from running inside itself. A separate list pairs the placed controls with their panels.
 */
#include "kvl2001/forms/frm_kvl.h"

#include "kvl2001/forms/button_pictures.h"
#include "kvl2001/forms/forms.h"
#include "platform/window_frame.h"

#include <algorithm>

namespace kvl {

namespace {

const QString kShortcut = QStringLiteral("Shortcut");
// VB draws a menu item whose caption is a single hyphen as a separator line.
const QString kSeparator = QStringLiteral("-");

void separator(vb::Control& c) { c.setCaption(kSeparator); }
void shortcut(vb::Control& c, const char* keys) { c.setExtra(kShortcut, QString::fromLatin1(keys)); }

// Palette groups of four in the two upper rows, by their first index; each
// group is a 2 x 2 square (0 top left, 3 top right, 6 bottom right, 9 bottom
// left).
constexpr int kSquareGroups[] = {0, 8, 16, 20, 28, 32, 40, 44, 48, 52, 56, 72, 100, 104, 120};
// The third row, left to right.
constexpr int kThirdRow[] = {132, 133, 134, 135, 136, 137, 138, 139, 141,
                             142, 143, 144, 145, 146, 147, 148, 149};

// Heights of picTools(0) to picTools(4) in twips; designTop holds running sums of them as
// literals, so both must change together.
constexpr int kPanelHeight[] = {520, 510, 1115, 740, 1230};

} // namespace

FrmKVL::FrmKVL()
    : FormState(QStringLiteral("frmKVL"))
    , tbAllg(QStringLiteral("tbAllg"),
             {QStringLiteral("New"), QString(), QStringLiteral("Open"), QStringLiteral("Save"),
              QStringLiteral("Save_as"), QString(), QStringLiteral("Aufb"), QStringLiteral("Abl"),
              QStringLiteral("Data"), QStringLiteral("Print"), QString(), QStringLiteral("Help"),
              QString(), QStringLiteral("Lok"), QStringLiteral("LoV"), QStringLiteral("Uhr"),
              QString(), QStringLiteral("DT"), QStringLiteral("Dec")})
    , tbAufb(QStringLiteral("tbAufb"),
             {QStringLiteral("Neuz"), QStringLiteral("Gitter"), QString(), QStringLiteral("Right"),
              QStringLiteral("Left"), QStringLiteral("Up"), QStringLiteral("Down"),
              QStringLiteral("Dreh"), QStringLiteral("Loesch")})
{
    // The design's default frame: sizable, with control box and both buttons.
    vb::setWindowFrame(*this, vb::vbSizable, true, true, true);
    // The main window fills the screen from its top left corner.
    setStartsCentred(false);
    // The MDI parent: dark blue, maximised, hidden until its load shows it.
    setBackColor(0xC00000);
    setWindowState(vbMaximized);
    move(0, 0, DesignWidth, DesignHeight);
    // Borders, caption and menu bar as designed; the view keeps them true.
    setFrame(120, 810);
    setExtra(QStringLiteral("Icon"), QStringLiteral("KVL2001"));
    designMenus();
    designPanels();
    designPalette();
    designTimers();
    alignPanels();
    // As the window system does: aligned panels are laid out again whenever
    // the window's inner size or a panel's visibility, top or height changes.
    onAlign = [this] { alignPanels(); };
    // The guard skips the changes alignPanels makes itself. Each lambda holds this, so the form
    // must stay at its address.
    for (int i = 0; i <= 4; ++i)
        picTools[i].listen([this](vb::Control&, vb::Prop p) {
            if ((p == vb::Prop::Visible || p == vb::Prop::Geometry) && !aligning_)
                alignPanels();
        });
}

void FrmKVL::designMenus()
{
    // Design captions are empty: the text tables set every caption.
    separator(DatMen[3]);
    separator(DatMen[8]);
    separator(EinlMen[1]);
    separator(EinlMen[3]);
    separator(SichMen[1]);
    separator(chkpMen[1]);
    separator(MyFiles[0]);
    separator(MySchedules[0]);
    separator(OptMen[3]);

    shortcut(DatMen[0], "Ctrl+N");
    shortcut(DatMen[1], "F2");
    shortcut(DatMen[2], "Ctrl+L");
    shortcut(SichMen[0], "Ctrl+S");
    shortcut(DatMen[9], "Ctrl+E");
    shortcut(AblMen[0], "F6");
    shortcut(AblMen[1], "F7");
    shortcut(DokMen[0], "Ctrl+D");
    shortcut(DokMen[1], "Ctrl+P");
    shortcut(OptMen[2], "Ctrl+T");
    shortcut(OptMen[4], "Ctrl+I");

    // Submenus hang below these items.
    DatMen[4].setExtra(QStringLiteral("Submenu"), QStringLiteral("EinlMen"));
    DatMen[6].setExtra(QStringLiteral("Submenu"), QStringLiteral("SichMen"));
    DatMen[7].setExtra(QStringLiteral("Submenu"), QStringLiteral("chkpMen"));

    DatMen[5].setVisible(false);
    DatMen[6].setEnabled(false);
    SichMen[2].setVisible(false);
    chkpMen[2].setEnabled(false);
    // Runs from 0, so the separator is hidden together with the entries.
    for (int i = 0; i <= 4; ++i)
        MySchedules[i].setVisible(false);
    for (int i = 0; i <= 2; ++i)
        AblMen[i].setEnabled(false);
    DokMen[2].setVisible(false);
    DokMen[2].setEnabled(false);
    OptMen[2].setChecked(true);
    OptMen[8].setEnabled(false);
    OptMen[10].setVisible(false);
}

// Gives the top each panel has with all of them shown: 520, then 520 + 510 = 1030, then 1030 +
// 1115 = 2145. The bottom one is 10455 - 810 - 1230 = 8415, where 810 is the second value given to
// setFrame. An index outside 0 to 4 also gets the bottom panel's top.
int FrmKVL::designTop(int i)
{
    // Stacked as designed; the bottom panel on the designed inner height.
    switch (i) {
    case 0: return 0;
    case 1: return 520;
    case 2: return 1030;
    case 3: return 2145;
    default: return DesignHeight - 810 - kPanelHeight[4];
    }
}

void FrmKVL::designPanels()
{
    for (int i = 0; i <= 4; ++i) {
        // The inner width is the design width less the 120 given to setFrame: 17985. Panels that
        // start hidden still get their designed top, because alignPanels later sorts by it.
        picTools[i].move(0, designTop(i), DesignWidth - 120, kPanelHeight[i]);
        picTools[i].setVisible(i == 0);
    }
    picTools[0].setBackColor(0xC0C0C0);
    picTools[1].setBackColor(0x808080);
    picTools[2].setBackColor(0x808080);
    picTools[3].setBackColor(0xC0C0C0);
    picTools[4].setBackColor(0x000000);
    // Controls on this panel are placed in pixels, while the panel's own top and height stay in
    // twips.
    picTools[3].setExtra(QStringLiteral("ScaleMode"), QStringLiteral("Pixel"));

    // picTools(0)
    tbAllg.move(0, 0, 7200, 480);
    imlToolbarIcons[0].setVisible(false);
    imlToolbarIcons[1].setVisible(false);
    picFrei.move(6300, 60, 300, 300);
    picNothalt.move(6650, 60, 300, 300);
    picNotaus.move(7000, 60, 300, 300);
    for (vb::Control* c : {&picFrei, &picNothalt, &picNotaus})
        c->setVisible(false);
    txbUhr.move(7350, 45, 1050, 420);
    txbUhr.setText(QStringLiteral("00:00"));
    txbUhr.setFontName(QStringLiteral("Arial"));
    txbUhr.setFontSize(14.25);
    txbUhr.setFontBold(true);
    txbUhr.setForeColor(0xFF0000);
    txbUhr.setBackColor(0x80FFFF);
    lblHinweis.move(8550, 90, 4800, 330);
    lblHinweis.setBackColor(0xC0C0C0);
    // Set from the right: 18105 - 120 - 1300 - 60 = 16625, so it ends 60 twips short of the inner
    // edge.
    labBstPos.move(DesignWidth - 120 - 1300 - 60, 110, 1300, 300);
    labBstPos.setBackColor(0xC0C0C0);
    sevBildPos[0].move(0, 10, 255, 240);
    sevBildPos[1].move(0, 10, 255, 240);
    sevBildPos[2].move(0, 255, 255, 240);
    sevBildPos[3].move(0, 255, 255, 240);

    // picTools(1)
    tbAufb.move(0, 0, 4200, 480);
    picSuch.move(4300, 60, 390, 390);
    picCut.move(4750, 60, 390, 390);
    picZeiOK.move(5200, 60, 390, 390);
    picZeiOK.setVisible(false);
    sevKVLBez.move(7100, 90, 7000, 330);
    sevKVLBez.setForeColor(0xFF0000);
    sevKVLBez.setBackColor(0xFFFFFF);

    // picTools(3), in pixels
    sevLok[0].move(2, 2, 36, 22);
    prbLok[0].move(2, 25, 36, 6);
    prbLok[0].setMax(14);
    slbGSLok[0].move(2, 32, 36, 14);
    slbLok.move(2, 2, 36, 22);
    slbLok.setVisible(false);
    imgLDummy[0].move(2, 2, 36, 22);
    imgLDummy[0].setVisible(false);
    mmTon.setVisible(false);

    // picTools(4): loco panel on the left, run buttons and message line on the right.
    picLokWahl.move(60, 60, 480, 480);
    lblLokNr.move(600, 60, 900, 480);
    imgLokBild.move(1560, 60, 1800, 480);
    slbLokBez.move(60, 600, 3300, 285);
    // The loco-name line also carries the long NOTHALT and GO messages; they
    // are shown whole in its one line, in smaller type where needed.
    slbLokBez.setExtra(QStringLiteral("ShrinkToFit"), true);
    txbPF.move(60, 900, 3300, 285);
    // As high as the panel, so the focus target stays inside it.
    Picture1.move(3420, 0, 2460, kPanelHeight[4]);
    Picture1.setBackColor(0x000000);
    picStop.move(3480, 60, 480, 480);
    sliGSHebel.move(4020, 60, 1800, 420);
    prbGSAnz.move(4020, 500, 1800, 180);
    prbGSAnz.setMax(14);
    lblGeschw.move(4020, 720, 1800, 255);
    for (int k = 1; k <= 3; ++k)
        picStndGS[k].move(3480 + (k - 1) * 600, 990, 540, 210);
    int left = 5940;
    // The order in this list is the order on screen: picAutomatik at 5940, each next one 480
    // further, picF1_F16 last at 9300. A hidden button keeps its slot, so nothing shifts when it
    // is shown.
    for (vb::Control* c : {&picAutomatik, &picUmschalt, &picAuftragLoe, &picAuslKette, &picKette,
                           &picGRST, &picLicht, &picF1_F16}) {
        c->move(left, 60, 420, 420);
        left += 480;
    }
    // Chain mode is on exactly while the fire button is shown.
    picAuslKette.setVisible(false);
    picFpl.move(0, 60, 420, 420);
    picBelegt.move(0, 60, 420, 420);
    picLokTB.move(0, 60, 420, 420);
    lblMagnBez.move(5940, 600, 12000, 285);
    lblMagnBez.setBackColor(0x000000);
    lblMagnBez.setForeColor(0x00FFFF);
    slbAblaufMeldung.move(5940, 900, 9000, 285);
    slbAblaufMeldung.setBackColor(0x000000);
    lblFplName.move(0, 900, 1500, 285);
    lblFplName.setBackColor(0x000000);
    lblFplName.setForeColor(0xFFFFFF);
    vsbFplName.move(0, 900, 255, 285);
    vsbFplName.setMin(-3);
    vsbFplName.setMax(-1);
    vsbFplName.setValue(-1);

    // Faces of the image buttons: a button with two faces starts at rest,
    // the others' faces are named after their controls.
    struct Gesicht { vb::Control* knopf; QLatin1String bild; };
    for (Gesicht g : {Gesicht{&picFrei, Bild::Frei_off}, Gesicht{&picNothalt, Bild::Nothalt_off},
                      Gesicht{&picNotaus, Bild::Notaus_off}, Gesicht{&picZeiOK, Bild::ZeiOK_off},
                      Gesicht{&picFpl, Bild::Fpl_off}, Gesicht{&picBelegt, Bild::Belegt_off},
                      Gesicht{&picLokTB, Bild::LokTB_off}, Gesicht{&picAutomatik, Bild::Automatik_off},
                      Gesicht{&picUmschalt, Bild::Umschalt_D_v}, Gesicht{&picAuftragLoe, Bild::AuftragLoe_D_off},
                      Gesicht{&picAuslKette, Bild::AuslKette_off}, Gesicht{&picKette, Bild::Kette_off},
                      Gesicht{&picGRST, Bild::GRST_off}, Gesicht{&picLicht, Bild::Licht_off},
                      Gesicht{&picF1_F16, Bild::F1_F16_off}, Gesicht{&picLokWahl, Bild::LokWahl_off},
                      Gesicht{&picStop, Bild::Stop_on}})
        g.knopf->setPicture(g.bild);
    for (vb::Control* c : {&picSuch, &picCut})
        c->setPicture(c->name());
    for (int i = 0; i <= 3; ++i)
        sevBildPos[i].setPicture(sevBildPos[i].name());
    for (int k = 1; k <= 3; ++k)
        picStndGS[k].setPicture(picStndGS[k].name());
}

// Creates the palette buttons by index: squares of four with two single buttons beside them, a row
// of 17 below, and three on the build tool-bar panel. That makes 15 x 4 + 2 + 17 + 3 = 82 buttons.
// An index entered in two tables would be loaded and placed twice.
void FrmKVL::designPalette()
{
    auto place = [this](int index, int left, int top, int width, int height) {
        vb::Control& b = Bef.load(index);
        b.move(left, top, width, height);
        b.setPicture(QStringLiteral("Bef_%1").arg(index));
        b.setTag(QStringLiteral("1"));
    };
    // Bounds 0 to -1 make an empty array, so that just the loaded indices exist; there are gaps
    // such as 4 to 7 and 140, so loops must go through indexes().
    Bef.create(QStringLiteral("Bef"), 0, -1);
    int g = 0;
    for (int first : kSquareGroups) {
        // Squares are 600 wide with a gap of 30. The group starting at 16 is the third, g = 2: 16
        // at left 1320, 17 beside it at 1620, 18 below 17 and 19 below 16.
        int left = 60 + g * 630;
        place(first + 0, left, 40, 300, 300);
        place(first + 1, left + 300, 40, 300, 300);
        place(first + 2, left + 300, 340, 300, 300);
        place(first + 3, left, 340, 300, 300);
        ++g;
    }
    // g is now 15, one past the last square, so 154 lands at 9510 and the double-width 153 at
    // 9840.
    place(154, 60 + g * 630, 40, 300, 300);
    place(153, 60 + g * 630 + 330, 40, 600, 300);
    // Places follow the position in the list, not the index: 139 stands at 2370 and 141 directly
    // after it at 2700.
    int k = 0;
    for (int index : kThirdRow)
        place(index, 60 + k++ * 330, 740, 300, 300);
    // On the build tool-bar panel.
    place(150, 5700, 60, 390, 390);
    // 150 to 152 are also the range befPanel maps to picTools(1), so the two must agree.
    place(151, 6150, 60, 390, 390);
    place(152, 6600, 60, 390, 390);
    picDDS_M.move(60, 40, 600, 600);
    picDDS_M.setVisible(false);
}

void FrmKVL::designTimers()
{
    struct T { vb::Control* timer; int interval; };
    // Intervals are in milliseconds; all five timers start disabled, so none ticks before it is
    // enabled.
    for (T t : {T{&trmTimer1, 100}, T{&trmRMZeit, 1000}, T{&trmModellZeit, 1000},
                T{&trmPrLok, 1000}, T{&trmMove, 250}}) {
        t.timer->setInterval(t.interval);
        t.timer->setEnabled(false);
    }
}

void FrmKVL::alignPanels()
{
    if (aligning_)
        return;
    // Setting width, left or top can raise a Geometry change, whose listener would come back in
    // here; the flag stops that until the layout is done.
    aligning_ = true;
    const int w = scaleWidth();
    std::vector<int> tops;
    for (int i = 0; i <= 4; ++i) {
        picTools[i].setWidth(w);
        picTools[i].setLeft(0);
        // Hidden panels take no room in the stack and keep their old top.
        if (panelAlign(i) == PanelAlign::Top && picTools[i].visible())
            tops.push_back(i);
    }
    // Ties matter: with panels 0 and 2 shown, 2 has moved up to 520. When 1 appears at its
    // designed 520, the tie keeps index order and the tops become 0, 520 and 1030. A plain sort
    // could put 2 before 1.
    std::stable_sort(tops.begin(), tops.end(),
                     [this](int a, int b) { return picTools[a].top() < picTools[b].top(); });
    int y = 0;
    for (int i : tops) {
        picTools[i].setTop(y);
        y += picTools[i].height();
    }
    // At the designed inner height, 10455 - 810 = 9645, this gives 8415, the same as designTop(4).
    // The height of the top stack plays no part in it.
    picTools[4].setTop(scaleHeight() - picTools[4].height());
    aligning_ = false;
}

// The pointers lead to this form's members and array elements. Arrays are read through indexes()
// at call time, so elements loaded by then are included; fetch the list again after loading or
// removing one.
std::vector<std::pair<vb::Control*, int>> FrmKVL::placedControls()
{
    std::vector<std::pair<vb::Control*, int>> out;
    // The cast gives the braced list one element type, since &tbAllg is a ToolBarState pointer and
    // the rest are Control pointers.
    for (vb::Control* c : {static_cast<vb::Control*>(&tbAllg), &picFrei, &picNothalt, &picNotaus,
                           &txbUhr, &lblHinweis, &labBstPos})
        out.emplace_back(c, 0);
    for (int i : sevBildPos.indexes())
        out.emplace_back(&sevBildPos[i], 0);
    for (vb::Control* c : {static_cast<vb::Control*>(&tbAufb), &picSuch, &picCut, &picZeiOK, &sevKVLBez})
        out.emplace_back(c, 1);
    for (int i : Bef.indexes())
        out.emplace_back(&Bef[i], befPanel(i));
    out.emplace_back(&picDDS_M, 2);
    for (vb::ControlArray* a : {&sevLok, &prbLok, &slbGSLok, &imgLDummy})
        for (int i : a->indexes())
            out.emplace_back(&(*a)[i], 3);
    out.emplace_back(&slbLok, 3);
    // Picture1 first: it lies under the throttle's controls.
    out.emplace_back(&Picture1, 4);
    for (vb::Control* c : {&picFpl, &picBelegt, &picLokTB, &picAutomatik, &picUmschalt, &picAuftragLoe,
                           &picAuslKette, &picKette, &picGRST, &picLicht, &picF1_F16, &picLokWahl,
                           &picStop, &sliGSHebel, &prbGSAnz, &lblGeschw, &slbLokBez, &txbPF,
                           &imgLokBild, &lblLokNr, &lblMagnBez, &slbAblaufMeldung, &lblFplName,
                           &vsbFplName})
        out.emplace_back(c, 4);
    for (int i : picStndGS.indexes())
        out.emplace_back(&picStndGS[i], 4);
    return out;
}

} // namespace kvl
