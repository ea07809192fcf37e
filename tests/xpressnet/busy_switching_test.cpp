// A busy or transfer-error answer of the station to an accessory's set frame,
// over the pty: the answers are matched to the frames in the order the
// frames went out, a refused set frame repeats the whole switching (set
// frame, hold, switch-off), also when its refusal comes after other
// switchings went out, and an error answer to anything else resends only
// the frame sent last. An answer that never comes is given up after a
// second. No coil is left on.

#include "xpressnet_fixture.h"

#include "kvl2001/link/accessories.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/interface_start.h"

#include <algorithm>

namespace kvl::testing {
namespace {

// Accessory 6, output 1.
const QString Ein = QStringLiteral("52 01 8B D8");
const QString Aus = QStringLiteral("52 01 83 D0");
// Set and switch-off frames of accessories 6, 7 and 8, output 1.
const QString EinAus[3][2] = {
    {Ein, Aus},
    {QStringLiteral("52 01 8D DE"), QStringLiteral("52 01 85 D6")},
    {QStringLiteral("52 01 8F DC"), QStringLiteral("52 01 87 D4")},
};

class BusySwitching : public XpressNetTest {
protected:
    // A version-3 station, started as the run starts it.
    void starten()
    {
        station(8);
        Interf_Einstellen();
        int16_t ergebnis = 0;
        Interf_Start(ergebnis);
        ASSERT_EQ(ergebnis, -1);
        sim::runEventsFor(100);
        sim->clear();
    }
    void schalten(int16_t n = 6)
    {
        int16_t c = 1;
        Magn_Stellen(n, c);
    }
    // The frames the station took, once the answers have been read.
    std::vector<QString> gesendet(int ms = 600)
    {
        sim::runEventsFor(ms);
        return sim->hexFrames();
    }
};

TEST_F(BusySwitching, ARefusedSetFrameRepeatsTheWholeSwitchingOnce)
{
    struct Fall {
        std::initializer_list<int> antwort;
        int verzoegerungMs;  // beyond the hold of 110 ms: read by the receiver
        const char* name;
    };
    const Fall faelle[] = {
        {{0x61, 0x81}, 0, "busy"},
        {{0x01, 0x02}, 0, "transfer error"},
        {{0x01, 0x03}, 0, "buffer error"},
        {{0x61, 0x81}, 300, "busy, after the hold"},
        {{0x01, 0x02}, 300, "transfer error, after the hold"},
    };
    starten();
    for (const Fall& fall : faelle) {
        sim->clear();
        sim->setAccessoryAnswer(fall.antwort, 1, fall.verzoegerungMs);
        schalten();
        EXPECT_EQ(gesendet(), (std::vector<QString>{Ein, Aus, Ein, Aus})) << fall.name;
        EXPECT_TRUE(L().Lenz_Offen.empty()) << fall.name;
    }
}

// Switchings back to back, as a route's due jobs send them (no events
// between); the set frame of one of them is refused 300 ms late, every other
// frame is accepted in order.
TEST_F(BusySwitching, ALateRefusalRepeatsTheSwitchingWhoseSetFrameItAnswers)
{
    struct Fall {
        int anzahl;       // switchings of accessories 6, 7, 8
        int abgewiesen;   // the one refused, from 1
        std::initializer_list<int> antwort;
        bool rundruf;     // a power broadcast of the station comes first
        const char* name;
    };
    const Fall faelle[] = {
        {2, 1, {0x61, 0x81}, false, "two, the first busy"},
        {2, 2, {0x61, 0x81}, false, "two, the second busy"},
        {3, 1, {0x61, 0x81}, false, "three, the first busy"},
        {3, 2, {0x61, 0x81}, false, "three, the second busy"},
        {2, 1, {0x01, 0x02}, false, "two, the first with a transfer error"},
        {2, 1, {0x61, 0x81}, true, "two, the first busy, after a broadcast"},
    };
    starten();
    for (const Fall& fall : faelle) {
        sim->clear();
        if (fall.rundruf)
            sim->sendXpressNet({0x61, 0x01}, 150);
        // The set frame of switching k is the accessory frame 2k - 1.
        sim->scriptAnswer(0x52, 2 * fall.abgewiesen - 1, fall.antwort, 300);
        std::vector<QString> soll;
        for (int i = 0; i < fall.anzahl; ++i) {
            schalten(static_cast<int16_t>(6 + i));
            soll.push_back(EinAus[i][0]);
            soll.push_back(EinAus[i][1]);
        }
        soll.push_back(EinAus[fall.abgewiesen - 1][0]);
        soll.push_back(EinAus[fall.abgewiesen - 1][1]);
        EXPECT_EQ(gesendet(1500), soll) << fall.name;
        EXPECT_TRUE(L().Lenz_Offen.empty()) << fall.name;
    }
}

TEST_F(BusySwitching, ALostAnswerIsGivenUpAfterASecondAndShiftsNoLaterMatch)
{
    starten();
    // The switch-off of the first switching is never answered.
    sim->scriptAnswer(0x52, 2, {});
    schalten(6);
    EXPECT_EQ(gesendet(1300), (std::vector<QString>{Ein, Aus}));
    sim->clear();
    sim->scriptAnswer(0x52, 1, {0x61, 0x81}, 300);
    schalten(6);
    schalten(7);
    EXPECT_EQ(gesendet(1500), (std::vector<QString>{Ein, Aus, EinAus[1][0], EinAus[1][1], Ein, Aus}));
    EXPECT_TRUE(L().Lenz_Offen.empty());
}

TEST_F(BusySwitching, AStationAlwaysBusyGetsFiveRepeatsAndTheLastFrameSwitchesOff)
{
    starten();
    sim->setAccessoryAnswer({0x61, 0x81}, -1);
    schalten();
    const std::vector<QString> frames = gesendet(1500);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(std::count(frames.begin(), frames.end(), Ein), 6) << "the switching and five repeats";
    EXPECT_EQ(frames.back(), Aus);
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], i % 2 == 0 ? Ein : Aus) << i;
}

TEST_F(BusySwitching, AnErrorAfterACompletedAndAnsweredSwitchingResendsOnlyTheSwitchOff)
{
    starten();
    schalten();
    ASSERT_EQ(gesendet(300), (std::vector<QString>{Ein, Aus}));
    sim->clear();
    sim->sendXpressNet({0x01, 0x02}, 500);
    EXPECT_EQ(gesendet(900), std::vector<QString>{Aus});
}

} // namespace
} // namespace kvl::testing
