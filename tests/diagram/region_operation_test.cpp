// The region operation on the tables: what a frame's move, copy and delete
// do to symbols, routes, accessories with their parts and companions,
// contacts and sounds, and what each refuses.

#include "editor_fixture.h"

#include "kvl2001/diagram/region_operation.h"
#include "kvl2001/diagram/selection_frame.h"

namespace kvl::editor_test {
namespace {

// Fills the tables by hand, sets a source frame and a target, runs Bereich_Bearbeiten with one
// letter and compares the tables afterwards. V moves, K copies and L deletes; the frame must be
// set first, and for V and K the target too, as the offset is the difference of their corners.
// Records go straight into G(), while frame and target pass through ED(). Refusals are reported in
// the caption line in red, so that line is emptied before each test. Two further fixtures add an
// accessory with a companion and one drawn in two parts.
constexpr uint32_t kRot = 0x0000FF;

class RegionTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        frmKVL().sevKVLBez.setCaption(QString());
    }
    // The source frame (x, y, w, h) and, for a move or copy, the target.
    void rahmen(float x, float y, float w, float h)
    {
        Rahmen_setzen(x, y, w, h);
        ED().Rahmen_X = x;
        ED().Rahmen_Y = y;
        ED().Rahmen_Breite = w;
        ED().Rahmen_Hoehe = h;
    }
    void ziel(float x, float y)
    {
        ED().Ziel_X = x;
        ED().Ziel_Y = y;
    }
    Sym_Satz& gleis(int i, int32_t x, int32_t y)
    {
        Sym_Satz& s = symbol(i, 0, x, y);
        s.CodeNr = 1;
        s.Code = QStringLiteral("GL3");
        s.Text = QStringLiteral("Gleis %1").arg(i);
        return s;
    }
    Wav_Satz& sound(int i, int32_t x, int32_t y)
    {
        Wav_Satz& w = G().Wav_Tab(i);
        w.Nr = static_cast<int16_t>(i);
        w.X = x;
        w.Y = y;
        w.WavDatei = QStringLiteral("pfiff.wav");
        return w;
    }
    Kont_Satz& platzierterKontakt(int n, int32_t x, int32_t y)
    {
        Kont_Satz& k = kontakt(n, 3, x, y);
        k.Typ = 24;
        return k;
    }
    QString bez() const { return frmKVL().sevKVLBez.caption(); }
    bool abgelehnt() const
    {
        return bez() == QStringLiteral("Daten mit Verkettungen wurden nicht gelöscht !")
               && frmKVL().sevKVLBez.foreColor() == kRot;
    }
};

TEST_F(RegionTest, MoveShiftsEverythingInsideEdgesIncluded)
{
    rahmen(96, 96, 48, 32);
    ziel(200, 160);
    gleis(1, 96, 96);   // top-left corner
    gleis(2, 144, 128); // bottom-right corner
    gleis(3, 152, 128); // right of the frame
    magnet(4, 6, 120, 104);
    platzierterKontakt(5, 144, 112);
    sound(2, 96, 128);
    Bereich_Bearbeiten(QStringLiteral("V"));
    // The offset is 200 - 96 = 104 across and 160 - 96 = 64 down, so the symbol at (144, 128), on
    // the frame's last column and row, goes to (248, 192).
    EXPECT_EQ(G().Sym_Tab(1).X, 200);
    EXPECT_EQ(G().Sym_Tab(1).Y, 160);
    EXPECT_EQ(G().Sym_Tab(2).X, 248);
    EXPECT_EQ(G().Sym_Tab(2).Y, 192);
    EXPECT_EQ(G().Sym_Tab(3).X, 152);
    EXPECT_EQ(G().Mag_Tab(4).X, 224);
    EXPECT_EQ(G().Mag_Tab(4).Y, 168);
    EXPECT_EQ(G().Kont_Tab(5).X, 248);
    EXPECT_EQ(G().Kont_Tab(5).Y, 176);
    EXPECT_EQ(G().Wav_Tab(2).X, 200);
    EXPECT_EQ(G().Wav_Tab(2).Y, 192);
    EXPECT_EQ(G().Sym_Anzahl, 3);
}

TEST_F(RegionTest, ModesOtherThanTheThreeLettersAndOffsetZeroChangeNothing)
{
    rahmen(96, 96, 48, 32);
    gleis(1, 104, 104);
    magnet(4, 6, 120, 104);
    platzierterKontakt(5, 112, 112);
    const Glob vorher = G();
    for (const char* modus : {"v", "k", "l", "X", "", "VV"}) {
        ziel(300, 200);
        Bereich_Bearbeiten(QString::fromLatin1(modus));
        EXPECT_TRUE(G() == vorher) << modus;
    }
    ziel(96, 96);
    Bereich_Bearbeiten(QStringLiteral("V"));
    EXPECT_TRUE(G() == vorher);
}

TEST_F(RegionTest, CopyDuplicatesOnlySymbolsOnceEvenWhenTargetOverlaps)
{
    rahmen(96, 96, 48, 32);
    ziel(104, 96); // overlaps the source
    gleis(1, 96, 96);
    gleis(2, 120, 104);
    magnet(4, 6, 128, 112);
    platzierterKontakt(5, 136, 120);
    sound(2, 112, 104);
    const Glob vorher = G();
    Bereich_Bearbeiten(QStringLiteral("K"));
    // The offset is 8, so the copies land at X 104 and 128, again inside the frame, which reaches
    // from 96 to 144. A loop that followed the growing count would copy them too; 2 + 2 = 4 shows
    // that it stops at the old count.
    ASSERT_EQ(G().Sym_Anzahl, 4);
    Sym_Satz erwartet = G().Sym_Tab(1);
    erwartet.X += 8;
    EXPECT_EQ(G().Sym_Tab(3), erwartet);
    EXPECT_EQ(G().Sym_Tab(4).X, 128);
    EXPECT_EQ(G().Sym_Tab(4).Text, QStringLiteral("Gleis 2"));
    EXPECT_EQ(G().Mag_Tab(4), vorher.Mag_Tab(4));
    EXPECT_EQ(G().Kont_Tab(5), vorher.Kont_Tab(5));
    EXPECT_EQ(G().Wav_Tab(2), vorher.Wav_Tab(2));
}

TEST_F(RegionTest, CopyStopsAtAFullSymbolTable)
{
    G().MaxSym = 3;
    rahmen(96, 96, 48, 32);
    ziel(200, 200);
    gleis(1, 96, 96);
    gleis(2, 104, 96);
    Bereich_Bearbeiten(QStringLiteral("K"));
    // One place is free for two copies: the first is stored and stays, the second brings the
    // message.
    EXPECT_EQ(G().Sym_Anzahl, 3);
    EXPECT_EQ(G().Sym_Tab(3).X, 200);
    EXPECT_EQ(G().Sym_Tab(4), Sym_Satz{});
    EXPECT_EQ(bez(), Txt().Max_Anzahl_von_Symbolen);
    EXPECT_EQ(frmKVL().sevKVLBez.foreColor(), kRot);
}

TEST_F(RegionTest, DeleteRemovesConsecutiveSymbolsAndKeepsRouteSymbols)
{
    rahmen(96, 96, 48, 32);
    // Entries 1 and 2 both go. When 1 is removed the rest move up, so 2 takes its number and must
    // not be passed over.
    gleis(1, 96, 96);
    gleis(2, 104, 96);
    Sym_Satz& start = symbol(3, 17, 112, 104);
    start.CodeNr = 133;
    gleis(4, 120, 96);
    gleis(5, 300, 96);
    Sym_Satz& element = symbol(6, 21, 128, 112);
    element.CodeNr = 142;
    Sym_Satz& freiesElement = symbol(7, 21, 136, 112);
    freiesElement.CodeNr = 142;
    // Route 1 ends at symbol 3, and its element below points to symbol 6, so both stay. Symbol 7
    // is of the same kind but no route uses it, so it goes. What remains are 3, 5 and 6, closed up
    // to 1, 2 and 3.
    route(1, 8, 8, 112, 104);
    // A negative number names a symbol; a positive one would name an accessory.
    G().FSt_Elemente(1, 1).MagNr = -6;
    G().FSt_Elemente(1, 1).X = 128;
    G().FSt_Elemente(1, 1).Y = 112;
    Bereich_Bearbeiten(QStringLiteral("L"));
    ASSERT_EQ(G().Sym_Anzahl, 3);
    EXPECT_EQ(G().Sym_Tab(1).Art, 17);
    EXPECT_EQ(G().Sym_Tab(2).X, 300);
    EXPECT_EQ(G().Sym_Tab(3).Art, 21);
    EXPECT_EQ(G().Sym_Tab(3).X, 128);
    EXPECT_EQ(G().Sym_Tab(4), Sym_Satz{});
    EXPECT_TRUE(abgelehnt());
}

TEST_F(RegionTest, MovingRouteSymbolsDragsTheirRoutePoints)
{
    rahmen(96, 96, 48, 32);
    ziel(96, 200);
    symbol(1, 17, 104, 104).CodeNr = 133;
    symbol(2, 21, 120, 112).CodeNr = 142;
    route(1, 104, 104, 300, 40);
    route(2, 8, 8, 104, 104);
    route(3, 8, 8, 16, 16);
    // Two elements of one route lie on the same symbol, so the search must not stop at the first
    // match.
    for (int k : {1, 3}) {
        FSt_El_Satz& e = G().FSt_Elemente(2, k);
        e.MagNr = -2;
        e.X = 120;
        e.Y = 112;
    }
    Bereich_Bearbeiten(QStringLiteral("V"));
    // The frame moves by 200 - 96 = 104 down. Start and goal are tested each for itself: route 1
    // moves only its start, 104 to 208, route 2 only its goal, and route 3 touches nothing in the
    // frame.
    EXPECT_EQ(G().FSt_Kopf(1).StartY, 208);
    EXPECT_EQ(G().FSt_Kopf(1).ZielY, 40);
    EXPECT_EQ(G().FSt_Kopf(2).ZielY, 208);
    EXPECT_EQ(G().FSt_Kopf(2).StartY, 8);
    EXPECT_EQ(G().FSt_Elemente(2, 1).Y, 216);
    EXPECT_EQ(G().FSt_Elemente(2, 3).Y, 216);
    EXPECT_EQ(G().FSt_Kopf(3).StartY, 8);
}

TEST_F(RegionTest, ContactsBoundToCountersLocksOrClockStay)
{
    rahmen(96, 96, 48, 32);
    // All five lie inside, at X 104 to 136; numbers 1 to 4 each get one kind of use below, and 5
    // gets none.
    for (int n = 1; n <= 5; ++n)
        platzierterKontakt(n, 96 + 8 * n, 104);
    magnet(20, 27, 300, 200).AuslKont(3) = 1; // counter contact: kept silently
    G().Mag_SperrKont(7, 21) = 2;              // locked by accessory 21
    G().UhrSt_Zeit(0).Kontakte(5) = 3;
    G().UhrSt_Takt(5).Kontakte(1) = 4;
    Bereich_Bearbeiten(QStringLiteral("L"));
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(G().Kont_Tab(n).Typ, 24) << n;
    EXPECT_EQ(G().Kont_Tab(5).Typ, 0);
    // A cleared contact is not all zeros: this route number is -1.
    EXPECT_EQ(G().Kont_Tab(5).Belegt.FStNr1, -1);
    EXPECT_TRUE(abgelehnt());
}

TEST_F(RegionTest, CounterContactAloneGivesNoMessage)
{
    rahmen(96, 96, 48, 32);
    platzierterKontakt(1, 104, 104);
    magnet(20, 27, 300, 200).AuslKont(1) = 1;
    Bereich_Bearbeiten(QStringLiteral("L"));
    EXPECT_EQ(G().Kont_Tab(1).Typ, 24);
    EXPECT_EQ(bez(), QString());
}

TEST_F(RegionTest, SoundsAreClearedUnlessFree)
{
    rahmen(96, 96, 48, 32);
    sound(1, 104, 104).Bemerkung = QStringLiteral("Pfiff");
    // Nr is not set here, so the entry is free and keeps even its leftover file name.
    Wav_Satz& frei = G().Wav_Tab(2);
    frei.X = 112;
    frei.Y = 104;
    frei.WavDatei = QStringLiteral("alt.wav");
    Bereich_Bearbeiten(QStringLiteral("L"));
    EXPECT_EQ(G().Wav_Tab(1), Wav_Satz{});
    EXPECT_EQ(G().Wav_Tab(2).WavDatei, QStringLiteral("alt.wav"));
}

// ---- Accessories --------------------------------------------------------------

TEST_F(RegionTest, ReferencedAccessoriesAreRefusedOthersRemoved)
{
    struct Fall {
        const char* name;
        std::function<void()> bezug;
        bool bleibt;
    };
    const Fall faelle[] = {
        {"route element", [] { G().FSt_Elemente(5, 2).MagNr = 7; }, true},
        {"occupied block", [] { G().Kont_Tab(30).Belegt.MagArtikel = 7; }, true},
        {"free block", [] { G().Kont_Tab(30).Frei.MagArtikel = 7; }, true},
        {"no reference", [] {}, false},
    };
    for (const Fall& f : faelle) {
        // Each row starts from fresh tables, or a reference left by the row before would protect
        // accessory 7 in the last row.
        RegionTest::SetUp();
        rahmen(96, 96, 48, 32);
        Mag_Satz& m = magnet(7, 10, 112, 104);
        m.Code = QStringLiteral("HS3");
        m.Bemerkung = QStringLiteral("Einfahrt");
        // A lock contact of the accessory's own is no reference: it does not prevent the removal,
        // and goes with it.
        G().Mag_SperrKont(4, 7) = 12;
        f.bezug();
        Bereich_Bearbeiten(QStringLiteral("L"));
        if (f.bleibt) {
            EXPECT_EQ(G().Mag_Tab(7).Art, 10) << f.name;
            EXPECT_EQ(G().Mag_SperrKont(4, 7), 12) << f.name;
            EXPECT_TRUE(abgelehnt()) << f.name;
        } else {
            const Mag_Satz& r = G().Mag_Tab(7);
            EXPECT_EQ(r.Art, 0);
            EXPECT_EQ(r.X, 0);
            // Removed accessories have -1 here and three blanks as code, not zero and an empty
            // text.
            EXPECT_EQ(r.RichtungsLok, -1);
            EXPECT_EQ(r.Code, QStringLiteral("   "));
            EXPECT_EQ(r.Bemerkung, QString());
            EXPECT_EQ(G().Mag_SperrKont(4, 7), 0);
            EXPECT_EQ(bez(), QString());
        }
    }
}

TEST_F(RegionTest, InCopyModeNoAccessoryChanges)
{
    rahmen(96, 96, 48, 32);
    ziel(200, 200);
    magnet(7, 10, 112, 104);
    const Mag_Satz vorher = G().Mag_Tab(7);
    Bereich_Bearbeiten(QStringLiteral("K"));
    EXPECT_EQ(G().Mag_Tab(7), vorher);
}

class CompanionTest : public RegionTest {
protected:
    // Home signal 7 at (112, 104) with its distant signal drawn apart.
    void SetUp() override
    {
        RegionTest::SetUp();
        rahmen(96, 96, 48, 32);
        Mag_Satz& m = magnet(7, 10, 112, 104);
        // Minus its own number: the companion is in VS_Tab under the same number.
        m.KoppelMag = -7;
        m.KoppelGetauscht = -1;
        m.Adresse2 = 9;
        m.Zaehlerstand = 5;
        m.AuslKont(2) = 44;
        G().Mag_SperrKont(0, 7) = 12;
        VS_Satz& vs = G().VS_Tab(7);
        vs.Art = 13;
        vs.Typ = 105;
        vs.Richtung = 9;
        vs.Grundstellung = 3;
        vs.Stellung = 3;
        vs.Schaltdauer = 200;
        vs.AuchReserviert = -1;
        vs.Code = QStringLiteral("VS9");
        vs.Bemerkung = QStringLiteral("Vorsignal");
    }
    void begleiterBei(int32_t x, int32_t y)
    {
        G().VS_Tab(7).X = x;
        G().VS_Tab(7).Y = y;
    }
};

TEST_F(CompanionTest, DeletingTheHomeSignalLeavesItsDistantSignalAsTheAccessory)
{
    begleiterBei(300, 200);
    Bereich_Bearbeiten(QStringLiteral("L"));
    const Mag_Satz& m = G().Mag_Tab(7);
    // The companion lies outside the frame, so it moves into the accessory's record with its kind,
    // place and texts, and its own entry is cleared. What only the home signal had, such as the
    // second address, is reset.
    EXPECT_EQ(m.Art, 13);
    EXPECT_EQ(m.X, 300);
    EXPECT_EQ(m.Y, 200);
    EXPECT_EQ(m.Richtung, 9);
    EXPECT_EQ(m.Typ, 105);
    EXPECT_EQ(m.Schaltdauer, 200);
    EXPECT_EQ(m.AuchReserviert, -1);
    EXPECT_EQ(m.Code, QStringLiteral("VS9"));
    EXPECT_EQ(m.Bemerkung, QStringLiteral("Vorsignal"));
    EXPECT_EQ(m.KoppelMag, 0);
    EXPECT_EQ(m.KoppelGetauscht, 0);
    EXPECT_EQ(m.Adresse2, 0);
    EXPECT_EQ(m.AuslKont(2), 0);
    EXPECT_EQ(m.Zaehlerstand, 5) << "counter values stay";
    EXPECT_EQ(G().Mag_SperrKont(0, 7), 12) << "lock contacts stay";
    EXPECT_EQ(G().VS_Tab(7), VS_Satz{});
}

TEST_F(CompanionTest, DeletingBothClearsCompanionAndAccessory)
{
    begleiterBei(128, 120);
    Bereich_Bearbeiten(QStringLiteral("L"));
    EXPECT_EQ(G().VS_Tab(7), VS_Satz{});
    EXPECT_EQ(G().Mag_Tab(7).Art, 0);
    // Here the lock contact goes as well, since no accessory is left that could use it.
    EXPECT_EQ(G().Mag_SperrKont(0, 7), 0);
}

TEST_F(CompanionTest, CompanionOutsideWithAccessoryOutsideIsNeitherChangedNorReported)
{
    G().Mag_Tab(7).X = 400;
    begleiterBei(300, 200);
    // Would bring the refusal message if accessory 7 were looked at; neither of its places is in
    // the frame, so it is not.
    G().Kont_Tab(30).Belegt.MagArtikel = 7;
    const Glob vorher = G();
    Bereich_Bearbeiten(QStringLiteral("L"));
    EXPECT_TRUE(G() == vorher);
    EXPECT_EQ(bez(), QString());
}

TEST_F(CompanionTest, MoveShiftsOnlyThePlacesInside)
{
    begleiterBei(120, 120);
    G().Mag_Tab(7).X = 400;
    // The offset is 196 - 96 = 100, no multiple of 8, and is added as it is: 120 becomes 220.
    ziel(96, 196);
    Bereich_Bearbeiten(QStringLiteral("V"));
    EXPECT_EQ(G().VS_Tab(7).Y, 220);
    EXPECT_EQ(G().Mag_Tab(7).Y, 104);
}

// The parts of accessory n are entries 2n - 1 and 2n, so accessory 3 has 5 and 6. Each part holds
// its own place, type, code and state, and the accessory has a copy of the part it is standing on.
class TwoPartTest : public RegionTest {
protected:
    // Single magnet 3 drawn as two parts: red at (104, 104), green at
    // (200, 104); the accessory holds the red part.
    void SetUp() override
    {
        RegionTest::SetUp();
        rahmen(96, 96, 48, 32);
        Mag_Satz& m = magnet(3, 5, 104, 104, 37, 3);
        m.Code = QStringLiteral("ME3");
        m.Zaehlerstand = 4;
        m.AuslKont(1) = 22;
        teil(5, 104, 104, 37, 3, QStringLiteral("rot"));
        teil(6, 200, 104, 39, 2, QStringLiteral("grün"));
    }
    void teil(int j, int32_t x, int32_t y, int16_t typ, int16_t marke, const QString& text)
    {
        Mag_Teil_Satz& t = G().Mag_Teil_Tab(j);
        t.X = x;
        t.Y = y;
        t.Typ = typ;
        t.Art = 5;
        // Mark 3 is the red part and 2 the green one; direction and code follow from it, with the
        // direction as the code's last digit.
        t.Richtung = marke == 3 ? 3 : 9;
        t.Grundstellung = marke;
        t.Stellung = marke;
        t.Schaltdauer = 150;
        // SetUp gives the accessory no such value, so an 8 found there was taken from a part.
        t.KoppelMag = 8;
        t.AuchReserviert = -1;
        t.Code = marke == 3 ? QStringLiteral("ME3") : QStringLiteral("ME9");
        t.Bemerkung = text;
    }
};

TEST_F(TwoPartTest, DeletingOnePartLetsTheAccessoryTakeTheOther)
{
    const Mag_Teil_Satz gruen = G().Mag_Teil_Tab(6);
    Bereich_Bearbeiten(QStringLiteral("L"));
    const Mag_Satz& m = G().Mag_Tab(3);
    EXPECT_EQ(m.X, 200);
    EXPECT_EQ(m.Typ, 39);
    EXPECT_EQ(m.Richtung, 9);
    EXPECT_EQ(m.Grundstellung, 2);
    EXPECT_EQ(m.Stellung, 2);
    EXPECT_EQ(m.KoppelMag, 8);
    EXPECT_EQ(m.AuchReserviert, -1);
    EXPECT_EQ(m.Code, QStringLiteral("ME9"));
    EXPECT_EQ(m.Bemerkung, QStringLiteral("grün"));
    // Counter value and AuslKont belong to the accessory as a whole and outlast the change of
    // part, unlike the change to a companion, which resets AuslKont.
    EXPECT_EQ(m.Zaehlerstand, 4);
    EXPECT_EQ(m.AuslKont(1), 22);
    EXPECT_EQ(G().Mag_Teil_Tab(5), Mag_Teil_Satz{});
    EXPECT_EQ(G().Mag_Teil_Tab(6), gruen) << "the remaining part record stays";
}

TEST_F(TwoPartTest, DeletingBothPartsRemovesTheAccessory)
{
    G().Mag_Teil_Tab(6).X = 128;
    Bereich_Bearbeiten(QStringLiteral("L"));
    EXPECT_EQ(G().Mag_Tab(3).Art, 0);
    EXPECT_EQ(G().Mag_Teil_Tab(5), Mag_Teil_Satz{});
    EXPECT_EQ(G().Mag_Teil_Tab(6), Mag_Teil_Satz{});
}

TEST_F(TwoPartTest, MovingOnlyTheSecondPartMovesTheAccessoryHoldingIt)
{
    // The accessory holds the green part, which alone lies in the frame.
    G().Mag_Teil_Tab(5).X = 40;
    G().Mag_Tab(3).X = 200;
    G().Mag_Teil_Tab(6).X = 200;
    rahmen(192, 96, 48, 32);
    ziel(192, 160);
    Bereich_Bearbeiten(QStringLiteral("V"));
    EXPECT_EQ(G().Mag_Teil_Tab(6).Y, 168);
    EXPECT_EQ(G().Mag_Tab(3).Y, 168);
    EXPECT_EQ(G().Mag_Teil_Tab(5).Y, 104);
}

TEST_F(TwoPartTest, AnAccessoryOnThePartLeftBehindStaysThere)
{
    // The first move takes red and the accessory from 104 to 168. The second takes green from 104
    // to 208, and the accessory, now on the red part's place, must not follow.
    ziel(96, 160);
    Bereich_Bearbeiten(QStringLiteral("V")); // only the red part and the accessory on it move
    EXPECT_EQ(G().Mag_Teil_Tab(5).Y, 168);
    EXPECT_EQ(G().Mag_Tab(3).Y, 168);
    rahmen(192, 96, 48, 32);
    ziel(192, 200);
    Bereich_Bearbeiten(QStringLiteral("V")); // the green part moves alone
    EXPECT_EQ(G().Mag_Teil_Tab(6).Y, 208);
    EXPECT_EQ(G().Mag_Tab(3).Y, 168);
}

} // namespace
} // namespace kvl::editor_test
