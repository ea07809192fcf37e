// The conversion run on the window state with scripted dialogs: the order
// and look of the dialogs, the file boxes, the statuses, success, abort and
// the Neustart reset.

#include "conv_fixture.h"

#include <QDir>

namespace kvlconv::testing {
namespace {

// Runs whole conversions through the window's own controls and checks what the user would see. A
// run test queues its answers in port, ticks boxes in chkDatei and clicks sevCom[0]. The click
// returns only when the run has succeeded or aborted, so the answers must be queued before it, in
// the order the run asks: the old files by box number, then the new file. Afterwards the captions,
// colours, recorded dialogs and files on disk show the outcome. The same button also carries the
// reset, so what a click does depends on how the run before it ended.
class ConvRun : public ConvTest {
protected:
    FrmConv& f() { return frmConv(); }
    const QString& text(int nr) { return CD().Conv_Texte[nr]; }
    QString ini() { return fixture(QStringLiteral("KVLWIN.ini")); }
    QString sgb() { return fixture(QStringLiteral("anlage.sgb")); }
    // The boxes of the fixture's track-layout file, answered OK.
    void sgbBoxes()
    {
        // Reading the fixture's layout raises three message boxes, and OK lets the reading go on
        // after each. A run that gets as far as the layout needs these answers queued after the
        // layout's own file name.
        for (int i = 0; i < 3; ++i)
            port.answerMsgBox(vb::vbOK);
    }
    std::vector<vb::ScriptedUiPort::Interaction> dialogs()
    {
        // Message boxes are left out so that an index counts file dialogs only. In a run with INI
        // and layout the save dialog is the sixth entry of asked(), after two open dialogs and
        // three boxes, but d[2] here.
        std::vector<vb::ScriptedUiPort::Interaction> out;
        for (const auto& a : port.asked())
            if (a.kind != vb::ScriptedUiPort::Kind::MsgBox)
                out.push_back(a);
        return out;
    }
};

TEST_F(ConvRun, InitialisationAndTrackLayoutAskThreeDialogsInTheirOrder)
{
    // Without further ticks a run asks for just the INI file and the track layout, since boxes 0
    // and 2 are ticked from the start.
    port.answerFileOpen(ini());
    port.answerFileOpen(sgb());
    sgbBoxes();
    port.answerFileSave(path(QStringLiteral("neu.kvl")));
    // A frame of 4 px borders, a 22 px title bar and a 20 px menu bar.
    f().frameWidth = 8 * 15;
    // Sizes are in twips, 15 to the pixel. The height is 4 + 22 + 20 + 4 = 50 px, so 750 twips.
    // Both must be set before the click, because the run places the window by them.
    f().frameHeight = 50 * 15;
    f().sevCom[0].click();

    const auto d = dialogs();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].kind, vb::ScriptedUiPort::Kind::FileOpen);
    EXPECT_EQ(d[0].file.title, QStringLiteral(" Öffnen  >> bisherige INI-Datei << "));
    EXPECT_EQ(d[0].file.filter, QStringLiteral("Initialisierungsdatei (KVLWIN.ini) | KVLWIN.ini"));
    EXPECT_EQ(d[0].file.fileName, QStringLiteral("KVLWIN.ini"));
    EXPECT_EQ(d[0].file.filterIndex, 2);
    EXPECT_EQ(d[0].file.initDir, QStringLiteral("C:\\KVLWIN"));
    EXPECT_EQ(d[1].file.title, QStringLiteral(" Öffnen  >> bisherige Gleisbild / SGB-Datei << "));
    EXPECT_EQ(d[1].file.filter, QStringLiteral("Gleisbilddatei (*sgb) | *.sgb"));
    EXPECT_EQ(d[1].file.fileName, QStringLiteral("*.sgb"));
    EXPECT_EQ(d[1].file.initDir, QFileInfo(ini()).absolutePath()); // the folder of the file chosen before
    EXPECT_EQ(d[2].kind, vb::ScriptedUiPort::Kind::FileSave);
    EXPECT_EQ(d[2].file.title, QStringLiteral(" Speichern  >> NEUE KARVINDOL 2001 / KVL-DATEI << "));
    EXPECT_EQ(d[2].file.filter, QStringLiteral("KARVINDOL 2001 (*.kvl) | *.kvl"));
    EXPECT_EQ(d[2].file.fileName, QStringLiteral("*.kvl"));
    // Unlike the open dialog before it, the save dialog starts in a fixed folder and not in the
    // one the user chose from last.
    EXPECT_EQ(d[2].file.initDir, QStringLiteral("C:\\Programme\\Kvl2001"));
    EXPECT_EQ(d[2].file.filterIndex, 2);
    // Only this one bit is tested, so the dialog may carry other flags as well.
    EXPECT_TRUE(d[2].file.flags & vb::cdlOFNOverwritePrompt);

    // The whole output is compared byte by byte, line ends included. With EXPECT_TRUE a mismatch
    // reports only the failed comparison and does not print both files.
    EXPECT_TRUE(readBytes(fixture(QStringLiteral("erwartet_ini_sgb.kvl"))) == readBytes(path(QStringLiteral("neu.kvl"))));
    // Files that were not ticked get a visible status too, so after a run the user can tell them
    // from the converted ones.
    for (int i : {1, 3, 4, 5}) {
        EXPECT_EQ(f().lblerl[i].caption(), QStringLiteral("unberücksichtigt")) << i;
        EXPECT_EQ(f().lblerl[i].foreColor(), 0x000000u) << i;
        EXPECT_TRUE(f().lblerl[i].visible()) << i;
    }
    for (int i : {0, 2}) {
        EXPECT_EQ(f().lblerl[i].caption(), QStringLiteral("umgesetzt")) << i;
        EXPECT_EQ(f().lblerl[i].foreColor(), 0x008000u) << i;
    }
    EXPECT_EQ(f().labDatei[2].caption(), sgb());
    EXPECT_EQ(f().Label2.caption(), QStringLiteral("UMSETZUNG ERFOLGREICH !"));
    EXPECT_EQ(f().Label2.foreColor(), 0x008000u);
    EXPECT_EQ(f().Label1.caption(), QStringLiteral("Datei-Umsetzung abgeschlossen!"));
    EXPECT_TRUE(f().Label4.visible());
    EXPECT_EQ(f().Label5.caption(), path(QStringLiteral("neu.kvl")));
    EXPECT_TRUE(f().Label5.visible());
    // Success leaves only sevCom[2] to press: there is no restart from a finished window. An
    // aborted run differs, as it keeps sevCom[0] and sevCom[1] enabled.
    EXPECT_FALSE(f().sevCom[0].enabled());
    EXPECT_FALSE(f().sevCom[1].enabled());
    EXPECT_TRUE(f().sevCom[2].enabled());
    EXPECT_FALSE(f().Spr[0].enabled());
    EXPECT_EQ(f().mousePointer(), vbDefault);
    // The window went to the lower right corner of the 1024 x 768 screen,
    // its whole frame 500 twips above the bottom and 200 left of the right.
    EXPECT_EQ(f().Form.top(), 768 * 15 - (5340 + 50 * 15) - 500);
    // With the numbers put in, left is 15360 - 9285 - 200 = 5875 and top is 11520 - 6090 - 500 =
    // 4930.
    EXPECT_EQ(f().Form.left(), 1024 * 15 - (9165 + 8 * 15) - 200);
    EXPECT_FALSE(vb::files().isOpen(Kanal_Neu));

    // A done window puts every clicked box back to its default.
    f().chkDatei[1].setChecked(true);
    // setChecked behaves like a click: the window reacts at once and sets the default again, which
    // is unticked for box 1 and ticked for box 2.
    f().chkDatei[2].setChecked(false);
    EXPECT_FALSE(f().chkDatei[1].checked());
    EXPECT_TRUE(f().chkDatei[2].checked());
    f().sevCom[2].click();
    EXPECT_EQ(ended, 1);
}

// Boxes 0 and 2 stand for the INI file and the track layout. Unticking them is undone at once,
// while box 3 can be switched both ways.
TEST_F(ConvRun, BoxesZeroAndTwoStayTickedBeforeARun)
{
    f().chkDatei[0].setChecked(false);
    f().chkDatei[2].setChecked(false);
    f().chkDatei[3].setChecked(true);
    EXPECT_TRUE(f().chkDatei[0].checked());
    EXPECT_TRUE(f().chkDatei[2].checked());
    EXPECT_TRUE(f().chkDatei[3].checked());
    f().chkDatei[3].setChecked(false);
    EXPECT_FALSE(f().chkDatei[3].checked());
}

// A port that lets the user click in the window while the next open dialog
// is up, then answers as scripted.
class ClickingPort final : public vb::UiPort {
public:
    // Only a reference is kept, so the inner port must outlive this one. The answers and the
    // record stay in the inner port, and a test goes on using that one for both.
    explicit ClickingPort(vb::ScriptedUiPort& inner) : inner_(inner) {}
    // Holds the clicks for the next open dialog. It may be empty, and then fileOpen just passes
    // the request on.
    std::function<void()> whileOpen;
    int msgBox(const QString& p, int s, const QString& t) override { return inner_.msgBox(p, s, t); }
    QString inputBox(const QString& p, const QString& t, const QString& d) override { return inner_.inputBox(p, t, d); }
    std::optional<QString> fileOpen(const vb::FileDialogRequest& r) override
    {
        // The exchange empties the member before the function runs, so the clicks happen in the
        // first open dialog only. Without it they would be repeated in the second one, where the
        // checks on box 0's colour no longer hold.
        if (whileOpen)
            std::exchange(whileOpen, nullptr)();
        return inner_.fileOpen(r);
    }
    std::optional<QString> fileSave(const vb::FileDialogRequest& r) override { return inner_.fileSave(r); }
    std::optional<vb::FontChoice> chooseFont(const QString& t, const vb::FontChoice& i) override
    {
        return inner_.chooseFont(t, i);
    }
    std::optional<uint32_t> chooseColor(const QString& t, uint32_t i) override { return inner_.chooseColor(t, i); }
    void beep() override {}
    void showModal(const QString& n) override { inner_.showModal(n); }

private:
    vb::ScriptedUiPort& inner_;
};

TEST_F(ConvRun, ClicksDuringARunPutTheBoxesBackToTheirDefaults)
{
    // The port is declared before the ScopedUi that refers to it, so it is destroyed after it.
    ClickingPort clicking(port);
    vb::ScopedUi use(clicking);
    // Ticked before the run, so that the end can tell the default from the earlier state.
    f().chkDatei[4].setChecked(true);
    // This runs inside sevCom[0].click(), while the INI dialog is up, and so sees the window in
    // the middle of a run: buttons locked, hourglass shown, prompt set.
    clicking.whileOpen = [this] {
        EXPECT_FALSE(f().sevCom[0].enabled());
        EXPECT_FALSE(f().Spr[1].enabled());
        EXPECT_EQ(f().mousePointer(), vbHourglass);
        EXPECT_EQ(f().Label1.caption(), QStringLiteral("Dateiname aus Dialogfenster auswählen!"));
        EXPECT_EQ(f().chkDatei[0].foreColor(), 0xFF0000u); // the box asked for turns blue
        f().chkDatei[3].setChecked(true);
        f().chkDatei[0].setChecked(false);
        f().chkDatei[4].setChecked(false);
        f().chkDatei[4].setChecked(true);
    };
    port.answerFileOpen(ini());
    // Cancelling here ends the run, so no save dialog follows and no answer is queued for one.
    port.answerFileOpen(std::nullopt); // the track layout: cancelled
    f().sevCom[0].click();
    EXPECT_FALSE(f().chkDatei[3].checked());
    EXPECT_TRUE(f().chkDatei[0].checked());
    // Box 4 was ticked before the run and clicked to ticked last, yet it ends unticked: a click
    // during a run restores the default, not the value from before.
    EXPECT_FALSE(f().chkDatei[4].checked());
    EXPECT_EQ(f().chkDatei[0].foreColor(), 0x000000u);
    EXPECT_EQ(f().chkDatei[2].foreColor(), 0xFF0000u); // keeps its blue after the cancelled dialog

    // Aborted: still put back, until the Neustart reset.
    f().chkDatei[5].setChecked(true);
    EXPECT_FALSE(f().chkDatei[5].checked());
}

TEST_F(ConvRun, CancellingTheFirstDialogWritesNothing)
{
    port.answerFileOpen(std::nullopt);
    f().sevCom[0].click();
    // The window moves only once the first dialog has been answered. Here it stays at 0, whereas
    // the Neustart test cancels the second dialog and finds the window moved.
    EXPECT_EQ(f().Form.top(), 0);
    EXPECT_EQ(f().Form.left(), 0);
    EXPECT_EQ(f().Label2.caption(), QStringLiteral("UMSETZUNG ABGEBROCHEN !"));
    // The low byte of a colour is its red part, so 0x0000FF is red and 0xFF0000 is blue.
    EXPECT_EQ(f().Label2.foreColor(), 0x0000FFu);
    // After an abort the start button stays enabled under a new caption, and its next click resets
    // the window instead of starting a run.
    EXPECT_EQ(f().sevCom[0].caption(), QStringLiteral("Neustart"));
    EXPECT_TRUE(f().sevCom[0].enabled());
    EXPECT_TRUE(f().sevCom[1].enabled());
    EXPECT_FALSE(f().Spr[0].enabled());
    // The abort leaves the prompt of the cancelled dialog standing and reports itself in Label2
    // only.
    EXPECT_EQ(f().Label1.caption(), QStringLiteral("Dateiname aus Dialogfenster auswählen!"));
    EXPECT_FALSE(f().Label4.visible());
    EXPECT_FALSE(f().Label5.visible());
    EXPECT_EQ(f().mousePointer(), vbDefault);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ConvRun, CancellingTheSaveDialogWritesNothingAndKeepsTheStatuses)
{
    // With all six boxes ticked the old files are asked for in box order: INI, BMP, SGB, SST, SLK,
    // SNV. The box answers follow the file whose reading raises them: three for the layout, one
    // each for SLK and SNV.
    for (int i : {1, 3, 4, 5})
        f().chkDatei[i].setChecked(true);
    port.answerFileOpen(ini());
    port.answerFileOpen(fixture(QStringLiteral("anlage.bmp")));
    port.answerFileOpen(sgb());
    sgbBoxes();
    port.answerFileOpen(fixture(QStringLiteral("anlage.sst")));
    port.answerFileOpen(fixture(QStringLiteral("anlage.slk")));
    port.answerMsgBox(vb::vbOK);
    port.answerFileOpen(fixture(QStringLiteral("anlage.snv")));
    port.answerMsgBox(vb::vbOK);
    port.answerFileSave(std::nullopt);
    f().sevCom[0].click();

    const auto d = dialogs();
    // Six open dialogs and the save dialog. The five message boxes are not counted.
    ASSERT_EQ(d.size(), 7u);
    EXPECT_EQ(d[1].file.title, QStringLiteral(" Öffnen  >> bisherige BMP-Datei << "));
    EXPECT_EQ(d[3].file.title, QStringLiteral(" Öffnen  >> bisherige Fahrstraßen / SST-Datei << "));
    EXPECT_EQ(d[4].file.title, QStringLiteral(" Öffnen  >> bisherige Lokliste / SLK-Datei << "));
    EXPECT_EQ(d[5].file.title, QStringLiteral(" Öffnen  >> bisherige Lokverfolgungs- / SNV-Datei << "));
    EXPECT_EQ(d[5].file.filter, QStringLiteral("Lokverfolgungsdatei (*snv) | *.snv"));

    // These are the statuses between reading and writing. A file that was read changes to its
    // final status only when the new file is written, and the picture says erledigt here but
    // kopiert after a successful run.
    const QStringList soll = {QStringLiteral("eingelesen"), QStringLiteral("erledigt"), QStringLiteral("eingelesen"),
                              QStringLiteral("eingelesen"), QStringLiteral("eingelesen"),
                              QStringLiteral("Einschränkungen")};
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(f().lblerl[i].caption(), soll[i]) << i;
    EXPECT_EQ(f().lblerl[5].foreColor(), 0x0000FFu);
    EXPECT_EQ(f().Label1.caption(), QStringLiteral("Ausgabedatei: >>KVL-Dateiname<< im Dialogfenster festlegen!"));
    EXPECT_FALSE(f().Label4.visible());
    EXPECT_FALSE(f().Label5.visible());
    // The picture is not copied either, since its new name comes from the name chosen in the save
    // dialog.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ConvRun, NeustartResetsTheWindowButNotItsPlaceOrFolder)
{
    f().chkDatei[1].setChecked(true);
    f().chkDatei[5].setChecked(true);
    port.answerFileOpen(ini());
    port.answerFileOpen(std::nullopt);
    f().sevCom[0].click();
    // An ASSERT, because the next click is a reset only under this caption. Under START it would
    // begin a new run with no answers queued.
    ASSERT_EQ(f().sevCom[0].caption(), QStringLiteral("Neustart"));

    f().sevCom[0].click();
    EXPECT_EQ(f().sevCom[0].caption(), QStringLiteral("START"));
    EXPECT_TRUE(f().sevCom[0].enabled());
    EXPECT_TRUE(f().Spr[0].enabled());
    EXPECT_TRUE(f().Spr[1].enabled());
    EXPECT_EQ(f().Label1.caption(), QStringLiteral("Bitte, alle die zu Ihrem Gleisbild gehörenden Dateien ankreuzen: "));
    EXPECT_EQ(f().Label2.caption(), QStringLiteral("Anschließend Umsetzung starten!"));
    EXPECT_EQ(f().Label2.foreColor(), 0xFF0000u);
    EXPECT_FALSE(f().Label4.visible());
    EXPECT_FALSE(f().Label5.visible());
    for (int i = 0; i <= 5; ++i) {
        EXPECT_FALSE(f().lblerl[i].visible()) << i;
        EXPECT_EQ(f().labDatei[i].caption(), QString()) << i;
        // Back to the defaults, not to the user's choice: boxes 1 and 5 were ticked before the run
        // and are empty now.
        EXPECT_EQ(f().chkDatei[i].checked(), i == 0 || i == 2) << i;
    }
    EXPECT_EQ(CD().Umsetzung_Aktiv, 0);
    // No frame is set in this test, so only the window's own width counts: 15360 - 9165 - 200 =
    // 5995.
    EXPECT_EQ(f().Form.left(), 1024 * 15 - 9165 - 200); // stays where the run put it
    // The folder of the chosen INI file survives the reset.
    EXPECT_EQ(CD().Start_Ordner, QFileInfo(ini()).absolutePath());
    EXPECT_TRUE(port.asked().size() == 2u); // the reset asks nothing

    // Free again: box 1 follows a click.
    f().chkDatei[1].setChecked(true);
    EXPECT_TRUE(f().chkDatei[1].checked());
}

TEST_F(ConvRun, AFailureWhileWritingAbortsAndKeepsTheOlderLayout)
{
    const QString bild = path(QStringLiteral("alt.bmp"));
    QFile::copy(fixture(QStringLiteral("anlage.bmp")), bild);
    const QString neu = path(QStringLiteral("neu.kvl"));
    // An older file already lies under the chosen name, to show that a failed run does not touch
    // it.
    writeOldFile(neu, {QStringLiteral("alt")});
    f().chkDatei[1].setChecked(true);
    port.answerFileOpen(ini());
    port.answerFileOpen(bild);
    port.answerFileOpen(sgb());
    sgbBoxes();
    port.answerFileSave(neu);
    // This OK is for the error box, which comes after the save dialog.
    port.answerMsgBox(vb::vbOK);
    QFile::remove(bild); // the picture is gone before it is copied
    f().sevCom[0].click();

    // The box names the new layout as the file being worked on, although the missing file is the
    // picture.
    EXPECT_EQ(port.last().prompt, QStringLiteral("Datei nicht gefunden (53)\n\r") + neu);
    EXPECT_EQ(f().Label2.caption(), QStringLiteral("UMSETZUNG ABGEBROCHEN !"));
    EXPECT_TRUE(f().Label4.visible());
    // The name is shown without its .kvl extension.
    EXPECT_EQ(f().Label5.caption(), path(QStringLiteral("neu")) + QStringLiteral(" NICHT VERWENDBAR !"));
    EXPECT_EQ(f().Label5.foreColor(), 0x0000FFu);
    EXPECT_TRUE(f().Label5.visible());
    // The INI part is already converted while the layout is only read, so the picture is copied
    // between these two steps.
    EXPECT_EQ(f().lblerl[0].caption(), QStringLiteral("umgesetzt"));
    EXPECT_EQ(f().lblerl[2].caption(), QStringLiteral("eingelesen"));
    // The old content is still there although writing had begun, so new content must not reach the
    // chosen name before the run has succeeded. The line end comes from writeOldFile.
    EXPECT_EQ(readBytes(neu), QByteArray("alt\r\n"));
    EXPECT_FALSE(vb::files().isOpen(Kanal_Neu));
}

TEST_F(ConvRun, OldFilesThatCannotBeReadAbortWithTheirName)
{
    const QString fehlt = path(QStringLiteral("fehlt.sgb"));
    port.answerFileOpen(ini());
    // The dialog's answer is taken as it is. That the file is missing shows only when it is to be
    // read, after the INI file has been read.
    port.answerFileOpen(fehlt);
    port.answerMsgBox(vb::vbOK);
    f().sevCom[0].click();
    EXPECT_EQ(port.last().title, QStringLiteral("KARVINDOL allgemeiner Fehler"));
    EXPECT_EQ(port.last().prompt, QStringLiteral("Datei nicht gefunden (53)\n\r") + fehlt);
    EXPECT_EQ(port.last().style, 272);
    EXPECT_EQ(f().Label2.caption(), QStringLiteral("UMSETZUNG ABGEBROCHEN !"));
    // No new file had been chosen yet, so there is no name to declare unusable.
    EXPECT_FALSE(f().Label5.visible());
    EXPECT_FALSE(vb::files().isOpen(Kanal_Alt));
}

TEST_F(ConvRun, OldFilesAreFoundInAnyCaseAndSeveralMatchesAreNotFound)
{
    // The user's files in the case Windows wrote them; the dialogs answer
    // with the preset name and names in other cases.
    QFile::copy(ini(), path(QStringLiteral("KVLWIN.INI")));
    QFile::copy(fixture(QStringLiteral("anlage.bmp")), path(QStringLiteral("Anlage.BMP")));
    QFile::copy(sgb(), path(QStringLiteral("ANLAGE.SGB")));
    f().chkDatei[1].setChecked(true);
    port.answerFileOpen(path(QStringLiteral("KVLWIN.ini")));
    port.answerFileOpen(path(QStringLiteral("anlage.bmp")));
    port.answerFileOpen(path(QStringLiteral("anlage.sgb")));
    sgbBoxes();
    port.answerFileSave(path(QStringLiteral("neu.kvl")));
    f().sevCom[0].click();
    EXPECT_EQ(dialogs().at(0).file.fileName, QStringLiteral("KVLWIN.ini"));
    EXPECT_EQ(f().Label2.caption(), QStringLiteral("UMSETZUNG ERFOLGREICH !"));
    // Only a status other than unberücksichtigt is asked for, because the picture's final status
    // differs from that of the other two.
    for (int i : {0, 1, 2})
        EXPECT_NE(f().lblerl[i].caption(), QStringLiteral("unberücksichtigt")) << i;
    // The copy takes the new layout's name, neu.kvl giving neu.bmp, and not the name of the old
    // picture.
    EXPECT_TRUE(readBytes(path(QStringLiteral("neu.bmp"))) == readBytes(fixture(QStringLiteral("anlage.bmp"))));

    // Two files that differ only in case, neither as written: not found,
    // reported with the name as written.
    fresh();
    port.clearRecord();
    // A folder of its own, because the first one already holds a KVLWIN.INI that would match as
    // well.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("zwei")));
    QFile::copy(ini(), path(QStringLiteral("zwei/KVLWIN.INI")));
    // This needs a file system that tells case apart. Elsewhere the second copy would fail, as
    // QFile::copy does not overwrite, and a single match would be left.
    QFile::copy(ini(), path(QStringLiteral("zwei/kvlwin.INI")));
    const QString name = path(QStringLiteral("zwei/KVLWIN.ini"));
    port.answerFileOpen(name);
    port.answerMsgBox(vb::vbOK);
    f().sevCom[0].click();
    EXPECT_EQ(port.last().prompt, QStringLiteral("Datei nicht gefunden (53)\n\r") + name);
    EXPECT_EQ(f().Label2.caption(), QStringLiteral("UMSETZUNG ABGEBROCHEN !"));
}

TEST_F(ConvRun, TheNewNameLosesOnlyAKvlExtensionForThePicture)
{
    struct Case {
        const char* name;
        // The extension is cut in any case of letters, so Anlage.KVL gives Anlage.bmp. Any other
        // ending counts as part of the name: anlage.txt gives anlage.txt.bmp.
        const char* bild;
    } cases[] = {{"Anlage.KVL", "Anlage.bmp"}, {"anlage", "anlage.bmp"}, {"anlage.txt", "anlage.txt.bmp"}};
    for (const Case& c : cases) {
        // A successful run leaves the start button disabled, so each name needs a new window.
        fresh();
        port.clearRecord();
        f().chkDatei[1].setChecked(true);
        port.answerFileOpen(ini());
        port.answerFileOpen(fixture(QStringLiteral("anlage.bmp")));
        port.answerFileOpen(sgb());
        sgbBoxes();
        // The space in front must be dropped from the answer, or the file would not be found under
        // its plain name below.
        port.answerFileSave(QStringLiteral(" ") + path(QString::fromUtf8(c.name)));
        f().sevCom[0].click();
        EXPECT_EQ(f().Label2.caption(), QStringLiteral("UMSETZUNG ERFOLGREICH !")) << c.name;
        // The layout keeps the name exactly as chosen, and no .kvl is added to anlage.
        EXPECT_TRUE(QFile::exists(path(QString::fromUtf8(c.name)))) << c.name;
        EXPECT_TRUE(readBytes(path(QString::fromUtf8(c.bild))) == readBytes(fixture(QStringLiteral("anlage.bmp"))))
            << c.name;
        EXPECT_EQ(f().lblerl[1].caption(), QStringLiteral("kopiert"));
    }
}

TEST_F(ConvRun, APictureIsNeverCopiedOntoItself)
{
    const QString bild = path(QStringLiteral("anlage.bmp"));
    QFile::copy(fixture(QStringLiteral("anlage.bmp")), bild);
    f().chkDatei[1].setChecked(true);
    port.answerFileOpen(ini());
    port.answerFileOpen(bild);
    port.answerFileOpen(sgb());
    sgbBoxes();
    // From anlage.kvl the picture's new name becomes anlage.bmp in the same folder, which is the
    // source itself. The run must notice this, still succeed and leave the bytes alone.
    port.answerFileSave(path(QStringLiteral("anlage.kvl")));
    f().sevCom[0].click();
    EXPECT_EQ(f().Label2.caption(), QStringLiteral("UMSETZUNG ERFOLGREICH !"));
    EXPECT_TRUE(readBytes(bild) == readBytes(fixture(QStringLiteral("anlage.bmp"))));
    // The exact list also shows that no temporary or second picture file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("anlage.bmp"),
                                                                    QStringLiteral("anlage.kvl")}));
}

TEST_F(ConvRun, EnglishRunShowsEnglishTexts)
{
    // The language must be chosen before the start, because a run disables both language buttons.
    f().Spr[1].click();
    port.answerFileOpen(ini());
    port.answerFileOpen(sgb());
    sgbBoxes();
    port.answerFileSave(path(QStringLiteral("neu.kvl")));
    f().sevCom[0].click();
    const auto d = dialogs();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].file.title, QStringLiteral(" Open  >> previous INI file << "));
    EXPECT_EQ(d[2].file.title, QStringLiteral(" Save  >> NEW KARVINDOL 2001 / KVL-FILE << "));
    EXPECT_EQ(d[2].file.initDir, QStringLiteral("C:\\Program Files\\Kvl2001"));
    // Entries 0 and 1 are the open dialogs, so entry 2 is the layout's first message box.
    EXPECT_EQ(port.asked()[2].title, QStringLiteral("KARVINDOL message  26013"));
    EXPECT_TRUE(port.asked()[2].prompt.startsWith(QStringLiteral("Incorrect input data\n\rContact number to large 70")));
    EXPECT_EQ(f().lblerl[1].caption(), QStringLiteral("unconsidered"));
    EXPECT_EQ(f().lblerl[2].caption(), QStringLiteral("converted"));
    EXPECT_EQ(f().Label2.caption(), QStringLiteral("SUCCESSFUL CONVERSION !"));
    EXPECT_EQ(f().Label1.caption(), QStringLiteral("File conversion finished!"));
}

TEST_F(ConvRun, EndingClosesTheChannelsAndEndsTheProgram)
{
    f().Ende.click();
    f().sevCom[1].click();
    // The menu entry and the button each count once, so both lead to the same ending.
    EXPECT_EQ(ended, 2);
}

} // namespace
} // namespace kvlconv::testing
