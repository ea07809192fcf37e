// CONTACTS: which contacts are written, the items of older levels, the
// coupling links and the bounds of the table.

#include "files_fixture.h"

namespace kvl::testing {
namespace {

// A contact record of the current level: line A and line B.
QByteArray contactLines(int n, const char* xy = "1,2", const char* sperrEnde = "0")
{
    // Line A has 46 items, so after split(',') item n sits at index n - 1, and the tests below
    // change line A by index. xy carries two of those items in one string.
    return QByteArray::number(n) + "," + xy +
        ",12,3,3,1,2,2,#FALSE#,5,1,#FALSE#,0,-1,#FALSE#,0,-1,-1,-1,-1,-1,-1,"
        "-1,0,-1,0,0,0,0,0,0,-1,0,-1,999,0,-1,-99,0,0," + sperrEnde + ",#FALSE#,\"\",\"K\",\"\"\r\n"
        "\"\",-1,0,-1,0,0,0,0,0,0,-1,0,-1,0,0,-1,-99,0,#FALSE#\r\n";
}

class ContactsSection : public LayoutTest {
protected:
    int read(const QByteArray& body, int level = 40)
    {
        G().FormatStufe = static_cast<int16_t>(level);
        return section(body, [](int16_t& nr) { Kont_Ein(nr); });
    }
    QByteArray write() { return written([](int16_t& nr) { Kont_Aus(nr); }); }
};

TEST_F(ContactsSection, WritesContactsInUseAtNonNegativePositions)
{
    Glob& g = G();
    g.Kont_Tab(1).Art = 3;
    g.Kont_Tab(2).Art = 3;
    g.Kont_Tab(2).X = -1;
    g.Kont_Tab(3).Art = 4;
    // Positions are written as a quarter with the fraction dropped: X = 3 is written as 0, so this
    // contact must appear as 3,0,0.
    g.Kont_Tab(3).X = 3;
    g.Kont_Tab(4).Art = 5;
    g.Kont_Tab(64).Art = 3;
    QList<QByteArray> firstItems;
    const QList<QByteArray> lines = write().split('\n');
    // Each contact takes two lines, so steps of two look at line A only. The bound stops the loop
    // before the empty element that split() leaves after the last line end, even if the terminator
    // is missing.
    for (int i = 0; i + 1 < lines.size() && !lines[i].startsWith("9999"); i += 2)
        firstItems << lines[i].split(',').mid(0, 3).join(',');
    EXPECT_EQ(firstItems, (QList<QByteArray>{"1,0,0", "3,0,0", "64,0,0"}));
    EXPECT_EQ(lines.last(), "");
    EXPECT_EQ(lines[lines.size() - 2], "9999\r");
}

TEST_F(ContactsSection, EmptyTableWritesTheTerminatorAndReadingClearsEveryCoupling)
{
    EXPECT_EQ(write(), "9999\r\n");
    // The file holds no record for contact 7, so a Gekoppelt of 0 afterwards shows that the flag
    // is cleared for contacts not named in it, while Art is left alone.
    G().Kont_Tab(7).Gekoppelt = -1;
    G().Kont_Tab(7).Art = 3;
    ASSERT_EQ(read("9999\r\n"), 0);
    EXPECT_EQ(G().Kont_Tab(7).Gekoppelt, 0);
    EXPECT_EQ(G().Kont_Tab(7).Art, 3);
}

TEST_F(ContactsSection, BlockEndOtherThanTheLockMarkerReadsAsZero)
{
    const struct {
        // The expected values are whole numbers that a float holds exactly, so they can be
        // compared directly. 88887.5 lies just below 88888 and already reads as 0; 99999 is kept.
        const char* stored;
        float sperrEnde;
    } cases[] = {{"88888", 88888.0f}, {"88887.5", 0.0f}, {"50000", 0.0f}, {"99999", 99999.0f}, {"-1", 0.0f}};
    for (const auto& c : cases) {
        start();
        ASSERT_EQ(read(contactLines(9, "1,2", c.stored) + "9999\r\n"), 0);
        EXPECT_EQ(G().Kont_Tab(9).SperrEnde, c.sperrEnde) << c.stored;
    }
}

TEST_F(ContactsSection, MutualCouplingsAreRebuiltFromTheFirst)
{
    QByteArray three = contactLines(3);
    QByteArray five = contactLines(5);
    // KoppelKont is item 40 of line A.
    auto couple = [](QByteArray lines, int partner) {
        // Both lines are split at once: line A comes first, the line end stays inside an item, and
        // the join puts the commas back.
        QList<QByteArray> items = lines.split(',');
        items[39] = QByteArray::number(partner);
        return items.join(',');
    };
    // Each record names the other. Contact 3 is read first and keeps partner 5; contact 5 loses
    // its own entry and is marked as coupled by 3, so the pair is held from one side only.
    ASSERT_EQ(read(couple(three, 5) + couple(five, 3) + "9999\r\n"), 0);
    const Glob& g = G();
    EXPECT_EQ(g.Kont_Tab(3).KoppelKont, 5);
    EXPECT_EQ(g.Kont_Tab(3).Gekoppelt, 0);
    EXPECT_EQ(g.Kont_Tab(5).KoppelKont, 0);
    EXPECT_EQ(g.Kont_Tab(5).Gekoppelt, -1);
    EXPECT_EQ(g.Kont_Tab(5).GekoppeltVon, 3);

    start();
    EXPECT_EQ(read(couple(three, 500) + "9999\r\n"), 9); // a partner outside the table
}

TEST_F(ContactsSection, OlderLevelsLackItemsAndLineB)
{
    // Level 33: no line B, the FREE block gets its defaults.
    QByteArray lineA = contactLines(6).split('\n').first() + "\n";
    G().Kont_Tab(6).Frei.LokNr = 17;
    G().Kont_Tab(6).FreiAusstehend = -1;
    ASSERT_EQ(read(lineA + "9999\r\n", 33), 0);
    const Kont_Aktion& f = G().Kont_Tab(6).Frei;
    EXPECT_EQ(f.LokNr, -1);
    EXPECT_EQ(f.Licht, -1);
    EXPECT_EQ(f.Funktion, -99);
    EXPECT_EQ(f.FStNr1, -1);
    EXPECT_EQ(f.FStNr2, -1);
    EXPECT_EQ(f.MagArtikel, -1);
    EXPECT_EQ(f.WavDatei, QString());
    EXPECT_EQ(G().Kont_Tab(6).FreiAusstehend, 0);

    // Level 30: no wait items and no marker items; they keep their values.
    start();
    Kont_Satz& k = G().Kont_Tab(6);
    // Set after start(), which resets the globals. The items removed below hold other values, so
    // 11 and 12 show that nothing was read into these fields.
    k.WarteKont = 11;
    k.Belegt.MarkerNr = 12;
    QList<QByteArray> items = lineA.split(',');
    // The later group goes first, so that index 13 still counts from the full line. Items 28 to 32
    // and 14 to 16 are dropped, eight in all.
    items.remove(27, 5);
    items.remove(13, 3);
    ASSERT_EQ(read(items.join(',') + "9999\r\n", 30), 0);
    EXPECT_EQ(k.WarteKont, 11);
    EXPECT_EQ(k.Belegt.MarkerNr, 12);
    EXPECT_EQ(k.Belegt.MagArtikel, -1);
    EXPECT_EQ(k.Code, QStringLiteral("K  "));

    // Level 2: the light is a flag.
    for (const char* light : {"#TRUE#", "#FALSE#"}) {
        start();
        QList<QByteArray> old = items;
        // The light is at index 37 of the full line A; the eight items dropped before it move it
        // to 29.
        old[37 - 8] = light;
        ASSERT_EQ(read(old.join(',') + "9999\r\n", 2), 0) << light;
        EXPECT_EQ(G().Kont_Tab(6).Belegt.Licht, QByteArray(light) == "#TRUE#" ? 1 : 0);
    }
}

TEST_F(ContactsSection, NumbersAndPositionsOutsideTheirRangeAreReadErrors)
{
    const int past = G().Kont_Tab.ubound() + 1;
    const struct {
        // Positions are multiplied by four into 16 bits: 8191 gives 32764 and fits, 8192 gives
        // 32768 and overflows (error 6). Downwards, -8192 is the last that fits.
        QByteArray body;
        int error;
    } cases[] = {
        {contactLines(past) + "9999\r\n", 9},        // past the table
        {contactLines(-1) + "9999\r\n", 9},
        {contactLines(1, "8192,0") + "9999\r\n", 6}, // four times 8192 leaves 16 bits
        {contactLines(1, "-8193,0") + "9999\r\n", 6},
        {contactLines(1, "40000,0") + "9999\r\n", 6},
        {contactLines(1), 62},                       // no terminator
    };
    for (const auto& c : cases) {
        start();
        EXPECT_EQ(read(c.body), c.error) << c.body.left(20).constData();
    }
    start();
    ASSERT_EQ(read(contactLines(2) + contactLines(past) + "9999\r\n"), 9);
    EXPECT_EQ(G().Kont_Tab(2).Art, 3); // read before the error: stays
}

TEST_F(ContactsSection, CodeIsCutOrPadded)
{
    QByteArray body = contactLines(1);
    body.replace("\"K\"", "\"ABCD\"");
    ASSERT_EQ(read(body + "9999\r\n"), 0);
    EXPECT_EQ(G().Kont_Tab(1).Code, QStringLiteral("ABC"));
}

} // namespace
} // namespace kvl::testing
