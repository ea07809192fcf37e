// Whatever the writer writes reads back into the same tables, and writing
// those again gives the same bytes.

#include "files_fixture.h"
#include "layout_sample.h"

namespace kvl::testing {
namespace {

class LayoutRoundTrip : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        picture = path(QStringLiteral("Folie.bmp"));
        writeBytes(picture, "BM");
    }

    // The save's question whether the picture goes with the layout: Yes.
    void answerPictureQuestion() { port.answerMsgBox(vb::vbYes); }

    QString picture;
};

TEST_F(LayoutRoundTrip, ReadsBackEveryTableAndWritesTheSameBytes)
{
    fillSampleLayout(picture);
    answerPictureQuestion();
    writeLayout(path(QStringLiteral("a.kvl")));
    const LayoutSnapshot saved = takeSnapshot();
    const float modelTime = FD().Modellzeit;
    const QString schedule1 = G().Fpl_Dateien(1);

    start();
    EXPECT_EQ(readLayout(path(QStringLiteral("a.kvl"))), 0);
    EXPECT_EQ(G().FormatStufe, 40);
    expectSameLayout(saved, takeSnapshot());
    // The schedule names come back as the layout's own, for the main window to load.
    EXPECT_EQ(G().Fpl_Dateien_Anlage(1), schedule1);
    EXPECT_EQ(G().Fpl_Dateien_Anlage(2), QString());
    EXPECT_EQ(G().Fpl_Dateien_Anlage(3), QString());
    EXPECT_EQ(FD().LokVorhanden, -1);
    EXPECT_EQ(FD().FStVorhanden, -1);

    // The model time and the schedule names are not read back: give them
    // the values of the first save, as the running program would have them.
    FD().Modellzeit = modelTime;
    for (int i = 1; i <= 3; ++i)
        G().Fpl_Dateien(i) = G().Fpl_Dateien_Anlage(i);
    answerPictureQuestion();
    writeLayout(path(QStringLiteral("b.kvl")));
    const QByteArray first = readBytes(path(QStringLiteral("a.kvl")));
    const QByteArray second = readBytes(path(QStringLiteral("b.kvl")));
    EXPECT_TRUE(first == second) << firstDifference(first, second);
}

TEST_F(LayoutRoundTrip, WritesTheItemFormsOfEveryKindOfField)
{
    fillSampleLayout(picture);
    answerPictureQuestion();
    writeLayout(path(QStringLiteral("a.kvl")));
    const QByteArray file = readBytes(path(QStringLiteral("a.kvl")));

    EXPECT_TRUE(file.startsWith("\"###   Version  12.0.001  ###  ")) << file.left(60).constData();
    EXPECT_EQ(bodyOf(file, "### INITIALIZATION ###").split('\n').first(),
              "5,#TRUE#,19200,2,150,120,128,2,80,200,1000.25,1,3,3000,300,\""
                  + ansi(QStringLiteral("Grüße, Bahnhof 'Süd'")) + "\",\"" + ansi(QStringLiteral("ÄÖÜ äöü ß"))
                  + "\"\r");
    EXPECT_EQ(bodyOf(file, "### GRAPHIC FILE ###"), "1,\"" + ansi(picture) + "\"\r\n9999\r\n");
    EXPECT_EQ(bodyOf(file, "### MARKER ###"), "1,1,5,3,12,-1,99,7,9999\r\n");
    EXPECT_EQ(bodyOf(file, "### SCHEDULES ###"),
              "1,\"" + ansi(QStringLiteral("C:\\Fahrpläne\\Süd.sfp")) + "\"\r\n2,\"\"\r\n3,\"\"\r\n9999\r\n");
    const QByteArray locos = bodyOf(file, "### LOCOMOTIVES ###");
    EXPECT_TRUE(locos.contains("\r\n5,#TRUE#,0,1,#FALSE#,1,14,2,2,0,0,-10000,220,14,-1,#FALSE#,#FALSE#,-1,"
                               "\"\",\"\",\"\"\r\n#FALSE#,2,7,13,0,0\r\n"))
        << locos.constData();
    const QByteArray contacts = bodyOf(file, "### CONTACTS ###");
    EXPECT_TRUE(contacts.startsWith("3,100,102,12,3,3,2,2,-3,#TRUE#,7,4,#TRUE#,5,-3,#TRUE#,2,1,5,-1,-1,-1,5,"
                                    "1,3,-1,0,5,-7,6,12,2,2,3,-2,1000.25,9,2,-104,5,5,88888,#TRUE#,"))
        << contacts.constData();
    // A symbol at a position that is not a multiple of 4 and the route
    // elements' quarter positions as numbers.
    const QByteArray elements = bodyOf(file, "### ROUTE-ELEMENTS ###");
    EXPECT_TRUE(elements.startsWith("1,1,2,6,3,1,999,1,200,300,6,1\r\n1,2,-1,21,3,3,0,0,40,20,0,1\r\n"))
        << elements.constData();
}

} // namespace
} // namespace kvl::testing

namespace kvl::testing {
namespace {

class LayoutLossyCases : public LayoutTest {};

TEST_F(LayoutLossyCases, TextHoldingADoubleQuoteIsCutThereAndTheFileStaysInStep)
{
    G().Kont_Tab(3).Art = 3;
    G().Kont_Tab(3).Bemerkung = QStringLiteral("Block \"Süd\" West");
    G().Kont_Tab(4).Art = 3;
    G().Kont_Tab(4).Bemerkung = QStringLiteral("danach");
    writeLayout(path(QStringLiteral("a.kvl")));
    start();
    EXPECT_EQ(readLayout(path(QStringLiteral("a.kvl"))), 0);
    EXPECT_EQ(G().Kont_Tab(3).Bemerkung, QStringLiteral("Block "));
    EXPECT_EQ(G().Kont_Tab(4).Bemerkung, QStringLiteral("danach"));
}

TEST_F(LayoutLossyCases, NegativeAndOddPositionsComeBackAsTheirQuartersAllow)
{
    Glob& g = G();
    g.AnlageVorhanden = -1;
    g.Sym_Anzahl = 2;
    g.Sym_Tab(1).X = 7;  // written as 1, read as 4
    g.Sym_Tab(1).Y = 12;
    g.Sym_Tab(2).X = -4; // not written
    g.Kont_Tab(2).Art = 3;
    g.Kont_Tab(2).X = 10; // written as 2, read as 8
    g.Kont_Tab(2).SperrEnde = 50000.0f;
    writeLayout(path(QStringLiteral("a.kvl")));
    start();
    EXPECT_EQ(readLayout(path(QStringLiteral("a.kvl"))), 0);
    EXPECT_EQ(G().Sym_Anzahl, 1);
    EXPECT_EQ(G().Sym_Tab(1).X, 4);
    EXPECT_EQ(G().Sym_Tab(1).Y, 12);
    EXPECT_EQ(G().Kont_Tab(2).X, 8);
    EXPECT_EQ(G().Kont_Tab(2).SperrEnde, 0.0f);
}

} // namespace
} // namespace kvl::testing
