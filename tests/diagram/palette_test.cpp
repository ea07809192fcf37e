// Palette buttons become the symbol to be placed; the editor modes switch the
// build tools.

#include "editor_fixture.h"

#include "kvl2001/diagram/palette.h"

namespace kvl::editor_test {

using PaletteTest = EditorTest;

// Chooses one button after another without a reset, so each call must overwrite what the previous
// one set. Up to index 135 the direction is three times the remainder of the index divided by 4:
// 43 leaves 3 and gives 9, 34 leaves 2 and gives 6. Later buttons do not follow this, as 147 gives
// 3. Sym_Laenge is 0 for 150 to 152, while the contact and route lengths are 1 throughout.
TEST_F(PaletteTest, IndexGivesKindOrientationCodeAndLengths)
{
    struct Fall { int16_t index; int16_t art; int16_t richtung; const char* code; int16_t symLaenge; };
    const Fall faelle[] = {
        {0, 0, 0, "GL0", 1},   {2, 0, 6, "GL6", 1},   {11, 1, 9, "DLU", 1},  {17, 2, 3, "KR3", 1},
        {21, 3, 3, "KL3", 1},  {31, 4, 9, "KLU", 1},  {34, 5, 6, "MG6", 1},  {43, 6, 9, "WL9", 1},
        {74, 11, 6, "SRU", 1}, {106, 13, 6, "VS6", 1}, {120, 14, 0, "MR0", 1}, {135, 17, 9, "RT9", 1},
        {141, 19, 0, "RT ", 1}, {147, 22, 3, "TRO", 1}, {144, 21, 6, "TH6", 1}, {150, 25, 0, "   ", 0},
        {151, 26, 0, "   ", 0}, {152, 30, 0, "   ", 0}, {153, 27, 0, "   ", 1}, {154, 28, 0, "   ", 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.index);
        int16_t index = f.index;
        Palette_Symbol(index);
        EXPECT_EQ(G().Aufbau_Art, f.art);
        EXPECT_EQ(G().Sym_Art, f.art);
        EXPECT_EQ(PZ().Such_Art, f.art);
        EXPECT_EQ(G().Sym_Richtung, f.richtung);
        EXPECT_EQ(PZ().Aufbau_Code, QString::fromLatin1(f.code));
        EXPECT_EQ(G().Sym_Laenge, f.symLaenge);
        EXPECT_EQ(ZG().Kont_Laenge, 1);
        EXPECT_EQ(ZG().FSt_Laenge, 1);
        // The tag marks the chosen button; one that is not chosen has the tag 1, as the next test
        // shows for button 75.
        EXPECT_EQ(frmKVL().Bef[f.index].tag(), QStringLiteral("Bef"));
    }
}

TEST_F(PaletteTest, IndexWithoutSymbolOnlyClearsTheKind)
{
    int16_t index = 74;
    Palette_Symbol(index);
    // A value other than 1, to show that an index without a symbol also resets the length. Kind,
    // direction and code in the other fields stay those of button 74.
    G().Sym_Laenge = 5;
    for (int16_t leer : {4, 140, 60, 155, -1}) {
        SCOPED_TRACE(leer);
        int16_t i = leer;
        Palette_Symbol(i);
        EXPECT_EQ(G().Aufbau_Art, -1);
        EXPECT_EQ(G().Sym_Laenge, 1);
        EXPECT_EQ(G().Sym_Art, 11);
        EXPECT_EQ(G().Sym_Richtung, 6);
        EXPECT_EQ(PZ().Such_Art, 11);
        EXPECT_EQ(PZ().Aufbau_Code, QStringLiteral("SRU"));
    }
    EXPECT_EQ(frmKVL().Bef[74].tag(), QStringLiteral("Bef"));
    EXPECT_EQ(frmKVL().Bef[75].tag(), QStringLiteral("1"));
}

TEST_F(PaletteTest, ModesSetTheBuildTools)
{
    FrmKVL& f = frmKVL();
    // Empty functions are enough: a tool is enabled if its hook is set, whatever the hook does.
    // Without the first one picCut would stay disabled in modes 0 and 3.
    editorHooks().Bereich_Bearbeiten = [](const QString&) {};
    editorHooks().Wav_Dialog = [] {};
    editorHooks().FSt_Dialog = [] {};
    auto knopf = [&f](int b) { return f.tbAufb.Buttons[b].enabled(); };

    Aufbau_Modus(1);
    EXPECT_FALSE(f.picTools[2].enabled());
    EXPECT_TRUE(f.picZeiOK.visible());
    EXPECT_FALSE(f.picSuch.enabled());
    EXPECT_FALSE(f.picCut.enabled());
    EXPECT_FALSE(f.Bef[150].enabled());
    for (int b = 4; b <= 9; ++b)
        EXPECT_TRUE(knopf(b)) << b;

    // Mode 2 after mode 1 keeps the draw-OK button and the nudge buttons.
    Aufbau_Modus(2);
    EXPECT_TRUE(f.picZeiOK.visible());
    EXPECT_TRUE(knopf(4));
    EXPECT_TRUE(knopf(9));
    EXPECT_FALSE(f.picCut.enabled());

    Aufbau_Modus(3);
    EXPECT_TRUE(f.picCut.enabled());
    EXPECT_FALSE(f.picSuch.enabled());

    Aufbau_Modus(0);
    EXPECT_TRUE(f.picTools[2].enabled());
    EXPECT_FALSE(f.picZeiOK.visible());
    EXPECT_TRUE(f.picSuch.enabled());
    EXPECT_TRUE(f.picCut.enabled());
    // The sound's dialog is connected, the turntable's and the special sign's not.
    EXPECT_TRUE(f.Bef[150].enabled());
    EXPECT_FALSE(f.Bef[151].enabled());
    EXPECT_FALSE(f.Bef[152].enabled());
    EXPECT_TRUE(f.Bef[141].enabled());
    for (int b = 4; b <= 9; ++b)
        EXPECT_FALSE(knopf(b)) << b;
    // Redraw and grid are never touched.
    f.tbAufb.Buttons[1].setEnabled(false);
    Aufbau_Modus(1);
    EXPECT_FALSE(knopf(1));

    // An unknown mode changes nothing.
    Aufbau_Modus(0);
    Aufbau_Modus(5);
    EXPECT_FALSE(f.picZeiOK.visible());
    EXPECT_TRUE(f.picSuch.enabled());
}

// The counterpart to the test above: with no hook set for the region operation, modes 0 and 3
// leave picCut disabled, though both enable it there.
TEST_F(PaletteTest, RegionToolStaysDisabledWithoutItsOperation)
{
    Aufbau_Modus(0);
    EXPECT_FALSE(frmKVL().picCut.enabled());
    Aufbau_Modus(3);
    EXPECT_FALSE(frmKVL().picCut.enabled());
}

} // namespace kvl::editor_test
