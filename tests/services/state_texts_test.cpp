// The state texts and colours of accessories and contacts and the palette
// names of the colour matrix, in both languages.

#include "services_fixture.h"

#include "kvl2001/core/colours.h"
#include "kvl2001/services/state_texts.h"

namespace kvl::testing {

// Gives each test a known colour table and two accessories that differ in their basic position, as
// texts and colour names depend on both.
class StateTextsTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        Farben_Standard();
        // Contact tracks, single accessories and turnouts in green and red.
        for (int zeile : {4, 7, 8}) {
            G().Farb_Tab(zeile, 2) = 0x00FF00;
            // Visual Basic colours hold red in the lowest byte, so 0x0000FF is red.
            G().Farb_Tab(zeile, 3) = 0x0000FF;
        }
        G().Mag_Tab(4).Grundstellung = -2; // inverted
        // The counterpart to accessory 4: for kind 8 in state 3, number 5 reads "Abzweigung links
        // / Rot" and number 4 "Abzweigung links / Gelb".
        G().Mag_Tab(5).Grundstellung = 3;
    }

    QString text(int16_t art, int16_t nr, int16_t zustand, uint32_t* farbe = nullptr)
    {
        // The colour 1 and the text "alt" are marks: if the call left an output alone, the mark
        // would come back and fail the comparison.
        uint32_t f = 1;
        QString t = QStringLiteral("alt");
        MagStell_Text(art, nr, zustand, f, t);
        if (farbe)
            *farbe = f;
        return t;
    }
};

TEST_F(StateTextsTest, TextsAndColoursByKindAndState)
{
    struct Fall { int16_t art, nr, zustand; const char* de; const char* en; uint32_t farbe; };
    // The colour follows the state without its sign: 2 gives 0x8000, 3 gives 0xFF, 4 gives 0xC0C0
    // and 9 gives 0. The text may depend on the sign: kind 10 reads Hp1 for 2 and Hp2 for -2, both
    // in 0x8000.
    const Fall faelle[] = {
        {0, 5, 2, "", "", 0},
        {3, 5, 2, "Frei (grün)", "Free (green)", 0x8000},
        {4, 5, -3, "Belegt (rot)", "Occupied (red)", 0xFF},
        {5, 5, 2, "Ein / Grün (grün)", "On / Green (green)", 0x8000},
        {5, 5, 3, "Aus / Rot (rot)", "Off / Red (red)", 0xFF},
        {6, 4, 2, "Geradeaus in Diagonale", "Straight in diagonal", 0x8000},
        {7, 5, 2, "Geradeaus (grün)", "Straight (green)", 0x8000},
        {9, 4, 3, "Invertierte Abzweigung", "Inverted diverging", 0xFF},
        {9, 5, 3, "Abzweigung (rot)", "Diverging (red)", 0xFF},
        {8, 5, 2, "Geradeaus", "Straight", 0x8000},
        {8, 5, 3, "Abzweigung links / Rot", "Diverging left / Red", 0xFF},
        {8, 4, 3, "Abzweigung links / Gelb", "Diverging left / Yellow", 0xFF},
        {8, 5, 4, "Abzweigung rechts / Gelb", "Diverging right / Yellow", 0xC0C0},
        {8, 4, -2, "Abzweigung rechts / Rot", "Diverging right / Red", 0x8000},
        {10, 5, 2, "Freie Fahrt / Hp1", "Proceed / Hp1", 0x8000},
        {10, 5, -2, "Langsamfahrt / Hp2", "Slow down / Hp2", 0x8000},
        {11, 5, 3, "Zughalt / Hp0", "Stop / Hp0", 0xFF},
        {12, 5, 3, "Halt! Fahrverbot / Sh0", "Stop! No shunting / Sh0", 0xFF},
        {12, 5, 2, "Fahrverbot aufgehoben / Sh1", "Free for shunting /Sh1", 0x8000},
        {13, 5, 4, "Langsamfahrt erwarten / Vr2", "Slow down exspecting / Vr2", 0xC0C0},
        {15, 5, 2, "Frei", "Free", 0x8000},
        {15, 5, 9, "Belegt", "Occupied", 0},
        {27, 5, -2, "Vorwärts-Zählen", "Count forward", 0x8000},
        {27, 5, 3, "Rückwärts-Zählen", "Count backward", 0xFF},
        {28, 5, 2, "Ein / Grün", "On / Green", 0x8000},
        {28, 5, -2, "Aus / Rot", "Off / Red", 0x8000},
    };
    // The same rows run in both languages, so a colour that changed with the language would fail.
    for (bool deutsch : {true, false}) {
        if (deutsch)
            Texte_Deutsch();
        else
            Texte_Englisch();
        for (const Fall& fall : faelle) {
            uint32_t farbe = 1;
            EXPECT_EQ(text(fall.art, fall.nr, fall.zustand, &farbe), QString::fromUtf8(deutsch ? fall.de : fall.en))
                << fall.art << "/" << fall.zustand;
            EXPECT_EQ(farbe, fall.art < 1 ? 0u : fall.farbe) << fall.art << "/" << fall.zustand;
        }
    }
}

TEST_F(StateTextsTest, ATurnoutBeyondTheTableGivesNothing)
{
    uint32_t farbe = 1;
    // Both outputs are cleared, not left at their marks.
    EXPECT_EQ(text(6, 30000, 2, &farbe), QString());
    EXPECT_EQ(farbe, 0u);
}

TEST_F(StateTextsTest, ColourNamesFromThePalette)
{
    auto& g = G();
    g.Farb_Tab(3, 2) = 0x008080; // not in the palette
    // Index 5 reads row 6 of the table, one higher than the index, so slot 3 finds this colour and
    // gives palette entry 6.
    g.Farb_Tab(6, 3) = 0x00C0C0;
    struct Fall { int16_t index, slot; int16_t pal; const char* de; const char* en; };
    // Index 2 reads the colour set above that has no palette entry, and falls back to entry 0,
    // black. Index 15 also gives 0 but with an empty name, so the number alone does not tell the
    // two apart.
    const Fall faelle[] = {
        {2, 2, 0, "schwarz", "black"},
        {5, 3, 6, "dunkelgelb", "dark yellow"},
        {7, 3, 12, "rot", "red"},
        {7, 4, 14, "gelb", "yellow"},
        {7, 9, 8, "grau", "gray"}, // any other slot reads slot 0
        {15, 2, 0, "", ""},
    };
    for (bool deutsch : {true, false}) {
        if (deutsch)
            Texte_Deutsch();
        else
            Texte_Englisch();
        for (const Fall& fall : faelle) {
            int16_t pal = -1;
            QString name = QStringLiteral("alt");
            Farbe_Name(fall.index, fall.slot, pal, name);
            EXPECT_EQ(pal, fall.pal) << fall.index;
            EXPECT_EQ(name, QString::fromUtf8(deutsch ? fall.de : fall.en)) << fall.index;
        }
    }
    int16_t pal = 7;
    QString name = QStringLiteral("alt");
    // Indexes outside the range change neither output, unlike index 15, which writes 0 and an
    // empty name. Both calls share the outputs, so one check at the end covers them.
    Farbe_Name(20, 2, pal, name);
    Farbe_Name(-1, 2, pal, name);
    EXPECT_EQ(pal, 7);
    EXPECT_EQ(name, QStringLiteral("alt"));
}

} // namespace kvl::testing
