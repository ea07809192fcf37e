// The old loco list, loco-tracking file and route file: their lines as the
// LOCOMOTIVES, TRACKING, ROUTES and ROUTE-ELEMENTS lines they become, and
// the boxes of their faulty lines.

#include "conv_fixture.h"

#include "kvlconv/old_files.h"
#include "kvlconv/sgb_reader.h"

namespace kvlconv::testing {
namespace {

// Takes the loco, tracking and route files through their readers and writers and compares the
// complete output lines. Each helper first reads initialisation lines, which empty and size the
// tables, then puts an old file on channel 2 and calls the matching writer on channel 1. Faults
// show in two ways: a message box, whose answer a test must queue on the port beforehand, or a
// restriction noted in a label of the form. Lesen_Eingeschraenkt records that a reading was cut
// short.
class OldFiles : public ConvTest {
protected:
    // The default family matters to the result: with Märklin a loco gets the long function line
    // "4,0,0,0,0,0", with Arnold "0,0", and 80 is the highest number accepted.
    QStringList locos(const QStringList& slk, const QStringList& ini = {QStringLiteral("DigitalSystem=Märklin")})
    {
        readIni(ini);
        oldFile(slk);
        SLK_Lesen();
        return written(Lok_Schreiben);
    }
    // rows becomes MaxWegHinweise, the number of tracking lines that can be kept. 200 is ample for
    // the ordinary tests; the overflow test passes 2.
    QStringList tracking(const QStringList& snv, int rows = 200)
    {
        readIni({QStringLiteral("MaxWegHinweise=%1").arg(rows)});
        oldFile(snv);
        SNV_Lesen();
        return written(Verfolgung_Schreiben);
    }
    // The layout file has to come before the route file, as its X lines define the routes and its
    // accessories supply the codes and addresses that complete the route elements.
    QStringList routes(const QStringList& sgb, const QStringList& sst)
    {
        readIni({QStringLiteral("MaxFahrstrZahl=5"), QStringLiteral("MaxMagnetzahl=20")});
        oldFile(sgb);
        SGB_Lesen();
        oldFile(sst);
        SST_Lesen();
        return written(FSt_Schreiben);
    }
};

TEST_F(OldFiles, LocoLinesGiveTheirLocomotiveLines)
{
    // Traced for "5, 1, 28, V, N, 300": 1 and 28 are the lowest and highest step, V and N become 1
    // and 2, and 300 is the turnaround time. A time of 54 gives the default 220, while 60 is kept.
    // The highest step also selects the pair after the time: 14 gives 14,0, 27 gives 27,1, 28
    // gives 28,2, and 20 falls back to 28,-1. "B*" differs from "B" although its star also begins
    // the text.
    struct Case {
        const char* line;
        QString loco;
    } cases[] = {
        {"5, 1, 28, V, N, 300 * BR 50 Güterzug",
         QStringLiteral("5,#TRUE#,0,1,#FALSE#,1,28,1,2,0,1,-10000,300,28,2,#TRUE#,\"BR 50 GÜTERZUG\",\"BR 50 Güterzug\"")},
        {"7, 1, 14", QStringLiteral("7,#TRUE#,0,1,#FALSE#,1,14,0,0,0,1,-10000,220,14,0,#TRUE#,\"\",\"\"")},
        {"7, 1, 14, B", QStringLiteral("7,#TRUE#,0,1,#FALSE#,1,14,2,0,0,1,-10000,220,14,0,#TRUE#,\"\",\"\"")},
        {"7, 1, 14, B*", QStringLiteral("7,#TRUE#,0,1,#FALSE#,1,14,3,0,0,1,-10000,220,14,0,#TRUE#,\"\",\"\"")},
        {"7, 1, 14, x, 2, 54*a", QStringLiteral("7,#TRUE#,0,1,#FALSE#,1,14,1,2,0,1,-10000,220,14,0,#TRUE#,\"A\",\"a\"")},
        // The turnaround time is the number in the four characters after the comma.
        {"7, 1, 14, 3, 1, 1000*a", QStringLiteral("7,#TRUE#,0,1,#FALSE#,1,14,3,1,0,1,-10000,100,14,0,#TRUE#,\"A\",\"a\"")},
        {"0, 1, 14 * Rangierlok",
         QStringLiteral("0,#TRUE#,0,1,#TRUE#,1,14,0,0,0,1,-10000,220,14,0,#TRUE#,\"RANGIERLOK\",\"Rangierlok\"")},
        {"8, 2, 27, V, V, 60 *Straße",
         QStringLiteral("8,#TRUE#,0,1,#FALSE#,2,27,1,1,0,1,-10000,60,27,1,#TRUE#,\"STRAßE\",\"Straße\"")},
        {"8, 2, 20*x", QStringLiteral("8,#TRUE#,0,1,#FALSE#,2,20,0,0,0,1,-10000,220,28,-1,#TRUE#,\"X\",\"x\"")},
        {"8, 2, 20*0123456789012345678901234567890123",
         QStringLiteral("8,#TRUE#,0,1,#FALSE#,2,20,0,0,0,1,-10000,220,28,-1,#TRUE#,\"012345678901234567890123456789\","
                        "\"012345678901234567890123456789\"")},
    };
    for (const Case& c : cases) {
        fresh();
        // The name is written twice, first in capitals and then as given. Both are cut to 30
        // characters, and ß has no capital here.
        const QStringList lines = locos({QString::fromUtf8(c.line)});
        // A loco takes two lines between head and end mark; the checks below index all four.
        ASSERT_EQ(lines.size(), 4) << c.line;
        EXPECT_EQ(lines[0], QStringLiteral("\"### LOCOMOTIVES ###\""));
        EXPECT_EQ(lines[1], c.loco) << c.line;
        EXPECT_EQ(lines[2], QStringLiteral("4,0,0,0,0,0"));
        EXPECT_EQ(lines[3], QStringLiteral("10999"));
    }
}

TEST_F(OldFiles, ArnoldLocosHaveNoFunctionsAndTheHighestStepWins)
{
    // Three lines for loco 3 give one entry, with the steps 5 and 14 of its first and third lines
    // and not the 2 and 28 between them.
    const QStringList lines = locos({QStringLiteral("3, 5, 14"), QStringLiteral("3, 2, 28"), QStringLiteral("3, 5, 14"),
                                     QStringLiteral("4, 1, 14")},
                                    {QStringLiteral("DigitalSystem=Arnold")});
    // The third line repeats a line, but not the one directly before it.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("\"### LOCOMOTIVES ###\""),
                                  QStringLiteral("3,#TRUE#,0,1,#FALSE#,5,14,0,0,0,1,-10000,220,14,0,#TRUE#,\"\",\"\""),
                                  QStringLiteral("0,0"),
                                  QStringLiteral("4,#TRUE#,0,1,#FALSE#,1,14,0,0,0,1,-10000,220,14,0,#TRUE#,\"\",\"\""),
                                  QStringLiteral("0,0"), QStringLiteral("10999")}));
}

TEST_F(OldFiles, FaultyLocoLinesShowMessage26013)
{
    struct Case {
        const char* line;
        const char* text;
    } cases[] = {
        {"120, 1, 14", "Lok 120"},
        {"-3, 1, 14", "Lok-3"},
        {"5 1 14", "Lok 5114"},
        {"5, 1 14", "Lok 5"},
        {"99999, 1, 14", "Lok 99999"},
    };
    for (const Case& c : cases) {
        // The answer has to be queued before the reading that opens the box, and TearDown fails
        // the test if an answer is left over.
        port.answerMsgBox(vb::vbOK);
        const QStringList lines = locos({QString::fromUtf8(c.line), QStringLiteral("6, 1, 14")});
        const auto& box = port.last();
        EXPECT_EQ(box.title, QStringLiteral("KARVINDOL Meldung  26013")) << c.line;
        // The number is what could be read up to the fault. Without commas the blanks drop out, so
        // "5 1 14" is reported as 5114, and 99999 is shown in full although it exceeds 16 bits. A
        // positive number has a blank in front, where -3 has its sign.
        EXPECT_EQ(box.prompt, QStringLiteral("Fehlerhafte Eingabedaten\n\r") + QString::fromUtf8(c.text)
                                  + QStringLiteral("\n\r"))
            << c.line;
        // 289 is 1 + 32 + 256: OK and Cancel, the question mark, and Cancel as the default button.
        EXPECT_EQ(box.style, 289) << c.line;
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("6,"))) << c.line; // OK reads on
        EXPECT_EQ(CD().Lesen_Eingeschraenkt, 0);
    }
    // A fault at the second comma keeps the lowest step already taken.
    port.answerMsgBox(vb::vbOK);
    locos({QStringLiteral("5, 1 14")});
    EXPECT_EQ(CD().Conv_Lok_Tab[5].Min_Stufe, 1);
    // The loco stays undefined despite the step already stored, so a half-read line does not reach
    // the output.
    EXPECT_EQ(CD().Conv_Lok_Tab[5].Definiert, 0);

    port.answerMsgBox(vb::vbCancel);
    // 81 is above the limit of 80. Cancel ends the reading there: loco 4 is kept, loco 6 is not
    // read, and the four lines are head, loco, functions and end mark.
    const QStringList lines = locos({QStringLiteral("4, 1, 14"), QStringLiteral("81, 1, 14"), QStringLiteral("6, 1, 14")});
    EXPECT_EQ(lines.size(), 4);
    EXPECT_EQ(CD().Lesen_Eingeschraenkt, -1);
}

TEST_F(OldFiles, TrackingLinesGiveAlternativesWithConditions)
{
    // Each line becomes start, alternative counted from 0, target and up to six conditions. A
    // condition is its number plus 2000 for G, 3000 for R, and 4000 for O or S, so "12, 5G, 7R,
    // 30" gives 12,0,30,2005,3007. A number with another letter is taken as the target, which is
    // why "7x, 8" leads to 7. Starts 20, 21, 22 and 65 produce nothing, and neither does 40000G,
    // whereas 30000G fits as 32000.
    const QStringList lines = tracking({QStringLiteral("12, 5G, 7R, 30"),
                                        QStringLiteral("12, 5G, 6R, 7G, 8R, 9G, 10R, 30"),
                                        QStringLiteral("3, 5o, 6S, 7x, 8"),
                                        QStringLiteral("3, 1G, 2G, 3G, 4G, 5G, 6G, 7G, 8"),
                                        QStringLiteral("20"),
                                        QStringLiteral("21, , 4"),
                                        QStringLiteral("22, 4G,"),
                                        QStringLiteral("23, 40000G, 1"),
                                        QStringLiteral("23, 30000G, 1"),
                                        QStringLiteral("  "),
                                        QStringLiteral("12, 31"),
                                        QStringLiteral("65, 1"),
                                        QStringLiteral("64, 1")});
    EXPECT_EQ(lines, (QStringList{QStringLiteral("\"### TRACKING ###\""),
                                  QStringLiteral("3,0,7,4005,4006,0,0,0,0"),
                                  QStringLiteral("3,1,0,2001,2002,2003,2004,2005,2006"),
                                  QStringLiteral("12,0,30,2005,3007,0,0,0,0"),
                                  QStringLiteral("12,1,30,2005,3006,2007,3008,2009,3010"),
                                  QStringLiteral("12,2,31,0,0,0,0,0,0"),
                                  QStringLiteral("23,0,1,32000,0,0,0,0,0"),
                                  QStringLiteral("64,0,1,0,0,0,0,0,0"), QStringLiteral("9999")}));
    // Lines left out for these reasons do not mark the tracking file as restricted.
    EXPECT_EQ(frmConv().lblerl[5].caption(), QString());
}

TEST_F(OldFiles, NineAlternativesRestrictTheTrackingFile)
{
    // Nine is the number of alternatives a start can hold, numbered 0 to 8. The mark is set as
    // soon as the ninth is stored, so 9 and 10 lines give the same output and the same caption;
    // the tenth is dropped.
    for (int count : {9, 10}) {
        fresh();
        QStringList snv;
        for (int i = 1; i <= count; ++i)
            snv << QStringLiteral("12, %1").arg(i);
        const QStringList lines = tracking(snv);
        EXPECT_EQ(lines.size(), 11) << count;
        EXPECT_EQ(lines[9], QStringLiteral("12,8,9,0,0,0,0,0,0"));
        EXPECT_EQ(frmConv().lblerl[5].caption(), QStringLiteral("Einschränkungen")) << count;
        EXPECT_EQ(frmConv().lblerl[5].foreColor(), 0x0000FFu) << count;
    }
}

TEST_F(OldFiles, TooManyTrackingLinesShowMessage26009WhateverTheAnswer)
{
    for (int answer : {vb::vbOK, vb::vbCancel}) {
        fresh();
        // One answer is enough: the box comes at the third line, and the fourth is no longer read.
        port.answerMsgBox(answer);
        const QStringList lines =
            tracking({QStringLiteral("1, 2"), QStringLiteral("2, 3"), QStringLiteral(" 3, 4 "), QStringLiteral("4, 5")},
                     2);
        const auto& box = port.last();
        EXPECT_EQ(box.title, QStringLiteral("KARVINDOL Ablauf-Fehler  26009"));
        // The number is the count of lines already kept, 2, and the line that found no room is
        // quoted without its outer blanks.
        EXPECT_EQ(box.prompt, QStringLiteral("Zu viele Wegbeschreibungen\n\rSatz Nr. 2  \n\r3, 4"));
        EXPECT_EQ(box.style, vb::vbOKCancel + vb::vbCritical + vb::vbDefaultButton2);
        EXPECT_EQ(lines.size(), 4) << answer;
        EXPECT_EQ(CD().Lesen_Eingeschraenkt, -1);
    }
}

TEST_F(OldFiles, RouteLinesGiveRoutesAndTheirElements)
{
    // The route number comes from the code in X3 but from the last value in "XB,10,20,4". The two
    // accessories have addresses -7 and 9, which the elements show without the sign.
    const QStringList sgb = {QStringLiteral("X3,100,200*Drei"), QStringLiteral("XB,10,20,4*Vier"),
                             QStringLiteral("WL0,40,80,12,-7*W"), QStringLiteral("WR0,40,80,14,9*W")};
    // The 2 behind the codes in route 3's line is its number of elements; route 4 has none and
    // shows 0. An element holds route, running number, accessory, its code, the position and the
    // address. R and g become 3 and 2, so case does not matter.
    EXPECT_EQ(routes(sgb, {QStringLiteral("3, 12, R"), QStringLiteral("3, 14, g")}),
              (QStringList{QStringLiteral("\"### ROUTES ###\""),
                           QStringLiteral("3,200,100,200,100,1,1,0,0,19,19,141,141,2,0,1,#FALSE#,\"Drei\""),
                           QStringLiteral("4,20,10,20,10,1,1,0,0,19,19,141,141,0,0,1,#FALSE#,\"Vier\""),
                           QStringLiteral("9999"), QStringLiteral("\"### ROUTE-ELEMENTS ###\""),
                           QStringLiteral("3,1,12,6,3,7,0,0,0,0,0"), QStringLiteral("3,2,14,7,2,9,0,0,0,0,0"),
                           QStringLiteral("9999")}));

    // Element numbers count per route, wherever its rows stand.
    fresh();
    // The rows stay in file order even when routes alternate, so the running number is counted for
    // each route separately: route 3 gets 1 and 2 around route 4's 1. O becomes 4, a digit such as
    // 7 is taken as it is, and the remark line leaves no gap.
    const QStringList mixed = routes(sgb, {QStringLiteral("3, 12, R"), QStringLiteral("4, 14, O"),
                                           QStringLiteral("* Bemerkung"), QStringLiteral("3, 14, 7")});
    // Five lines are skipped: the first head, two routes, their end mark and the second head.
    EXPECT_EQ(mixed.mid(5), (QStringList{QStringLiteral("3,1,12,6,3,7,0,0,0,0,0"),
                                         QStringLiteral("4,1,14,7,4,9,0,0,0,0,0"),
                                         QStringLiteral("3,2,14,7,7,9,0,0,0,0,0"), QStringLiteral("9999")}));
    EXPECT_EQ(frmConv().lblerl[3].caption(), QString());
}

TEST_F(OldFiles, RouteRowsThatDoNotFitAreLeftOutAndRestrictTheFile)
{
    Texte_Setzen(0);
    // Accessory 50 exceeds the maximum of 20, and -1, 99999 and route 513 do not fit either. The
    // line "12" is split into route 1 and accessory 2, and its row is written with zeros, although
    // neither is defined in the layout file.
    const QStringList lines = routes({QStringLiteral("X3,100,200*Drei")},
                                     {QStringLiteral("3, 50, R"), QStringLiteral("3, -1, R"), QStringLiteral("12"),
                                      QStringLiteral("3, 99999, G"), QStringLiteral("513, 1, G")});
    EXPECT_EQ(lines, (QStringList{QStringLiteral("\"### ROUTES ###\""),
                                  QStringLiteral("3,200,100,200,100,1,1,0,0,19,19,141,141,0,0,1,#FALSE#,\"Drei\""),
                                  QStringLiteral("9999"), QStringLiteral("\"### ROUTE-ELEMENTS ###\""),
                                  QStringLiteral("1,1,2,0,0,0,0,0,0,0,0"), QStringLiteral("9999")}));
    EXPECT_EQ(frmConv().lblerl[3].caption(), QStringLiteral("Einschränkungen"));

    // Lines beyond the route maximum (5 routes * 20) end the reading.
    fresh();
    // The lines are identical on purpose: unlike in the initialisation file, a route line
    // repeating the one before it still counts, so 101 of them pass the limit of 100.
    QStringList viele;
    for (int i = 0; i < 101; ++i)
        viele << QStringLiteral("3, 1, G");
    readIni({QStringLiteral("MaxFahrstrZahl=5")});
    oldFile(viele);
    SST_Lesen();
    EXPECT_EQ(CD().Lesen_Eingeschraenkt, -1);
    // Row 100, the last one allowed, is filled before the reading stops.
    EXPECT_EQ(CD().Conv_FSt_Zeilen(100, 1), 3);
    // A route keeps at most 99 elements.
    const QStringList elemente = written(FSt_Schreiben);
    // No layout file was read, so the route section is just its head and end mark. The second
    // head, 99 elements and the closing mark follow, which puts the last element at index 3 + 98 =
    // 101.
    EXPECT_EQ(elemente.size(), 1 + 1 + 1 + 99 + 1);
    EXPECT_EQ(elemente[101], QStringLiteral("3,99,1,0,2,0,0,0,0,0,0"));
    EXPECT_EQ(frmConv().lblerl[3].caption(), QStringLiteral("Einschränkungen"));
}

TEST_F(OldFiles, RouteLineSplitter)
{
    // Without a comma the first character is split from the rest, so "12" gives 1 and 2. With
    // commas the third part takes everything left, as in "5, 6". A line starting with a star
    // yields the star alone, and letters come back as capitals.
    struct Case {
        const char* line;
        const char* kennung;
        const char* feld1;
        const char* feld2;
    } cases[] = {
        {" 3, 12 , r ", "3", "12", "R"}, {"12", "1", "2", ""},          {"3,12", "3", "12", ""},
        {"*3,4,5", "*", "", ""},         {"3, 4, 5, 6", "3", "4", "5, 6"}, {"a,b", "A", "B", ""},
    };
    for (const Case& c : cases) {
        QString line = QString::fromUtf8(c.line);
        // The results start as "x" so that an expected empty text proves the splitter cleared it.
        QString k = QStringLiteral("x"), f1 = QStringLiteral("x"), f2 = QStringLiteral("x");
        SST_Zeile_Zerlegen(line, k, f1, f2);
        EXPECT_EQ(k, QString::fromUtf8(c.kennung)) << c.line;
        EXPECT_EQ(f1, QString::fromUtf8(c.feld1)) << c.line;
        EXPECT_EQ(f2, QString::fromUtf8(c.feld2)) << c.line;
    }
}

} // namespace
} // namespace kvlconv::testing
