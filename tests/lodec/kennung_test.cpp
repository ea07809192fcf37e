// Naming the decoder from maker, version and the maker's own CVs.

#include "lodec_fixture.h"

namespace kvl::lodec_test {
namespace {

// Runs Test_Dec_Typ on a maker number and the CVs 7, 106 and 128, then checks what it leaves in
// LD() and on the window: code, text, picture, hint colour and maker line. The table rows share
// one test body, which opens the window, sets the inputs and makes the call in that order. Two
// single tests take the cases that do not fit the table, maker 255 and the English texts. The
// fixture resets the globals and loads German texts before each test, so no row sees another's
// values.
const char* const M = "Bedeutung der CV-Werte siehe Hersteller-Dokumentation!";

struct Typ {
    // Becomes part of the gtest name through the generator below, so it must be unique and free of
    // blanks and punctuation.
    const char* name;
    int maker, cv7, cv106, cv128;
    const char* kennung;
    const char* text;  // "%M" stands for the meaning text
    // Index into picDecoder; imgBild must end up with the same picture.
    int bild;
    // CV 106 in hexadecimal, e.g. 193 gives X'C1'. The rows with code M1 or M3 expect nothing
    // here, even with 193 or 202 in CV 106.
    const char* anhang;  // appended to the maker line
};

class DecTyp : public LoDecTest, public ::testing::WithParamInterface<Typ> {};

TEST_P(DecTyp, CodeTextPictureAndColour)
{
    const Typ& t = GetParam();
    oeffnen();
    auto& g = G();
    LoDec_Daten& d = LD();
    d.Dec_Hersteller = static_cast<int16_t>(t.maker);
    g.CV_Werte(7) = static_cast<int16_t>(t.cv7);
    g.CV_Werte(106) = static_cast<int16_t>(t.cv106);
    g.CV_Werte(128) = static_cast<int16_t>(t.cv128);
    // A caption set beforehand shows that the call appends to the maker line and does not replace
    // it.
    F().lblBem[1].setCaption(u"Zeile"_s);
    // Red is a leftover that the call has to overwrite with Farb_Tab(0, 1).
    F().slbHinweis.setForeColor(kRot);
    Test_Dec_Typ();
    const QString text = QString::fromUtf8(t.text).replace(u"%M"_s, QString::fromUtf8(M));
    EXPECT_EQ(d.Dec_Kennung, QString::fromUtf8(t.kennung));
    EXPECT_EQ(d.Dec_Typ_Text, text);
    EXPECT_EQ(F().slbHinweis.caption(), text);
    EXPECT_EQ(F().slbHinweis.foreColor(), g.Farb_Tab(0, 1));
    EXPECT_EQ(F().imgBild.picture(), F().picDecoder[t.bild].picture());
    EXPECT_EQ(F().lblBem[1].caption(), u"Zeile"_s + QString::fromUtf8(t.anhang));
    EXPECT_EQ(d.Dec_Direkt, -1);
}

// Some rows sit next to each other on purpose of value: with CV 128 at 0, Lenz version 50 gives LE
// and 51 gives LX.
INSTANTIATE_TEST_SUITE_P(
    Hersteller, DecTyp,
    ::testing::Values(
        Typ{"Maker0Version20NamesNothing", 0, 20, 0, 0, "", "", 0, ""},
        Typ{"Maker0Version21", 0, 21, 0, 0, "M1", "LGB-Decoder Typ: 55020, %M", 3, ""},
        Typ{"LenzSilverGold", 99, 72, 0, 3, "LX", "Decoder Lenz Silver/Gold...: %M", 2, ""},
        Typ{"LenzXF", 99, 40, 0, 10, "LX", "Decoder Lenz XF...: %M", 2, ""},
        Typ{"LenzLE255", 99, 60, 0, 255, "LE", "Decoder Lenz LE...: %M", 2, ""},
        Typ{"LenzVersion51", 99, 51, 0, 0, "LX", "Decoder Lenz XF/Silver/Gold...: %M", 2, ""},
        Typ{"LenzVersion50", 99, 50, 0, 0, "LE", "Decoder Lenz LE...: %M", 2, ""},
        Typ{"LenzVersion70", 99, 70, 0, 11, "LE", "Decoder Lenz LE...: %M", 2, ""},
        Typ{"Lgb55027Once", 123, 17, 193, 0, "M1", "LGB-Decoder Typ: 55027, %M", 4, ""},
        Typ{"EMotion", 123, 17, 202, 0, "M3", "Massoth Elektronik GmbH Typ=eMotion, %M", 5, ""},
        Typ{"Lgb55020", 123, 12, 0, 0, "M1", "LGB-Decoder Typ: 55020, %M", 3, ""},
        Typ{"Lgb2xWith193", 123, 25, 193, 0, "M23", "LGB-Decoder Typ: 55027, %M", 4, " (X'C1')"},
        Typ{"OnboardSmall", 123, 25, 100, 0, "M23", "LGB-Zentraldecoder Typ: klein (integr.), %M", 3, " (X'64')"},
        Typ{"OnboardLarge", 123, 22, 150, 0, "M22", "LGB-Zentraldecoder Typ: groß (integr.), %M", 3, " (X'96')"},
        Typ{"Lgb55022", 123, 21, 20, 0, "M22", "LGB-Decoder Typ: 55022, %M", 3, " (X'14')"},
        Typ{"Lgb550dots", 123, 30, 40, 0, "M23", "LGB-Decoder Typ: 550..", 3, " (X'28')"},
        Typ{"Lgb55021", 123, 23, 192, 0, "M23", "LGB-Decoder Typ: 55021, %M", 3, " (X'C0')"},
        Typ{"LgbHigh106", 123, 25, 220, 0, "M23", "LGB-Decoder Typ: ", 1, " (X'DC')"},
        Typ{"LgbVersion4x", 123, 40, 0, 0, "M23", "LGB-Decoder Typ: ", 3, ""},
        Typ{"NamedMaker", 145, 25, 0, 0, "", "Decoder von Hersteller:  Zimo Elektronik (%M)", 1, ""},
        Typ{"UnnamedMaker", 150, 25, 0, 0, "??", "Decoder von Hersteller:  150  , Version/Typ: 2.5", 1, ""},
        Typ{"BeyondTheTable", 215, 5, 0, 0, "??", "Decoder von Hersteller:  215  , Version/Typ: 5.5", 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoDecTest, Maker255TurnsTheHintRedAndLeavesItsText)
{
    oeffnen();
    LD().Dec_Hersteller = 255;
    // A marker text: the hint has to keep it although Dec_Typ_Text gets a new one.
    F().slbHinweis.setCaption(u"vorher"_s);
    Test_Dec_Typ();
    EXPECT_EQ(F().slbHinweis.caption(), u"vorher"_s);
    EXPECT_EQ(F().slbHinweis.foreColor(), G().Farb_Tab(0, 4));
    EXPECT_EQ(LD().Dec_Typ_Text, u"keine Daten lesbar oder Daten = 0"_s);
    EXPECT_EQ(LD().Dec_Direkt, 0);
}

TEST_F(LoDecTest, EnglishTexts)
{
    G().Sprache = u"E"_s;
    // Replaces the German texts from SetUp, so it has to run before the call that builds the text.
    Texte_Englisch();
    oeffnen();
    LD().Dec_Hersteller = 123;
    G().CV_Werte(7) = 25;
    G().CV_Werte(106) = 100;
    Test_Dec_Typ();
    EXPECT_EQ(LD().Dec_Typ_Text,
              u"LGB Onboard decoder type: small/integr.), Meaning of CV values see manufacturer documentation!"_s);
    // CV 7 still holds 25 and reads as 2.5 here. The window is not reopened, so the second call
    // must replace the first text completely.
    LD().Dec_Hersteller = 150;
    Test_Dec_Typ();
    EXPECT_EQ(LD().Dec_Typ_Text, u"Decoder from manufacturer:  150  , Version/Type: 2.5"_s);
}

} // namespace
} // namespace kvl::lodec_test
