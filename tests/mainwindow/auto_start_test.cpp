// The command line: a layout name loads the layout, NAME.sfp and the
// numbered schedule files into their slots.

#include "mainwindow_fixture.h"

#include "kvl2001/files/files_hooks.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/mainwindow/auto_start.h"
#include "kvl2001/services/service_data.h"
#include "platform/file_table.h"
#include "platform/vb_clock.h"
#include "platform/vb_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace kvl::test {

// Runs AutoStart in a temporary folder made the current directory, so that plain file names
// resolve there. The helper dateien writes a real layout and empty schedule files, and starteMit
// sets the command line, prepares the answer to the start-mode window and makes the call. The
// schedule reader is replaced by a recorder, so the tests compare which file went to which slot,
// and in what order, without reading any schedule. Boxes and windows are answered by the scripted
// port.
class AutoStartTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        vb::setSettingsFolder(dir.path());
        // Has to be read before the next line changes it; TearDown goes back to it.
        vorher = QDir::currentPath();
        QDir::setCurrent(dir.path());
        starten();
        // The hook is handed only the slot, so the file name is taken from D().LadeDatei at the
        // moment of the call.
        filesHooks().Fahrplan_Datei_Einlesen = [this](int16_t& slot, int16_t&) {
            geladen.emplace_back(slot, D().LadeDatei);
        };
    }
    void TearDown() override
    {
        // The current directory belongs to the whole process, and the temporary folder is deleted
        // once the fixture is destroyed.
        QDir::setCurrent(vorher);
        vb::files().abandonAll();
        vb::setSettingsFolder(QString());
        // The recorder captures this fixture and must not outlive it.
        filesHooks().Fahrplan_Datei_Einlesen = nullptr;
        MainWindowTest::TearDown();
    }

    // A layout with schedule control on, and empty schedule files.
    void dateien(const QString& name, const QStringList& fahrplaene)
    {
        G().Fpl_Betrieb = 1;
        // Anlage_Schreiben is given no file, so number 1 has to be open around the call.
        vb::files().open(name + QStringLiteral(".kvl"), vb::OpenMode::Output, 1);
        Anlage_Schreiben();
        vb::files().close(1);
        for (const QString& f : fahrplaene) {
            QFile datei(f);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        }
    }

    void starteMit(const QString& name)
    {
        HF().Startparameter = name;
        // Queued before AutoStart, because the window opens and is answered inside that call.
        port.answerModal(QStringLiteral("frmLaDat"), [] {
            frmLaDat().sevoptStart[2].click();
            frmLaDat().sevOK.click();
        });
        AutoStart();
    }

    QTemporaryDir dir;
    QString vorher;
    std::vector<std::pair<int16_t, QString>> geladen;
    vb::ScopedManualClock uhr;
    // Declared before usePort, which refers to it and is therefore destroyed first.
    vb::ScriptedUiPort port;
    vb::ScopedUi usePort{port};
};

TEST_F(AutoStartTest, NameLoadsItsScheduleAndTheNumberedOnes)
{
    dateien(QStringLiteral("Bahn"), {QStringLiteral("Bahn.sfp"), QStringLiteral("Bahn2.sfp")});
    starteMit(QStringLiteral("Bahn"));
    EXPECT_EQ(port.unmet(), QString());
    EXPECT_EQ(G().AnlageVorhanden, -1);
    using P = std::pair<int16_t, QString>;
    // Compares the whole list, so an extra load or another order fails too.
    EXPECT_EQ(geladen, (std::vector<P>{{1, QStringLiteral("Bahn.sfp")}, {2, QStringLiteral("Bahn2.sfp")}}));
    EXPECT_EQ(frmKVL().lblFplName.caption(), QStringLiteral(" 1: Bahn"));
    EXPECT_EQ(G().Fpl_Namen(2), QStringLiteral("Bahn2"));
    EXPECT_EQ(HF().Ladequelle, QStringLiteral(" "));
}

TEST_F(AutoStartTest, WithoutNameSfpTheFirstNumberedFileGoesIntoSlot1)
{
    dateien(QStringLiteral("Bahn"), {QStringLiteral("Bahn1.sfp")});
    starteMit(QStringLiteral("Bahn"));
    using P = std::pair<int16_t, QString>;
    EXPECT_EQ(geladen, (std::vector<P>{{1, QStringLiteral("Bahn1.sfp")}}));
    EXPECT_EQ(frmKVL().lblFplName.caption(), QStringLiteral(" 1: Bahn1"));
}

TEST_F(AutoStartTest, LongNamesLoadNoNumberedFiles)
{
    // Bahnhof1 already has eight characters, the most a DOS 8.3 base name holds; with a digit
    // added it has nine. The layout itself still loads.
    dateien(QStringLiteral("Bahnhof1"), {QStringLiteral("Bahnhof12.sfp")});
    starteMit(QStringLiteral("Bahnhof1"));
    EXPECT_TRUE(geladen.empty());
    EXPECT_EQ(G().AnlageVorhanden, -1);
}

TEST_F(AutoStartTest, AMissingLayoutLoadsNothingAndAsksNothing)
{
    // Set directly and not through starteMit, whose prepared window answer would never be used
    // here.
    HF().Startparameter = QStringLiteral("Fehlt");
    AutoStart();
    EXPECT_TRUE(port.asked().empty());
    EXPECT_EQ(G().AnlageVorhanden, 0);
}

TEST_F(AutoStartTest, CheckPointKeywordWithoutACheckPointReportsAndLoadsNothing)
{
    const QByteArray alt = qgetenv("XDG_DATA_HOME");
    // Leads the check point search into the empty temporary folder, so a KVL2001.CHK in the user's
    // own data folder cannot change the result.
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    HF().Startparameter = QStringLiteral("CHKP");
    port.answerMsgBox(vb::vbCancel);
    AutoStart();
    // Put back before the ASSERT below, which would leave the test early and skip it.
    qputenv("XDG_DATA_HOME", alt);
    ASSERT_EQ(port.asked().size(), 1u);
    // The runtime's description in the program's language.
    EXPECT_TRUE(port.last().prompt.startsWith(QStringLiteral("Datei nicht gefunden (53)")));
    EXPECT_TRUE(port.last().prompt.contains(QStringLiteral("bei Einlesen\r\n")));
    // Only the end is compared, since the folder in front of it differs with each run.
    EXPECT_TRUE(port.last().prompt.endsWith(QStringLiteral("/KVL2001/KVL2001.CHK")));
    EXPECT_EQ(G().AnlageVorhanden, 0);
    // The failed read must not leave its file number occupied.
    EXPECT_FALSE(vb::files().isOpen(4));
}

} // namespace kvl::test
