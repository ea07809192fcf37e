// The old initialisation file: each line sets its key's value by the key's
// rule, the tables are sized from the result, and INITIALIZATION is written
// from it.

#include "conv_fixture.h"

namespace kvlconv::testing {
namespace {

// Feeds old initialisation lines to the converter and checks three results: the entry a key sets
// in Ini_Tab, the table bounds derived from those entries, and the INITIALIZATION lines written
// back. Single lines go straight to Ini_Zeile; whole files go through readIni, which puts them on
// channel 2 for Ini_Lesen, and Init_Schreiben then writes on channel 1. The results live in the
// shared data behind CD(), and key values outlast a second readIni, so a test that loops over
// cases calls fresh() before each one.
class IniFile : public ConvTest {};

TEST_F(IniFile, LinesSetTheirKeysByTheKeysRules)
{
    // entry is the index in Ini_Tab, and wert and text are the two forms kept there. A value
    // outside its range is treated by its key's own rule: GleisbildBreite=99 leaves the default
    // 110, MaxRModulzahl=99 is cut to 62, and LokUmschaltZeit=6000 becomes 0. Yes and no are kept
    // as -1 and 0, with the German word as text whatever language the line used.
    struct Case {
        const char* line;
        int entry;
        int32_t wert;
        const char* text;
    } cases[] = {
        {"GleisbildBreite=300", 2, 300, "300"},
        {"WidthTrackLayout=250", 2, 250, "250"},
        {"GleisbildBreite = 300", 2, 110, "110"}, // blank before "=": no key
        {"GleisbildBreite=99", 2, 110, "110"},
        {"MaxRModulzahl=0", 8, 1, "1"},
        {"MaxRModulzahl=99", 8, 62, "62"},
        {"FahrplanZahl=12", 9, 9, "9"},
        {"RMAbfrageZeit=0", 17, 0, "0"},
        {"RMAbfrageZeit=50", 17, 300, "300"},
        {"LokUmschaltZeit=6000", 30, 0, "0"},
        {"LokUmschaltZeit=-3", 30, 0, "0"},
        {"KontaktAutoFrei=yes", 21, -1, "Ja"},
        {"MomentKontakte=Ja", 20, -1, "Ja"},
        {"AnzeigeKontakt=no", 24, 0, "Nein"},
        {"KontaktAutoFrei=1", 21, -1, "Ja"},
        {"FarbeGleis=weiss", 37, 16777215, "Weiss"},
        {"FarbeGleis=Weiß", 37, 16777215, "Weiß"},
        {"FarbeGleis=Dunkelgrün", 37, 32768, "Dunkelgrün"},
        {"FarbeGleis=purpur", 37, 0, ""},
        {"FarbeHintergrund=", 33, 0, ""}, // empty value: the empty slot
        {"InteruptTime=2000", 15, 2000, "2000"},
        {"InterruptTime=50", 15, 5000, "5000"},
        {"WaitState=20000", 55, 10000, "10000"},
        {"TestKontakt=ja", 56, -1, "Ja"},
        {"TraceFahrplan=3", 51, 3, "3"},
        {"TraceFahrplan=12", 51, 12, "12"},
        {"TraceFahrplan=70000", 51, 0, "Nein"},
        {"TraceFahrplan=ja", 51, -1, "Ja"},
        {"TraceFahrplan=0", 51, 0, "Nein"},
        {"TraceFahrplan=A", 51, 0, "Nein"},
        {"FahrplanF11=abc def", 27, -1, "ABC"},
        {"FahrplanF12= x", 28, -1, ""},
        {"MaxSymbolzahl=70000", 6, 200, "200"}, // beyond 16 bits: ignored
        {"MaxSymbolzahl=2.5", 6, 2, "2"},       // half to the even neighbour
        {"MaxSymbolzahl=3.5", 6, 4, "4"},
        {"MaxMagnetzahl=256", 7, 256, "256"},
        {"MaxMagnetzahl=257", 7, 99, "99"},
        {"AnalogLokNr=0", 5, 0, "0"},
        {"AnalogLokNr=79", 5, 80, "80"},
        {"SerialInterface=-2", 1, -2, "-2"},
        {"SerialInterface=5", 1, 0, "0"},
        {"KontaktPause=99", 29, 60, "60"},
        {"[KontaktPause=9]", 29, 5, "5"},
        {";KontaktPause=9", 29, 5, "5"},
        {"  KontaktPause=9", 29, 5, "5"},
        {"kontaktpause=9", 29, 9, "9"},
        {"DigitalSystem=Lenz", 0, 76, "Lenz"},
        {"DigitalSystem=znel", 0, 76, "Lenz"},
        {"DigitalSystem=Märklin", 0, 77, "Märklin"},
        {"DigitalSystem=Arnold", 0, 65, "Arnold"},
        {"DigitalSystem=Fleischmann", 0, 77, "Märklin"},
    };
    for (const Case& c : cases) {
        fresh();
        // The line is passed with one more blank at its end. A blank also closes a value:
        // "FahrplanF11=abc def" yields ABC, and "FahrplanF12= x" yields an empty text because the
        // blank comes first.
        Ini_Zeile(QString::fromUtf8(c.line) + QLatin1Char(' '));
        // For DigitalSystem the number is the character code of the family letter: 76 is L, 77 is
        // M and 65 is A, the letters Sys_Kennung holds in the next test.
        const Ini_Satz& s = CD().Ini_Tab[c.entry];
        EXPECT_EQ(s.Wert, c.wert) << c.line;
        EXPECT_EQ(s.Wert_Text, QString::fromUtf8(c.text)) << c.line;
    }
}

// The loco maximum is one above MaxDigitalLokNr unless the family's limit is lower. Arnold with 20
// gives 21, and 99 without a family gives 100, whereas Lenz stops at 99 and Märklin at 80.
TEST_F(IniFile, FamilyLetterAndLocoMaximumSizeTheLocoTable)
{
    struct Case {
        QStringList lines;
        const char* kennung;
        int16_t nummer;
        int16_t maxLok;
    } cases[] = {
        {{QStringLiteral("DigitalSystem=Lenz"), QStringLiteral("MaxDigitalLokNr=99")}, "L", 1, 99},
        {{QStringLiteral("DigitalSystem=Märklin"), QStringLiteral("MaxDigitalLokNr=99")}, "M", 0, 80},
        {{QStringLiteral("DigitalSystem=Arnold"), QStringLiteral("MaxDigitalLokNr=20")}, "A", 2, 21},
        {{QStringLiteral("MaxDigitalLokNr=99")}, "", 0, 100},
    };
    for (const Case& c : cases) {
        fresh();
        readIni(c.lines);
        EXPECT_EQ(CD().Sys_Kennung, QString::fromUtf8(c.kennung));
        EXPECT_EQ(CD().Sys_Nummer, c.nummer);
        EXPECT_EQ(CD().Conv_MaxLok, c.maxLok);
        // The loco table must end exactly at the computed maximum, since code indexing by loco
        // number relies on both agreeing.
        EXPECT_EQ(CD().Conv_Lok_Tab.ubound(), c.maxLok);
    }
}

TEST_F(IniFile, TablesAreSizedFromTheFileAndStartEmpty)
{
    // The bounds follow from these five keys: 50 symbols end at 51 and 20 magnets at 21, the
    // magnets' parts need twice that, 42, and 5 routes allow 5 * 20 = 100 route lines in a table
    // ending at 101. MaxWegHinweise=12 is taken as it stands, without an extra row.
    readIni({QStringLiteral("MaxSymbolzahl=50"), QStringLiteral("MaxMagnetzahl=20"), QStringLiteral("MaxRModulzahl=2"),
             QStringLiteral("MaxFahrstrZahl=5"), QStringLiteral("MaxWegHinweise=12")});
    const ConvData& d = CD();
    EXPECT_EQ(d.Conv_Sym_Tab.ubound(), 51);
    EXPECT_EQ(d.Conv_Mag_Tab.ubound(), 21);
    EXPECT_EQ(d.Conv_MagTeil_Tab.ubound(), 42);
    EXPECT_EQ(d.Conv_VS_Tab.ubound(), 21);
    EXPECT_EQ(d.Conv_Kont_Tab.ubound(), 33);
    EXPECT_EQ(d.Conv_Ton_Tab.ubound(), 99);
    EXPECT_EQ(d.Conv_MaxFstZeilen, 100);
    EXPECT_EQ(d.Conv_FSt_Kopf.ubound(), 101);
    EXPECT_EQ(d.Conv_FSt_Zeilen.ubound(1), 101);
    EXPECT_EQ(d.Conv_FSt_Zeilen.ubound(2), 3);
    EXPECT_EQ(d.Conv_LokV_Tab.ubound(1), 12);
    EXPECT_EQ(d.Conv_LokV_Tab.ubound(2), 16);
    // Ini_Lesen has to release channel 2 itself, because the next old file is opened on the same
    // channel.
    EXPECT_FALSE(vb::files().isOpen(Kanal_Alt));

    // A second run starts from empty tables; keys absent from its file keep
    // the first file's values.
    CD().Conv_Mag_Tab[3].Art = 6;
    // There is deliberately no fresh() here. The magnet table keeps its bound of 21 from the first
    // file but is built anew, which clears the Art set just before.
    readIni({QStringLiteral("MaxSymbolzahl=10")});
    EXPECT_EQ(CD().Conv_Mag_Tab[3].Art, 0);
    EXPECT_EQ(CD().Conv_Sym_Tab.ubound(), 11);
    EXPECT_EQ(CD().Conv_Mag_Tab.ubound(), 21);
}

TEST_F(IniFile, RepeatedLinesCountOnce)
{
    // A repeated line is passed over even after skipped lines; the second
    // 'FarbeGleis=Rot' would otherwise set the colour back after Gelb.
    readIni({QStringLiteral("FarbeGleis=Rot"), QStringLiteral(";"), QStringLiteral(""),
             QStringLiteral("  FarbeGleis=Rot  "), QStringLiteral("FarbeGleis=Gelb"), QStringLiteral("FarbeGleis=Rot")});
    // 255 is Rot, with red in the low byte, and not Gelb. The last line therefore takes effect
    // although the same text stood earlier, because Gelb came between them.
    EXPECT_EQ(CD().Ini_Tab[37].Wert, 255);
}

TEST_F(IniFile, CommentsOnlyWriteEveryDefault)
{
    // Neither line holds a key, so what is written comes from the defaults alone.
    readIni({QStringLiteral("; nichts"), QStringLiteral("[KVLWIN]")});
    const QStringList lines = written(Init_Schreiben);
    // This has to stop the test, as indices up to 27 follow. The 28 lines are the head, one line
    // of numbers, one of texts, one of switches, 23 lines of colours and the closing 9999.
    ASSERT_EQ(lines.size(), 28);
    EXPECT_EQ(lines[0], QStringLiteral("\"### INITIALIZATION ###\""));
    EXPECT_EQ(lines[1], QStringLiteral("0,0,110,110,64,0,80,300,5000,1,1,3000,999"));
    EXPECT_EQ(lines[2], QStringLiteral("\"\",\"\""));
    EXPECT_EQ(lines[3], QStringLiteral("#FALSE#,#TRUE#,#TRUE#,-1,#FALSE#,#FALSE#,#FALSE#,0"));
    EXPECT_EQ(lines[4], QStringLiteral("12632256,16711680,0,16711680,255,0"));
    EXPECT_EQ(lines[5], QStringLiteral("12632256,0,65280,255,65535,0"));
    EXPECT_EQ(lines[8], QStringLiteral("12632256,0,65535,255,128,0"));
    EXPECT_EQ(lines[10], QStringLiteral("12632256,0,16776960,0,65535,0"));
    EXPECT_EQ(lines[11], QStringLiteral("12632256,0,65280,255,65535,0"));
    EXPECT_EQ(lines[15], QStringLiteral("12632256,0,65280,255,65535,0"));
    EXPECT_EQ(lines[17], QStringLiteral("12632256,0,16777215,255,65535,0"));
    EXPECT_EQ(lines[18], QStringLiteral("12632256,0,65280,65535,65535,0"));
    EXPECT_EQ(lines[22], QStringLiteral("12632256,0,65535,255,0,0"));
    EXPECT_EQ(lines[26], QStringLiteral("12632256,0,16777215,255,0,0"));
    EXPECT_EQ(lines[27], QStringLiteral("9999"));
}

TEST_F(IniFile, ScheduleLimitsAndTraceAreWrittenAsTheMainProgramReadsThem)
{
    // zeile counts the written lines from the head at 0. Some values change on the way out:
    // MaxFahrplanzeilen=150 is written as the default 3000 while 500 passes, and the trace field
    // is 0 for Ja, 7 for 7, and -1 when no trace line is given. Arnold appears as its Sys_Nummer,
    // 2.
    struct Case {
        const char* line;
        int zeile;
        const char* inhalt;
    } cases[] = {
        {"MaxFahrplanzeilen=150", 1, "0,0,110,110,64,0,80,300,5000,1,1,3000,999"},
        {"MaxFahrplanzeilen=500", 1, "0,0,110,110,64,0,80,300,5000,1,1,500,999"},
        {"MaxFahrplanNamen=50", 1, "0,0,110,110,64,0,80,300,5000,1,1,3000,50"},
        {"DigitalSystem=Arnold", 1, "2,0,110,110,64,0,80,300,5000,1,1,3000,999"},
        {"TraceFahrplan=Ja", 3, "#FALSE#,#TRUE#,#TRUE#,0,#FALSE#,#FALSE#,#FALSE#,0"},
        {"TraceFahrplan=7", 3, "#FALSE#,#TRUE#,#TRUE#,7,#FALSE#,#FALSE#,#FALSE#,0"},
        {"TestKontakt=ja", 3, "#FALSE#,#TRUE#,#TRUE#,-1,#FALSE#,#FALSE#,#TRUE#,0"},
        {"FahrplanF12=Zug", 2, "\"\",\"ZUG\""},
    };
    for (const Case& c : cases) {
        fresh();
        readIni({QString::fromUtf8(c.line)});
        EXPECT_EQ(written(Init_Schreiben)[c.zeile], QString::fromUtf8(c.inhalt)) << c.line;
    }
}

} // namespace
} // namespace kvlconv::testing
