// Loading schedule files: the splitter, the compiled form and display text
// of every command letter, remarks and end lines, saving, the fault boxes
// and what a failed load leaves in the slot.

#include "schedule_fixture.h"

#include "kvl2001/files/sections.h"
#include "kvl2001/services/apply_settings.h"

namespace kvl::schedule_test {

namespace {

// Loads schedule files and compares the line table, slot data, message boxes and saved files with
// what is expected. A row of this type pairs one source line with its stored text, its compiled
// form and its German display text; the loader test writes the sources of the whole table into one
// file and walks table and slot side by side, so the order of the rows is the order of the
// entries. The other tests write their own files through datei() or fahrplan(), queue the box
// answers before the load that will ask for them, and then read G() and the port.
struct Fall {
    const char* quelle;     // the line in the file
    const char* gespeichert; // Quelltext
    // Normally the letter of the source line. An N line that cannot be used, because the file is
    // missing or its slot number is too high, is turned into a message line instead: '/' with
    // Modus 'M'.
    char befehl;
    // The first operand, or the letter of the subcommand for F, Q and '/'. Numbers are brought
    // into range: marker 150 becomes 99 and route 600 becomes 512, while C address 500 becomes -1.
    // Times are minutes of the day, so 7, 5 gives 7 * 60 + 5 = 425 and 30, 75 is held at 1439.
    // Labels get numbers in the order they come up, START 1 and KREIS 2, so a row with a new label
    // placed ahead of them shifts the expected values.
    int modus;
    // For L this mixes plain speeds with coded ones. "S, 10" stays 10 and 200 is held at 14. A
    // relative change lies beyond that range: 50% gives 1000 + 0.5 = 1000.5, -50% the same with a
    // minus sign, and -2 gives -2 * 1000 = -2000. ALT is 997, M is 992 and an unchanged speed is
    // 999. For B and K, -1 means occupied and 1 free. For X it is the character code of the
    // action, such as 83 for 'S' or 87 for 'W'.
    float wert1;
    // For L the light: a source value of 1 is kept as -1, 0 as 1, and 0 here means none was given.
    // For marker tests the comparison is packed into the number, so ">5" becomes 200000 + 5 =
    // 200005 and "<0" becomes -100000. Tests of the SET variable and of the model time keep the
    // character code of the sign instead, 60 for '<' and 62 for '>'.
    float wert2;
    int verkn;
    const char* anzeige;    // German display text
};

// One line per command letter and form; the labels START and KREIS are
// defined further down, the file ZUG2.SFP exists.
const Fall faelle[] = {
    {"  l, 5 ,s,10  ", "L, 5, S, 10", 'L', 5, 10, 0, 0, "Lok 5 Geschwindigkeit 10"},
    {"L, 5, B, 50%, , 1", "L, 5, B, 50%, , 1", 'L', 5, 1000.5f, -1, 0, "Lok 5 Geschw. erhöhen um: 50% von max. Licht FÄHRT"},
    {"L, 5, U, R", "L, 5, U, R", 'L', 5, -150, 0, -1, "Lok 5 Richtung umkehren rückwärts"},
    {"L, 5, U, V", "L, 5, U, V", 'L', 5, -150, 0, 1, "Lok 5 Richtung umkehren vorwärts"},
    {"L, 5, B, ALT", "L, 5, B, ALT", 'L', 5, 997, 0, 0, "Lok 5 Geschw. ==>alte (bevor=0)"},
    {"L, 5, X", "L, 5, X", 'L', 5, 0, 0, 0, "Lok 5 anhalten"},
    {"L, 5, B, -50%", "L, 5, B, -50%", 'L', 5, -1000.5f, 0, 0, "Lok 5 Geschw. verringern um: -50% von max."},
    {"L, 5, B, -2", "L, 5, B, -2", 'L', 5, -2000, 0, 0, "Lok 5 Geschw. verringern um: 2"},
    {"L, 5, B, 0, , 0", "L, 5, B, 0, , 0", 'L', 5, 999, 1, 0, "Lok 5 Geschw. unverändert Licht HÄLT"},
    {"L, 5, S, 200", "L, 5, S, 200", 'L', 5, 14, 0, 0, "Lok 5 Geschwindigkeit 14"},
    {"L, 5, S, M", "L, 5, S, M", 'L', 5, 992, 0, 0, "Lok 5 Geschw. ==> mittlere"},
    {"C, 5, F3, 1", "C, 5, F3, 1", 'C', 5, 3, 0, 0, "F-Modul Adr.: 5  F3 --> EIN auslösen"},
    {"C, 5, 3", "C, 5, 3", 'C', 5, 3, 0, 0, "F-Modul Adr.: 5  F3 auslösen"},
    {"C, 5, F17, 1", "C, 5, F17, 1", 'C', 5, 0, 0, 0, ""},
    {"C, 500, F3", "C, 500, F3", 'C', -1, 0, 0, 0, ""},
    {"Z, 25", "Z, 25", 'Z', 25, 0, 0, 0, "Zeitverzögerung: 2,5 Sek."},
    {"Z, 5", "Z, 5", 'Z', 5, 0, 0, 0, "Zeitverzögerung: 0,5 Sek."},
    {"Z, 1200", "Z, 1200", 'Z', 999, 0, 0, 0, "Zeitverzögerung: 99,9 Sek."},
    {"P, 5", "P, 5", 'P', 5, 0, 0, 0, "Sound/Geräusch-Nr. 5"},
    {"P, GONG.WAV", "P, GONG.WAV", 'P', 0, 0, 0, 0, "Sound/Geräusch: GONG.WAV"},
    {"P, 1GONG.WAV", "P, 1GONG.WAV", 'P', 1, 0, 0, 0, "Sound/Geräusch-Nr. 1GONG.WAV"},
    {"B,5,B,3", "B, 5, B, 3", 'B', 5, -1, 3, 0, "Belege Kontakt 5 => BELEGT mit Lok-Nr. 3"},
    {"B,5,F", "B, 5, F", 'B', 5, 1, 0, 0, "Belege Kontakt 5 => FREI"},
    {"B, 0, B, 0", "B, 0, B, 0", 'B', 0, -1, 0, 0, "Belege Kontakt 0 => BELEGT mit SET-Variable"},
    {"K,12,B,AND", "K, 12, B, AND", 'K', 12, -1, 1, 0, "Kontakt-Nr. 12 BELEGT UND"},
    {"K,12,F", "K, 12, F", 'K', 12, 1, 0, 0, "Kontakt-Nr. 12 FREI abwarten"},
    {"H,7,2", "H, 7, 2", 'H', 7, 2, 0, 0, "Hole Lok-Nr. von Kontakt-Nr. 7 --> SET-Variable[2]"},
    {"H, ?", "H, ?", 'H', 9999, 0, 0, 0, "Hole Lok-Nr. von 1. belegtem Kontakt"},
    {"F, K, 5, B, AND", "F, K, 5, B, AND", 'F', 'K', 5, -1, 1, "Falls Kontakt-Nr. 5 BELEGT UND"},
    {"F, K, 5, X", "F, K, 5, X", 'F', 'K', 5, 1, 0, "Falls Kontakt-Nr. 5 gerade Wechsel auf FREI, dann: "},
    {"F, X, 3, R, OR", "F, X, 3, R, OR", 'F', 'X', 3, -1, -1, "Falls Fahrstr.-Nr. 3 RESERVIERT ODER"},
    {"F, D, 3, >5", "F, D, 3, >5", 'F', 'D', 3, 200005, 0, "Falls Wert von Marker-Nr. 3 > 5, dann: "},
    {"F, D, 3, <0", "F, D, 3, <0", 'F', 'D', 3, -100000, 0, "Falls Wert von Marker-Nr. 3 < 0, dann: "},
    {"F, D, 150, G", "F, D, 150, G", 'F', 'D', 99, 300002, 0, "Falls Wert von Marker-Nr. 99 = gerade, dann: "},
    {"F, Z, 20, =5", "F, Z, 20, =5", 'F', 'Z', 20, 0, 0, "Falls Wert von Universalzähler-Nr. 20 = 0, dann: "},
    {"F, V, <4, OR", "F, V, <4, OR", 'F', 'V', 4, 60, -1, "Falls SET-Variable < 4 ODER"},
    {"F, V, 7", "F, V, 7", 'F', 'V', 7, 0, 0, "Falls SET-Variable = 7, dann: "},
    {"F, T, >7, 5", "F, T, >7, 5", 'F', 'T', 425, 62, 0, "Falls Modellzeit > 07:05 Uhr ist, dann: "},
    {"F, T, 8, 0", "F, T, 8, 0", 'F', 'T', 480, 0, 0, "Falls Modellzeit >= 08:00 Uhr ist, dann: "},
    {"F, M, 12, G", "F, M, 12, G", 'F', 'M', 12, 2, 0, "Falls Magnet-Nr. 12 = GRÜN/GERADE, dann: "},
    {"F, S, 7, O, AND", "F, S, 7, O, AND", 'F', 'S', 7, 4, 1, "Falls Signal-Nr. 7 = LANGSAMFAHRT UND"},
    {"M,12,G", "M, 12, G", 'M', 12, 2, 0, 0, "Magnet-Nr. 12 = GRÜN/GERADE stellen"},
    {"M, 0, R", "M, 0, R", 'M', 0, 3, 0, 0, "Magnet-Nr. 0 = ROT/ABZWEIGUNG stellen"},
    {"S,7,R", "S, 7, R", 'S', 7, 3, 0, 0, "Signal-Nr. 7 = HALT stellen"},
    {"S, 7, S", "S, 7, S", 'S', 7, 4, 0, 0, "Signal-Nr. 7 = LANGSAMFAHRT stellen"},
    {"A", "A", 'A', 0, 0, 0, 0, "Magn.-Artikel/Kontakte ==> Grundstellung"},
    {"A, K", "A, K", 'A', 2, 0, 0, 0, "Nur Kontakte ==> Grundstellung"},
    {"A, M", "A, M", 'A', 1, 0, 0, 0, "Nur Magnetartikel ==> Grundstellung"},
    {"A, R", "A, R", 'A', 3, 0, 0, 0, "Nur Fahrstraßen ==> Grundstellung"},
    {"D,5,12", "D, 5, 12", 'D', 5, 12, 0, 0, "Definiere Marker Nr. 5 mit Wert  12"},
    {"D,5,0", "D, 5, 0", 'D', 5, 0, 0, 0, "Marker-Nr. 5 löschen"},
    {"D,150,3", "D, 150, 3", 'D', 99, 3, 0, 0, "Definiere Marker Nr. 99 mit Wert  3"},
    {"X, 5", "X, 5", 'X', 5, 83, 0, 0, "Fahrstr.-Nr. 5 stellen"},
    {"X, 5, R", "X, 5, R", 'X', 5, 82, 0, 0, "Reserviere Fahrstr.-Nr. 5"},
    {"X, 5, F", "X, 5, F", 'X', 5, 70, 0, 0, "Freigeben Fahrstr.-Nr. 5"},
    {"X, 5, W, R", "X, 5, W, R", 'X', 5, 87, 82, 0, "Warten auf Fahrstr.-Nr. 5 RESERVIERT"},
    {"X, 5, W", "X, 5, W", 'X', 5, 87, 70, 0, "Warten auf Fahrstr.-Nr. 5 FREI"},
    {"X, 600", "X, 600", 'X', 512, 83, 0, 0, "Fahrstr.-Nr. 512 stellen"},
    {"X, 5, Q", "X, 5, Q", 'X', 5, 0, 0, 0, "Fahrstr.-Nr. 5"},
    {"Y, 150", "Y, 150", 'Y', 99, 83, 0, 0, "Fahrstraße via Marker-Nr. 99 stellen"},
    {"I, 1, 10", "I, 1, 10", 'I', 1, 10, 0, 0, "Erzeuge Zufallszahl zwischen 1 und 10 =>SETVar[]"},
    {"I2, 1, 6", "I2, 1, 6", 'I', 1, 6, 0, 2, "Erzeuge Zufallszahl zwischen 1 und 6 =>SETVar[2]"},
    {"Q, A, 3, 7", "Q, A, 3, 7", 'Q', 'A', 3, 7, 0, "Queue-Nr. 3 Feldanfang auf Wert 7"},
    {"Q, E, 3, 8", "Q, E, 3, 8", 'Q', 'E', 3, 8, 0, "Queue-Nr. 3 nächstes Feld auf Wert 8"},
    {"Q2, P, 3, 5", "Q2, P, 3, 5", 'Q', 'P', 3, 5, 2, "[2:]Queue-Nr. 3 addiere  5"},
    {"Q, S, 3, 2", "Q, S, 3, 2", 'Q', 'S', 3, 2, 0, "Queue-Nr. 3 Step 2 Feld(er) vorwärts"},
    {"Q, S, 3, -1", "Q, S, 3, -1", 'Q', 'S', 3, -1, 0, "Queue-Nr. 3 Step 1 Feld(er) rückwärts"},
    {"Q, G, 12, 4", "Q, G, 12, 4", 'Q', 'G', 9, 4, 0, "Queue-Nr. 9 gehe zu Feld Nr. 4"},
    {"Q, M, 3", "Q, M, 3", 'Q', 'M', 3, 0, 0, "Queue-Nr. 3 Move SET-Variable => akt. Feld"},
    {"Q, V, 3", "Q, V, 3", 'Q', 'V', 3, 0, 0, "Queue-Nr. 3 Wert akt. Feld => SET-Variable"},
    {"Q, A, 3, 12000", "Q, A, 3, 12000", 'Q', 'A', 3, 0, 0, "Queue-Nr. 3 Feldanfang auf Wert 0"},
    {"T, 7, 5", "T, 7, 5", 'T', 425, 0, 0, 0, "Modellzeit 07:05 Uhr abwarten"},
    {"T, 30, 75", "T, 30, 75", 'T', 1439, 0, 0, 0, "Modellzeit 23:59 Uhr abwarten"},
    {"T, 12, 30, S", "T, 12, 30, S", 'T', 750, 0, 83, 0, "Stellen auf Modellzeit 12:30 Uhr"},
    {"T, 7, 5, h", "T, 7, 5, H", 'T', 425, 0, 72, 0, "Modellzeit 07:05Uhr anhalten"},
    {"/, T, 1", "/, T, 1", '/', 'T', -1, 0, 0, "TRACE einschalten!"},
    {"/, T, 0", "/, T, 0", '/', 'T', 0, 0, 0, "TRACE ausschalten!"},
    {"/, I, Zug kommt", "/, I, Zug kommt", '/', 'I', 0, 0, 0, "INFO: Zug kommt"},
    {"/, M, Bitte, quittieren", "/, M, Bitte, quittieren", '/', 'M', 0, 0, 0, "MELDUNG: Bitte, quittieren"},
    {"/,I,Hallo", "/, I, Hallo", '/', 'I', 0, 0, 0, "INFO: allo"},
    {"W, 3", "W, 3", 'W', 3, 0, 0, 0, "Wiederhole3 mal"},
    {"W, 0", "W, 0", 'W', 0, 0, 0, 0, "Wiederhole SETVar mal"},
    {"W, -5", "W, -5", 'W', 0, 0, 0, 0, "Wiederhole SETVar mal"},
    {"W, 20000", "W, 20000", 'W', 9999, 0, 0, 0, "Wiederhole9999 mal"},
    {"V2, 7", "V2, 7", 'V', 7, 0, 0, 2, "Setze die SET-Variable[2] ==>7"},
    {"V2,7", "V2, 7", 'V', 7, 0, 0, 2, "Setze die SET-Variable[2] ==>7"},
    {"V, 7", "V, 7", 'V', 7, 0, 0, 0, "Setze die SET-Variable[] ==> 7"},
    {"V 5", "V, 5", 'V', 5, 0, 0, 0, "Setze die SET-Variable[] ==> 5"},
    {"V5, 5", "V5, 5", 'V', 5, 0, 0, 0, "Setze die SET-Variable[] ==> 5"},
    {"E", "E", 'E', 0, 0, 1, 0, "Ende Fahrplan-Nr.1"},
    {"E, W", "E, W", 'E', 1, 0, 0, 0, "Ende Wiederhole"},
    {"E, U", "E, U", 'E', 0, 1, 0, 0, "Ende Unterprogramm"},
    {"E, X", "E, X", 'E', 0, 0, 0, 0, "Ende "},
    {"!START", "!, START", '!', 1, 0, 0, 0, "!START"},
    {"G, START", "G, START", 'G', 1, 0, 0, 0, "Gehe zu START"},
    {"R, KREIS, 12", "R, KREIS, 12", 'R', 2, 12, 0, 0, "Rufe UP: KREIS mit:12"},
    {"R, KREIS, 20000", "R, KREIS, 20000", 'R', 2, 9999, 0, 0, "Rufe UP: KREIS mit:20000"},
    {"U, KREIS", "U, KREIS", 'U', 2, 0, 0, 0, "Unterprogramm KREIS"},
    {"G, LANGERNAME12345", "G, LANGERNAME12345", 'G', 3, 0, 0, 0, "Gehe zu LANGERNAME12"},
    {"!LANGERNAME12XYZ", "!, LANGERNAME12XYZ", '!', 3, 0, 0, 0, "!LANGERNAME12"},
    {"* Eine Bemerkung, klein", "* Eine Bemerkung, klein", '*', 0, 0, 0, 0, "* Eine Bemerkung, klein"},
    {" * eingerückt", "* eingerückt", '*', 0, 0, 0, 0, "* eingerückt"},
    {"L, 5  * Bemerkung", "L, 5  * Bemerkung", 'L', 5, 0, 0, 0, "Lok 5 anhalten"},
    {"L,5 * Bem", "L, 5", 'L', 5, 0, 0, 0, "Lok 5 anhalten"},
    {"N, ZUG2.SFP", "N, ZUG2.SFP", 'N', 0, 0, 0, 0, "Laden: ZUG2.SFP  (1)"},
    {"N3, zug2.sfp, 1, ABFAHRT", "N3, ZUG2.SFP, 1, ABFAHRT", 'N', -1, 0, 0, 3, "Laden: ZUG2.SFP  (3:1) St-Fpl:ABFAHRT"},
    {"N, ZUG2.SFP, 5000", "N, ZUG2.SFP, 5000", 'N', 0, 0, 0, 0, "Laden: ZUG2.SFP  (5000)"},
    {"N, FEHLT.SFP", "N, FEHLT.SFP", '/', 'M', 0, 0, 0, " * LADE-FEHLER Datei FEHLT.SFP fehlt"},
    {"N5, ZUG2.SFP", "N5, ZUG2.SFP", '/', 'M', 0, 0, 0, " * LADE-FEHLER N * 5 (> max. Wert)"},
};

} // namespace

// Loads the whole table as one schedule and checks each entry field by field. Every source line is
// followed by a blank one; if blank lines took an entry, the table and the slot would drift apart
// from the second row on.
TEST_F(ScheduleTest, LoaderCompilesEveryCommandLetter)
{
    // Must exist before the load, because the loader looks for the file named in an N line and
    // would turn those rows into fault messages.
    datei(QStringLiteral("ZUG2.SFP"), {QStringLiteral("E")});
    QStringList zeilen;
    for (const Fall& f : faelle) {
        zeilen << QString::fromUtf8(f.quelle);
        zeilen << QString(); // blank lines take no entry
    }
    // "E, N" closes the file, so the L line after it must not be stored; the entry behind the last
    // row is checked for that below.
    zeilen << QStringLiteral("E, N") << QStringLiteral("L, 1, S, 3");
    fahrplan(zeilen);

    const Glob& g = G();
    EXPECT_EQ(g.Fpl_Tab(1).Status, FplStatus_Geladen);
    // The slot starts at entry 1, so the last entry is the number of rows plus the two empty lines
    // a load puts after them.
    EXPECT_EQ(g.Fpl_Tab(1).LetzteZeile, static_cast<int>(std::size(faelle)) + 2);
    EXPECT_EQ(g.Fpl_Namen(1), QStringLiteral("TEST"));
    EXPECT_EQ(g.FplVorhanden, -1);
    int n = 0;
    for (const Fall& f : faelle) {
        ++n;
        SCOPED_TRACE(f.quelle);
        const FplZeile_Satz& z = zeile(n);
        EXPECT_EQ(z.Quelltext, QString::fromUtf8(f.gespeichert));
        EXPECT_EQ(z.Befehl, f.befehl);
        EXPECT_EQ(z.Modus, f.modus);
        EXPECT_FLOAT_EQ(z.Wert1, f.wert1);
        EXPECT_FLOAT_EQ(z.Wert2, f.wert2);
        EXPECT_EQ(z.Verkn, f.verkn);
        EXPECT_EQ(z.Anzeige, QString::fromUtf8(f.anzeige));
    }
    EXPECT_EQ(zeile(n + 1).Befehl, 0); // nothing after the end line
    for (size_t i = 0; i < std::size(faelle); ++i) {
        // The row is found by its text rather than by its position, so rows can be added without
        // changing this check.
        if (QString::fromUtf8(faelle[i].quelle) == QStringLiteral("L, 5  * Bemerkung")) {
            EXPECT_EQ(zeile(static_cast<int>(i) + 1).Bemerkung, QStringLiteral("* Bemerkung"));
        }
    }
}

// The display text is composed while the file is loaded, so the language has to be switched before
// fahrplan() is called. A schedule already in the slot is simply loaded over by the second, longer
// list.
TEST_F(ScheduleTest, LoaderShowsTheCurrentLanguage)
{
    Texte_Englisch();
    datei(QStringLiteral("ZUG2.SFP"), {QStringLiteral("E")});
    fahrplan({QStringLiteral("C, 5, F3, 1"), QStringLiteral("Z, 25"), QStringLiteral("K, 12, F"),
              QStringLiteral("/, M, x"), QStringLiteral("N, ZUG2.SFP"), QStringLiteral("V, 7")});
    EXPECT_EQ(zeile(1).Anzeige, QStringLiteral("F module addr.: 5  F3 -->  ON trigger"));
    // The decimal comma stays in the English text as well.
    EXPECT_EQ(zeile(2).Anzeige, QStringLiteral("Time delay 2,5 sec."));
    EXPECT_EQ(zeile(3).Anzeige, QStringLiteral("Contact no. 12 FREE waiting"));
    EXPECT_EQ(zeile(4).Anzeige, QStringLiteral("MESSAGE: x"));
    EXPECT_EQ(zeile(5).Anzeige, QStringLiteral("Load: ZUG2.SFP  (1)"));
    EXPECT_EQ(zeile(6).Anzeige, QStringLiteral("Set the  SET variable[] ==> 7"));

    const std::pair<const char*, const char*> englisch[] = {
        {"L, 5, S, 10", "Loco 5 speed 10"},
        {"L, 5, B, ALT, , 1", "Loco 5 speed ==>old (before=0) Light IS DRIVING"},
        {"B, 5, B, 3", "Occupy contact 5 => OCCUPIED with Loco no. 3"},
        {"H, ?", "Pick up Loco no. from 1. triggered contact"},
        {"F, K, 5, B, AND", "If contact-no. 5 OCCUPIED AND"},
        {"F, D, 3, E", "If value from Marker no. 3 = even, then: "},
        {"M, 12, G", "magnetic no. 12 = GREEN/STRAIGHT set"},
        {"S, 7, R", "signal no. 7 = STOP set"},
        {"A", "Magnetics/Contacts ==> Initial status"},
        {"D, 5, 12", "Define marker No. 5 with value  12"},
        {"X, 5, W, R", "Wait until Route-No. 5 RESERVED"},
        {"Y, 3", "Switch route via marker no. 3 set"},
        {"I, 1, 10", "Generate random number between 1 and 10 =>SETVar[]"},
        {"Q, A, 3, 7", "Queue no. 3 Start field to value 7"},
        {"T, 7, 5", "Model time 07:05 o'clock waiting"},
        {"E", "End of Schedule no.1"},
        {"W, 3", "Repeat3 times"},
        {"!START", "!START"},
        {"G, START", "Goto START"},
        {"R, START, 2", "Call subr.: START with:2"},
        {"U, START", "Subroutine START"},
        {"P, GONG.WAV", "Sound: GONG.WAV"},
        {"/, T, 1", "TRACE switch on!"},
    };
    QStringList zeilen;
    for (const auto& [quelle, text] : englisch)
        zeilen << QString::fromUtf8(quelle);
    fahrplan(zeilen);
    int n = 0;
    for (const auto& [quelle, text] : englisch)
        EXPECT_EQ(zeile(++n).Anzeige, QString::fromUtf8(text)) << quelle;
}

// Covers the rules for cutting a line. The command is put in upper case, but the fields keep their
// case. A number directly after the letter stays in the command and is also given in f5, so "L5,
// 10" yields L5, 10 and 5. A sixth value is not lost: f5 takes the rest, "5, 6". A remark keeps
// its commas in f1.
TEST_F(ScheduleTest, SplitterFields)
{
    struct Z {
        const char* zeile;
        QStringList felder; // command, f1 .. f5
    };
    const Z tabelle[] = {
        {"L5, 10", {"L5", "10", "", "", "", "5"}},
        {"L5,10", {"L5", "10", "", "", "", "5"}},
        {"a, 1, 2, 3, 4, 5, 6", {"A", "1", "2", "3", "4", "5, 6"}},
        {"V 5", {"V", "5", "", "", "", ""}},
        {"* Rest, mit Komma", {"*", " Rest, mit Komma", "", "", "", ""}},
        {"/, i, Klein", {"/", "i", "Klein", "", "", ""}},
        {"ENDE", {"E", "NDE", "", "", "", ""}},
    };
    for (const Z& t : tabelle) {
        QString zeile = QString::fromUtf8(t.zeile);
        // f5 and the result start with values that no row expects, so a field the splitter left
        // untouched would show up.
        QString bef, f1, f2, f3, f4, f5 = QStringLiteral("alt");
        int16_t ergebnis = 9;
        FplZeile_Zerlegen(zeile, bef, f1, f2, f3, f4, f5, ergebnis);
        EXPECT_EQ((QStringList{bef, f1, f2, f3, f4, f5}), t.felder) << t.zeile;
        EXPECT_EQ(ergebnis, 0);
    }
}

// Four spellings end a file, while a plain "E" and "E, W" are ordinary lines and are stored. Two
// stored lines and two empty ones make four entries, the last at ErsteZeile + 3, and the L line
// behind the end is dropped.
TEST_F(ScheduleTest, EndLinesEndTheFile)
{
    for (const char* ende : {"E, N", "ENDE", "Ende des Fahrplanes", "End of schedule"}) {
        fahrplan({QStringLiteral("E"), QStringLiteral("E, W"), QString::fromUtf8(ende), QStringLiteral("L, 1")});
        EXPECT_EQ(G().Fpl_Tab(1).LetzteZeile, G().Fpl_Tab(1).ErsteZeile + 1 + 2) << ende;
        EXPECT_EQ(zeile(3).Befehl, 0) << ende;
    }
}

// The source lines are already written the way the loader stores them, with a comma and a blank
// between fields and "!, START" for a label; otherwise the saved file would differ from the one
// read. The closing "Ende des Fahrplanes" has to be in the list because the writer adds it by
// itself.
TEST_F(ScheduleTest, SaveWritesWhatWasLoadedByteForByte)
{
    datei(QStringLiteral("ZUG2.SFP"), {QStringLiteral("E")});
    const QStringList zeilen = {
        QStringLiteral("* Rundfahrt"),  QStringLiteral("!, START"),         QStringLiteral("L, 5, S, 10"),
        QStringLiteral("L, 5, B, 50%, , 1"), QStringLiteral("C, 5, F3, 1"), QStringLiteral("Z, 25"),
        QStringLiteral("P, GONG.WAV"),  QStringLiteral("B, 5, B, 3"),     QStringLiteral("K, 12, B, AND"),
        QStringLiteral("K, 13, F"),     QStringLiteral("H, ?"),           QStringLiteral("F, K, 5, B, OR"),
        QStringLiteral("F, D, 3, >5"),  QStringLiteral("M, 12, G"),       QStringLiteral("S, 7, R"),
        QStringLiteral("A, K"),         QStringLiteral("D, 5, 12"),       QStringLiteral("X, 5, W, R"),
        QStringLiteral("Y, 3"),         QStringLiteral("I2, 1, 6"),       QStringLiteral("Q, A, 3, 7"),
        QStringLiteral("T, 7, 5"),      QStringLiteral("N3, ZUG2.SFP, 1, ABFAHRT"),
        QStringLiteral("/, M, Bitte quittieren"), QStringLiteral("R, KREIS, 2"), QStringLiteral("W, 3"),
        QStringLiteral("V2, 7"),        QStringLiteral("E, W"),           QStringLiteral("G, START"),
        QStringLiteral("U, KREIS"),     QStringLiteral("E, U"),           QStringLiteral("L, 5  * mit Bemerkung"),
        QStringLiteral("E"),            QStringLiteral("Ende des Fahrplanes"),
    };
    const QString quelle = datei(QStringLiteral("ALLES.SFP"), zeilen);
    laden(quelle);

    const QString ziel = ordner.filePath(QStringLiteral("GESPEICHERT.SFP"));
    // Fahrplan_Schreiben() writes to file number 1, so the caller opens it first and closes it
    // afterwards. The comparison must wait for the close, when the text is complete on disk.
    vb::files().open(ziel, vb::OpenMode::Output, 1);
    int16_t modus = 1, slot = 1, flag = 0;
    Fahrplan_Schreiben(modus, slot, flag);
    vb::files().close(1);
    QFile a(quelle), b(ziel);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), a.readAll());
}

TEST_F(ScheduleTest, RandomLineWithAHugeBoundIsADamagedLine)
{
    // Far beyond any integer: reported like every other wrong line.
    port.answerMsgBox(vb::vbOK);
    fahrplan({QStringLiteral("I, 1E30, 5")});
    const auto& a = port.asked();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].title, QStringLiteral("KARVINDOL 2001 Meldung  26013"));
    EXPECT_TRUE(a[0].prompt.startsWith(QStringLiteral("Fehlerhafte Eingabedaten"))) << a[0].prompt.toStdString();
}

// Faults within a line are reported while the file is read, label faults only after it, when all
// labels are known. OK on a faulty line skips that line and reads on, so all four boxes come from
// a single load. Lines are named by their entry in the slot, so the doubled label is <1:3>
// although it stands fifth in the file.
TEST_F(ScheduleTest, DamagedFileShowsTheBoxesInOrder)
{
    port.answerMsgBox(vb::vbOK);   // 26013 for "J, 1"
    port.answerMsgBox(vb::vbOK);   // 26013 for the T line
    port.answerMsgBox(vb::vbOK);   // 26016 doubled label
    port.answerMsgBox(vb::vbOK);   // 26015 undefined label
    fahrplan({QStringLiteral("!A"), QStringLiteral("J, 1"), QStringLiteral("/, T, X"), QStringLiteral("L, 1, S, 2"),
              QStringLiteral("!A"), QStringLiteral("G, NIRGENDS")});

    const auto& a = port.asked();
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].title, QStringLiteral("KARVINDOL 2001 Meldung  26013"));
    EXPECT_TRUE(a[0].prompt.startsWith(QStringLiteral("Fehlerhafte Eingabedaten\r\nFPL(1): J, 1"))) << a[0].prompt.toStdString();
    EXPECT_EQ(a[0].style & vb::msgBoxButtonMask, vb::vbOKCancel);
    EXPECT_TRUE(a[1].prompt.contains(QStringLiteral("FPL(1): /, T, X")));
    EXPECT_EQ(a[2].title, QStringLiteral("26016 Adresse im Fahrplan ist doppelt definiert!"));
    EXPECT_EQ(a[2].prompt, QStringLiteral("Fehler Fahrplan laden: \n\"") + ordner.filePath(QStringLiteral("TEST.SFP")) +
                               QStringLiteral("\"\nAdresse im Fahrplan ist doppelt definiert!\ndefiniert bei: \n"
                                              "<1:3>: !, A\n und auch bei: \n<1:1>: !, A\nBitte vor Start korrigieren!"));
    EXPECT_EQ(a[3].title, QStringLiteral(" 26015 Adresse im Fahrplan ist nicht definiert!"));
    EXPECT_EQ(a[3].prompt, QStringLiteral("Fehler Fahrplan laden: \"TEST\"\nAdresse im Fahrplan ist nicht definiert!\n"
                                          "<1:4>: G, NIRGENDS\nBitte vor Start korrigieren!"));
    EXPECT_EQ(a[3].style, vb::vbCritical | vb::vbSystemModal);

    // The faulty lines left their entries to the next lines; each still
    // counted, so an empty entry per fault follows the two empty lines.
    EXPECT_EQ(zeile(2).Quelltext, QStringLiteral("L, 1, S, 2"));
    // Six lines were read, two of them faulty, and two empty lines follow: entries 1 to 8, of
    // which only the first four are filled.
    EXPECT_EQ(G().Fpl_Tab(1).LetzteZeile, G().Fpl_Tab(1).ErsteZeile - 1 + 6 + 2);
    EXPECT_EQ(G().Fpl_Tab(1).Status, FplStatus_Geladen);
    EXPECT_EQ(G().FplVorhanden, -1);

    // Saved, the faulty lines are gone; run, the empty entries are "not executed".
    const QString ziel = ordner.filePath(QStringLiteral("GESPEICHERT.SFP"));
    vb::files().open(ziel, vb::OpenMode::Output, 1);
    int16_t modus = 1, slot = 1, flag = 0;
    Fahrplan_Schreiben(modus, slot, flag);
    vb::files().close(1);
    QFile gespeichert(ziel);
    ASSERT_TRUE(gespeichert.open(QIODevice::ReadOnly));
    EXPECT_EQ(gespeichert.readAll(), QByteArray("!, A\r\nL, 1, S, 2\r\n!, A\r\nG, NIRGENDS\r\nEnde des Fahrplanes\r\n"));
    // This test stands on ScheduleTest directly, so the setting that the interpreter tests make in
    // their SetUp has to be made here.
    G().Trace_FplNr = 0;
    G().Fpl_StartStop(1) = 1;
    int16_t eins = 1;
    Fahrplan_Ablauf(eins);
    // A jump to an undefined label is recorded without a target and the run goes on with the
    // following entry. That is how entries 5 to 8 are reached and each recorded as not executed.
    EXPECT_EQ(saetze(), (QStringList{satz("[1:1]", "!A"), satz("[1:2]", "Lok 1 Geschwindigkeit 2"),
                                     satz("[1:3]", "!A"), satz("[1:4]", "Gehe zu NIRGENDS"),
                                     satz("[1:5]", "(unausgeführt)"), satz("[1:6]", "(unausgeführt)"),
                                     satz("[1:7]", "(unausgeführt)"), satz("[1:8]", "(unausgeführt)")}));
}

// A load that is broken off must put back everything it has touched: slot data, lines, name, file
// path and label positions. The new files differ from ALT.SFP in their first line, so a half
// restored slot would be noticed.
TEST_F(ScheduleTest, CancelledOrOversizedLoadLeavesTheSlotAsItWas)
{
    fahrplan({QStringLiteral("L, 1, S, 2"), QStringLiteral("!A")}, 1, QStringLiteral("ALT.SFP"));
    // Copies, not references, because the load under test works on the same table entries.
    const Fpl_Satz vorher = G().Fpl_Tab(1);
    const FplZeile_Satz zeile1 = zeile(1);

    port.answerMsgBox(vb::vbCancel);
    fahrplan({QStringLiteral("L, 2, S, 3"), QStringLiteral("J")}, 1, QStringLiteral("NEU.SFP"));
    EXPECT_EQ(G().Fpl_Tab(1), vorher);
    EXPECT_EQ(zeile(1), zeile1);
    EXPECT_EQ(G().Fpl_Namen(1), QStringLiteral("ALT"));
    // Label 1 still points to the second line, where "!A" stands in ALT.SFP; the cancelled file
    // had no label at all.
    EXPECT_EQ(G().Fpl_AdrZeile(1, 1), G().Fpl_Tab(1).ErsteZeile + 1);

    // One line more than the slot holds: 26007, then the same.
    G().Fpl_Tab(1).Kapazitaet = 2; // three lines
    // Taken after the capacity was lowered, so that the comparison below expects the small value
    // too.
    const Fpl_Satz klein = G().Fpl_Tab(1);
    // Even the answer Retry ends this load and leaves the slot as it was.
    port.answerMsgBox(vb::vbRetry);
    fahrplan({QStringLiteral("L, 1"), QStringLiteral("L, 2"), QStringLiteral("L, 3"), QStringLiteral("E, N")}, 1,
             QStringLiteral("VOLL.SFP"));
    EXPECT_EQ(port.last().title, QStringLiteral("KARVINDOL 2001 Ablauf-Fehler  26007"));
    EXPECT_TRUE(port.last().prompt.startsWith(QStringLiteral("Fahrplan zu groß")));
    EXPECT_EQ(G().Fpl_Tab(1), klein);
    EXPECT_EQ(zeile(1), zeile1);
    EXPECT_EQ(G().Fpl_Dateien(1), ordner.filePath(QStringLiteral("ALT.SFP")));
}

// A file that is not there is reported in a box before anything is changed, so a slot that was
// empty stays empty.
TEST_F(ScheduleTest, MissingFileBoxChangesNothing)
{
    port.answerMsgBox(vb::vbOK);
    laden(ordner.filePath(QStringLiteral("WEG.SFP")));
    EXPECT_EQ(port.last().prompt, QStringLiteral("Datei nicht vorhanden!\r\n") + ordner.filePath(QStringLiteral("WEG.SFP")));
    EXPECT_EQ(port.last().style, vb::vbExclamation | vb::vbSystemModal);
    EXPECT_EQ(G().Fpl_Tab(1).Status, FplStatus_Leer);
}

// Needs a file system that tells upper and lower case apart. Elsewhere the second file would
// overwrite the first, and the third spelling would open it directly instead of matching two
// names.
TEST_F(ScheduleTest, AFileFoundInAnotherCaseIsKeptUnderItsOwnName)
{
    // The slot keeps the file's real name: the layout and the check point
    // name the file that was read, not a spelling of the user's.
    const QString echt = datei(QStringLiteral("runxn.sfp"), {QStringLiteral("L, 1")});
    laden(ordner.filePath(QStringLiteral("RUNXN.SFP")), 2);
    EXPECT_EQ(G().Fpl_Dateien(2), echt);
    EXPECT_EQ(D().LadeDatei, echt);
    EXPECT_NE(G().Fpl_Tab(2).Status, FplStatus_Leer);

    // A third spelling matching two files reads neither, and says so.
    datei(QStringLiteral("RunXN.sfp"), {QStringLiteral("L, 2")});
    port.answerMsgBox(vb::vbOK);
    const QString dritte = ordner.filePath(QStringLiteral("RUNxn.sfp"));
    laden(dritte, 3);
    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_EQ(port.last().prompt, QStringLiteral("Datei nicht gefunden (53)\r\n") + dritte);
    EXPECT_EQ(port.last().style & vb::msgBoxButtonMask, vb::vbOKOnly);
    EXPECT_EQ(G().Fpl_Tab(3).Status, FplStatus_Leer);
    EXPECT_EQ(G().Fpl_Dateien(3), QString());
}

TEST_F(ScheduleTest, LoadResetsContactsAndShowsTheSlot)
{
    kontakt(5, 3, 2).Stat = 3;
    G().Fpl_Tab(2).Status = FplStatus_Leer;
    fahrplan({QStringLiteral("L, 1")}, 2, QStringLiteral("EIN_SEHR_LANGER_FAHRPLANNAME.SFP"));
    EXPECT_EQ(G().Kont_Tab(5).Stat, 2);
    // The scroll bar holds the slot number with a minus sign, so slot 2 is -2.
    EXPECT_EQ(frmKVL().vsbFplName.value(), -2);
    // Names longer than 20 characters are cut there and get two dots; the slot number in front is
    // not counted.
    EXPECT_EQ(frmKVL().lblFplName.caption(), QStringLiteral("2: EIN_SEHR_LANGER_FAHR.."));
    EXPECT_TRUE(frmKVL().picFpl.enabled());
}

// A layout file may carry a highest contact number that is not a multiple
// of 16: with 72 the tables hold contacts up to 64, and loading a schedule
// resets those without a fault.
TEST_F(ScheduleTest, LoadInALayoutOf72ResetsTheContactsTheTablesHold)
{
    G().Max_KontNr = 72;
    int16_t geaendert = 1;
    // The contact table takes its size from Max_KontNr only when the settings are applied: 72 / 16
    // gives 4 whole groups, 4 * 16 = 64 contacts. Contact 64 may be prepared only after this call.
    Einstellungen_Anwenden(geaendert, 0);
    ASSERT_EQ(G().Kont_Tab.ubound(), 64);
    kontakt(64, 3, 3).I_St = 2;
    fahrplan({QStringLiteral("L, 1")});
    EXPECT_TRUE(port.asked().empty());
    EXPECT_EQ(G().Kont_Tab(64).Stat, 2);
    // The highest number stays at 72 while the table ends at 64, so a loop over contacts must stop
    // at the table's bound and not at Max_KontNr.
    EXPECT_EQ(G().Max_KontNr, 72);
}

// Each slot owns 1000 entries of one shared table. Kapazitaet is the distance from the first entry
// to the last, not a count: slot 1 runs from 1 to 1 + 999 = 1000 and slot 2 starts at 1001.
TEST_F(ScheduleTest, PartitionOfTheLineTable)
{
    EXPECT_EQ(G().Fpl_Tab(1).ErsteZeile, 1);
    EXPECT_EQ(G().Fpl_Tab(2).ErsteZeile, 1001);
    EXPECT_EQ(G().Fpl_Tab(3).ErsteZeile, 2001);
    EXPECT_EQ(G().Fpl_Tab(3).Kapazitaet, 999);
}

} // namespace kvl::schedule_test

#include "tools/schedule_fuzz_input.h"

namespace kvl::schedule_test {

// A short run of the robustness tool's files: every load ends with the slot
// loaded or as it was, and no error leaves the loader.
TEST_F(ScheduleTest, LoaderSurvivesRandomAndMutatedFiles)
{
    // A fixed seed gives the same files in every run, so a failing round can be repeated by its
    // number i.
    std::mt19937 rng(7);
    // The number of boxes depends on the file, so the answers are drawn at random here instead of
    // being queued beforehand as in the other tests.
    kvl::fuzz::ZufallsPort zufall(rng);
    vb::ScopedUi useZufall(zufall);
    const QString pfad = ordner.filePath(QStringLiteral("F.SFP"));
    for (int i = 0; i < 1500; ++i) {
        // The rounds go through slots 1, 2 and 3 in turn, so most loads meet a slot that an
        // earlier file has already filled.
        const int16_t slot = static_cast<int16_t>(1 + i % 3);
        const Fpl_Satz vorher = G().Fpl_Tab(slot);
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(kvl::fuzz::zufallsFahrplan(rng));
        // Closed before the load, or part of the text could still be in the buffer and the loader
        // would read a shorter file.
        f.close();
        ASSERT_NO_THROW(laden(pfad, slot)) << i;
        const Fpl_Satz& nach = G().Fpl_Tab(slot);
        // Only two outcomes are allowed: the slot is exactly as before, or it is loaded and still
        // starts at its own first entry. Anything between would mean that a broken-off load left
        // traces.
        ASSERT_TRUE(nach == vorher || (nach.Status == FplStatus_Geladen && nach.ErsteZeile == vorher.ErsteZeile))
            << i;
        // A full slot reaches ErsteZeile + Kapazitaet, and the two empty lines of each load may
        // come on top of that.
        ASSERT_LE(nach.LetzteZeile, nach.ErsteZeile + nach.Kapazitaet + 2) << i;
    }
}

} // namespace kvl::schedule_test
