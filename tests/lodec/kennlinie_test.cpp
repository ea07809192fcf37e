// The speed table's bars on both scales, the scale choice, CV29 composed
// from the option pairs with the address options, and the grey marking.

#include "lodec_fixture.h"

namespace kvl::lodec_test {
namespace {

// One bar to draw: the scale as text, the value, and the visibility, top and height expected.
struct Balken {
    const char* skala;
    int wert;
    bool sichtbar;
    int oben;
    int hoehe;
};

class BalkenTest : public LoDecTest, public ::testing::WithParamInterface<Balken> {};

TEST_P(BalkenTest, HeightAndTopFollowTheValueAndTheScale)
{
    const Balken& b = GetParam();
    oeffnen();
    // The tag of the first bar carries the scale for the whole table, so bar 5 is drawn by what
    // stands on bar 0.
    F().sroEprom[0].setTag(QString::fromLatin1(b.skala));
    vb::Control& balken = F().sroEprom[5];
    // Shown beforehand, so that the hidden bar for the value 0 is the routine's own doing.
    balken.setVisible(true);
    Kennl_Balken(5, static_cast<int16_t>(b.wert));
    EXPECT_EQ(balken.visible(), b.sichtbar);
    EXPECT_EQ(balken.top(), b.oben);
    EXPECT_EQ(balken.height(), b.hoehe);
}

// A step is worth 10 units on scale 255 and 40 on scale 63, so 252 and 63 both give 2520. The foot
// stays at 3040: 3000 + 40 and 490 + 2550. Up to 3 on the large scale the bar has the least height
// of 30 with its top at 3050, and 0 hides it.
INSTANTIATE_TEST_SUITE_P(Werte, BalkenTest,
                         ::testing::Values(Balken{"255", 0, false, 3050, 30}, Balken{"255", 1, true, 3050, 30},
                                           Balken{"255", 3, true, 3050, 30}, Balken{"255", 4, true, 3000, 40},
                                           Balken{"255", 252, true, 520, 2520}, Balken{"255", 255, true, 490, 2550},
                                           Balken{"63", 1, true, 3000, 40}, Balken{"63", 63, true, 520, 2520}));

TEST_F(LoDecTest, BarOutsideTheScaleStaysHiddenWhereItWas)
{
    oeffnen();
    vb::Control& balken = F().sroEprom[2];
    Kennl_Balken(2, 100);
    // 300 lies beyond the scale: the bar is hidden, but it keeps the height of 100 * 10 from the
    // call before.
    Kennl_Balken(2, 300);
    EXPECT_FALSE(balken.visible());
    EXPECT_EQ(balken.height(), 1000);
}

// One step above 63 blocks the small scale for the whole table: the choice jumps back and tag and
// ranges stay at 255. At exactly 63 it is allowed.
TEST_F(LoDecTest, SmallScaleIsRefusedWhileAStepIsAbove63)
{
    oeffnen();
    antwort(80, 64);
    Option_Waehlen(F().sevoptCV67[1]);
    EXPECT_TRUE(F().sevoptCV67[0].checked());
    EXPECT_FALSE(F().sevoptCV67[1].checked());
    EXPECT_EQ(F().sroEprom[0].tag(), u"255"_s);
    // The bars run on negated numbers, so the largest value sits in min.
    for (int i = 0; i <= 27; ++i)
        EXPECT_EQ(-F().vscEprom[i].min(), 255) << i;

    antwort(80, 63);
    Option_Waehlen(F().sevoptCV67[1]);
    EXPECT_EQ(F().sroEprom[0].tag(), u"63"_s);
    EXPECT_EQ(-F().vscEprom[13].min(), 63);
    // 63 * 40 on the small scale.
    EXPECT_EQ(F().sroEprom[13].height(), 2520);
    EXPECT_EQ(G().CV_Werte(80), 63);

    // 100 typed for a step while on the small scale: full scale first.
    tippen(81, u"100"_s);
    EXPECT_TRUE(F().sevoptCV67[0].checked());
    EXPECT_EQ(zahl(F().vscEprom[14]), 100);
    // The neighbouring bar is redrawn too: 63 * 10 on the full scale.
    EXPECT_EQ(F().sroEprom[13].height(), 630);
}

// Outside a run the panel follows the moved bar. With CV_Lauf set, the store and the caption still
// change, but the panel stays on CV67.
TEST_F(LoDecTest, ASpeedTableChangeMovesThePanelOnlyOutsideARun)
{
    oeffnen();
    F().vscEprom[0].setValue(-40);
    EXPECT_EQ(G().CV_Werte(67), 40);
    EXPECT_EQ(zahl(F().vscEWert[0]), 67);
    EXPECT_EQ(F().txbCV_AWert.text(), u"40"_s);
    LD().CV_Lauf = -1;
    F().vscEprom[1].setValue(-50);
    EXPECT_EQ(G().CV_Werte(68), 50);
    EXPECT_EQ(F().lblEprW[1].caption(), u"50"_s);
    EXPECT_EQ(zahl(F().vscEWert[0]), 67);
}

// CV29 is put together anew from the five option pairs, not patched, so the 8 set by hand is gone
// after the first click. The 4 comes from the second pair, which is on from the opening.
TEST_F(LoDecTest, ComposingCv29DropsTheBitsWithoutOptions)
{
    oeffnen();
    G().CV_Werte(29) = 8;
    Option_Waehlen(F().optCV29_1[1]);
    EXPECT_EQ(G().CV_Werte(29), 4 + 1);
    Option_Waehlen(F().optCV29_4[1]);
    Option_Waehlen(F().optCV29_3[1]);
    EXPECT_EQ(G().CV_Werte(29), 4 + 1 + 2 + 16);
    EXPECT_EQ(zahl(F().vscEWert[0]), 29);
    EXPECT_EQ(F().txbCV_AWert.text(), u"23"_s);
}

// The kept short address is used if it lies within 1 to 127; 0 and 200 fall back to 127. The
// address bar keeps its range up to 9999, so a long address can still be chosen.
TEST_F(LoDecTest, ShortAddressOptionReturnsToTheKeptShortAddress)
{
    const struct { int kurz, adresse; } faelle[] = {{0, 127}, {200, 127}, {3, 3}, {100, 100}};
    for (const auto& c : faelle) {
        oeffnen();
        F().txbEWert[1].setText(u"2500"_s);
        LD().KurzAdresse = static_cast<int16_t>(c.kurz);
        Option_Waehlen(F().optCV29_5[0]);
        EXPECT_EQ(zahl(F().vscEWert[1]), c.adresse) << c.kurz;
        EXPECT_EQ(G().CV_Werte(29) & 32, 0);
        EXPECT_EQ(-F().vscEWert[1].min(), 9999);
    }
}

TEST_F(LoDecTest, LongAddressOptionWithoutALongAddressOnlySetsBitFive)
{
    oeffnen();
    // 0 * 256 + 3 is 3, no long address, so the option has nothing to show and the bar keeps its
    // 5.
    LD().CV17_Wert = 192;
    LD().CV18_Wert = 3;
    F().vscEWert[1].setValue(-5);
    Option_Waehlen(F().optCV29_5[1]);
    EXPECT_EQ(zahl(F().vscEWert[1]), 5);
    EXPECT_EQ(G().CV_Werte(29), 4 + 32);

    // Now a real long address: (195 - 192) * 256 + 232 = 1000.
    LD().CV17_Wert = 195;
    LD().CV18_Wert = 232;
    // The long option is already chosen from the step above, so it has to be left before choosing
    // it again can count as a change.
    Option_Waehlen(F().optCV29_5[0]);
    Option_Waehlen(F().optCV29_5[1]);
    EXPECT_EQ(zahl(F().vscEWert[1]), 1000);
    EXPECT_EQ(LD().KurzAdresse, 3);
}

TEST_F(LoDecTest, HalfStepDecodersGetTheirOddBarsGreyedIn14StepMode)
{
    oeffnen();
    const uint32_t vorher = F().sroEprom[1].backColor();
    LD().Dec_Kennung = u"ML1"_s;
    // The window opens with 14 steps, so 28 steps come first; the marking is tested on the way
    // back.
    Option_Waehlen(F().optCV29_4[1]);
    EXPECT_TRUE(F().lblHinw[1].visible());
    Option_Waehlen(F().optCV29_4[0]);
    EXPECT_FALSE(F().lblHinw[1].visible());
    // Bar 0 is step 1, so the odd steps have the even indexes.
    for (int i = 0; i <= 27; ++i)
        EXPECT_EQ(F().sroEprom[i].backColor(), i % 2 == 0 ? 0x808080u : vorher) << i;
    // Going back to 28 steps does not take the grey away.
    Option_Waehlen(F().optCV29_4[1]);
    EXPECT_EQ(F().sroEprom[0].backColor(), 0x808080u);

    // Other decoders: no marking.
    oeffnen();
    LD().Dec_Kennung = u"LE"_s;
    Option_Waehlen(F().optCV29_4[1]);
    Option_Waehlen(F().optCV29_4[0]);
    EXPECT_FALSE(F().lblHinw[1].visible());
    EXPECT_EQ(F().sroEprom[0].backColor(), vorher);
}

// The tag "1" on the load button stands for a load in progress. The option handlers then leave
// CV29 at the value from the file, but still enable the buttons again.
TEST_F(LoDecTest, OptionClicksComposeNothingWhileAFileIsLoaded)
{
    oeffnen();
    F().sevInout[0].setTag(u"1"_s);
    G().CV_Werte(29) = 50;
    F().sevEprom[3].setEnabled(false);
    Option_Waehlen(F().optCV29_1[1]);
    Option_Waehlen(F().optCV29_5[1]);
    EXPECT_EQ(G().CV_Werte(29), 50);
    EXPECT_TRUE(F().sevEprom[3].enabled());
}

} // namespace
} // namespace kvl::lodec_test
