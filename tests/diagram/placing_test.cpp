// Placing a symbol: palette press, drop on the diagram, clicks that lengthen
// or shorten the preview, and the draw-OK button that stores it.

#include "editor_fixture.h"

#include "kvl2001/diagram/diagram_handlers.h"
#include "kvl2001/mainwindow/build_panel.h"

namespace kvl::editor_test {

// Calls the editor's handlers in the order a user would cause them: a palette press starts a drag,
// the drop places a preview on the grid, clicks and toolbar buttons change it, and the OK button
// stores it. The steps hand their results on through the global records behind G(), ZG(), ED() and
// PZ() and the controls of frmKVL(), so the checks read those and the drawn picture. Kinds that
// need a dialog run a hook from editorHooks(), which has to be set before the step that opens it.
class PlacingTest : public EditorTest {
protected:
    // Presses palette image `index` and drops it at (x, y).
    void platziere(int16_t index, float x, float y)
    {
        int16_t knopf = 1, shift = 0;
        float px = 5, py = 5;
        Bef_MouseDown(index, knopf, shift, px, py);
        // The press must leave this image as the dragged control. The drop handler is then called
        // directly, so the drag is ended by hand first and none stays pending for the next
        // placing.
        EXPECT_EQ(vb::draggedControl(), &frmKVL().Bef[index]);
        vb::draggedControl()->Drag(vb::vbCancelDrag);
        picGlBild_DragDrop(frmKVL().Bef[index], x, y);
    }
    void klick(int16_t knopf, float x = 300, float y = 200)
    {
        int16_t shift = 0;
        picGlBild_MouseDown(knopf, shift, x, y);
    }
};

TEST_F(PlacingTest, StraightTrackIsPreviewedLengthenedAndStored)
{
    frmKVL().Bef[0].setToolTip(QStringLiteral("Gleis gerade"));
    // The drop snaps to the nearest multiple of 8: 101 / 8 is 12.6, so X becomes 13 * 8 = 104, and
    // 99 / 8 is 12.4, so Y becomes 12 * 8 = 96.
    platziere(0, 101, 99);
    auto& g = G();
    EXPECT_EQ(frmKVL().sevKVLBez.caption(), QStringLiteral("gewählt: Gleis gerade"));
    EXPECT_EQ(g.Sym_X, 104);
    EXPECT_EQ(g.Sym_Y, 96);
    EXPECT_EQ(ZG().Sym_PosX, 104);
    EXPECT_TRUE(frmKVL().picZeiOK.visible());
    EXPECT_EQ(ED().Sym_Platziert, -1);
    EXPECT_GT(gezeichnet(104, 96, 8), 0);
    EXPECT_EQ(g.HilfeID, 48);

    // Length 1: a left click does nothing; a right click lengthens.
    klick(vb::vbLeftButton);
    EXPECT_EQ(g.Sym_Laenge, 1);
    const int kurz = gezeichnet(104, 96, 20);
    klick(vb::vbRightButton);
    EXPECT_EQ(g.Sym_Laenge, 2);
    EXPECT_GT(gezeichnet(104, 96, 20), kurz);
    EXPECT_EQ(g.Sym_X, 104) << "a placed preview keeps its place";

    picZeiOK_Click();
    ASSERT_EQ(g.Sym_Anzahl, 1);
    const Sym_Satz& s = g.Sym_Tab(1);
    EXPECT_EQ(s.Art, 0);
    EXPECT_EQ(s.Laenge, 2);
    EXPECT_EQ(s.X, 104);
    EXPECT_EQ(s.Y, 96);
    EXPECT_EQ(s.CodeNr, 0);
    EXPECT_EQ(s.Code, QStringLiteral("GL0"));
    // The stored text is not the tooltip set above: it names the kind, the length reached and the
    // direction.
    EXPECT_EQ(s.Text, QStringLiteral("gerades Gleis Länge 2 (nach oben)"));
    EXPECT_FALSE(frmKVL().picZeiOK.visible());
    EXPECT_EQ(ED().Sym_Platziert, 0);
    EXPECT_EQ(g.Daten_Geaendert, -1);
    EXPECT_EQ(frmKVL().sevKVLBez.caption(), QStringLiteral("Gleiches oder neues Symbol auswählen!"));
    // The first stored element makes the run commands available.
    EXPECT_TRUE(frmKVL().AblMen[0].enabled());
    EXPECT_TRUE(frmKVL().tbAllg.Buttons[8].visible());
    EXPECT_TRUE(frmKVL().DatMen[6].enabled());
    EXPECT_GT(gezeichnet(104, 96, 20), 0) << "the preview stays as the symbol's picture";
}

TEST_F(PlacingTest, DropsGiveTheirLengthsAndClicksTheirLimits)
{
    struct Fall {
        int16_t index;
        int16_t symLaenge, fstLaenge, kontLaenge;  // after the drop
        int16_t nachLinks, nachRechts;             // the kind's length after a left, then two right clicks
    };
    // In the first row the drop gives 2, a left click cannot go lower, and two right clicks make 2
    // + 2 + 2 = 6, as this kind grows by 2. The other rows grow by 1, so 132 goes from 2 to 4 and
    // the last two from 1 to 3.
    const Fall faelle[] = {
        {8, 2, 1, 1, 2, 6},     // diagonal track: half cells, never below 2
        {132, 1, 2, 1, 2, 4},   // route symbol: never below 2
        {142, 1, 1, 1, 1, 3},   // route element: 1 is the shortest
        {20, 1, 1, 1, 1, 3},    // contact track
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.index);
        platziere(f.index, 200, 160);
        EXPECT_EQ(G().Sym_Laenge, f.symLaenge);
        EXPECT_EQ(ZG().FSt_Laenge, f.fstLaenge);
        EXPECT_EQ(ZG().Kont_Laenge, f.kontLaenge);
        // Which field holds the length depends on Aufbau_Art: Sym_Laenge up to 1, Kont_Laenge for
        // 3 and 4, FSt_Laenge for the rest. The kind is read at the call because the drop has just
        // set it.
        auto laenge = [&f] {
            const int16_t art = G().Aufbau_Art;
            return art <= 1 ? G().Sym_Laenge : (art == 3 || art == 4) ? ZG().Kont_Laenge : ZG().FSt_Laenge;
        };
        klick(vb::vbLeftButton);
        EXPECT_EQ(laenge(), f.nachLinks);
        klick(vb::vbMiddleButton);
        EXPECT_EQ(laenge(), f.nachLinks);
        klick(vb::vbRightButton);
        klick(vb::vbRightButton);
        EXPECT_EQ(laenge(), f.nachRechts);
        // All rows use the same point in one fixture, so the preview must be gone before the next
        // row is dropped there.
        tbAufb_ButtonClick(9);
        EXPECT_FALSE(frmKVL().picZeiOK.visible());
        EXPECT_EQ(gezeichnet(200, 160, 40), 0) << "the delete button erases the preview";
    }
}

TEST_F(PlacingTest, ClickOnAPlacedCrossingDoesNothing)
{
    platziere(16, 200, 160);
    const QImage vorher = bild->image().copy();
    klick(vb::vbRightButton, 40, 40);
    EXPECT_EQ(G().Sym_X, 200);
    EXPECT_EQ(bild->image(), vorher);
}

TEST_F(PlacingTest, RouteSymbolsAreStoredWithTheirTexts)
{
    frmKVL().Bef[147].setToolTip(QStringLiteral("FStr.-Element"));
    platziere(147, 200, 160);
    klick(vb::vbRightButton);
    picZeiOK_Click();
    const Sym_Satz& s = G().Sym_Tab(1);
    EXPECT_EQ(s.Art, 22);
    EXPECT_EQ(s.Laenge, 2);
    EXPECT_EQ(s.Code, QStringLiteral("TRO"));
    EXPECT_EQ(s.Text, QStringLiteral("FStr.-Element (nach rechts oben)"));
    EXPECT_EQ(G().HilfeID, 57);

    platziere(133, 104, 160);
    picZeiOK_Click();
    EXPECT_EQ(G().Sym_Tab(2).Art, 17);
    EXPECT_EQ(G().Sym_Tab(2).Laenge, 2);
    EXPECT_EQ(G().Sym_Tab(2).Text, QString());
}

TEST_F(PlacingTest, FullTableRefusesInRed)
{
    // Raising the count is enough to make the table full; no entries need to be filled, since the
    // refusal goes by the count.
    G().Sym_Anzahl = G().MaxSym;
    platziere(0, 101, 99);
    picZeiOK_Click();
    EXPECT_EQ(G().Sym_Anzahl, G().MaxSym);
    EXPECT_EQ(frmKVL().sevKVLBez.foreColor(), 0x0000FFu);
    EXPECT_EQ(frmKVL().sevKVLBez.caption(), QStringLiteral("Max. Anzahl von Symbolen (9999) ist erreicht!"));
    EXPECT_EQ(gezeichnet(104, 96, 20), 0);
    EXPECT_FALSE(frmKVL().picZeiOK.visible());
}

TEST_F(PlacingTest, FirstSymbolOfANewLayoutIsNumberOne)
{
    // A count of -1 marks a new layout. Adding one would give 0, but entries are numbered from 1,
    // so storing has to end at 1.
    G().Sym_Anzahl = -1;
    platziere(1, 101, 99);
    picZeiOK_Click();
    EXPECT_EQ(G().Sym_Anzahl, 1);
    EXPECT_EQ(G().Sym_Tab(1).Code, QStringLiteral("GL3"));
}

TEST_F(PlacingTest, DefinitionDialogsStoreOrTheirPreviewGoes)
{
    // The contact dialog gets the symbol number that goes with the length.
    int16_t palette = -1;
    // Plays the dialog's part: it reports success in Kont_OK and the number in Akt_KontNr, and
    // writes the contact record at the placing point, since the picture is drawn from that record
    // afterwards.
    editorHooks().Kont_Dialog = [&palette] {
        palette = G().Palette_Index;
        ED().Kont_OK = -1;
        ED().Akt_KontNr = 12;
        Kont_Satz& k = G().Kont_Tab(12);
        k.Art = 3;
        k.X = ZG().Sym_PosX;
        k.Y = ZG().Sym_PosY;
        k.Richtung = G().Sym_Richtung;
        k.I_St = 2;
    };
    platziere(21, 200, 160);
    picZeiOK_Click();
    // Image 21 turns into palette number 25 at the length given by the drop; one right click
    // before the OK button, as in the second placing, makes it 21.
    EXPECT_EQ(palette, 25);
    EXPECT_GT(gezeichnet(200, 160, 10), 0);

    platziere(21, 104, 96);
    klick(vb::vbRightButton);
    picZeiOK_Click();
    EXPECT_EQ(palette, 21);

    // A cancelled accessory dialog erases the preview.
    editorHooks().Magn_Dialog = [] {};
    // The empty hook reports no success, and that is all a cancel is to the OK button.
    platziere(40, 300, 200);
    EXPECT_GT(gezeichnet(300, 200, 12), 0);
    picZeiOK_Click();
    EXPECT_EQ(gezeichnet(300, 200, 12), 0);
}

TEST_F(PlacingTest, DialogKindsAreHandedOverAndDrawnFromTheirRecords)
{
    std::vector<std::pair<std::string, int16_t>> geoeffnet;
    // The accessory dialog stores turnout 7 at the placing point.
    editorHooks().Magn_Dialog = [this, &geoeffnet] {
        geoeffnet.emplace_back("Magn", G().HilfeID);
        ED().Magn_OK = -1;
        ED().MagNr = 7;
        magnet(7, G().Aufbau_Art, ZG().Sym_PosX, ZG().Sym_PosY);
    };
    editorHooks().Zaehl_Dialog = [this, &geoeffnet] {
        geoeffnet.emplace_back("Zaehl", G().HilfeID);
        ED().Magn_OK = -1;
        ED().MagNr = 9;
        Mag_Satz& m = magnet(9, 27, 200, 240);
        m.ZaehlerStart = 12;
    };
    editorHooks().Wav_Dialog = [&geoeffnet] { geoeffnet.emplace_back("Wav", G().HilfeID); };
    const int32_t symbole = G().Sym_Anzahl;
    editorHooks().DDs_Dialog = [&geoeffnet] { geoeffnet.emplace_back("DDs", G().HilfeID); };

    platziere(41, 100, 100);
    picZeiOK_Click();
    EXPECT_GT(gezeichnet(100, 100, 10), 0);
    platziere(121, 300, 100);
    picZeiOK_Click();
    platziere(153, 200, 240);
    picZeiOK_Click();
    EXPECT_GT(gezeichnet(200, 240, 20), 0);
    platziere(150, 40, 240);
    // Set by hand after the drop. The hook leaves it alone, so the 0 found afterwards comes from
    // the OK button's handler.
    ZG().Akt_WavNr = 5;
    picZeiOK_Click();
    EXPECT_EQ(ZG().Akt_WavNr, 0);
    platziere(151, 300, 240);
    picZeiOK_Click();
    const std::vector<std::pair<std::string, int16_t>> erwartet{
        {"Magn", 53}, {"Magn", 55}, {"Zaehl", 56}, {"Wav", 64}, {"DDs", 65}};
    EXPECT_EQ(geoeffnet, erwartet);
    // Dialogs store through their own tables: the symbol table stays empty.
    EXPECT_EQ(G().Sym_Anzahl, symbole);
    EXPECT_FALSE(frmKVL().picZeiOK.visible());
}

TEST_F(PlacingTest, DistantSignalWithACompanionIsDrawnAsTheCompanion)
{
    editorHooks().Magn_Dialog = [this] {
        ED().Magn_OK = -1;
        ED().MagNr = 4;
        Mag_Satz& m = magnet(4, 10, 48, 48);
        // The accessory's own number, negated, says that it has a companion, whose record is the
        // entry of the same number in VS_Tab.
        m.KoppelMag = -4;
        VS_Satz& v = G().VS_Tab(4);
        v = VS_Satz{ZG().Sym_PosX, ZG().Sym_PosY, 105, 13, 3, 2, 2, 0, 0, 0, QStringLiteral("VS3"), QString()};
    };
    platziere(105, 240, 160);
    picZeiOK_Click();
    EXPECT_GT(gezeichnet(240, 160, 8), 0);
    EXPECT_EQ(gezeichnet(48, 48, 8), 0) << "only the companion is drawn";
}

TEST_F(PlacingTest, NudgesStayInsideTheDiagram)
{
    struct Fall { int32_t x, y; int knopf; int32_t xDanach, yDanach; };
    // Buttons 4 to 7 move right, left, up and down by 8. X stays within 8 to 392 and Y within 8 to
    // 288: 16 goes left to 8, and from 8 a further step does nothing.
    const Fall faelle[] = {
        {16, 96, 5, 8, 96}, {8, 96, 5, 8, 96}, {384, 96, 4, 392, 96}, {392, 96, 4, 392, 96},
        {104, 16, 6, 104, 8}, {104, 8, 6, 104, 8}, {104, 280, 7, 104, 288}, {104, 288, 7, 104, 288},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.x << "," << f.y << " button " << f.knopf);
        platziere(0, f.x, f.y);
        ASSERT_EQ(G().Sym_X, f.x);
        tbAufb_ButtonClick(f.knopf);
        EXPECT_EQ(G().Sym_X, f.xDanach);
        EXPECT_EQ(G().Sym_Y, f.yDanach);
        EXPECT_EQ(ZG().Sym_PosX, f.xDanach);
        EXPECT_EQ(ZG().Sym_PosY, f.yDanach);
        tbAufb_ButtonClick(9);
    }
    // Special signs step by 4 but are bounded by 8.
    G().Aufbau_Art = 31;
    PZ().SonderZ_Satz = SonderZ_Daten{31, 0, 0, 2, 1, QString()};
    // 12 - 4 gives 8, the lower end. 388 + 4 would be 392 and still fit, but the limit is tested
    // with a step of 8, 388 + 8 = 396, so the sign stays.
    for (auto [x, knopf, danach] : {std::tuple{12, 5, 8}, std::tuple{8, 5, 8}, std::tuple{388, 4, 388}}) {
        G().Sym_X = x;
        G().Sym_Y = 100;
        tbAufb_ButtonClick(knopf);
        EXPECT_EQ(G().Sym_X, danach) << x;
    }
}

TEST_F(PlacingTest, TurningFollowsWithTheCode)
{
    platziere(0, 104, 96);
    // One turn takes the direction from 0 to 3, and the code ends in that number. Four turns come
    // round to 0.
    tbAufb_ButtonClick(8);
    EXPECT_EQ(G().Sym_Richtung, 3);
    EXPECT_EQ(PZ().Aufbau_Code, QStringLiteral("GL3"));
    for (int i = 0; i < 3; ++i)
        tbAufb_ButtonClick(8);
    EXPECT_EQ(G().Sym_Richtung, 0);
    EXPECT_EQ(PZ().Aufbau_Code, QStringLiteral("GL0"));
    picZeiOK_Click();
    EXPECT_EQ(G().Sym_Tab(1).Code, QStringLiteral("GL0"));

    // A counter is not turned.
    G().Aufbau_Art = 27;
    G().Sym_Richtung = 0;
    tbAufb_ButtonClick(8);
    EXPECT_EQ(G().Sym_Richtung, 0);
}

TEST_F(PlacingTest, SpecialSignsAreStoredWithTheirCodes)
{
    const QString lang = QString(70, QLatin1Char('x'));
    struct Fall { int16_t art; int16_t richtung; const char* code; QString text; };
    // The code is Z and the kind less 30 in two digits: 39 gives Z09, 42 gives Z12 and 31 gives
    // Z01.
    const Fall faelle[] = {
        {39, 0, "Z09", QStringLiteral("Sonderzeichen")},
        {40, 0, "Z10", QString()},
        {42, 0, "Z12", QString(60, QLatin1Char('x'))},
        {31, 3, "Z01", QString()},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        editorHooks().SonderZ_Dialog = [&f, &lang] {
            PZ().SonderZ_Satz = SonderZ_Daten{f.art, 4, f.richtung, 3, 2, lang};
            G().Aufbau_Art = f.art;
            ED().SonderZ_OK = -1;
        };
        // This dialog opens at the drop, not at the OK button, so the hook must be in place here
        // and a cancel leaves no preview to store.
        platziere(152, 200, 160);
        EXPECT_EQ(ED().Sym_Platziert, -1);
        EXPECT_EQ(frmKVL().sevKVLBez.caption(), QStringLiteral("gewählt: Sonderzeichen"));
        picZeiOK_Click();
        const Sym_Satz& s = G().Sym_Tab(++n);
        EXPECT_EQ(s.Art, f.art);
        EXPECT_EQ(s.Code, QString::fromLatin1(f.code));
        // Fields are handed over by meaning, not by position: the fifth value, 2, becomes Param1,
        // the second, 4, becomes Param2, and the fourth, 3, the length.
        EXPECT_EQ(s.Param1, 2);
        EXPECT_EQ(s.Param2, 4);
        EXPECT_EQ(s.Laenge, 3);
        if (f.art == 42) {
            EXPECT_EQ(s.Text, f.text);
        } else if (f.art == 31) {
            EXPECT_EQ(s.Text, G().Sym_Namen(31) + QStringLiteral(" (") + G().Diagonal_Namen(6) + QStringLiteral(")"));
        }
    }
    // A cancelled dialog takes the preview away.
    editorHooks().SonderZ_Dialog = [] {};
    platziere(152, 200, 160);
    EXPECT_EQ(ED().Sym_Platziert, 0);
    EXPECT_FALSE(frmKVL().picZeiOK.visible());
    EXPECT_EQ(frmKVL().sevKVLBez.caption(), QStringLiteral("Gleiches oder neues Symbol auswählen!"));
}

} // namespace kvl::editor_test
