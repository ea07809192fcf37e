// Field checks, driven as the user fills the row: a command chosen in the
// list, then each field entered and typed, left to right.
#include "kvledit_fixture.h"

#include "kvledit/logic/befehle.h"
#include "kvledit/logic/befehlsliste.h"
#include "kvledit/logic/zerlegen.h"

#include <QStringList>

using namespace kvledit;

namespace {

// Befehl_Suchen hands the list index back through its second argument, and Liste_Waehlen selects
// that entry. This has to come before eingeben, which goes by the long-text boxes that the chosen
// command shows.
void waehlen(const QString& befehl)
{
    int16_t index = 0;
    Befehl_Suchen(befehl, index);
    Liste_Waehlen(index);
}

// Types the fields 1.. of the row; field 1 of N, P and "*" and field 2 of
// "/ I" and "/ M" go into the long-text boxes, as on the screen.
void eingeben(const QStringList& felder)
{
    // Field k of the row is msk(k + 1), so the first typed field is msk(2); msk(0) holds the
    // number of the target row.
    auto& f = W().KVLEdit;
    for (int k = 1; k <= felder.size(); ++k) {
        vb::Control* feld = &msk(k + 1);
        if (k == 1 && f.txbTxt2.visible())
            feld = &f.txbTxt2;
        if (k == 2 && f.txbTxt3.visible())
            feld = &f.txbTxt3;
        // The field gets the focus before its text, as when a user enters it. The last field is
        // never left again, so any mark on it has to come from entering or typing, not from moving
        // on.
        Fokus_Setzen(f, *feld);
        feld->setText(felder[k - 1]);
    }
}

// Puts the line into row 1 of both the table and the grid, so the two agree whichever one is read,
// then fetches that row as the button does. The result is the explanation shown in lblBemerkung.
QString holen(const QString& zeile)
{
    Glob().Zeilen_Tab[1] = zeile;
    W().KVLEdit.grdFahrpl.setTextMatrix(1, 1, zeile);
    W().KVLEdit.grdFahrpl.setRow(1);
    cmdHol_Zei_Click();
    return W().KVLEdit.lblBemerkung.caption();
}

} // namespace

// Fetches one finished line after another and compares the explanation to the letter, doubled and
// trailing spaces included.
TEST_F(KvlEditTest, EveryCommandAndModeExplainsTheLine)
{
    struct Case {
        const char* line;
        const char* explanation;
    };
    // Values are often reworded on the way. Z counts tenths of a second, so 5 reads "0,5
    // Sekunden"; the hour 7 is padded to "07:30"; a minus sign becomes a direction in "L, 3, B,
    // -4" (bremsen um 4 Stufen) and "Q, S, 3, -2" (2 Steps rückwärts), but stays a sign in "Q, P,
    // 1, -20". I2 and N7 carry their number in the command itself.
    const Case cases[] = {
        {"A, M", "Alles auf Grundstellung setzen, aber nur  Magnetartikel."},
        {"B, 17, B, 5", "Belege Kontakt-Nr. 17 als BELEGT mit Lok-Nr. 5"},
        {"C, 12, 3, E", "Auslösen Funktionsmodul Nr. 12  mit F3=EIN"},
        {"C, 12, P5, 0", "Auslösen Funktionsmodul Nr. 12  mit Funktionsbild P5=AUS"},
        {"D, 5, 0", "Definiere Marker -Nr. 5  mit Wert  0 = löschen"},
        {"E, U", "Ende Unterprogramm."},
        {"F, K, 12, B, AND", "Falls Kontakt-Nr. 12 BELEGT AND "},
        {"F, M, 3, G", "Falls Magnetartikel-Nr. 3 GRÜN "},
        {"F, T, <7, 30", "Falls Modelluhrzeit <07:30 Uhr"},
        {"F, V, >5, OR", "Falls SET-Variable >  5 OR "},
        {"F, D, 3, G", "Falls Wert von Marker-Nr. 3  = gerader Wert"},
        {"F, Z, 4, -5", "Falls Universalzähler-Nr. 4  Zählerwert = -5 "},
        {"F, X, 7, R", "Falls Fahrstraße Nr. 7 RESERVIERT "},
        {"G, START", "Gehe zu Adresse START"},
        {"H, 12, 3", "Hole Loknummer von Kontakt-Nr. 12 und speichere in SET-Variable von Fahrplan-Nr. 3."},
        {"I, 1, 6", "Erzeuge Zufallszahl zwischen 1 und 6"},
        {"I2, 1, 6", "Erzeuge Zufallszahl für Nr. 2 zwischen  1 und 6"},
        {"K, 5, F", "Warten bis Kontakt-Nr. 5 FREI ist."},
        {"L, 3, U, R", "Lok-Nr. 3 Bremsen bis Null, umschalten auf rückwärts und beschleunigen."},
        {"L, 3, B, -4", "Lok-Nr. 3 bremsen um 4 Stufen "},
        {"L, 3, S, ALT, F, 1", "Lok-Nr. 3 Geschwindigkeit auf Wert vor 'Bremsen auf Null' erhöhen mit Lichtfunktion=EIN."},
        {"M, 12, O", "Magnetartikel-Nr. 12 auf ORANGE/Sonderstellung stellen."},
        {"N, PLAN.SFP, 10", "Nachladen von Fahrplan  PLAN.SFP, Start bei: 10"},
        {"N7, A.SFP", "Nachladen von Fahrplan Nr. 7 A.SFP"},
        {"P, HORN.WAV", "Starten des Geräusches HORN.WAV"},
        {"Q, A, 2, 100", "Queue: 1. Feld von Queue-Nr. 2 erhält Wert: 100"},
        {"Q, E, 1, 7", "Queue: Nächstes Feld von Queue-Nr. 1 erhält Wert: 7"},
        {"Q, G, 4, 2", "Queue: Gehe zum  2. Feld von Queue-Nr. 4"},
        {"Q, M, 2", "Queue: Bringe SET-Variable zum aktuellem Feld von Queue-Nr. 2"},
        {"Q, P, 1, -20", "Queue: Addiere auf aktuelles Feld von Queue-Nr. 1 Wert -20"},
        {"Q, S, 3, -2", "Queue-Nr. 3 weiterschalten um 2 Steps rückwärts."},
        {"Q, V, 5", "Queue: Übergabe aktueller Wert von Queue-Nr. 5 an SET-Variable."},
        {"R, SUB, 5", "Rufe Unterprogramm SUB, SET-Variable = 5"},
        {"S, 7, R", "Signal-Nr. 7 auf ROT stellen."},
        {"T, 12, 0, S", "Modelluhrzeit 12:00 Uhr setzen und starten."},
        {"U, SUB", "Begin Unterprogramm : SUB."},
        {"V, 42", "Setze SET-Variable auf auf den Wert 42."},
        {"X, 4, F", "Fahrstraße Nr. 4 freigeben."},
        {"Y, 9, S", "Fahrstraße via Marker-Nr. 9 auslösen."},
        {"Z, 5", "Zeitverzögerung von 0,5 Sekunden."},
        {"/, T, 1", "Ablaufbefehl TRACE: einschalten"},
        {"/, I, Hallo Welt", "Ablaufbefehl Informationstext: Hallo Welt"},
        {"!, ZIEL", "Einsprung-Adresse: ZIEL"},
        {"* Kommentar klein", "* Kommentar klein"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(holen(QString::fromUtf8(c.line)), QString::fromUtf8(c.explanation)) << c.line;

    // Switches the explanations to English, so it has to follow the German cases. The decimal sign
    // changes with the language: 125 tenths read "12.5", with a point instead of the comma.
    menOpt_Click(1);
    EXPECT_EQ(holen(QStringLiteral("Z, 125")), QStringLiteral("Time delay of 12.5 seconds."));
    EXPECT_EQ(holen(QStringLiteral("M, 12, G")), QStringLiteral("Magnetic article no. 12 switching to GREEN."));
    EXPECT_EQ(holen(QStringLiteral("K, 5, B")), QStringLiteral("Wait until contact no. 5 is OCCUPIED."));
}

// Sets values just inside a limit against values just outside it, and allowed letters against
// others, then checks caption, colours, beeps and text together.
TEST_F(KvlEditTest, ValuesOnBothSidesOfEveryRuleAreMarkedOrNot)
{
    // The fields before the last one must be valid: the beeps are counted over the whole row, so
    // an earlier wrong field would spoil the count.
    struct Case {
        const char* befehl;
        const char* felder; // "|"-separated; the last one is judged
        bool falsch;
    };
    // Limits depend on the command and on the fields before. K takes 1056 but not 1057, and a C
    // with P takes P37 but neither P38 nor P1. For L, mode S takes 126 but neither 127 nor the
    // signed +5, while mode B wants the sign: +12 passes and 12 is marked. A comparison sign can
    // widen the range too: F with V takes <20000 but not 10000.
    const Case cases[] = {
        {"A", "M", false},        {"A", "X", true},          {"B", "1056", false},     {"B", "1057", true},
        {"K", "1056", false},     {"K", "1057", true},       {"H", "1057", true},      {"M", "1024", false},
        {"M", "1025", true},      {"S", "1025", true},       {"C", "9999", false},     {"C", "10000", true},
        {"L", "10000", true},     {"X", "512", false},       {"X", "513", true},       {"D", "1", false},
        {"D", "99", false},       {"D", "0", true},          {"D", "100", true},       {"Y", "100", true},
        {"E", "U", false},        {"E", "X", true},          {"P", "99", false},       {"P", "150", true},
        {"P", "HORN.WAV", false}, {"T", "23", false},        {"T", "24", true},        {"Z", "999", false},
        {"Z", "1000", true},      {"Z", "9.5", true},        {"Q", "X", true},         {"F", "Q", true},
        {"B", "1|B", false},      {"B", "1|X", true},        {"C", "1|P37", false},    {"C", "1|P38", true},
        {"C", "1|P1", true},      {"C", "1|0", true},        {"C", "1|17", true},      {"C", "1|16", false},
        {"K", "1|F", false},      {"K", "1|X", true},        {"L", "1|U", false},      {"L", "1|X", true},
        {"M", "1|S", false},      {"M", "1|Y", true},        {"N", "A|9999", false},   {"N", "A|10000", true},
        {"Q", "A|9", false},      {"Q", "A|10", true},       {"Q", "A|0", true},       {"T", "1|59", false},
        {"T", "1|60", true},      {"X", "1|W", false},       {"X", "1|Z", true},       {"F", "T|23", false},
        {"F", "T|24", true},      {"F", "T|X", true},        {"F", "V|10000", true},   {"F", "V|<20000", false},
        {"F", "D|99", false},     {"F", "D|100", true},      {"F", "K|1057", true},    {"/", "T|0", false},
        {"/", "T|2", true},       {"B", "1|B|9999", false},  {"B", "1|B|10000", true}, {"C", "1|1|A", false},
        {"C", "1|1|X", true},     {"T", "1|1|H", false},     {"T", "1|1|X", true},     {"X", "1|W|R", false},
        {"X", "1|W|S", true},     {"L", "1|S|+5", true},     {"L", "1|S|126", false},  {"L", "1|S|127", true},
        {"L", "1|B|12", true},    {"L", "1|B|+12", false},   {"L", "1|B|LX", true},    {"L", "1|B|L", false},
        {"Q", "S|1|5", true},     {"Q", "S|1|+5", false},    {"Q", "M|1|1", true},     {"F", "T|1|60", true},
        {"F", "T|1|59", false},   {"F", "D|1|<M", true},     {"F", "D|1|M5", true},    {"F", "D|1|12", false},
        {"F", "K|1|X", false},    {"F", "K|1|Y", true},      {"F", "K|1|B|AND", false}, {"F", "K|1|B|XOR", true},
        {"F", "V|1|AND|A", true}, {"L", "1|S|5|F", false},   {"L", "1|S|5|G", true},   {"L", "1|S|5|F|1", false},
        {"L", "1|S|5|F|2", true},
        // Numbers too large to read at all.
        {"C", "1E400", true},     {"N", "A|1E400", true},    {"F", "V|1E400", true},
    };
    auto& f = W().KVLEdit;
    for (const Case& c : cases) {
        waehlen(QString::fromLatin1(c.befehl));
        const QStringList felder = QString::fromLatin1(c.felder).split(QLatin1Char('|'));
        // The port's counter runs on through all cases, so each one is measured from its own
        // starting value.
        const int beeps = port.beeps();
        eingeben(felder);
        // Index of the judged field, by the same shift as in eingeben: "T|1|60" has three fields,
        // so msk(4) is judged.
        const int feld = static_cast<int>(felder.size()) + 1;
        const QString was = QStringLiteral("%1 %2").arg(QLatin1String(c.befehl), QLatin1String(c.felder));
        // Comparing the outcome with falsch tests both directions, so a good value that gets
        // marked fails just as a bad one that passes.
        EXPECT_EQ(f.lblBemerkung.caption() == QStringLiteral("Falsche Eingabe"), c.falsch) << qPrintable(was);
        EXPECT_EQ(f.lblBemerkung.foreColor() == 0x0000FFu, c.falsch) << qPrintable(was);
        // The colour is read from msk(feld) even where the text went into txbTxt2, as with P and
        // 150.
        EXPECT_EQ(msk(feld).foreColor() == 0x0000FFu, c.falsch) << qPrintable(was);
        // A rejected value beeps twice in all, an accepted one not at all.
        EXPECT_EQ(port.beeps() - beeps, c.falsch ? 2 : 0) << qPrintable(was);
        // Only txbTxt2 needs a special case, since no row of this table opens txbTxt3.
        const vb::Control& getippt = (feld == 2 && f.txbTxt2.visible()) ? f.txbTxt2 : msk(feld);
        // A rejected value stays in its field as typed; it is neither cleared nor corrected.
        EXPECT_EQ(getippt.text(), felder.back()) << qPrintable(was);
    }
}

// Types an X first and then empties the field. For A the X is a wrong value, so the error caption
// has to go away again and not merely stay absent.
TEST_F(KvlEditTest, AnEmptyValueMarksNothing)
{
    for (const char* befehl : {"A", "D", "F", "Y", "K"}) {
        waehlen(QString::fromLatin1(befehl));
        eingeben({QStringLiteral("X")});
        // Taken after the X, so that its beeps do not count against the empty value.
        const int beeps = port.beeps();
        eingeben({QString()});
        EXPECT_NE(W().KVLEdit.lblBemerkung.caption(), QStringLiteral("Falsche Eingabe")) << befehl;
        EXPECT_EQ(port.beeps(), beeps) << befehl;
    }
}

// Transfers the same filled row twice, once into the row named in msk(0) and once into the first
// empty one, and expects the same line from both.
TEST_F(KvlEditTest, TransfersKeepRemarksOperatingTextsAndLowerCaseAsTheRulesSay)
{
    struct Case {
        const char* befehl;
        const char* felder;
        const char* anmerkung;
        const char* zeile;      // into the named row
        const char* leereZeile; // into the first empty row
    };
    // Mode letters become capitals, but the letter after a contact number becomes small: "k|12A"
    // gives "F, K, 12a". File names keep their case. A remark is trimmed and added after two
    // spaces and a star, so " links " ends up as "  * links". The "/ I" text keeps its trailing
    // space and takes no remark, although "x" was entered. The "*" line has no comma: one space
    // follows the star, then the text with its own two leading spaces.
    const Case cases[] = {
        {"L", "3|s|50|v", "Test", "L, 3, S, 50, V  * Test", "L, 3, S, 50, V  * Test"},
        {"K", "12a", "", "K, 12a", "K, 12a"},
        {"F", "k|12A", "", "F, K, 12a", "F, K, 12a"},
        {"M", "12|g", " links ", "M, 12, G  * links", "M, 12, G  * links"},
        {"/", "I|Hallo Welt ", "x", "/, I, Hallo Welt ", "/, I, Hallo Welt "},
        {"/", "t|1", "", "/, T, 1", "/, T, 1"},
        {"P", "horn.wav", "", "P, horn.wav", "P, horn.wav"},
        {"N", "plan.sfp|5", "", "N, plan.sfp, 5", "N, plan.sfp, 5"},
        {"*", "  Hallo klein", "", "*   Hallo klein", "*   Hallo klein"},
    };
    auto& f = W().KVLEdit;
    for (const Case& c : cases) {
        // Without this, row 1 would still hold the line of the case before, and the transfer into
        // the first empty row would land elsewhere.
        for (int r = 1; r <= 3; ++r)
            zeile(r).clear();
        waehlen(QString::fromLatin1(c.befehl));
        eingeben(QString::fromLatin1(c.felder).split(QLatin1Char('|')));
        // Set in each case, even to an empty text, so that no remark is carried over from the case
        // before.
        f.txbAnmerk.setText(QString::fromLatin1(c.anmerkung));
        // Naming row 2 leaves row 1 empty, which makes it the first empty row for the second
        // transfer.
        msk(0).setText(QStringLiteral("2"));
        cmdUeb_Zei_Click();
        EXPECT_EQ(zeile(2), QString::fromLatin1(c.zeile)) << c.befehl << " " << c.felder;
        // Nothing is typed again in between, so the first transfer must leave the fields and the
        // remark usable.
        cmdUeb_leerZ_Click();
        EXPECT_EQ(zeile(1), QString::fromLatin1(c.leereZeile)) << c.befehl << " " << c.felder;
    }
}
