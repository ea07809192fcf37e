// A layout opened by a name in another case than the file's (the user's
// files come from Windows) is kept under the file's own name: a save writes
// back to the file that was read, never a second file beside it.

#include "mainwindow_fixture.h"

#include "kvl2001/files/files_data.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/mainwindow/auto_start.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/mainwindow/open_menu.h"
#include "kvl2001/mainwindow/recent_files.h"
#include "kvl2001/services/service_data.h"
#include "platform/file_table.h"
#include "platform/vb_clock.h"
#include "platform/vb_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace kvl::test {

// Writes a layout into a temporary folder, opens it under a differently spelled name by one of
// three ways, then changes and saves it and looks at what lies in the folder.
// oeffnenAendernSpeichern() does this for each way, taking the opening step as a callable and the
// path that must be kept. The last test puts two candidates side by side, where no choice between
// them may be made.
class OpenByNameTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        vorher = QDir::currentPath();
        // The command-line test opens a name without a folder, so the temporary folder has to be
        // the current one.
        QDir::setCurrent(dir.path());
        starten();
    }
    void TearDown() override
    {
        // Leaves the folder before the dir member deletes it at the end of the test.
        QDir::setCurrent(vorher);
        vb::files().abandonAll();
        MainWindowTest::TearDown();
    }

    // Anlage_Schreiben() takes no file argument, so file number 1 has to be open before the call
    // and is closed after it.
    void anlage(const QString& name)
    {
        vb::files().open(dir.filePath(name), vb::OpenMode::Output, 1);
        Anlage_Schreiben();
        vb::files().close(1);
    }

    // Only queues the answer; the clicks run later, when the opening shows the window. It must
    // therefore be called before the opening starts.
    static void startmodusWaehlen(vb::ScriptedUiPort& p)
    {
        p.answerModal(QStringLiteral("frmLaDat"), [] {
            frmLaDat().sevoptStart[2].click();
            frmLaDat().sevOK.click();
        });
    }

    static void zuletzt(const QString& name)
    {
        vb::SaveSetting(QStringLiteral("Karvindol 2001"), QStringLiteral("Recent Files"), QStringLiteral("RecentFile1"),
                        name);
        // Reads the stored list back in, so that the menu entry the test clicks carries the new
        // name.
        GetRecentFiles();
    }

    // QDir name filters ignore case unless told otherwise, so a second file such as RUNXN.KVL
    // would be listed too.
    QStringList anlagen() const { return QDir(dir.path()).entryList({QStringLiteral("*.kvl")}, QDir::Files); }

    // Opens runxn.kvl the given way, changes the layout and saves it.
    void oeffnenAendernSpeichern(const std::function<void()>& oeffnen, const QString& behalten)
    {
        anlage(QStringLiteral("runxn.kvl"));
        startmodusWaehlen(port);
        oeffnen();
        EXPECT_EQ(port.unmet(), QString());
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_EQ(G().AnlageVorhanden, -1);
        EXPECT_EQ(FD().AnlagePfad, behalten);
        // The recent list keeps it by its full path, to open from anywhere.
        EXPECT_EQ(frmKVL().MyFiles[1].caption(), QDir::current().absoluteFilePath(behalten));

        // A value that can be found again in the saved bytes, which proves that the save reached
        // the file that was read.
        G().Fpl_F11 = QStringLiteral("GEAENDERT.SFP");
        frmKVL_DatMen_Click(5);
        EXPECT_EQ(anlagen(), QStringList{QStringLiteral("runxn.kvl")});
        QFile datei(dir.filePath(QStringLiteral("runxn.kvl")));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        EXPECT_TRUE(datei.readAll().contains("\"GEAENDERT.SFP\""));
        EXPECT_TRUE(port.failures().isEmpty()) << port.failures().join(u'\n').toStdString();
    }

    QTemporaryDir dir;
    QString vorher;
    vb::ScopedManualClock uhr;
    vb::ScriptedUiPort port;
    // Declared after port because it refers to it; members are destroyed in reverse order, so the
    // port outlives its use.
    vb::ScopedUi usePort{port};
};

TEST_F(OpenByNameTest, CommandLineNameInAnotherCase)
{
    oeffnenAendernSpeichern(
        [] {
            // Neither the case nor the extension is given: "RUNXN" must end up as "runxn.kvl",
            // still without a folder.
            HF().Startparameter = QStringLiteral("RUNXN");
            AutoStart();
        },
        QStringLiteral("runxn.kvl"));
}

TEST_F(OpenByNameTest, RecentListEntryInAnotherCase)
{
    const QString eintrag = dir.filePath(QStringLiteral("RunXn.KVL"));
    oeffnenAendernSpeichern([&] { zuletzt(eintrag); frmKVL_MyFiles_Click(1); },
                            dir.filePath(QStringLiteral("runxn.kvl")));
}

TEST_F(OpenByNameTest, NameTypedInTheOpenDialogInAnotherCase)
{
    // Queued before the helper queues the start mode, in the order in which the two questions
    // come.
    port.answerFileOpen(dir.filePath(QStringLiteral("RUNXN.KVL")));
    oeffnenAendernSpeichern([] { frmKVL_EinlMen_Click(0); }, dir.filePath(QStringLiteral("runxn.kvl")));
}

TEST_F(OpenByNameTest, ANameMatchingTwoFilesInOtherCasesLoadsNothingAndSaysSo)
{
    // The two names differ in case only, so this needs a file system that keeps them apart.
    // "RunXN" equals neither of them.
    anlage(QStringLiteral("runxn.kvl"));
    anlage(QStringLiteral("RUNXN.kvl"));
    struct Fall {
        const char* weg;
        std::function<void()> oeffnen;
        // The name the message must show: the spelling asked for, not that of a candidate. The
        // command line's gets ".kvl" added, the recent list's keeps its folder.
        QString name;
    } faelle[] = {
        {"command line",
         [] {
             HF().Startparameter = QStringLiteral("RunXN");
             AutoStart();
         },
         QStringLiteral("RunXN.kvl")},
        {"recent list",
         [this] {
             zuletzt(dir.filePath(QStringLiteral("RunXN.kvl")));
             frmKVL_MyFiles_Click(1);
         },
         dir.filePath(QStringLiteral("RunXN.kvl"))},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.weg);
        // Drops the questions of the case before, so that the count of one below belongs to this
        // case.
        port.clearRecord();
        port.answerMsgBox(vb::vbOK);
        f.oeffnen();
        EXPECT_EQ(port.unmet(), QString());
        ASSERT_EQ(port.asked().size(), 1u);
        EXPECT_EQ(port.last().prompt, QStringLiteral("Datei nicht gefunden (53)\r\n") + f.name);
        // The mask leaves just the button bits, so an icon in the style does not matter.
        EXPECT_EQ(port.last().style & vb::msgBoxButtonMask, vb::vbOKOnly);
        EXPECT_EQ(G().AnlageVorhanden, 0);
        EXPECT_EQ(FD().AnlagePfad, QString());
    }
}

} // namespace kvl::test
