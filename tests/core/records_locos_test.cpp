// Loco defaults: reset fields, kept fields, element 0 and the companion tables.

#include "kvl2001/core/defaults/loco_defaults.h"
#include "records_fixture.h"

namespace kvl::test {
namespace {

using LokInit = RecordTables;

// A loco in use, with each field that Lok_Init resets set to something other than its default. It
// is returned by value, so a test can store one and build its expectation from another.
Lok_Satz usedLoco()
{
    Lok_Satz l;
    l.Definiert = -1; l.Fahrstufe = 9; l.Fahrtrichtung = -1; l.Licht = -1; l.MinStufe = 3; l.MaxStufe = 28;
    l.VerzBeschl = 7; l.VerzBrems = 8; l.Soforthalt = -1; l.Zielstufe = 11; l.FahrtrichtungAlt = -1;
    l.Wendezeit = 550; l.Fahrstufen = 28; l.StdLangsam = 5; l.StdMittel = 12; l.StdHoch = 20;
    l.InLeiste = -1; l.SeriellFkt = -1; l.Abfragen = -1; l.DoppelLok = 4; l.AnzFkt = 8; l.StufenCode = 2;
    l.StufenCodeZentrale = 2; l.Fkt1_4 = 5; l.Fkt5_8 = 1; l.Fkt9_12 = 2; l.Fkt13_16 = 8;
    l.HaltZeit = 3.5f; l.AuftragEnde = 9.5f; l.Reglerstufe = 13; l.Datenformat = 2; l.DimaxFlag = -1;
    l.DimaxAngemeldet = -1; l.Kurzname = QStringLiteral("BR 01"); l.Langname = QStringLiteral("Pacific");
    l.Bilddatei = QStringLiteral("br01.bmp"); l.DimaxByte = 3;
    return l;
}

TEST_F(LokInit, ResetsTheDefinedFieldsAndKeepsTheOthers)
{
    // Differs from the 550 of the used loco, so the expected 330 can only come from the setting.
    G().Wendezeit_Std = 330;
    G().Lok_Tab[5] = usedLoco();
    G().Lok_FktBild(3, 5) = 17;
    G().Lok_FktBild(17, 5) = 4; // keys above 16 are not the routine's
    Lok_Init();

    const Lok_Satz& l = G().Lok_Tab[5];
    // Starts from the used loco and overwrites just the reset fields. The comparison of whole
    // records then also proves that the rest, such as Zielstufe, Reglerstufe and DimaxFlag, is
    // left as it was.
    Lok_Satz expected = usedLoco();
    // Reset by Lok_Init.
    expected.Definiert = 0; expected.Fahrstufe = 0; expected.Licht = 0; expected.Abfragen = 0;
    expected.MaxStufe = 14; expected.Fahrstufen = 14; expected.Fahrtrichtung = 1; expected.DoppelLok = -10000;
    expected.VerzBeschl = 2; expected.VerzBrems = 2; expected.Soforthalt = 0; expected.StufenCode = -1;
    expected.StufenCodeZentrale = -1; expected.AnzFkt = 0; expected.Fkt1_4 = 0; expected.Fkt5_8 = 0;
    expected.Fkt9_12 = 0; expected.Fkt13_16 = 0; expected.AuftragEnde = 0; expected.HaltZeit = 0;
    expected.Datenformat = -1; expected.Langname.clear(); expected.MinStufe = 1; expected.Wendezeit = 330;
    expected.Bilddatei.clear(); expected.DimaxAngemeldet = 0; expected.DimaxByte = -1;
    EXPECT_EQ(l, expected);
    // The loco keeps its short name, standard speeds, bar and serial flags.
    EXPECT_EQ(l.Kurzname, QStringLiteral("BR 01"));
    EXPECT_EQ(l.StdMittel, 12);
    EXPECT_EQ(l.InLeiste, -1);

    // Keys 1 to 16 all get picture 1, including key 3, which held 17. Key 0 and the keys from 17
    // up lie outside the loop and keep what they had.
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(G().Lok_FktBild(k, 5), 1) << k;
    EXPECT_EQ(G().Lok_FktBild(0, 5), 0);
    EXPECT_EQ(G().Lok_FktBild(17, 5), 4);
}

// Element 0 passes through the same reset as the locos but ends differently: its light is on (-1)
// instead of 0, and its Lok_Wert entry holds Lok0_Nr, here 80, where the others get 999.
TEST_F(LokInit, ElementZeroHasTheLightOnAndHoldsLok0Nr)
{
    G().Lok0_Nr = 80;
    Lok_Init();
    EXPECT_EQ(G().Lok_Tab[0].Licht, -1);
    EXPECT_EQ(G().Lok_Wert[0], 80);
    for (int n = 1; n <= G().MaxLok; ++n) {
        ASSERT_EQ(G().Lok_Tab[n].Licht, 0) << n;
        ASSERT_EQ(G().Lok_Wert[n], 999) << n;
    }
}

TEST_F(LokInit, DoesNothingWithoutLocos)
{
    Glob& g = G();
    g.MaxLok = 0;
    // An upper bound of 0 still leaves element 0, so there is a row in which an unwanted write
    // would show. With MaxLok 0 not even the special treatment of element 0 may take place.
    g.Lok_Tab.redim(0);
    g.Lok_Wert.redim(0);
    g.Lok_FktBild.redim(g.FktBild_Anzahl, 0);
    g.Lok_Tab[0] = usedLoco();
    g.Lok_Wert[0] = 5;
    Lok_Init();
    EXPECT_EQ(g.Lok_Tab[0], usedLoco());
    EXPECT_EQ(g.Lok_Wert[0], 5);
    EXPECT_EQ(g.Lok_FktBild(1, 0), 0);
}

// 27, 28 and 126 steps have the codes 1, 2 and 3; 14 gives 0, and so does a count of 0. The -1
// that Lok_Init stores as StufenCode is none of these codes.
TEST(Records, SpeedStepCodeOfACount)
{
    struct Case { int16_t count, code; };
    for (const Case c : {Case{14, 0}, Case{27, 1}, Case{28, 2}, Case{126, 3}, Case{0, 0}})
        EXPECT_EQ(speedStepCode(c.count), c.code) << c.count;
}

} // namespace
} // namespace kvl::test
