// The station families and the serial port: the line settings each station
// type runs at, the link constants, and no port at all.

#include "link_fixture.h"

#include "kvl2001/link/family.h"

namespace kvl::testing {
namespace {

// A table of station types checks which line settings, receive threshold and light and direction
// constants follow from type, syntax and baud text. Each row goes through station,
// Interf_Einstellen and Port_Steuern, then sends one frame, and the simulator reports the settings
// under which it arrived. Further tests on the plain fixture cover the family rule, work without a
// port, and opening, pausing and closing. The order matters: Interf_Einstellen reads the type, the
// version and the port number, so these are set before it.
struct LineCase {
    int digSys;
    int16_t ibSyntax;
    const char* baudZahl;
    sim::LineSettings line;
    int rThreshold;  // -1: as it was
    int16_t lichtEin;
    int16_t richtungVor;
};

class FamilyPortTest : public LinkTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(FamilyPortTest, OpensThePortWithTheFamilysLineSettings)
{
    const LineCase c = GetParam();
    auto& g = G();
    // Four modules of two bytes each give the 6050 rows their threshold of 8.
    g.MaxRM_real = 4;
    g.BaudZahl = QString::fromLatin1(c.baudZahl);
    station(c.digSys, c.ibSyntax, false);
    // No row expects 7 as its own threshold, so finding it afterwards shows that the family left
    // the setting alone.
    frmKVL().trfCom.setRThreshold(7);
    Interf_Einstellen();
    // A start value other than 0 makes the result 0 visible as written by the call.
    int16_t r = -5;
    Port_Steuern(QStringLiteral("o"), r);
    EXPECT_EQ(r, 0);
    ASSERT_TRUE(frmKVL().trfCom.portOpen());
    // One whole frame of the family, so the simulator takes it.
    const Familie fam = Familie_Aktuell();
    frmKVL().trfCom.output(fam == Familie::XpressNet ? QByteArray("\x80\x80", 2)
                           : fam == Familie::Dimax   ? QByteArray("\x10\x10", 2)
                           : fam == Familie::P50X    ? QByteArray("X\xC8", 2)
                                                     : QByteArray(1, char(0x60)));
    ASSERT_TRUE(framesArrive(1));
    // Compares what the line really carried, not merely the text held by the port object.
    EXPECT_EQ(sim->frames()[0].line, c.line) << "type " << c.digSys;
    EXPECT_EQ(frmKVL().trfCom.rThreshold(), c.rThreshold < 0 ? 7 : c.rThreshold);
    EXPECT_EQ(L().Licht_Ein, c.lichtEin);
    EXPECT_EQ(L().Richtung_Vor, c.richtungVor);
    // The baud rate in force can differ from the text: type 1 has "9600" but runs at 2400.
    EXPECT_EQ(g.Baud_Wert, float(c.line.baud));
}

// Types 1 and 2 run at 2400 whatever the baud text says. Types 4 to 6 change family with the
// syntax, and with it their threshold; type 6 differs from 5 by its single stop bit.
INSTANTIATE_TEST_SUITE_P(
    EveryType, FamilyPortTest,
    ::testing::Values(LineCase{1, 0, "9600", {2400, 'n', 8, 2}, 8, 16, 0},
                      LineCase{2, -1, "19200", {2400, 'n', 8, 2}, 8, 16, 0},
                      LineCase{3, 0, "9600", {9600, 'n', 8, 1}, 2, 32, 64},
                      LineCase{4, 0, "2400", {2400, 'n', 8, 2}, 8, 16, 0},
                      LineCase{4, -1, "19200", {19200, 'n', 8, 2}, 1, 16, 0},
                      LineCase{5, 0, "2400", {2400, 'n', 8, 2}, 8, 16, 0},
                      LineCase{5, -1, "19200", {19200, 'n', 8, 2}, -1, 16, 0},
                      LineCase{6, 0, "2400", {2400, 'n', 8, 1}, 8, 16, 0},
                      LineCase{6, -1, "19200", {19200, 'n', 8, 1}, -1, 16, 0},
                      LineCase{7, 0, "9600", {9600, 'n', 8, 1}, 2, 32, 64},
                      LineCase{8, 0, "19200", {19200, 'n', 8, 1}, 2, 32, 64},
                      LineCase{9, 0, "19200", {19200, 'n', 8, 1}, 2, 32, 64},
                      LineCase{10, 0, "57600", {57600, 'n', 8, 1}, 2, 32, 64},
                      LineCase{11, 0, "9600", {9600, 'n', 8, 1}, 2, 0, 128}));

// The syntax decides only for types 4 to 6, which are therefore asked with both values. Numbers
// outside 1 to 11, here 0 and 12, give no family.
TEST_F(LinkTest, FamilyRuleCoversEveryTypeAndSyntax)
{
    EXPECT_EQ(Familie_Von(1, -1), Familie::M6050);
    EXPECT_EQ(Familie_Von(2, 0), Familie::M6050);
    for (int t : {3, 7, 8, 9, 10})
        EXPECT_EQ(Familie_Von(static_cast<int16_t>(t), -1), Familie::XpressNet);
    for (int t : {4, 5, 6}) {
        EXPECT_EQ(Familie_Von(static_cast<int16_t>(t), -1), Familie::P50X);
        EXPECT_EQ(Familie_Von(static_cast<int16_t>(t), 0), Familie::M6050);
    }
    EXPECT_EQ(Familie_Von(11, 0), Familie::Dimax);
    EXPECT_EQ(Familie_Von(0, 0), Familie::Keine);
    EXPECT_EQ(Familie_Von(12, -1), Familie::Keine);
}

TEST_F(LinkTest, XpressNetVersionThreeTakesItsOwnLightValue)
{
    station(7, 0, false);
    // Has to be set before Interf_Einstellen, which picks the light value: 16 here, against 32 for
    // type 7 in the table.
    L().Lenz_Version = 3;
    Interf_Einstellen();
    EXPECT_EQ(L().Licht_Ein, 16);
    EXPECT_TRUE(frmKVL().DokMen[2].enabled());
    EXPECT_TRUE(frmKVL().OptMen[7].visible());
}

TEST_F(LinkTest, WithoutAPortNothingIsConfiguredOrSent)
{
    auto& g = G();
    station(7, 0, false);
    g.ComPortNr = 0;
    const QString vorher = frmKVL().trfCom.settings();
    Interf_Einstellen();
    EXPECT_EQ(frmKVL().trfCom.settings(), vorher);
    // The threshold is set even without a port; only the line settings stay as they were.
    EXPECT_EQ(frmKVL().trfCom.rThreshold(), 2);
    // Puts a frame into the buffer, so that Befehl_senden has something it could send.
    g.Lenz_Buf(0) = 0x21;
    g.Lenz_Buf(1) = 0x81;
    Befehl_senden();
    Interf_Input();
    sim::runEventsFor(30);
    EXPECT_TRUE(sim->received().isEmpty());
}

TEST_F(LinkTest, PortControlPausesContinuesAndIgnoresOtherTexts)
{
    station(1, 0, false);
    int16_t r = -1;
    // An unknown text still sets the result to 0 but leaves the port closed.
    Port_Steuern(QStringLiteral("X"), r);
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(frmKVL().trfCom.portOpen());
    Port_Steuern(QStringLiteral("O"), r);
    EXPECT_TRUE(frmKVL().trfCom.portOpen());
    // Serves as a marker that the second "O" must not disturb.
    L().Lenz_Version = 2;
    Port_Steuern(QStringLiteral("O"), r);  // open already: nothing changes
    EXPECT_EQ(L().Lenz_Version, 2);
    // Switched on first, so that the pause can be seen to switch it off.
    frmKVL().trmPrLok.setEnabled(true);
    Port_Steuern(QStringLiteral("po"), r);
    EXPECT_FALSE(frmKVL().trfCom.portOpen());
    EXPECT_FALSE(frmKVL().trmPrLok.enabled());
    Port_Steuern(QStringLiteral("PC"), r);
    EXPECT_TRUE(frmKVL().trfCom.portOpen());
    Port_Steuern(QStringLiteral("c"), r);
    EXPECT_FALSE(frmKVL().trfCom.portOpen());
    EXPECT_EQ(r, 0);
}

TEST_F(LinkTest, PortThatCannotOpenIsReportedAndCancelEndsWithTwo)
{
    station(1, 0, false);
    // The device does not exist, so opening fails both times: the first box is answered with
    // Retry, the second with Cancel, which gives the result 2.
    vb::mapSerialPort(linkPort, QStringLiteral("/dev/kvl-no-such-device"));
    port.answerMsgBox(vb::vbRetry);
    port.answerMsgBox(vb::vbCancel);
    int16_t r = 0;
    Port_Steuern(QStringLiteral("O"), r);
    EXPECT_EQ(r, 2);
    EXPECT_FALSE(frmKVL().trfCom.portOpen());
    ASSERT_EQ(port.asked().size(), 2u);
    // The low four bits of the style hold the choice of buttons; the mask drops the icon bits.
    EXPECT_EQ(port.asked()[0].style & 0xF, vb::vbRetryCancel);
}

} // namespace
} // namespace kvl::testing
