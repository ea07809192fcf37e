// Symbol and sound defaults, the record of a placed special symbol and the
// day change of the clock-controlled contacts.

#include "kvl2001/core/defaults/clock_entries.h"
#include "kvl2001/core/defaults/sound_defaults.h"
#include "kvl2001/core/defaults/symbol_defaults.h"
#include "platform/vb_error.h"
#include "records_fixture.h"

namespace kvl::test {
namespace {

using SymbolDefaults = RecordTables;

// The cleared code is three blanks, not an empty string. Sym_Init leaves Sym_Anzahl at 2, so a
// caller that wants no symbols has to reset the count itself.
TEST_F(SymbolDefaults, SymInitClearsEveryEntryAndKeepsTheCount)
{
    Glob& g = G();
    g.Sym_Anzahl = 2;
    g.Sym_Tab[1] = specialSymbol(40, 80, 42, 2, 1, 5, 7, QStringLiteral("Bf"));
    // An entry far above the count of 2 shows that clearing covers the table and does not stop at
    // Sym_Anzahl.
    g.Sym_Tab[9999].Art = 17;
    Sym_Init();
    for (int i : {0, 1, 2, 9999}) {
        EXPECT_EQ(g.Sym_Tab[i], Sym_Satz{}) << i;
        EXPECT_EQ(g.Sym_Tab[i].Code, QStringLiteral("   "));
    }
    EXPECT_EQ(g.Sym_Anzahl, 2);
}

// Comparing whole records means that the file name and the note must go as well as the number.
TEST_F(SymbolDefaults, TonInitFreesEverySound)
{
    Glob& g = G();
    g.Wav_Tab[3] = Wav_Satz{3, 12, 16, QStringLiteral("pfiff.wav"), QStringLiteral("Pfiff")};
    g.Wav_Tab[99].Nr = 99;
    Ton_Init();
    for (int i = 0; i <= g.MaxWav; ++i)
        ASSERT_EQ(g.Wav_Tab[i], Wav_Satz{}) << i;
}

// The digits are the kind minus 30: 31 gives Z01 and 42 gives Z12.
TEST(SpecialSymbol, CodeIsZAndTwoDigitsOfTheKind)
{
    struct Case { int16_t art; const char* code; };
    for (const Case c : {Case{31, "Z01"}, Case{39, "Z09"}, Case{40, "Z10"}, Case{42, "Z12"}})
        EXPECT_EQ(specialSymbolCode(c.art), QString::fromLatin1(c.code)) << c.art;
    // 30 and 43 sit just outside the two ends of the range; -31 shows that the sign is not
    // dropped.
    for (int16_t bad : {int16_t(30), int16_t(43), int16_t(0), int16_t(-31)})
        EXPECT_THROW(specialSymbolCode(bad), vb::VbError) << bad;
}

// The arguments are x, y, kind, size, line width, colour, direction and text. Distinct numbers are
// used so that two swapped fields would show up.
TEST(SpecialSymbol, RecordHoldsDirectionWidthAndColourWhereTheDrawingReadsThem)
{
    const Sym_Satz s = specialSymbol(120, 48, 33, 3, 2, 12, 5, QString());
    EXPECT_EQ(s.X, 120);
    EXPECT_EQ(s.Y, 48);
    EXPECT_EQ(s.CodeNr, 152);
    EXPECT_EQ(s.Laenge, 3);   // size
    EXPECT_EQ(s.Richtung, 5); // direction 0..7
    EXPECT_EQ(s.Param1, 2);   // line width
    EXPECT_EQ(s.Param2, 12);  // colour index
    EXPECT_EQ(s.Art, 33);
    EXPECT_EQ(s.Code, QStringLiteral("Z03"));
    EXPECT_EQ(specialSymbol(0, 0, 42, 1, 1, 0, 0, QStringLiteral("Bahnhof")).Text, QStringLiteral("Bahnhof"));
}

// The repeat value is passed by reference. 0 and -1 leave done entries at -1; 9 sets them to 1 and
// stays 9; 1 sets them to 1 once and is used up to 0.
TEST_F(SymbolDefaults, MidnightRearmsDoneClockEntriesOnlyWhenRepeating)
{
    struct Case { int16_t wiederh, wantWiederh, wantZustand; };
    for (const Case c : {Case{0, 0, -1}, Case{9, 9, 1}, Case{1, 0, 1}, Case{-1, -1, -1}}) {
        Glob& g = G();
        g.UhrSt_Zeit.redim(5);
        g.UhrSt_Takt.redim(5);
        // State -1 is the one that gets re-armed, and it is written anew in each pass because the
        // pass before may have turned it into 1. Entry 3, with state 0, must stay as it is in all
        // four cases.
        g.UhrSt_Zeit[2].Zustand = -1;
        g.UhrSt_Zeit[3].Zustand = 0;
        g.UhrSt_Takt[5].Zustand = -1;
        int16_t wiederh = c.wiederh;
        rearmClockEntriesAtMidnight(wiederh);
        EXPECT_EQ(wiederh, c.wantWiederh) << c.wiederh;
        EXPECT_EQ(g.UhrSt_Zeit[2].Zustand, c.wantZustand) << c.wiederh;
        EXPECT_EQ(g.UhrSt_Takt[5].Zustand, c.wantZustand) << c.wiederh;
        EXPECT_EQ(g.UhrSt_Zeit[3].Zustand, 0) << c.wiederh;
    }
}

} // namespace
} // namespace kvl::test
