/*
 * Checks the settings text of the form rate, parity, data bits, stop bits, first in the parser and
 * then in the control that uses it. The parser answers a bad text with an empty optional, while
 * the control turns it into run-time error 380 and keeps its former text. The last test sends
 * values just outside the range to the control's other properties and expects the matching error.
 * No port is opened, so the tests need no device.
 */
#include "platform/serial_control.h"
#include "platform/serial_settings.h"
#include "platform/vb_error.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vb::SerialSettings;
using P = SerialSettings::Parity;
using S = SerialSettings::StopBits;

// One accepted text with the fields it must parse to; the text also labels the case in a failure
// message.
struct ValidCase {
    const char* text;
    SerialSettings expected;
};

TEST(SerialSettings, ParsesTheTextsOfEveryStationType)
{
    // Besides the plain forms, the table holds capital parity letters, 1.5 stop bits and blanks
    // around each field, all of which are accepted.
    const ValidCase cases[] = {
        {"2400,n,8,2", {2400, P::None, 8, S::Two}},
        {"9600,n,8,1", {9600, P::None, 8, S::One}},
        {"19200,n,8,1", {19200, P::None, 8, S::One}},
        {"57600,n,8,1", {57600, P::None, 8, S::One}},
        {"115200,N,8,1", {115200, P::None, 8, S::One}},
        {"4800,e,7,1", {4800, P::Even, 7, S::One}},
        {"1200,O,5,1.5", {1200, P::Odd, 5, S::OneAndHalf}},
        {"300,m,6,2", {300, P::Mark, 6, S::Two}},
        {"110,s,8,1", {110, P::Space, 8, S::One}},
        {" 2400 , n , 8 , 2 ", {2400, P::None, 8, S::Two}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = vb::parseSerialSettings(QString::fromLatin1(c.text));
        // ASSERT leaves the test here, because the next line reads the value and an empty optional
        // has none.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
    }
}

TEST(SerialSettings, RejectsMalformedTexts)
{
    // Each text breaks one rule: the number of fields, the rate, the parity, the data bits, the
    // stop bits or the separator. 24OO is written with two letters O, and 1.0 is refused although
    // 1 is valid, so stop bits are matched as text and not as a number.
    const char* cases[] = {
        "",
        "2400",
        "2400,n,8",
        "2400,n,8,2,1",
        ",n,8,2",
        "2401,n,8,2",     // not a rate of the control
        "0,n,8,1",
        "-2400,n,8,1",
        "2400.5,n,8,1",
        "24OO,n,8,1",
        "99999999,n,8,1",
        "2400,x,8,1",
        "2400,,8,1",
        "2400,no,8,1",
        "2400,n,4,1",     // no four-bit mode below us
        "2400,n,9,1",
        "2400,n,,1",
        "2400,n,8,0",
        "2400,n,8,3",
        "2400,n,8,1.0",
        "2400;n;8;2",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(vb::parseSerialSettings(QString::fromLatin1(text)).has_value());
    }
}

TEST(SerialControlSettings, InvalidTextRaises380AndKeepsTheOldText)
{
    vb::SerialControl com;
    // A new control starts with this text before anything is set.
    EXPECT_EQ(com.settings(), "9600,n,8,1");
    com.setSettings("2400,n,8,2");
    EXPECT_EQ(com.settings(), "2400,n,8,2");
    try {
        com.setSettings("2400,n,8");
        // FAIL leaves the test at once, so a missing error is not hidden by the checks that
        // follow.
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 380);
        EXPECT_EQ(e.description(), "Invalid property value");
    }
    // Compared with the text set above, not with the default: a refused text must not reset the
    // control.
    EXPECT_EQ(com.settings(), "2400,n,8,2");
}

TEST(SerialControlSettings, PropertiesRejectOutOfRangeValues)
{
    vb::SerialControl com;
    // The setter is stored as a call, so the table can be built without raising; the error comes
    // only when the loop runs it.
    struct Case {
        const char* what;
        std::function<void()> set;
        int error;
    };
    // The values lie just beyond a limit, such as 0 and 256 for a port range of 1 to 255. Port
    // numbers have their own error 8002, the rest share 380. The buffer counts can be set to 0,
    // which clears them, but not to 1.
    const Case cases[] = {
        {"CommPort 0", [&] { com.setCommPort(0); }, 8002},
        {"CommPort 256", [&] { com.setCommPort(256); }, 8002},
        {"Handshaking -1", [&] { com.setHandshaking(-1); }, 380},
        {"Handshaking 4", [&] { com.setHandshaking(4); }, 380},
        {"RThreshold -1", [&] { com.setRThreshold(-1); }, 380},
        {"SThreshold -1", [&] { com.setSThreshold(-1); }, 380},
        {"InputLen -1", [&] { com.setInputLen(-1); }, 380},
        {"InputMode 2", [&] { com.setInputMode(2); }, 380},
        {"InBufferSize 0", [&] { com.setInBufferSize(0); }, 380},
        {"OutBufferSize 0", [&] { com.setOutBufferSize(0); }, 380},
        {"CTSTimeout -1", [&] { com.setCtsTimeout(-1); }, 380},
        {"InBufferCount 1", [&] { com.setInBufferCount(1); }, 380},
        {"OutBufferCount 1", [&] { com.setOutBufferCount(1); }, 380},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.set();
            ADD_FAILURE() << "no error";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
    // All cases share one control, so these values also show that the refused calls left it
    // unchanged.
    EXPECT_EQ(com.commPort(), 1);
    EXPECT_EQ(com.handshaking(), vb::comNone);
    // The upper limits themselves are accepted: port 255 and handshake mode 3.
    com.setCommPort(255);
    com.setHandshaking(vb::comRTSXOnXOff);
    EXPECT_EQ(com.commPort(), 255);
    EXPECT_EQ(com.handshaking(), 3);
}

} // namespace
