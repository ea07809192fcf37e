// SYMBOLS, MAGNETICS, CONTACTS and SOUNDS as written from the old
// track-layout file: sort order, twins, code names, the single magnets'
// parts, distant signals drawn apart and the settings that reach the lines.

#include "conv_fixture.h"

#include "kvlconv/layout_sections.h"
#include "kvlconv/sgb_reader.h"

namespace kvlconv::testing {
namespace {

// Converts a track-layout file as a whole and compares the section a test is about. The
// initialisation lines must be read first, because they size the tables that SGB_Lesen fills and
// supply settings that Sym_Magn_Kont_Schreiben puts into the lines. That one writer produces all
// four sections in a single file, and section() cuts one out by its head. A test that converts
// twice calls fresh() between, since settings of the first conversion would stay in force.
class LayoutSections : public ConvTest {
protected:
    // Reads the initialisation and track-layout lines and writes the four sections.
    QStringList convert(const QStringList& ini, const QStringList& sgb)
    {
        // readIni leaves channel 2 closed, and oldFile then writes the layout lines over the same
        // temporary file before reopening it.
        readIni(ini);
        oldFile(sgb);
        SGB_Lesen();
        return written(Sym_Magn_Kont_Schreiben);
    }
    // The lines of one section, without its head; blocks end with "9999".
    static QStringList section(const QStringList& lines, const QString& head)
    {
        // The head is compared as a whole line including its quotes. If it is missing, start is -1
        // and the loop condition gives an empty list instead of reading from the top. The closing
        // 9999 lines stay in the result, since a section such as MAGNETICS has several blocks.
        const qsizetype start = lines.indexOf(QLatin1Char('"') + head + QLatin1Char('"'));
        QStringList out;
        for (qsizetype i = start + 1; start >= 0 && i < lines.size() && !lines[i].startsWith(QLatin1String("\"###"));
             ++i)
            out << lines[i];
        return out;
    }
};

TEST_F(LayoutSections, SymbolsAreWrittenByCodeNumberThenPlace)
{
    // Each symbol takes three lines, with its place turned round: "GL0,5,30,1" is written as
    // 0,30,5,0,1. The codes GL0, GL3, X2 and Z3 sort by their numbers 0, 1, 141 and 152. At the
    // same place the last number decides, so the "kurz" with 1 precedes the one with 2. Entries
    // equal in all of these keep their file order, and the second "Gleis" is written again rather
    // than merged.
    const QStringList lines =
        convert({}, {QStringLiteral("Z3,10,20,2,8,1,12*Zeichen"), QStringLiteral("X2,100,200*Start"),
                     QStringLiteral("GL3,120,40,1*  Gleis  "), QStringLiteral("GL3,80,40,2*kurz"),
                     QStringLiteral("GL3,80,40,1*kurz"), QStringLiteral("GL0,5,30,1*a"),
                     QStringLiteral("GL3,120,40,1*zwei"), QStringLiteral("GL3,120,40,1*  Gleis  ")});
    EXPECT_EQ(section(lines, QStringLiteral("### SYMBOLS ###")),
              (QStringList{QStringLiteral("0,30,5,0,1"),      QStringLiteral("0,0,0"),
                           QStringLiteral("\"GL0\",\"a\""),     QStringLiteral("1,40,80,3,1"),
                           QStringLiteral("0,0,0"),           QStringLiteral("\"GL3\",\"kurz\""),
                           QStringLiteral("1,40,80,3,2"),     QStringLiteral("0,0,0"),
                           QStringLiteral("\"GL3\",\"kurz\""),  QStringLiteral("1,40,120,3,1"),
                           QStringLiteral("0,0,0"),           QStringLiteral("\"GL3\",\"Gleis\""),
                           QStringLiteral("1,40,120,3,1"),    QStringLiteral("0,0,0"),
                           QStringLiteral("\"GL3\",\"zwei\""),  QStringLiteral("1,40,120,3,1"),
                           QStringLiteral("0,0,0"),           QStringLiteral("\"GL3\",\"Gleis\""),
                           QStringLiteral("141,200,100,0,1"), QStringLiteral("19,0,0"),
                           QStringLiteral("\"FST\",\"Start\""), QStringLiteral("152,20,10,2,8"),
                           QStringLiteral("34,1,12"),         QStringLiteral("\"Z04\",\"Zeichen\""),
                           QStringLiteral("9999")}));
    // Index 4 is the place after sorting, counted from 1: GL0, two "kurz", then "Gleis". The table
    // itself is thus left in sorted order.
    EXPECT_EQ(CD().Conv_Sym_Tab[4].Text, QStringLiteral("Gleis")); // trimmed in the table too

    fresh();
    // An empty list still gives a file with one blank line, so this also covers a blank line being
    // passed over; a section without entries consists of its end mark.
    EXPECT_EQ(section(convert({}, {}), QStringLiteral("### SYMBOLS ###")), QStringList{QStringLiteral("9999")});
}

TEST_F(LayoutSections, AccessoriesGetTheirSecondNumbersTwinsAndCurrentCodes)
{
    // A twin in the text is cut off and stored as a number, in upper or lower case and under
    // either word. For WD0 it replaces the second number, which is otherwise the next one: 12 gets
    // 13 from its text, and 14 gets 15 by itself. For SH6, WL0 and V33 it goes to the next field
    // instead, so V33 at 8 carries both 9 and 3.
    const QStringList magnete = section(
        convert({QStringLiteral("DecAdrTausch=ja")},
                {QStringLiteral("WD0,10,10,12,5*Zwilling=13 Weiche"), QStringLiteral("WD0,10,10,14,5*Weiche"),
                 QStringLiteral("WD0,10,10,15,5*TWIN=-4 W"), QStringLiteral("SD3,10,10,3,3*S"),
                 QStringLiteral("SH6,10,10,4,4*twin=9 H"), QStringLiteral("2LO,10,10,5,5*L"),
                 QStringLiteral("SG3,10,10,6,6*G"), QStringLiteral("WL0,10,10,7,7*twin=25 x"),
                 QStringLiteral("V33,10,10,8,8*ZWILLING=3 v"), QStringLiteral("VS9,30,40,-3,1*fern")}),
        QStringLiteral("### MAGNETICS ###"));
    // Looks up an accessory by number and returns the last of its four lines, which holds the
    // second number, twin, code and text. The comma in the comparison keeps 1 from matching 12,
    // and the search halts at the first 9999 because later blocks have other line lengths. An
    // unknown number gives an empty text, which fails the comparison.
    const auto record = [&magnete](int n) {
        // Block 1: four lines per accessory after the highest number.
        for (qsizetype i = 1; i + 3 < magnete.size() && magnete[i] != u"9999"; i += 4)
            if (magnete[i].startsWith(QString::number(n) + QLatin1Char(',')))
                return magnete[i + 3];
        return QString();
    };
    EXPECT_EQ(magnete[0], QStringLiteral("256"));
    EXPECT_EQ(record(12), QStringLiteral("13,0,#FALSE#,\"WD0\",\"Weiche\""));
    EXPECT_EQ(record(14), QStringLiteral("15,0,#FALSE#,\"WD0\",\"Weiche\""));
    EXPECT_EQ(record(15), QStringLiteral("-4,0,#FALSE#,\"WD0\",\"W\""));
    EXPECT_EQ(record(3), QStringLiteral("4,-3,#FALSE#,\"S3 \",\"S\""));
    EXPECT_EQ(record(4), QStringLiteral("0,9,#FALSE#,\"SH \",\"H\""));
    EXPECT_EQ(record(5), QStringLiteral("6,0,#FALSE#,\"3L \",\"L\""));
    EXPECT_EQ(record(6), QStringLiteral("0,0,#FALSE#,\"SG3\",\"G\""));
    EXPECT_EQ(record(7), QStringLiteral("0,25,#FALSE#,\"WL0\",\"x\""));
    EXPECT_EQ(record(8), QStringLiteral("9,3,#FALSE#,\"V4 \",\"v\""));
    EXPECT_TRUE(magnete.contains(QStringLiteral("3,10,10,61,10")));
    EXPECT_TRUE(magnete.contains(QStringLiteral("3,3,3,0")));
    // Nine accessories and one distant signal each carry the DecAdrTausch setting on a line of its
    // own, so ten such lines show that none was missed.
    EXPECT_EQ(magnete.count(QStringLiteral("#TRUE#")), 10);

    // Block 4: the distant signal of accessory 3, with the accessory's address.
    const qsizetype vs = magnete.indexOf(QStringLiteral("3,40,30,107,13"));
    // The index must be valid before the four lines after it are read.
    ASSERT_GE(vs, 0);
    // The 9 is the digit of VS9, but both 3s come from the SD3 line's last number; the 1 on the
    // VS9 line does not appear.
    EXPECT_EQ(magnete[vs + 1], QStringLiteral("9,3,3,0"));
    EXPECT_EQ(magnete[vs + 2], QStringLiteral("#TRUE#"));
    EXPECT_EQ(magnete[vs + 3], QStringLiteral("#FALSE#,\"VS \",\"fern\""));
    EXPECT_EQ(magnete[vs + 4], QStringLiteral("9999"));
}

TEST_F(LayoutSections, SingleMagnetsWriteTheirPartsGreenFirst)
{
    // Two magnets share number 7. Block 1 gets one record for both, with no place and no text, and
    // block 2 gets one part each: part 2 from ME6, then part 3 from ME3, although ME3 stands first
    // in the file. In a part's second line the address appears with its sign and without it, so -2
    // becomes "6,-2,2,0". The 200 of ME3 closes its line, and a missing value gives 0. The last
    // two 9999 end two empty blocks.
    const QStringList both = section(
        convert({}, {QStringLiteral("ME3,40,80,7,3,200*rot"), QStringLiteral("ME6,44,80,7,-2*gruen")}),
        QStringLiteral("### MAGNETICS ###"));
    EXPECT_EQ(both, (QStringList{QStringLiteral("256"), QStringLiteral("7,0,0,38,5"), QStringLiteral("0,0,2,0"),
                                 QStringLiteral("#FALSE#"), QStringLiteral("0,0,#FALSE#,\"ME \",\"\""),
                                 QStringLiteral("9999"), QStringLiteral("7,2,80,44,38,5"),
                                 QStringLiteral("6,-2,2,0"), QStringLiteral("#FALSE#"),
                                 QStringLiteral("0,#FALSE#,\"ME \",\"gruen\""), QStringLiteral("7,3,80,40,37,5"),
                                 QStringLiteral("3,3,3,200"), QStringLiteral("#FALSE#"),
                                 QStringLiteral("0,#FALSE#,\"ME \",\"rot\""), QStringLiteral("9999"),
                                 QStringLiteral("9999"), QStringLiteral("9999")}));

    fresh();
    const QStringList one =
        section(convert({}, {QStringLiteral("ME3,40,80,7,3*rot")}), QStringLiteral("### MAGNETICS ###"));
    // With the red magnet alone no green part is made up, and the red one remains part 3 instead
    // of moving to the front.
    EXPECT_FALSE(one.contains(QStringLiteral("7,2,80,44,38,5")));
    EXPECT_TRUE(one.contains(QStringLiteral("7,3,80,40,37,5")));
}

TEST_F(LayoutSections, ContactsKeepTheirTwinTextAndTakeTheSettings)
{
    // Unlike with accessories, the twin stays in the contact's text and is also written as a
    // number, 6 or -5. KontaktPause=7 shows up in the third line of both contacts. KG9 ends after
    // its number 6, so its address is 0 and the value before it 1, where KLO has -3 and 4.
    const QStringList kontakte =
        section(convert({QStringLiteral("MomentKontakte=ja"), QStringLiteral("KontaktAutoFrei=nein"),
                         QStringLiteral("KontaktPause=7")},
                        {QStringLiteral("KLO,100,60,5,-3,4*ZWILLING=6 K"), QStringLiteral("KG9,10,20,6*twin=-5")}),
                QStringLiteral("### CONTACTS ###"));
    EXPECT_EQ(kontakte,
              (QStringList{QStringLiteral("5,60,100,28,4"), QStringLiteral("0,4,-3,3,#FALSE#"), QStringLiteral("7,3"),
                           QStringLiteral("#FALSE#"), QStringLiteral("0,-1,-1,-1,-1,-1,-1"),
                           QStringLiteral("-1,0,-1,0,-1,0"), QStringLiteral("-1,0,0,#FALSE#,-1"),
                           QStringLiteral("6,0,0,#FALSE#,\"\",\"KLO\",\"ZWILLING=6 K\""),
                           QStringLiteral("6,20,10,27,3"), QStringLiteral("9,1,0,0,#FALSE#"), QStringLiteral("7,3"),
                           QStringLiteral("#FALSE#"), QStringLiteral("0,-1,-1,-1,-1,-1,-1"),
                           QStringLiteral("-1,0,-1,0,-1,0"), QStringLiteral("-1,0,0,#FALSE#,-1"),
                           QStringLiteral("-5,0,0,#FALSE#,\"\",\"KG9\",\"twin=-5\""), QStringLiteral("9999")}));
}

TEST_F(LayoutSections, SoundsAreWrittenByNumber)
{
    // The file gives 9 before 3, and the output is ordered by number. Places are turned round as
    // for symbols, and the fraction in 50.5 is gone from the written 50.
    EXPECT_EQ(section(convert({}, {QStringLiteral("P,50,70,9,B.WAV"), QStringLiteral("P,50.5,70,3,HORN.WAV")}),
                      QStringLiteral("### SOUNDS ###")),
              (QStringList{QStringLiteral("3,70,50,\"HORN.WAV\",\"\""), QStringLiteral("9,70,50,\"B.WAV\",\"\""),
                           QStringLiteral("9999")}));
}

} // namespace
} // namespace kvlconv::testing
