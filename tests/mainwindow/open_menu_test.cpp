// Opening a layout from the menu with the start-mode question answered
// through the UI port, the start-mode window's captions, and saving.

#include "mainwindow_fixture.h"

#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/mainwindow/open_menu.h"
#include "kvl2001/mainwindow/start_mode_dialog.h"
#include "kvl2001/services/service_data.h"
#include "platform/file_table.h"
#include "platform/vb_clock.h"
#include "platform/vb_settings.h"
#include "platform/ui/qt_ui_port.h"
#include "kvl2001/app/kvl2001_app.h"
#include "support/when_modal.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <QFile>
#include <QTemporaryDir>

namespace kvl::test {

// Saves a one-contact layout with the program's own writer and opens it again through the menu
// handlers, then checks the globals, panels, captions and files that result. A handler runs to its
// end within one call, so the answers for the file dialog, the message boxes and the start-mode
// window are queued on the port beforehand, and unmet() is checked afterwards. A second fixture
// drives the start-mode window by itself, once inside a real Qt modal wait. Later tests open a
// layout over one already shown, which brings in the question about clearing it.
class OpenLayoutTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Replaces the folder the base set-up chose, before starten() runs, so the start-up finds
        // this test's settings.
        vb::setSettingsFolder(dir.path());
        starten();
        // A small layout: one contact with its initial state, one accessory.
        auto& g = G();
        g.Kont_Tab(1).Art = 3;
        g.Kont_Tab(1).X = 80;
        g.Kont_Tab(1).Y = 80;
        g.Kont_Tab(1).I_St = 3;
        // Differs from I_St on purpose: after loading, a Stat of 2 is the saved state and a Stat
        // of 3 the initial one.
        g.Kont_Tab(1).Stat = 2;
        g.Kont_Tab(1).KontArt = 1;
        datei = dir.filePath(QStringLiteral("Anlage.kvl"));
        vb::files().open(datei, vb::OpenMode::Output, 1);
        Anlage_Schreiben();
        vb::files().close(1);
        // Empties the record after writing, so a contact found later can only have come from the
        // file.
        g.Kont_Tab(1) = Kont_Satz{};
    }
    void TearDown() override
    {
        vb::files().abandonAll();
        vb::setSettingsFolder(QString());
        MainWindowTest::TearDown();
    }

    // A file of the test folder holding the bytes.
    QString schreiben(const QString& name, const QByteArray& inhalt)
    {
        const QString pfad = dir.filePath(name);
        // Closed by its destructor on return, so the bytes are in the file before the caller opens
        // it.
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }

    void startmodus(int option)
    {
        // option is captured by value, because the answer runs after this function has returned.
        // It is an index into sevoptStart, 0 to 2.
        port.answerModal(QStringLiteral("frmLaDat"), [option] {
            frmLaDat().sevoptStart[option].click();
            frmLaDat().sevOK.click();
        });
    }

    QTemporaryDir dir;
    QString datei;
    vb::ScopedManualClock uhr;
    vb::ScriptedUiPort port;
    vb::ScopedUi usePort{port};
};

TEST_F(OpenLayoutTest, DataChangeEndsInBuildModeWithTheEditorOpen)
{
    FrmKVL& f = frmKVL();
    port.answerFileOpen(datei);
    startmodus(2);
    FL().Fpl_AktZeile[1] = -1;  // an end request left by the last run
    frmKVL_EinlMen_Click(0);
    EXPECT_EQ(port.unmet(), QString());
    EXPECT_EQ(FL().Fpl_AktZeile[1], 0);
    // The file dialog is the first question of an open, so it stands at the front of the record.
    const auto& dialog = port.asked().front().file;
    EXPECT_EQ(dialog.title, QStringLiteral(" Öffnen  >>> KARVINDOL 2001 DATEI <<<"));
    EXPECT_EQ(dialog.filter, QStringLiteral("KARVINDOL 2001 DATEI  (*.kvl) | *.kvl"));
    EXPECT_EQ(dialog.fileName, QStringLiteral("*.kvl"));
    EXPECT_EQ(dialog.filterIndex, 2);
    EXPECT_EQ(G().Startmodus, QStringLiteral("D"));
    // Flags of this kind hold -1 for true and 0 for false.
    EXPECT_EQ(G().AnlageVorhanden, -1);
    EXPECT_EQ(FD().AnlagePfad, datei);
    EXPECT_EQ(G().Ablauf_Aktiv, 0);
    // Build mode shows panels 1 and 2 and hides panel 4; the test of the initial state expects
    // panel 4 shown and panel 1 hidden.
    EXPECT_TRUE(f.picTools[1].visible());
    EXPECT_TRUE(f.picTools[2].visible());
    EXPECT_FALSE(f.picTools[4].visible());
    EXPECT_TRUE(f.DatMen[5].visible());
    EXPECT_TRUE(f.DatMen[6].enabled());
    EXPECT_EQ(f.MyFiles[1].caption(), datei);
    EXPECT_EQ(G().Vorgang_aktiv, 0);
    EXPECT_EQ(G().Kont_Tab(1).Art, 3);
}

TEST_F(OpenLayoutTest, InitialStateStartsTheRunWithContactsInTheirInitialState)
{
    FrmKVL& f = frmKVL();
    int gesendet = 0;
    // Set after starten() and before the open, so that it counts just what the open triggers.
    mainWindowHooks().Anlage_Update = [&] { ++gesendet; };
    port.answerFileOpen(datei);
    startmodus(1);
    frmKVL_EinlMen_Click(0);
    EXPECT_EQ(port.unmet(), QString());
    // The file holds Stat 2 and I_St 3; start option 1 puts the contact into its initial state, so
    // 3 is expected.
    EXPECT_EQ(G().Kont_Tab(1).Stat, 3);
    EXPECT_EQ(G().Ablauf_Aktiv, -1);
    EXPECT_TRUE(f.picTools[4].visible());
    EXPECT_FALSE(f.picTools[1].visible());
    EXPECT_TRUE(f.trmTimer1.enabled());
    EXPECT_EQ(gesendet, 1);
    EXPECT_EQ(HF().Ladequelle, QStringLiteral(" "));
}

TEST_F(OpenLayoutTest, CancelledDialogLoadsNothing)
{
    // An empty optional stands for Cancel. No start mode is queued, as that question must not
    // come.
    port.answerFileOpen(std::nullopt);
    frmKVL_EinlMen_Click(0);
    EXPECT_EQ(G().AnlageVorhanden, 0);
    EXPECT_EQ(FD().AnlagePfad, QString());
    EXPECT_FALSE(frmAbl().picGlBild.enabled());
    // The early way out has to undo the busy flag and the mouse pointer as well, or the program
    // would look occupied after a cancelled dialog.
    EXPECT_EQ(G().Vorgang_aktiv, 0);
    EXPECT_EQ(frmKVL().mousePointer(), vbDefault);
}

TEST_F(OpenLayoutTest, ADamagedLayoutLeavesNoPathToSaveOver)
{
    const QString kaputt = schreiben(QStringLiteral("kaputt.kvl"), "kein Gleisbild\r\n");
    port.answerFileOpen(kaputt);
    // With no layout shown, the start mode is still asked for this file; the message box about its
    // content is answered with Cancel.
    startmodus(0);
    port.answerMsgBox(vb::vbCancel);
    frmKVL_EinlMen_Click(0);
    EXPECT_EQ(port.unmet(), QString());
    // Were the path kept, the next save would write the incomplete data over the user's file.
    EXPECT_EQ(FD().AnlagePfad, QString());
    EXPECT_EQ(G().Ablauf_Aktiv, 0);
    // Save now has nothing to write to.
    frmKVL_DatMen_Click(5);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("kaputt.kvl.tmp"))));
    EXPECT_EQ(port.pending(), 0);
}

TEST_F(OpenLayoutTest, SaveAsThenSaveWritesWhatReadsBack)
{
    port.answerFileOpen(datei);
    startmodus(2);
    frmKVL_EinlMen_Click(0);
    // Given without an extension; the handler has to add ".kvl" before it uses the name for the
    // path, the title and the recent list.
    const QString neu = dir.filePath(QStringLiteral("Kopie"));
    port.answerFileSave(neu);
    frmKVL_SichMen_Click(0);
    EXPECT_EQ(FD().AnlagePfad, neu + QStringLiteral(".kvl"));
    EXPECT_TRUE(frmKVL().caption().endsWith(neu + QStringLiteral(".kvl")));
    EXPECT_EQ(frmKVL().MyFiles[1].caption(), neu + QStringLiteral(".kvl"));
    // Changed after Save as, so the value can only reach the copy through the plain save that
    // follows.
    G().Kont_Tab(1).I_St = 2;
    frmKVL_DatMen_Click(5);
    EXPECT_EQ(G().Daten_Geaendert, 0);

    // Clears the contact in memory first; otherwise the checks would pass even if nothing were
    // read.
    G().Kont_Tab(1) = Kont_Satz{};
    D().LadeDatei = neu + QStringLiteral(".kvl");
    int16_t slot = 0;
    int16_t antwort = 6;
    Datei_Einlesen(0, slot, antwort);
    EXPECT_EQ(G().Kont_Tab(1).Art, 3);
    EXPECT_EQ(G().Kont_Tab(1).I_St, 2);
}

TEST_F(OpenLayoutTest, RefusedOverwriteKeepsTitleAndRecentList)
{
    port.answerFileOpen(datei);
    startmodus(2);
    frmKVL_EinlMen_Click(0);
    // Taken after the open and before the refused save, as the state that must survive.
    const QString titel = frmKVL().caption();
    const QString andere = dir.filePath(QStringLiteral("Andere.kvl"));
    QFile f(andere);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("alt");
    // Closed explicitly, so that the three bytes are on disk when the handler looks for an
    // existing file.
    f.close();
    port.answerFileSave(andere);
    port.answerMsgBox(vb::vbNo);
    frmKVL_SichMen_Click(0);
    EXPECT_EQ(port.unmet(), QString());
    EXPECT_TRUE(port.last().prompt.endsWith(QStringLiteral("Datei vorhanden, überschreiben?")));
    EXPECT_EQ(frmKVL().caption(), titel);
    EXPECT_EQ(frmKVL().MyFiles[1].caption(), datei);
    EXPECT_EQ(FD().AnlagePfad, datei);
    // The old bytes prove that the file was not even truncated before the question was answered.
    QFile g(andere);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("alt"));
}

TEST_F(OpenLayoutTest, PictureOutputEqualsTheDiagramPicture)
{
    port.answerFileOpen(datei);
    startmodus(2);
    frmKVL_EinlMen_Click(0);
    const QString bmp = dir.filePath(QStringLiteral("Bild"));
    port.answerFileSave(bmp);
    frmKVL_SichMen_Click(3);
    QImage gelesen(bmp + QStringLiteral(".bmp"));
    // A null image would make the comparisons below meaningless, so the test stops here.
    ASSERT_FALSE(gelesen.isNull());
    const QImage& bild = frmAbl().picGlBild.image();
    EXPECT_EQ(gelesen.size(), bild.size());
    // An image read from a BMP can have another pixel format than the one in memory; converting
    // both to the same format leaves the pixels as the sole difference.
    EXPECT_EQ(gelesen.convertToFormat(QImage::Format_RGB32), bild.convertToFormat(QImage::Format_RGB32));
}

// Needs no layout file and no scripted answers, since its tests set the globals and work on the
// window's controls themselves.
class StartModeWindowTest : public MainWindowTest {};

// A long name is cut at its last separator, whichever of the two kinds that is:
// "/home/nutzer/Anlagen\alt\B.kvl" keeps "\B.kvl". Without a separator the last 12 characters
// stay, so "OhneTrennerLang.kvl" becomes "... nnerLang.kvl". The 10 characters of "C:\A\B.kvl" are
// shown whole.
TEST_F(StartModeWindowTest, CaptionShowsShortNamesWholeAndLongOnesFromTheLastSeparator)
{
    starten();
    struct Fall { const char* datei; const char* titel; };
    const Fall faelle[] = {
        {"Anlage.kvl", "Laden/starten Anlage.kvl"},
        {"C:\\A\\B.kvl", "Laden/starten C:\\A\\B.kvl"},
        {"C:\\Anlagen\\Bahnhof.kvl", "Laden/starten ... \\Bahnhof.kvl"},
        {"/home/nutzer/anlage.kvl", "Laden/starten ... /anlage.kvl"},
        {"/home/nutzer/Anlagen/sample-01.kvl", "Laden/starten ... /sample-01.kvl"},
        {"/home/nutzer/Anlagen\\alt\\B.kvl", "Laden/starten ... \\B.kvl"},
        {"C:\\Anlagen/neu/Bahnhof.kvl", "Laden/starten ... /Bahnhof.kvl"},
        {"OhneTrennerLang.kvl", "Laden/starten ... nnerLang.kvl"},
    };
    for (const Fall& fall : faelle) {
        // The load handler takes the name from this global, so it has to be set before each call.
        D().LadeDatei = QString::fromLatin1(fall.datei);
        frmLaDat_Load();
        EXPECT_EQ(frmLaDat().caption(), QString::fromLatin1(fall.titel));
    }
    // The padding spaces belong to the captions and are compared too.
    EXPECT_EQ(frmLaDat().sevOK.caption(), QStringLiteral("     Weiter"));
    EXPECT_EQ(frmLaDat().sevoptStart[1].caption(), QStringLiteral("Start mit Grundstellung?    "));
    EXPECT_TRUE(frmLaDat().sevoptStart[0].checked());
}

TEST_F(StartModeWindowTest, OkLeavesTheLetterOfTheChosenOption)
{
    starten();
    const char* buchstaben[] = {"L", "G", "D"};
    for (int i = 0; i <= 2; ++i) {
        // Loaded anew in each round, because OK unloads the window, as the last check of the loop
        // confirms.
        frmLaDat().load();
        frmLaDat().sevoptStart[i].click();
        // OK is given by the Enter key here; the other tests click it. The handler takes
        // variables, not literals, for the key and the shift state.
        int16_t enter = 13;
        int16_t shift = 0;
        frmLaDat().sevOK.keyDown(enter, shift);
        EXPECT_EQ(G().Startmodus, QString::fromLatin1(buchstaben[i]));
        EXPECT_FALSE(frmLaDat().loaded());
    }
}

// The window manager minimises the start-mode dialog: it stays open, and
// nothing is chosen until the user, having it back, presses OK.
TEST_F(StartModeWindowTest, AMinimisedDialogChoosesNothingUntilOk)
{
    vb::QtUiPort port;
    // Remembers the port in use, to be put back at the end. The registration then runs with no
    // port installed, and the Qt port serves the question below.
    vb::UiPort* vorher = vb::installUi(nullptr);
    KVL2001_Ansichten_Anmelden(port);
    starten();
    G().Startmodus = QString();
    bool offen = false;
    // A mark that is not empty: the later check for an empty value passes only if the delayed step
    // really ran and found no choice made.
    QString gewaehlt = QStringLiteral("?");
    // The later step runs in the modal wait too: it ends with the test (its
    // context is the answer) should the wait end early.
    kvl::testing::WhenModal antwort([&](QWidget* modal) {
        // Becomes null if the dialog is deleted in the meantime, which the delayed step checks
        // before it touches the window.
        QPointer<QWidget> d = modal;
        d->showMinimized();
        // Leaves the event loop 200 ms to deal with the minimising before the state is looked at.
        QTimer::singleShot(200, &antwort, [&, d] {
            ASSERT_FALSE(d.isNull()) << "the minimised dialog was deleted";
            // Only recorded here and checked after the wait, since the dialog still has to be
            // answered for the wait to end.
            offen = QApplication::activeModalWidget() == d && frmLaDat().loaded();
            gewaehlt = G().Startmodus;
            d->showNormal();
            frmLaDat().sevoptStart[1].click();
            frmLaDat().sevOK.click();
        });
    });
    // Does not return until the dialog is closed; the steps prepared above run inside this call.
    Startmodus_Fragen();
    // Puts the former port back before the local one is destroyed.
    vb::installUi(vorher);
    EXPECT_TRUE(offen);
    EXPECT_TRUE(gewaehlt.isEmpty());
    EXPECT_EQ(G().Startmodus, QStringLiteral("G"));
}

} // namespace kvl::test

namespace kvl::test {

TEST_F(OpenLayoutTest, ClearingQuestionDecidesWhetherTheDisplayedLayoutStays)
{
    struct Fall { int antwort; bool symbolBleibt; };
    // No reads over the displayed data; Yes clears them first and
    // re-initialises, keeping the folders.
    for (const Fall& fall : {Fall{vb::vbNo, true}, Fall{vb::vbYes, false}}) {
        // Makes the first open of each round one without a displayed layout, so that the clearing
        // question comes only in the second open.
        G().AnlageVorhanden = 0;
        port.answerFileOpen(datei);
        startmodus(2);
        frmKVL_EinlMen_Click(0);
        ASSERT_EQ(G().AnlageVorhanden, -1);
        // The file has no contact 7, so this one shows whether the old data was cleared: after No
        // its Art is still 3, after Yes it is 0.
        G().Kont_Tab(7).Art = 3; // shown, never saved
        G().PfadBmp = QStringLiteral("/eigene/Bilder");
        // Starts the record anew, so that index 0 is the file dialog of the second open and index
        // 1 the clearing question.
        port.clearRecord();
        port.answerFileOpen(datei);
        port.answerMsgBox(fall.antwort);
        startmodus(2);
        frmKVL_EinlMen_Click(0);
        EXPECT_EQ(port.unmet(), QString());
        EXPECT_EQ(port.asked()[1].title, QStringLiteral("Einlesen Datei")) << fall.antwort;
        EXPECT_EQ(G().Kont_Tab(7).Art != 0, fall.symbolBleibt) << fall.antwort;
        EXPECT_EQ(G().PfadBmp, QStringLiteral("/eigene/Bilder")) << fall.antwort;
        // Contact 1 comes from the file and must be there after either answer.
        EXPECT_EQ(G().Kont_Tab(1).Art, 3) << fall.antwort;
        EXPECT_EQ(FD().AnlagePfad, datei);
        // After No the contact is still there; it is removed so that the next round starts without
        // it.
        G().Kont_Tab(7) = Kont_Satz{};
    }
}

// With a layout shown, a name that does not exist and a file that is no
// layout are said so before the question whether to erase the layout is
// asked: that question never comes, and the layout, its title and its
// picture stay as they were, as does the build mode the open began with.
TEST_F(OpenLayoutTest, AFileThatCannotBeALayoutLeavesTheDisplayedOneAsItIs)
{
    // Readable text, but no layout. Unlike the missing file it can be opened, so it has to be
    // refused for its content.
    const QString keinGleisbild = schreiben(QStringLiteral("Fahrplan.kvl"), "K, 5, B\r\nE\r\n");
    const QString fehlt = dir.filePath(QStringLiteral("fehlt.kvl"));
    struct Fall {
        const char* name;
        QString datei;
        QString box;
        int antwort;
    };
    const Fall faelle[] = {
        {"missing", fehlt, QStringLiteral("Datei nicht vorhanden!\r\n") + fehlt, vb::vbOK},
        {"no layout", keinGleisbild,
         QStringLiteral("Fehlerhafte Eingabedaten\r\nEinlesen Datei ") + keinGleisbild + QStringLiteral("\r\n"),
         vb::vbCancel},
    };
    port.answerFileOpen(datei);
    // Option 0 starts the run, so each later open has a run to stop first; the first case leaves
    // build mode behind for the second.
    startmodus(0);
    frmKVL_EinlMen_Click(0);
    ASSERT_EQ(G().AnlageVorhanden, -1);
    ASSERT_EQ(G().Ablauf_Aktiv, -1);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        port.clearRecord();
        // The open's first step stops the run and leaves run mode; the
        // picture is then the build view.
        port.answerFileOpen(fall.datei);
        port.answerMsgBox(fall.antwort);
        // Taken before each attempt, so that a change is blamed on the case that made it.
        const QString titel = frmKVL().caption();
        frmKVL_EinlMen_Click(0);
        EXPECT_EQ(port.unmet(), QString());
        // Exactly two questions: the file dialog and the message about the file. A clearing
        // question would be a third.
        ASSERT_EQ(port.asked().size(), 2u);
        // Compared by its beginning, as more text may follow the file name.
        EXPECT_TRUE(port.asked()[1].prompt.startsWith(fall.box)) << port.asked()[1].prompt.toStdString();
        // This title belongs to the clearing question, so the box seen must be a different one.
        EXPECT_NE(port.asked()[1].title, QStringLiteral("Einlesen Datei"));
        EXPECT_EQ(G().AnlageVorhanden, -1);
        EXPECT_EQ(G().Kont_Tab(1).Art, 3);
        EXPECT_EQ(FD().AnlagePfad, datei);
        EXPECT_EQ(frmKVL().caption(), titel);
        EXPECT_TRUE(frmKVL().caption().endsWith(datei));
        EXPECT_EQ(G().Ablauf_Aktiv, 0);
        EXPECT_EQ(G().Vorgang_aktiv, 0);
    }
    // The picture is the layout's build view, unchanged by either.
    const QImage bild = frmAbl().picGlBild.image().copy();
    port.clearRecord();
    port.answerFileOpen(fehlt);
    port.answerMsgBox(vb::vbOK);
    frmKVL_EinlMen_Click(0);
    EXPECT_EQ(frmAbl().picGlBild.image(), bild);
}

TEST_F(OpenLayoutTest, CancelInTheClearingQuestionKeepsTheLayoutAndLoadsNothing)
{
    port.answerFileOpen(datei);
    startmodus(2);
    frmKVL_EinlMen_Click(0);
    // Not in the file, so its survival shows that the shown data was neither cleared nor replaced.
    G().Kont_Tab(7).Art = 3;
    port.answerFileOpen(datei);
    // Cancel ends the open at this question, so no start mode is queued.
    port.answerMsgBox(vb::vbCancel);
    frmKVL_EinlMen_Click(0);
    EXPECT_EQ(port.unmet(), QString());
    EXPECT_EQ(G().Kont_Tab(7).Art, 3);
    EXPECT_EQ(FD().AnlagePfad, datei);
    EXPECT_EQ(G().Vorgang_aktiv, 0);
}

} // namespace kvl::test

namespace kvl::test {

// Panels stack in index order however often a layout is opened, whichever
// start mode the opening before left behind.
TEST_F(OpenLayoutTest, PanelsKeepTheirIndexOrderWhenALayoutIsOpenedAgain)
{
    FrmKVL& f = frmKVL();
    // Walks panels 0 to 3 and expects each visible one to begin where the visible one before it
    // ends. With just panels 1 and 2 visible and panel 1 of height 100, panel 1 must be at 0 and
    // panel 2 at 100. Hidden panels take no room.
    const auto inIndexOrder = [&f](const char* wann) {
        SCOPED_TRACE(wann);
        int unten = 0;
        for (int i = 0; i <= 3; ++i) {
            if (!f.picTools[i].visible())
                continue;
            EXPECT_EQ(f.picTools[i].top(), unten) << "picTools(" << i << ")";
            unten = f.picTools[i].top() + f.picTools[i].height();
        }
    };
    bool erstesMal = true;
    // The order covers build mode after build mode, a change to each of the two run modes and the
    // way back from each.
    for (int modus : {2, 2, 1, 2, 0, 2}) {
        port.answerFileOpen(datei);
        // The first open has no layout to clear, so an answer queued for it would stay unused.
        if (!erstesMal)
            port.answerMsgBox(vb::vbYes); // the shown layout is cleared first
        erstesMal = false;
        // Queued last, as the start mode is asked after the file dialog and the clearing question.
        startmodus(modus);
        frmKVL_EinlMen_Click(0);
        ASSERT_EQ(port.unmet(), QString());
        inIndexOrder(modus == 2 ? "build mode" : "run mode");
    }
    // The last open was in build mode, so panels 1 and 2 must both be visible; without this the
    // loop could pass by skipping hidden panels.
    EXPECT_TRUE(f.picTools[1].visible());
    EXPECT_TRUE(f.picTools[2].visible());
    EXPECT_LT(f.picTools[1].top(), f.picTools[2].top());
}

} // namespace kvl::test
