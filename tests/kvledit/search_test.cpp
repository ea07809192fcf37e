/*
 * Checks searching, replacing, the recent file list, a failing save and the help viewer. The tests
 * set rows or files, queue the answers to the expected boxes in the port, call the menu or button
 * handlers and then compare Glob(), the grid and the recorded prompts. An answer has to be queued
 * before the call that raises its box.
 */
#include "kvledit_fixture.h"

#include "kvledit/logic/dateien.h"
#include "kvledit/logic/suchen.h"
#include "kvledit/logic/zeilen.h"
#include "platform/hilfe_anzeige.h"
#include "platform/vb_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace kvledit;

namespace {
// Fills the table from row 1 and shows each row in the grid. Rows beyond the list keep their old
// text, so a one-line list replaces row 1 and nothing else.
void zeilen(std::initializer_list<const char*> texte)
{
    int r = 1;
    for (const char* t : texte) {
        Glob().Zeilen_Tab[r] = QString::fromUtf8(t);
        Zeile_Zeigen(r++);
    }
}

// Stands in for the help viewer. It keeps the arguments of the latest zeigen call and counts the
// calls to schliessen.
struct Aufzeichnung : kvl::HilfeAnzeige {
    QString pfad, meldung, titel;
    int geschlossen = 0;
    void zeigen(const QString& p, const QString& m, const QString& t) override
    {
        pfad = p;
        meldung = m;
        titel = t;
    }
    void schliessen() override { ++geschlossen; }
};
} // namespace

TEST_F(KvlEditTest, SearchStartsAfterTheCurrentRowWrapsAndFollowsTheCaseRules)
{
    zeilen({"M, 12, G  * weiche", "Z, 5", "M, 7, R  * WEICHE", "E"});
    auto& grid = W().KVLEdit.grdFahrpl;
    auto& g = Glob();
    struct Case {
        int von;
        const char* text;
        int zeile;
        int pos;
    };
    // Positions count from 1: in "M, 7, R  * WEICHE" the W is the 12th character, in "M, 12, G  *
    // weiche" the w is the 13th.
    const Case cases[] = {
        {1, "weiche", 3, 12},  // small letters find capitals too
        {3, "weiche", 1, 13},  // wraps to the start
        {1, "Weiche", 3, 12},  // mixed case: only capitals here, not small letters
        {3, "Weiche", 3, 12},  // only its own row is left: found again there
        {2, "M, 7", 3, 1},
        {99, "Z, 5   ", 2, 1},  // trailing blanks do not count; from the last row all rows
    };
    for (const Case& c : cases) {
        grid.setRow(c.von);
        // Cleared so that the hit of the case before cannot pass for a hit of this one.
        g.Such_Zeile = 0;
        Text_Suchen(QString::fromLatin1(c.text), g.Such_Zeile, g.Such_Pos);
        EXPECT_EQ(g.Such_Zeile, c.zeile) << c.text << " from " << c.von;
        EXPECT_EQ(g.Such_Pos, c.pos) << c.text << " from " << c.von;
        EXPECT_EQ(grid.row(), c.zeile);
    }
    // The last case stopped on row 2, "Z, 5", so the entry fields must hold that row's parts, and
    // the remark reads the 5 as 0,5 seconds.
    EXPECT_EQ(msk(1).text(), QStringLiteral("Z"));
    EXPECT_EQ(msk(2).text(), QStringLiteral("5"));
    EXPECT_EQ(W().KVLEdit.lblBemerkung.caption(), QStringLiteral("Zeitverzögerung von 0,5 Sekunden."));

    // A wrong value found is marked once: two beeps.
    zeilen({"M, 2000, G"});
    // From row 4 the search wraps round to row 1, where the wrong value now stands.
    grid.setRow(4);
    const int beeps = port.beeps();
    Text_Suchen(QStringLiteral("2000"), g.Such_Zeile, g.Such_Pos);
    EXPECT_EQ(msk(2).foreColor(), 0x0000FFu);
    EXPECT_EQ(port.beeps() - beeps, 2);
    // The next field's check writes the line again, in black.
    EXPECT_EQ(W().KVLEdit.lblBemerkung.caption(), QString::fromUtf8("Magnetartikel-Nr. auf GRÜN stellen."));
    zeilen({"M, 12, G  * weiche"});

    port.answerMsgBox(vb::vbOK);
    // No row holds this word: row 3 has WEICHE without the N. A failed search reports row 0 and
    // leaves the grid on the row it started from.
    grid.setRow(2);
    Text_Suchen(QStringLiteral("WEICHEN"), g.Such_Zeile, g.Such_Pos);
    EXPECT_EQ(g.Such_Zeile, 0);
    EXPECT_EQ(port.last().prompt, QStringLiteral(">> WEICHEN<< nicht gefunden!"));
    EXPECT_EQ(port.last().title, QStringLiteral("Suchen Zeichen"));
    EXPECT_EQ(grid.row(), 2);
    Text_Suchen(QStringLiteral("   "), g.Such_Zeile, g.Such_Pos); // nothing at all
}

TEST_F(KvlEditTest, ReplaceRemovesExactlyTheTextFoundAndWaitsForTheNextSearch)
{
    zeilen({"AB CDEF", "M, 12, G"});
    menSu_Ers_Click(2);
    auto& z = W().KVLEdit_ZErs;
    EXPECT_FALSE(z.sevCmdBef[1].enabled());
    // The search begins after row 2 and wraps to row 1. The blank in front of " CD" is part of the
    // text, so "AB CDEF" becomes "AB-EF" without a gap.
    W().KVLEdit.grdFahrpl.setRow(2);
    z.txbvon_Text.setText(QStringLiteral(" CD"));
    z.txbnach_Text.setText(QStringLiteral("-"));
    z.sevCmdBef[0].click();
    EXPECT_TRUE(z.sevCmdBef[1].enabled());
    z.sevCmdBef[1].click();
    EXPECT_EQ(zeile(1), QStringLiteral("AB-EF"));
    EXPECT_EQ(W().KVLEdit.grdFahrpl.textMatrix(1, 1), QStringLiteral("AB-EF"));
    EXPECT_FALSE(z.sevCmdBef[1].enabled());

    // Row 1 was the last hit, so this search goes on to row 2. An empty replacement cuts the 12
    // out and leaves both commas.
    z.txbvon_Text.setText(QStringLiteral("12"));
    z.txbnach_Text.setText(QString());
    z.sevCmdBef[0].click();
    z.sevCmdBef[1].click();
    EXPECT_EQ(zeile(2), QStringLiteral("M, , G"));
    EXPECT_EQ(msk(1).text(), QStringLiteral("M"));
}

TEST_F(KvlEditTest, RecentListKeepsItsOrderAndAMissingFileIsSaid)
{
    QTemporaryDir dir;
    QStringList namen;
    for (int i = 1; i <= 5; ++i) {
        namen << dir.filePath(QStringLiteral("p%1.sfp").arg(i));
        QFile f(namen.back());
        f.open(QIODevice::WriteOnly);
        f.write("E\r\n");
    }
    // Keys of an older form go when the list is read.
    vb::SaveSetting(Reg_Anwendung, Reg_Abschnitt, QStringLiteral("RecentFile2"), QStringLiteral("alt"));
    // WriteRecentFiles stores a name at the front and GetRecentFiles brings the stored list into
    // the menu captions. After four rounds the order is p4, p3, p2, p1.
    for (int i = 0; i < 4; ++i) {
        WriteRecentFiles(namen[i]);
        GetRecentFiles();
    }
    EXPECT_EQ(vb::GetSetting(Reg_Anwendung, Reg_Abschnitt, QStringLiteral("RecentFile2")), QString());
    EXPECT_EQ(vb::GetSetting(Reg_Anwendung, Reg_Abschnitt, QStringLiteral("RecentSchedule1")), namen[3]);
    auto& files = W().KVLEdit.Myfiles;
    EXPECT_EQ(files[1].caption(), namen[3]);
    EXPECT_EQ(files[4].caption(), namen[0]);
    // The third moves to the front; the others after it keep their places.
    WriteRecentFiles(namen[1]);
    // The order is now p2, p4, p3, p1.
    GetRecentFiles();
    EXPECT_EQ(files[1].caption(), namen[1]);
    EXPECT_EQ(files[2].caption(), namen[3]);
    EXPECT_EQ(files[3].caption(), namen[2]);
    EXPECT_EQ(files[4].caption(), namen[0]);
    // A new name pushes the fourth out.
    WriteRecentFiles(namen[4]);
    // The order is now p5, p2, p4, p3, and p1 has dropped out.
    GetRecentFiles();
    EXPECT_EQ(files[1].caption(), namen[4]);
    EXPECT_EQ(files[4].caption(), namen[2]);

    // p4 stands third in the menu, so its file is removed before entry 3 is clicked.
    QFile::remove(namen[3]);
    port.answerMsgBox(vb::vbOK);
    MyFiles_Click(3);
    EXPECT_EQ(port.last().prompt, namen[3] + QStringLiteral("\n\r  Datei nicht vorhanden"));
    EXPECT_EQ(port.last().title, QStringLiteral("Einlesen"));

    MyFiles_Click(1);
    EXPECT_EQ(zeile(1), QStringLiteral("E"));
    EXPECT_EQ(Glob().Datei_Pfad, namen[4]);
}

TEST_F(KvlEditTest, ASaveThatFailsKeepsWhatWasThere)
{
    QTemporaryDir dir;
    // The name is taken by a folder: the new text is written beside it and
    // cannot replace it, so the write fails after the lines were written.
    const QString pfad = dir.filePath(QStringLiteral("belegt.sfp"));
    QDir(dir.path()).mkdir(QStringLiteral("belegt.sfp"));
    QFile(pfad + QStringLiteral("/drin.txt")).open(QIODevice::WriteOnly);
    zeile(1) = QStringLiteral("L, 1");
    // -1 marks the lines as changed. After a failed save the mark must still be set, or the
    // program could be ended without a question.
    Glob().EdGeaendert = -1;
    port.answerFileSave(pfad);
    port.answerMsgBox(vb::vbOK);
    int16_t sichern = 3;
    menDat_Click(sichern);
    EXPECT_EQ(port.last().title, QStringLiteral("Sichern"));
    EXPECT_TRUE(port.last().prompt.startsWith(pfad + QStringLiteral("\n\r  Datei kann nicht geschrieben werden")));
    EXPECT_TRUE(QFileInfo(pfad + QStringLiteral("/drin.txt")).exists());
    // The listing covers files and leaves folders out, so an empty list means that the text
    // written beside the folder was cleared away.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(Glob().EdGeaendert, -1);
    EXPECT_EQ(Glob().Datei_Pfad, QString());

    // End then keeps the program: nothing was written.
    port.answerMsgBox(vb::vbYes);
    // The save fails the same way again: Yes to saving, the same name, then OK on the error box. A
    // true result stops the unload.
    port.answerFileSave(pfad);
    port.answerMsgBox(vb::vbOK);
    EXPECT_TRUE(Form_QueryUnload());
}

TEST_F(KvlEditTest, HelpFindsItsFolderInAnyCaseAndClosesOnlyItsOwnViewer)
{
    QTemporaryDir dir;
    // The English folder and page are stored in small letters, while the page name the editor
    // builds is KV2Ee_0005.htm. On a file system that tells the cases apart, a plain lookup would
    // miss it.
    QDir(dir.path()).mkdir(QStringLiteral("KVLEditd"));
    QDir(dir.path()).mkdir(QStringLiteral("kvledite"));
    QFile(dir.filePath(QStringLiteral("KVLEditd/KV2Ed_0005.htm"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("kvledite/kv2ee_0005.htm"))).open(QIODevice::WriteOnly);
    // The fixture has already loaded the form without a program folder, so state and windows are
    // made anew and the folder is set before Form_Load runs again.
    Glob_Neu();
    Fenster_Neu();
    UI().Programmordner = dir.path();
    Form_Load();
    Aufzeichnung viewer;
    kvl::installHilfeAnzeige(&viewer);

    EdHilfe_Schliessen();
    EXPECT_EQ(viewer.geschlossen, 0); // not opened by the editor: left alone
    Glob().EdHilfeID = 5;
    int16_t f1 = vbKeyF1;
    Form_KeyDown(f1, 0);
    // The handler sets the key code to 0 once it has dealt with the key, which is why f1 is filled
    // again before each further call.
    EXPECT_EQ(f1, 0);
    EXPECT_EQ(QFileInfo(viewer.pfad).fileName(), QStringLiteral("KV2Ed_0005.htm"));
    EXPECT_EQ(viewer.titel, QStringLiteral("KVLEditd"));
    menOpt_Click(1);
    Glob().EdHilfeID = 5;
    f1 = vbKeyF1;
    Form_KeyDown(f1, 0);
    EXPECT_EQ(QFileInfo(viewer.pfad).fileName(), QStringLiteral("kv2ee_0005.htm"));
    Glob().EdHilfeID = 1000;
    f1 = vbKeyF1;
    Form_KeyDown(f1, 0);
    // There is no page 1000 on disk: the viewer gets an empty path and a message that ends with
    // the name looked for.
    EXPECT_TRUE(viewer.pfad.isEmpty());
    EXPECT_TRUE(viewer.meldung.endsWith(QStringLiteral("KV2Ee_1000.htm")));
    EdHilfe_Schliessen();
    EXPECT_EQ(viewer.geschlossen, 1);
    // The viewer is a local object, so it has to be taken out before the test returns.
    kvl::installHilfeAnzeige(nullptr);
}
