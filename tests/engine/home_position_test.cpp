/*
 * Checks how the layout is brought to its home position and how a running layout is refreshed
 * after a start. A hook records the accessories that get switched, while the tests set up routes,
 * contacts, feedback images and accessories, call the engine and compare the tables with that
 * record. Grundstellung_Schalten takes a mode that selects which parts are reset, whereas
 * Anlage_Update and Magn_Update resend positions and depend on, or change, the start mode. The
 * last test covers the bounded wait for the receive buffer to drain.
 */
#include "engine/serial_fixture.h"

#include "kvl2001/engine/accessory_switching.h"
#include "kvl2001/engine/home_position.h"
#include "kvl2001/forms/frm_abl.h"

namespace kvl::engine_test {
namespace {

class HomePosition : public SerialTest {
protected:
    void SetUp() override
    {
        SerialTest::SetUp();
        G().DigSysNr = 2;
        G().IB_Syntax = 0;
        Glob& g = G();
        // All five images start at full length with every bit 0. The chained assignment shares one
        // buffer just until the first write, when QByteArray detaches, so setting a bit in one
        // image leaves the others alone.
        g.BufTr = g.BufTrn = g.BufTra = g.BufRM = g.BufRMa = QByteArray(2 * g.MaxRM + 1, '\0');
        // Consecutive calls for the same accessory count once: 5, 5, 7 is recorded as 5, 7. An
        // accessory that comes up again after another one is recorded a second time.
        magnStellenAusgang() = [this](int16_t n, int16_t) {
            if (gesendet.empty() || gesendet.back() != n)
                gesendet.push_back(n);
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be emptied before the fixture is destroyed; a
        // later switching would otherwise call into a dead object.
        magnStellenAusgang() = {};
        SerialTest::TearDown();
    }
    static void grundstellung(int16_t modus, const QString& quelle = QStringLiteral("F"))
    {
        QString q = quelle;
        Grundstellung_Schalten(q, modus);
    }
    // A defined, active route and a marker, an occupied contact and a
    // turnout out of its home position.
    void anlage()
    {
        Glob& g = G();
        g.FSt_Kopf(4).Definiert = -1;
        g.FSt_Kopf(4).Aktiv = -1;
        g.Marker_Tab(3) = 7;
        kontakt(12, 3, 3);
        // Accessory 5 stands at 3 and has home position 2, so a final position of 2 proves that it
        // was switched.
        magnet(5, 6, 40, 3, 2);
    }
    std::vector<int> gesendet;
};

TEST_F(HomePosition, ModesSelectRoutesContactsAndAccessories)
{
    struct Fall {
        int16_t modus;
        bool routen;
        bool kontakte;
        bool magnete;
        bool marker;
    };
    // Mode 0 resets everything, 1 routes and accessories, 2 contacts, 3 routes alone. The marker
    // is cleared in mode 0 and keeps its 7 in the others.
    for (const Fall& f : {Fall{0, true, true, true, true}, Fall{1, true, false, true, false},
                          Fall{2, false, true, false, false}, Fall{3, true, false, false, false}}) {
        SCOPED_TRACE(f.modus);
        // Each mode changes part of the layout, so the starting state is built anew for every row.
        anlage();
        gesendet.clear();
        grundstellung(f.modus);
        const Glob& g = G();
        EXPECT_EQ(g.FSt_Kopf(4).Aktiv == 0, f.routen);
        EXPECT_EQ(g.Kont_Tab(12).Stat == 2, f.kontakte);
        EXPECT_EQ(g.Mag_Tab(5).Stellung == 2, f.magnete);
        EXPECT_EQ(g.Marker_Tab(3) == 0, f.marker);
        EXPECT_EQ(gesendet.empty(), !f.magnete);
        EXPECT_TRUE(frmKVL().trmTimer1.enabled());
        EXPECT_EQ(frmKVL().picGRST.picture(), frmAbl().imgGRST_off.picture());
    }
}

TEST_F(HomePosition, ContactsTakeTheirInitialStateInAllImages)
{
    Glob& g = G();
    // In P50X syntax no feedback poll follows that would move the images on.
    g.IB_Syntax = -1;
    // Contact 12 starts free and has initial state 3, contact 13 starts occupied and has initial
    // state 2, so both have to change.
    kontakt(12).I_St = 3;
    kontakt(13, 3, 3).I_St = 2;
    g.Kont_Tab(13).Gesperrt = -1;
    g.Kont_Tab(13).SperrEnde = 88888.0f;
    // Bits count from 0: contact 12 is bit 11 and contact 13 is bit 12. Each is preset to the
    // opposite of what the home position should leave in the four images. BufTr is preset with a 1
    // at bit 11 and is expected to end with 0 there.
    vb::SetBit(g.BufTr, 11, 1);
    for (QByteArray* b : {&g.BufRM, &g.BufRMa, &g.BufTrn, &g.BufTra})
        vb::SetBit(*b, 12, 1);
    grundstellung(2);
    for (const QByteArray* b : {&g.BufRM, &g.BufRMa, &g.BufTrn, &g.BufTra}) {
        EXPECT_EQ(vb::GetBit(*b, 11), 1);
        EXPECT_EQ(vb::GetBit(*b, 12), 0);
    }
    EXPECT_EQ(vb::GetBit(g.BufTr, 11), 0);
    EXPECT_EQ(g.Kont_Tab(12).Stat, 3);
    EXPECT_EQ(g.Kont_Tab(13).Stat, 2);
    EXPECT_EQ(g.Kont_Tab(13).Gesperrt, 0);
    EXPECT_EQ(g.Kont_Tab(13).SperrEnde, 0.0f);
}

// Right after a layout is opened the previous images are still empty, and a
// contact can lie beyond an image: the home position of the first start
// sets its bit all the same, in an image padded to its full length, and
// raises nothing.
TEST_F(HomePosition, ContactsWithoutABitInAnImageAreStillReset)
{
    Glob& g = G();
    g.IB_Syntax = -1;
    g.BufRMa.clear();
    g.BufTra.clear();
    // Two bytes hold the bits of contacts 1 to 16. Contact 20 needs bit 19, in the third byte, so
    // these images must grow before its bit can be set.
    g.BufTr = g.BufTrn = g.BufRM = QByteArray(2, '\0');
    const int16_t jenseits = 20;
    kontakt(12).I_St = 3;
    kontakt(jenseits).I_St = 3;
    vb::SetBit(g.BufRM, 11, 0);
    grundstellung(2);
    for (const QByteArray* b : {&g.BufRM, &g.BufRMa, &g.BufTrn, &g.BufTra})
        EXPECT_EQ(*b, bild({12, jenseits}));
    // BufTr is left out of the padding and keeps its two bytes.
    EXPECT_EQ(g.BufTr, QByteArray(2, '\0'));
    EXPECT_EQ(g.Kont_Tab(12).Stat, 3);
    EXPECT_EQ(g.Kont_Tab(jenseits).Stat, 3);
}

TEST_F(HomePosition, CountersEndAtTheirStartAndOneInputMagnetsStay)
{
    // The counter goes from 4 to its start value 10 whichever home position it has.
    for (int16_t grund : {int16_t(2), int16_t(3), int16_t(4)}) {
        SCOPED_TRACE(grund);
        Mag_Satz& z = magnet(20, 27, 0, 2, grund);
        z.ZaehlerStart = 10;
        z.Zaehlerstand = 4;
        z.ZaehlerMax = 99;
        z.ZaehlerMin = -99;
        // Accessory 21 stands at 2 although its home position is 3, and has to stay there because
        // kind 5 has a single input. The caption checked at the end therefore still names number
        // 20.
        magnet(21, 5, 36, 2, 3);
        grundstellung(1, QStringLiteral("M"));
        EXPECT_EQ(G().Mag_Tab(20).Zaehlerstand, 10);
        EXPECT_EQ(G().Mag_Tab(21).Stellung, 2);
    }
    EXPECT_TRUE(frmKVL().lblMagnBez.caption().startsWith(QStringLiteral("Nr. 20  ")));
    EXPECT_TRUE(frmKVL().lblMagnBez.caption().endsWith(QStringLiteral("  ==> Grundstellung !")));
}

TEST_F(HomePosition, UpdateResendsFreeAccessoriesOnlyOutsideStartModeG)
{
    magnet(5, 6, 40, 3, 2);
    // 6 is reserved and gets skipped. 7 is reserved as well, but AuchReserviert lets it through,
    // and it is resent although it already stands at its home position.
    magnet(6, 6, 40, 3, 2).Reserviert = -1;
    Mag_Satz& auch = magnet(7, 6, 40, 2, 2);
    auch.Reserviert = -1;
    auch.AuchReserviert = -1;
    G().Betriebs_Flags[0] = -1; // the station answered its start
    G().Startmodus = QStringLiteral("L");
    Anlage_Update();
    EXPECT_EQ(gesendet, (std::vector<int>{5, 7}));
    EXPECT_EQ(G().Startmodus, QString());
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Update OK"));
    EXPECT_TRUE(frmKVL().trmModellZeit.enabled());
    gesendet.clear();
    // In start mode G the same accessories are left alone, so the record stays empty.
    G().Startmodus = QStringLiteral("G");
    Anlage_Update();
    EXPECT_TRUE(gesendet.empty());
}

TEST_F(HomePosition, UpdateRestartsLocosAndShowsTheScheduleSlot)
{
    Glob& g = G();
    Lok_Satz& l = g.Lok_Tab(7);
    l.MinStufe = 1;
    l.MaxStufe = 14;
    l.Fahrstufen = 14;
    l.Fahrstufe = 4;
    l.Fahrtrichtung = 1;
    // A ramp end 100 s ahead would push the new job into the future if the update still took it
    // into account.
    l.AuftragEnde = vb::Timer() + 100.0f;
    g.Fpl_Namen(1) = QStringLiteral("ein sehr langer Fahrplanname");
    frmKVL().vsbFplName.setValue(0);
    Anlage_Update();
    EXPECT_EQ(frmKVL().lblLokNr.caption(), QStringLiteral("7"));
    // The ramp starts now, the old ramp end is forgotten.
    EXPECT_EQ(g.Lok_Auftrag_Tab(1).LokNr, 7);
    EXPECT_LE(g.Lok_Auftrag_Tab(1).Zeit, vb::Timer());
    // The scroll bar holds the slot as a negative number, so -1 stands for slot 1. The caption
    // cuts the name after 16 characters and adds two dots.
    EXPECT_EQ(frmKVL().vsbFplName.value(), -1);
    EXPECT_EQ(frmKVL().lblFplName.caption(), QStringLiteral(" 1: ein sehr langer .."));
}

TEST_F(HomePosition, MagnUpdateSkipsReservedAccessoriesAndMarksStartModeL)
{
    magnet(5, 6, 40, 3, 2);
    magnet(6, 6, 40, 3, 2).Reserviert = -1;
    magnet(8, 27, 0, 2, 2);
    G().Startmodus = QString();
    Magn_Update();
    EXPECT_EQ(gesendet, std::vector<int>{5});
    EXPECT_EQ(G().Startmodus, QStringLiteral("L"));
}

TEST_F(HomePosition, XpressNetDrainWaitEndsAtItsBound)
{
    frmKVL().trfCom.setRThreshold(0);
    bytesWarten(QByteArray("\x01\x02\x03\x04\x05", 5));
    // The limit is in milliseconds, so 2000 ends the wait after 2 s. The five bytes are still in
    // the buffer afterwards, which shows that time and not an empty buffer ended it.
    G().Com_Timeout = 2000.0f;
    const float start = vb::Timer();
    Empfangspuffer_Abwarten();
    EXPECT_NEAR(vb::Timer() - start, 2.0, 0.05);
    EXPECT_EQ(frmKVL().trfCom.inBufferCount(), 5);
}

} // namespace
} // namespace kvl::engine_test
