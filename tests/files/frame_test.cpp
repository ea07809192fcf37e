// The frame of the layout file: format levels from the header, the order of
// the sections, the result codes of missing parts, GRAPHIC FILE and SCHEDULES.

#include "files_fixture.h"
#include "layout_sample.h"

#include "kvl2001/files/layout_format.h"

namespace kvl::testing {
namespace {

// Both sides of a level change are listed, because levels do not rise steadily with the number:
// 11.0.02 gives 34, 11.0.03 gives 35 and 11.0.08 gives 36, but build 1035 gives 30, 1036 gives 32
// and 1040 gives 31. Headers in which no known number is found fall to level 0.
TEST(LayoutHeader, GivesTheFormatLevelOfEveryVersion)
{
    // The newer header form: version("11.0", "03") makes "###   Version  11.0.03".
    auto version = [](const char* v, const char* r) {
        return QStringLiteral("###   Version  ") + QLatin1String(v) + QLatin1Char('.') + QLatin1String(r);
    };
    // The older header form: the build number stands after 21 characters, three hashes and 18
    // blanks.
    auto build = [](const char* b) { return QStringLiteral("###") + QString(18, u' ') + QLatin1String(b); };
    const struct {
        QString header;
        int level;
    } cases[] = {
        {version("12.0", "001"), 40},
        {version("11.0", "00"), 34},   {version("11.0", "02"), 34},   {version("11.0", "03"), 35},
        {version("11.0", "07"), 35},   {version("11.0", "08"), 36},   {version("11.0", "-1"), 36},
        {version("10.7", "99"), 34},   {version("10.6", "00"), 33},   {version("10.5", "7"), 32},
        {version("10.5", "06"), 31},   {version("10.5", "08"), 31},
        {build("1016"), 16},           {build("1017"), 32},           {build("1035"), 30},
        {build("1030"), 30},           {build("1040"), 31},           {build("1041"), 32},
        {build("1000"), 0},            {build("1001"), 1},            {build("1011"), 11},
        {build("1012"), 12},           {build("1015"), 12},           {build("1020"), 20},
        {build("1029"), 29},           {build("1036"), 32},           {build("9999"), 32},
        {QStringLiteral("### 10.00.1001 ###"), 0}, // the converter's header
        {QStringLiteral("###"), 0},
        {QStringLiteral("###   Version  xx"), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatStufe_Ermitteln(c.header), c.level) << c.header.toStdString();
}

TEST(LayoutHeader, NumericValueTakesTheLeadingNumberOfTheText)
{
    // Blanks inside the number are skipped and the first other character ends it, so " 1 2x" gives
    // 12.
    EXPECT_EQ(Zahlenwert(QStringLiteral(" 1 2x")), 12);
    // Halves go to the even neighbour: 2.5 becomes 2 here and 3.5 becomes 4 in the next line.
    EXPECT_EQ(Zahlenwert(QStringLiteral("2.5")), 2);
    EXPECT_EQ(Zahlenwert(QStringLiteral("3.5")), 4);
    EXPECT_EQ(Zahlenwert(QStringLiteral("-7")), -7);
    // Text without a leading number and the null string both give 0 and raise no error.
    EXPECT_EQ(Zahlenwert(QStringLiteral("###")), 0);
    EXPECT_EQ(Zahlenwert(QString()), 0);
}

class LayoutFrame : public LayoutTest {
protected:
    // A small complete layout written by this program.
    QByteArray sample()
    {
        // The picture file has to exist before a layout naming it is read; otherwise the read
        // stops at a message box about the missing file.
        const QString picture = path(QStringLiteral("Folie.bmp"));
        writeBytes(picture, "BM");
        fillSampleLayout(picture);
        // The answer is queued before writeLayout, so that a question asked while writing finds it
        // waiting.
        port.answerMsgBox(vb::vbYes);
        writeLayout(path(QStringLiteral("sample.kvl")));
        const QByteArray bytes = readBytes(path(QStringLiteral("sample.kvl")));
        // The bytes are already in hand, so the program state can start afresh and a later read
        // does not lean on the sample's values.
        start();
        return bytes;
    }
    // Passes the bytes through a real file. The return value is the result code of the frame (0
    // for a complete read); a runtime error number goes to error when the caller gives a pointer.
    int16_t read(const QByteArray& bytes, int* error = nullptr)
    {
        writeBytes(path(QStringLiteral("in.kvl")), bytes);
        return readLayout(path(QStringLiteral("in.kvl")), error);
    }
};

TEST_F(LayoutFrame, WritesTheHeaderWithVersionDateTimeAndSeconds)
{
    writeLayout(path(QStringLiteral("a.kvl")));
    const QByteArray file = readBytes(path(QStringLiteral("a.kvl")));
    // The first line up to its CR LF, with the quotes that enclose it in the file.
    const QByteArray header = file.left(file.indexOf("\r\n"));
    EXPECT_TRUE(header.startsWith("\"###   Version  12.0.001  ###  ")) << header.constData();
    // The seconds in the system's number form (either decimal separator).
    EXPECT_TRUE(header.endsWith(" = 47107.5\"") || header.endsWith(" = 47107,5\"")) << header.constData();
    // The header just written must be recognised by the program's own reader as its current level.
    EXPECT_EQ(FormatStufe_Ermitteln(Kopfzeile()), 40);
}

TEST_F(LayoutFrame, WritesTheThirteenSectionsInTheirOrder)
{
    writeLayout(path(QStringLiteral("a.kvl")));
    const QByteArray file = readBytes(path(QStringLiteral("a.kvl")));
    const char* markers[] = {"INITIALIZATION", "GRAPHIC FILE", "SYMBOLS",  "MAGNETICS",   "CONTACTS",
                             "SOUNDS",         "ROUTES",       "ROUTE-ELEMENTS", "MARKER", "LOCOMOTIVES",
                             "TRACKING",       "TIMER CONTROL", "SCHEDULES"};
    qsizetype at = 0;
    for (const char* m : markers) {
        // Searching from the start of the previous marker, not from its end, lets two neighbouring
        // markers share one CR LF. A missing marker gives -1 and a misplaced one is not found
        // after at, so the assertion below catches both.
        const qsizetype next = file.indexOf(QByteArray("\r\n\"### ") + m + " ###\"\r\n", at);
        ASSERT_GT(next, at) << m;
        at = next;
    }
    // An empty layout: every body is its terminator alone (TIMER CONTROL and
    // INITIALIZATION always carry their values).
    EXPECT_EQ(bodyOf(file, "### SYMBOLS ###"), "9999\r\n");
    // MAGNETICS closes with four terminators after its first line, and LOCOMOTIVES below ends with
    // 10999 instead of 9999.
    EXPECT_EQ(bodyOf(file, "### MAGNETICS ###"), "256,1,0,0\r\n9999\r\n9999\r\n9999\r\n9999\r\n");
    EXPECT_EQ(bodyOf(file, "### LOCOMOTIVES ###"), "10999\r\n");
    EXPECT_EQ(bodyOf(file, "### GRAPHIC FILE ###"), "9999\r\n");
    EXPECT_EQ(bodyOf(file, "### MARKER ###"), "9999\r\n");
}

// Codes follow the order of the sections. Code 4 is absent from the table because it stands for a
// wrong GRAPHIC FILE body, not for a missing marker; code 1 belongs to the header.
TEST_F(LayoutFrame, ReportsTheFirstMissingPartByItsCode)
{
    const QByteArray file = sample();
    const struct {
        const char* marker;
        int code;
    } cases[] = {
        {"### INITIALIZATION ###", 2}, {"### GRAPHIC FILE ###", 3}, {"### SYMBOLS ###", 5},
        {"### MAGNETICS ###", 6},      {"### CONTACTS ###", 7},     {"### SOUNDS ###", 8},
        {"### ROUTES ###", 9},         {"### ROUTE-ELEMENTS ###", 10}, {"### MARKER ###", 11},
        {"### LOCOMOTIVES ###", 12},   {"### TRACKING ###", 13},    {"### TIMER CONTROL ###", 14},
        {"### SCHEDULES ###", 15},
    };
    for (const auto& c : cases) {
        start();
        // Every case damages a fresh copy, so exactly one marker is wrong and the code can only
        // come from that one.
        QByteArray damaged = file;
        // One changed character: the marker is compared exactly.
        damaged.replace(QByteArray("\"") + c.marker + "\"", QByteArray("\"") + c.marker + " \"");
        EXPECT_EQ(read(damaged), c.code) << c.marker;
        // Fehler_Zeile keeps the line as it was read, without its quotes but with the added blank.
        EXPECT_EQ(FD().Fehler_Zeile, QString::fromLatin1(c.marker) + u' ');
    }
}

} // namespace
} // namespace kvl::testing

namespace kvl::testing {
namespace {

// Starts from an empty layout, so that a test changes just the section it is about and the other
// bodies stay valid.
class LayoutFrameRead : public LayoutTest {
protected:
    int16_t read(const QByteArray& bytes, int* error = nullptr)
    {
        writeBytes(path(QStringLiteral("in.kvl")), bytes);
        return readLayout(path(QStringLiteral("in.kvl")), error);
    }
    // An empty layout of this program.
    QByteArray empty()
    {
        writeLayout(path(QStringLiteral("empty.kvl")));
        return readBytes(path(QStringLiteral("empty.kvl")));
    }
};

TEST_F(LayoutFrameRead, HeaderWithoutHashesReadsNothingElse)
{
    const QByteArray file = replaceHeader(empty(), QStringLiteral("## Version  12.0.001"));
    // A value the file would overwrite: if it is still 9 afterwards, INITIALIZATION was not read.
    G().DigSysNr = 9;
    EXPECT_EQ(read(file), 1);
    EXPECT_EQ(FD().Fehler_Zeile, QStringLiteral("## Version  12.0.001"));
    EXPECT_EQ(G().DigSysNr, 9);
    EXPECT_EQ(G().FormatStufe, 0);
}

TEST_F(LayoutFrameRead, ConverterLayoutOfLevelZeroHasNoMarkerAndNoSchedules)
{
    QByteArray file = empty();
    // The converter writes the short GRAPHIC FILE marker and no MARKER and
    // SCHEDULES sections; level 0 bodies of the other sections.
    file = replaceHeader(file, QStringLiteral("### 10.00.1001 ###"));
    // The short form has two blanks after the hashes and no closing hashes.
    file.replace("\"### GRAPHIC FILE ###\"", "\"###  GRAPHIC FILE\"");
    QByteArray init = bodyOf(file, "### INITIALIZATION ###");
    // Takes out what level 0 does not have: the syntax flag (above level 32) and the baud rate
    // (above 23) in the first line, then the line with the single flag that exists from level 16
    // on. If they stayed, the following items would be read into the wrong settings.
    init.replace("1,#TRUE#,2400,", "1,").replace("\r\n#TRUE#\r\n", "\r\n");
    file = replaceBody(file, "### INITIALIZATION ###", init);
    // At this level the first MAGNETICS line holds one number instead of four.
    file = replaceBody(file, "### MAGNETICS ###", "256\r\n9999\r\n9999\r\n9999\r\n9999\r\n");
    file.replace("\"### MARKER ###\"\r\n9999\r\n", "");
    file.truncate(file.indexOf("\"### SCHEDULES ###\""));
    // Must survive the read, because level 0 does not look for SCHEDULES at all.
    G().Fpl_Dateien_Anlage(1) = QStringLiteral("keep");
    EXPECT_EQ(read(file), 0);
    EXPECT_EQ(G().FormatStufe, 0);
    EXPECT_EQ(G().Fpl_Dateien_Anlage(1), QStringLiteral("keep"));
    // Fehler_Zeile also holds the last marker after a successful read, which here shows where
    // reading ended.
    EXPECT_EQ(FD().Fehler_Zeile, QStringLiteral("### TIMER CONTROL ###"));
}

// Result 15 needs a line that differs from the marker. With the file cut off there is no line to
// compare, so the read fails with runtime error 62, input past end of file.
TEST_F(LayoutFrameRead, MissingSchedulesAtLevel35IsAReadErrorNotResult15)
{
    QByteArray file = empty();
    file = replaceHeader(file, headerFor(35));
    file.truncate(file.indexOf("\"### SCHEDULES ###\""));
    int error = 0;
    read(file, &error);
    EXPECT_EQ(error, 62);
}

TEST_F(LayoutFrameRead, SchedulesEndAtTheTerminatorAndSlotZeroClearsTheName)
{
    G().Fpl_Dateien_Anlage(1) = QStringLiteral("old 1");
    G().Fpl_Dateien_Anlage(2) = QStringLiteral("old 2");
    G().Fpl_Dateien_Anlage(3) = QStringLiteral("old 3");
    // The slot follows from the position of the entry, not from its number. Entry one has number
    // 0, so slot 1 is cleared although a name is given; entry two has 7, so slot 2 takes "b.sfp";
    // the terminator leaves slot 3 alone.
    const QByteArray file = replaceBody(empty(), "### SCHEDULES ###", "0,\"a.sfp\"\r\n7,\"b.sfp\"\r\n9999\r\n");
    EXPECT_EQ(read(file), 0);
    EXPECT_EQ(G().Fpl_Dateien_Anlage(1), QString());
    EXPECT_EQ(G().Fpl_Dateien_Anlage(2), QStringLiteral("b.sfp"));
    EXPECT_EQ(G().Fpl_Dateien_Anlage(3), QStringLiteral("old 3"));
}

TEST_F(LayoutFrameRead, MissingPictureWarnsAndConsumesTheTerminator)
{
    const QString missing = QStringLiteral("C:\\Bilder\\fehlt.bmp");
    // 4711 stands where the terminator belongs. It is taken whatever its value, so the next item
    // is the SYMBOLS marker and the read still ends with 0.
    const QByteArray file =
        replaceBody(empty(), "### GRAPHIC FILE ###", "1,\"" + ansi(missing) + "\"\r\n4711\r\n");
    // Set beforehand so that the 0 expected below must come from the reader.
    G().Grafik_Flag = -1;
    port.answerMsgBox(vb::vbOK);
    EXPECT_EQ(read(file), 0);
    EXPECT_EQ(port.last().prompt, QStringLiteral("Datei nicht vorhanden!\r\n") + missing);
    EXPECT_EQ(port.last().style, vb::vbOKOnly + vb::vbExclamation + vb::vbSystemModal);
    EXPECT_EQ(port.last().title, QString());
    EXPECT_EQ(G().Antwort, vb::vbOK);
    EXPECT_EQ(FD().GrafikPfad, QString());
    EXPECT_EQ(G().Grafik_Flag, 0);
}

TEST_F(LayoutFrameRead, PictureThatExistsIsLoadedIntoTheDiagram)
{
    const QString picture = path(QStringLiteral("Folie.bmp"));
    // Two bytes are enough, since the test compares the path held by the picture box and not an
    // image.
    writeBytes(picture, "BM");
    int clicks = 0;
    // Counts how often the reader triggers this menu entry; loading the picture has to do it
    // exactly once.
    frmKVL().DatMen[1].onClick([&clicks] { ++clicks; });
    frmKVL().EinlMen[4].setEnabled(true);
    const QByteArray file = replaceBody(empty(), "### GRAPHIC FILE ###", "1,\"" + ansi(picture) + "\"\r\n9999\r\n");
    EXPECT_EQ(read(file), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(G().Grafik_Flag, -1);
    EXPECT_EQ(frmAbl().picGlBild.picture(), picture);
    EXPECT_FALSE(frmKVL().EinlMen[4].enabled());
    EXPECT_EQ(frmKVL().mousePointer(), vbDefault);
}

TEST_F(LayoutFrameRead, GraphicBodyOtherThanOneOr9999IsPartFour)
{
    EXPECT_EQ(read(replaceBody(empty(), "### GRAPHIC FILE ###", "2\r\n9999\r\n")), 4);
    // No later marker was read, so the last line noted is still that of the section itself.
    EXPECT_EQ(FD().Fehler_Zeile, QStringLiteral("### GRAPHIC FILE ###"));
}

TEST_F(LayoutFrameRead, CompleteReadPreparesTheMainWindow)
{
    FrmKVL& w = frmKVL();
    // Every control starts in the opposite of its expected state, so a reader that leaves one
    // untouched fails the test.
    w.AblMen[0].setEnabled(false);
    w.AblMen[1].setEnabled(true);
    w.AblMen[2].setEnabled(true);
    w.chkpMen[2].setEnabled(false);
    w.DatMen[5].setVisible(false);
    w.DatMen[6].setEnabled(false);
    for (int b : {4, 5, 8})
        w.tbAllg.Buttons[b].setVisible(false);
    EXPECT_EQ(read(empty()), 0);
    EXPECT_TRUE(w.AblMen[0].enabled());
    EXPECT_FALSE(w.AblMen[1].enabled());
    EXPECT_FALSE(w.AblMen[2].enabled());
    EXPECT_TRUE(w.chkpMen[2].enabled());
    EXPECT_TRUE(w.DatMen[5].visible());
    EXPECT_TRUE(w.DatMen[6].enabled());
    for (int b : {4, 5, 8})
        EXPECT_TRUE(w.tbAllg.Buttons[b].visible()) << b;
}

TEST_F(LayoutFrameRead, TextWithACommaReadsBackWhole)
{
    G().Fpl_F11 = QStringLiteral("eins, zwei,drei");
    const QByteArray file = empty();
    // The fresh start removes the text from memory, so the comparison below proves that it came
    // from the file and that the quotes kept its commas together.
    start();
    EXPECT_EQ(read(file), 0);
    EXPECT_EQ(G().Fpl_F11, QStringLiteral("eins, zwei,drei"));
}

TEST_F(LayoutFrameRead, ItemsAcrossLineBreaksAndLoneLineEndsReadAlike)
{
    // The reader takes items, not lines: CR alone and LF alone end lines too.
    QByteArray file = empty();
    QByteArray cr = file;
    cr.replace("\r\n", "\r");
    QByteArray lf = file;
    lf.replace("\r\n", "\n");
    EXPECT_EQ(read(cr), 0);
    EXPECT_EQ(read(lf), 0);
}

} // namespace
} // namespace kvl::testing
