// Feedback answers: contact inputs into the received image and the merge,
// accessory positions with their lock contacts.

#include "xpressnet_fixture.h"

#include "platform/rare32.h"

#include <tuple>

namespace kvl::testing {
namespace {

using Aufruf = std::tuple<int, int, int>;  // number, position, code

// Feeds frames to the receiver and checks two results: the bits in BufTr for contact inputs, and
// the calls the hooks record for accessory positions. The recorded lists keep their order, so a
// wrong sequence fails a test as well as a wrong value.
class Feedback : public XpressNetTest {
protected:
    void SetUp() override
    {
        XpressNetTest::SetUp();
        auto& g = G();
        // With 300 accessories, address 0x4B is the first one beyond the table, since 75 * 4 + 1 =
        // 301. The case AccessoryBeyondTable depends on this size.
        g.MaxMag = 300;
        g.Mag_Tab.redim(g.MaxMag);
        // The images as the run start's first reading leaves them.
        g.BufTr = g.BufTrn = g.BufTra = QByteArray(2 * g.MaxRM + 1, '\0');
        LinkHooks& h = linkHooks();
        h.RM_Uebernehmen = [this] { ++merges; };
        h.Magn_Rueckmeldung = [this](int16_t n, int16_t p, int16_t c) {
            meldungen.emplace_back(n, p, c);
            G().Mag_Tab(n).Stellung = p;  // as the report leaves it
        };
        h.Magn_SperrKont_Setzen = [this](int16_t n, int16_t p) { sperren.emplace_back(n, p); };
    }
    // Contacts count from 1 and image bits from 0, so contact 81 is bit 80.
    int bit(int kontakt) const { return vb::GetBit(G().BufTr, kontakt - 1); }
    int merges = 0;
    std::vector<Aufruf> meldungen;
    std::vector<std::pair<int, int>> sperren;
};

TEST_F(Feedback, ModulePairsSetTheirFourContactsShiftTheImagesAndMerge)
{
    lenzStation(8, 3);
    auto& g = G();
    // Address 0x0A gives the contacts from 10 * 8 + 1 = 81. The low nibble of 0x4C, 1100, holds
    // four inputs with the lowest bit first, so 83 and 84 are occupied. The last byte is the XOR
    // of the ones before.
    ankommen(hexBytes("42 0A 4C 04"));
    Lenz_Input();
    EXPECT_EQ(std::vector<int>({bit(81), bit(82), bit(83), bit(84)}), std::vector<int>({0, 0, 1, 1}));
    EXPECT_EQ(g.BufTr.size(), 2 * g.MaxRM + 1);
    EXPECT_EQ(g.BufTrn, g.BufTr);
    EXPECT_EQ(merges, 1);
    const QByteArray vorher = g.BufTrn;
    // Bit 4 of 0x5C selects the upper half of the module, contacts 85 to 88. The lower half must
    // keep its state, and the image from before this report must move to BufTra.
    ankommen(hexBytes("42 0A 5C 14"));
    Lenz_Input();
    EXPECT_EQ(std::vector<int>({bit(85), bit(86), bit(87), bit(88)}), std::vector<int>({0, 0, 1, 1}));
    EXPECT_EQ(bit(84), 1);
    EXPECT_EQ(g.BufTra, vorher);
    EXPECT_EQ(merges, 2);
    // The same report again: nothing changed, no merge.
    ankommen(hexBytes("42 0A 5C 14"));
    Lenz_Input();
    EXPECT_EQ(merges, 2);
    // The current image was handed to the previous one and cleared.
    EXPECT_EQ(g.BufRM, QByteArray(2 * g.MaxRM + 1, '\0'));
}

TEST_F(Feedback, ScheduleControlMergesEveryPairAndAWaitingPollMergesNothing)
{
    lenzStation(8, 3);
    G().Fpl_Betrieb = 1;
    // Under schedule control the second, identical pair merges too, although it changes no
    // contact.
    empfangen("44 0A 4C 0A 4C");
    EXPECT_EQ(merges, 2);
    G().Fpl_Betrieb = 0;
    // While a poll waits (-1), a report enters BufTr alone: 0x43 occupies contact 81, yet BufTrn,
    // the merge count and the waiting state stay as they were.
    L().Antwort_Status = -1;
    const QByteArray trn = G().BufTrn;
    empfangen("42 0A 43");
    EXPECT_EQ(bit(81), 1);
    EXPECT_EQ(G().BufTrn, trn);
    EXPECT_EQ(merges, 2);
    EXPECT_EQ(L().Antwort_Status, -1);
}

// The name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
struct NichtsFall {
    const char* name;
    int version;
    const char* frame;
};

class FeedbackIgnored : public Feedback, public ::testing::WithParamInterface<NichtsFall> {};

TEST_P(FeedbackIgnored, ChangesNothing)
{
    lenzStation(8, GetParam().version);
    // Accessory 17 belongs to address 4, which most of the cases use; a pair taken by mistake
    // would reset this number to -1.
    G().Lenz_SchaltMag = 17;
    empfangen(GetParam().frame);
    EXPECT_EQ(G().BufTr.count('\0'), G().BufTr.size());
    EXPECT_EQ(merges, 0);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_TRUE(sperren.empty());
    EXPECT_EQ(G().Lenz_SchaltMag, 17);
}

// Bits 5 and 6 hold the kind, and 0x69 gives 3, neither accessory (0 and 1) nor module (2). Each
// accessory has two bits of the low nibble, and 11 is no position, which rules out 0x03, 0x27 and
// 0x0F.
INSTANTIATE_TEST_SUITE_P(
    Pairs, FeedbackIgnored,
    ::testing::Values(NichtsFall{"ModuleWithBit7", 3, "42 0A CC"},
                      NichtsFall{"HighAddressInVersion2", 2, "42 85 43"},
                      NichtsFall{"KindThree", 3, "42 04 69"},
                      NichtsFall{"NoReport", 3, "42 04 00"},
                      NichtsFall{"InvalidCombination3", 3, "42 04 03"},
                      NichtsFall{"InvalidCombination7", 3, "42 04 27"},
                      NichtsFall{"InvalidCombination15", 3, "42 04 0F"},
                      NichtsFall{"AccessoryBeyondTable", 3, "42 4B 01"},
                      NichtsFall{"ContactBeyondImage", 3, "42 F0 4F"}),
    [](const ::testing::TestParamInfo<NichtsFall>& i) { return std::string(i.param.name); });

TEST_F(Feedback, VersionThreeReachesContactsAboveOneThousand)
{
    lenzStation(8, 3);
    // Address 0x85 starts at contact 133 * 8 + 1 = 1065. MaxRM 70 means an image of 141 bytes, or
    // 1128 bits, which has room for it.
    G().MaxRM = 70;
    empfangen("42 85 43");
    EXPECT_EQ(std::vector<int>({bit(1065), bit(1066), bit(1067), bit(1068)}), std::vector<int>({1, 1, 0, 0}));
}

struct MagnetFall {
    const char* name;
    const char* frame;
    bool getauscht;
    int16_t schaltMag;
    std::vector<Aufruf> meldungen;
    std::vector<std::pair<int, int>> sperren;
};

class AccessoryReports : public Feedback, public ::testing::WithParamInterface<MagnetFall> {};

TEST_P(AccessoryReports, ReportPositionsThenLockContacts)
{
    const MagnetFall& f = GetParam();
    lenzStation(8, 3);
    // The flag is set at the first accessory of a pair only, yet the swapped case expects 17 and
    // 18 both exchanged: the first one decides for the pair.
    for (int n : {17, 19, 261})
        G().Mag_Tab(n).Getauscht = f.getauscht ? -1 : 0;
    G().Lenz_SchaltMag = f.schaltMag;
    empfangen(f.frame);
    EXPECT_EQ(meldungen, f.meldungen);
    EXPECT_EQ(sperren, f.sperren);
    // A taken report uses up the pending own command, even if that was for another accessory, such
    // as 40.
    EXPECT_EQ(G().Lenz_SchaltMag, -1);
    EXPECT_EQ(merges, 0);
}

// Address 4 starts at accessory 4 * 4 + 1 = 17. In 0x09 the nibble 1001 puts 17 at 2 (bits 01) and
// 18 at 3 (bits 10); bit 4 in 0x16 moves on to 19 and 20. The higher number is reported first,
// while the lock calls begin with position 3 and end with position 2. Bits 00 give no position
// report, but still a lock call with 0.
INSTANTIATE_TEST_SUITE_P(
    Pairs, AccessoryReports,
    ::testing::Values(
        MagnetFall{"EighteenAtThreeThenSeventeenAtTwo", "42 04 09", false, -1, {{18, 3, 9}, {17, 2, 9}},
                   {{18, 3}, {17, 2}}},
        MagnetFall{"SwappedWhenReversed", "42 04 09", true, -1, {{18, 2, 9}, {17, 3, 9}}, {{17, 3}, {18, 2}}},
        MagnetFall{"UpperHalf", "42 04 16", false, -1, {{20, 2, 6}, {19, 3, 6}}, {{19, 3}, {20, 2}}},
        MagnetFall{"OwnCommandLocksOnlyItsAccessory", "42 04 09", false, 17, {{18, 3, 9}, {17, 2, 9}}, {{17, 2}}},
        MagnetFall{"OwnCommandOnTheSecond", "42 04 09", false, 18, {{18, 3, 9}, {17, 2, 9}}, {{18, 3}}},
        MagnetFall{"OtherCommandLocksNothing", "42 04 09", false, 40, {{18, 3, 9}, {17, 2, 9}}, {}},
        MagnetFall{"SingleReportWithFeedbackKind", "42 04 21", false, -1, {{17, 2, 1}}, {{18, 0}, {17, 2}}},
        MagnetFall{"AboveTwoFiftySix", "42 41 02", false, -1, {{261, 3, 2}}, {{261, 3}, {262, 0}}}),
    [](const ::testing::TestParamInfo<MagnetFall>& i) { return std::string(i.param.name); });

TEST_F(Feedback, FeedbackAndAccessoryPairsOfOneFrameInOrder)
{
    lenzStation(8, 3);
    empfangen("44 0A 4C 04 09");
    EXPECT_EQ(bit(84), 1);
    EXPECT_EQ(merges, 1);
    EXPECT_EQ(meldungen, (std::vector<Aufruf>{{18, 3, 9}, {17, 2, 9}}));
}

} // namespace
} // namespace kvl::testing

namespace kvl::testing {
namespace {

TEST_F(Feedback, RunTimeErrorInAHandlerIsRetriedOrEndsTheCallWithAnEmptyInput)
{
    lenzStation(8, 3);
    int versuche = 0;
    linkHooks().Magn_Rueckmeldung = [&](int16_t, int16_t, int16_t) {
        if (++versuche == 1)
            throw vb::VbError(9);
    };
    port.answerMsgBox(vb::vbRetry);
    empfangen("42 04 01");
    EXPECT_EQ(versuche, 2);
    // Cancel: the frames behind it are thrown away, the timers run again.
    versuche = 0;
    port.answerMsgBox(vb::vbCancel);
    frmKVL().trmTimer1.setEnabled(false);
    // The second frame would set Lenz_Bereit to -1 if it were read, so the 0 expected below shows
    // that it was dropped.
    ankommen(mitXor("42 04 01") + mitXor("61 01"));
    Lenz_Input();
    EXPECT_EQ(versuche, 1);
    EXPECT_EQ(com().inBufferCount(), 0);
    EXPECT_TRUE(frmKVL().trmTimer1.enabled());
    EXPECT_EQ(com().rThreshold(), 2);
    EXPECT_EQ(L().Lenz_Bereit, 0);
}

} // namespace
} // namespace kvl::testing
