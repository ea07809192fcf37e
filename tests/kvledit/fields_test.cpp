/*
 * Puts schedule lines into the table, fetches them into the edit fields and checks what comes out:
 * the explanation text, the line built again from the fields, or the marks of a refused value. The
 * tests share the fixture's global state, so a later step in a test builds on the rows filled
 * before it.
 */
#include "kvledit_fixture.h"

#include "kvledit/logic/befehlsliste.h"
#include "kvledit/logic/zerlegen.h"

using namespace kvledit;

namespace {
void holen(int r, const QString& text)
{
    Glob().Zeilen_Tab[r] = text;
    W().KVLEdit.grdFahrpl.setTextMatrix(r, 1, text);
    // The click handler takes no argument, so the row must be current before the call.
    W().KVLEdit.grdFahrpl.setRow(r);
    cmdHol_Zei_Click();
}
} // namespace

TEST_F(KvlEditTest, FetchedLinesGiveTheirExplanation)
{
    struct Case {
        const char* line;
        const char* explanation;
    };
    // Z counts tenths of a second, so 15 reads as 1,5. Blanks at the end of the L texts are
    // compared too.
    const Case cases[] = {
        {"M, 12, G", "Magnetartikel-Nr. 12 auf GRÜN stellen."},
        {"B, 17, F", "Belege Kontakt-Nr. 17 als FREI."},
        {"K, 5, B", "Warten bis Kontakt-Nr. 5 BELEGT ist."},
        {"Z, 15", "Zeitverzögerung von 1,5 Sekunden."},
        {"T, 7, 5", "Modelluhrzeit 07:05 Uhr abwarten."},
        {"L, 3, S, 50", "Lok-Nr. 3 Geschwindigkeitstufe 50 einstellen "},
        {"L, 3, B, +12", "Lok-Nr. 3 beschleunigen um 12 Stufen "},
        {"X, 4, W, R", "Fahrstraße Nr. 4 warten auf RESERVIERT."},
        {"W, 3", "Wiederhole 3 mal."},
        {"J, 12", "Unbekannter Befehl"},
    };
    for (const Case& c : cases) {
        holen(1, QString::fromUtf8(c.line));
        EXPECT_EQ(W().KVLEdit.lblBemerkung.caption(), QString::fromUtf8(c.explanation)) << c.line;
    }
}

TEST_F(KvlEditTest, TransfersBuildTheLineFromTheFields)
{
    holen(1, QStringLiteral("L, 3, s, 50, v"));
    W().KVLEdit.txbAnmerk.setText(QStringLiteral("Test"));
    // Field 0 names the target row, so the line fetched from row 1 lands in row 4.
    msk(0).setText(QStringLiteral("4"));
    cmdUeb_Zei_Click();
    EXPECT_EQ(zeile(4), QStringLiteral("L, 3, S, 50, V  * Test"));
    holen(2, QStringLiteral("K, 12a"));
    // Rows 1, 2 and 4 are filled by now, leaving 3 free. The remark "Test" went with the fetch of
    // a line without one.
    cmdUeb_leerZ_Click();
    EXPECT_EQ(zeile(3), QStringLiteral("K, 12a"));
    msk(0).setText(QString());
    cmdUeb_Zei_Click();
    EXPECT_EQ(W().KVLEdit.lblBemerkung.caption(), QStringLiteral("Falsche Zeilenummer!"));
}

TEST_F(KvlEditTest, ARejectedValueIsMarkedRedWithTwoBeepsAndKept)
{
    holen(1, QStringLiteral("M, 1025"));
    EXPECT_EQ(W().KVLEdit.lblBemerkung.caption(), QStringLiteral("Falsche Eingabe"));
    EXPECT_EQ(msk(2).foreColor(), 0x0000FFu);
    EXPECT_EQ(msk(2).text(), QStringLiteral("1025"));
    EXPECT_EQ(port.beeps(), 2);
    // 1024 is the highest value accepted here; the beep count is cumulative, so staying at 2 means
    // no new beep.
    holen(1, QStringLiteral("M, 1024"));
    EXPECT_EQ(msk(2).foreColor(), 0u);
    EXPECT_EQ(port.beeps(), 2);
}
