// Finding an element with the find tool, then moving it with the move handle
// or erasing it with the delete button.

#include "editor_fixture.h"

#include "kvl2001/diagram/diagram_handlers.h"
#include "kvl2001/diagram/erase_move.h"
#include "kvl2001/mainwindow/build_panel.h"

namespace kvl::editor_test {

// Plays the user's steps through the real handlers: a mouse-down starts the drag, a direct call
// delivers the drop, and the result is read from the status line, the tables and the picture.
class EraseMoveTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Comes after the base set-up, which resets the globals and would overwrite it.
        G().Aufbau_Art = 0; // a drop needs a current kind
    }
    // The find tool dropped at (x, y); true when something was found.
    bool finde(float x, float y)
    {
        int16_t k = 1, s = 0;
        float px = 0, py = 0;
        picSuch_MouseDown(k, s, px, py);
        // Ends the drag that the mouse-down began, so that the drop below is the sole one and gets
        // exactly the wanted coordinates. It relies on the mouse-down having started a drag.
        vb::draggedControl()->Drag(vb::vbCancelDrag);
        picGlBild_DragDrop(frmKVL().picSuch, x, y);
        return frmAbl().picGrMove.visible();
    }
    // Needs a successful finde first: the handle carries no element of its own but stands for the
    // one found last.
    void verschiebe(float x, float y)
    {
        int16_t k = 1, s = 0;
        float px = 0, py = 0;
        picGrMove_MouseDown(k, s, px, py);
        vb::draggedControl()->Drag(vb::vbCancelDrag);
        picGlBild_DragDrop(frmAbl().picGrMove, x, y);
    }
    // Acts on the element found last, so it too must follow a successful finde.
    void loesche() { tbAufb_ButtonClick(9); }
    QString status() const { return frmKVL().sevKVLBez.caption(); }
    // Colours are stored with red in the lowest byte, so 0x0000FF is red.
    bool rot() const { return frmKVL().sevKVLBez.foreColor() == 0x0000FF; }
    void zeichneAlles() { Gleisbild_Zeichnen(0); }
};

// Runs one track through the whole cycle. Moving and erasing each end the search, which is why the
// element is found again before it is deleted.
TEST_F(EraseMoveTest, FindShowsTheHandleThenMoveAndDelete)
{
    symbol(1, 0, 104, 96, 0, 2);
    zeichneAlles();
    ASSERT_TRUE(finde(105, 97));
    // The handle sits 8 pixels left of and above the element's position, 104 - 8 and 96 - 8, not
    // at the drop point 105, 97.
    EXPECT_EQ(frmAbl().picGrMove.left(), 96);
    EXPECT_EQ(frmAbl().picGrMove.top(), 88);
    EXPECT_EQ(status(), QStringLiteral("gerades Gleis Länge 2 (nach oben) verschieben/löschen?"));
    EXPECT_TRUE(frmKVL().tbAufb.Buttons[9].enabled());
    EXPECT_FALSE(frmKVL().picSuch.enabled());

    verschiebe(200, 120);
    EXPECT_EQ(G().Sym_Tab(1).X, 200);
    EXPECT_EQ(G().Sym_Tab(1).Y, 120);
    EXPECT_EQ(gezeichnet(104, 96, 3), 0);
    // The track points up from its position, so the check looks 4 pixels above y = 120.
    EXPECT_GT(gezeichnet(200, 116, 4), 0);
    EXPECT_FALSE(frmAbl().picGrMove.visible());
    EXPECT_EQ(G().Daten_Geaendert, -1);
    EXPECT_EQ(status(), QStringLiteral("Gleiches oder neues Symbol auswählen!"));
    EXPECT_TRUE(frmKVL().picSuch.enabled());

    ASSERT_TRUE(finde(201, 121));
    loesche();
    // Erasing lowers the count and also returns the freed entry to its defaults.
    EXPECT_EQ(G().Sym_Anzahl, 0);
    EXPECT_EQ(G().Sym_Tab(1), Sym_Satz{});
    EXPECT_EQ(gezeichnet(200, 116, 8), 0);
    EXPECT_EQ(status(), QStringLiteral("gerades Gleis Länge 2 (nach oben) wurde gelöscht!"));
    EXPECT_FALSE(rot());
}

TEST_F(EraseMoveTest, FindOnEmptySpaceClearsAndReturnsToIdle)
{
    frmKVL().sevKVLBez.setCaption(QStringLiteral("alt"));
    EXPECT_FALSE(finde(50, 50));
    EXPECT_EQ(status(), QString());
    EXPECT_TRUE(frmKVL().picSuch.enabled());
    // No current kind: the drop is ignored.
    G().Aufbau_Art = -1;
    // An element lies exactly at the drop point, so the failed search can come only from the
    // absent current kind.
    symbol(1, 0, 48, 48);
    EXPECT_FALSE(finde(48, 48));
    // Dropped back on itself the find tool clears the prompt.
    frmKVL().sevKVLBez.setCaption(QStringLiteral("Bitte"));
    picSuch_DragDrop(frmKVL().picSuch);
    EXPECT_EQ(status(), QString());
}

// Moves one element of each table and checks where it lands. Targets snap to multiples of 8 with
// halves going up: 60 / 8 = 7.5 gives 64 and 100 / 8 = 12.5 gives 104, while 91.9 / 8 is just
// under 11.5 and gives 88.
TEST_F(EraseMoveTest, ElementsMoveWithTheirRecords)
{
    magnet(3, 6, 48, 48);
    kontakt(9, 3, 96, 48, 2).I_St = 3;
    G().Wav_Tab(4) = Wav_Satz{4, 144, 48, QStringLiteral("a.wav"), QStringLiteral("Glocke")};
    magnet(5, 27, 200, 48).Grundstellung = 2;
    symbol(2, 21, 248, 48, 3, 1);
    FSt_Satz& r = route(1, 8, 200, 16, 200);
    r.AnzEl = 1;
    // Route elements carry their own copy of kind, direction and position. Two routes list symbol
    // 2 here, at different places in their lists, so a move has to bring both copies along.
    G().FSt_Elemente(1, 1) = FSt_El_Satz{-2, 21, 3, 0, 0, 248, 48, 3, 1, 0};
    FSt_Satz& r2 = route(2, 8, 240, 16, 240);
    r2.AnzEl = 2;
    G().FSt_Elemente(2, 2) = FSt_El_Satz{-2, 21, 3, 0, 0, 248, 48, 3, 1, 0};
    zeichneAlles();

    // The record is read through a function because its position is wanted after the move, not
    // when the table of cases is built.
    struct Fall { float vonX, vonY, nachX, nachY; int32_t x, y; std::function<std::pair<int32_t, int32_t>()> satz; };
    const Fall faelle[] = {
        {48, 48, 60, 100, 64, 104, [] { return std::pair{G().Mag_Tab(3).X, G().Mag_Tab(3).Y}; }},
        {96, 48, 91.9f, 140, 88, 144, [] { return std::pair{G().Kont_Tab(9).X, G().Kont_Tab(9).Y}; }},
        {144, 48, 150, 180, 152, 184, [] { return std::pair{G().Wav_Tab(4).X, G().Wav_Tab(4).Y}; }},
        {200, 48, 300, 250, 304, 248, [] { return std::pair{G().Mag_Tab(5).X, G().Mag_Tab(5).Y}; }},
        {248, 48, 260, 96, 264, 96, [] { return std::pair{G().Sym_Tab(2).X, G().Sym_Tab(2).Y}; }},
        {264, 96, 9999, 9999, 396, 296, [] { return std::pair{G().Sym_Tab(2).X, G().Sym_Tab(2).Y}; }},
    };
    // The order of the cases counts: the last one finds the symbol at 264, 96, where the case
    // before put it. Its target 9999, 9999 is held at the grid's end, 396, 296, which is not a
    // multiple of 8.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vonX);
        ASSERT_TRUE(finde(f.vonX, f.vonY));
        verschiebe(f.nachX, f.nachY);
        EXPECT_EQ(f.satz(), (std::pair{f.x, f.y}));
        EXPECT_GT(gezeichnet(f.x, f.y, 6), 0);
    }
    EXPECT_EQ(gezeichnet(48, 48, 3), 0);
    // Every route that lists the moved route element follows it.
    EXPECT_EQ(G().FSt_Elemente(1, 1).X, 396);
    EXPECT_EQ(G().FSt_Elemente(2, 2).Y, 296);
    EXPECT_EQ(G().Wav_Tab(4).Bemerkung, QStringLiteral("Glocke"));
}

// Symbols 1 and 2 lie at the start and target of route 7, and their positions are what ties them
// to it. Symbol 3 has a route kind too but belongs to no route, so it is treated like any other
// element.
TEST_F(EraseMoveTest, RouteEndsAreNeitherMovedNorErasedHere)
{
    symbol(1, 17, 40, 40);
    symbol(2, 17, 120, 40);
    symbol(3, 18, 200, 40);
    route(7, 40, 40, 120, 40);
    zeichneAlles();
    for (float x : {40.0f, 120.0f}) {
        ASSERT_TRUE(finde(x, 40));
        verschiebe(80, 160);
        EXPECT_TRUE(rot());
        EXPECT_EQ(status(), QStringLiteral("Verschieben von Fahrstraßen nicht möglich!"));
        // The count runs on over the loop: the refused move beeps once, the refused delete a
        // second time, and the move at the other end makes it 3.
        EXPECT_EQ(port.beeps(), x == 40 ? 1 : 3);

        ASSERT_TRUE(finde(x, 40));
        loesche();
        EXPECT_TRUE(rot());
        EXPECT_EQ(status(), QStringLiteral("Löschen Fahrstr.-Nr. 7 nur über Defintionsfenster möglich!"));
    }
    // Four refusals later the symbols are all still there, and the first one has kept its
    // position.
    EXPECT_EQ(G().Sym_Anzahl, 3);
    EXPECT_EQ(G().Sym_Tab(1).X, 40);
    // A route symbol of no route moves and erases like any element.
    ASSERT_TRUE(finde(200, 40));
    verschiebe(240, 160);
    EXPECT_EQ(G().Sym_Tab(3).X, 240);
    ASSERT_TRUE(finde(240, 160));
    loesche();
    EXPECT_EQ(G().Sym_Anzahl, 2);
}

// A route can hold an element in two ways: the accessory by its number in MagNr, the path symbol
// by its copied kind and position. Either must block the erase and name the route.
TEST_F(EraseMoveTest, ErasingRefusesWhatARouteUses)
{
    magnet(4, 6, 48, 48);
    symbol(1, 21, 96, 48);
    FSt_Satz& r = route(5, 8, 200, 16, 200);
    r.AnzEl = 2;
    G().FSt_Elemente(1, 5).MagNr = 4;
    G().FSt_Elemente(2, 5) = FSt_El_Satz{-1, 21, 3, 0, 0, 96, 48, 3, 1, 0};
    zeichneAlles();
    // A full copy of the globals, taken after drawing, against which both refusals are compared.
    const Glob vorher = G();

    ASSERT_TRUE(finde(48, 48));
    loesche();
    EXPECT_EQ(status(), QStringLiteral("Erst die Fahrstaße (5), dann diesen Magnetartikel löschen!"));
    ASSERT_TRUE(finde(96, 48));
    loesche();
    EXPECT_EQ(status(), QStringLiteral("Erst die Fahrstaße (5), dann dieses Fahrweg-Element löschen!"));
    EXPECT_TRUE(rot());
    EXPECT_EQ(port.beeps(), 2);
    EXPECT_TRUE(G().Mag_Tab == vorher.Mag_Tab);
    EXPECT_TRUE(G().Sym_Tab == vorher.Sym_Tab);
    EXPECT_GT(gezeichnet(48, 48, 6), 0);
}

// Shows that erasing does not mean the same for each table: some records lose just their place in
// the diagram, others are reset further.
TEST_F(EraseMoveTest, ErasingTakesEachKindOutOfItsTable)
{
    Kont_Satz& k = kontakt(9, 3, 96, 48);
    k.Sperrzeit = 7;
    k.Belegt.FStNr1 = 2;
    G().Wav_Tab(4) = Wav_Satz{4, 144, 48, QStringLiteral("a.wav"), QStringLiteral("Glocke")};
    Mag_Satz& m = magnet(6, 10, 200, 48);
    // The signal names its companion by its own number with a minus sign; the companion's record
    // has the same index, 6, in VS_Tab.
    m.KoppelMag = -6;
    m.Zaehlerstand = 5;
    m.RichtungsLok = 3;
    G().Mag_SperrKont(0, 6) = 12;
    VS_Satz& v = G().VS_Tab(6);
    v.X = 248;
    v.Y = 48;
    v.Art = 13;
    v.Richtung = 3;
    v.Code = QStringLiteral("VS3");
    zeichneAlles();

    ASSERT_TRUE(finde(96, 48));
    loesche();
    EXPECT_EQ(G().Kont_Tab(9).Art, 0);
    EXPECT_EQ(G().Kont_Tab(9).X, 0);
    // The locomotive goes to -1, not to 0 like the kind and the position.
    EXPECT_EQ(G().Kont_Tab(9).Loco, -1);
    EXPECT_EQ(G().Kont_Tab(9).Sperrzeit, 7) << "the contact's definition stays";
    EXPECT_EQ(G().Kont_Tab(9).Belegt.FStNr1, 2);

    ASSERT_TRUE(finde(144, 48));
    loesche();
    EXPECT_EQ(G().Wav_Tab(4).Nr, 0);
    EXPECT_TRUE(G().Wav_Tab(4).WavDatei.isEmpty());
    // The sound gives up its number and file but keeps its note.
    EXPECT_EQ(G().Wav_Tab(4).Bemerkung, QStringLiteral("Glocke"));
    EXPECT_EQ(gezeichnet(144, 48, 8), 0);

    // A home signal takes its companion distant signal with it.
    ASSERT_TRUE(finde(200, 48));
    loesche();
    EXPECT_EQ(G().Mag_Tab(6).Art, 0);
    EXPECT_EQ(G().Mag_Tab(6).KoppelMag, 0);
    EXPECT_EQ(G().Mag_Tab(6).Zaehlerstand, 0);
    EXPECT_EQ(G().Mag_Tab(6).RichtungsLok, -1);
    // The blocking contacts are kept in a separate table, so resetting the accessory's record
    // alone would leave contact 12 behind for the next accessory with number 6.
    EXPECT_EQ(G().Mag_SperrKont(0, 6), 0);
    EXPECT_EQ(G().VS_Tab(6), VS_Satz{});
    EXPECT_EQ(gezeichnet(200, 48, 8), 0);
    EXPECT_EQ(gezeichnet(248, 48, 8), 0);
}

// The companion can be picked on its own. Then the move and the erase apply to VS_Tab and the home
// signal stays where it is.
TEST_F(EraseMoveTest, FoundCompanionIsErasedAndMovedAlone)
{
    Mag_Satz& m = magnet(6, 10, 200, 48);
    m.KoppelMag = -6;
    m.KoppelGetauscht = -1;
    VS_Satz& v = G().VS_Tab(6);
    v.X = 248;
    v.Y = 48;
    v.Art = 13;
    v.Richtung = 3;
    v.Code = QStringLiteral("VS3");
    zeichneAlles();

    ASSERT_TRUE(finde(248, 48));
    // The search reports the companion's kind 13 and not the signal's 10; both share number 6, so
    // the kind decides which table is meant.
    EXPECT_EQ(PZ().Such_Art, 13);
    verschiebe(300, 100);
    EXPECT_EQ(G().VS_Tab(6).X, 304);
    EXPECT_EQ(G().VS_Tab(6).Y, 104);
    EXPECT_EQ(G().Mag_Tab(6).X, 200);
    EXPECT_GT(gezeichnet(200, 48, 6), 0);

    ASSERT_TRUE(finde(304, 104));
    loesche();
    EXPECT_EQ(G().VS_Tab(6), VS_Satz{});
    EXPECT_EQ(G().Mag_Tab(6).Art, 10);
    // The signal's link has to go with the companion, or it would point to an emptied record.
    EXPECT_EQ(G().Mag_Tab(6).KoppelMag, 0);
    EXPECT_EQ(G().Mag_Tab(6).KoppelGetauscht, 0);
    EXPECT_GT(gezeichnet(200, 48, 6), 0);
    EXPECT_EQ(gezeichnet(304, 104, 6), 0);
}

// Accessory 2 has its parts in slots 3 and 4 of the part table, while the main record shows one
// position. The test follows how that record keeps up as parts move and disappear.
TEST_F(EraseMoveTest, TwoPartAccessoryPartsMoveAndEraseOneByOne)
{
    Mag_Satz& m = magnet(2, 5, 100, 200, 37, 3);
    m.Code = QStringLiteral("ME ");
    m.Stellung = 3;
    auto teil = [](int i, int32_t x, int32_t y, int16_t grund) {
        Mag_Teil_Satz& t = G().Mag_Teil_Tab(i);
        t = Mag_Teil_Satz{x, y, 37, 5, 3, grund, grund, 110, 0, 0, 0, 0, QStringLiteral("ME "), QStringLiteral("Teil")};
    };
    teil(3, 100, 200, 3);
    // The two parts differ in their basic position, 3 in slot 3 and 2 in slot 4; this tells them
    // apart once one is gone.
    teil(4, 160, 200, 2);
    zeichneAlles();

    ASSERT_TRUE(finde(160, 200));
    verschiebe(160, 248);
    EXPECT_EQ(G().Mag_Teil_Tab(4).Y, 248);
    // The main record takes over the Y of the part just moved, while the other part stays at 200.
    EXPECT_EQ(G().Mag_Tab(2).Y, 248);
    EXPECT_EQ(G().Mag_Teil_Tab(3).Y, 200);

    ASSERT_TRUE(finde(100, 200));
    loesche();
    EXPECT_EQ(G().Mag_Teil_Tab(3).Stellung, 0);
    EXPECT_EQ(G().Mag_Teil_Tab(3).X, 0);
    // With one part gone the accessory lives on: its main record now carries the position, basic
    // position and note of the part that is left.
    const Mag_Satz& rest = G().Mag_Tab(2);
    EXPECT_EQ(rest.Art, 5);
    EXPECT_EQ(rest.X, 160);
    EXPECT_EQ(rest.Y, 248);
    EXPECT_EQ(rest.Grundstellung, 2);
    EXPECT_EQ(rest.Bemerkung, QStringLiteral("Teil"));

    ASSERT_TRUE(finde(160, 248));
    loesche();
    // Erasing the last part frees the accessory itself.
    EXPECT_EQ(G().Mag_Tab(2).Art, 0);
    EXPECT_EQ(G().Mag_Tab(2).X, 0);
    EXPECT_EQ(G().Mag_Teil_Tab(4).Stellung, 0);
}

TEST_F(EraseMoveTest, DamagedTwoPartRecordNeverTouchesAnotherAccessorysParts)
{
    // Accessory 2 says basic position 4, which no part has.
    magnet(2, 5, 100, 200, 37, 4).Code = QStringLiteral("ME ");
    // In the test above, basic position 3 belongs to slot 3 and 2 to slot 4. Counting on that way,
    // position 4 would lead to slot 2, which belongs to another accessory, so a recognisable part
    // is put there.
    Mag_Teil_Satz& fremd = G().Mag_Teil_Tab(2);
    fremd.X = 40;
    fremd.Art = 5;
    fremd.Stellung = 2;
    // A copy is needed because fremd refers to the live entry and would change along with it.
    const Mag_Teil_Satz vorher = fremd;
    // Nothing has been drawn here: the search goes by the records, not by the pixels.
    ASSERT_TRUE(finde(100, 200));
    verschiebe(200, 200);
    ASSERT_TRUE(finde(200, 200));
    loesche();
    EXPECT_EQ(G().Mag_Teil_Tab(2), vorher);
}

// Sets the search result directly, since a search would not yield such numbers, and expects the
// erase to return without an exception, a message or a change to the tables compared.
TEST_F(EraseMoveTest, NumbersBeyondTheTablesEndTheEraseSilently)
{
    // Pairs of kind and number for a contact, an accessory, a sound and a symbol; the contact
    // number is 16 x 31 + 1 = 497.
    for (auto [art, nr] : {std::pair<int16_t, int16_t>{3, 16 * 31 + 1}, {6, 257}, {25, 100}, {0, 10000}}) {
        SCOPED_TRACE(art);
        const Glob vorher = G();
        frmKVL().sevKVLBez.setCaption(QStringLiteral("x"));
        PZ().Such_Art = art;
        PZ().Such_Nr = nr;
        EXPECT_NO_THROW(GrErase());
        // The caption placed beforehand is still there, so neither a success nor a refusal was
        // reported.
        EXPECT_EQ(frmKVL().sevKVLBez.caption(), QStringLiteral("x"));
        EXPECT_TRUE(G().Kont_Tab == vorher.Kont_Tab);
        EXPECT_TRUE(G().Sym_Tab == vorher.Sym_Tab);
    }
}

} // namespace kvl::editor_test
