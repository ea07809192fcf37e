// Which sent frame a received frame answers: interface messages and the
// station's refusals answer the oldest owed frame whatever it was; an
// information frame answers it only when it asked for that information, and
// otherwise is one the station sent by itself.

#include "kvl2001/link/xpressnet_owed_answers.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <deque>

namespace kvl::testing {
namespace {

QByteArray hex(const char* h)
{
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}

TEST(XpressNetAnswerOrder, EachAnswerGoesToTheOldestOwedFrameAndBroadcastsToNone)
{
    // Frames sent, oldest first.
    const char* gesendet[] = {"42 00 80 C2", "52 01 8B D8", "21 81 A0", "E3 00 00 05 E6", "21 24 05"};
    std::deque<Lenz_Offener_Rahmen> offen;
    uint32_t nr = 0;
    for (const char* g : gesendet)
        offen.push_back(Lenz_Offener_Rahmen{hex(g), 0.0f, ++nr});
    struct Fall {
        int kopf, d1;
        Lenz_Antwortart art;
        uint32_t nr;  // the frame answered
        const char* name;
    };
    const Fall faelle[] = {
        {0x42, 0x00, Lenz_Antwortart::Zugeordnet, 1, "the information the feedback request asked for"},
        {0x42, 0x01, Lenz_Antwortart::Keine, 0, "feedback while a command is oldest: a broadcast"},
        {0x61, 0x00, Lenz_Antwortart::Keine, 0, "power off while a command is oldest: a broadcast"},
        {0x61, 0x81, Lenz_Antwortart::Zugeordnet, 2, "busy answers the accessory command"},
        {0x61, 0x01, Lenz_Antwortart::Zugeordnet, 3, "resumed answers the resume command"},
        {0x01, 0x04, Lenz_Antwortart::Zugeordnet, 4, "accepted answers a request too"},
        {0xE4, 0x12, Lenz_Antwortart::Keine, 0, "loco information no frame asked for any more"},
        {0x62, 0x22, Lenz_Antwortart::Zugeordnet, 5, "the station status asked for"},
        {0x01, 0x02, Lenz_Antwortart::Ungeschuldet, 0, "an error that no frame owes"},
        {0x42, 0x00, Lenz_Antwortart::Keine, 0, "feedback with nothing owed"},
    };
    for (const Fall& f : faelle) {
        const Lenz_Antwort a = Lenz_Antwort_Zuordnen(offen, f.kopf, f.d1);
        EXPECT_EQ(a.Art, f.art) << f.name;
        if (f.art == Lenz_Antwortart::Zugeordnet) {
            EXPECT_EQ(a.Rahmen.Nr, f.nr) << f.name;
        }
    }
    EXPECT_TRUE(offen.empty());
}

TEST(XpressNetAnswerOrder, ASetFrameNamesItsAccessoryAndOutput)
{
    struct Fall {
        const char* rahmen;
        bool stell;
        int mag, ausgang;
    };
    const Fall faelle[] = {
        {"52 01 8B D8", true, 6, 1},
        {"52 00 88 DA", true, 1, 0},
        {"52 FF 8E 23", true, 1024, 0},
        {"52 01 83 D0", false, 0, 0},  // the switch-off
        {"42 01 80 C3", false, 0, 0},
    };
    for (const Fall& f : faelle) {
        int16_t n = 0, c = 0;
        EXPECT_EQ(Lenz_Ist_Stellrahmen(hex(f.rahmen), n, c), f.stell) << f.rahmen;
        if (f.stell) {
            EXPECT_EQ(n, f.mag) << f.rahmen;
            EXPECT_EQ(c, f.ausgang) << f.rahmen;
        }
    }
}

} // namespace
} // namespace kvl::testing
