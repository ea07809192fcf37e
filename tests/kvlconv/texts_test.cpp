// The converter's message reporter builds each row's text, title and style,
// and the texts switch between German and English.

#include "conv_fixture.h"

namespace kvlconv::testing {
namespace {

class ConvTexts : public ConvTest {};

// Queues a reply, calls Conv_Fehler and compares what the recorded message box was given, row by
// row. The break inside a prompt is a line feed followed by a carriage return, in that order, and
// the double space before a number in the titles counts too.
TEST_F(ConvTexts, EachMessageRowHasItsTextTitleAndStyle)
{
    // ort adds a place line to message 26013: its tens pick the kind of symbol, its units the
    // number of the value. So 52 gives "X-Symbol, 2. Wert" and 65 "P-Symbol, 5. Wert", while 70
    // and 0, both with units 0, leave that line empty but keep the break before it. In the table's
    // rows from 26009 to 68, style is a base plus knoepfe: 272 + 1 = 273 for 26009, 288 + 4 = 292
    // for 26011. The rows 1, 420, 480, -5 and 999 expect 274 whatever knoepfe says.
    struct Case {
        int16_t nr, ort, knoepfe;
        const char* text;
        QString prompt;
        const char* title;
        int style;
    } cases[] = {
        {26009, 0, 1, "Satz Nr. 7", QStringLiteral("Zu viele Wegbeschreibungen\n\rSatz Nr. 7"),
         "KARVINDOL Ablauf-Fehler  26009", 273},
        {26002, 0, 0, "t", QStringLiteral("Fehler bei CHECKPOINT-DATEN\n\rt"), "KARVINDOL Ablauf-Fehler  26002", 272},
        {26013, 0, 1, "x", QStringLiteral("Fehlerhafte Eingabedaten\n\rx\n\r"), "KARVINDOL Meldung  26013", 289},
        {26013, 52, 1, "x", QStringLiteral("Fehlerhafte Eingabedaten\n\rx\n\rX-Symbol, 2. Wert"),
         "KARVINDOL Meldung  26013", 289},
        {26013, 43, 1, "x", QStringLiteral("Fehlerhafte Eingabedaten\n\rx\n\rX-Symbol alt, 3. Wert"),
         "KARVINDOL Meldung  26013", 289},
        {26013, 65, 1, "x", QStringLiteral("Fehlerhafte Eingabedaten\n\rx\n\rP-Symbol, 5. Wert"),
         "KARVINDOL Meldung  26013", 289},
        {26013, 71, 1, "x", QStringLiteral("Fehlerhafte Eingabedaten\n\rx\n\rSonderzeichen, 1. Wert"),
         "KARVINDOL Meldung  26013", 289},
        {26013, 70, 1, "x", QStringLiteral("Fehlerhafte Eingabedaten\n\rx\n\r"), "KARVINDOL Meldung  26013", 289},
        {26011, 0, 4, "x", QStringLiteral("Vorhandenes Gleisbild verwerfen?\n\rx\n\r"), "KARVINDOL Meldung  26011",
         292},
        {53, 0, 0, "/a.ini", QStringLiteral("Datei nicht gefunden (53)\n\r/a.ini"), "KARVINDOL allgemeiner Fehler", 272},
        {68, 0, 1, "t", QStringLiteral("Gerät nicht verfügbar oder unklar (68)\n\rt"), "Karvindol allgemeiner Fehler",
         273},
        {1, 0, 0, "t", QStringLiteral("Undefinierter Fehler Code= 1"), "KARVINDOL allgemeiner Fehler", 274},
        {420, 0, 0, "t", QStringLiteral("Arbeitsspeicher zu klein\n\rt"), "KARVINDOL Ablauf-Fehler  420", 274},
        {480, 0, 1, "t", QStringLiteral("Arbeitsspeicher zu klein\n\rt"), "KARVINDOL Ablauf-Fehler  480", 274},
        {-5, 0, 1, "t", QStringLiteral("Undefinierter Fehler Code=-5"), "KARVINDOL allgemeiner Fehler", 274},
        {999, 0, 1, "t", QStringLiteral("Undefinierter Fehler Code= 999"), "KARVINDOL allgemeiner Fehler", 274},
    };
    for (const Case& c : cases) {
        // The reply has to be queued before the call, because Conv_Fehler needs it while it runs.
        port.answerMsgBox(vb::vbCancel);
        // Starts at 0, which is not vbCancel, so the check below passes only if Conv_Fehler wrote
        // the answer here.
        int16_t antwort = 0;
        Conv_Fehler(c.nr, c.ort, c.knoepfe, QString::fromUtf8(c.text), antwort);
        EXPECT_EQ(antwort, vb::vbCancel) << c.nr;
        // The undefined codes drop the caller's text "t", and a positive number keeps a space
        // where the minus sign would stand: "Code= 1" but "Code=-5".
        EXPECT_EQ(port.last().prompt, c.prompt) << c.nr << ' ' << c.ort;
        EXPECT_EQ(port.last().title, QString::fromUtf8(c.title)) << c.nr;
        EXPECT_EQ(port.last().style, c.style) << c.nr;
    }
}

TEST_F(ConvTexts, WindowStartsInGermanAndSwitchesToEnglish)
{
    FrmConv& f = frmConv();
    EXPECT_EQ(f.Form.caption(), QStringLiteral(" U M S E T Z U N G    K V L W I N - D A T E I E N   von Version 9.0 "
                                               "==> Version 12.0"));
    EXPECT_EQ(f.Label1.caption(), QStringLiteral("Bitte, alle die zu Ihrem Gleisbild gehörenden Dateien ankreuzen: "));
    EXPECT_EQ(f.Label2.caption(), QStringLiteral("Anschließend Umsetzung starten!"));
    EXPECT_EQ(f.Label3.caption(),
              QStringLiteral("Fahrplan-Dateien liest das Programm KARVINDOL 2001  direkt ein!"));
    EXPECT_EQ(f.chkDatei[3].caption(), QStringLiteral("Fahrstraßen-Datei (*.sst)"));
    EXPECT_EQ(f.sevCom[0].caption(), QStringLiteral("START"));
    EXPECT_EQ(f.sevCom[2].caption(), QStringLiteral("ENDE"));
    EXPECT_EQ(f.Opt.caption(), QStringLiteral("Sprache/Language"));
    // No conversion has run yet, so the window is still at 0, 0; a run moves it.
    EXPECT_EQ(f.Form.left(), 0);
    EXPECT_EQ(f.Form.top(), 0);

    f.Spr[1].click();
    EXPECT_EQ(f.Form.caption(), QStringLiteral(" C O N V E R S I O N    K V L W I N - F I L E S   from version 9.0 "
                                               "==> version 12.0"));
    EXPECT_EQ(f.Dat.caption(), QStringLiteral("File"));
    EXPECT_EQ(f.Ende.caption(), QStringLiteral("Program End"));
    EXPECT_EQ(f.Spr[0].caption(), QStringLiteral("German"));
    EXPECT_EQ(f.chkDatei[5].caption(), QStringLiteral("Locomotive tracking file (*.SNV)"));
    EXPECT_EQ(f.Label2.caption(), QStringLiteral("Afterwards start conversion!"));
    EXPECT_EQ(f.sevCom[1].caption(), QStringLiteral("Cancel"));
    EXPECT_EQ(f.sevCom[0].caption(), QStringLiteral("START"));
    // The switch has to reach the shared tables as well as the captions on the window.
    EXPECT_EQ(CD().Conv_Meldungen[8], QStringLiteral("RAM to small"));
    EXPECT_EQ(CD().Conv_Texte[35], QStringLiteral("C:\\Program Files\\Kvl2001"));

    port.answerMsgBox(vb::vbOK);
    int16_t antwort = 0;
    // Number and place are those of a German row above: 52 now gives "X symbol, 2. value", so
    // message, place line and title all follow the language.
    Conv_Fehler(26013, 52, 1, QStringLiteral("x"), antwort);
    EXPECT_EQ(port.last().prompt, QStringLiteral("Incorrect input data\n\rx\n\rX symbol, 2. value"));
    EXPECT_EQ(port.last().title, QStringLiteral("KARVINDOL message  26013"));
    port.answerMsgBox(vb::vbOK);
    Conv_Fehler(1, 0, 0, QString(), antwort);
    EXPECT_EQ(port.last().title, QStringLiteral("General error KARVINDOL"));

    // Another value only puts the current texts on the window again.
    f.Label2.setCaption(QString());
    // The caption was emptied first, so finding the English text again shows that 7 rewrites the
    // window and leaves the language as it was.
    Texte_Setzen(7);
    EXPECT_EQ(f.Label2.caption(), QStringLiteral("Afterwards start conversion!"));
    f.Spr[0].click();
    EXPECT_EQ(f.Label2.caption(), QStringLiteral("Anschließend Umsetzung starten!"));
}

// Entries are read by fixed index, so a row inserted or dropped in the middle of a table shifts
// those behind it and fails here.
TEST_F(ConvTexts, StartUpTablesHoldTheKeysColoursAndDefaults)
{
    const ConvData& d = CD();
    // Defaults are kept as text, numbers and yes/no values included, and an entry such as 33 may
    // have an empty one.
    EXPECT_EQ(d.Ini_Tab[0].Std_Text, QStringLiteral("Märklin"));
    EXPECT_EQ(d.Ini_Tab[21].Std_Text, QStringLiteral("Ja"));
    EXPECT_EQ(d.Ini_Tab[26].Std_Text, QStringLiteral("Nein"));
    EXPECT_EQ(d.Ini_Tab[17].Std_Text, QStringLiteral("300"));
    EXPECT_EQ(d.Ini_Tab[33].Std_Text, QString());
    EXPECT_EQ(d.Ini_Tab[47].Name_E, QStringLiteral("ColorSignalTrackLockFree"));
    EXPECT_EQ(d.Ini_Tab[47].Wert, 16777215);
    // These slots hold no key but still take up their index, so the entries behind them keep their
    // numbers.
    for (int leer : {31, 32, 50, 54, 57, 58}) {
        EXPECT_EQ(d.Ini_Tab[leer].Gueltig, 0) << leer;
        EXPECT_EQ(d.Ini_Tab[leer].Name_D, QString()) << leer;
    }
    EXPECT_EQ(d.Farb_Namen[5], QStringLiteral("Dunkelgrün"));
    EXPECT_EQ(d.Farb_Werte[14], 32896);
    EXPECT_EQ(d.Farb_Namen[34], QStringLiteral("White"));
    EXPECT_EQ(d.Farb_Namen[35], QString());
    EXPECT_EQ(d.SymCode_Alt[76].Code, QStringLiteral("2LO"));
    EXPECT_EQ(d.SymCode_Alt[119].Art, 13);
    EXPECT_EQ(d.SymCode_Alt[119].Richtung, 9);
    EXPECT_EQ(d.Start_Ordner, QStringLiteral("C:\\KVLWIN"));
    EXPECT_EQ(d.Datei_Vorgabe, (std::array<int16_t, 6>{1, 0, 1, 0, 0, 0}));
}

} // namespace
} // namespace kvlconv::testing
