// Decoder files: the bytes a save writes, a round trip, the load cases with
// their checks, messages and beeps, damaged files that change nothing and a
// failed save that keeps the old file.

#include "lodec_fixture.h"

#include "kvl2001/files/dec_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kvl::lodec_test {
namespace {

// Fixture for the tests that go through the window. Each test gets its own folder and a freshly
// opened window; laden and speichern queue the dialog answers and then call the button handler, so
// a test takes the path of a real click.
class DecDatei : public LoDecTest {
public:
    // Runs the base set-up before the window opens. A folder that cannot be made ends the set-up
    // at the assertion, and the test body is then skipped.
    void SetUp() override
    {
        LoDecTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        oeffnen();
    }
    QString pfad(const QString& name) const { return dir.filePath(name); }
    // Puts raw bytes on disk. The file is opened without text mode, so "\r\n" stays two bytes on
    // any platform, and it is closed at the end of the scope, before a load can open it. An older
    // file of that name is truncated. The assertion leaves just this helper, not the calling test.
    static void schreiben(const QString& pfad, const QByteArray& bytes)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Gives an empty array when the file cannot be opened, so a missing file and an empty one look
    // alike to the caller.
    static QByteArray lesen(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The answer must be queued before the click, because the handler asks for the file name while
    // it runs. Index 0 of the button pair loads.
    void laden(const QString& datei)
    {
        port.answerFileOpen(datei);
        frmLoDec_sevInout_Click(0);
    }
    // Index 1 of the pair saves. Pass vorhanden when the target already exists: the save then asks
    // before overwriting and needs a Yes waiting.
    void speichern(const QString& datei, bool vorhanden = false)
    {
        port.answerFileSave(datei);
        if (vorhanden)
            port.answerMsgBox(vb::vbYes);
        frmLoDec_sevInout_Click(1);
    }
    // Removed with its contents when the fixture is destroyed, so no file outlives its test.
    QTemporaryDir dir;
};

// Builds a decoder file: quoted header, one "cv,value" line for each pair, then the end mark. The
// pair {1, 3} gives the line "1,3". With ende false the 9999 is left off, so a caller can append
// more records or let the reader run into the end of the file.
QByteArray gueltig(std::initializer_list<std::pair<int, int>> werte, bool ende = true)
{
    QByteArray b = "\"### L-Decoder 12.00.001 ###\"\r\n";
    for (auto [cv, wert] : werte)
        b += QByteArray::number(cv) + "," + QByteArray::number(wert) + "\r\n";
    if (ende)
        b += "9999\r\n";
    return b;
}

// Compares the whole file byte for byte. CV1 holds 99 here, yet the first record must be "1,5":
// CV29 has bit 5 set, and in that case the kept short address is written in place of the stored
// CV1.
TEST_F(DecDatei, SaveWritesHeaderRecordsAndEndMarkWithTheShortAddressForCvOne)
{
    auto& g = G();
    for (int cv = 1; cv <= 255; ++cv)
        g.CV_Werte(cv) = static_cast<int16_t>(cv % 7);
    // 38 is 32 + 4 + 2, so bit 5, the long address, is on.
    g.CV_Werte(29) = 38;
    g.CV_Werte(1) = 99;
    g.CV_Werte(17) = 201;
    g.CV_Werte(18) = 196;
    // A negative value goes out as it stands; saving does not hold it to the byte range.
    g.CV_Werte(40) = -3;
    LD().KurzAdresse = 5;
    const QString datei = pfad(u"lok.dec"_s);
    speichern(datei);

    QByteArray erwartet = "\"### L-Decoder 12.00.001 ###\"\r\n1,5\r\n";
    for (int cv = 2; cv <= 255; ++cv)
        erwartet += QByteArray::number(cv) + "," + QByteArray::number(g.CV_Werte(cv)) + "\r\n";
    erwartet += "9999\r\n";
    const QByteArray bytes = lesen(datei);
    EXPECT_EQ(bytes, erwartet);
    // One header, 255 records and one end mark make 257 line ends.
    EXPECT_EQ(bytes.count("\r\n"), 257);
    EXPECT_TRUE(bytes.contains("\r\n17,201\r\n18,196\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n40,-3\r\n"));
    EXPECT_EQ(F().slbHinweis.caption(), QString());
    EXPECT_EQ(F().slbHinweis.foreColor(), g.Farb_Tab(0, 1));
    EXPECT_EQ(F().sevInout[1].tag(), u"0"_s);
    EXPECT_EQ(LD().CV_Lauf, 0);

    // Without bit 5 the stored CV1 goes out and becomes the short address.
    g.CV_Werte(29) = 6;
    // The file is there from the first save, so the overwrite question has to be answered this
    // time.
    speichern(datei, true);
    EXPECT_TRUE(lesen(datei).startsWith("\"### L-Decoder 12.00.001 ###\"\r\n1,99\r\n"));
    EXPECT_EQ(LD().KurzAdresse, 99);
}

// Saves a full store, reopens the window and loads the file again. The pattern multiplies by an
// odd number modulo 256, so the 255 start values all differ and a record landing on the wrong CV
// would show; CV7, for example, starts as 259 - 256 = 3.
TEST_F(DecDatei, RoundTripReproducesTheStore)
{
    auto& g = G();
    for (int cv = 1; cv <= 255; ++cv)
        g.CV_Werte(cv) = static_cast<int16_t>((cv * 37) % 256);
    // Must equal KurzAdresse below. CV29 is 50 = 32 + 16 + 2, so the save writes the short address
    // for CV1, and another number here would break the comparison.
    g.CV_Werte(1) = 44;
    g.CV_Werte(3) = 9;
    g.CV_Werte(4) = 12;
    g.CV_Werte(8) = 99;
    g.CV_Werte(7) = 65;
    g.CV_Werte(128) = 3;
    g.CV_Werte(29) = 50;  // long address chosen
    g.CV_Werte(17) = 203;
    g.CV_Werte(18) = 10;
    LD().KurzAdresse = 44;
    const auto vorher = g.CV_Werte;
    const QString datei = pfad(u"rund.dec"_s);
    speichern(datei);
    // Opening puts the defaults back into the store, so what is compared afterwards has to come
    // from the file.
    oeffnen();
    laden(datei);
    for (int cv = 1; cv <= 255; ++cv)
        EXPECT_EQ(g.CV_Werte(cv), vorher(cv)) << cv;
    EXPECT_EQ(F().slbHinweis.caption(), u"Einlesen aus Datei OK : "_s + datei);
    EXPECT_EQ(port.beeps(), 0);
    // CV17 carries the high part of a long address with 192 added: (203 - 192) * 256 + 10 = 2826.
    EXPECT_EQ(zahl(F().vscEWert[1]), (203 - 192) * 256 + 10);
    EXPECT_EQ(LD().KurzAdresse, 44);
    EXPECT_EQ(LD().Dec_Kennung, u"LX"_s);
}

// One load case. The values are spot checks, not the full content expected in the store.
struct Ladefall {
    const char* name;
    QByteArray datei;
    std::vector<std::pair<int, int>> werte;  // CV, value after the load
    // Also chooses the expected message: an empty text stands for the OK line, another text for
    // the fault line with this detail in brackets.
    const char* detail;                      // "" for no fault
    int beeps;
};

class Laden : public DecDatei, public ::testing::WithParamInterface<Ladefall> {};

// Covers loads that go through, with or without a complaint. A faulty value changes the message,
// its colour and the beep count, but the values listed for the case must still be in the store.
TEST_P(Laden, StoreMessageAndBeeps)
{
    const Ladefall& l = GetParam();
    const QString datei = pfad(u"fall.dec"_s);
    schreiben(datei, l.datei);
    laden(datei);
    for (auto [cv, wert] : l.werte)
        EXPECT_EQ(G().CV_Werte(cv), wert) << cv;
    const QString detail = QString::fromUtf8(l.detail);
    if (detail.isEmpty()) {
        EXPECT_EQ(F().slbHinweis.caption(), u"Einlesen aus Datei OK : "_s + datei);
        EXPECT_EQ(F().slbHinweis.foreColor(), G().Farb_Tab(0, 1));
    } else {
        EXPECT_EQ(F().slbHinweis.caption(), u"Einlesen aus Datei fehlerhaft : "_s + datei + u" ("_s + detail + u")"_s);
        EXPECT_EQ(F().slbHinweis.foreColor(), G().Farb_Tab(0, 4));
    }
    EXPECT_EQ(port.beeps(), l.beeps);
    // The load and run flags must be back at 0 after a fault too, since other handlers of the
    // window hold back while they are set.
    EXPECT_EQ(LD().CV_DateiLaden, 0);
    EXPECT_EQ(LD().CV_Lauf, 0);
    EXPECT_EQ(F().sevInout[0].tag(), u"0"_s);
    EXPECT_EQ(zahl(F().vscEWert[0]), 1);
}

// CVs without a record end at 0, not at their opening default: CV5 opens with 10 but is 0 after
// ShortFile. CV3 and CV4 are then raised to 1, and a CV1 of 0 is reported and replaced by 3. In
// OutOfSequence the 4 arrives where 3 is due, so neither it nor the rest is stored. Out-of-range
// values are held, 300 to 255 and -5 to 0, and just the first is named. CV29 accepts up to 55; 60
// falls back to 4. Its filler records keep the sequence unbroken.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Laden,
    ::testing::Values(
        Ladefall{"ShortFile", gueltig({{1, 3}, {2, 4}, {3, 4}, {4, 1}}), {{1, 3}, {2, 4}, {5, 0}, {29, 0}, {255, 0}}, "",
                 0},
        Ladefall{"OnlyHeader", gueltig({}), {{1, 3}, {2, 0}, {3, 1}, {4, 1}}, "CV1: 0", 1},
        Ladefall{"OtherVersionText", "\"### L-Decoder 99 ###\"\r\n1,7\r\n2,0\r\n3,2\r\n4,2\r\n9999\r\n", {{1, 7}}, "",
                 0},
        Ladefall{"EnglishHeader", "\"### Locomotive Decoder\"\r\n1,7,2,0,3,2\r\n4,2,9999\r\n", {{1, 7}, {4, 2}}, "", 0},
        Ladefall{"OutOfSequence", gueltig({{1, 3}, {2, 4}, {4, 5}, {5, 9}}), {{2, 4}, {3, 1}, {4, 1}, {5, 0}},
                 "CV: 3<>4", 1},
        Ladefall{"ValuesHeldFirstNamed",
                 gueltig({{1, 3}, {2, 4}, {3, 4}, {4, 1}, {5, 300}, {6, -5}}),
                 {{5, 255}, {6, 0}},
                 "CV5: 300",
                 1},
        Ladefall{"Cv29Above55", gueltig({{1, 3}, {2, 4}, {3, 4}, {4, 1}, {5, 9}}, false) + "6,0\r\n7,0\r\n8,0\r\n9,0\r\n"
                     "10,0\r\n11,0\r\n12,0\r\n13,0\r\n14,0\r\n15,0\r\n16,0\r\n17,0\r\n18,0\r\n19,0\r\n20,0\r\n21,0\r\n"
                     "22,0\r\n23,0\r\n24,0\r\n25,0\r\n26,0\r\n27,0\r\n28,0\r\n29,60\r\n9999\r\n",
                 {{29, 4}}, "CV29: 60", 1},
        Ladefall{"AfterTheEndNothingIsRead", gueltig({{1, 3}, {2, 4}, {3, 4}, {4, 1}}) + "garbage,\"x\r\n", {{1, 3}}, "",
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the header-only load into the window: CV7 and CV8 count as 0 in the type word and the
// caption, while the short address is the 3 that replaced the missing CV1.
TEST_F(DecDatei, OnlyHeaderFileNamesMaker0AndVersion0)
{
    const QString datei = pfad(u"leer.dec"_s);
    schreiben(datei, gueltig({}));
    laden(datei);
    EXPECT_EQ(LD().Dec_Kennung, u"M1"_s);
    EXPECT_EQ(F().lblBem[1].caption(), u"Firmen-Code: 0 / Vers.: 0.0"_s);
    EXPECT_EQ(LD().KurzAdresse, 3);
}

// The header is compared with regard to case. The refused header itself, without its quotes,
// becomes the detail of the message, and the record 1,9 must not reach the store.
TEST_F(DecDatei, HeaderInOtherCaseIsRefusedAndNothingChanges)
{
    const auto vorher = G().CV_Werte;
    const QString datei = pfad(u"klein.dec"_s);
    schreiben(datei, "\"### l-decoder 12.00.001 ###\"\r\n1,9\r\n9999\r\n");
    laden(datei);
    for (int cv = 1; cv <= 255; ++cv)
        EXPECT_EQ(G().CV_Werte(cv), vorher(cv)) << cv;
    EXPECT_EQ(F().slbHinweis.caption(),
              u"Einlesen aus Datei fehlerhaft : "_s + datei + u" (### l-decoder 12.00.001 ###)"_s);
    EXPECT_EQ(port.beeps(), 1);
}

// Loads three variants of one file, each made from the one before by replacing a record, so a
// change to an early variant carries on into the later ones.
TEST_F(DecDatei, LongAddressFromTheFile)
{
    const QString datei = pfad(u"lang.dec"_s);
    QByteArray b = "\"### L-Decoder 12.00.001 ###\"\r\n";
    for (int cv = 1; cv <= 255; ++cv) {
        // CV17 of 192 and CV18 of 200 give (192 - 192) * 256 + 200 = 200. CV29 is 34 = 32 + 2,
        // long address and 28 steps. CV3 and CV4 get 2 because 0 lies below their range.
        int wert = cv == 1 ? 7 : cv == 3 || cv == 4 ? 2 : cv == 17 ? 192 : cv == 18 ? 200 : cv == 29 ? 34 : 0;
        b += QByteArray::number(cv) + "," + QByteArray::number(wert) + "\r\n";
    }
    b += "9999\r\n";
    schreiben(datei, b);
    laden(datei);
    EXPECT_EQ(zahl(F().vscEWert[1]), 200);
    EXPECT_EQ(LD().KurzAdresse, 7);
    EXPECT_TRUE(F().optCV29_5[1].checked());
    EXPECT_TRUE(F().optCV29_4[1].checked());

    // CV18 of 100: no long address; the control shows CV1.
    oeffnen();
    // The line ends on both sides make the pattern match the whole record. The address is now 0 *
    // 256 + 100 = 100, which is not above 127.
    b.replace("\r\n18,200\r\n", "\r\n18,100\r\n");
    schreiben(datei, b);
    laden(datei);
    EXPECT_EQ(zahl(F().vscEWert[1]), 7);

    // Beyond 9999: a fault naming it, the control left as it was.
    oeffnen();
    // CV18 still holds 100 from the second variant: (240 - 192) * 256 + 100 = 12388.
    b.replace("\r\n17,192\r\n", "\r\n17,240\r\n");
    schreiben(datei, b);
    laden(datei);
    EXPECT_EQ(F().slbHinweis.caption(), u"Einlesen aus Datei fehlerhaft : "_s + datei + u" (CV17/18: 12388)"_s);
    EXPECT_EQ(zahl(F().vscEWert[1]), 7);
}

TEST_F(DecDatei, TypeWordAndMarkersAfterTheLoad)
{
    const QString datei = pfad(u"typ.dec"_s);
    QByteArray b = "\"### L-Decoder 12.00.001 ###\"\r\n";
    for (int cv = 1; cv <= 94; ++cv) {
        // From CV67 on each value equals its CV number, so a shifted speed table would show. CV29
        // of 4 leaves bit 1 clear, which means 14 steps.
        int wert = cv == 1 ? 3 : cv == 3 || cv == 4 ? 2 : cv == 7 ? 21 : cv == 8 ? 123 : cv == 29 ? 4 : cv >= 67 ? cv : 0;
        b += QByteArray::number(cv) + "," + QByteArray::number(wert) + "\r\n";
    }
    b += "9999\r\n";
    schreiben(datei, b);
    laden(datei);
    EXPECT_EQ(LD().Dec_Kennung, u"M22"_s);
    // The table starts at CV67, so bar 27 belongs to CV94.
    EXPECT_EQ(zahl(F().vscEprom[27]), 94);
    EXPECT_FALSE(F().lblHinw[1].visible());
    // 14 steps on a half-step decoder: the odd steps grey.
    EXPECT_EQ(F().sroEprom[0].backColor(), 0x808080u);
    EXPECT_NE(F().sroEprom[1].backColor(), 0x808080u);
}

// For this type the screen and the store part ways after CV80: the bar of CV81 stays at 0, but the
// 100 from the file must remain in the store. Writing the bar's value back would lose it.
TEST_F(DecDatei, SpeedTableOfOtherTypesStaysAtZeroOnScreen)
{
    const QString datei = pfad(u"le.dec"_s);
    QByteArray b = "\"### L-Decoder 12.00.001 ###\"\r\n";
    for (int cv = 1; cv <= 94; ++cv) {
        // CV29 of 6 is 4 + 2, so 28 steps are chosen here.
        int wert = cv == 1 ? 3 : cv == 3 || cv == 4 ? 2 : cv == 7 ? 45 : cv == 8 ? 99 : cv == 29 ? 6 : cv >= 67 ? 100 : 0;
        b += QByteArray::number(cv) + "," + QByteArray::number(wert) + "\r\n";
    }
    b += "9999\r\n";
    schreiben(datei, b);
    laden(datei);
    EXPECT_EQ(LD().Dec_Kennung, u"LE"_s);
    EXPECT_EQ(zahl(F().vscEprom[13]), 100);  // CV80
    EXPECT_EQ(zahl(F().vscEprom[14]), 0);    // CV81
    EXPECT_EQ(G().CV_Werte(81), 100);
    // 28 steps, not a half-step type: the upper markers green.
    EXPECT_EQ(F().sroEprom[27].backColor(), 0x008000u);
}

// One damaged file. Unlike the faults of a load case, these abort the reading, and the detail is a
// runtime error's number and text.
struct Schaden {
    const char* name;
    QByteArray datei;
    const char* detail;
};

class Beschaedigt : public DecDatei, public ::testing::WithParamInterface<Schaden> {};

// A load that breaks off must be all or nothing. CV70 is first set to 33, which is neither its
// opening default nor what a completed load of these files would leave, so a reset or a partial
// load would show in the store or on bar 3.
TEST_P(Beschaedigt, ChangesNothingAndSaysWhy)
{
    const Schaden& s = GetParam();
    antwort(70, 33);
    const auto vorher = G().CV_Werte;
    const QString datei = pfad(u"kaputt.dec"_s);
    schreiben(datei, s.datei);
    laden(datei);
    for (int cv = 1; cv <= 255; ++cv)
        EXPECT_EQ(G().CV_Werte(cv), vorher(cv)) << cv;
    EXPECT_EQ(zahl(F().vscEprom[3]), 33);
    EXPECT_EQ(F().slbHinweis.caption(),
              u"Einlesen aus Datei fehlerhaft : "_s + datei + u" ("_s + QString::fromUtf8(s.detail) + u")"_s);
    EXPECT_EQ(F().slbHinweis.foreColor(), G().Farb_Tab(0, 4));
    EXPECT_EQ(port.beeps(), 1);
    EXPECT_EQ(LD().CV_DateiLaden, 0);
}

// Without the 9999 the reader asks for an item past the end, between records, inside one or in an
// empty file. 70000 does not fit 16 bits and aborts the load, whereas 300 fits and is merely held
// to 255.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Beschaedigt,
    ::testing::Values(
        Schaden{"RunsOut", gueltig({{1, 3}, {2, 4}}, false), "62: Einlesen hinter Dateiende"},
        Schaden{"RunsOutInARecord", gueltig({{1, 3}}, false) + "2", "62: Einlesen hinter Dateiende"},
        Schaden{"Empty", "", "62: Einlesen hinter Dateiende"},
        Schaden{"NotANumber", gueltig({{1, 3}}, false) + "2,vier\r\n9999\r\n", "13: Typen unverträglich"},
        Schaden{"Beyond16Bits", gueltig({{1, 3}}, false) + "2,70000\r\n9999\r\n", "6: Überlauf"}),
    [](const auto& info) { return std::string(info.param.name); });

// CV2 is changed after a good load, so reading the earlier file again would bring its 9 back. The
// caption set by hand shows that the message line is left alone as well.
TEST_F(DecDatei, CancelledDialogReadsNothingNotEvenTheEarlierFile)
{
    const QString datei = pfad(u"frueher.dec"_s);
    schreiben(datei, gueltig({{1, 9}, {2, 9}, {3, 9}, {4, 9}}));
    laden(datei);
    EXPECT_EQ(G().CV_Werte(1), 9);
    G().CV_Werte(2) = 50;
    F().slbHinweis.setCaption(u"davor"_s);
    port.answerFileOpen(std::nullopt);
    frmLoDec_sevInout_Click(0);
    EXPECT_EQ(G().CV_Werte(2), 50);
    EXPECT_EQ(F().slbHinweis.caption(), u"davor"_s);
}

// Two ways for a save to fail: the temporary file cannot be made, or the folder is missing.
TEST_F(DecDatei, FailedSaveKeepsTheOldFileAndSaysWhy)
{
    // A name so long that the temporary file beside it cannot be made.
    const QString datei = pfad(QString(250, u'x') + u".dec"_s);
    // The name has 254 characters, which common file systems with a limit of 255 still accept, so
    // the old file can be created although a longer name beside it cannot.
    schreiben(datei, "alt");
    speichern(datei, true);
    EXPECT_EQ(lesen(datei), "alt");
    EXPECT_TRUE(F().slbHinweis.caption().startsWith(u"Speichern in Datei fehlerhaft : "_s + datei + u" ("_s))
        << F().slbHinweis.caption().toStdString();
    EXPECT_EQ(F().slbHinweis.foreColor(), G().Farb_Tab(0, 4));
    // Just the old file is left; the failed save leaves no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    // A folder that does not exist.
    speichern(pfad(u"fehlt/neu.dec"_s));
    EXPECT_TRUE(F().slbHinweis.caption().endsWith(u"(76: Pfad nicht gefunden)"_s)) << F().slbHinweis.caption().toStdString();
}

// Calls the reader directly on bytes in memory, without window or disk.
TEST(DecReader, ReadsItemsSpreadOverLinesAndStopsAtTheEndMark)
{
    // Comma, "\n", "\r" and "\r\n" all separate items, and blanks before a number are skipped. The
    // items pair up as 1=5, 2=7 and 3=8; then 9999 stands where a CV number is due and ends the
    // reading, so the pair 4,4 is not taken.
    vb::FileChannel datei(u"x"_s, QByteArray("\"### L-Decoder 1 ###\"\r\n1, 5,2\n7\r3,8,9999,4,4\r\n"));
    const Dec_Inhalt d = Dec_Lesen(datei);
    EXPECT_TRUE(d.Kopf_OK);
    EXPECT_EQ(d.Werte[1], 5);
    EXPECT_EQ(d.Werte[2], 7);
    EXPECT_EQ(d.Werte[3], 8);
    EXPECT_FALSE(d.Gelesen[4]);
    EXPECT_FALSE(d.Fehler);
}

} // namespace
} // namespace kvl::lodec_test
