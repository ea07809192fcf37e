// Choosing and switching the language.

#include "texts_fixture.h"

using namespace kvl;
using namespace kvl::testing;

// Sets the language letter, fills the texts and compares samples, then switches back and forth.
// The letter and the texts are shared state, and changing the letter alone changes no text until a
// fill or switch follows. Full snapshots taken before and after two switches must agree.
TEST_F(TextsTest, AnyLetterButDGivesEnglish)
{
    for (const char* letter : {"E", "X", "", "d"}) {
        G().Sprache = QString::fromLatin1(letter);
        Texte_Sprache_Fuellen();
        EXPECT_EQ(Txt().Gleisbild, QStringLiteral("Track layout")) << letter;
    }
    G().Sprache = QStringLiteral("D");
    Texte_Sprache_Fuellen();
    EXPECT_EQ(Txt().Gleisbild, QStringLiteral("Gleisbild"));
}

TEST_F(TextsTest, SwitchFillsTheOtherLanguageAndSetsItsLetter)
{
    G().Sprache = QStringLiteral("D");
    Texte_Deutsch();
    Sprache_Umschalten();
    EXPECT_EQ(G().Sprache, QStringLiteral("E"));
    EXPECT_EQ(Txt().Abbruch, QStringLiteral("Cancel"));
    Sprache_Umschalten();
    EXPECT_EQ(G().Sprache, QStringLiteral("D"));
    EXPECT_EQ(Txt().Abbruch, QStringLiteral("Abbruch"));
    // An unknown letter counts as English, so the switch goes to German.
    G().Sprache = QStringLiteral("X");
    Sprache_Umschalten();
    EXPECT_EQ(G().Sprache, QStringLiteral("D"));
}

TEST_F(TextsTest, GermanAfterEnglishRestoresEveryText)
{
    G().DigSysNr = 6;
    Texte_Deutsch();
    const auto german = snapshot();
    Texte_Deutsch();
    EXPECT_EQ(snapshot(), german) << "a second fill changed a text";

    Sprache_Umschalten();
    const auto english = snapshot();
    // Counted rather than demanded of each entry, because a text may read the same in both
    // languages.
    std::size_t differing = 0;
    for (const auto& [name, value] : german)
        differing += english.at(name) != value;
    EXPECT_GT(differing, 700u);

    Sprache_Umschalten();
    const auto back = snapshot();
    // Equal sizes are required first; with each lookup below succeeding, neither snapshot then
    // holds a name the other lacks.
    ASSERT_EQ(back.size(), german.size());
    for (const auto& [name, value] : german)
        EXPECT_EQ(back.at(name), value) << name.toStdString();
}
