// Accessory commands passed on by the DIMAX central (as accessory positions
// and as contacts) and its feedback report: the images, the trigger, the
// release of the partner contact and the loco written beside the contact.

#include "dimax_fixture.h"

#include "kvl2001/services/service_hooks.h"
#include "platform/rare32.h"

#include <tuple>

namespace kvl::testing {
namespace {

using Meldung = std::tuple<int, int, int>;  // accessory, position, code

// The cases send accessory (0x4A), contact (0x4B) and feedback (0x89) frames and read back what
// reached the hooks and the contact images. The limits, tables and image buffers are sized
// together: 48 modules give 2 * 48 = 96 bytes, one bit for each of the 768 contacts. A case that
// changes one limit alone does so to reach a boundary.
class Reports : public DimaxTest {
protected:
    void SetUp() override
    {
        DimaxTest::SetUp();
        dimaxStation();
        auto& g = G();
        g.MaxMag = 300;
        g.Mag_Tab.redim(g.MaxMag);
        g.Mag_SperrKont.redim(19, g.MaxMag);
        g.MaxLok = 400;
        g.Lok_Tab.redim(g.MaxLok);
        g.MaxRM = 48;
        g.Max_KontNr = 768;
        g.Kont_Tab.redim(g.Max_KontNr);
        g.BufRM = g.BufRMa = g.BufTr = g.BufTrn = g.BufTra = QByteArray(2 * g.MaxRM, '\0');
        LinkHooks& h = linkHooks();
        h.Kont_Ausloesen = [this](int16_t k) { ausgeloest.push_back(k); };
        h.Magn_Rueckmeldung = [this](int16_t n, int16_t p, int16_t c) {
            meldungen.emplace_back(n, p, c);
            // The hook stores the position in Mag_Tab, so handling that reads it afterwards finds
            // the reported value.
            G().Mag_Tab(n).Stellung = p;
        };
        h.Magn_SperrKont_Setzen = [this](int16_t n, int16_t p) { sperren.emplace_back(n, p); };
        diensteHooks().Magn_Beschriftung = [this](int16_t&, int16_t&, int16_t& modus, int16_t& nummer, int32_t& x,
                                                  int32_t&) { beschriftet.push_back({modus, nummer, x}); };
    }
    // A contact placed on the diagram, of the type.
    Kont_Satz& kontakt(int k, int16_t art)
    {
        Kont_Satz& c = G().Kont_Tab(k);
        c.Art = 3;
        c.KontArt = art;
        c.Stat = Kont_Belegt;
        // X is ten times the contact number, so the x recorded with a label tells which contact it
        // belongs to, such as 6610 for 661.
        c.X = 10 * k;
        c.Y = 40;
        return c;
    }
    bool gesetzt(int k) const
    {
        const auto& g = G();
        // Contact k has bit k - 1. The trigger image must agree with BufTrn and the feedback image
        // with BufRMa over their full length, not just in this bit.
        return vb::GetBit(g.BufRM, k - 1) && vb::GetBit(g.BufTr, k - 1) && g.BufTrn == g.BufTr && g.BufRMa == g.BufRM;
    }

    std::vector<int> ausgeloest;
    std::vector<Meldung> meldungen;
    std::vector<std::pair<int, int>> sperren;
    std::vector<std::array<int, 3>> beschriftet;  // mode, loco, x
};

TEST_F(Reports, AccessoryReportSetsThePositionItsLocksAndTriggersTheContact)
{
    kontakt(262, 1);
    kontakt(261, 1);
    // The two data bytes form 0x020D = 525. Without the lowest two bits that is 525 / 4 = 131, the
    // accessory. Bit 0 is the direction: 1 gives position 3 and the even contact 2 * 131 = 262, 0
    // gives position 2 and the odd contact 261.
    empfangen("4A 45 02 0D");
    EXPECT_EQ(meldungen, std::vector<Meldung>({{131, 3, 1}}));
    EXPECT_EQ(sperren, (std::vector<std::pair<int, int>>{{131, 3}}));
    EXPECT_EQ(ausgeloest, std::vector<int>({262}));
    EXPECT_TRUE(gesetzt(262));
    EXPECT_EQ(G().Akt_KontNr, 262);
    EXPECT_EQ(DX().Dimax_MagNr, 131);
    EXPECT_EQ(DX().Dimax_KontBasis, 261);
    empfangen("4A 44 02 0C");
    EXPECT_EQ(std::get<1>(meldungen.back()), 2);
    EXPECT_EQ(ausgeloest, std::vector<int>({262, 261}));
    // Inverted: the other way round.
    G().Mag_Tab(131).Getauscht = -1;
    empfangen("4A 45 02 0D");
    EXPECT_EQ(std::get<1>(meldungen.back()), 2);
    empfangen("4A 44 02 0C");
    EXPECT_EQ(std::get<1>(meldungen.back()), 3);
}

TEST_F(Reports, PartnerDetectorIsReleasedUnlessAnAccessoryHoldsIt)
{
    struct Fall {
        const char* name;
        int slot, stellung;
        bool frei;
    };
    // Contact 261 is the partner of the reported 262. Accessory 20 holds it when 261 stands in a
    // lock slot that applies to its present position. The rows show slot 3 applying at positions 2
    // and 8 but not at 3, and slot 12 at 9 but not at 2.
    const Fall faelle[] = {
        {"no lock", -1, 2, true},
        {"slot 3, position 8", 3, 8, false},
        {"slot 3, position 2", 3, 2, false},
        {"slot 3, position 3", 3, 3, true},
        {"slot 12, position 9", 12, 9, false},
        {"slot 12, position 2", 12, 2, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto& g = G();
        Kont_Satz& melder = kontakt(261, 4);
        melder.Gesperrt = -1;
        melder.SperrEnde = 88888.0f;
        kontakt(262, 3);
        // All 20 slots are cleared first, as the lock from the row before would otherwise still
        // hold the contact.
        for (int j = 0; j <= 19; ++j)
            g.Mag_SperrKont(j, 20) = 0;
        if (f.slot >= 0)
            g.Mag_SperrKont(f.slot, 20) = 261;
        g.Mag_Tab(20).Stellung = static_cast<int16_t>(f.stellung);
        empfangen("4A 45 02 0D");
        EXPECT_EQ(melder.Stat, f.frei ? Kont_Frei : Kont_Belegt);
        EXPECT_EQ(melder.Gesperrt, f.frei ? 0 : -1);
        // The reported contact was set up as type 3 and is turned into type 1 by the report.
        EXPECT_EQ(g.Kont_Tab(262).KontArt, 1);
        EXPECT_EQ(ausgeloest.back(), 262);
    }
}

TEST_F(Reports, ContactPartSkipsWhatIsNotPlacedOrBeyondTheLimits)
{
    auto& g = G();
    // 262 not placed: nothing triggered; 261 a reed contact: not released.
    kontakt(261, 1);
    empfangen("4A 45 02 0D");
    EXPECT_TRUE(ausgeloest.empty());
    // Bit 261 belongs to contact 262, since the images count from 0.
    EXPECT_FALSE(vb::GetBit(g.BufRM, 261));
    // Accessory 300 + 1 is beyond MaxMag: only the contact part.
    kontakt(601, 1);
    // 0x04B4 = 1204, and 1204 / 4 = 301 with direction 0, so the contact is 2 * 301 - 1 = 601.
    empfangen("4A FA 04 B4");
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(ausgeloest, std::vector<int>({601}));
    // Low part 0: accessory 0 (the edit buffer) and a contact below 1.
    empfangen("4A 4B 00 01");
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(ausgeloest.size(), 1u);
    // Above Max_KontNr but within the table: not triggered.
    g.Max_KontNr = 600;
    empfangen("4A FA 04 B4");
    EXPECT_EQ(ausgeloest.size(), 1u);
}

TEST_F(Reports, ContactReportsAbove512)
{
    kontakt(641, 1);
    // The number is built as for accessories, with 512 added: 0x0104 / 4 = 65, and 512 + 2 * 65 -
    // 1 = 641 for direction 0. Direction 1 gives 642.
    empfangen("4B 4E 01 04");
    EXPECT_EQ(ausgeloest, std::vector<int>({641}));
    EXPECT_TRUE(gesetzt(641));
    EXPECT_TRUE(meldungen.empty());
    // Direction 1 reports the even contact and releases the odd detector.
    Kont_Satz& melder = kontakt(641, 4);
    kontakt(642, 4);
    empfangen("4B 4F 01 05");
    EXPECT_EQ(ausgeloest.back(), 642);
    EXPECT_EQ(melder.Stat, Kont_Frei);
    EXPECT_EQ(G().Kont_Tab(642).KontArt, 1);
    // Direction 0 releases the even detector and reports the odd one.
    Kont_Satz& zweiter = kontakt(642, 4);
    kontakt(641, 1);
    empfangen("4B 4E 01 04");
    EXPECT_EQ(ausgeloest.back(), 641);
    EXPECT_EQ(zweiter.Stat, Kont_Frei);
}

TEST_F(Reports, ContactReportBeyondTheLimitShowsTheBoxAndTriggersNothing)
{
    G().Max_KontNr = 512;
    port.answerMsgBox(vb::vbOK);
    // 0x0004 / 4 = 1 with direction 0 is contact 512 + 1 = 513, one above the limit set here.
    empfangen("4B 4F 00 04");
    EXPECT_TRUE(ausgeloest.empty());
    EXPECT_EQ(port.last().title, QStringLiteral("FEHLER"));
    EXPECT_EQ(port.last().prompt,
              QStringLiteral("Höchste Kontaktnummer in Initialisierung ist in zu klein für\n\r                ****  "
                             "Kontakt-Nr. 513  ****\n\rÄnderungen im Initialisierungsfenster sind notwendig!"));
    EXPECT_EQ(port.last().style, vb::vbCritical | vb::vbOKOnly | vb::vbSystemModal);
}

TEST_F(Reports, FeedbackWritesTheLocoBesideTheContactAndTriggersIt)
{
    Kont_Satz& c = kontakt(661, 3);
    c.Loco = 12;
    // The data are the point 5, the loco number 0x012C = 300 and a closing 0. Point 5 stands for
    // contact 656 + 5 = 661.
    empfangen("89 A1 05 01 2C 00");
    EXPECT_EQ(c.Loco, 300);
    // The label hook gets mode 1 with the old loco first and mode 2 with the new one after it. The
    // old number has to be passed on before Loco is overwritten.
    EXPECT_EQ(beschriftet, (std::vector<std::array<int, 3>>{{1, 12, 6610}, {2, 300, 6610}}));
    EXPECT_EQ(ausgeloest, std::vector<int>({661}));
    EXPECT_TRUE(gesetzt(661));
    beschriftet.clear();
    // Point 0x14 = 20 reaches the same contact 661 by the other range, 641 + 20.
    empfangen("89 9A 14 00 07 00");
    EXPECT_EQ(c.Loco, 7);
    EXPECT_EQ(beschriftet, (std::vector<std::array<int, 3>>{{1, 300, 6610}, {2, 7, 6610}}));
    EXPECT_EQ(ausgeloest, std::vector<int>({661, 661}));
    // A loco above MaxLok: the label stays, the contact is triggered.
    beschriftet.clear();
    // 0x0300 is loco 768, above the MaxLok of 400.
    empfangen("89 9E 14 03 00 00");
    EXPECT_EQ(c.Loco, 7);
    EXPECT_TRUE(beschriftet.empty());
    EXPECT_EQ(ausgeloest.size(), 3u);
}

TEST_F(Reports, FeedbackPointsMapOntoContacts657To768)
{
    // Bit 7 of the point is dropped, so 0x81 counts as 1. The points up to 16 give 656 plus the
    // point, and those from 17 give 641 plus the point: 16 becomes 672, 17 becomes 658 and 127
    // becomes 768.
    const std::pair<int, int> faelle[] = {{0x81, 657}, {0, 656}, {16, 672}, {17, 658}, {32, 673}, {127, 768}};
    for (const auto& [punkt, k] : faelle) {
        SCOPED_TRACE(punkt);
        QByteArray rahmen = dxBytes("89 00");
        rahmen.append(char(punkt)).append(char(0)).append(char(7)).append(char(0));
        rahmen[1] = char(0x89 ^ punkt ^ 7);
        ankommen(rahmen);
        Dimax_Input();
        EXPECT_EQ(ausgeloest.back(), k);
        EXPECT_EQ(G().Kont_Tab(k).Loco, 7);
    }
}

TEST_F(Reports, FeedbackPointBeyondTheTableDoesNothing)
{
    auto& g = G();
    // The table now ends one contact short of 661, while Max_KontNr still allows 768. The trace
    // line names the contact even though nothing is written or triggered.
    g.Kont_Tab.redim(660);
    traceEin();
    empfangen("89 A1 05 01 2C 00");
    EXPECT_TRUE(ausgeloest.empty());
    EXPECT_TRUE(beschriftet.empty());
    EXPECT_EQ(g.BufRM, QByteArray(2 * g.MaxRM, '\0'));
    EXPECT_TRUE(traceZeilen().last().contains(QStringLiteral("Kontakt=661")));
    // Within the table but beyond the images: the same.
    g.Kont_Tab.redim(768);
    // 80 bytes hold 640 bits, too few for contact 661, so the size of the image is a limit of its
    // own beside the table.
    g.BufRM = QByteArray(80, '\0');
    empfangen("89 A1 05 01 2C 00");
    EXPECT_TRUE(ausgeloest.empty());
}

} // namespace
} // namespace kvl::testing
