// Removing symbols closes the gap; a contact record is emptied.

#include "editor_fixture.h"

#include "kvl2001/diagram/selection_frame.h"
#include "kvl2001/diagram/symbol_table.h"

namespace kvl::editor_test {

using SymbolTableTest = EditorTest;

// Checks operations that change shared editor data in place: taking a symbol out of the table,
// emptying a contact record and dragging the corners of the selection frame. Sym_Loeschen() takes
// its target from PZ().Such_Nr and the number of used places from G().Sym_Anzahl, so both must be
// set before the call. Later records then move down one place, the count drops by one and the old
// last place is left blank.
TEST_F(SymbolTableTest, RemovingClosesTheGap)
{
    struct Fall { int anzahl; int16_t suchNr; std::vector<int32_t> xDanach; int anzahlDanach; };
    // The sign of Such_Nr does not matter: -7 removes symbol 7, the one with X 70. The 0 that ends
    // a row is the X of the vacated place.
    const Fall faelle[] = {
        {10, 1, {20, 30, 40, 50, 60, 70, 80, 90, 100, 0}, 9},
        {10, -7, {10, 20, 30, 40, 50, 60, 80, 90, 100, 0}, 9},
        {10, 10, {10, 20, 30, 40, 50, 60, 70, 80, 90, 0}, 9},
        {3, 2, {10, 30, 0}, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.suchNr);
        // Blanks 12 places, more than the 10 a row fills at most. The count goes back to 0 as
        // well, because symbol() raises it.
        for (int i = 1; i <= 12; ++i)
            G().Sym_Tab(i) = Sym_Satz{};
        G().Sym_Anzahl = 0;
        for (int i = 1; i <= f.anzahl; ++i)
            symbol(i, 0, 10 * i, 8).Text = QString::number(i);
        PZ().Such_Nr = f.suchNr;
        Sym_Loeschen();
        EXPECT_EQ(G().Sym_Anzahl, f.anzahlDanach);
        for (size_t i = 0; i < f.xDanach.size(); ++i)
            EXPECT_EQ(G().Sym_Tab(int(i) + 1).X, f.xDanach[i]) << i + 1;
        // The whole record is compared, so a text left in the old last place would fail here too.
        EXPECT_EQ(G().Sym_Tab(f.anzahl), Sym_Satz{});
    }
}

TEST_F(SymbolTableTest, CountAtZeroOrBelowStays)
{
    // Such_Nr names place 1, but with no symbols counted nothing may be taken off; counting down
    // regardless would turn 0 into -1.
    for (int32_t anzahl : {0, -1}) {
        G().Sym_Anzahl = anzahl;
        PZ().Such_Nr = 1;
        Sym_Loeschen();
        EXPECT_EQ(G().Sym_Anzahl, anzahl);
    }
}

// In a full table no record follows the last one, so place 5 has to be blanked and not filled from
// behind: 10, 20, 30, 40, 50 becomes 10, 30, 40, 50 and an empty place.
TEST_F(SymbolTableTest, FullTableLeavesAnEmptyLastPlace)
{
    G().MaxSym = 5;
    G().Sym_Tab.redim(5);
    for (int i = 1; i <= 5; ++i)
        symbol(i, 0, 10 * i, 8);
    PZ().Such_Nr = 2;
    Sym_Loeschen();
    EXPECT_EQ(G().Sym_Anzahl, 4);
    EXPECT_EQ(G().Sym_Tab(4).X, 50);
    EXPECT_EQ(G().Sym_Tab(5), Sym_Satz{});
}

// An emptied contact is not zero throughout: Code is three blanks and both FStNr fields are -1,
// while LokNr and Funktion are 0.
TEST_F(SymbolTableTest, ContactResetEmptiesTheRecordAndItsActivities)
{
    Kont_Satz& k = kontakt(7, 3, 40, 48);
    k.Sperrzeit = 5;
    k.Loco = -1;
    k.Bemerkung = QStringLiteral("Einfahrt");
    k.Belegt.WavDatei = QStringLiteral("pfiff.wav");
    k.Belegt.FStNr1 = 3;
    k.Frei.Funktion = -99;
    k.Frei.Geschw = 50.0f;
    int16_t n = 7;
    Kont_Ruecksetzen(n);
    const Kont_Satz& r = G().Kont_Tab(7);
    EXPECT_EQ(r.X, 0);
    EXPECT_EQ(r.Art, 0);
    EXPECT_EQ(r.Sperrzeit, 0);
    EXPECT_EQ(r.Loco, 0);
    EXPECT_EQ(r.Code, QStringLiteral("   "));
    EXPECT_TRUE(r.Bemerkung.isEmpty());
    for (const Kont_Aktion* a : {&r.Belegt, &r.Frei}) {
        EXPECT_TRUE(a->WavDatei.isEmpty());
        EXPECT_EQ(a->FStNr1, -1);
        EXPECT_EQ(a->FStNr2, -1);
        EXPECT_EQ(a->Funktion, 0);
        EXPECT_EQ(a->Geschw, 0.0f);
        EXPECT_EQ(a->LokNr, 0);
    }
}

TEST_F(SymbolTableTest, FrameCornersMoveOnlyWhileTheFrameStaysARectangle)
{
    float x = 100, y = 200, b = 48, h = 32;
    Rahmen_setzen(x, y, b, h);
    auto& r = ED().Rahmen;
    EXPECT_EQ(r[3].X, 148.0f);
    EXPECT_EQ(r[3].Y, 232.0f);
    // Corners run clockwise from the top left, and a handle sits 2 pixels left of and above its
    // corner: corner 3 at 148, 232 has it at 146, 230. Entry 0 is a filler so that n can count
    // from 1.
    const int marken[5][2] = {{0, 0}, {98, 198}, {146, 198}, {146, 230}, {98, 230}};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(frmAbl().picZ_Ecke[n].left(), marken[n][0]);
        EXPECT_EQ(frmAbl().picZ_Ecke[n].top(), marken[n][1]);
    }

    struct Fall { int ecke; float x; float y; float erwartet[4][2]; };
    // The target is a position, not a distance. A moved corner takes its neighbours along: corner
    // 2 at 108, 208 sets the right edge for 3 and the top edge for 1. A move that leaves no width
    // or height, or turns the frame over, is refused as a whole, so 3 at 96, 240 keeps its old Y
    // too.
    const Fall faelle[] = {
        {1, 120, 216, {{120, 216}, {148, 216}, {148, 232}, {120, 232}}},
        {1, 148, 216, {{100, 200}, {148, 200}, {148, 232}, {100, 232}}},
        {1, 120, 232, {{100, 200}, {148, 200}, {148, 232}, {100, 232}}},
        {3, 96, 240, {{100, 200}, {148, 200}, {148, 232}, {100, 232}}},
        {3, 160, 240, {{100, 200}, {160, 200}, {160, 240}, {100, 240}}},
        {2, 108, 208, {{100, 208}, {108, 208}, {108, 232}, {100, 232}}},
        {4, 140, 216, {{140, 200}, {148, 200}, {148, 216}, {140, 216}}},
        {0, 0, 0, {{100, 200}, {148, 200}, {148, 232}, {100, 232}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ecke);
        float x0 = 100, y0 = 200, b0 = 48, h0 = 32;
        Rahmen_setzen(x0, y0, b0, h0);
        float dx = f.x, dy = f.y;
        Rahmen_ziehen(frmAbl().picZ_Ecke[f.ecke], dx, dy);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(r[n].X, f.erwartet[n - 1][0]) << n;
            EXPECT_EQ(r[n].Y, f.erwartet[n - 1][1]) << n;
        }
    }
}

} // namespace kvl::editor_test
