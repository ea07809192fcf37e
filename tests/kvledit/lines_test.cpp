/*
 * Checks the line handling: looking up a command letter, splitting a line into fields, inserting
 * and deleting rows and growing the table. The first two tests call functions that answer through
 * their arguments. The other two change the row texts in Glob().Zeilen_Tab and compare them with
 * the grid, since both must show the same lines after a move.
 */
#include "kvledit_fixture.h"

#include "kvledit/logic/befehle.h"
#include "kvledit/logic/zeilen.h"
#include "kvledit/logic/zerlegen.h"

using namespace kvledit;

TEST_F(KvlEditTest, CommandSearchFindsTheLetterInAnyCaseAndNothingElse)
{
    struct Case {
        const char* text;
        int index;
    };
    const Case cases[] = {{"L, 3", 11}, {"l, 3", 11}, {" L", 28}, {"J", 28}, {"O", 28}, {"7", 28}, {"", 28},
                          {"/", 25},    {"!", 26},    {"*", 27},  {"A", 1},  {"Z", 24}, {"ä", 28}};
    for (const Case& c : cases) {
        // -5 is none of the expected indices, so a call that left i untouched would fail.
        int16_t i = -5;
        Befehl_Suchen(QString::fromUtf8(c.text), i);
        EXPECT_EQ(i, c.index) << c.text;
    }
}

TEST_F(KvlEditTest, LineSplitterGivesCodeFieldsAndTheCallersTrimmedLine)
{
    struct Case {
        const char* line;
        const char* trimmed;
        const char* parts[6];
    };
    // Fields are trimmed, but the sixth takes the rest as it stands: " 8, 9" keeps its blank. A
    // comment after * is dropped from the fields, except in a / line, where it belongs to the
    // text.
    const Case cases[] = {
        {"L, 3, S, 50, V", "L, 3, S, 50, V", {"L", "3", "S", "50", "V", ""}},
        {"  m,12 ,r  *  Weiche links", "m,12 ,r  *  Weiche links", {"m", "12", "r", "", "", ""}},
        {"/, M, Bitte * drücken", "/, M, Bitte * drücken", {"/", "M", "Bitte * drücken", "", "", ""}},
        {"E", "E", {"E", "", "", "", "", ""}},
        {"GSTART", "GSTART", {"G", "START", "", "", "", ""}},
        {"Q, 1, 2, A, 7, 8, 9", "Q, 1, 2, A, 7, 8, 9", {"Q", "1", "2", "A", "7", " 8, 9"}},
        {"* Kommentar", "* Kommentar", {"*", " Kommentar", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        QString line = QString::fromUtf8(c.line);
        QString p[6];
        Zeile_Zerlegen(line, p[0], p[1], p[2], p[3], p[4], p[5]);
        EXPECT_EQ(line, QString::fromUtf8(c.trimmed)) << c.line;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(p[i], QString::fromUtf8(c.parts[i])) << c.line << " part " << i;
    }
}

TEST_F(KvlEditTest, InsertAndDeleteMoveOnlyTheLines)
{
    for (int r = 1; r <= 5; ++r) {
        zeile(r) = QStringLiteral("Z, %1").arg(r);
        Zeile_Zeigen(r);
    }
    auto& grid = W().KVLEdit.grdFahrpl;
    grid.setRow(3);
    cmdEinf_leerZ_Click();
    EXPECT_EQ(zeile(3), QString());
    EXPECT_EQ(zeile(4), QStringLiteral("Z, 3"));
    EXPECT_EQ(zeile(6), QStringLiteral("Z, 5"));
    EXPECT_EQ(grid.textMatrix(6, 1), QStringLiteral("Z, 5"));
    EXPECT_EQ(Glob().Zeilen_Anzahl, 99);
    // The rows now hold Z 1, Z 2, blank, Z 3, Z 4, Z 5. Deleting row 2 pulls the blank up to row 2
    // and Z 5 back to row 5.
    grid.setRow(2);
    cmdLoe_Zei_Click();
    EXPECT_EQ(zeile(2), QString());
    EXPECT_EQ(zeile(5), QStringLiteral("Z, 5"));
    EXPECT_EQ(grid.textMatrix(6, 1), QString());
    // A line in the last row makes the table grow by one first.
    zeile(99) = QStringLiteral("E");
    grid.setRow(99);
    cmdEinf_leerZ_Click();
    EXPECT_EQ(Glob().Zeilen_Anzahl, 100);
    EXPECT_EQ(zeile(100), QStringLiteral("E"));
}

TEST_F(KvlEditTest, GrowthAsksFromHundredRowsAndStopsAt9999)
{
    port.answerMsgBox(vb::vbNo);
    Tab_Erweitern(150);
    EXPECT_EQ(port.last().prompt, QStringLiteral("Tabelle wirklich erweitern um  150 Zeilen?"));
    EXPECT_EQ(Glob().Zeilen_Anzahl, 99);
    EXPECT_EQ(Glob().EdAntwort, 9);
    port.answerMsgBox(vb::vbYes);
    Tab_Erweitern(20000);
    EXPECT_EQ(Glob().Zeilen_Anzahl, 9999);
    // Grid row 0 holds no schedule line, so 9999 lines need 10000 grid rows.
    EXPECT_EQ(W().KVLEdit.grdFahrpl.rows(), 10000);
    EXPECT_EQ(W().KVLEdit.grdFahrpl.textMatrix(9999, 0), QStringLiteral("9999"));
}
