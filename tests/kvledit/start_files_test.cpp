/*
 * Checks the start, the switch between German and English, and the file menu with its questions
 * about unsaved lines. A test queues the answers in the order in which the dialogs will come,
 * calls menDat_Click with the menu index, and then compares the table, the window captions and the
 * bytes on disk. The change mark Glob().EdGeaendert decides whether a question about saving comes
 * first, so tests that expect one set it to -1. Writing a row directly through zeile() does not
 * set it.
 */
#include "kvledit_fixture.h"

#include "kvledit/logic/befehlsliste.h"
#include "kvledit/logic/dateien.h"
#include "kvledit/logic/ed_texte_daten.h"
#include "kvledit/logic/texte.h"
#include "kvledit/logic/zeilen.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <optional>

using namespace kvledit;

namespace {
// Returns the raw bytes without translating line ends. A file that cannot be opened gives an empty
// array, so a missing file and an empty one look alike to the caller.
QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
// Replaces the whole content and writes the bytes as given, so the line ends in the literals reach
// the disk unchanged on each platform. The file is closed when f goes out of scope.
void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
}
} // namespace

TEST_F(KvlEditTest, StartsInGermanWithTheCommandListBesideAndSwitchesBackByteForByte)
{
    auto& w = W();
    EXPECT_EQ(w.KVLEdit.caption(), QString::fromUtf8(" F A H R P L A N - E D I T O R   für   K A R V I N D O L  2 0 0 1"));
    EXPECT_TRUE(w.KVLEdit_FPL.visible());
    EXPECT_EQ(w.KVLEdit.left(), 1024 * 15 - Hauptfenster_Breite - 5);
    // The width of the command list follows from the left edge of the main window, so the two
    // stand side by side without overlapping.
    EXPECT_EQ(w.KVLEdit_FPL.width(), w.KVLEdit.left() - 1);
    EXPECT_EQ(w.KVLEdit_FPL.lstBefehle.items().size(), 28);
    EXPECT_EQ(w.KVLEdit_FPL.lstBefehle.items()[11], QString::fromUtf8(" L = Lok-Steuerung"));
    EXPECT_EQ(w.KVLEdit.menOpt[1].caption(), QStringLiteral("Sprache Englisch"));
    EXPECT_EQ(w.KVLEdit.grdFahrpl.rows(), 100);

    // A schedule line is put in as well, to show that switching the language leaves the schedule
    // alone.
    zeile(3) = QStringLiteral("L, 3");
    Zeile_Zeigen(3);
    const QStringList vorher = w.KVLEdit_FPL.lstBefehle.items();
    const QString knopf = w.KVLEdit.cmdHol_Zei.caption();
    menOpt_Click(1);
    // The entry names the language it would switch to, written in the language now in use. The
    // same click therefore leads there and back.
    EXPECT_EQ(w.KVLEdit.menOpt[1].caption(), QStringLiteral("Language German"));
    EXPECT_EQ(Glob().Befehl_Tab(11, 1), QStringLiteral("Locomotive control"));
    EXPECT_EQ(w.KVLEdit.cmdHol_Zei.caption(), QStringLiteral("Fetch from \n\r   line no. 1"));
    menOpt_Click(1);
    EXPECT_EQ(w.KVLEdit_FPL.lstBefehle.items(), vorher);
    EXPECT_EQ(w.KVLEdit.cmdHol_Zei.caption(), knopf);
    // A text's name need not be the German text itself: Wert_Hilfe is shown as Wert.
    EXPECT_EQ(Tx(u8"Wert_Hilfe"), QStringLiteral("Wert"));
    // The ¶ in a name stands for a line break and comes out as \n\r and two blanks.
    EXPECT_EQ(Tx(u8"Holen von ¶Zeile "), QStringLiteral("Holen von \n\r  Zeile "));
    EXPECT_EQ(w.KVLEdit.grdFahrpl.textMatrix(3, 1), QStringLiteral("L, 3"));
    EXPECT_EQ(Glob().EdSprache, QStringLiteral("D"));
}

TEST_F(KvlEditTest, F1OpensThePageOfTheHelpContextInBothLanguages)
{
    struct Seite {
        int id;
        const char* de;
        const char* en;
    };
    // Page 1 is the index in both languages. Other numbers are padded to four digits after a d or
    // an e, so 5 gives KV2Ed_0005.htm or KV2Ee_0005.htm. 2001 has no page and gives an empty name.
    for (const Seite s : {Seite{1, "INDEX.htm", "INDEX.htm"}, Seite{5, "KV2Ed_0005.htm", "KV2Ee_0005.htm"},
                          Seite{1000, "KV2Ed_1000.htm", "KV2Ee_1000.htm"}, Seite{2001, "", ""}}) {
        Glob().EdSprache = QStringLiteral("D");
        EXPECT_EQ(Hilfe_Seitenname(s.id), QString::fromLatin1(s.de));
        Glob().EdSprache = QStringLiteral("E");
        EXPECT_EQ(Hilfe_Seitenname(s.id), QString::fromLatin1(s.en));
    }
}

TEST_F(KvlEditTest, SavesNonEmptyRowsAsWindows1252LinesAndReopensThemInOrder)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("test.sfp"));
    // Rows 3 and 4 stay empty. Saving skips them, so the E from row 5 is the third line of the
    // file and comes back in row 3.
    zeile(1) = QString::fromUtf8("M, 12, G  * Weiche grün");
    zeile(2) = QStringLiteral("  Z, 5");
    zeile(5) = QStringLiteral("E");
    Glob().EdGeaendert = -1;
    port.answerFileSave(pfad);
    int16_t sichern = 3;
    menDat_Click(sichern);
    // The ü is the single byte FC in Windows-1252, and the blanks in front of Z are kept.
    EXPECT_EQ(lesen(pfad), QByteArray("M, 12, G  * Weiche gr\xFCn\r\n  Z, 5\r\nE\r\n"));
    EXPECT_EQ(port.last().file.filterIndex, 2);
    EXPECT_EQ(Glob().EdGeaendert, 0);
    EXPECT_TRUE(W().KVLEdit.caption().endsWith(QStringLiteral("   ") + pfad));

    port.answerFileOpen(pfad);
    int16_t oeffnen = 2;
    menDat_Click(oeffnen);
    EXPECT_EQ(zeile(3), QStringLiteral("E"));
    EXPECT_EQ(zeile(4), QString());
    EXPECT_EQ(W().KVLEdit.Myfiles[1].caption(), pfad);
}

TEST_F(KvlEditTest, OpeningGrowsTheTableSoAFreeRowFollowsTheLastLine)
{
    QTemporaryDir dir;
    // The order matters: the 150 lines leave a table of 159 rows, and the 99 lines must then give
    // 100, not 159. Opening a file therefore does not simply keep a table that has grown. 99 lines
    // would fill the starting table to its last row, so one row is added.
    for (int anzahl : {150, 99}) {
        QByteArray inhalt;
        for (int i = 1; i <= anzahl; ++i)
            inhalt += "Z, " + QByteArray::number(i) + "\r\n";
        const QString pfad = dir.filePath(QStringLiteral("f%1.sfp").arg(anzahl));
        schreiben(pfad, inhalt);
        port.answerFileOpen(pfad);
        int16_t oeffnen = 2;
        menDat_Click(oeffnen);
        EXPECT_EQ(Glob().Zeilen_Anzahl, anzahl == 150 ? 159 : 100);
        EXPECT_EQ(zeile(anzahl), QStringLiteral("Z, %1").arg(anzahl));
        EXPECT_EQ(zeile(anzahl + 1), QString());
    }
    // The file opened last heads the recent list.
    EXPECT_EQ(W().KVLEdit.Myfiles[1].caption(), dir.filePath(QStringLiteral("f99.sfp")));
    EXPECT_EQ(W().KVLEdit.Myfiles[2].caption(), dir.filePath(QStringLiteral("f150.sfp")));
}

TEST_F(KvlEditTest, NoFlowLosesALine)
{
    QTemporaryDir dir;
    const QString alt = dir.filePath(QStringLiteral("alt.sfp"));
    schreiben(alt, "E\r\n");
    zeile(1) = QStringLiteral("L, 3");
    // The mark stays set through the whole test, since none of the steps below saves, so each of
    // them starts with the question about saving.
    Glob().EdGeaendert = -1;

    // New: Yes, then the save dialog is cancelled: the lines stay.
    port.answerMsgBox(vb::vbYes);
    // An empty answer stands for a cancelled dialog.
    port.answerFileSave(std::nullopt);
    int16_t neu = 1;
    menDat_Click(neu);
    EXPECT_EQ(zeile(1), QStringLiteral("L, 3"));

    // Open: No to saving, then the dialog is cancelled: the lines stay.
    port.answerMsgBox(vb::vbNo);
    port.answerFileOpen(std::nullopt);
    int16_t oeffnen = 2;
    menDat_Click(oeffnen);
    EXPECT_EQ(zeile(1), QStringLiteral("L, 3"));
    EXPECT_EQ(Glob().Dialog_Abbruch, 2);

    // A file that is not there: a box and nothing changes.
    port.answerMsgBox(vb::vbNo);
    port.answerFileOpen(dir.filePath(QStringLiteral("fehlt.sfp")));
    port.answerMsgBox(vb::vbOK);
    // Three answers are used up in turn: No to saving, the name of the missing file, and OK on the
    // box that reports it. The table must not have been emptied before the file was found to be
    // missing.
    menDat_Click(oeffnen);
    EXPECT_EQ(port.last().title, QStringLiteral("Einlesen"));
    EXPECT_EQ(zeile(1), QStringLiteral("L, 3"));

    // End: Yes and overwrite declined: the program keeps running.
    port.answerMsgBox(vb::vbYes);
    port.answerFileSave(alt);
    port.answerMsgBox(vb::vbNo);
    // True means that the unload is refused. Declining to overwrite counts as not saved, so the
    // lines in the table are still the only copy.
    EXPECT_TRUE(Form_QueryUnload());
    EXPECT_FALSE(Glob().Programm_Beendet);
    EXPECT_EQ(lesen(alt), QByteArray("E\r\n"));

    // End: Cancel keeps it, No ends it.
    port.answerMsgBox(vb::vbCancel);
    int16_t ende = 4;
    menDat_Click(ende);
    EXPECT_FALSE(Glob().Programm_Beendet);
    // Cancel changed nothing, so the second End asks again. Ending is seen by the flag
    // Programm_Beendet, and the test goes on running.
    port.answerMsgBox(vb::vbNo);
    menDat_Click(ende);
    EXPECT_TRUE(Glob().Programm_Beendet);
}

TEST_F(KvlEditTest, AFileOfMoreThan9999LinesIsRefusedWithItsReason)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("gross.sfp"));
    // 10000 lines are one more than the table can hold.
    schreiben(pfad, QByteArray("E\r\n").repeated(10000));
    // The change mark is not set here, so no question about saving comes and two answers are
    // enough. Row 1 must survive, which means the refusal comes before the table is emptied.
    zeile(1) = QStringLiteral("L, 3");
    port.answerFileOpen(pfad);
    port.answerMsgBox(vb::vbOK);
    int16_t oeffnen = 2;
    menDat_Click(oeffnen);
    EXPECT_EQ(port.last().prompt, pfad + QStringLiteral("\n\r  Datei hat mehr als 9999 Zeilen"));
    EXPECT_EQ(zeile(1), QStringLiteral("L, 3"));
}

TEST_F(KvlEditTest, TheAboutBoxShowsTitleAndVersion)
{
    // The fixture has already loaded the form, so the version is set and the start is then
    // repeated from new state. The 2 is the first part of the 2.0.0001 shown below.
    UI().Version_Major = 2;
    Glob_Neu();
    Fenster_Neu();
    Form_Load();
    // The checks are handed over as the answer to the modal window, so they run while it is open.
    // They have to be queued before the click that opens it.
    port.answerModal(QStringLiteral("KVLEdit_Info"), [] {
        EXPECT_EQ(W().KVLEdit_Info.lblText1.caption(), QString::fromUtf8("Fahrplan-EDITOR für  K V L 2 0 0 1"));
        EXPECT_EQ(W().KVLEdit_Info.caption(), QStringLiteral("  P R O G R A M M - I N F O R M A T I O N E N"));
        EXPECT_EQ(W().KVLEdit_Info.lblVersion.caption(), QStringLiteral("SW-Version\r\n2.0.0001"));
    });
    Hilfe_Info_Click();
    EXPECT_EQ(Glob().EdHilfeID, 130);
}

TEST_F(KvlEditTest, NewOpenAndEndFollowTheAnswers)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("neu.sfp"));
    const QString andere = dir.filePath(QStringLiteral("andere.sfp"));
    schreiben(andere, "W, 3\r\nE\r\n");
    // The values are the menu indices that menDat_Click takes; 3, Save, is not tested here.
    enum Befehl { Neu = 1, Oeffnen = 2, Ende = 4 };
    struct Case {
        const char* name;
        Befehl befehl;
        std::vector<int> antworten; // message boxes in order; -1 save dialog with datei, -2 open dialog with andere
        const char* zeile1;         // row 1 afterwards
        bool beendet;
        const char* gespeichert;    // content of datei afterwards ("" none)
    };
    // In "Open, Yes, saved" the Yes leads to the save dialog, L, 3 goes to datei, and then andere
    // is opened and puts W, 3 into row 1. End leaves the table as it is, so row 1 still holds L, 3
    // whatever the answer.
    const Case cases[] = {
        {"New, No", Neu, {vb::vbNo}, "", false, ""},
        {"New, Yes, saved", Neu, {vb::vbYes, -1}, "", false, "L, 3\r\n"},
        {"Open, Yes, saved", Oeffnen, {vb::vbYes, -1, -2}, "W, 3", false, "L, 3\r\n"},
        {"Open, No", Oeffnen, {vb::vbNo, -2}, "W, 3", false, ""},
        {"End, Yes, saved", Ende, {vb::vbYes, -1}, "L, 3", true, "L, 3\r\n"},
        {"End, No", Ende, {vb::vbNo}, "L, 3", true, ""},
        {"End, Cancel", Ende, {vb::vbCancel}, "L, 3", false, ""},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the saved file, the table, the end flag and the file
        // name are put back before each. A file left from an earlier case would look like a save
        // in this one.
        QFile::remove(datei);
        Tabelle_Leeren();
        Glob().Programm_Beendet = false;
        Glob().Datei_Name.clear();
        zeile(1) = QStringLiteral("L, 3");
        Glob().EdGeaendert = -1;
        // The answers of message boxes are positive numbers, which leaves -1 and -2 free to stand
        // for the two file dialogs.
        for (int a : c.antworten) {
            if (a == -1)
                port.answerFileSave(datei);
            else if (a == -2)
                port.answerFileOpen(andere);
            else
                port.answerMsgBox(a);
        }
        int16_t index = static_cast<int16_t>(c.befehl);
        menDat_Click(index);
        EXPECT_EQ(zeile(1), QString::fromLatin1(c.zeile1)) << c.name;
        EXPECT_EQ(Glob().Programm_Beendet, c.beendet) << c.name;
        // A missing file reads as empty, so "" here means that nothing was saved.
        EXPECT_EQ(lesen(datei), QByteArray(c.gespeichert)) << c.name;
        // An answer left over would mean that an expected question was not asked.
        EXPECT_EQ(port.pending(), 0) << c.name;
    }
}

TEST_F(KvlEditTest, EveryTextComesBackByteForByteAfterTwoSwitches)
{
    // The German texts are taken down by name before the first switch, so that they can be
    // compared after the second.
    QMap<QString, QString> vorher;
    for (const TextEintrag& e : Texttabelle()) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(e.name));
        vorher.insert(name, Tx(e.name));
        // Each text has as many lines in English as in German.
        const auto zeilen = [](const char8_t* t) { return QString::fromUtf8(reinterpret_cast<const char*>(t)).count(QChar(0x00B6)); };
        // The ¶ marks are counted because each becomes a line break. A translation with more or
        // fewer of them would change the height of a caption.
        EXPECT_EQ(zeilen(e.deutsch), zeilen(e.englisch)) << name.toStdString();
    }
    QStringList beschreibungen;
    // The command table counts from 1 and the list from 0, hence the c - 1 in the comparison
    // further down.
    for (int c = 1; c <= 28; ++c)
        beschreibungen << Glob().Befehl_Tab(c, 1);
    menOpt_Click(1);
    EXPECT_EQ(Tx(u8" Zeilen"), QStringLiteral(" lines"));
    EXPECT_EQ(Tx(u8"wahlweise: Art¶leer (Alles),¶M (Magnetartikel),¶K oder C (Kontakte) oder¶F oder R (Fahrstraßen)"),
              QStringLiteral("optionally: type\n\r  empty (All),\n\r  M (Magnetic articles),\n\r  C or K (Contacts) oder\n\r  R or F (switch routes)"));
    menOpt_Click(1);
    for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
        EXPECT_EQ(Tx(reinterpret_cast<const char8_t*>(it.key().toUtf8().constData())), it.value()) << it.key().toStdString();
    for (int c = 1; c <= 28; ++c)
        EXPECT_EQ(Glob().Befehl_Tab(c, 1), beschreibungen[c - 1]);
    EXPECT_EQ(Tx(u8"kleisten Wert¶0 bis 9999"), QStringLiteral("kleisten Wert\n\r  0 bis 9999"));
}

TEST_F(KvlEditTest, LinesEndInCrLfOrCrOrLfAndKeepTheirBytes)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("enden.sfp"));
    // The first line ends in CR, the second in LF, and the CR LF that follows closes an empty line
    // of its own. Reading keeps that empty line as row 3, although saving would skip it, and the
    // blanks round the E stay too.
    schreiben(pfad, QByteArray("M, 1, G  * gr\xFCn\rZ, 5\n\r\n  E  \r\n"));
    port.answerFileOpen(pfad);
    int16_t oeffnen = 2;
    menDat_Click(oeffnen);
    EXPECT_EQ(zeile(1), QString::fromUtf8("M, 1, G  * grün"));
    EXPECT_EQ(zeile(2), QStringLiteral("Z, 5"));
    EXPECT_EQ(zeile(3), QString());
    EXPECT_EQ(zeile(4), QStringLiteral("  E  "));
    EXPECT_EQ(W().KVLEdit.grdFahrpl.textMatrix(4, 1), QStringLiteral("  E  "));
    EXPECT_EQ(Glob().Datei_Name, QStringLiteral("enden.sfp"));
    // Filling the table from a file does not count as a change, so leaving now would raise no
    // question.
    EXPECT_EQ(Glob().EdGeaendert, 0);
}

// The file dialogs open, before any schedule, in the program's folder (the
// UI port maps it), then in the folder of the schedule last opened or
// saved; Save offers that schedule by its name, so the dialog's Return asks
// before replacing it (No the default) and writes nothing elsewhere.
TEST_F(KvlEditTest, FileDialogsOpenInTheFolderOfTheScheduleLastOpenedOrSaved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("plans")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("andere")));
    const QString plans = dir.filePath(QStringLiteral("plans/"));
    const QString andere = dir.filePath(QStringLiteral("andere/"));
    const QString flow = plans + QStringLiteral("flow.sfp");
    const QString neu = andere + QStringLiteral("neu.sfp");
    schreiben(flow, "E\r\n");

    enum class Was { Einlesen = 2, Sichern = 3 };
    struct Schritt {
        const char* wozu;
        Was was;
        std::optional<QString> antwort; // the dialog's answer; nothing: cancelled
        QString ordner;                 // the folder the dialog is asked to open in
        QString name;                   // the name it offers
        std::optional<int> ueberschreiben; // the answer to "Datei vorhanden, überschreiben?"
    };
    // Each step starts from what the earlier ones left. Opening flow makes plans the folder, and
    // neither the declined save nor the cancelled dialog moves it. Saving neu.sfp then moves both
    // the folder and the offered name to andere.
    const Schritt schritte[] = {
        {"first open", Was::Einlesen, flow, QStringLiteral("C:\\Programme\\KVL2001"), QStringLiteral("*.sfp"), {}},
        {"save of the opened file: Return, No", Was::Sichern, flow, plans, QStringLiteral("flow.sfp"), vb::vbNo},
        {"open again, cancelled", Was::Einlesen, std::nullopt, plans, QStringLiteral("*.sfp"), {}},
        {"save under another name", Was::Sichern, neu, plans, QStringLiteral("flow.sfp"), {}},
        {"save of the saved file: Return, No", Was::Sichern, neu, andere, QStringLiteral("neu.sfp"), vb::vbNo},
        {"open after the save", Was::Einlesen, std::nullopt, andere, QStringLiteral("*.sfp"), {}},
    };
    for (const Schritt& s : schritte) {
        // Names the step in each failure message, since all steps run through the same checks.
        SCOPED_TRACE(s.wozu);
        const bool sichern = s.was == Was::Sichern;
        if (sichern)
            port.answerFileSave(s.antwort);
        else
            port.answerFileOpen(s.antwort);
        // Queued after the file name, because the question about overwriting follows the dialog.
        if (s.ueberschreiben)
            port.answerMsgBox(*s.ueberschreiben);
        // Forgets the interactions of earlier steps but not the answers just queued, so the first
        // entry below is the dialog of this step.
        port.clearRecord();
        int16_t index = static_cast<int16_t>(s.was);
        menDat_Click(index);
        ASSERT_FALSE(port.asked().empty());
        const vb::ScriptedUiPort::Interaction& dialog = port.asked().front();
        EXPECT_EQ(dialog.kind, sichern ? vb::ScriptedUiPort::Kind::FileSave : vb::ScriptedUiPort::Kind::FileOpen);
        EXPECT_EQ(dialog.file.initDir.toStdString(), s.ordner.toStdString());
        EXPECT_EQ(dialog.file.fileName.toStdString(), s.name.toStdString());
        if (s.ueberschreiben) {
            EXPECT_EQ(port.last().prompt, *s.antwort + QStringLiteral("\r\nDatei vorhanden, überschreiben?"));
            EXPECT_EQ(port.last().style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
        }
        EXPECT_EQ(port.unmet(), QString());
    }
    EXPECT_EQ(lesen(flow), QByteArray("E\r\n"));
    // A file directly in the top folder would mean that a save had gone to neither of the two
    // folders.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(plans).entryList(QDir::Files), QStringList{QStringLiteral("flow.sfp")});
    EXPECT_EQ(QDir(andere).entryList(QDir::Files), QStringList{QStringLiteral("neu.sfp")});
}
