/*
 * Raises the events of the serial port and checks how the link reacts: line faults, full buffers,
 * received bytes and changes or time-outs of CTS. A test picks the interface family through the
 * system number, prepares buffers and line states, triggers the event and then reads the trace
 * lines, the message label, the power flag and the bytes sent. The fixture's port and line are
 * shared by all cases of a test, so each loop has to put back what it changed before the next case
 * starts.
 */
#include "serial_fixture.h"

#include "kvl2001/link/link_hooks.h"

namespace kvl::engine_test {
namespace {

class SerialEvents : public SerialTest {};

TEST_F(SerialEvents, LineFaultsGoToTheErrorTraceAndEmptyTheBuffer)
{
    struct Fall {
        int code;
        QString zeile;
        QString meldung;
    };
    // LastOUT is the character code of the first character of the last command, 97 for the a of
    // "ab", and INBuf the number of bytes waiting before the buffer is emptied. Only the parity
    // fault also shows a message on the form.
    const Fall faelle[] = {
        {vb::comEventOverrun, QStringLiteral(" 43200 Port-Overrun!  LastOUT= 97  INBuf= 3   ErrZae= 0 "), {}},
        {vb::comEventRxOver, QStringLiteral(" 43200 In-Buffer to small!  LastOUT= 97  INBuf= 3   ErrZae= 0 "), {}},
        {vb::comEventRxParity, QStringLiteral(" 43200 Parity-Fehler  LastOUT= 97  INBuf= 3   ErrZae= 0 "),
         QStringLiteral("Parity-Fehler")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        traceOeffnen(5);
        L().Befehl_Out = QStringLiteral("ab");
        // Cleared in each case, since a text left by another fault would pass for a message of
        // this one.
        frmKVL().slbAblaufMeldung.setCaption(QString());
        bytesWarten(QByteArray("\x01\x02\x03", 3));
        ereignis(f.code);
        EXPECT_EQ(frmKVL().trfCom.inBufferCount(), 0);
        EXPECT_EQ(L().Com_Ereignis, f.code);
        EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), f.meldung);
        EXPECT_EQ(traceZeilen(5), QStringList{f.zeile});
    }
}

TEST_F(SerialEvents, FramingErrorRestartsTheInterfaceExceptXpressNetOnCom1)
{
    struct Fall {
        int16_t digSys, comPort;
        bool neustart;
    };
    // Systems 7 and 11 are let off on port 1 only: 7 on port 7 restarts, and so do 1 and 4 on port
    // 1.
    const Fall faelle[] = {{7, 1, false}, {11, 1, false}, {7, 7, true}, {1, 1, true}, {4, 1, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.digSys << " " << f.comPort);
        traceOeffnen(6);
        G().DigSysNr = f.digSys;
        G().ComPortNr = f.comPort;
        // A start under way refuses the restart with a line in the in/out
        // trace, so the restart shows without running.
        L().Start_Laeuft = true;
        // The waiting byte is the marker: the restart path empties the buffer, the exempted path
        // leaves the byte in place.
        bytesWarten(QByteArray("\x07", 1));
        ereignis(vb::comEventFrame);
        EXPECT_EQ(frmKVL().trfCom.inBufferCount() == 0, f.neustart);
        const bool versucht = traceZeilen(6).join(u'|').contains(QStringLiteral("nested start refused"));
        EXPECT_EQ(versucht, f.neustart);
        // In the exempted cases the byte is still there and would be counted in the next one.
        frmKVL().trfCom.setInBufferCount(0);
    }
}

TEST_F(SerialEvents, FullTransmitBufferIsTracedAndEmptied)
{
    traceOeffnen(5);
    // A command of one character, so LastOUT is again 97.
    L().Befehl_Out = QStringLiteral("a");
    ereignis(vb::comEventTxFull);
    EXPECT_EQ(traceZeilen(5),
              QStringList{QStringLiteral(" 43200 Out-Buffer to small!  LastOUT= 97  OUTBuf= 0   ErrZae= 0 ")});
    EXPECT_EQ(frmKVL().trfCom.outBufferCount(), 0);
}

TEST_F(SerialEvents, ReceiveHandsTheBytesOnByFamily)
{
    struct Fall {
        const char* was;
        int16_t digSys, ibSyntax;
        int bytes;
        int16_t statusVorher, statusNachher;
        bool trace;
        int xpressNetAufrufe;
    };
    const Fall faelle[] = {
        {"XpressNet: receiver, the awaited answer has come", 7, 0, 3, -1, 0, false, 1},
        {"XpressNet: an error code stays for its requester", 7, 0, 3, 4, 4, false, 1},
        {"6050 syntax on an Intellibox: bytes wait for the cycle", 4, 0, 3, -1, -1, true, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        traceOeffnen(5);
        int aufrufe = 0;
        // Stands in for the XpressNet receiver: counts its calls and reads the buffer empty as a
        // receiver would. It refers to a local of this loop pass, so each case installs it anew.
        linkHooks().Lenz_Input = [&] {
            ++aufrufe;
            frmKVL().trfCom.input();
        };
        G().DigSysNr = f.digSys;
        G().IB_Syntax = f.ibSyntax;
        G().MaxRM_real = 2;
        // -1 means an answer is awaited and turns to 0 on reception. The 4 of the second case must
        // survive, or the requester would take an error for a good answer.
        L().Antwort_Status = f.statusVorher;
        // From here on arriving bytes raise the receive event; the threshold goes back to 0 below
        // so that nothing fires between the cases.
        frmKVL().trfCom.setRThreshold(1);
        ASSERT_TRUE(pty.write(QByteArray(f.bytes, '\x11')));
        // The bytes may be in the buffer before their event has been handled, so the wait alone is
        // not enough. The further 40 ms let the event run and would also reveal a second call.
        sim::waitUntil([&] { return aufrufe > 0 || frmKVL().trfCom.inBufferCount() == f.bytes; });
        sim::runEventsFor(40);
        frmKVL().trfCom.setRThreshold(0);
        EXPECT_EQ(aufrufe, f.xpressNetAufrufe);
        EXPECT_EQ(L().Antwort_Status, f.statusNachher);
        const QStringList zeilen = traceZeilen(5);
        EXPECT_EQ(!zeilen.isEmpty(), f.trace);
        if (f.trace) {
            // No command has been sent here, which the trace writes as LastOUT 0.
            EXPECT_EQ(zeilen.first(), QStringLiteral(" 43200   RECEIVE !  LastOUT= 0  INBuf= 3   ErrZae= 0 "));
        }
        frmKVL().trfCom.setInBufferCount(0);
    }
}

TEST_F(SerialEvents, CtsOfThe6050LinkIsFollowed)
{
    G().DigSysNr = 1;
    frmKVL().trfCom.setRtsEnable(true);
    // Power off, a short-circuit count and a text are set up so that the return of CTS has
    // something to clear.
    G().Betriebs_Flags[1] = -1;
    G().Kurzschluss_Zahl = 2;
    frmKVL().slbAblaufMeldung.setCaption(QStringLiteral("Aus"));
    ctsSetzen(false);
    EXPECT_EQ(E().CTS_Ok, 0);
    // The moment of the loss is the clock's 43200 s; 0 stands for no loss.
    EXPECT_EQ(E().CTS_Verlustzeit, 43200.0f);
    // Set by hand, so that the 0 further down can only come from the return of CTS.
    L().CTS_Zaehler = 2;
    ctsSetzen(true);
    EXPECT_EQ(E().CTS_Ok, -1);
    EXPECT_EQ(E().CTS_Verlustzeit, 0.0f);
    EXPECT_EQ(L().CTS_Zaehler, 0);
    // Power is reported on again.
    EXPECT_EQ(G().Betriebs_Flags[1], 0);
    EXPECT_EQ(G().Kurzschluss_Zahl, 0);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QString());
    EXPECT_EQ(frmKVL().slbAblaufMeldung.foreColor(), G().Farb_Tab(0, 1));
}

TEST_F(SerialEvents, CtsDroppingOnAnXpressNetLinkIsWaitedFor)
{
    struct Fall {
        int16_t digSys;
        bool stromAus;
    };
    // Both systems see CTS stay away, but only 7 reports error 27 and marks the power as off; 11
    // leaves flag and message alone.
    for (const Fall& f : {Fall{7, true}, Fall{11, false}}) {
        SCOPED_TRACE(f.digSys);
        G().DigSysNr = f.digSys;
        G().Betriebs_Flags[1] = 0;
        G().Kurzschluss_Zahl = 0;
        ctsSetzen(false);
        EXPECT_EQ(G().Betriebs_Flags[1], f.stromAus ? -1 : 0);
        EXPECT_EQ(frmKVL().slbAblaufMeldung.caption().startsWith(QStringLiteral("Fehler 27: ")), f.stromAus);
        frmKVL().slbAblaufMeldung.setCaption(QString());
        G().Betriebs_Flags[1] = 0;
        G().Kurzschluss_Zahl = 0;
        // CTS is raised again for the next case, which needs a falling line to start from.
        ctsSetzen(true);
    }
}

TEST_F(SerialEvents, CtsTimeOutWaitsForCtsAndReportsALostLink)
{
    struct Fall {
        const char* was;
        int16_t digSys, ibSyntax, cvLesen, aus;
        bool ctsKommt;
        bool meldung26027, stromAus, boxStop;
    };
    // In the first case the power flag is expected at -1 only because it was so beforehand;
    // nothing is reported. In the last the handler sets it itself.
    const Fall faelle[] = {
        {"power already off: nothing", 1, 0, 0, -1, true, false, true, false},
        {"XpressNet reading a CV: nothing", 7, 0, -1, 0, true, false, false, false},
        {"CTS comes back on a 6050 link", 1, 0, 0, 0, true, false, false, false},
        {"CTS comes back on a P50X link: the box", 4, -1, 0, 0, true, false, false, true},
        {"CTS stays away: 26027 and power off", 1, 0, 0, 0, false, true, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        traceOeffnen(5);
        G().DigSysNr = f.digSys;
        G().IB_Syntax = f.ibSyntax;
        G().CV_Lesemodus = f.cvLesen;
        G().Betriebs_Flags[1] = f.aus;
        G().Kurzschluss_Zahl = 0;
        G().Betriebs_Flags[0] = -1;
        frmKVL().slbAblaufMeldung.setCaption(QString());
        L().Befehl_Out = QStringLiteral("bc");
        // Throws away bytes sent earlier, so that the read further down sees only what this event
        // sends.
        pty.readAvailable();
        // The line state is fixed before the event, so the handler's wait either finds CTS back or
        // runs to its end.
        cts = f.ctsKommt;
        if (f.boxStop)
            port.answerMsgBox(vb::vbOK);
        ereignis(vb::comEventCTSTO);
        EXPECT_EQ(G().Betriebs_Flags[1], f.stromAus ? -1 : 0);
        EXPECT_EQ(frmKVL().slbAblaufMeldung.caption().startsWith(QStringLiteral("Fehler 27: ")), f.meldung26027);
        const QStringList zeilen = traceZeilen(5);
        const bool ctsZeile = zeilen.join(u'|').contains(QStringLiteral("CTSTO + ErrZae<>1-4 !"));
        EXPECT_EQ(ctsZeile, f.meldung26027);
        // A 6050 link that got CTS back sends the last command again.
        const bool nochmal = f.ctsKommt && f.digSys == 1 && f.aus == 0;
        // A resend gets up to 2 s to arrive. Where none is expected the read waits just 100 ms, to
        // keep the test short.
        EXPECT_EQ(pty.read(2, nochmal ? 2000 : 100), nochmal ? QByteArray("bc") : QByteArray());
        if (f.boxStop) {
            EXPECT_EQ(port.last().prompt, QStringLiteral("Stop OnComm"));
            EXPECT_EQ(port.last().title, QStringLiteral("Check"));
        }
        if (!f.stromAus) {
            EXPECT_EQ(G().Kurzschluss_Zahl, 0);
        }
        if (f.meldung26027) {
            // The wait ran its 5 s on the clock.
            ASSERT_FALSE(zeilen.isEmpty());
            // For "bc" the trace gives the codes of the left and right character, 98 and 99, and
            // the length 2.
            EXPECT_TRUE(zeilen.first().endsWith(
                QStringLiteral("   CTSTO + ErrZae<>1-4 !  LastOUTl= 98  LastOUTr= 99  LOut= 2  INBuf= 0   ErrZae= 1 ")))
                << zeilen.first().toStdString();
            // The line begins with a space, so section 0 is empty and section 1 is the time. It
            // lies past 43200 + 5.
            EXPECT_GT(zeilen.first().section(u' ', 1, 1).toFloat(), 43205.0f);
        }
        G().Betriebs_Flags[1] = 0;
        cts = true;
        // Lets events raised by the restored line finish before the next case sets its own state.
        sim::runEventsFor(30);
    }
}

} // namespace
} // namespace kvl::engine_test
