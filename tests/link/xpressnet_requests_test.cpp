// XpressNet request builders and the speed-step coding.

#include "link_fixture.h"

#include "kvl2001/link/xpressnet_requests.h"

namespace kvl::testing {
namespace {

// The result slot starts as the code itself, so a code the encoder does not touch comes back
// unchanged, as 29 does in mode 1.
int16_t kodieren(int code, int modus)
{
    int16_t c = static_cast<int16_t>(code);
    int16_t m = static_cast<int16_t>(modus);
    int16_t e = c;
    Lenz_FS_Kodieren(0, c, m, e);
    return e;
}

// No step is negative, so a returned -7 shows that the decoder wrote nothing into its result.
int16_t dekodieren(int byte, int modus, int16_t vorher = -7)
{
    int16_t b = static_cast<int16_t>(byte);
    int16_t m = static_cast<int16_t>(modus);
    int16_t e = vorher;
    Lenz_FS_Dekodieren(0, b, m, e);
    return e;
}

// The standard 5-bit layout: v = step + 3, byte = v \ 2 + 16 * (v And 1).
int erwartetesByte(int stufe)
{
    // Step 1 gives v = 4 and byte 2, step 2 gives v = 5 and byte 2 + 16 = 18, step 28 gives v = 31
    // and byte 31.
    const int v = stufe + 3;
    return v / 2 + 16 * (v & 1);
}

TEST_F(LinkTest, EveryStepOfTheTwentySevenAndTwentyEightStepModesCodesBothWays)
{
    for (int version : {2, 3}) {
        L().Lenz_Version = static_cast<int16_t>(version);
        for (int modus : {1, 2}) {
            const int hoechste = modus == 1 ? 27 : 28;
            for (int stufe = 1; stufe <= hoechste; ++stufe) {
                // The encoder takes step + 1, because codes 0 and 1 pass as they are, but the
                // decoder returns the step: code 2, byte 2, step 1.
                const int byte = kodieren(stufe + 1, modus);
                EXPECT_EQ(byte, erwartetesByte(stufe)) << "v" << version << " mode " << modus << " step " << stufe;
                EXPECT_EQ(dekodieren(byte, modus), stufe) << "v" << version << " mode " << modus << " step " << stufe;
                // The direction bit of the frame is masked off.
                EXPECT_EQ(dekodieren(byte | 128, modus), stufe);
            }
            EXPECT_EQ(kodieren(0, modus), 0);
            EXPECT_EQ(kodieren(1, modus), 1);
        }
        EXPECT_EQ(kodieren(29, 1), 29);  // beyond 27 steps: unchanged
        // Worked back, 0x10 is v = 1 and 0x11 is v = 3, both below the 4 of step 1; 0x1F is v =
        // 31, step 28, which mode 1 does not have.
        EXPECT_EQ(dekodieren(0x10, 2), -7);
        EXPECT_EQ(dekodieren(0x11, 2), -7);
        EXPECT_EQ(dekodieren(0x1F, 1), -7);
        EXPECT_EQ(dekodieren(0x01, 2), 0);
    }
}

TEST_F(LinkTest, FourteenAndOneTwentyEightStepModesPassTheCode)
{
    L().Lenz_Version = 3;
    EXPECT_EQ(kodieren(6, 0), 6);
    EXPECT_EQ(kodieren(101, 3), 101);
    EXPECT_EQ(dekodieren(0x01, 0), 0);
    EXPECT_EQ(dekodieren(0x06, 0), 5);
    EXPECT_EQ(dekodieren(0xE5, 3), 100);  // the encoder sends step + 1
    EXPECT_EQ(dekodieren(0x00, 3), 0);
    L().Lenz_Version = 1;
    // Under version 2 or 3 this code would be step 19, v = 22 and byte 11.
    EXPECT_EQ(kodieren(20, 2), 20);
}

TEST_F(LinkTest, VersionThreeAddressBytes)
{
    EXPECT_EQ(Lenz_AdresseHoch(3), 0x00);
    EXPECT_EQ(Lenz_AdresseNiedrig(3), 0x03);
    EXPECT_EQ(Lenz_AdresseHoch(99), 0x00);
    // From 100 up the high byte carries 0xC0 as well: 300 is 0x012C and gives C1 2C.
    EXPECT_EQ(Lenz_AdresseHoch(100), 0xC0);
    EXPECT_EQ(Lenz_AdresseNiedrig(100), 100);
    EXPECT_EQ(Lenz_AdresseHoch(300), 0xC1);
    EXPECT_EQ(Lenz_AdresseNiedrig(300), 0x2C);
    EXPECT_EQ(Lenz_AdresseHoch(1000), 0xC3);
    EXPECT_EQ(Lenz_AdresseNiedrig(1000), 0xE8);
}

TEST_F(LinkTest, FeedbackRequestAsksTheHalfOfTheContact)
{
    station(7);
    // With eight contacts to a module, 13 is the fifth of the second one and asks for its upper
    // half (81); 9 is the first and asks for 80.
    int16_t k = 13;
    Lenz_RM_Anfrage(k);
    k = 9;
    Lenz_RM_Anfrage(k);
    ASSERT_TRUE(framesArrive(2));
    EXPECT_EQ(sim->hexFrames(), hexList({"42 01 81 C2", "42 01 80 C3"}));
}

TEST_F(LinkTest, LokHolenAsksOnlyForLocosDrivenElsewhereAndKeepsTheBuffer)
{
    auto& g = G();
    g.MaxLok = 400;
    g.Lok_Tab.redimPreserve(g.MaxLok);
    station(7);
    L().Lenz_Version = 3;
    for (int i = 0; i <= 10; ++i)
        g.Lenz_Buf(i) = static_cast<int16_t>(i + 1);
    int16_t lok = 300;
    Lenz_Lok_Holen(lok);  // refresh flag off: nothing
    g.Lok_Tab(300).Abfragen = -1;
    Lenz_Lok_Holen(lok);
    ASSERT_TRUE(framesArrive(1));
    EXPECT_EQ(sim->hexFrames(), hexList({"E3 00 C1 2C 0E"}));
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(g.Lenz_Buf(i), i + 1) << i;
    EXPECT_EQ(g.Lenz_LokAnfrage, 300);
}

TEST_F(LinkTest, LokinfoRefusesHighLocosBeforeVersionThree)
{
    station(7);
    L().Lenz_Version = 2;
    Lenz_Lokinfo(100);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral(" 28: Interface <-> PC OK? ( 28)"));
    // The list of a single frame below also proves that the call for 100 sent nothing.
    Lenz_Lokinfo(50);
    ASSERT_TRUE(framesArrive(1));
    EXPECT_EQ(sim->hexFrames(), hexList({"A2 32 00 90"}));
    EXPECT_EQ(L().Antwort_Status, -1);
}

} // namespace
} // namespace kvl::testing
