// System messages of the DIMAX central: its state byte, GO, short circuit
// or emergency stop, and the system data.

#include "dimax_fixture.h"

#include <QLocale>

namespace kvl::testing {
namespace {

// Incoming messages act on the program through button clicks, so the fixture counts these clicks
// and keeps the emergency window in step with them: picNotaus opens it, sevNotGo closes it. The
// tests need that, because several messages are handled differently while the window is open.
class SystemTest : public DimaxTest {
protected:
    void SetUp() override
    {
        DimaxTest::SetUp();
        // The current is shown in the default locale's number format.
        QLocale::setDefault(QLocale::c());
        dimaxStation();
        FrmKVL& f = frmKVL();
        f.picNotaus.onClick([this] {
            ++notaus;
            frmNotaus().show();
        });
        // This click only counts and leaves the emergency window alone, so a GO that lands here
        // can be told from one that lands on sevNotGo.
        f.picFrei.onClick([this] { ++go; });
        frmNotaus().sevNotGo.onClick([this] {
            ++notGo;
            frmNotaus().hide();
        });
    }
    void TearDown() override
    {
        // The default locale holds for the whole process, so it must not stay changed for tests
        // that run later.
        QLocale::setDefault(QLocale::system());
        DimaxTest::TearDown();
    }
    int notaus = 0, go = 0, notGo = 0;
};

TEST_F(SystemTest, SystemDataFillTheGlobalsAndTheOpenWindow)
{
    FrmDxInf& w = frmDxInf();
    // The second byte is the XOR of all the others and the third counts the data bytes. The data
    // read 04 for 4 A, 0F for 15 tenths or 1.5 A, 02 for the type, 21 for version 2.1 and 07 for
    // the free places.
    empfangen("00 2A 05 04 0F 02 21 07");
    const Dimax_Empfang_Daten& d = DX();
    EXPECT_EQ(d.Dimax_MaxStrom, 4);
    EXPECT_FLOAT_EQ(d.Dimax_Strom, 1.5f);
    EXPECT_EQ(d.Dimax_Typ, QStringLiteral("DIMAX 800Z"));
    EXPECT_EQ(d.Dimax_Version, QStringLiteral("2.1"));
    EXPECT_EQ(d.Dimax_FreieLoks, 7);
    EXPECT_EQ(w.lblDx[5].caption(), QStringLiteral("???"));
    w.show();
    // Type 1, version 0x1A, 2.5 A, 12 places; bits 4 to 7 of the maximum
    // current do not count.
    empfangen("00 F8 05 F3 19 01 1A 0C");
    EXPECT_EQ(d.Dimax_MaxStrom, 3);
    EXPECT_EQ(d.Dimax_Typ, QStringLiteral("DIMAX 1200Z"));
    // Each half of the version byte is written as a decimal number, so 0x1A becomes 1 and 10.
    EXPECT_EQ(d.Dimax_Version, QStringLiteral("1.10"));
    EXPECT_EQ(w.lblDx[5].caption(), QStringLiteral("12"));
    EXPECT_EQ(w.lblDx[9].caption(), QStringLiteral("2.5 Amp."));
    // The message refreshes the places and the current in the open window, but the version label
    // keeps its placeholder although the global already holds 1.10.
    EXPECT_EQ(w.lblDx[1].caption(), QStringLiteral("x.yyy"));
}

TEST_F(SystemTest, SystemDataWindowAsksForTheDataAndShowsThem)
{
    FrmDxInf& w = frmDxInf();
    w.load();
    // Loading sends 01 as the third byte and unloading sends 00. The second byte is again the XOR
    // of the rest, hence CC here and CD below.
    EXPECT_EQ(gesendet(1), hexList({"B8 CC 01 00 00 12 67"}));
    empfangen("00 2A 05 04 0F 02 21 07");
    w.show();
    w.activate();
    EXPECT_EQ(w.lblDx[1].caption(), QStringLiteral("2.1"));
    EXPECT_EQ(w.lblDx[3].caption(), QStringLiteral("DIMAX 800Z"));
    EXPECT_EQ(w.lblDx[5].caption(), QStringLiteral("7"));
    EXPECT_EQ(w.lblDx[7].caption(), QStringLiteral(" 4 Amp."));
    EXPECT_EQ(w.lblDx[9].caption(), QStringLiteral("1.5 Amp."));
    // Without this the frame from loading would still be among those compared after the unload.
    sim->clear();
    w.unload();
    EXPECT_EQ(gesendet(1), hexList({"B8 CD 00 00 00 12 67"}));
}

TEST_F(SystemTest, OpeningALayoutKeepsTheSystemDataAndForgetsTheLastLoco)
{
    empfangen("00 2A 05 04 0F 02 21 07");
    DX().Dimax_LokAdr = 5;
    int16_t nurLaufzustand = 1;
    Initialize(nurLaufzustand);
    EXPECT_EQ(DX().Dimax_FreieLoks, 7);
    EXPECT_EQ(DX().Dimax_Version, QStringLiteral("2.1"));
    EXPECT_EQ(DX().Dimax_LokAdr, 0);
}

TEST_F(SystemTest, PowerOffFromTheCentralRunsTheEmergencyOffOnceThenCountsShortCircuits)
{
    auto& g = G();
    // Data byte 81 reports power off. The emergency window is still closed, so picNotaus is
    // clicked, which opens it, and the count stays at 0.
    empfangen("00 80 01 81");
    EXPECT_EQ(notaus, 1);
    EXPECT_EQ(g.Betriebs_Flags[1], -1);
    EXPECT_EQ(g.Kurzschluss_Zahl, 0);
    // The window is shown: only a short circuit is counted.
    empfangen("00 80 01 81");
    EXPECT_EQ(notaus, 1);
    EXPECT_EQ(g.Kurzschluss_Zahl, 1);
    // Power back while flagged off: the window's GO.
    empfangen("00 81 01 80");
    EXPECT_EQ(notGo, 1);
    EXPECT_FALSE(frmNotaus().visible());
}

TEST_F(SystemTest, PowerOnWithoutAStopClearsTheShortCircuitCount)
{
    auto& g = G();
    g.Kurzschluss_Zahl = 3;
    // The stop flag is 0 here, so the frame that pressed the window's GO in the test above now
    // only resets the count from 3 to 0.
    empfangen("00 81 01 80");
    EXPECT_EQ(notGo, 0);
    EXPECT_EQ(g.Kurzschluss_Zahl, 0);
    EXPECT_EQ(g.Betriebs_Flags[1], 0);
}

TEST_F(SystemTest, GoGoesToTheOpenEmergencyWindowElseToTheMainWindow)
{
    empfangen("10 10");
    EXPECT_EQ(go, 1);
    frmNotaus().show();
    empfangen("10 10");
    EXPECT_EQ(go, 1);
    EXPECT_EQ(notGo, 1);
}

TEST_F(SystemTest, ShortCircuitShowsBothAlarmsAndStopsEvenWhenStopped)
{
    // The second pass finds the window open from the first. Unlike the power-off state byte, this
    // message clicks picNotaus again.
    for (int mal = 1; mal <= 2; ++mal) {
        empfangen("11 11");
        EXPECT_EQ(notaus, mal);
    }
    FrmKVL& f = frmKVL();
    EXPECT_EQ(f.slbAblaufMeldung.caption(),
              QStringLiteral("KURZSCHLUSS ODER  N O T A U S! Weiter nur mit GO-Knopf oder F4-Taste!"));
    EXPECT_EQ(f.slbAblaufMeldung.foreColor(), alarm());
    EXPECT_EQ(f.lblHinweis.caption(), QStringLiteral("KURZSCHLUSS ?"));
    EXPECT_EQ(f.lblHinweis.foreColor(), alarm());
    // The caption is written when the message arrives, so the frame has to be sent again after the
    // change of language.
    Texte_Englisch();
    empfangen("11 11");
    EXPECT_EQ(f.slbAblaufMeldung.caption(),
              QStringLiteral("SHORT-CIRCUIT OR  A L L   O F F! Continue by GO button or F4 key!"));
}

TEST_F(SystemTest, OtherStateBytesAndMessagesAreTracedOnly)
{
    traceEin();
    // The expected lines are compared literally, spacing included. They give the data bytes in
    // decimal: 82 appears as 130, and in 1254 the length 1 stands directly before 254.
    const std::pair<const char*, const char*> faelle[] = {
        {"00 83 01 82", "Befehl: 00 / 1 130 1000 0010 = noch keine Input-Routine!"},
        {"00 82 01 83", "Befehl: 00 / 1 131 1000 0 (Reserved)= noch keine Input-Routine!"},
        {"00 85 01 84", "Befehl: 00 / 1 132 1000 0100 (Software reset)= noch keine Input-Routine!"},
        {"00 89 01 88", "Befehl: 00  / 1 136 1000 1000 (in update mode)= noch keine Input-Routine!"},
        {"00 91 01 90", "Befehl: 00 / 1 144 1001 0000 (Data transmission error)= noch keine Input-Routine!"},
        {"00 FF 01 FE", "Befehl: 00 / 1254 1111 1110 (Unknown command)= noch keine Input-Routine!"},
        {"00 01 02 05 06", "Befehl: 00 / 25 0000 0101Update message)= noch keine Input-Routine!"},
        {"00 21 01 20", "Befehl: 00 / 3 32 0010 0000 (Message send)= noch keine Input-Routine!"},
    };
    for (const auto& [rahmen, zeile] : faelle) {
        SCOPED_TRACE(rahmen);
        empfangen(rahmen);
        EXPECT_EQ(traceZeilen().last(), QString::fromUtf8(zeile));
    }
    EXPECT_EQ(notaus + go + notGo, 0);
    // While the hint shows an alarm, 0x82 is not traced.
    frmKVL().lblHinweis.setForeColor(alarm());
    // The cases above have already filled the trace, so only its growth tells whether the message
    // added a line of its own.
    const int vorher = int(traceZeilen().size());
    empfangen("00 83 01 82");
    EXPECT_EQ(traceZeilen().size(), vorher + 1);
}

} // namespace
} // namespace kvl::testing
