// The recent-file lists in a temporary settings store: reading them into
// the menu, putting a file first, and clicking an entry.

#include "mainwindow_fixture.h"

#include "kvl2001/files/layout_file.h"
#include "kvl2001/forms/frm_fpl.h"
#include "kvl2001/mainwindow/open_menu.h"
#include "kvl2001/mainwindow/recent_files.h"
#include "kvl2001/services/service_data.h"
#include "platform/file_table.h"
#include "platform/vb_clock.h"
#include "platform/vb_settings.h"
#include "platform/win1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <functional>

namespace kvl::test {

namespace {

// Checks the lists of recent layouts and schedules, which live twice: as numbered entries in the
// settings store and as captions in the menus MyFiles and MySchedules. Reading a list fills the
// menu and also tidies the store; writing puts one name first and moves others down. Helper
// functions fill the store and give back either side as four texts, so that both can be compared
// with one expected list. Questions and dialogs met while a file is opened are answered by a
// scripted port, whose answers must be queued before the click or start that needs them.
const QString kApp = QStringLiteral("Karvindol 2001");
const QString kDateien = QStringLiteral("Recent Files");
const QString kFahrplaene = QStringLiteral("Recent Schedules");

} // namespace

// Gives the recent-file tests a settings store of their own and the helpers to fill and read it.
// The store's folder belongs to the fixture, not to a single start, so a test can call SetUp again
// and find its lists kept.
class RecentFilesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        vb::setSettingsFolder(ordner.path());
    }
    void TearDown() override
    {
        // The working folder belongs to the whole process. A folder made inside a test body is
        // already removed when this runs, so the process has to go back to one that still exists.
        // An empty text means that the test never changed it.
        if (!vorher.isEmpty())
            QDir::setCurrent(vorher);
        vb::files().abandonAll();
        vb::setSettingsFolder(QString());
        MainWindowTest::TearDown();
    }

    // The working folder the program is started in; the test's folder is
    // given back at its end.
    void arbeitsordner(const QString& pfad)
    {
        // Only the first call notes the folder. A test that changes folders several times still
        // ends in the one it was started in, not in one of its own temporary ones.
        if (vorher.isEmpty())
            vorher = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(pfad));
    }

    // Gives the captions of entries 1 to 4, whether they are visible or not. Element 0 is left
    // out, since it holds no file of the list.
    static QStringList menue(const vb::ControlArray& eintraege)
    {
        QStringList captions;
        for (int i = 1; i <= 4; ++i)
            captions << eintraege[i].caption();
        return captions;
    }

    // Readable in a failure report.
    static std::string text(const QStringList& werte) { return werte.join(QStringLiteral(" | ")).toStdString(); }

    // Queues the answer to one showing of frmLaDat: option 2, then OK. An opening that shows the
    // dialog needs its own call beforehand, as one answer serves one showing.
    static void startmodusDatenAendern(vb::ScriptedUiPort& p)
    {
        p.answerModal(QStringLiteral("frmLaDat"), [] {
            frmLaDat().sevoptStart[2].click();
            frmLaDat().sevOK.click();
        });
    }

    // Replaces the stored list of layouts and reads it into the menu. The section is deleted
    // first, so that a list of one name does not keep entries 2 to 4 of a longer one before it.
    // The first text becomes RecentFile1.
    void liste(const QStringList& werte)
    {
        vb::DeleteSetting(kApp, kDateien);
        for (int i = 0; i < werte.size(); ++i)
            vb::SaveSetting(kApp, kDateien, QStringLiteral("RecentFile") + QString::number(i + 1), werte[i]);
        GetRecentFiles();
    }

    // Reads the store itself, not the menu. An entry that is not there comes back as an empty
    // text, so the result has four elements however short the list is.
    QStringList gespeichert(const QString& abschnitt, const QString& schluessel)
    {
        QStringList werte;
        for (int i = 1; i <= 4; ++i)
            werte << vb::GetSetting(kApp, abschnitt, schluessel + QString::number(i));
        return werte;
    }

    QTemporaryDir ordner;
    QString vorher;
    vb::ScopedManualClock uhr;
    vb::ScriptedUiPort port;
    // Declared after port, so the port is still there when this is destroyed.
    vb::ScopedUi usePort{port};
};

// Takes the name's old place as the end of the shift. With a, b, c, d stored, writing c moves a
// and b down one place and leaves d fourth; writing the unknown e moves all four, and d falls out.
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
    // Goes with faelle by index: namen[i] is the name written in case i. A further case needs an
    // entry in both arrays and a higher loop bound.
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
    // Entry 2 has no name here. The click still stops the timer, but asks and reports nothing.
    frmKVL_MyFiles_Click(2);
    EXPECT_FALSE(f.trmTimer1.enabled());
    EXPECT_EQ(port.asked().size(), 0u);
}

TEST_F(RecentFilesTest, ScheduleListIsReadButHiddenWithoutScheduleControl)
{
    // The list is read with schedule control off as well: the captions are the same in both
    // passes, and only the visibility follows Fpl_Betrieb.
    for (int16_t betrieb : {int16_t(0), int16_t(1)}) {
        G().Fpl_Betrieb = betrieb;
        vb::SaveSetting(kApp, kFahrplaene, QStringLiteral("RecentSchedule1"), QStringLiteral("/x.sfp"));
        // Stored anew in each pass, because the reading below deletes this key; otherwise the
        // second pass would find nothing to delete.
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
    // Stored after the start and read at once, so that the click below finds the missing file as
    // entry 1.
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
    // Sets the caption directly and leaves the store alone: the click takes the file name from the
    // menu entry.
    frmKVL().MySchedules[1].setCaption(ordner.filePath(QStringLiteral("weg.sfp")));
    port.answerMsgBox(vb::vbOK);
    frmKVL_MySchedules_Click(1);
    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_TRUE(port.asked()[0].prompt.endsWith(QStringLiteral("\r\nDatei nicht vorhanden")));
    EXPECT_EQ(port.asked()[0].title, QStringLiteral("Einlesen"));
    EXPECT_EQ(HF().Ende_Antwort, 9);
}

// Opens the same layout and schedules by six ways in turn, on one store. Each way starts from the
// lists the one before it left, so the order of the cases matters to the expected order of the
// entries.
TEST_F(RecentFilesTest, FilesOpenedAgainByOtherWaysStandOnceEachByTheirFullPath)
{
    QTemporaryDir anlagen;
    QTemporaryDir anderswo;
    starten();
    arbeitsordner(anlagen.path());
    // A layout with schedule control on that names a schedule of another
    // machine, and the layout's own schedule beside it.
    G().Fpl_Betrieb = 1;
    // A full path with drive letter and backslashes. The list shows it as
    // /Programme/Kvl2001/Pendel.sfp, without the drive and with forward slashes, which is the text
    // in fremder below.
    G().Fpl_Dateien(1) = QStringLiteral("C:\\Programme\\Kvl2001\\Pendel.sfp");
    vb::files().open(QStringLiteral("run-xn.kvl"), vb::OpenMode::Output, 1);
    Anlage_Schreiben();
    vb::files().close(1);
    {
        QFile fahrplan(QStringLiteral("run-xn.sfp"));
        ASSERT_TRUE(fahrplan.open(QIODevice::WriteOnly));
        fahrplan.write(vb::toWin1252(QStringLiteral("E")) + "\r\n");
    }
    // Built from the current folder, not from anlagen.path(): if the temporary folder is reached
    // through a link, the system may report the working folder by another path than the one it was
    // set with.
    const QString anlage = QDir::current().absoluteFilePath(QStringLiteral("run-xn.kvl"));
    const QString eigener = QDir::current().absoluteFilePath(QStringLiteral("run-xn.sfp"));
    const QString fremder = QStringLiteral("/Programme/Kvl2001/Pendel.sfp");

    // The schedule of the other machine does not exist here, so opening the layout reports it
    // once, and that message needs an answer.
    const auto fremderFehlt = [this] { port.answerMsgBox(vb::vbOK); };
    const auto platz2 = [this] {
        port.answerModal(QStringLiteral("frmFpl"), [] {
            frmFpl().vsbFNr.setValue(-2);
            frmFpl().sevFOK.click();
        });
    };
    // Calls SetUp without a TearDown before it, which keeps the store's folder and so the lists.
    // All answers are queued before starten(), because the start itself opens the layout.
    const auto kommandozeile = [&] {
        // A program started afresh in the layout's folder, the store kept.
        SetUp();
        arbeitsordner(anlagen.path());
        // The name comes without folder and without ending; the list must nevertheless hold the
        // full path of run-xn.kvl.
        mainWindowHooks().Kommandozeile = [] { return QStringLiteral("run-xn"); };
        startmodusDatenAendern(port);
        fremderFehlt();
        starten();
    };
    struct Weg {
        const char* name;
        std::function<void()> oeffnen;
        // The two schedules expected after this way, the one put first last at the front.
        QStringList fahrplaene;
    };
    // From an empty list the start puts fremder first and then eigener, which gives eigener,
    // fremder. The recent layout, opened from another folder, puts only fremder first and turns
    // the order round. A click on entry 2 turns it back, and the last two ways leave it so.
    const Weg wege[] = {
        {"command line", kommandozeile, {eigener, fremder}},
        {"command line again", kommandozeile, {eigener, fremder}},
        {"recent layout from another folder",
         [&] {
             // No run-xn.kvl lies in this folder, so the click can find the layout only if its
             // entry holds the full path.
             arbeitsordner(anderswo.path());
             port.answerMsgBox(vb::vbYes);
             startmodusDatenAendern(port);
             fremderFehlt();
             frmKVL_MyFiles_Click(1);
         },
         {fremder, eigener}},
        {"recent schedule",
         [&] {
             // The layout's own schedule, second since the layout opened.
             platz2();
             frmKVL_MySchedules_Click(2);
         },
         {eigener, fremder}},
        {"schedule dialog",
         [&] {
             port.answerFileOpen(eigener);
             platz2();
             frmKVL_EinlMen_Click(2);
         },
         {eigener, fremder}},
        {"layout dialog",
         [&] {
             // Unlike the recent-layout way, this one queues no answer for a missing schedule, and
             // the schedule list keeps its order.
             port.answerFileOpen(anlage);
             port.answerMsgBox(vb::vbYes);
             startmodusDatenAendern(port);
             frmKVL_EinlMen_Click(0);
         },
         {eigener, fremder}},
    };
    // Each way opens the files again: still one entry each, the one opened
    // last first.
    for (const Weg& weg : wege) {
        SCOPED_TRACE(weg.name);
        weg.oeffnen();
        // An empty text means that no queued answer was left over, so each expected question and
        // dialog did appear.
        EXPECT_EQ(port.unmet(), QString());
        EXPECT_TRUE(port.failures().isEmpty()) << port.failures().join(u'\n').toStdString();
        EXPECT_EQ(G().AnlageVorhanden, -1);
        // The layout has been opened by several ways when the later cases get here, and it must
        // still fill only the first of the four places.
        const QStringList dateien{anlage, QString(), QString(), QString()};
        const QStringList fahrplaene{weg.fahrplaene[0], weg.fahrplaene[1], QString(), QString()};
        EXPECT_EQ(text(gespeichert(kDateien, QStringLiteral("RecentFile"))), text(dateien));
        EXPECT_EQ(text(gespeichert(kFahrplaene, QStringLiteral("RecentSchedule"))), text(fahrplaene));
        EXPECT_EQ(text(menue(frmKVL().MyFiles)), text(dateien));
        EXPECT_EQ(text(menue(frmKVL().MySchedules)), text(fahrplaene));
    }
}

TEST_F(RecentFilesTest, AStoredNameIsShownAsItStandsUnlessItIsRelativeAndNamesAFileInTheWorkingFolder)
{
    QTemporaryDir anlagen;
    arbeitsordner(anlagen.path());
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("Teile")));
    // Opening for writing is enough to create an empty file; the lists need the file to exist, not
    // to hold anything.
    for (const char* datei : {"run-xn.kvl", "GROSS.kvl", "Teile/Ost.kvl", "Pendel.sfp"})
        ASSERT_TRUE(QFile(QString::fromLatin1(datei)).open(QIODevice::WriteOnly)) << datei;
    const auto hier = [](const char* name) { return QDir::current().absoluteFilePath(QString::fromLatin1(name)); };
    struct Fall {
        const char* was;
        bool fahrplaene;
        QStringList gespeichert;
        // What the menu shows, and the store after the reading.
        QStringList gezeigt;
    };
    // A relative name is replaced only if a file answers to it: gross.kvl becomes the full path of
    // GROSS.kvl in the disk's spelling, while Teile, a folder, stays as it is. In the case with
    // four names the second and the fourth are one file, so the fourth goes and three remain.
    const Fall faelle[] = {
        {"a bare name of a file here", false, {"run-xn.kvl"}, {hier("run-xn.kvl")}},
        {"a relative name of a file in a folder here", false, {"Teile/Ost.kvl"}, {hier("Teile/Ost.kvl")}},
        {"a name of a file here in another case", false, {"gross.kvl"}, {hier("GROSS.kvl")}},
        {"a bare name of no file here", false, {"weg.kvl"}, {"weg.kvl"}},
        {"a bare name of a folder here", false, {"Teile"}, {"Teile"}},
        {"a full path of no file", false, {"/weg/alt.kvl", "/weg/neu.kvl"}, {"/weg/alt.kvl", "/weg/neu.kvl"}},
        {"one file by two names, and a name of no file", false,
         {"/weg/alt.kvl", "run-xn.kvl", "weg.kvl", hier("run-xn.kvl")},
         {"/weg/alt.kvl", hier("run-xn.kvl"), "weg.kvl"}},
        {"a schedule by another machine's full path", true, {"C:\\Programme\\Kvl2001\\Pendel.sfp"},
         {"/Programme/Kvl2001/Pendel.sfp"}},
        {"a schedule by its bare name here", true, {"Pendel.sfp"}, {hier("Pendel.sfp")}},
        {"a schedule by a relative name of no file", true, {"..\\Fahrplaene\\Weg.sfp"},
         {"..\\Fahrplaene\\Weg.sfp"}},
    };
    G().Fpl_Betrieb = 1;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const QString abschnitt = fall.fahrplaene ? kFahrplaene : kDateien;
        const QString schluessel = fall.fahrplaene ? QStringLiteral("RecentSchedule") : QStringLiteral("RecentFile");
        // Without this a shorter case would still find the higher-numbered entries of a longer one
        // before it.
        vb::DeleteSetting(kApp, abschnitt);
        for (int i = 0; i < fall.gespeichert.size(); ++i)
            vb::SaveSetting(kApp, abschnitt, schluessel + QString::number(i + 1), fall.gespeichert[i]);
        if (fall.fahrplaene)
            GetRecentSchedules();
        else
            GetRecentFiles();
        // Filled up with empty texts, because menu and store are both read back as four entries.
        QStringList erwartet = fall.gezeigt;
        while (erwartet.size() < 4)
            erwartet << QString();
        EXPECT_EQ(text(menue(fall.fahrplaene ? frmKVL().MySchedules : frmKVL().MyFiles)), text(erwartet));
        // The reading writes its result back, so the store must show the same list as the menu.
        EXPECT_EQ(text(gespeichert(abschnitt, schluessel)), text(erwartet));
    }
}

// Starts the program on lists that hold doubles. Places 1, 2 and 4 name one layout, so the first
// stays and /weg/alt.kvl moves from 3 to 2; four equal schedules shrink to one.
TEST_F(RecentFilesTest, AListWrittenBeforeShowsEachFileOnceByItsFullPath)
{
    QTemporaryDir anlagen;
    arbeitsordner(anlagen.path());
    ASSERT_TRUE(QFile(QStringLiteral("run-xn.kvl")).open(QIODevice::WriteOnly));
    const QString anlage = QDir::current().absoluteFilePath(QStringLiteral("run-xn.kvl"));
    const QString fremder = QStringLiteral("C:\\Programme\\Kvl2001\\Pendel.sfp");
    const QStringList alt{"run-xn.kvl", "run-xn.kvl", "/weg/alt.kvl", "run-xn.kvl"};
    for (int i = 1; i <= 4; ++i) {
        vb::SaveSetting(kApp, kDateien, QStringLiteral("RecentFile") + QString::number(i), alt[i - 1]);
        vb::SaveSetting(kApp, kFahrplaene, QStringLiteral("RecentSchedule") + QString::number(i), fremder);
    }
    // The lists are stored before this call, since it is the start that reads them into the menus
    // here.
    starten();
    const QStringList dateien{anlage, QStringLiteral("/weg/alt.kvl"), QString(), QString()};
    const QStringList fahrplaene{QStringLiteral("/Programme/Kvl2001/Pendel.sfp"), QString(), QString(), QString()};
    EXPECT_EQ(text(menue(frmKVL().MyFiles)), text(dateien));
    EXPECT_EQ(text(menue(frmKVL().MySchedules)), text(fahrplaene));
    // The store holds what the menu shows, so that putting a file first
    // moves the entries the menu shows.
    EXPECT_EQ(text(gespeichert(kDateien, QStringLiteral("RecentFile"))), text(dateien));
    EXPECT_EQ(text(gespeichert(kFahrplaene, QStringLiteral("RecentSchedule"))), text(fahrplaene));
    // The file stands second after the tidying, so only the layout above it moves down. Had the
    // store kept the doubles, a further run-xn.kvl would still stand behind it.
    WriteRecentFiles(QStringLiteral("/weg/alt.kvl"));
    GetRecentFiles();
    const QStringList danach{QStringLiteral("/weg/alt.kvl"), anlage, QString(), QString()};
    EXPECT_EQ(text(menue(frmKVL().MyFiles)), text(danach));
}

// One file named in two ways stands once: the store's entry and the name a
// file is opened by are compared by the path the file system resolves them
// to (a linked folder, "..", the case of a name the program opens in any
// case), while each entry keeps the text it was stored with. Names of no
// file stay apart where their full paths differ.
TEST_F(RecentFilesTest, OneFileByTwoNamesStandsOnceUnderTheNameItWasOpenedBy)
{
    QTemporaryDir platte;
    const QDir d(platte.path());
    ASSERT_TRUE(d.mkdir(QStringLiteral("echt")));
    for (const char* datei : {"echt/x.kvl", "echt/p.sfp"})
        ASSERT_TRUE(QFile(d.filePath(QString::fromLatin1(datei))).open(QIODevice::WriteOnly)) << datei;
    // Makes link/x.kvl and echt/x.kvl two paths to one file, which a comparison of the texts alone
    // would keep as two entries.
    ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("echt")), d.filePath(QStringLiteral("link"))));
    const auto p = [&](const char* name) { return d.filePath(QString::fromLatin1(name)); };
    // A disk that matches names in any case (a vfat stick) finds one file by
    // both spellings of its name; a second name of the file does the same here.
    ASSERT_TRUE(QFile(p("echt/h.kvl")).open(QIODevice::WriteOnly));
    // A hard link gives the file two directory entries, h.kvl and H.KVL, whose paths differ even
    // when fully resolved. The file system must tell the cases apart; on one that does not, the
    // second name already exists and the test stops here.
    ASSERT_EQ(::link(QFile::encodeName(p("echt/h.kvl")).constData(), QFile::encodeName(p("echt/H.KVL")).constData()),
              0);
    struct Fall {
        const char* was;
        bool fahrplaene;
        QStringList gespeichert;
        // What the menu shows of the store.
        QStringList gezeigt;
        // The name the file is opened by, the place from 1 at which the list already holds that
        // file (-1 if nowhere), and the list after the name was put first.
        QString geoeffnet;
        int16_t platz;
        QStringList danach;
    };
    // Opening ECHT/X.kvl finds the stored echt/x.kvl at place 2 and puts it first in the disk's
    // spelling. A stored X.KVL, in contrast, is shown as it was stored until the file is opened
    // again. For /weg/a.kvl and /weg/A.kvl there is no file to compare, so the differing texts
    // give -1 and both stay.
    const Fall faelle[] = {
        {"by a linked folder, then by its own", false, {p("link/x.kvl"), "/weg/b.kvl"},
         {p("link/x.kvl"), "/weg/b.kvl"}, p("echt/x.kvl"), 1, {p("echt/x.kvl"), "/weg/b.kvl"}},
        {"stored in another case than on the disk", false, {"/weg/b.kvl", p("echt/X.KVL")},
         {"/weg/b.kvl", p("echt/X.KVL")}, p("echt/x.kvl"), 2, {p("echt/x.kvl"), "/weg/b.kvl"}},
        {"opened in another case than stored", false, {"/weg/b.kvl", p("echt/x.kvl")},
         {"/weg/b.kvl", p("echt/x.kvl")}, p("ECHT/X.kvl"), 2, {p("echt/x.kvl"), "/weg/b.kvl"}},
        {"through '..' and '.'", false, {"/weg/b.kvl", p("echt/x.kvl")}, {"/weg/b.kvl", p("echt/x.kvl")},
         p("link/../echt/./x.kvl"), 2, {p("echt/x.kvl"), "/weg/b.kvl"}},
        {"two names of it in the store: the newer stays", false,
         {p("link/x.kvl"), "/weg/b.kvl", p("echt/X.KVL")}, {p("link/x.kvl"), "/weg/b.kvl"}, "/weg/b.kvl", 2,
         {"/weg/b.kvl", p("link/x.kvl")}},
        {"both spellings of one file's name found on the disk", false, {p("echt/H.KVL"), "/weg/b.kvl"},
         {p("echt/H.KVL"), "/weg/b.kvl"}, p("echt/h.kvl"), 1, {p("echt/h.kvl"), "/weg/b.kvl"}},
        {"names of no file in other cases stay apart", false, {"/weg/A.kvl"}, {"/weg/A.kvl"}, "/weg/a.kvl", -1,
         {"/weg/a.kvl", "/weg/A.kvl"}},
        {"a schedule by a linked folder in another case", true, {p("link/P.SFP"), "/weg/c.sfp"},
         {p("link/P.SFP"), "/weg/c.sfp"}, p("echt/p.sfp"), 1, {p("echt/p.sfp"), "/weg/c.sfp"}},
    };
    // Takes its list by value, so the expected lists in the table stay as short as they were
    // written.
    const auto vier = [](QStringList werte) {
        while (werte.size() < 4)
            werte << QString();
        return werte;
    };
    G().Fpl_Betrieb = 1;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const QString abschnitt = fall.fahrplaene ? kFahrplaene : kDateien;
        const QString schluessel = fall.fahrplaene ? QStringLiteral("RecentSchedule") : QStringLiteral("RecentFile");
        // A reference, so that both comparisons below see the captions left by the latest reading.
        vb::ControlArray& menu = fall.fahrplaene ? frmKVL().MySchedules : frmKVL().MyFiles;
        const auto lesen = fall.fahrplaene ? GetRecentSchedules : GetRecentFiles;
        vb::DeleteSetting(kApp, abschnitt);
        for (int i = 0; i < fall.gespeichert.size(); ++i)
            vb::SaveSetting(kApp, abschnitt, schluessel + QString::number(i + 1), fall.gespeichert[i]);
        // Reads before anything is opened, which also removes doubles: with three names stored,
        // two of them one file, /weg/b.kvl is looked up in a list of two.
        lesen();
        EXPECT_EQ(text(menue(menu)), text(vier(fall.gezeigt)));
        // Asked before the name is written, because the writing moves the file to place 1.
        EXPECT_EQ(fall.fahrplaene ? OnMyScheduleList(fall.geoeffnet) : OnMyFileList(fall.geoeffnet), fall.platz);
        if (fall.fahrplaene)
            WriteRecentSchedules(fall.geoeffnet);
        else
            WriteRecentFiles(fall.geoeffnet);
        // Read once more before comparing, so the expected list is the outcome of writing and
        // reading together, in the store as well as in the menu.
        lesen();
        EXPECT_EQ(text(gespeichert(abschnitt, schluessel)), text(vier(fall.danach)));
        EXPECT_EQ(text(menue(menu)), text(vier(fall.danach)));
    }
}

} // namespace kvl::test
