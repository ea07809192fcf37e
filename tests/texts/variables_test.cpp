// The text variables: table words, fixed lengths and composed texts.

#include "texts_fixture.h"

#include <set>

using namespace kvl;
using namespace kvl::testing;

namespace {

// One expected text pair. The member pointer names the field without reading it, so the same row
// can be checked after a German and after an English fill.
struct Case {
    QString Texte::*feld;
    const char* de;
    const char* en;
};

// A few from every window group, chosen where blanks, quotes, letter spacing
// or a German word with two meanings make a slip likely.
const Case woerter[] = {
    // main window, diagram window, files
    {&Texte::ABBRUCH, " A B B R U C H   ", " A B O R T I N G   "},
    {&Texte::BITTE_WARTEN, "B i t t e   w a r t e n !", "P l e a s e   w a i t !"},
    {&Texte::Einlesen, "Einlesen", "reading"},
    {&Texte::Einlesen_Open, "Einlesen", "Open"},
    {&Texte::KARVINDOL_2001_DATEI, "KARVINDOL 2001 DATEI", "KARVINDOL 2001  FILE"},
    {&Texte::KARVINDOL_2001_DATEI_kvl_kvl, "KARVINDOL 2001 DATEI  (*.kvl) | *.kvl",
     "KARVINDOL 2001 FILE  (*.kvl) | *.kvl"},
    {&Texte::Start_mit_Grundstellung, "Start mit Grundstellung?    ", "Start with initial status?    "},
    {&Texte::Start_mit_letztem_Status, "Start mit letztem Status?   ", "Start with last status?       "},
    {&Texte::Lokdecoder, " Lokdecoder ", "Locomotive Decoder"},
    {&Texte::Erst_die_Fahrstasse, "Erst die Fahrstaße", "Erase at first switch route"},
    // operating panel and run-mode dialogs
    {&Texte::T1Loesch, ">>>1Lösch", ">>>1Erase"},
    {&Texte::Min_Kontakt_e, "Min.      Kontakt(e):", "min.      Contact(s):"},
    {&Texte::Uhr_Kontakt_e, "Uhr         Kontakt(e):", "o'clock    Contact(s):"},
    {&Texte::beendet_FPL_St, "beendet", "terminated"},
    // definition dialogs
    {&Texte::Kontakt_BELEGT_erzeugt, "\"Kontakt BELEGT\" erzeugt Aktivitäten von:",
     "\"Contact OCCUPIED\" generates activities of:"},
    {&Texte::Max_Elementzahl_99_erreicht, "Max. Elementzahl (99) erreicht, \"Fertig\" wählen!",
     "Max. number of elements (99) is reached, select \"Ready\" !"},
    {&Texte::fuer, " für ", " for "},
    {&Texte::Fahrtrichtung, "Fahrtrichtung", "Loco direction"},
    // loco, decoder and settings
    {&Texte::Fahrtrichtung_Drive_direction, "Fahrtrichtung", "Drive direction"},
    {&Texte::bis_Abbruch, "bis Abbruch", "till Cancel"},
    {&Texte::Oeffnen_Einst, "  Ö f f n e n", " O p e n"},
    {&Texte::Standard_Lokdatenformat, "Standard Lokdatenformat", "Standard Loco Data Format "},
    {&Texte::Maximale_Fahrstufe, "Maximale Fahrstufe", "Maximum  speed:"},
    // operating-data view and printout
    {&Texte::Schliessen, "  Schliessen", " Close"},
    {&Texte::Gr_Br, "Gr. / Br.", "Si./ Wi."},
    {&Texte::Lok, "Lok ", "Loco"},
    {&Texte::Lok_Dru, "Lok", "Loco"},
    {&Texte::Laenge_Length, "Länge", "Length"},
    // schedule, link and run time
    {&Texte::Gehe_zu, "Gehe zu ", "Goto "},
    {&Texte::Rufe_UP, "Rufe UP: ", "Call subr.: "},
    {&Texte::Aktive_Fahrplaene, "Aktive Fahrpläne", " Active schedules"},
    {&Texte::NOTAUS_Titel, " N O T A U S", " A L L   O F F"},
    {&Texte::Setze_die, "Setze die", "Set the "},
};

// Fixed-length texts fill their whole length.
const Case fest[] = {
    {&Texte::AUS, "AUS", "OFF"},
    {&Texte::EIN, "EIN", " ON"},
    {&Texte::BrV, "BrV", "Dec"},
    {&Texte::BsV, "BsV", "Acc"},
    {&Texte::par, "par", "par"},
    {&Texte::ser, "ser", "ser"},
    {&Texte::DT, "DT", "DH"},
    {&Texte::F_p_s, "F-p/s", "F-p/s"},
};

// Compares the fields as the latest fill left them, so the caller must run the fill that matches
// the flag. The span lets tables of different lengths share this function, and EXPECT_EQ lets the
// loop go on after a mismatch, so one run reports every wrong row.
void expectCases(std::span<const Case> cases, bool german)
{
    // The expected words are decoded as UTF-8 because they contain umlauts; reading them as
    // Latin-1 would turn each umlaut into two characters.
    for (const Case& c : cases)
        EXPECT_EQ(Txt().*c.feld, QString::fromUtf8(german ? c.de : c.en));
}

} // namespace

// The English fill runs over the German one without a reset. A field it skipped would keep its
// German word and fail here, except in rows such as "par" or "ser", where both languages share the
// same text.
TEST_F(TextsTest, TableWordsAreTheProgramsOwnInBothLanguages)
{
    Texte_Deutsch();
    expectCases(woerter, true);
    expectCases(fest, true);
    Texte_Englisch();
    expectCases(woerter, false);
    expectCases(fest, false);
}

TEST_F(TextsTest, EveryCatalogedTextIsFilledAndNamedOnce)
{
    // Zentrale_Produkt stays empty after a reset when the system is one without a product word,
    // such as 7. System 5 supplies a word, so the check for empty texts can hold for the whole
    // directory.
    G().DigSysNr = 5;
    // Holds std::string rather than the name pointers, so two entries with equal spelling collide
    // even if their literals lie at different addresses.
    std::set<std::string> names;
    for (bool german : {true, false}) {
        german ? Texte_Deutsch() : Texte_Englisch();
        for (const TextVariable& v : Text_Verzeichnis())
            EXPECT_FALSE((Txt().*v.feld).isEmpty()) << v.name;
    }
    // insert() returns false in second when the name is already there. This runs once, outside the
    // language loop, since a second pass over the same directory would report each name as a
    // duplicate.
    for (const TextVariable& v : Text_Verzeichnis())
        EXPECT_TRUE(names.insert(v.name).second) << v.name;
    // A lower bound: new texts can be added without touching the test, while a directory that
    // shrinks below 720 names fails.
    EXPECT_GE(names.size(), 720u);
}

TEST_F(TextsTest, ComposedTextsUseTheLimitsAndWordsOfTheFill)
{
    Glob& g = G();
    // The limits must be set before the fill, because the numbers are put into the texts while it
    // runs.
    g.MaxLok = 80;
    g.MaxSym = 9999;
    g.LokV_MaxBed = 6;
    Texte_Deutsch();
    // A reference to the shared texts, not a copy: after the English fill further down, the same t
    // shows the English texts.
    const Texte& t = Txt();
    // The number follows "bis" without a blank, so MaxLok 80 gives "0 bis80". The comparison is
    // exact, blanks included.
    EXPECT_EQ(t.Lok_Nr_0_bis_MaxLok, QStringLiteral("Lok-Nr. 0 bis80 oder ein ?"));
    EXPECT_EQ(t.Max_Anzahl_von_Symbolen, QStringLiteral("Max. Anzahl von Symbolen (9999) ist erreicht!"));
    EXPECT_EQ(t.unter_den_max_Bedingungen, QStringLiteral("unter den (max. 6)  B e d i n g u n g e n  von:"));
    EXPECT_EQ(t.Programm_beenden, QStringLiteral("Programm >KARVINDOL 2001< beenden"));
    EXPECT_EQ(t.Druckauswahl, QStringLiteral("KARVINDOL 2001  Druckauswahl"));
    EXPECT_EQ(t.NOTHALT_Alle_Loks_gestoppt, QStringLiteral("NOTHALT! Alle Loks gestoppt, weiter mit COM-Icon!"));
    // The line feed stands before the carriage return in these texts; the reverse order would not
    // compare equal.
    EXPECT_EQ(t.Vertauschtes_Stellen, QStringLiteral("Vertauschtes\n\rStellen"));
    EXPECT_EQ(t.ermitteln_Programmiergleis, QStringLiteral("ermitteln Programmiergleis"));
    EXPECT_EQ(t.wird_auf_GRUEN_ROT_ORANGE,
              QStringLiteral("wird auf GRÜN(g) / ROT(r) / ORANGE(o) von Fahrstraßen- (FSt) und Kontakt-Nr. geschaltet"));
    EXPECT_EQ(t.Angezeigte_Standard_Werte,
              QStringLiteral("Angezeigte Standard-Werte gelten für z.B. Lenz LE-Typen, bitte mit "
                             "'Auslesen angezeigte CV's bis 29' starten !"));
    // Checks only the place where two parts of the long text meet, including the blanks around the
    // line break, which differ between the languages.
    EXPECT_TRUE(t.Die_Lok_muss_alleine.contains(QStringLiteral("angeschlossen ist. \n\r Zum Auslesen")));
    EXPECT_EQ(t.Rueckmeldermodul_Belegtmeldemodul,
              QStringLiteral("Rückmeldermodul / Belegtmeldemodul\n\r(129a/b bis 256a/b)"));

    // The limits set above still apply, so the 80 and the 6 turn up again in the English wording.
    Texte_Englisch();
    EXPECT_EQ(t.Lok_Nr_0_bis_MaxLok, QStringLiteral("Loco no. 0 up to80 or a ?"));
    EXPECT_EQ(t.unter_den_max_Bedingungen, QStringLiteral("for up to (max. 6)  c o n d i t i o n s  of:"));
    EXPECT_EQ(t.Programm_beenden, QStringLiteral("Do you want to end KARVINDOL 2001"));
    EXPECT_EQ(t.Druckauswahl, QStringLiteral("KARVINDOL 2001  Selection for printing"));
    EXPECT_EQ(t.NOTHALT_Alle_Loks_gestoppt,
              QStringLiteral("EMERGENCY STOP! Stop to all engines, continue by COM-icon!"));
    EXPECT_EQ(t.wird_auf_GRUEN_ROT_ORANGE,
              QStringLiteral("will be switched to GREEN(g) / RED(r) / ORANGE(o) of switch route- (SwR) and contact-no."));
    // The English notice names no read-out word.
    EXPECT_EQ(t.Angezeigte_Standard_Werte,
              QStringLiteral("Displayed default data are used for e.g. Lenz LE types, please start with "
                             "' displayed CV's up to 29' !"));
    EXPECT_EQ(t.ermitteln_Version, QStringLiteral("checking version"));
    EXPECT_TRUE(t.Die_Lok_muss_alleine.contains(QStringLiteral("output only. \n\rFor decoder")));
}

TEST_F(TextsTest, ComposedTextsKeepTheValuesOfTheirFill)
{
    Glob& g = G();
    Texte_Deutsch();
    // Both texts are kept as copies. A reference would follow the live field, and the comparison
    // after the limits change would compare the field with itself.
    const QString hint = Txt().Lok_Nr_0_bis_MaxLok;
    const QString lokV = g.LokV_Texte[15];
    // The 64 is the contact limit in force after the reset; no test code has set Max_KontNr up to
    // this point.
    EXPECT_EQ(lokV, QStringLiteral("Eingabe der Kontaktnummern nur zwischen 1 und 64"));

    // A layout's own limits arrive after the fill: the texts stay as they were.
    g.MaxLok = 120;
    // Changes the limit behind the list entry, as MaxLok does for the text variable, so both kinds
    // of storage are checked for staying put.
    g.Max_KontNr = 496;
    g.ProgName = QStringLiteral("other");
    EXPECT_EQ(Txt().Lok_Nr_0_bis_MaxLok, hint);
    EXPECT_EQ(g.LokV_Texte[15], lokV);

    // The next fill takes them.
    Texte_Englisch();
    // One fill brings in the new language and the new values together: 120 replaces 80, 496
    // replaces 64, and the changed program name reaches the question about ending.
    EXPECT_EQ(Txt().Lok_Nr_0_bis_MaxLok, QStringLiteral("Loco no. 0 up to120 or a ?"));
    EXPECT_EQ(g.LokV_Texte[15], QStringLiteral("Input of contact numbers only beetwen 1 and 496"));
    EXPECT_EQ(Txt().Programm_beenden, QStringLiteral("Do you want to end other"));
}

// The order of the steps matters, since each fill starts from the word the previous one left.
// System 7 writes nothing: the word is empty at first, and after system 5 has set one, the next
// fill for 7 keeps it. Systems 4 and 6 then replace it, whichever language is filled.
TEST_F(TextsTest, StationProductWordChangesOnlyWithAP50xStation)
{
    Glob& g = G();
    g.DigSysNr = 7;
    Texte_Deutsch();
    // Empty because SetUp reset the text variables; the fill for system 7 has not added a word.
    EXPECT_TRUE(Txt().Zentrale_Produkt.isEmpty());
    g.DigSysNr = 5;
    Texte_Deutsch();
    EXPECT_EQ(Txt().Zentrale_Produkt, QStringLiteral("Intellibox"));
    g.DigSysNr = 7;
    Texte_Englisch();
    EXPECT_EQ(Txt().Zentrale_Produkt, QStringLiteral("Intellibox"));
    g.DigSysNr = 4;
    Texte_Englisch();
    EXPECT_EQ(Txt().Zentrale_Produkt, QStringLiteral("TWIN-CENTER"));
    g.DigSysNr = 6;
    Texte_Deutsch();
    EXPECT_EQ(Txt().Zentrale_Produkt, QStringLiteral("EasyControl"));
}

// The file name differs in one letter, d or e, behind the ProgPfad from SetUp. The test changes
// nothing between the fills, so the second one has to replace the path set by the first.
TEST_F(TextsTest, HelpFileFollowsTheLanguage)
{
    Texte_Deutsch();
    EXPECT_EQ(Txt().App_HelpFile, QStringLiteral("C:\\Programme\\Kvl2001\\KVL2001d.chm"));
    Texte_Englisch();
    EXPECT_EQ(Txt().App_HelpFile, QStringLiteral("C:\\Programme\\Kvl2001\\KVL2001e.chm"));
}
