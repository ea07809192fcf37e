// The recent-file lists in a temporary settings store: reading them into
// the menu, putting a file first, and clicking an entry.

#include "mainwindow_fixture.h"

#include "kvl2001/mainwindow/recent_files.h"
#include "kvl2001/services/service_data.h"
#include "platform/vb_settings.h"

#include <QTemporaryDir>

namespace kvl::test {

namespace {

const QString kApp = QStringLiteral("Karvindol 2001");
const QString kDateien = QStringLiteral("Recent Files");
const QString kFahrplaene = QStringLiteral("Recent Schedules");

} // namespace

class RecentFilesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        vb::setSettingsFolder(ordner.path());
    }
    void TearDown() override
    {
        vb::setSettingsFolder(QString());
        MainWindowTest::TearDown();
    }

    void liste(const QStringList& werte)
    {
        vb::DeleteSetting(kApp, kDateien);
        for (int i = 0; i < werte.size(); ++i)
            vb::SaveSetting(kApp, kDateien, QStringLiteral("RecentFile") + QString::number(i + 1), werte[i]);
        GetRecentFiles();
    }

    QStringList gespeichert(const QString& abschnitt, const QString& schluessel)
    {
        QStringList werte;
        for (int i = 1; i <= 4; ++i)
            werte << vb::GetSetting(kApp, abschnitt, schluessel + QString::number(i));
        return werte;
    }

    QTemporaryDir ordner;
    vb::ScriptedUiPort port;
    vb::ScopedUi usePort{port};
};

TEST_F(RecentFilesTest, PuttingAFileFirstShiftsOnlyTheEntriesAboveIt)
{
    struct Fall {
        const char* name;
        QStringList vorher;
        QStringList nachher;
    };
    const QStringList vier{"/a.kvl", "/b.kvl", "/c.kvl", "/d.kvl"};
    const Fall faelle[] = {
        {"new file drops the fourth", vier, {"/e.kvl", "/a.kvl", "/b.kvl", "/c.kvl"}},
        {"entry 3 moves up", vier, {"/c.kvl", "/a.kvl", "/b.kvl", "/d.kvl"}},
        {"entry 1 stays", vier, {"/a.kvl", "/b.kvl", "/c.kvl", "/d.kvl"}},
        {"case counts", vier, {"/A.kvl", "/a.kvl", "/b.kvl", "/c.kvl"}},
        {"short list grows", {"/a.kvl"}, {"/e.kvl", "/a.kvl", "", ""}},
    };
    const char* namen[] = {"/e.kvl", "/c.kvl", "/a.kvl", "/A.kvl", "/e.kvl"};
    for (int i = 0; i < 5; ++i) {
        const Fall& fall = faelle[i];
        liste(fall.vorher);
        WriteRecentFiles(QString::fromLatin1(namen[i]));
        EXPECT_EQ(gespeichert(kDateien, QStringLiteral("RecentFile")), fall.nachher) << fall.name;
        GetRecentFiles();
        EXPECT_EQ(frmKVL().MyFiles[1].caption(), fall.nachher[0]) << fall.name;
    }
}

TEST_F(RecentFilesTest, AnEmptyStoreLeavesTheDesignedMenu)
{
    starten();
    FrmKVL& f = frmKVL();
    for (int i = 0; i <= 4; ++i)
        EXPECT_TRUE(f.MyFiles[i].visible()) << i;
    EXPECT_EQ(f.MyFiles[1].caption(), QString());
    f.trmTimer1.setEnabled(true);
    frmKVL_MyFiles_Click(2);
    EXPECT_FALSE(f.trmTimer1.enabled());
    EXPECT_EQ(port.asked().size(), 0u);
}

TEST_F(RecentFilesTest, ScheduleListIsReadButHiddenWithoutScheduleControl)
{
    for (int16_t betrieb : {int16_t(0), int16_t(1)}) {
        G().Fpl_Betrieb = betrieb;
        vb::SaveSetting(kApp, kFahrplaene, QStringLiteral("RecentSchedule1"), QStringLiteral("/x.sfp"));
        vb::SaveSetting(kApp, kFahrplaene, QStringLiteral("RecentSchedules2"), QStringLiteral("/alt.sfp"));
        GetRecentSchedules();
        FrmKVL& f = frmKVL();
        EXPECT_EQ(f.MySchedules[1].caption(), QStringLiteral("/x.sfp"));
        EXPECT_EQ(f.MySchedules[1].visible(), betrieb == 1);
        EXPECT_EQ(f.MySchedules[0].visible(), betrieb == 1);
        // The old spelling is gone, the list itself stays.
        EXPECT_EQ(vb::GetSetting(kApp, kFahrplaene, QStringLiteral("RecentSchedules2")), QString());
        EXPECT_EQ(vb::GetSetting(kApp, kFahrplaene, QStringLiteral("RecentSchedule1")), QStringLiteral("/x.sfp"));
    }
}

TEST_F(RecentFilesTest, AMissingLayoutIsReportedAndTheListStays)
{
    starten();
    const QString fehlt = ordner.filePath(QStringLiteral("weg.kvl"));
    liste({fehlt});
    port.answerMsgBox(vb::vbCancel);
    frmKVL_MyFiles_Click(1);
    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_TRUE(port.asked()[0].prompt.contains(fehlt));
    EXPECT_TRUE(port.asked()[0].prompt.contains(QStringLiteral("Datei nicht vorhanden!")));
    EXPECT_EQ(gespeichert(kDateien, QStringLiteral("RecentFile"))[0], fehlt);
}

TEST_F(RecentFilesTest, AMissingScheduleIsReportedAndLeavesEndAnswer9)
{
    starten();
    frmKVL().MySchedules[1].setCaption(ordner.filePath(QStringLiteral("weg.sfp")));
    port.answerMsgBox(vb::vbOK);
    frmKVL_MySchedules_Click(1);
    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_TRUE(port.asked()[0].prompt.endsWith(QStringLiteral("\r\nDatei nicht vorhanden")));
    EXPECT_EQ(port.asked()[0].title, QStringLiteral("Einlesen"));
    EXPECT_EQ(HF().Ende_Antwort, 9);
}

} // namespace kvl::test
