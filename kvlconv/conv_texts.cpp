/*
 * Supplies the converter's texts and start-up tables and turns message numbers into message boxes.
 * Constant tables hold each text in both languages beside its slot number, and everything is
 * copied into the shared state CD(), from which captions and messages are later read. Conv_Init
 * has to run first, because it sizes the tables that Texte_Setzen fills by index. Texte_Setzen
 * must then run with 0 or 1 before Conv_Fehler can find its texts.
 */
#include "kvlconv/conv_texts.h"

#include "kvlconv/conv_data.h"
#include "kvlconv/frm_conv.h"
#include "kvlconv/sgb_reader.h"
#include "platform/platform_language.h"
#include "platform/ui_port.h"
#include "platform/vb_error.h"
#include "platform/vb_strings.h"

namespace kvlconv {

namespace {

// One text in both languages. nr is the slot in the target table, not the position in the list, so
// lists may have gaps. The strings are UTF-8 and are converted when copied.
struct Text2 {
    int nr;
    const char* de;
    const char* en;
};

// The slot numbers are fixed by their users: 0 to 14 and 15, 16 are captions in Texte_Setzen, 45
// to 49 are the pieces from which Conv_Fehler builds a place description. The highest number, 50,
// is the bound given to Conv_Texte in Conv_Init, so a further entry needs a larger redim there.
const Text2 texte[] = {
    {0, " U M S E T Z U N G    K V L W I N - D A T E I E N   von Version 9.0 ==> Version 12.0",
     " C O N V E R S I O N    K V L W I N - F I L E S   from version 9.0 ==> version 12.0"},
    {1, "Datei", "File"},
    {2, "Programm Ende", "Program End"},
    {3, "Deutsch", "German"},
    {4, "Englisch", "English"},
    {5, "Bitte, alle die zu Ihrem Gleisbild gehörenden Dateien ankreuzen: ",
     "Please, mark all files belonging to your track layout: "},
    {6, "KVLWIN.INI (immer notwendig)", "KVLWIN.INI (always necessary)"},
    {7, "Grafik-Folie (*.bmp)", "Graphic file (*.BMP)"},
    {8, "Gleisbild-Datei (*.sgb)", "Track layout file (*.SGB)"},
    {9, "Fahrstraßen-Datei (*.sst)", "Switch route file (*.SST)"},
    {10, "Lokliste (*.slk)", "Locomotive list (*.SLK)"},
    {11, "Lokverfolgungsdatei (*.snv)", "Locomotive tracking file (*.SNV)"},
    {12, "Fahrplan-Dateien liest das Programm KARVINDOL 2001  direkt ein!",
     "Schedule files will be read directly by program KARVINDOL 2001 (Veldoran)!"},
    {13, "Anschließend Umsetzung starten!", "Afterwards start conversion!"},
    {14, "Neue Datei:", "New file:"},
    {15, "Abbruch", "Cancel"},
    {16, "ENDE", "TERM"},
    {17, "Neustart", "New start"},
    {18, "unberücksichtigt", "unconsidered"},
    {19, " Öffnen  >> bisherige INI-Datei << ", " Open  >> previous INI file << "},
    {20, "Initialisierungsdatei (KVLWIN.ini) | KVLWIN.ini", "Initialization file (KVLWIN.ini) | KVLWIN.ini"},
    {21, "eingelesen", "read in"},
    {22, " Öffnen  >> bisherige BMP-Datei << ", " Open  >> previous BMP file << "},
    {23, "Grafik-Folie (*bmp) | *.bmp", "Graphic foil (*bmp) | *.bmp"},
    {24, "erledigt", "done"},
    {25, " Öffnen  >> bisherige Gleisbild / SGB-Datei << ", " Open  >> previous track layout / SGB file << "},
    {26, "Gleisbilddatei (*sgb) | *.sgb", "Track layout file (*sgb) | *.sgb"},
    {27, " Öffnen  >> bisherige Fahrstraßen / SST-Datei << ", " Open  >> previous route track / SST file << "},
    {28, "Fahrstraßendatei (*sst) | *.sst", "Route track file (*sst) | *.sst"},
    {29, " Öffnen  >> bisherige Lokliste / SLK-Datei << ", " Open  >> previous locomotive list / SLK file << "},
    {30, "Lokliste (*slk) | *.slk", "Locomotive list (*slk) | *.slk"},
    {31, " Öffnen  >> bisherige Lokverfolgungs- / SNV-Datei << ",
     " Open  >> previous locomotive tracking / SNV file << "},
    {32, "Lokverfolgungsdatei (*snv) | *.snv", "Locomotive tracking file (*snv) | *.snv"},
    {33, " Speichern  >> NEUE KARVINDOL 2001 / KVL-DATEI << ", " Save  >> NEW KARVINDOL 2001 / KVL-FILE << "},
    {34, "KARVINDOL 2001 (*.kvl) | *.kvl", "KARVINDOL 2001 (*.kvl) | *.kvl"},
    {35, "C:\\Programme\\Kvl2001", "C:\\Program Files\\Kvl2001"},
    {36, "umgesetzt", "converted"},
    {37, "kopiert", "copied"},
    {38, "UMSETZUNG ERFOLGREICH !", "SUCCESSFUL CONVERSION !"},
    {39, "UMSETZUNG ABGEBROCHEN !", "CONVERSION CANCELED !"},
    {40, "NICHT VERWENDBAR !", "NOT USABLE !"},
    {41, "Dateiname aus Dialogfenster auswählen!", "Select file name from dialog window!"},
    {42, "Ausgabedatei: >>KVL-Dateiname<< im Dialogfenster festlegen!",
     "Output file: Fix >>KVL file name<< by dialog window!"},
    {43, "Datei-Umsetzung abgeschlossen!", "File conversion finished!"},
    {44, "Umsetzung gestartet!", "Conversion started!"},
    {45, ". Wert", ". value"},
    {46, "X-Symbol alt,", "X symbol old,"},
    {47, "X-Symbol,", "X symbol,"},
    {48, "P-Symbol,", "P symbol,"},
    {49, "Sonderzeichen,", "Special sign,"},
    {50, "Einschränkungen", "Restrictions"},
};

// Conv_Fehler reaches slots 1 to 20 by subtracting 26000 from the message number, so 26012 shows
// slot 12. Slots 1, 4 and 5 also serve as box titles, and 6 and 8 as texts for other number
// ranges, so renumbering an entry changes several messages.
const Text2 meldungen[] = {
    {1, "KARVINDOL allgemeiner Fehler", "General error KARVINDOL"},
    {2, "Fehler bei CHECKPOINT-DATEN", "Error of CHECKPOINT DATA"},
    {3, "Gleissymbol außerhalb des unterstützten Bereiches", "Track symbol out of supported area"},
    {4, "KARVINDOL Ablauf-Fehler ", "Runtime error KARVINDOL "},
    {5, "KARVINDOL Meldung ", "KARVINDOL message "},
    {6, "Undefinierter Fehler Code=", "Undefined error code="},
    {7, "Fahrplan zu groß", "Schedule to large"},
    {8, "Arbeitsspeicher zu klein", "RAM to small"},
    {9, "Zu viele Wegbeschreibungen", "To many path references"},
    {11, "Vorhandenes Gleisbild verwerfen?", "Erase used track layout?"},
    {12, "Datei vorhanden, überschreiben?", "File is existing, overwrite?"},
    {13, "Fehlerhafte Eingabedaten", "Incorrect input data"},
    {21, "INTERFACE INIT", "INTERFACE INIT"},
    {22, "INTERFACE FREIGABE", "INTERFACE FREE"},
    {23, "INTERFACE NOTHALT", "INTERFACE STOP"},
    {24, "Lok (LG,LN,LF)=", "Loco (LG,LN,LF)="},
    {25, "Magnet (MN,MS)=", "Magnetic (MN,MS)="},
    {26, "Abfrage RM-Modul", "Query FB-modul"},
    {27, "INTERFACE inaktiv - Kurzschluß?", "INTERFACE not active - SHORT-CIRCUIT?"},
};

const Text2 sgbFehler[] = {
    {1, "Sound Symbolfehler", "Sound symbol error"},
    {2, "Fahrstraßenfehler", "Switch route symbol error"},
    {3, "Sonderzeichenfehler", "Special sign error"},
    {4, "Kontaktnummer zu groß", "Contact number to large"},
    {5, "Magnetartikelnummer zu groß", "Magnetic article number to large"},
    {6, "Gleissymbolfehler", "Track symbol error"},
};

// One key of the old initialisation file: its place in Ini_Tab, its name in each language and its
// numeric default. The default's text form is not stored here; Conv_Init derives it through
// stdArt.
struct IniEintrag {
    int nr;
    const char* name_d;
    const char* name_e;
    int32_t std;
};

// Tells how the text form of a default is made: the number itself, Ja or Nein, or no text derived
// from the number.
enum class StdArt { Zahl, JaNein, Leer };

// The numbers are not continuous: 31, 32, 50, 54, 57 and 58 have no entry, and Conv_Init does not
// touch those slots. Colour defaults are packed values as in farben; 12632256 for the background,
// for example, is the value listed there as Grau.
const IniEintrag iniEintraege[] = {
    {0, "DigitalSystem", "DigitalSystem", 77},
    {1, "SerialInterface", "SerialInterface", 0},
    {2, "GleisbildBreite", "WidthTrackLayout", 110},
    {3, "GleisbildHoehe", "HeightTrackLayout", 110},
    {4, "MaxDigitalLokNr", "MaxDigitalLocoNo", 79},
    {5, "AnalogLokNr", "ConventionalLocoNo", 80},
    {6, "MaxSymbolzahl", "MaxSymbols", 200},
    {7, "MaxMagnetzahl", "MaxMagnetics", 99},
    {8, "MaxRModulzahl", "MaxFBModules", 4},
    {9, "FahrplanZahl", "ScheduleNumbers", 1},
    {10, "MaxFahrplanzeilen", "MaxScheduleLines", 200},
    {11, "MaxFahrplanNamen", "MaxScheduleAddresses", 20},
    {12, "MaxFahrstrZahl", "MaxRouteNumbers", 20},
    {13, "MaxWegHinweise", "MaxPathReferences", 200},
    {14, "MaxSchaltZusammen", "MaxCombinedSwitches", 10},
    {15, "InterruptTime", "InterruptTime", 5000},
    {16, "MagnetSchaltzeit", "MagneticSwitchTime", 110},
    {17, "RMAbfrageZeit", "FBQueryInterval", 300},
    {18, "BremsBeschlZeit", "AccelerationDeceleration", 5},
    {19, "ModellZeitFaktor", "ModelTimeFactor", 20},
    {20, "MomentKontakte", "MomentContacts", 0},
    {21, "KontaktAutoFrei", "ContactAutoFree", -1},
    {22, "Lokverfolgung", "LocoTracking", 0},
    {23, "AnzeigeFahrplan", "DisplaySchedule", 0},
    {24, "AnzeigeKontakt", "DisplayContacts", -1},
    {25, "AnzeigeMagnet", "DisplayMagnetics", -1},
    {26, "DecAdrTausch", "ChangeDecAddress", 0},
    {27, "FahrplanF11", "ScheduleF11", 0},
    {28, "FahrplanF12", "ScheduleF12", 0},
    {29, "KontaktPause", "ContactPause", 5},
    {30, "LokUmschaltZeit", "LocoReverseBreak", 200},
    {33, "FarbeHintergrund", "ColorBackground", 12632256},
    {34, "FarbeZiffern", "ColorDigits", 16711680},
    {35, "FarbeMeldungen", "ColorMessages", 16711680},
    {36, "FarbeFehler", "ColorErrors", 255},
    {37, "FarbeGleis", "ColorTracks", 0},
    {38, "FarbeKontaktFrei", "ColorContactFree", 65535},
    {39, "FarbeKontaktBelegt", "ColorContactOccupied", 255},
    {40, "FarbeWeicheGerade", "ColorSwitchStraight", 65280},
    {41, "FarbeWeicheRund", "ColorSwitchTurnout", 255},
    {42, "FarbeWeicheSonder", "ColorSwitchSpecial", 65535},
    {43, "FarbeWeicheFalsch", "ColorSwitchFalse", 0},
    {44, "FarbeSignalFrei", "ColorSignalProceed", 65280},
    {45, "FarbeSignalHalt", "ColorSignalStop", 255},
    {46, "FarbeSignalLangsam", "ColorSignalSlowDown", 65535},
    {47, "FarbeGleissperrFrei", "ColorSignalTrackLockFree", 16777215},
    {48, "FarbeMagnetEin", "ColorMagneticOn", 16776960},
    {49, "FarbeMagnetAus", "ColorMagneticOff", 0},
    {51, "TraceFahrplan", "TraceSchedule", 0},
    {52, "TraceInOut", "TraceInOut", 0},
    {53, "TraceErrors", "TraceErrors", 0},
    {55, "WaitState", "WaitState", 0},
    {56, "TestKontakt", "TestContact", 0},
};

// Classifies by entry number alone, so a new or moved entry in iniEintraege must be checked
// against these ranges. Entry 24 gives JaNein, entry 37 Leer, and whatever matches neither test,
// such as 30 or 55, counts as a number.
StdArt stdArt(int nr)
{
    if (nr == 0 || nr == 27 || nr == 28 || (nr >= 33 && nr <= 49))
        return StdArt::Leer; // entry 0 has its own text
    if ((nr >= 20 && nr <= 26) || (nr >= 51 && nr <= 53) || nr == 56)
        return StdArt::JaNein;
    return StdArt::Zahl;
}

// A colour name with its packed value: red in the lowest byte, then green, then blue. Yellow is
// therefore 255 + 65280 = 65535, and blue is 255 * 65536 = 16711680.
struct Farbe {
    const char* name;
    int32_t wert;
};

// Slots 1 to 34; the names of one colour side by side, German first.
const Farbe farben[] = {
    {"Schwarz", 0},         {"Black", 0},          {"Dunkelblau", 8388608}, {"Darkblue", 8388608},
    {"Dunkelgrün", 32768},  {"Dunkelgruen", 32768}, {"Darkgreen", 32768},    {"Dunkelcyan", 8421376},
    {"Darkcyan", 8421376},  {"Dunkelrot", 128},    {"Darkred", 128},        {"Dunkelviolett", 8388736},
    {"Darkviolet", 8388736}, {"Dunkelgelb", 32896}, {"Darkyellow", 32896},   {"Dunkelgrau", 8421504},
    {"Darkgray", 8421504},  {"Blau", 16711680},    {"Blue", 16711680},      {"Grün", 65280},
    {"Gruen", 65280},       {"Green", 65280},      {"Cyan", 16776960},      {"Rot", 255},
    {"Red", 255},           {"Violett", 16711935}, {"Violet", 16711935},    {"Gelb", 65535},
    {"Yellow", 65535},      {"Grau", 12632256},    {"Gray", 12632256},      {"Weiß", 16777215},
    {"Weiss", 16777215},    {"White", 16777215},
};

// Writes just the slots named in the list and leaves the others as they were. The table must
// already be large enough for the highest nr. Any sprache other than 0 selects English, so the
// caller has to filter out other values first.
template <std::size_t N>
void fuellen(vb::Table<QString>& tabelle, const Text2 (&quelle)[N], int16_t sprache)
{
    for (const Text2& t : quelle)
        tabelle[t.nr] = QString::fromUtf8(sprache == 0 ? t.de : t.en);
}

} // namespace

// The blank stands where a minus sign would, as in Visual Basic's Str. Conv_Fehler relies on it as
// the separator between a text and its number.
QString mitBlank(long long zahl)
{
    return zahl < 0 ? QString::number(zahl) : QLatin1Char(' ') + QString::number(zahl);
}

// Sets the shared state to its start values; a second call puts the defaults back over whatever
// the tables held. The redim calls come first because the loops below write by index.
void Conv_Init()
{
    ConvData& d = CD();
    d.Conv_Texte.redim(50);
    d.SGB_Fehlertexte.redim(10);
    d.Ausgabe_Begonnen = 0;
    // Boxes 0 and 2 are preset, the same two that the FrmConv constructor checks; keep both places
    // in step.
    d.Datei_Vorgabe = {1, 0, 1, 0, 0, 0};
    d.Start_Ordner = QStringLiteral("C:\\KVLWIN");
    d.Conv_Zeilenende = QStringLiteral("\n\r");
    d.Conv_Meldungen.redim(30);
    d.Farb_Werte.redim(35);
    d.Farb_Namen.redim(35);
    d.SymCode_Alt.redim(119);
    d.Ini_Tab.redim(58);

    for (const IniEintrag& e : iniEintraege) {
        Ini_Satz& s = d.Ini_Tab[e.nr];
        s.Name_D = QString::fromUtf8(e.name_d);
        s.Name_E = QString::fromUtf8(e.name_e);
        s.Std_Wert = e.std;
        switch (stdArt(e.nr)) {
        case StdArt::Zahl: s.Std_Text = QString::number(e.std); break;
        // Yes/no values follow Visual Basic, where True is -1: entry 21 with -1 becomes Ja, entry
        // 22 with 0 becomes Nein.
        case StdArt::JaNein: s.Std_Text = e.std == -1 ? QStringLiteral("Ja") : QStringLiteral("Nein"); break;
        case StdArt::Leer: s.Std_Text = e.nr == 0 ? QStringLiteral("Märklin") : QString(); break;
        }
        s.Gueltig = 1;
        // The current value starts as the default, in number and text alike, so an entry that
        // nothing overwrites keeps its default.
        s.Wert = s.Std_Wert;
        s.Wert_Text = s.Std_Text;
    }

    // Colours are numbered from 1 in list order; the 34 names fill slots 1 to 34, and slots 0 and
    // 35 are not written.
    int slot = 1;
    for (const Farbe& f : farben) {
        d.Farb_Namen[slot] = QString::fromUtf8(f.name);
        d.Farb_Werte[slot] = f.wert;
        ++slot;
    }

    SymCode_Alt_Aufbauen();
}

// Works in two steps: a valid language first replaces the tables, then the captions are taken from
// the tables whatever the argument was. A call with another value therefore needs an earlier call
// with 0 or 1 to have texts to show.
void Texte_Setzen(int16_t Sprachwahl)
{
    ConvData& d = CD();
    // The platform's language and all three tables change under one condition, so they cannot end
    // up in different languages.
    if (Sprachwahl == 0 || Sprachwahl == 1) {
        vb::setPlatformLanguage(Sprachwahl == 0 ? vb::PlatformLanguage::German : vb::PlatformLanguage::English);
        fuellen(d.Conv_Texte, texte, Sprachwahl);
        fuellen(d.Conv_Meldungen, meldungen, Sprachwahl);
        fuellen(d.SGB_Fehlertexte, sgbFehler, Sprachwahl);
    }
    FrmConv& f = frmConv();
    const auto& t = d.Conv_Texte;
    f.Form.setCaption(t[0]);
    f.Dat.setCaption(t[1]);
    f.Ende.setCaption(t[2]);
    f.Spr[0].setCaption(t[3]);
    f.Spr[1].setCaption(t[4]);
    f.Label1.setCaption(t[5]);
    // Texts 6 to 11 belong to the six file boxes in order: box 0 gets text 6, the INI file, and
    // box 5 gets text 11, the locomotive tracking file.
    for (int i = 0; i <= 5; ++i)
        f.chkDatei[i].setCaption(t[6 + i]);
    f.Label3.setCaption(t[12]);
    f.Label4.setCaption(t[14]);
    // Button 0 is left out on purpose of the caption list: whatever caption it has, such as the
    // START set by the FrmConv constructor, survives a change of language.
    f.sevCom[1].setCaption(t[15]);
    f.sevCom[2].setCaption(t[16]);
    f.Label2.setCaption(t[13]);
}

// Chooses text, title and box style by the range of Meld_Nr, then shows one box at the end.
// Meld_Knoepfe is a Visual Basic button set that is added to icon and default button; the
// undefined error and numbers 420 and 480 ignore it. Meld_Ort matters only for 26011 to 26020.
void Conv_Fehler(int16_t Meld_Nr, int16_t Meld_Ort, int16_t Meld_Knoepfe, const QString& Meld_Text,
                 int16_t& Meld_Antwort)
{
    const ConvData& d = CD();
    const auto& m = d.Conv_Meldungen;
    const QString& ze = d.Conv_Zeilenende;
    // Style parts are added, not or-ed, so Meld_Knoepfe must carry button bits only. Critical
    // gives 16 + 256 = 272, question 32 + 256 = 288; with Yes/No (4) a question becomes 292. The
    // second button is the default in both.
    constexpr int stopp = vb::vbCritical + vb::vbDefaultButton2;
    constexpr int frage = vb::vbQuestion + vb::vbDefaultButton2;
    constexpr int undefiniert = vb::vbAbortRetryIgnore + stopp; // 274

    QString text;
    QString titel;
    int stil = undefiniert;
    // Shared by two branches: numbers 1 to 100 without a description, and numbers outside every
    // range.
    const auto undefinierterFehler = [&] {
        text = m[6] + mitBlank(Meld_Nr);
        titel = m[1];
        stil = undefiniert;
    };

    // Must stand before the test for 1 to 100, which would otherwise take 68 as well.
    if (Meld_Nr == 68) {
        text = vb::errorDescription(68) + QStringLiteral(" oder unklar (68)") + ze + Meld_Text;
        titel = QStringLiteral("Karvindol allgemeiner Fehler");
        stil = Meld_Knoepfe + stopp;
    } else if (Meld_Nr >= 1 && Meld_Nr <= 100) {
        const QString beschreibung = vb::errorDescription(Meld_Nr);
        // A blank description means the platform has no text for this number, so the number itself
        // is reported instead.
        if (vb::Trim(beschreibung).isEmpty()) {
            undefinierterFehler();
        } else {
            text = beschreibung + QStringLiteral(" (") + QString::number(Meld_Nr) + QLatin1Char(')') + ze + Meld_Text;
            titel = m[1];
            stil = Meld_Knoepfe + stopp;
        }
    } else if (Meld_Nr == 420 || Meld_Nr == 480) {
        // Both numbers share the memory message of slot 8; the title still shows which one
        // occurred.
        text = m[8] + ze + Meld_Text;
        titel = m[4] + mitBlank(Meld_Nr);
        stil = undefiniert;
    } else if (Meld_Nr >= 26001 && Meld_Nr <= 26010) {
        text = m[Meld_Nr - 26000] + ze + Meld_Text;
        titel = m[4] + mitBlank(Meld_Nr);
        stil = Meld_Knoepfe + stopp;
    } else if (Meld_Nr >= 26011 && Meld_Nr <= 26020) {
        const auto& t = d.Conv_Texte;
        QString ort;
        // The tens of Meld_Ort choose the kind of symbol and the units the position of the value:
        // 43 gives "X-Symbol alt, 3. Wert". Values outside these ranges, 50 or 60 included, leave
        // the place empty.
        if (Meld_Ort >= 41 && Meld_Ort <= 49)
            ort = t[46] + mitBlank(Meld_Ort - 40) + t[45];
        else if (Meld_Ort >= 51 && Meld_Ort <= 59)
            ort = t[47] + mitBlank(Meld_Ort - 50) + t[45];
        else if (Meld_Ort >= 61 && Meld_Ort <= 69)
            ort = t[48] + mitBlank(Meld_Ort - 60) + t[45];
        else if (Meld_Ort >= 71 && Meld_Ort <= 79)
            ort = t[49] + mitBlank(Meld_Ort - 70) + t[45];
        text = m[Meld_Nr - 26000] + ze + Meld_Text + ze + ort;
        titel = m[5] + mitBlank(Meld_Nr);
        stil = Meld_Knoepfe + frage;
    } else {
        // Reached by 0, negative numbers, and those between or above the ranges, such as 101 or
        // 26021.
        undefinierterFehler();
    }
    Meld_Antwort = static_cast<int16_t>(vb::MsgBox(text, stil, titel));
}

} // namespace kvlconv
