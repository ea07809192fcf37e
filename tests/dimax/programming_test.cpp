// Programming answers of the DIMAX central for the decoder window, and its
// report of a parity error.

#include "dimax_fixture.h"

#include "platform/vb_clock.h"

namespace kvl::testing {
namespace {

// Decoder answers are taken while LoDec_Aktiv is -1, so SetUp() opens the window that way and
// records each CV number shown. The cases then read the stored value and four link flags.
// flagsSetzen() fills these flags with one known value beforehand, so that a dropped answer can be
// told from one that writes them.
class Programming : public DimaxTest {
protected:
    void SetUp() override
    {
        DimaxTest::SetUp();
        dimaxStation();
        L().LoDec_Aktiv = -1;
        frmLoDec().Anz_CVs = [this](int16_t& nr) { gezeigt.push_back(nr); };
    }
    // CV_FehlerNr, CV_Antwort, CV_LeseOK, CV_Gelesen.
    std::vector<int> flags() const
    {
        const Link_Daten& l = L();
        return {l.CV_FehlerNr, l.CV_Antwort, l.CV_LeseOK, l.CV_Gelesen};
    }
    void flagsSetzen(int16_t wert)
    {
        Link_Daten& l = L();
        l.CV_FehlerNr = l.CV_Antwort = l.CV_LeseOK = l.CV_Gelesen = wert;
    }
    std::vector<int> gezeigt;
};

TEST_F(Programming, ValueAndFailureOfOneCv)
{
    // The data are status 0x10, the CV number counted from 0, the value and the marker 100. Number
    // 6 therefore means CV 7, which gets the value 3.
    empfangen("80 F5 04 10 06 03 64");
    EXPECT_EQ(G().CV_Werte(7), 3);
    EXPECT_EQ(L().CV_WertText, QStringLiteral("3"));
    EXPECT_EQ(flags(), std::vector<int>({0, -1, -1, -1}));
    EXPECT_EQ(gezeigt, std::vector<int>({7}));
    // Only bits 2 to 4 of the status count.
    empfangen("80 09 04 F3 1C 06 64");
    EXPECT_EQ(G().CV_Werte(29), 6);
    // Status 4 is a failure. So is 0x03 below, whose bits 2 to 4 are all 0. CV_FehlerNr then takes
    // the CV number, the other flags go to 0, and the value read earlier stays.
    empfangen("80 E2 04 04 06 00 64");
    EXPECT_EQ(flags(), std::vector<int>({7, 0, 0, 0}));
    flagsSetzen(-1);
    empfangen("80 E5 04 03 06 00 64");
    EXPECT_EQ(flags(), std::vector<int>({7, 0, 0, 0}));
    EXPECT_EQ(G().CV_Werte(7), 3);
}

TEST_F(Programming, AnswersThatAreDropped)
{
    // All check bytes are right. 0xFF would be CV 256, one past the highest accepted, and code
    // 0x82 = 130 is not among the codes 128, 132 and 136 that are taken.
    const struct {
        const char* name;
        int16_t fenster;
        const char* rahmen;
    } faelle[] = {
        {"window closed", 0, "80 F5 04 10 06 03 64"},
        {"marker not 100", -1, "80 F2 04 10 06 03 63"},
        {"CV 256", -1, "80 0A 04 10 FF 05 64"},
        {"error code window closed", 0, "80 6E 02 88 64"},
        {"error code marker not 100", -1, "80 69 02 88 63"},
        {"error code not taken", -1, "80 64 02 82 64"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        L().LoDec_Aktiv = f.fenster;
        // 5 is a value that neither success nor failure of CV 7 writes, so any access to the flags
        // shows.
        flagsSetzen(5);
        G().CV_Werte(7) = 0;
        empfangen(f.rahmen);
        EXPECT_EQ(flags(), std::vector<int>({5, 5, 5, 5}));
        EXPECT_EQ(G().CV_Werte(7), 0);
    }
    EXPECT_TRUE(gezeigt.empty());
}

TEST_F(Programming, ErrorCodesOfTheCentral)
{
    for (int code : {128, 132, 136}) {
        QByteArray r;
        r.append(char(0x80)).append(char(0x80 ^ 2 ^ code ^ 100)).append(char(2)).append(char(code)).append(char(100));
        ankommen(r);
        Dimax_Input();
        EXPECT_EQ(L().CV_FehlerNr, code);
    }
    empfangen("80 6E 02 88 64");
    EXPECT_EQ(L().CV_FehlerNr, 136);
}

TEST_F(Programming, OtherStatusRestartsTheLink)
{
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    G().Betriebs_Flags[0] = 5;
    flagsSetzen(5);
    // 0x0C & 0x1C = 0x0C is neither success nor one of the failure values above. The link is
    // started again with a Go (10 10), and the CV flags are left alone.
    empfangen("80 EA 04 0C 06 00 64");
    EXPECT_EQ(gesendet(1), hexList({"10 10"}));
    EXPECT_NE(G().Betriebs_Flags[0], 5);
    EXPECT_EQ(flags(), std::vector<int>({5, 5, 5, 5}));
}

TEST_F(Programming, ParityErrorAtTheCentralShowsTheHintAndSendsGo)
{
    empfangen("20 24 01 05");
    EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("Parityfehler bei Übertragung!"));
    EXPECT_EQ(gesendet(1), hexList({"10 10"}));
    // The Go is left in the command buffer as its header 0x10 = 16.
    EXPECT_EQ(G().Dimax_Buf(0), 16);
}

} // namespace
} // namespace kvl::testing
