// The hit test finds the first element in its order within 7 pixels and
// describes it.

#include "editor_fixture.h"

#include "kvl2001/diagram/hit_test.h"

namespace kvl::editor_test {

// Runs GrSuch on tables that each test fills through the fixture's helpers symbol, kontakt, magnet
// and route. suche hands in a position and gathers the outputs, while the tests also read what the
// search leaves elsewhere: the status text, the hint on frmAbl and the global records. Several
// tests place elements close together, because the one returned then shows the order of the
// search. Searches within one test share this state, so an expected text can stem from an earlier
// call.
class HitTest : public EditorTest {
protected:
    struct Treffer {
        int16_t found = 0;
        int32_t x = 0, y = 0;
        int16_t nr = 0, art = 0;
    };
    // GrSuch takes y before x among its outputs. Both are int32_t, so swapping them would compile
    // and show only as wrong coordinates.
    Treffer suche(float x, float y)
    {
        Treffer t;
        GrSuch(x, y, t.found, t.y, t.x, t.nr, t.art);
        return t;
    }
    QString text() const { return frmKVL().sevKVLBez.caption(); }
};

TEST_F(HitTest, SevenPixelsHitEightMiss)
{
    symbol(1, 0, 100, 80, 3, 2);
    struct Fall { float x, y; bool trifft; };
    // The limit holds for each axis by itself: (107, 87) is 7 away both ways and hits, though the
    // straight distance is almost 10. At 92.5 the distance is 7.5, already a miss. The misses
    // stand last because the checks after the loop need a hit followed by a miss.
    const Fall faelle[] = {{107, 87, true}, {93, 73, true}, {108, 80, false}, {100, 72, false}, {92.5f, 80, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.x);
        const Treffer t = suche(f.x, f.y);
        EXPECT_EQ(t.found, f.trifft ? -1 : 0);
        EXPECT_EQ(t.nr, f.trifft ? 1 : -1);
        EXPECT_EQ(t.art, f.trifft ? 0 : -1);
    }
    // Nothing found: the hint hides, the status keeps the last text.
    EXPECT_FALSE(frmAbl().lblHinweis.visible());
    EXPECT_EQ(text(), QStringLiteral("gerades Gleis Länge 2 (nach rechts)"));
}

TEST_F(HitTest, OrderDecidesBeforeNearness)
{
    symbol(1, 0, 100, 80);          // exactly at the pointer
    kontakt(5, 3, 106, 86);         // contacts come before symbols
    Treffer t = suche(100, 80);
    EXPECT_EQ(t.art, 3);
    EXPECT_EQ(t.nr, 5);
    EXPECT_EQ(t.x, 106);
    EXPECT_EQ(text(), QStringLiteral("Kontaktgleis gerade Nr. 5  (nach rechts)"));
    EXPECT_TRUE(frmAbl().lblHinweis.visible());
    EXPECT_EQ(frmAbl().lblHinweis.top(), 73);
    EXPECT_EQ(frmAbl().lblHinweis.left(), 112);
    EXPECT_EQ(frmAbl().lblHinweis.caption(), text());

    // An accessory comes before the contact; the lower number first.
    magnet(9, 6, 104, 80);
    // Number 4 is 6 pixels away and entered later, number 9 only 4 pixels away, yet 4 is found.
    magnet(4, 7, 106, 80);
    t = suche(100, 80);
    EXPECT_EQ(t.nr, 4);
    EXPECT_EQ(t.art, 7);
    EXPECT_EQ(text(), QStringLiteral("Rechtsweiche Nr. 4 (nach rechts)"));
    EXPECT_EQ(ED().Such_OK, -1);
}

TEST_F(HitTest, RouteEndBeforeStartAcrossRoutes)
{
    route(3, 40, 40, 200, 96);
    route(5, 200, 96, 300, 96);
    ED().Akt_FStNr = 9;
    // Position (200, 96) is the end of route 3 and the start of route 5. Route 3 is returned,
    // negated because its end was hit, and Akt_FStNr goes from 9 to -1.
    Treffer t = suche(201, 97);
    EXPECT_EQ(t.nr, -3);
    EXPECT_EQ(ED().Akt_FStNr, -1);
    EXPECT_EQ(text(), QStringLiteral("Fahrstraßen-Nr. 3 (<)"));
    // Within one route the start is tested first.
    route(2, 120, 16, 120, 16);
    t = suche(120, 16);
    EXPECT_EQ(t.nr, 2);
    EXPECT_EQ(ED().Akt_FStNr, 2);
    EXPECT_EQ(text(), QStringLiteral("Fahrstraßen-Nr. 2 (>)"));
    // The route symbol's own record is never reached.
    symbol(1, 17, 300, 96);
    EXPECT_EQ(suche(300, 96).nr, -5);
}

TEST_F(HitTest, TwoPartAccessoryLoadsThePartHit)
{
    magnet(2, 5, 100, 200, 37, 3).Code = QStringLiteral("ME ");
    // The parts of accessory n are records 2n-1 and 2n, so accessory 2 owns 3 and 4.
    auto teil = [](int i, int32_t x, int32_t y, int16_t grund) {
        Mag_Teil_Satz& t = G().Mag_Teil_Tab(i);
        t.X = x;
        t.Y = y;
        t.Typ = 37;
        t.Art = 5;
        t.Richtung = 3;
        t.Grundstellung = grund;
        t.Stellung = grund;
        t.Code = QStringLiteral("ME ");
    };
    teil(3, 100, 200, 3);
    teil(4, 140, 200, 2);
    Treffer t = suche(141, 201);
    EXPECT_EQ(t.found, -1);
    EXPECT_EQ(t.nr, 2);
    EXPECT_EQ(t.x, 140);
    EXPECT_EQ(ZG().Akt_Teil, 2);
    EXPECT_EQ(G().Mag_Tab(2).X, 140);
    EXPECT_EQ(text(), QStringLiteral("Einzel-Magnet mit 1 Eingang Nr. 2g (nach rechts)"));

    t = suche(99, 199);
    EXPECT_EQ(t.x, 100);
    EXPECT_EQ(ZG().Akt_Teil, 3);
    EXPECT_TRUE(text().contains(QStringLiteral("Nr. 2r")));

    // The y of one point and the x of another hit nothing.
    G().Mag_Teil_Tab(4).Y = 240;
    EXPECT_EQ(suche(100, 240).found, 0);
    EXPECT_EQ(suche(140, 240).nr, 2);
}

TEST_F(HitTest, EmptyAccessoryOfKindFiveIsPassedOverOthersAtTheCornerAreHit)
{
    magnet(1, 5, 0, 0);
    EXPECT_EQ(suche(3, 3).found, 0);
    magnet(2, 10, 0, 0);
    EXPECT_EQ(suche(3, 3).nr, 2);
}

TEST_F(HitTest, KindsOfTheSymbolTable)
{
    symbol(1, 3, 40, 40);            // a kind the table does not hold: passed over
    kontakt(8, 3, 300, 40).Art = 0;  // defined but not placed: never found
    // The accessory's own record lies far off at (500, 500), so the hit at (40, 40) comes from the
    // VS_Tab record with the same index.
    magnet(6, 13, 500, 500).KoppelMag = -6;
    VS_Satz& v = G().VS_Tab(6);
    v.X = 40;
    v.Y = 40;
    v.Richtung = 6;
    v.Art = 13;
    v.Code = QStringLiteral("VS6");
    Treffer t = suche(40, 40);
    EXPECT_EQ(t.art, 13);
    EXPECT_EQ(t.nr, 6);
    EXPECT_EQ(text(), QStringLiteral("Vorsignal gekoppelt Nr. 6 (nach unten)"));
    EXPECT_EQ(suche(300, 40).found, 0);

    Sym_Satz& z = symbol(2, 40, 200, 100, 5, 3);
    z.Param1 = 2;
    z.Param2 = 12;
    // Kind 40 is reported as 30; the real kind goes to SonderZ_Satz, together with Param2 as
    // Farbe.
    t = suche(200, 100);
    EXPECT_EQ(t.art, 30);
    EXPECT_EQ(t.nr, 2);
    EXPECT_EQ(PZ().SonderZ_Satz.Art, 40);
    EXPECT_EQ(PZ().SonderZ_Satz.Richtung, 5);
    EXPECT_EQ(PZ().SonderZ_Satz.Groesse, 3);
    EXPECT_EQ(PZ().SonderZ_Satz.Farbe, 12);

    symbol(3, 21, 240, 100, 9, 2);
    t = suche(240, 100);
    // The end of route 3 returns -3 too, but sets Akt_FStNr to -1, whereas here it also becomes
    // -3.
    EXPECT_EQ(t.nr, -3);
    EXPECT_EQ(ED().Akt_FStNr, -3);
    EXPECT_EQ(G().Aufbau_Art, 21);
    EXPECT_EQ(G().Sym_Richtung, 9);
    EXPECT_EQ(text(), QStringLiteral("FStr.-Element ger. Länge 2 (nach links)"));

    G().Wav_Tab(3).Nr = 3;
    G().Wav_Tab(3).X = 280;
    G().Wav_Tab(3).Y = 100;
    t = suche(280, 100);
    EXPECT_EQ(t.art, 25);
    EXPECT_EQ(text(), QStringLiteral("Sound/Geräuschsymbol Nr. 3"));

    magnet(7, 27, 320, 100);
    suche(320, 100);
    EXPECT_EQ(text(), QStringLiteral("Nr. 7: Universalzähler"));
}

} // namespace kvl::editor_test
