// The P50X answers over the pseudo-terminal: each queued command goes out,
// the simulator answers with the bytes of a case, and the parser's effects
// on locos, accessories, feedback images, the station state and the trace
// are checked. Also the event bits and the station information labels.

#include "link_fixture.h"

#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/forms/frm_station_info.h"
#include "kvl2001/link/p50x_answers.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/p50x_status.h"
#include "kvl2001/link/track_power.h"
#include "kvl2001/services/apply_settings.h"
#include "kvl2001/services/trace_files.h"
#include "platform/win1252.h"

#include <QFile>

#include <tuple>

namespace kvl::testing {
namespace {

// Runs command and answer exchanges against a simulated station and checks what the parser leaves
// behind in the globals G() and L(), the forms and the trace. An exchange primes the simulator,
// files a command, starts sending and then runs events until IBstack is empty and IB_Antwort_Offen
// is 0. Unsent commands wait in Cmdstack, while loco and sensor numbers travel beside them in
// Locostack and Senstack and have to leave together with their command. State carries over between
// the exchanges of one test, so their order matters. The last tests close the gate by hand and
// call the event and window functions directly.
QByteArray bytes(std::initializer_list<int> b)
{
    QByteArray a;
    for (int x : b)
        a.append(char(x));
    return a;
}

// Fixture with one defined loco, 300, and recorders in place of the user interface hooks. The
// recorders add up over a whole test, so an expected count includes the calls of earlier exchanges
// unless the test clears it.
class P50XAnswerTest : public LinkTest {
protected:
    void SetUp() override
    {
        // The base comes first because the simulator, forms and hooks used below belong to it.
        LinkTest::SetUp();
        auto& g = G();
        // Locos above 80, accessories above 256, contacts above 64.
        g.DigSysNr = 5;
        // These limits decide which numbers the answers may touch: 500 as a loco and 401 as an
        // accessory are out of range in the tests below, and 128 contacts at 16 per module leave 9
        // as an illegal module number.
        g.MaxLok = 400;
        g.MaxMag = 400;
        g.Max_KontNr = 128;
        int16_t modus = 0;
        // Called after the limits are in place, so that the settings are applied with the values
        // of this fixture.
        Einstellungen_Anwenden(modus, 0);
        station(5, -1);
        auto& l = L();
        // Flags here follow the Basic convention: -1 is set, 0 is clear.
        l.IB_Bereit = -1;
        g.Betriebs_Flags[0] = -1;
        // Milliseconds an owed answer may take. The timeout tests build on it: 100 ms is within
        // the bound, 500 ms is beyond it.
        g.Com_Timeout = 400;
        frmKVL().trfCom.setRThreshold(1);
        frmKVL().trmTimer1.setEnabled(true);
        Lok_Satz& lok = g.Lok_Tab(300);
        lok.Definiert = -1;
        // The step range matters for XLokSts, which checks the reported step against it; the cases
        // with 14 and 15 sit on both sides of the upper limit.
        lok.MinStufe = 1;
        lok.MaxStufe = 14;
        lok.Fahrtrichtung = 1;
        // The lambdas capture this fixture and write to its members, so they may be called only
        // while the fixture object lives.
        auto& h = linkHooks();
        h.Richtungspfeile_Lok = [this](int16_t& lok, int16_t& r) { pfeile.push_back({lok, r}); };
        h.Lokleiste_Stand = [this](int16_t& lok, int16_t& s, int16_t& r) { leiste.push_back({lok, s, r}); };
        h.Fahrpult_Anzeigen = [this](int16_t& s) { fahrpult.push_back(s); };
        h.Magn_Rueckmeldung = [this](int16_t m, int16_t s, int16_t c) { magnete.push_back({m, s, c}); };
        h.RM_Uebernehmen = [this] { ++uebernommen; };
        h.Anz_Fkt = [this] { ++fktPanel; };
        frmKVL().picNotaus.onClick([this] { ++notaus; });
        frmNotaus().sevNotGo.onClick([this] { ++go; });
        // The flag is set before the trace is switched on; the tests read the file it writes
        // through trace().
        g.TraceInOut = -1;
        TraceInOut_Einschalten();
    }
    void TearDown() override
    {
        // Undoes the last step of SetUp first, while the base fixture is still up.
        TraceInOut_Ausschalten();
        LinkTest::TearDown();
    }

    // Files the command, lets the simulator answer with `antwort` and waits
    // until the answer has been dispatched.
    bool austausch(const QString& befehl, int16_t nr, const QByteArray& antwort)
    {
        // The answer is keyed by the command's first byte and has to be queued before sending, or
        // the simulator would not have it ready when the frame arrives.
        sim->queueAnswer(Asc(befehl), antwort);
        IB_Befehl_Ablegen(befehl, nr);
        IB_Senden();
        // Both conditions are needed: an empty IBstack alone does not say that the answer has been
        // dealt with. The result is false after 5 seconds, which is why callers wrap the call in
        // ASSERT_TRUE.
        return sim::waitUntil([] { return L().IBstack.empty() && L().IB_Antwort_Offen == 0; }, 5000);
    }

    // As austausch, with an XStatus filed behind the command while it is
    // outstanding.
    bool austauschMitWartendem(const QString& befehl, const QByteArray& antwort)
    {
        sim->queueAnswer(Asc(befehl), antwort);
        IB_Befehl_Ablegen(befehl, 0);
        IB_Senden();
        // Filed after sending, so the gate is already closed and the XStatus stays in Cmdstack. A
        // test can then see whether an error answer empties the queue: if it did not, the XStatus
        // would still be there.
        IB_Befehl_Ablegen(Chr(162), 0);
        return sim::waitUntil([] { return L().IBstack.empty() && L().IB_Antwort_Offen == 0; }, 5000);
    }

    // Returns the whole trace written so far in this test, not just the last exchange. A file that
    // cannot be opened gives an empty string, so a contains() check then fails instead of passing
    // unnoticed.
    QString trace()
    {
        QFile f(dataHome.path() + QStringLiteral("/KVL2001/KVLINOUT.DAT"));
        return f.open(QIODevice::ReadOnly) ? vb::fromWin1252(f.readAll()) : QString();
    }

    std::vector<std::pair<int, int>> pfeile;
    std::vector<std::tuple<int, int, int>> leiste;
    std::vector<int> fahrpult;
    std::vector<std::tuple<int, int, int>> magnete;
    int uebernommen = 0;
    int fktPanel = 0;
    int notaus = 0;
    int go = 0;
};

// Builds the XLok command with the address split low byte first: 300 becomes 44 and 1, since 1 *
// 256 + 44 = 300. On the line this is 58 80 2C 01 05 00, the leading 58 being the X prefix.
QString xlok(int lok) { return ByteText({128, lok & 255, lok / 256, 5, 0}); }

TEST_F(P50XAnswerTest, XLokStatusIsTracedWithTheLocoOfItsCommand)
{
    // The answer is a single status byte without a loco number, so the L#300 in the text has to
    // come from the number filed with the command. A status with no text of its own is traced as
    // its character, as with Q.
    const std::pair<int, const char*> cases[] = {
        {2, "L#300 Illegal Par. value"},
        {8, "L#300 Loco cmd buffer full"},
        {11, "L#300 No slot available"},
        {12, "L#300 Illegal Locnbr for this protocol"},
        {13, "L#300 Loco controlled by other device"},
        {65, "L#300 Cmd accepted but in Halt mode"},
        {66, "L#300 Cmd accepted but Power off"},
        {0x41 + 1, "L#300 Cmd accepted but Power off"},
        {'Q', "L#300 Q"},
    };
    for (const auto& [status, text] : cases) {
        ASSERT_TRUE(austausch(xlok(300), 300, bytes({status}))) << status;
        EXPECT_TRUE(trace().contains(QString::fromLatin1(text))) << text;
        // An entry left behind here would give the next loco answer the wrong number.
        EXPECT_TRUE(L().Locostack.empty());
    }
    // Status 0 means accepted; its number has to leave the stack just as it does after an error.
    ASSERT_TRUE(austausch(xlok(300), 300, bytes({0})));
    EXPECT_TRUE(L().Locostack.empty());
}

// One answer and the loco state expected after it. The field pfeile is the running total of arrow
// calls, not the calls of this one case.
struct StsCase {
    QByteArray antwort;
    int richtung, licht, stufe;
    size_t pfeile;
};

TEST_F(P50XAnswerTest, XLokStsSetsDirectionLightAndStep)
{
    // In the third byte 0x20 is forward and 0x10 is light, so 0x30 gives both. The fourth byte is
    // the step plus one: 6 gives step 5 and 14 gives 13. The order of the cases matters, because
    // the arrows are redrawn only when the direction differs from the one before: forward,
    // backward, forward gives 0, 1, 2, and the total then stays at 2.
    const StsCase cases[] = {
        {bytes({0, 9, 0x30, 6}), 1, -1, 5, 0},    // forward, light, step 5
        {bytes({0, 0, 0x00, 6}), -1, 0, 5, 1},    // backward: the arrows turn
        {bytes({0, 0, 0x20, 1}), 1, 0, 0, 2},     // below 2: stop
        {bytes({0, 0, 0x20, 15}), 1, 0, 1, 2},    // above the highest step: the lowest
        {bytes({0, 0, 0x20, 14}), 1, 0, 13, 2},
    };
    for (const StsCase& c : cases) {
        ASSERT_TRUE(austausch(ByteText({132, 44, 1}), 300, c.antwort));
        const Lok_Satz& lok = G().Lok_Tab(300);
        EXPECT_EQ(lok.Fahrtrichtung, c.richtung) << sim::StationSim::hex(c.antwort).toStdString();
        EXPECT_EQ(lok.FahrtrichtungAlt, c.richtung);
        EXPECT_EQ(lok.Licht, c.licht);
        EXPECT_EQ(lok.Fahrstufe, c.stufe);
        EXPECT_EQ(pfeile.size(), c.pfeile);
        EXPECT_EQ(G().AktLokNr, 300);
        EXPECT_TRUE(L().Locostack.empty());
    }
    // A first byte other than 0 is the whole answer, so the parser must not wait for the three
    // bytes that follow a 0.
    ASSERT_TRUE(austausch(ByteText({132, 44, 1}), 300, bytes({13})));
    EXPECT_TRUE(trace().contains(QStringLiteral("Loco # 300 already controlled by another device")));
    ASSERT_TRUE(austausch(ByteText({132, 44, 1}), 300, bytes({99})));
    EXPECT_TRUE(trace().contains(QStringLiteral("Unknown event byte of loco #  300:  99")));
}

TEST_F(P50XAnswerTest, XLokCfgStoresFormatAndStepsOfKnownLocosOnly)
{
    // After the status 0 come format, speed steps and two further bytes. Format 2 is traced as
    // DCC, and 28 goes into all three step fields.
    ASSERT_TRUE(austausch(ByteText({133, 44, 1}), 300, bytes({0, 2, 28, 7, 9})));
    const Lok_Satz& lok = G().Lok_Tab(300);
    EXPECT_EQ(lok.Datenformat, 2);
    EXPECT_EQ(lok.Fahrstufen, 28);
    EXPECT_EQ(lok.StufenCode, 28);
    EXPECT_EQ(lok.StufenCodeZentrale, 28);
    EXPECT_TRUE(trace().contains(QStringLiteral("Lok 300 = DCC")));
    EXPECT_TRUE(trace().contains(QStringLiteral("Speedsteps = 28")));
    EXPECT_TRUE(trace().contains(QStringLiteral("L#300B1:0B2:2B3:28B4:7B5:9")));
    EXPECT_EQ(leiste.size(), 1u);

    // A number beyond the table: read, dropped, the stack in step.
    ASSERT_TRUE(austausch(ByteText({133, 0xF4, 1}), 500, bytes({0, 1, 14, 0, 0})));
    EXPECT_TRUE(L().Locostack.empty());
    ASSERT_TRUE(austausch(ByteText({133, 44, 1}), 300, bytes({2})));
    EXPECT_TRUE(trace().contains(QStringLiteral("Lok 300 = illegaler Parameter")));
}

TEST_F(P50XAnswerTest, XFuncStsSetsTheFunctionsOfTheCurrentLoco)
{
    G().AktLokNr = 300;
    // One byte holds two groups of four functions: in 0x35 the low half 5 goes to Fkt1_4 and the
    // high half 3 to Fkt5_8.
    ASSERT_TRUE(austausch(ByteText({140, 44, 1}), 300, bytes({0, 0x35})));
    EXPECT_EQ(G().Lok_Tab(300).Fkt1_4, 5);
    EXPECT_EQ(G().Lok_Tab(300).Fkt5_8, 3);
    EXPECT_TRUE(L().Locostack.empty());
    // Filed with number 0, so nothing is expected from Locostack; the message still names loco
    // 300.
    ASSERT_TRUE(austausch(ByteText({136, 44, 1, 0}), 0, bytes({12})));
    EXPECT_TRUE(trace().contains(QStringLiteral("Loco # 300 is illegal for this protocol")));
}

TEST_F(P50XAnswerTest, XStatusGivesTheStationState)
{
    // Bit 0x08 is power on and 0x10 is halt. Together they give state 2, halt alone 3, power alone
    // 0 and neither 1. Of these four only the last, a plain power off, presses the emergency
    // button.
    const std::tuple<int, int, int> cases[] = {{0x18, 2, 0}, {0x10, 3, 0}, {0x08, 0, 0}, {0x00, 1, 1}};
    for (const auto& [byte, zustand, klicks] : cases) {
        notaus = 0;
        // Set by hand, as if a status had been requested, to show that the answer clears it.
        L().IB_Status_Angefordert = -1;
        ASSERT_TRUE(austausch(Chr(162), 0, bytes({byte})));
        EXPECT_EQ(L().IB_Zustand, zustand) << byte;
        EXPECT_EQ(notaus, klicks) << byte;
        EXPECT_EQ(L().IB_Status_Angefordert, 0);
        EXPECT_EQ(L().IB_Statusbyte, byte);
    }
    // Bytes 2 and 3 follow their bit 7 and are read too.
    ASSERT_TRUE(austausch(Chr(162), 0, bytes({0x88, 0x80, 0x01})));
    EXPECT_EQ(L().IB_Zustand, 0);
    EXPECT_EQ(frmKVL().trfCom.inBufferCount(), 0);
}

TEST_F(P50XAnswerTest, HaltPowerOffAndPowerOnChangeTheStateAndClick)
{
    auto& l = L();
    // Halt keeps the power as it was: from 1 (off) it leads to 3, and further down from 0 (on) to
    // 2.
    l.IB_Zustand = 1;
    ASSERT_TRUE(austausch(Chr(165), 0, bytes({0})));
    EXPECT_EQ(l.IB_Zustand, 3);
    EXPECT_FALSE(frmKVL().trmTimer1.enabled());

    // The halt answer has stopped the cycle timer, so it is started again to give the next answer
    // a running cycle.
    frmKVL().trmTimer1.setEnabled(true);
    l.IB_Zustand = 0;
    ASSERT_TRUE(austausch(Chr(165), 0, bytes({0})));
    EXPECT_EQ(l.IB_Zustand, 2);

    frmKVL().trmTimer1.setEnabled(true);
    // Power off during a halt with power: state 2 becomes 3, not 1, because the halt still stands.
    ASSERT_TRUE(austausch(Chr(166), 0, bytes({0})));
    EXPECT_EQ(l.IB_Zustand, 3);
    EXPECT_EQ(notaus, 1);
    EXPECT_EQ(l.Notaus_Zentrale, -1);

    // Wanted stop: no emergency click.
    l.Stop_Gewollt = -1;
    l.IB_Zustand = 0;
    ASSERT_TRUE(austausch(Chr(166), 0, bytes({0})));
    EXPECT_EQ(l.IB_Zustand, 1);
    EXPECT_EQ(notaus, 1);

    // The notice must show the emergency text before the answer arrives, so that the power on has
    // a stop to end and presses GO in the window.
    frmKVL().lblHinweis.setCaption(Txt().NOTAUS);
    ASSERT_TRUE(austausch(Chr(167), 0, bytes({0})));
    EXPECT_EQ(l.IB_Zustand, 0);
    EXPECT_EQ(go, 1);
    EXPECT_TRUE(trace().contains(QStringLiteral("Power On")));
}

TEST_F(P50XAnswerTest, XEventReadsOneToFourBytesAndFilesTheRequests)
{
    auto& l = L();
    ASSERT_TRUE(austausch(Chr(200), 0, bytes({0})));
    EXPECT_TRUE(l.Cmdstack.empty());
    ASSERT_TRUE(austausch(Chr(200), 0, bytes({64})));
    EXPECT_TRUE(l.Cmdstack.empty());
    // 0x85 is the continuation bit plus 4 and 1: the 4 files 203 (sensors), the 1 files 201
    // (locos). The second byte, 0x01, reports the short on the external booster.
    ASSERT_TRUE(austausch(Chr(200), 0, bytes({0x85, 0x01})));
    EXPECT_EQ(l.Cmdstack, std::deque<QString>({Chr(203), Chr(201)}));
    EXPECT_TRUE(trace().contains(QStringLiteral("Short on an external Booster!")));
    // The requests filed by the answer are still unsent; left in place, they would go out in the
    // next exchange.
    l.Cmdstack.clear();
    // The reply to the message box has to be lined up beforehand, because the box opens while
    // austausch is still waiting.
    port.answerMsgBox(vb::vbOK);
    // Each of the first three bytes has bit 7 set and so calls for the next one. Bit 0 of the
    // third files 206; the fourth is only reported in the message box.
    ASSERT_TRUE(austausch(Chr(200), 0, bytes({0x80, 0x80, 0x81, 0x57})));
    EXPECT_EQ(port.last().prompt, QStringLiteral("intByte4 gefunden! 56"));
    EXPECT_EQ(l.Cmdstack, std::deque<QString>({Chr(206)}));
    EXPECT_EQ(frmKVL().trfCom.inBufferCount(), 0);
}

TEST_F(P50XAnswerTest, XEvtLokAppliesEachRecordUntilTheEnd)
{
    // A record has five bytes: speed, functions, low address, high address with flags, step plus
    // one. 0x2C and the 1 in 0x41 give 44 + 256 = 300; 0x40 is light, and the missing 0x80 means
    // backward. 0x16 is 22, so the step is 21. The final 0x80 in the place of a speed ends the
    // list.
    ASSERT_TRUE(austausch(Chr(201), 0, bytes({0x21, 0x03, 0x2C, 0x41, 0x16, 0x80})));
    const Lok_Satz& lok = G().Lok_Tab(300);
    EXPECT_EQ(lok.Fahrtrichtung, -1);
    EXPECT_EQ(lok.Licht, -1);
    EXPECT_EQ(lok.Fahrstufe, 21);
    EXPECT_EQ(lok.Fkt1_4, 3);
    EXPECT_EQ(lok.Fkt5_8, 0);
    ASSERT_EQ(leiste.size(), 1u);
    EXPECT_EQ(leiste[0], std::make_tuple(300, 21, -1));
    EXPECT_TRUE(trace().contains(QStringLiteral("L#300B1:33B2:3B3:44B4:65B5:22 End:128")));

    // On the panel: the panel shows it and names the other device.
    frmKVL().lblLokNr.setCaption(QStringLiteral("300"));
    frmAbl().picSonderf.setVisible(true);
    frmAbl().txtFAdr.setText(QStringLiteral("300"));
    // 0xC1 now carries bit 7 as well, so the direction turns to forward; 0x0B is 11 and gives step
    // 10.
    ASSERT_TRUE(austausch(Chr(201), 0, bytes({0x0A, 0x05, 0x2C, 0xC1, 0x0B, 0x80})));
    EXPECT_EQ(fahrpult, std::vector<int>({10}));
    EXPECT_EQ(frmKVL().slbLokBez.caption(), QStringLiteral("Lok-Nr. 300 bei anderem Fahrgerät!"));
    EXPECT_EQ(fktPanel, 1);
    EXPECT_EQ(G().Lok_Tab(300).Fahrtrichtung, 1);

    // A record beyond MaxLok is read and skipped; the next one is applied.
    ASSERT_TRUE(austausch(Chr(201), 0, bytes({0x05, 0, 0xF4, 0x01, 0x05, 0x02, 0x0F, 0x2C, 0x41, 0x03, 0x80})));
    EXPECT_EQ(G().Lok_Tab(300).Fkt1_4, 15);
    EXPECT_EQ(frmKVL().trfCom.inBufferCount(), 0);

    // An unsupported first byte empties the queues.
    ASSERT_TRUE(austauschMitWartendem(Chr(201), bytes({0x85})));
    EXPECT_TRUE(L().Cmdstack.empty());
    EXPECT_TRUE(trace().contains(QStringLiteral("X'85' = Nicht unterstützter Lokbefehl")));
}

TEST_F(P50XAnswerTest, XEvtTrnReportsEachAccessoryInRange)
{
    // The first byte is the number of pairs. In the high byte the low bits extend the address, bit
    // 7 chooses the position (set gives 2, clear gives 3) and bit 6 must be set. 0x2C with 0xC1 is
    // therefore accessory 300 in position 2, and 0x05 with 0x40 is accessory 5 in position 3.
    ASSERT_TRUE(austausch(Chr(202), 0, bytes({0x02, 0x2C, 0xC1, 0x05, 0x40})));
    EXPECT_EQ(magnete, (std::vector<std::tuple<int, int, int>>{{300, 2, 0}, {5, 3, 0}}));
    magnete.clear();
    // Address 0 (the edit row), one beyond MaxMag, and bit 6 clear: nothing.
    ASSERT_TRUE(austausch(Chr(202), 0, bytes({0x03, 0x00, 0xC0, 0x91, 0xC1, 0x05, 0x80})));
    EXPECT_TRUE(magnete.empty());
}

TEST_F(P50XAnswerTest, XEvtSenStoresTheModuleBytesInPlace)
{
    auto& g = G();
    ASSERT_EQ(g.BufTr.size(), 2 * g.MaxRM);
    // Module n owns the two bytes from index 2 * (n - 1), so module 3 lands at 4 and 5. Its
    // contacts are 33 to 48, because (3 - 1) * 16 + 1 = 33. A 0 in the place of a module number
    // ends the list.
    ASSERT_TRUE(austausch(Chr(203), 0, bytes({3, 0xAA, 0x55, 0})));
    EXPECT_EQ(uint8_t(g.BufTr[4]), 0xAA);
    EXPECT_EQ(uint8_t(g.BufTr[5]), 0x55);
    // The bytes have to be overwritten, not inserted: a longer buffer would shift the modules
    // behind this one.
    EXPECT_EQ(g.BufTr.size(), 2 * g.MaxRM);
    EXPECT_EQ(g.BufTrn, g.BufTr);
    EXPECT_EQ(g.BufRM, QByteArray(2 * g.MaxRM + 1, '\0'));
    EXPECT_EQ(uebernommen, 1);
    ASSERT_TRUE(austausch(Chr(203), 0, bytes({3, 0xAA, 0x55, 0})));
    EXPECT_EQ(uebernommen, 1);  // unchanged reading
    EXPECT_TRUE(trace().contains(QStringLiteral("S88 #3 (33-48) -> 10101010 01010101")));

    ASSERT_TRUE(austauschMitWartendem(Chr(203), bytes({9, 1, 2, 0})));
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("S88 #9 = illegal number"));
    EXPECT_TRUE(L().Cmdstack.empty());
}

TEST_F(P50XAnswerTest, XSensorAndXSensOffKeepTheSensorStackInStep)
{
    port.answerMsgBox(vb::vbOK);
    // The module number is not in the answer, so it comes from the number filed with the command:
    // module 2 goes to indexes 2 and 3.
    ASSERT_TRUE(austausch(ByteText({152, 2}), 2, bytes({0x0F, 0xF0})));
    EXPECT_EQ(port.last().prompt, QStringLiteral("Stop command XSensor"));
    EXPECT_EQ(uint8_t(G().BufTr[2]), 0x0F);
    EXPECT_EQ(uint8_t(G().BufTr[3]), 0xF0);
    ASSERT_TRUE(austausch(ByteText({153}), 0, bytes({0})));
    // XSensOff gets a plain status byte; after both commands no sensor number may remain, or a
    // later answer would be stored under the wrong module.
    EXPECT_TRUE(L().Senstack.empty());
}

TEST_F(P50XAnswerTest, EasyControlVersionAndSerialNumber)
{
    G().DigSysNr = 6;
    // The answer is a chain of records, each led by its length and closed by a 0. The first gives
    // 2.0.5 and the character 0x62, which is b; the second is the serial number in hex digits,
    // with leading zeros kept.
    ASSERT_TRUE(austausch(Chr(160), 0, bytes({4, 2, 0, 5, 0x62, 4, 0x01, 0xAB, 0x0C, 0x3D, 0})));
    EXPECT_EQ(L().IB_SW_Version, QStringLiteral("2.0.5b"));
    EXPECT_EQ(L().IB_Seriennummer, QStringLiteral("01AB0C3D"));
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Seriennummer: 01AB0C3D"));
}

TEST_F(P50XAnswerTest, IntelliboxVersionAndItsErrors)
{
    // The version record is stored low byte first: 0x50, 0x15 reads as 1550 and is shown as 1.550.
    // Four more records follow before the three bytes of the serial number.
    ASSERT_TRUE(austausch(Chr(160), 0,
                          bytes({2, 0x50, 0x15, 2, 0, 0, 1, 0, 1, 0, 1, 0, 3, 0x12, 0x34, 0x05, 0})));
    EXPECT_EQ(L().IB_SW_Version, QStringLiteral("1.550"));
    EXPECT_EQ(L().IB_Seriennummer, QStringLiteral("123405"));

    const QByteArray kopf = bytes({2, 0x05, 0x15});
    // Each answer is correct up to one record whose length byte is wrong, and the number in the
    // message tells which one: #1 and #2 concern the version record, #3 to #7 the records after it
    // in order.
    const std::pair<QByteArray, const char*> fehler[] = {
        {bytes({0}), "Fehler #1? IB-Version"},
        {bytes({3, 1, 2, 3}), "Fehler#2? IB-Version"},
        {kopf + bytes({0}), "Fehler #3? IB-Version"},
        {kopf + bytes({2, 0, 0, 0}), "Fehler #4? IB-Version"},
        {kopf + bytes({2, 0, 0, 1, 0, 0}), "Fehler #5? IB-Version"},
        {kopf + bytes({2, 0, 0, 1, 0, 1, 0, 0}), "Fehler #6? IB-Version"},
        {kopf + bytes({2, 0, 0, 1, 0, 1, 0, 1, 0, 0}), "Fehler #7? IB-Version"},
    };
    for (const auto& [antwort, text] : fehler) {
        ASSERT_TRUE(austausch(Chr(160), 0, antwort));
        // The serial number in the text is still the one from the good answer above, because none
        // of these answers gets as far as a new one. The good exchange therefore has to run first.
        EXPECT_TRUE(trace().contains(QString::fromLatin1(text) + QStringLiteral("123405"))) << text;
    }
    EXPECT_EQ(L().IB_SW_Version, QStringLiteral("1.55"));
}

TEST_F(P50XAnswerTest, AnAnswerThatNeverComesIsDroppedAndTheNextGoesOut)
{
    // An empty answer makes the simulator stay silent for this one command.
    sim->queueAnswer(128, QByteArray());  // silent
    IB_Befehl_Ablegen(xlok(300), 300);
    IB_Befehl_Ablegen(Chr(167), 0);
    IB_Senden();
    sim::runEventsFor(100);
    IB_Senden();  // within the bound: the gate holds
    EXPECT_EQ(sim->hexFrames().size(), 1u);
    sim::runEventsFor(400);
    IB_Senden();  // beyond it: dropped, and the next goes out
    ASSERT_TRUE(sim::waitUntil([] { return L().IBstack.empty() && L().IB_Antwort_Offen == 0; }, 5000));
    // Status 7 marks an answer given up after the timeout. The loco number of the dropped command
    // has to go too.
    EXPECT_EQ(L().Antwort_Status, 7);
    EXPECT_TRUE(L().Locostack.empty());
    EXPECT_EQ(sim->hexFrames(), hexList({"58 80 2C 01 05 00", "58 A7"}));
    // A short answer likewise.
    ASSERT_TRUE(austausch(ByteText({132, 44, 1}), 300, bytes({0, 0})));
    EXPECT_TRUE(L().Locostack.empty());
    ASSERT_TRUE(austausch(Chr(162), 0, bytes({0x08})));
    EXPECT_EQ(L().IB_Zustand, 0);
    const auto frames = sim->hexFrames();
    EXPECT_EQ(frames.back(), QStringLiteral("58 A2"));
}

// ---- The emergency off (Interf_Nothalt) ----

// The xGo of a GO is on the line, its answer held back; the user's emergency
// off comes meanwhile.
TEST_F(P50XAnswerTest, TheAnswerToAnXGoFromBeforeTheOffNeitherEndsTheStopNorCountsAsTheStationsGo)
{
    auto& l = L();
    l.IB_Zustand = 1;
    frmKVL().lblHinweis.setCaption(Txt().NOTAUS);
    // 0xA7 is command 167. The delay leaves a window in which the frame is out and the answer is
    // still owed, and the emergency off is called inside it.
    sim->setAnswerDelay(0xA7, 250);
    IB_Befehl_Ablegen(Chr(167), 0);
    IB_Senden();
    ASSERT_TRUE(framesArrive(1));
    Interf_Nothalt();
    // The power-off waits for the answer owed, and goes out as soon as it
    // has been read.
    EXPECT_EQ(sim->hexFrames(), hexList({"58 A7"}));
    ASSERT_TRUE(framesArrive(2)) << "no power-off";
    EXPECT_EQ(sim->hexFrames(), hexList({"58 A7", "58 A6"}));
    // Not before the answer (held 250 ms).
    EXPECT_GE(sim->frames()[1].firstUs - sim->frames()[0].firstUs, 200'000);
    ASSERT_TRUE(sim::waitUntil([&] { return l.IBstack.empty() && l.IB_Antwort_Offen == 0; }, 3000));
    EXPECT_EQ(go, 0) << "the answer from before the off pressed the window's GO";
    EXPECT_EQ(l.IB_Zustand, 1) << "the answer from before the off counted as the station's GO";
    // An xGo sent after the off is the station's GO again.
    ASSERT_TRUE(austausch(Chr(167), 0, bytes({0})));
    EXPECT_EQ(l.IB_Zustand, 0);
    EXPECT_EQ(go, 1);
}

TEST_F(P50XAnswerTest, AStatusAskedBeforeTheOffDoesNotTurnThePowerOnAgain)
{
    auto& l = L();
    l.IB_Zustand = 0;
    sim->setAnswerDelay(0xA2, 250);
    // Read normally, this answer would set state 0. It describes the station before the off, so
    // the state must stay at 1.
    sim->queueAnswer(0xA2, bytes({0x08}));  // power on
    IB_Befehl_Ablegen(Chr(162), 0);
    IB_Senden();
    ASSERT_TRUE(framesArrive(1));
    Interf_Nothalt();
    EXPECT_EQ(l.IB_Zustand, 1) << "the program takes the power as off from the off on";
    ASSERT_TRUE(framesArrive(2));
    ASSERT_TRUE(sim::waitUntil([&] { return l.IBstack.empty() && l.IB_Antwort_Offen == 0; }, 3000));
    EXPECT_EQ(sim->hexFrames(), hexList({"58 A2", "58 A6"}));
    EXPECT_EQ(l.IB_Zustand, 1);
    EXPECT_EQ(l.IB_Status_Angefordert, 0);
}

TEST_F(P50XAnswerTest, QueuedLocoCommandsAndXGoAreDroppedAtTheOffWhichGoesFirst)
{
    auto& l = L();
    l.IB_Zustand = 0;
    // The unanswered XEvent keeps the gate closed, so that everything filed below is still in
    // Cmdstack when the off comes.
    sim->setAnswerDelay(0xC8, 250);
    IB_Befehl_Ablegen(Chr(200), 0);
    IB_Senden();
    ASSERT_TRUE(framesArrive(1));
    IB_Befehl_Ablegen(xlok(300), 300);
    IB_Befehl_Ablegen(ByteText({136, 44, 1, 3}), 0);
    IB_Befehl_Ablegen(Chr(162), 0);
    IB_Befehl_Ablegen(ByteText({132, 45, 1}), 301);
    IB_Befehl_Ablegen(Chr(167), 0);
    Interf_Nothalt();
    // The off is put at the front, and commands that could move a loco or restore power are gone.
    // The loco status request for 301 is dropped as well; only the XStatus survives. The numbers
    // 300 and 301 have to leave Locostack with their commands.
    EXPECT_EQ(l.Cmdstack, std::deque<QString>({Chr(166), Chr(162)}));
    EXPECT_TRUE(l.Locostack.empty());
    ASSERT_TRUE(framesArrive(2));
    EXPECT_EQ(sim->hexFrames(), hexList({"58 C8", "58 A6"}));
    // The pump goes on with what is left.
    ASSERT_TRUE(sim::waitUntil([&] { return l.IB_Antwort_Offen == 0; }, 3000));
    IB_Senden();
    ASSERT_TRUE(framesArrive(3));
    EXPECT_EQ(sim->hexFrames(), hexList({"58 C8", "58 A6", "58 A2"}));
}

TEST_F(P50XAnswerTest, TheOffWaitsForAnAnswerThatNeverComesOnlyUntilItsWaitRunsOut)
{
    auto& l = L();
    sim->queueAnswer(0xC8, QByteArray());  // silent
    IB_Befehl_Ablegen(Chr(200), 0);
    IB_Senden();
    ASSERT_TRUE(framesArrive(1));
    Interf_Nothalt();
    EXPECT_EQ(sim->hexFrames(), hexList({"58 C8"}));
    // No pump runs (the cycle is stopped): the off goes once Com_Timeout
    // (400 ms) has passed.
    EXPECT_FALSE(frmKVL().trmTimer1.enabled());
    ASSERT_TRUE(framesArrive(2)) << "the power-off waited for good";
    EXPECT_EQ(sim->hexFrames(), hexList({"58 C8", "58 A6"}));
    EXPECT_EQ(l.Antwort_Status, 7);
}

TEST_F(P50XAnswerTest, AnOffQueuedOrUnansweredIsNotQueuedTwiceButAnAnsweredOneIsSentAgain)
{
    auto& l = L();
    sim->setAnswerDelay(0xA6, 200);
    Interf_Nothalt();
    Interf_Nothalt();
    ASSERT_TRUE(framesArrive(1));
    // Half of the 200 ms delay, so the first off is still unanswered when the frames are counted.
    sim::runEventsFor(100);
    EXPECT_EQ(sim->hexFrames(), hexList({"58 A6"}));
    EXPECT_TRUE(l.Cmdstack.empty());
    ASSERT_TRUE(sim::waitUntil([&] { return l.IBstack.empty() && l.IB_Antwort_Offen == 0; }, 3000));
    EXPECT_EQ(l.IB_Zustand, 1);
    // The power is off as far as the program knows: the user's off goes
    // out all the same.
    Interf_Nothalt();
    ASSERT_TRUE(framesArrive(2));
    EXPECT_EQ(sim->hexFrames(), hexList({"58 A6", "58 A6"}));
}

// Three event bytes, the command codes expected in the queue and the state expected afterwards.
struct EventCase {
    int b1, b2, b3;
    std::vector<int> abgelegt;
    int zustand;
};

TEST_F(P50XAnswerTest, StatusEventFilesTheRequestsInTheBitsOrder)
{
    auto& l = L();
    // The gate is closed, as while the XEvent answer is dispatched.
    l.IB_Antwort_Offen = -1;
    // The queue order is fixed and does not follow the bit values: 0x25 is 32 + 4 + 1 and files
    // 203 for the 4, 201 for the 1, then 202 for the 32. In the fourth case 0xA0 gives 202, and
    // bit 0 of the third byte gives 206. The 0x08 changes the state only without the continuation
    // bit, as 0x88 against 0x08 shows.
    const EventCase cases[] = {
        {4, 0, 0, {203}, 5},
        {0x25, 0, 0, {203, 201, 202}, 5},
        {0x21, 0, 0, {201, 202}, 5},
        {0xA0, 0x81, 0x01, {202, 206}, 5},
        {0x88, 0, 0, {}, 5},
        {0x08, 0, 0, {}, 0},
        {0x40, 0, 0, {}, 0},
    };
    for (const EventCase& c : cases) {
        l.Cmdstack.clear();
        // No status case in these tests gives 5, so a 5 afterwards means the event left the state
        // alone.
        l.IB_Zustand = 5;
        int16_t b1 = c.b1, b2 = c.b2, b3 = c.b3;
        IB_Status_Event(b1, b2, b3);
        std::vector<int> ops;
        for (const QString& e : l.Cmdstack)
            ops.push_back(Asc(e));
        EXPECT_EQ(ops, c.abgelegt) << c.b1;
        EXPECT_EQ(l.IB_Zustand, c.zustand) << c.b1;
    }
    EXPECT_TRUE(trace().contains(QStringLiteral("Short on an external Booster!")));
    EXPECT_TRUE(trace().contains(QStringLiteral("PT event")));
    EXPECT_TRUE(sim->received().isEmpty());
}

TEST_F(P50XAnswerTest, ShortAndStatusChangeEvents)
{
    auto& l = L();
    l.IB_Antwort_Offen = -1;
    int16_t b1 = 0x80, b2 = 0x04, b3 = 0;
    IB_Status_Event(b1, b2, b3);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("KURZSCHLUSS AM GLEIS"));
    EXPECT_EQ(frmKVL().slbAblaufMeldung.foreColor(), G().Farb_Tab(0, 4));
    EXPECT_TRUE(trace().contains(QStringLiteral("Short from IB (internal) booster!")));

    b2 = 0x40;
    IB_Status_Event(b1, b2, b3);
    // The second event finds IB_Status_Angefordert already set and files nothing, so a burst of
    // changes costs one request.
    IB_Status_Event(b1, b2, b3);
    EXPECT_EQ(l.Cmdstack, std::deque<QString>({Chr(162)}));
    EXPECT_EQ(l.IB_Status_Angefordert, -1);
    // Answered: the next status change asks again.
    l.IB_Antwort_Offen = 0;
    l.Cmdstack.clear();
    ASSERT_TRUE(austausch(Chr(162), 0, bytes({0x08})));
    l.IB_Antwort_Offen = -1;
    IB_Status_Event(b1, b2, b3);
    EXPECT_EQ(l.Cmdstack, std::deque<QString>({Chr(162)}));
}

TEST_F(P50XAnswerTest, ADroppedStatusRequestLetsTheNextStatusChangeAskAgain)
{
    auto& l = L();
    l.IB_Antwort_Offen = -1;
    int16_t b1 = 0x80, b2 = 0x40, b3 = 0;
    IB_Status_Event(b1, b2, b3);
    ASSERT_EQ(l.Cmdstack.size(), 1u);
    l.IB_Antwort_Offen = 0;
    // The request is sent but never answered. If the flag stayed set after the drop, no later
    // status change could ask again.
    sim->queueAnswer(162, QByteArray());  // silent
    IB_Senden();
    sim::runEventsFor(500);
    IB_Senden();  // beyond the bound: dropped
    EXPECT_EQ(l.IB_Status_Angefordert, 0);
    l.Cmdstack.clear();
    IB_Status_Event(b1, b2, b3);
    EXPECT_EQ(l.IB_Status_Angefordert, -1);
    // The gate may be open here, so the new request can stand in either queue; the sum shows that
    // it exists exactly once.
    const bool abgelegt = std::count(l.Cmdstack.begin(), l.Cmdstack.end(), Chr(162)) +
                              std::count(l.IBstack.begin(), l.IBstack.end(), Chr(162)) ==
                          1;
    EXPECT_TRUE(abgelegt);
    // Emptying the queues forgets the request as well.
    IB_Stack_Trace();
    EXPECT_EQ(l.IB_Status_Angefordert, 0);
}

// Checks how the status byte is turned into labels: bits 1, 4 and 16 show the label of the same
// number, and 0x08 shows label 0. For example 0x15 is 16 + 4 + 1 and shows 1, 4 and 16.
TEST_F(P50XAnswerTest, InformationWindowShowsTheLabelsOfTheStatusByte)
{
    const std::tuple<int, int, std::vector<int>> cases[] = {
        {5, 0x08, {0}}, {5, 0x10, {16}}, {5, 0x04, {4}}, {5, 0x15, {1, 4, 16}}, {6, 0x04, {4}},
    };
    for (const auto& [sys, byte, sichtbar] : cases) {
        // The forms outlive a case, so labels made visible by the one before have to be cleared.
        resetForms();
        frmKVL().picNothalt.setEnabled(true);
        G().DigSysNr = static_cast<int16_t>(sys);
        // 0xC0 adds two bits that no label stands for: 0x40 selects the text N instead of H0, and
        // 0x80 is the continuation bit, which is removed from the stored byte.
        L().IB_Statusbyte = static_cast<int16_t>(byte | 0xC0);
        IB_Info_Anzeigen();
        EXPECT_EQ(L().IB_Spannung, QStringLiteral(" N"));
        EXPECT_EQ(L().IB_Statusbyte & 128, 0);
        FrmStationInfo& w = sys == 6 ? frmECInf() : frmIBinf();
        std::vector<int> gezeigt;
        for (int i : {0, 1, 4, 16})
            if (w.lblStatus[i].visible())
                gezeigt.push_back(i);
        EXPECT_EQ(gezeigt, sichtbar) << byte;
    }
    // With the halt button disabled, label 16 is shown although the byte 0x08 does not contain
    // 0x10.
    frmKVL().picNothalt.setEnabled(false);
    G().DigSysNr = 5;
    L().IB_Statusbyte = 0x08;
    IB_Info_Anzeigen();
    EXPECT_TRUE(frmIBinf().lblStatus[16].visible());
    EXPECT_EQ(L().IB_Spannung, QStringLiteral(" H0"));
}

} // namespace
} // namespace kvl::testing
