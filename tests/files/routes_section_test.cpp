// ROUTES and ROUTE-ELEMENTS.

#include "files_fixture.h"

namespace kvl::testing {
namespace {

// Checks route headers and route elements, which are two separate bodies joined by the route
// number. route() and element() put entries straight into the tables and return them for further
// changes; the read and write helpers then pass bodies through the section code. Where an
// element's state depends on its route, the headers must be read before the elements. Only the
// element reader is given a level.
class RoutesSection : public LayoutTest {
protected:
    int readRoutes(const QByteArray& body) { return section(body, [](int16_t& nr) { FSt_Ein(nr); }); }
    int readElements(const QByteArray& body, int level = 40)
    {
        G().FormatStufe = static_cast<int16_t>(level);
        return section(body, [](int16_t& nr) { FStEl_Ein(nr); });
    }
    QByteArray writeRoutes() { return written([](int16_t& nr) { FSt_Aus(nr); }); }
    QByteArray writeElements() { return written([](int16_t& nr) { FStEl_Aus(nr); }); }

    // Sets Definiert, which decides whether elements are written. The header does not depend on it
    // but on StartCodeNr.
    FSt_Satz& route(int r, int16_t startCodeNr, int16_t anzEl)
    {
        FSt_Satz& k = G().FSt_Kopf(r);
        k.Definiert = -1;
        k.FStNr = static_cast<int16_t>(r);
        k.StartCodeNr = startCodeNr;
        k.AnzEl = anzEl;
        return k;
    }
    // The table is indexed by element first and route second, while a line in the file starts with
    // the route.
    FSt_El_Satz& element(int e, int r, int16_t magNr)
    {
        FSt_El_Satz& el = G().FSt_Elemente(e, r);
        el.MagNr = magNr;
        el.Art = 6;
        return el;
    }
};

TEST_F(RoutesSection, WithoutRoutesBothBodiesAreTheTerminatorAndRoutesArePresent)
{
    EXPECT_EQ(writeRoutes(), "9999\r\n");
    EXPECT_EQ(writeElements(), "9999\r\n");
    // The element reader reports routes as present even when the terminator is all it finds.
    ASSERT_EQ(readElements("9999\r\n"), 0);
    EXPECT_EQ(FD().FStVorhanden, -1);
}

// A header takes 50 / 4 = 12.5 down to 12 and -1 / 4 down to -1, not to 0. An element keeps the
// 12.5.
TEST_F(RoutesSection, QuarterPositionsAreTakenDownForHeadersAndKeptForElements)
{
    FSt_Satz& k = route(2, 141, 1);
    k.StartX = 50;
    k.StartY = -1;
    k.ZielX = 4;
    k.ZielY = 8;
    k.Aktiv = -1;
    k.Bemerkung = QStringLiteral("Süd");
    FSt_El_Satz& el = element(1, 2, 7);
    el.X = 50;
    el.Y = 8;
    el.Wartezeit = 3;
    el.GrstBeiFreigabe = 1;
    EXPECT_EQ(writeRoutes(),
              "2,12,-1,1,2,0,0,0,0,0,0,141,0,1,0,0,#TRUE#,\"" + ansi(QStringLiteral("Süd")) + "\"\r\n9999\r\n");
    EXPECT_EQ(writeElements(), "2,1,7,6,0,0,3,1,12.5,2,0,0\r\n9999\r\n");
}

// Start codes 132 and 133 get a header; 0, 131 and 142 on either side do not. Route 5 shows that a
// header needs no elements.
TEST_F(RoutesSection, OnlyCompleteRoutesHaveAHeaderButDefinedOnesHaveElements)
{
    route(1, 0, 2);
    element(1, 1, 3);
    element(2, 1, 4);
    route(3, 131, 1);
    route(4, 142, 1);
    route(5, 132, 0);
    route(6, 133, 1).Definiert = 0; // header written, no elements
    element(1, 6, 9);
    EXPECT_EQ(writeRoutes(), "5,0,0,0,0,0,0,0,0,0,0,132,0,0,0,0,#FALSE#,\"\"\r\n"
                             "6,0,0,0,0,0,0,0,0,0,0,133,0,1,0,0,#FALSE#,\"\"\r\n9999\r\n");
    const QByteArray elements = writeElements();
    EXPECT_TRUE(elements.startsWith("1,1,3,6,0,0,0,0,0,0,0,0\r\n1,2,4,")) << elements.constData();
    EXPECT_FALSE(elements.contains("\r\n6,1,"));

    // Reading such a file defines route 1 with StartCodeNr 0 and AnzEl 0.
    start();
    ASSERT_EQ(readElements(elements), 0);
    EXPECT_EQ(G().FSt_Kopf(1).Definiert, -1);
    EXPECT_EQ(G().FSt_Kopf(1).StartCodeNr, 0);
    // The element reader does not count up AnzEl, so it stays 0 although two elements are now in
    // the table.
    EXPECT_EQ(G().FSt_Kopf(1).AnzEl, 0);
    EXPECT_EQ(G().FSt_Elemente(2, 1).MagNr, 4);
}

// A negative MagNr points to a symbol, -2 to symbol 2. Symbol numbers can change between saving
// and reading, so the file holds -1 and the reader searches by position.
TEST_F(RoutesSection, RouteElementSymbolsAreWrittenAsMinusOneAndRelinkedByPosition)
{
    Glob& g = G();
    g.Sym_Anzahl = 2;
    g.Sym_Tab(1).X = 100;
    g.Sym_Tab(1).Y = 100;
    // Lies on the same spot as symbol 2 but has Art 0, so the search must pass over it.
    g.Sym_Tab(1).Art = 0;
    g.Sym_Tab(2).X = 100;
    g.Sym_Tab(2).Y = 100;
    g.Sym_Tab(2).Art = 21;
    g.Sym_Tab(2).Param2 = 3;
    route(1, 132, 2).Aktiv = -1;
    FSt_El_Satz& s = element(1, 1, -2);
    s.X = 100;
    s.Y = 100;
    // A symbol's waiting time is not saved: the seventh item comes out as 0.
    s.Wartezeit = 5;
    FSt_El_Satz& lost = element(2, 1, -7);
    lost.X = 8;
    lost.Y = 8;
    const QByteArray routes = writeRoutes();
    const QByteArray elements = writeElements();
    EXPECT_EQ(elements, "1,1,-1,6,0,0,0,0,25,25,0,0\r\n1,2,-1,6,0,0,0,0,2,2,0,0\r\n9999\r\n");

    // Emptied so that the link found below comes from the reader. There is no start() here,
    // because the symbols must stay for the search.
    g.FSt_Elemente(1, 1) = FSt_El_Satz{};
    // Headers first: the element reader needs Aktiv to decide whether the symbol's Param2 becomes
    // the state.
    ASSERT_EQ(readRoutes(routes), 0);
    ASSERT_EQ(readElements(elements), 0);
    EXPECT_EQ(g.FSt_Elemente(1, 1).MagNr, -2);
    EXPECT_EQ(g.FSt_Elemente(1, 1).FStZustand, 3); // Param2 3 on an active route
    EXPECT_EQ(g.FSt_Elemente(2, 1).MagNr, -1);     // no symbol there any more
    EXPECT_EQ(g.FSt_Elemente(2, 1).FStZustand, 0);

    // The same route not active: the state stays as stored.
    g.FSt_Kopf(1).Aktiv = 0;
    ASSERT_EQ(readElements("1,1,-1,6,0,0,0,0,25,25,0,0\r\n9999\r\n"), 0);
    EXPECT_EQ(g.FSt_Elemente(1, 1).FStZustand, 0);
}

// The line has eleven items, without the one for GrstBeiFreigabe, so the eighth is already X: 3 *
// 4 = 12. The missing item is set to 1.
TEST_F(RoutesSection, LevelThirtyGivesEveryElementBasicPositionOnRelease)
{
    ASSERT_EQ(readElements("1,1,5,6,2,0,0,3,4,0,1\r\n9999\r\n", 30), 0);
    const FSt_El_Satz& el = G().FSt_Elemente(1, 1);
    EXPECT_EQ(el.GrstBeiFreigabe, 1);
    EXPECT_EQ(el.X, 12);
    EXPECT_EQ(el.Y, 16);
    EXPECT_EQ(el.Richtung, 0);
    EXPECT_EQ(el.Laenge, 1);
}

// Only numbers above the capacity are dropped; -1 and 0 stay. The later elements move up to 2 and
// 3, and the header must give the same count, 3 instead of 4.
TEST_F(RoutesSection, ElementsAboveALoweredCapacityAreLeftOutWithoutGaps)
{
    Glob& g = G();
    route(1, 132, 4);
    element(1, 1, 10);
    element(2, 1, 300); // above MaxMag 256
    element(3, 1, -1);
    element(4, 1, 0);
    EXPECT_EQ(writeRoutes(), "1,0,0,0,0,0,0,0,0,0,0,132,0,3,0,0,#FALSE#,\"\"\r\n9999\r\n");
    EXPECT_EQ(writeElements(), "1,1,10,6,0,0,0,0,0,0,0,0\r\n1,2,-1,6,0,0,0,0,0,0,0,0\r\n"
                               "1,3,0,6,0,0,0,0,0,0,0,0\r\n9999\r\n");
    EXPECT_EQ(g.FSt_Kopf(1).AnzEl, 4); // the tables in memory stay as they are
    EXPECT_EQ(g.FSt_Elemente(2, 1).MagNr, 300);
}

TEST_F(RoutesSection, ReadsHeadersTimesFourAndDefinesThem)
{
    // 8191 is the largest position that fits, as 8191 * 4 = 32764. The comma inside the quotes
    // belongs to the text, and Definiert is set without an item of its own.
    ASSERT_EQ(readRoutes("7,1,2,-3,8191,1,2,3,6,17,19,132,141,5,-1,9,#TRUE#,\"a, b\"\r\n9999\r\n"), 0);
    const FSt_Satz& k = G().FSt_Kopf(7);
    EXPECT_EQ(k.FStNr, 7);
    EXPECT_EQ(k.Definiert, -1);
    EXPECT_EQ(k.StartX, 4);
    EXPECT_EQ(k.StartY, 8);
    EXPECT_EQ(k.ZielX, -12);
    EXPECT_EQ(k.ZielY, 32764);
    EXPECT_EQ(k.StartLaenge, 1);
    EXPECT_EQ(k.ZielLaenge, 2);
    EXPECT_EQ(k.StartRichtung, 3);
    EXPECT_EQ(k.ZielRichtung, 6);
    EXPECT_EQ(k.StartArt, 17);
    EXPECT_EQ(k.ZielArt, 19);
    EXPECT_EQ(k.StartCodeNr, 132);
    EXPECT_EQ(k.ZielCodeNr, 141);
    EXPECT_EQ(k.AnzEl, 5);
    EXPECT_EQ(k.Reserve1, -1);
    EXPECT_EQ(k.Reserve2, 9);
    EXPECT_EQ(k.Aktiv, -1);
    EXPECT_EQ(k.Bemerkung, QStringLiteral("a, b"));
}

// There are 512 routes of 99 elements, so 513 and 100 give error 9. For headers, 8192 * 4 = 32768
// and -8193 * 4 = -32772 both leave the 16-bit range, which gives error 6.
TEST_F(RoutesSection, NumbersAndPositionsOutsideTheirRangeAreReadErrors)
{
    EXPECT_EQ(readRoutes("513,0,0,0,0,0,0,0,0,0,0,132,0,0,0,0,#FALSE#,\"\"\r\n9999\r\n"), 9);
    EXPECT_EQ(readRoutes("1,8192,0,0,0,0,0,0,0,0,0,132,0,0,0,0,#FALSE#,\"\"\r\n9999\r\n"), 6);
    EXPECT_EQ(readRoutes("1,0,-8193,0,0,0,0,0,0,0,0,132,0,0,0,0,#FALSE#,\"\"\r\n9999\r\n"), 6);
    EXPECT_EQ(readElements("1,100,5,6,2,0,0,0,3,4,0,1\r\n9999\r\n"), 9);
    EXPECT_EQ(readElements("513,1,5,6,2,0,0,0,3,4,0,1\r\n9999\r\n"), 9);
    EXPECT_EQ(readElements("1,1,5,6,2,0,0,0,600000000,4,0,1\r\n9999\r\n"), 6);
    // Without the terminator the reader looks for another line and meets the end of the body.
    EXPECT_EQ(readElements("1,1,5,6,2,0,0,0,3,4,0,1\r\n"), 62);
}

} // namespace
} // namespace kvl::testing
