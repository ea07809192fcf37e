// The diagram window's small events, the region tool's drops and the
// build-mode clicks that pick elements or open their dialogs.

#include "editor_fixture.h"

#include "kvl2001/diagram/diagram_handlers.h"
#include "kvl2001/diagram/palette.h"
#include "kvl2001/diagram/selection_frame.h"
#include "kvl2001/mainwindow/build_panel.h"
#include "kvl2001/services/help.h"

namespace kvl::editor_test {

// Calls the diagram window's event procedures directly and checks the shared state they leave
// behind: help number, pointer data, region frame, search result and panels. Editor hooks stand in
// for the dialogs and commands behind an event and count or record their calls, which shows where
// an event went. That depends on state set beforehand: picTools[2] hidden means run mode,
// FSt_Schritt or LokV_Modus from 0 up means an editor is waiting for a pick, and Bereich_Schritt
// is the stage of the region tool.
class WindowEventsTest : public EditorTest {
protected:
    void klick(int16_t knopf, float x, float y)
    {
        int16_t shift = 0;
        picGlBild_MouseDown(knopf, shift, x, y);
    }
    void bereich(float x, float y)
    {
        G().Aufbau_Art = 0;
        frmKVL().picCut.setTag(QStringLiteral("picCut"));
        picGlBild_DragDrop(frmKVL().picCut, x, y);
    }
};

// Records help requests instead of showing them. A request without a path is kept by its message,
// so it still adds an entry.
struct Seiten : HilfeAnzeige {
    void zeigen(const QString& pfad, const QString& meldung, const QString&) override
    {
        seiten.push_back(pfad.isEmpty() ? meldung : pfad);
    }
    void schliessen() override {}
    std::vector<QString> seiten;
};

TEST_F(WindowEventsTest, KeysGoToHelpOrToTheKeyboardCommands)
{
    Seiten seiten;
    // The recorder is a local object, so the previous display is put back at the end; otherwise
    // the installed pointer would outlive it.
    HilfeAnzeige* vorher = installHilfeAnzeige(&seiten);
    std::vector<std::pair<int16_t, int16_t>> befehle;
    editorHooks().Tasten_Befehl = [&befehle](int16_t& k, int16_t& s) { befehle.emplace_back(k, s); };

    frmAbl().setExtra(HelpContextID_Eigenschaft, 12);
    // Help numbers 0 and 1 give way to the number stored on the form, here 12. The key code is set
    // to 0, which tells the caller that the key has been used up.
    for (int16_t id : {0, 1}) {
        G().HilfeID = id;
        int16_t taste = vbKeyF1, shift = 0;
        Form_KeyDown(taste, shift);
        EXPECT_EQ(taste, 0);
        EXPECT_EQ(G().HilfeID, 12);
    }
    // A number that already names a page stays: 57 is not replaced by the form's 12.
    G().HilfeID = 57;
    int16_t taste = vbKeyF1, shift = 0;
    Form_KeyDown(taste, shift);
    ASSERT_EQ(seiten.seiten.size(), 3u);
    EXPECT_EQ(G().HilfeID, 57);
    EXPECT_EQ(Hilfe_Seite(G().HilfeID), QStringLiteral("KVL20057.htm"));
    EXPECT_TRUE(befehle.empty());

    // Key 39 is the right arrow and 2 the mask for Ctrl; both reach the command hook unchanged.
    int16_t pfeil = 39, strg = 2;
    Form_KeyDown(pfeil, strg);
    EXPECT_EQ(befehle, (std::vector<std::pair<int16_t, int16_t>>{{39, 2}}));
    installHilfeAnzeige(vorher);
}

TEST_F(WindowEventsTest, PointerTextAndHoverInput)
{
    // Positions count cells of 4 pixels and are rounded down: 50 / 4 = 12.5 gives 12 and 33 / 4 =
    // 8.25 gives 8. Y -1 gives -1 and not 0, so the rounding goes down below zero as well.
    EXPECT_EQ(Positions_Text(50, 33), QStringLiteral(" 12, 8"));
    EXPECT_EQ(Positions_Text(3, -1), QStringLiteral(" 0,-1"));
    int16_t k = 0, s = 0;
    float x = 50, y = 33;
    // Shown by hand so that the mouse move has a picture to hide.
    frmAbl().imgLokBildTT.setVisible(true);
    picGlBild_MouseMove(k, s, x, y);
    EXPECT_FALSE(frmAbl().imgLokBildTT.visible());
    EXPECT_EQ(frmKVL().labBstPos.caption(), QStringLiteral(" 12, 8"));
    EXPECT_EQ(ED().Maus_Bewegt, -1);
    EXPECT_EQ(ED().Maus_X, 50.0f);
    // Still inside the same 4-pixel cell: the move into it stays noted until
    // the hover tick clears it, and a cell once seen is not noted again.
    x = 51;
    picGlBild_MouseMove(k, s, x, y);
    EXPECT_EQ(ED().Maus_Bewegt, -1);
    EXPECT_EQ(ED().Maus_X, 50.0f);
    ED().Maus_Bewegt = 0;
    // 49 lies in the cell from 48 to 51, as 50 did, so Maus_X keeps the first position noted
    // there.
    x = 49;
    picGlBild_MouseMove(k, s, x, y);
    EXPECT_EQ(ED().Maus_Bewegt, 0);
    EXPECT_EQ(ED().Maus_X, 50.0f);

    ED().Maus_Gedrueckt = -1;
    picGlBild_MouseUp(k, s, x, y);
    EXPECT_EQ(ED().Maus_Gedrueckt, 0);
}

TEST_F(WindowEventsTest, ClicksOnTheDiagram)
{
    // A click while the handle is hidden changes nothing; while it is shown
    // it leaves the find-and-move step.
    Aufbau_Modus(2);
    picGlBild_Click();
    EXPECT_FALSE(frmKVL().picSuch.enabled());
    frmAbl().picGrMove.setVisible(true);
    picGlBild_Click();
    EXPECT_FALSE(frmAbl().picGrMove.visible());
    EXPECT_TRUE(frmKVL().picSuch.enabled());

    // In build mode a double click also stores 57 on the form, where F1 looks when the current
    // help number is 0 or 1.
    picGlBild_DblClick();
    EXPECT_EQ(G().HilfeID, 57);
    EXPECT_EQ(frmAbl().extra(HelpContextID_Eigenschaft).toInt(), 57);

    // Run mode: the mouse-down goes to the run-mode half.
    frmKVL().picTools[2].setVisible(false);
    int laeufe = 0;
    editorHooks().Klick_Ablauf = [&laeufe](int16_t&, int16_t&, float&, float&) { ++laeufe; };
    // Preset to -1 to show that a click in run mode clears it.
    ED().FSt_OhneWahl = -1;
    klick(1, 10, 10);
    EXPECT_EQ(laeufe, 1);
    EXPECT_EQ(ED().FSt_OhneWahl, 0);
    G().HilfeID = 3;
    picGlBild_DblClick();
    EXPECT_EQ(G().HilfeID, 3);
}

TEST_F(WindowEventsTest, DragOverWithTheFindToolShowsWhatIsThere)
{
    symbol(1, 0, 104, 96, 3, 1);
    // The pointer need not hit the exact point of a symbol: 105, 97 still finds the one at 104,
    // 96.
    float x = 105, y = 97;
    int16_t zustand = vb::vbOver;
    picGlBild_DragOver(frmKVL().picSuch, x, y, zustand);
    EXPECT_EQ(frmKVL().sevKVLBez.caption(), QStringLiteral("gerades Gleis Länge 1 (nach rechts)"));
    EXPECT_EQ(PZ().Such_Nr, 1);
    // 200 / 4 = 50 and 97 / 4 = 24.25, rounded down to 24, make the position text checked below.
    x = 200;
    picGlBild_DragOver(frmKVL().picSuch, x, y, zustand);
    EXPECT_EQ(frmKVL().sevKVLBez.caption(), QString());
    EXPECT_EQ(frmKVL().labBstPos.caption(), QStringLiteral(" 50, 24"));
    // A palette symbol dragged over only moves the position text.
    frmKVL().sevKVLBez.setCaption(QStringLiteral("gewählt"));
    x = 105;
    picGlBild_DragOver(frmKVL().Bef[0], x, y, zustand);
    EXPECT_EQ(frmKVL().sevKVLBez.caption(), QStringLiteral("gewählt"));
}

TEST_F(WindowEventsTest, RegionToolDropsSnapItsFrame)
{
    editorHooks().Bereich_Bearbeiten = [](const QString&) {};
    struct Fall { float x, y; float x1, y1, x3, y3; };
    // The frame starts at 48 by 32 and its first corner snaps to a grid of 8. An exact half goes
    // down: 12, midway between 8 and 16, gives 8, while 13 gives 16. Corner 3 follows from that: 8
    // + 48 = 56 and 16 + 32 = 48.
    for (const Fall& f : {Fall{12, 20, 8, 16, 56, 48}, Fall{13, 21, 16, 24, 64, 56}}) {
        SCOPED_TRACE(f.x);
        // Only at step 0 does a drop start a new frame; the first row leaves step 1, at which the
        // second would keep the old frame.
        ED().Bereich_Schritt = 0;
        bereich(f.x, f.y);
        const auto& r = ED().Rahmen;
        EXPECT_EQ(r[1].X, f.x1);
        EXPECT_EQ(r[1].Y, f.y1);
        EXPECT_EQ(r[3].X, f.x3);
        EXPECT_EQ(r[3].Y, f.y3);
        EXPECT_EQ(ED().Bereich_Schritt, 1);
        EXPECT_TRUE(frmAbl().picZ_Ecke[4].visible());
        EXPECT_TRUE(frmKVL().tbAufb.Buttons[9].enabled());
        EXPECT_EQ(frmKVL().sevKVLBez.caption(), QStringLiteral("Größe Quellbereich über Ecken veränderbar!"));
        // A point 10 pixels along the top edge shows that the frame is drawn and not just stored.
        EXPECT_EQ(bild->point(int(f.x1) + 10, int(f.y1)), 0xFF00FF);
    }
    // A second drop keeps the frame.
    bereich(200, 200);
    EXPECT_EQ(ED().Rahmen[1].X, 16.0f);
    EXPECT_TRUE(frmKVL().picCut.enabled());

    // Corner 3 dragged out: the old outline goes, the new one is drawn.
    float x = 90, y = 70;
    // 90, 70 snaps to 88, 72, and the handle sits 2 pixels further left at 86. The lower edge was
    // at y 56, so 40, 56 must lose the frame colour and 40, 72 must gain it.
    picGlBild_DragDrop(frmAbl().picZ_Ecke[3], x, y);
    EXPECT_EQ(ED().Rahmen[3].X, 88.0f);
    EXPECT_EQ(ED().Rahmen[3].Y, 72.0f);
    EXPECT_EQ(frmAbl().picZ_Ecke[3].left(), 86);
    EXPECT_NE(bild->point(40, 56), 0xFF00FF);
    EXPECT_EQ(bild->point(40, 72), 0xFF00FF);

    // Step 2: the target handle placed twice.
    ED().Bereich_Schritt = 2;
    x = 120;
    y = 160;
    picGlBild_DragDrop(frmAbl().picZ_Ecke[0], x, y);
    EXPECT_EQ(ED().Bereich_Schritt, 3);
    EXPECT_EQ(ED().Ziel_X, 120.0f);
    // The target takes its size from the source as dragged: 88 - 16 = 72 wide and 72 - 24 = 48
    // high.
    EXPECT_EQ(ED().Rahmen_Breite, 72.0f);
    EXPECT_EQ(ED().Rahmen_Hoehe, 48.0f);
    EXPECT_EQ(bild->point(130, 160), 0xFFFF00);
    // Placing the target again must erase its first outline. 130, 160 lies on the top edge of that
    // one only, which ran from 120 to 192, while 170, 160 lies on the new one as well. Rahmen[0]
    // keeps the earlier place, 120.
    x = 160;
    picGlBild_DragDrop(frmAbl().picZ_Ecke[0], x, y);
    EXPECT_EQ(ED().Ziel_X, 160.0f);
    EXPECT_EQ(ED().Rahmen[0].X, 120.0f);
    EXPECT_NE(bild->point(130, 160), 0xFFFF00);
    EXPECT_EQ(bild->point(170, 160), 0xFFFF00);

    // Cancelled, both frames go, even while no full redraw may run.
    frmKVL().picZeiOK.setVisible(true);
    frmAbl().picZ_Ecke[0].setVisible(true);
    port.answerMsgBox(vb::vbCancel);
    tbAufb_ButtonClick(9);
    // The two points are on the target's top edge and on the source's lower edge, so both outlines
    // must have been taken off one by one.
    EXPECT_NE(bild->point(170, 160), 0xFFFF00);
    EXPECT_NE(bild->point(40, 72), 0xFF00FF);
    EXPECT_FALSE(frmAbl().picZ_Ecke[0].visible());
    EXPECT_EQ(ED().Bereich_Schritt, 0);
}

// The three answers lead to different ends: No keeps the frame as it is, Cancel removes the frame
// without touching data, and Yes passes the command L to the region editing.
TEST_F(WindowEventsTest, RegionDeleteAsksFirst)
{
    std::vector<QString> aufrufe;
    editorHooks().Bereich_Bearbeiten = [&aufrufe](const QString& a) { aufrufe.push_back(a); };
    bereich(40, 40);
    port.answerMsgBox(vb::vbNo);
    tbAufb_ButtonClick(9);
    EXPECT_TRUE(frmAbl().picZ_Ecke[4].visible());
    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_EQ(port.asked()[0].title, QStringLiteral("Löschen Quellbereich"));
    EXPECT_EQ(port.asked()[0].prompt, QStringLiteral("Sollen Daten des Quellbereiches wirklich gelöscht werden?\n\r"
                                                     "Vorgang ist nicht rückgängig zu machen!"));

    port.answerMsgBox(vb::vbCancel);
    tbAufb_ButtonClick(9);
    EXPECT_TRUE(aufrufe.empty());
    EXPECT_FALSE(frmAbl().picZ_Ecke[4].visible());
    EXPECT_EQ(ED().Bereich_Schritt, 0);
    // The frame dropped at 40, 40 had its top edge through this point.
    EXPECT_NE(bild->point(50, 40), 0xFF00FF);

    HF().Gitter_Ein = -1;
    bereich(40, 40);
    port.answerMsgBox(vb::vbYes);
    tbAufb_ButtonClick(9);
    EXPECT_EQ(aufrufe, std::vector<QString>{QStringLiteral("L")});
    EXPECT_EQ(HF().Gitter_Ein, -1) << "the grid is drawn again";
    EXPECT_FALSE(frmKVL().tbAufb.Buttons[9].enabled());
}

TEST_F(WindowEventsTest, HelpGridOnAndOff)
{
    tbAufb_ButtonClick(2);
    EXPECT_EQ(HF().Gitter_Ein, -1);
    // 9, 8 can only lie on a horizontal line and 8, 100 only on a vertical one, because 9 and 100
    // are not multiples of 8. Together they prove both directions of the grid.
    EXPECT_EQ(bild->point(9, 8), 0x000080);
    EXPECT_EQ(bild->point(8, 100), 0x000080);
    tbAufb_ButtonClick(2);
    EXPECT_EQ(HF().Gitter_Ein, 0);
    EXPECT_NE(bild->point(9, 8), 0x000080);
    // While a symbol waits for the draw-OK button the grid stays.
    tbAufb_ButtonClick(2);
    frmKVL().picZeiOK.setVisible(true);
    tbAufb_ButtonClick(2);
    EXPECT_EQ(HF().Gitter_Ein, -1);
    // Button 1 must not take the grid lines off in this state either.
    tbAufb_ButtonClick(1);
    EXPECT_EQ(bild->point(9, 8), 0x000080);
}

TEST_F(WindowEventsTest, PicksForTheWaitingEditors)
{
    magnet(3, 6, 48, 48);
    symbol(1, 17, 96, 48);
    kontakt(4, 3, 144, 48);
    int routenDialog = 0, verfolgung = 0;
    editorHooks().FSt_Dialog = [&routenDialog] { ++routenDialog; };
    editorHooks().LokV_Dialog = [&verfolgung] { ++verfolgung; };

    struct Fall { int16_t fstSchritt, lokvModus; float x; int16_t gewaehlt; int16_t art; };
    // -2 means that the editor is not waiting. The magnet is at x 48, the symbol of kind 17 at 96
    // and the contact at 144. Route step 1 accepts the symbol and step 2 the magnet, while step 0
    // refuses the symbol. Tracking mode 1 accepts the contact and mode 3 the magnet, which mode 2
    // refuses.
    const Fall faelle[] = {
        {1, -2, 48, 0, 0},    {1, -2, 96, -1, 17}, {2, -2, 48, -1, 6}, {0, -2, 96, 0, 0},
        {-2, 1, 144, -1, 3},  {-2, 2, 48, 0, 0},   {-2, 3, 48, -1, 6},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.fstSchritt << "/" << f.lokvModus << " at " << f.x);
        G().FSt_Schritt = f.fstSchritt;
        G().LokV_Modus = f.lokvModus;
        klick(vb::vbLeftButton, f.x, 48);
        EXPECT_EQ(ED().Such_Gewaehlt, f.gewaehlt);
        EXPECT_EQ(PZ().Such_Art, f.art);
        // A refused pick also clears the search position, so the waiting editor is not handed the
        // place of an element that did not count.
        if (f.gewaehlt == 0) {
            EXPECT_EQ(ED().Such_X, 0);
        }
    }
    // The waiting dialog is called after refused picks too: four rows have a route step and three
    // a tracking mode.
    EXPECT_EQ(routenDialog, 4);
    EXPECT_EQ(verfolgung, 3);
    // A right click while an editor waits opens nothing.
    G().FSt_Schritt = -2;
    G().LokV_Modus = 1;
    int magnDialog = 0;
    editorHooks().Magn_Dialog = [&magnDialog] { ++magnDialog; };
    klick(vb::vbRightButton, 48, 48);
    EXPECT_EQ(magnDialog, 0);
}

TEST_F(WindowEventsTest, RightClickOpensTheDefinitionDialog)
{
    G().FSt_Schritt = -2;
    G().LokV_Modus = -2;
    magnet(3, 6, 48, 48);
    symbol(1, 17, 96, 48);
    symbol(2, 41, 144, 48);
    int routen = 0;
    std::vector<int16_t> magnete;
    // Stands in for the dialog: it notes which magnet was handed over in ED().MagNr and changes
    // the record as a user might.
    editorHooks().Magn_Dialog = [&magnete] { magnete.push_back(ED().MagNr); G().Mag_Tab(3).Grundstellung = 3; };
    editorHooks().FSt_Dialog = [&routen] { ++routen; };

    // One pixel off in both directions, this click still finds the magnet at 48, 48.
    klick(vb::vbRightButton, 49, 47);
    EXPECT_EQ(magnete, std::vector<int16_t>{3});
    EXPECT_EQ(G().Palette_Index, 41);
    EXPECT_EQ(G().Aufbau_Art, 6);
    EXPECT_GT(gezeichnet(48, 48, 6), 0);

    klick(vb::vbRightButton, 96, 48);
    EXPECT_EQ(routen, 1);
    EXPECT_EQ(ED().FSt_SymNr, 1);
    EXPECT_EQ(ED().Akt_FStNr, -1);
    // Step 0 already counts as a waiting route editor, so it has to go back to -2 before another
    // right click can open a dialog.
    EXPECT_EQ(G().FSt_Schritt, 0);
    // A route end with no symbol record at its place opens nothing.
    G().FSt_Schritt = -2;
    route(2, 300, 100, 340, 100);
    klick(vb::vbRightButton, 300, 100);
    EXPECT_EQ(routen, 1);

    // Special signs: the code follows the chosen kind.
    for (auto [art, code] : {std::pair{40, "Z10"}, std::pair{41, "Z11"}, std::pair{31, "Z01"}}) {
        // The binding is copied into the capture because a structured binding cannot be captured
        // by name before C++20. The hook fills the record and reports OK with -1. The code is then
        // Z and the kind less 30 in two digits: 31 gives Z01 and 40 gives Z10.
        editorHooks().SonderZ_Dialog = [art = art] {
            PZ().SonderZ_Satz = SonderZ_Daten{static_cast<int16_t>(art), 4, 2, 3, 1, QStringLiteral("T")};
            ED().SonderZ_OK = -1;
        };
        klick(vb::vbRightButton, 144, 48);
        EXPECT_EQ(G().Sym_Tab(2).Code, QString::fromLatin1(code));
        EXPECT_EQ(G().Sym_Tab(2).Art, art);
        // Param2 takes the second field of the record, the 4 set in the hook.
        EXPECT_EQ(G().Sym_Tab(2).Param2, 4);
        EXPECT_FALSE(frmAbl().lblHinweis.visible());
    }
    // Tracks and crossings have no dialog.
    symbol(4, 0, 300, 48);
    // Emptied so that the magnet noted by the first click does not count here.
    magnete.clear();
    klick(vb::vbRightButton, 300, 48);
    EXPECT_TRUE(magnete.empty());
}

// Error 9 is Visual Basic's "Subscript out of range". The dialog hook leaves contact number 99
// while the table has been cut to 3, so the access after the dialog fails inside the mouse-down.
// The procedure must catch this and ask through Fehler_Melden instead of letting it reach the
// caller; the answer Ignore ends it after a single report.
TEST_F(WindowEventsTest, RunTimeErrorInTheMouseDownIsReported)
{
    std::vector<QString> orte;
    coreHooks().Fehler_Melden = [&orte](int16_t code, int16_t, int16_t knoepfe, const QString& ort, int16_t& antwort) {
        EXPECT_EQ(code, 9);
        EXPECT_EQ(knoepfe, vb::vbAbortRetryIgnore);
        orte.push_back(ort);
        antwort = vb::vbIgnore;
    };
    G().FSt_Schritt = -2;
    G().LokV_Modus = -2;
    // A contact whose number lies beyond the contact table's end.
    G().Kont_Tab.redim(3);
    G().MaxRM = 1;
    kontakt(2, 3, 48, 48);
    editorHooks().Kont_Dialog = [] { ED().Akt_KontNr = 99; };
    klick(vb::vbRightButton, 48, 48);
    EXPECT_EQ(orte, std::vector<QString>{QString()});
    // The table was cut to 3 places above and is enlarged to 16 * 31 = 496 before the test ends.
    G().Kont_Tab.redim(16 * 31);
}

TEST_F(WindowEventsTest, PaintSetsUpTheMessagePanelOnce)
{
    frmKVL().setTag(QStringLiteral("NEW"));
    frmAbl().picLogo.setVisible(true);
    frmAbl().picGlBild.setLeft(-150);
    Form_Paint();
    EXPECT_EQ(frmAbl().lblStart1.caption(), QStringLiteral("B i t t e   w a r t e n !"));
    EXPECT_EQ(frmAbl().picFplMsg.left(), 260);
    EXPECT_EQ(frmAbl().picFplMsg.top(), 180);
    EXPECT_EQ(frmAbl().picFplMsg.width(), 250);
    EXPECT_EQ(frmAbl().sevFplMsg.tag(), QStringLiteral("0"));
    // Moved by hand between the two paints: if the second one set the panel up again, it would
    // undo a place the user has dragged it to.
    frmAbl().picFplMsg.setLeft(5);
    Form_Paint();
    EXPECT_EQ(frmAbl().picFplMsg.left(), 5);

    sevFplMsg_Click();
    EXPECT_EQ(frmAbl().sevFplMsg.tag(), QStringLiteral("1"));
}

TEST_F(WindowEventsTest, PanelsAreDroppedOnlyInRunMode)
{
    frmKVL().picTools[2].setVisible(false);
    int16_t k = 1, s = 0;
    float x = 30, y = 5;
    lblTitel_MouseDown(k, s, x, y);
    // Pressing the mouse on the title starts a drag of the whole panel, not of the label.
    EXPECT_EQ(vb::draggedControl(), &frmAbl().picFplMsg);
    x = 400;
    y = 120;
    picGlBild_DragDrop(frmAbl().picFplMsg, x, y);
    EXPECT_EQ(frmAbl().picFplMsg.top(), 120);
    // The point where the title was gripped is in twips, 15 to a pixel at the usual 96 dpi: 30 /
    // 15 = 2, so the left edge lands at 400 - 2 = 398. The 5 in Y is less than a pixel and leaves
    // the top at 120. For the second panel 300 / 15 = 20 gives 380.
    EXPECT_EQ(frmAbl().picFplMsg.left(), 398);
    EXPECT_EQ(vb::draggedControl(), nullptr);

    float tx = 300, ty = 5;
    lblUeberschr_MouseDown(k, s, tx, ty);
    picGlBild_DragDrop(frmAbl().picSonderf, x, y);
    EXPECT_EQ(frmAbl().picSonderf.left(), 380);
    // The place of this panel is also kept in the editor state, not only in the control.
    EXPECT_EQ(ED().Sonderf_Left, 380);
    EXPECT_EQ(ED().Sonderf_Top, 120);

    // Any other drop in run mode does nothing.
    G().Aufbau_Art = 0;
    symbol(1, 0, 400, 120);
    frmKVL().picSuch.setTag(QStringLiteral("picSuch"));
    // The tool is dropped right on the symbol at 400, 120, so a missing handle can only come from
    // run mode and not from an empty place.
    picGlBild_DragDrop(frmKVL().picSuch, x, y);
    EXPECT_FALSE(frmAbl().picGrMove.visible());
}

// The picture of 30000 by 20000 is larger than the window of 18105 by 10455, so its far edges come
// into view only with negative offsets. Button 0 shows the top left, 1 the top right, 2 the bottom
// left and 3 the bottom right corner.
TEST_F(WindowEventsTest, WindowPositionsBringTheCornersIntoView)
{
    FrmKVL& f = frmKVL();
    FrmAbl& a = frmAbl();
    f.setFrame(120, 810);
    f.move(0, 0, 18105, 10455);
    a.picGlBild.move(0, 0, 30000, 20000);
    f.picTools[2].setHeight(750);
    f.picTools[3].setHeight(600);
    f.picTools[4].setHeight(1500);
    f.tbAufb.setHeight(480);
    f.picTools[4].setVisible(false);
    sevBildPos_Click(3);
    EXPECT_EQ(a.left(), -12039);
    EXPECT_EQ(a.top(), -10310);
    // The button sets help number 46 and stores it on itself as well.
    EXPECT_EQ(G().HilfeID, 46);
    EXPECT_EQ(f.sevBildPos[3].extra(HelpContextID_Eigenschaft).toInt(), 46);
    sevBildPos_Click(0);
    EXPECT_EQ(a.left(), 0);
    EXPECT_EQ(a.top(), 0);
    // Run view: the run and bottom panels are stacked instead.
    f.picTools[4].setVisible(true);
    sevBildPos_Click(2);
    EXPECT_EQ(a.left(), 0);
    // The bottom offset was -10310 with picTools[4] hidden. Showing that panel moves the picture
    // 292 further up to bring the lower edge into view.
    EXPECT_EQ(a.top(), -10602);
    sevBildPos_Click(1);
    EXPECT_EQ(a.left(), -12039);
    EXPECT_EQ(a.top(), 0);
    sevBildPos_Click(4);
    EXPECT_EQ(a.left(), -12039);
}

} // namespace kvl::editor_test
