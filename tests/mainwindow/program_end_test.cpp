// The program end through the close box and the end dialog.

#include "mainwindow_fixture.h"

#include "kvl2001/mainwindow/program_end_command.h"
#include "kvl2001/services/program_end.h"
#include "kvl2001/services/service_hooks.h"
#include "platform/file_table.h"
#include "platform/vb_clock.h"

namespace kvl::test {

// Closes the main window through onQueryUnload with the end dialog answered by script, and checks
// what the answer leaves: the cancel flag, Ende_Antwort, the timers, the port and the process
// status. The dialog is shown inside that call, so its answers are queued in port beforehand.
// SetUp turns the ending of the process into a counter and switches three timers on; TearDown
// resets the hooks and the status, which outlive the fixture. The last test calls the dialog's own
// load and click handlers without showing it.
class ProgramEndTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        starten();
        diensteHooks().Prozess_Beenden = [this] { ++prozessEnden; };
        FrmKVL& f = frmKVL();
        // Switched on here so that finding them off after a cancel shows that the end stopped
        // them.
        f.trmTimer1.setEnabled(true);
        f.trmRMZeit.setEnabled(true);
        f.trmModellZeit.setEnabled(true);
    }
    void TearDown() override
    {
        resetDiensteHooks();
        Prozess_Status() = Abbruch_Status;
        MainWindowTest::TearDown();
    }

    // Only queues the click; it runs once frmEnde is shown. The buttons count from 0: normal end,
    // check point, save and end, cancel.
    void endeKnopf(int knopf)
    {
        port.answerModal(QStringLiteral("frmEnde"), [knopf] { frmEnde().sevEnde[knopf].click(); });
    }

    int prozessEnden = 0;
    vb::ScopedManualClock uhr;
    vb::ScriptedUiPort port;
    // Declared after port, so it is destroyed first and does not outlive the port it refers to.
    vb::ScopedUi usePort{port};
};

TEST_F(ProgramEndTest, CancelKeepsTheWindowWithTimersStopped)
{
    endeKnopf(3);
    int16_t cancel = 0;
    frmKVL().onQueryUnload(cancel, 0);
    EXPECT_EQ(port.unmet(), QString());
    // Only the end dialog was shown: unchanged data ask nothing.
    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(HF().Ende_Antwort, 7);
    EXPECT_EQ(prozessEnden, 0);
    FrmKVL& f = frmKVL();
    EXPECT_FALSE(f.trmTimer1.enabled());
    EXPECT_FALSE(f.trmRMZeit.enabled());
    EXPECT_FALSE(f.trmModellZeit.enabled());
    EXPECT_FALSE(f.trfCom.portOpen());
}

TEST_F(ProgramEndTest, ChangedDataAreOfferedForSavingFirst)
{
    G().Daten_Geaendert = -1;
    // Answered in the order shown: the save question gets No, then the end dialog its cancel,
    // which makes two entries in asked().
    port.answerMsgBox(vb::vbNo);
    endeKnopf(3);
    int16_t cancel = 0;
    frmKVL().onQueryUnload(cancel, 0);
    EXPECT_EQ(port.unmet(), QString());
    ASSERT_EQ(port.asked().size(), 2u);
    EXPECT_EQ(port.asked()[0].prompt, QStringLiteral("Neue/veränderte Gleisbild-Datei speichern?"));
    EXPECT_EQ(port.asked()[0].title, QStringLiteral("Gleisbild Speichern bei Beendigung"));
    EXPECT_EQ(cancel, 1);
}

TEST_F(ProgramEndTest, NormalEndEndsTheProcessWithSuccess)
{
    endeKnopf(0);
    int16_t cancel = 0;
    frmKVL().onQueryUnload(cancel, 0);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(HF().Ende_Antwort, 6);
    EXPECT_EQ(prozessEnden, 1);
    EXPECT_EQ(Prozess_Status(), 0);
}

TEST_F(ProgramEndTest, EndDialogTextsAndTheCheckPointButtonWaitingForItsWriter)
{
    // The load decides whether button 1 is enabled by the writer hook, so the form is loaded once
    // without a writer and once more with one.
    mainWindowHooks().Checkpoint_Schreiben = nullptr;
    frmEnde_Load();
    FrmEnde& e = frmEnde();
    EXPECT_EQ(e.caption(), QStringLiteral(" KARVINDOL 2001 - Beendigung"));
    EXPECT_EQ(e.sevEnde[0].caption(), QStringLiteral("Normales Ende"));
    EXPECT_EQ(e.sevEnde[2].caption(), QStringLiteral("  Datei-Sicherung und Ende"));
    EXPECT_EQ(e.sevEnde[3].caption(), QStringLiteral("Abbruch"));
    EXPECT_EQ(e.lblLab2.caption(), QStringLiteral("Bitte warten, Checkpoint-Ausgabe!"));
    EXPECT_FALSE(e.sevEnde[1].enabled());
    int geschrieben = 0;
    mainWindowHooks().Checkpoint_Schreiben = [&] { ++geschrieben; };
    frmEnde_Load();
    EXPECT_TRUE(e.sevEnde[1].enabled());
    frmEnde_sevEnde_Click(1);
    EXPECT_EQ(geschrieben, 1);
    EXPECT_EQ(HF().Ende_Antwort, 6);
}

} // namespace kvl::test
