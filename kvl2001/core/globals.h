#pragma once
// The main program's global data: every limit, setting, folder, run-state
// variable and table that the subsystems share, under the names the program
// has always used. There is one instance, reached through G(); Initialize
// gives it its start values and sizes its tables. A default-constructed Glob
// already holds the start values of the limits and settings (its tables are
// unsized until Initialize runs), so resetGlobals() gives every test a clean
// start.

#include "kvl2001/core/colours.h"
#include "kvl2001/core/records.h"
#include "kvl2001/core/schedule_records.h"
#include "platform/vb_table.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace kvl {

template <class T, int Dims = 1>
using Table = vb::Table<T, Dims>;

struct Glob {
    // ---- Product, kept by the re-initialisation --------------------------
    QString ProgName;
    QString ProgTitel;
    QString VersionText;
    int16_t FormatStufe = 0;
    QString Sprache;
    QString ProgPfad;            // program folder, ending in a backslash
    QString HilfePfad;           // folder of the help files, likewise

    // ---- Limits ----------------------------------------------------------
    int16_t Max_KontNr = 64;
    int16_t Max_KontNr_Grenze = 1056;
    int16_t MaxRM = 31;
    int16_t MaxRM_real = 31;
    int16_t MinKont = 1;
    int16_t MaxLok = 80;
    int16_t AnzLokLeiste = 25;
    int16_t AnzLokAuftrag = 4800;  // 60 * MaxLok
    int16_t MaxMag = 256;
    int16_t MaxSym = 9999;
    int16_t AnzSymCode = 224;
    float Palette_Max = 154.0f;
    int16_t MaxFst = 512;
    int16_t MaxFstEl = 99;
    int32_t FStEl_Gesamt = 50688;  // MaxFstEl * MaxFst
    int16_t MaxKette = 20;
    int16_t FktBild_Anzahl = 40;
    int16_t MaxWav = 99;
    int16_t AnzMarker = 99;
    int16_t AnzCV = 255;
    int16_t MaxFplBef = 3000;
    int16_t AnzFpl = 3;
    int16_t AnzFpl_Alt = 3;
    int16_t MaxFplAdr = 300;
    int16_t MaxFplAdr_Alt = 300;
    int16_t Fpl_QueueAnzahl = 9;
    int16_t Fpl_QueueLaenge = 9;
    int16_t LokV_Max = 9;
    int16_t LokV_MaxBed = 6;
    int16_t Max_Prozent = 500;

    // ---- Settings (INITIALIZATION section) --------------------------------
    int16_t DigSysNr = 1;
    int16_t IB_Syntax = -1;
    float Baud_Wert = 2400.0f;
    QString BaudZahl = QStringLiteral("2400");
    QString ComParameter = QStringLiteral(",8,2");
    int16_t ComPortNr = 0;
    QString ComName;              // "COM" + port number, set with the settings
    int32_t Abl_Breite_Proz = 110;
    int32_t Abl_Hoehe_Proz = 110;
    int16_t Std_KontArt = 0;
    int16_t RMAbfr = 150;
    float Com_Timeout = 5000.0f;
    int16_t Fpl_Betrieb = 0;
    QString Fpl_F11;
    QString Fpl_F12;
    int16_t Fpl_AlleBef = 0;
    int16_t Anz_KontNr = -1;
    int16_t Anz_MagNr = -1;
    int16_t Trace_FplNr = -1;
    int16_t TraceInOut = 0;
    int16_t TraceError = 0;
    int16_t TraceInOut_Neu = 0;
    int16_t TraceError_Neu = 0;
    int16_t KTest_Ein = 0;
    int16_t Sende_Pause = 0;
    int16_t KontAutofr = -1;
    int16_t Magn_Pause = 1;

    // ---- Derived values and default folders --------------------------------
    QString Zeilenwechsel;
    QString PfadStart;
    QString PfadGB_Ein;
    QString PfadGB_Aus;
    QString PfadBmp;
    QString PfadFpl;
    QString PfadWav;              // program folder + "Wav", no backslash after it
    QString PfadLoco;             // program folder + "Loco"
    int32_t Windows_Version = 0;
    int32_t Pixel_FaktorX = 0;
    int32_t Pixel_FaktorY = 0;
    int32_t Raster_Breite = 0;    // diagram picture width in pixels less 4
    int32_t Raster_Hoehe = 0;

    // ---- Run state with start values other than 0 -------------------------
    int16_t Sym_Richtung = 3;
    // Place of the counter dialog from its first load (twips; 0 = not yet).
    float Zae_PosLinks = 0;
    float Zae_PosOben = 0;
    int16_t Aufbau_Art = -1;
    int16_t FSt_Schritt = -2;
    int16_t LokV_Modus = -2;
    QString Startmodus = QStringLiteral("G");
    int16_t Sperrzeit_Std = 5;
    int16_t Wendezeit_Std = 220;
    int16_t Schaltzeit_Std = 110;
    int16_t Schaltzeit_Max = 5500;
    int16_t Zeitraffer = 20;
    float Lok_Abstand1 = 0.8f;
    float Lok_Abstand2 = 1.3f;
    int16_t ToolTip_Ein = -1;
    int16_t Antwort_Box = 7;
    QString Befehl_Alt = QStringLiteral(" ");
    int16_t Lenz_Zentrale = -1;
    int16_t LokNr_Gewaehlt = -1;     // loco most recently addressed by the link
    int16_t LokDef_Nr = -1;          // loco handed to the loco editor
    int16_t Kont_Sperrzeit = 5;      // block time offered by the contact dialog
    int16_t FktTasten_Ein = -1;      // the function-key panel is shown
    int16_t LokAuftrag_Merker1 = -1; // working values of the loco-command job writer
    int16_t LokAuftrag_Merker2 = -1;
    int16_t Lokleiste_Status = -1;
    int16_t Abl_KlickStatus = -1;    // click state of the diagram
    int16_t LokV_Status = -1;        // state of the train-tracking dialog
    int16_t LokV_ZielPruefen = -1;   // target check of the train-tracking dialog
    int16_t Lenz_LokAnfrage = -1;    // XpressNet receiver: loco of the pending request
    int16_t Lenz_SchaltMag = -1;     // accessory of the last XpressNet switching, -1 none
    int16_t Fkt_Vorhanden = -1;      // the station can switch loco functions
    int16_t RMa_Nachfuehren = -1;    // a receiver that changed BufRM copies it to BufRMa

    // ---- Run state that starts at 0 / empty -------------------------------
    int16_t Nothalt_aktiv = 0;
    int16_t Fpl_Aktiv = 0;
    int16_t CV_Lesemodus = 0;
    int16_t CV_Direktmodus = 0;
    int16_t Grafik_Flag = 0;
    int16_t FplVorhanden = 0;
    int16_t LNV = 0;
    // -1 while run mode is active.
    int16_t Ablauf_Aktiv = 0;
    // -1 while a file operation, a dialog or a contact trigger is under way:
    // the one busy flag that the cycle's CTS watchdog and the schedules'
    // own poll wait for.
    int16_t Vorgang_aktiv = 0;
    int16_t Akt_KontNr = 0;         // the contact being handled
    int16_t AnlageVorhanden = 0;
    int16_t Daten_Geaendert = 0;
    int32_t Sym_Anzahl = 0;
    int16_t AktGeschw = 0;
    int16_t AktLicht = 0;           // light value the panel hands to its loco commands
    int16_t Geschw_Merker = 0;      // speed shared by the panel's standard buttons and the schedules
    int16_t AktLokNr = 0;
    int16_t Lok0_Nr = 0;
    int16_t Palette_Index = 0;
    int16_t Sym_Laenge = 0;
    int16_t Sym_Art = 0;
    int32_t Sym_X = 0;
    int32_t Sym_Y = 0;
    float FSt_SchZ = 0.0f;
    int16_t K_Moment = 0;
    int16_t Uhr_Stunden = 0;
    int16_t Uhr_Minuten = 0;
    int16_t Fpl_TraceZahl = 0;
    int16_t TraceError_Zahl = 0;
    int16_t TraceInOut_Zahl = 0;
    int16_t Loks_Behalten = 0;
    int16_t Antwort = 0;            // shared answer of the message boxes
    // Element 0: the link has been started (-1) or not; element 1: track
    // power flagged off (-1) after a short circuit or an emergency stop.
    std::array<int16_t, 2> Betriebs_Flags {0, 0};
    int16_t Kurzschluss_Zahl = 0;   // power-off reports since power came back
    int16_t Uhr_Laeuft = 0;         // the model clock runs (-1) or stands (0)
    int16_t Uhr_NichtModal = 0;     // frmUhr was last opened modeless (-1) or modal (0)

    // ---- Not touched by the run-state reset -------------------------------
    int16_t VirtMag_Von = 0;
    int16_t VirtMag_Bis = 0;
    int16_t HilfeID = 0;

    // ---- Layout tables ----------------------------------------------------
    Table<Sym_Satz> Sym_Tab;
    Table<QString> SymCode;                 // three characters, blank-padded
    Table<int32_t> SymCode_Basis;
    Table<Mag_Satz> Mag_Tab;
    Table<Mag_Teil_Satz> Mag_Teil_Tab;
    Table<VS_Satz> VS_Tab;
    Table<int16_t, 2> Mag_SperrKont;        // [slot 0..19, accessory]
    Table<Kont_Satz> Kont_Tab;
    Table<Lok_Satz> Lok_Tab;
    Table<int16_t, 2> Lok_FktBild;          // [function key, loco]
    Table<int16_t> Lok_Wert;
    Table<FSt_Satz> FSt_Kopf;
    Table<FSt_El_Satz, 2> FSt_Elemente;     // [element, route]
    Table<Wav_Satz> Wav_Tab;
    Table<int16_t> Marker_Tab;
    Table<int16_t, 3> LokV_Tab;             // [alternative, slot, target contact]
    Table<int16_t> LokV_Bed;
    Table<UhrSt_Zeit_Satz> UhrSt_Zeit;
    Table<UhrSt_Takt_Satz> UhrSt_Takt;
    Table<uint32_t, 2> Farb_Tab;            // [row, slot] colour values
    Table<Farbe_Satz> Farbpalette;
    Table<FarbParam_Satz> FarbParam_Namen;
    Table<int16_t> CV_Werte;
    // Icons of the function keys of the loco the loco editor shows.
    Table<int16_t> FktBild_Puffer = Table<int16_t>(40);

    // ---- Run-time tables --------------------------------------------------
    Table<Schaltauftrag_Satz> Schaltauftrag_Tab;
    Table<Zeitauftrag_Satz> Zeitauftrag_Tab;
    Table<Lok_Auftrag_Satz> Lok_Auftrag_Tab;
    Table<Kont_Zusatz_Satz> Kont_Zusatz;
    Table<Kette_Satz> Schaltkette;
    Table<float> bTime;
    Table<float> Fkt_Zeit;                  // per loco: due time of its next function job
    Table<float> Lok_Zeit;                  // per loco: second time of the job writer
    Table<uint32_t> SymFarben;
    Table<int16_t, 2> RM_Arbeit;            // 6050 feedback receiver, every element -1 at start
    Table<int16_t, 2> Stellwerk_Arbeit;     // working table of the interlocking
    Table<float> Tools_Top;                 // working table of the main window

    // ---- Command-station buffers ------------------------------------------
    Table<int16_t> Dimax_Buf;
    Table<int16_t> Dimax_InBuf;
    Table<int16_t> Dimax_Sicherung;         // copy of the last DIMAX accessory command
    Table<int16_t> Lenz_Buf;
    Table<int16_t> Lenz_Sicherung;          // copy of the last XpressNet command
    Table<int16_t> Lenz_InBuf;
    Table<int16_t> Lenz_Status;             // XpressNet state flags

    // ---- Schedule memory --------------------------------------------------
    Table<Fpl_Satz> Fpl_Tab;
    Table<FplZeile_Satz> FplZeilen;
    Table<QString> Fpl_Namen;
    Table<QString> Fpl_Dateien;
    Table<QString> Fpl_Dateien_Anlage;
    Table<QString, 2> Fpl_AdrName;          // [address, slot]
    Table<int16_t, 2> Fpl_AdrZeile;         // [address, slot]
    Table<int16_t> Fpl_WdhZahl;
    Table<int16_t> Fpl_WdhStart;
    Table<int16_t> Fpl_WdhLauf;
    Table<int16_t> Fpl_Ruecksprung;
    Table<int16_t> Fpl_SetVar;
    Table<float> Fpl_VerzStart;
    Table<float> Fpl_VerzZeit;
    Table<int16_t> Fpl_Wartet;
    Table<QString> Fpl_TraceZusatz;
    Table<int16_t> Fpl_StartStop;
    Table<int16_t> Fpl_StartStop_Neu;
    Table<int16_t, 3> Fpl_Queue;            // [queue, entry, slot]

    // ---- Text lists (filled by the texts in the current language) ---------
    Table<QString> FehlerTexte;
    Table<QString> FehlerTexte_Zentrale;
    Table<QString> Interface_Antworten;
    Table<QString> DigSys_Namen;
    Table<QString> COM_Namen;
    Table<QString> Sym_Namen;
    Table<QString> Richtung_Namen;
    Table<QString> Diagonal_Namen;
    Table<QString> MagStell_Texte;
    Table<QString> Zustand_Texte;           // 18 characters, blank-padded
    Table<QString> Stell_Namen;
    Table<QString> KontArt_Namen;
    Table<QString> Antrieb_Namen;
    Table<QString> FSt_Hinweise;
    Table<QString> LokV_Texte;
    Table<QString> FktBild_Namen;
    Table<QString> SymLeiste_Tipps;
    Table<QString> Seiten_Titel;
    Table<QString> Seiten_Namen;
    Table<QString> DateiFehler_Texte;
    Table<QString> KontZustand_Namen;

    // ---- Fixed look-up tables ---------------------------------------------
    Table<QString> LGB_Nummern;
    Table<QString> Hersteller_Namen;
    Table<int16_t, 2> Beschr_Versatz;       // [4 * kind + orientation / 3, column]
    Table<int16_t> Richt_DX;
    Table<int16_t> Richt_DY;
    Table<int16_t> HilfeSeiten = Table<int16_t>(2000);  // fixed range, never resized

    // ---- Feedback images: bit n-1 of the string stands for contact n -------
    QByteArray BufRM;
    QByteArray BufTrn;
    QByteArray BufTr;
    QByteArray BufAusw;
    QByteArray BufRMa;
    QByteArray BufTra;

    bool operator==(const Glob&) const = default;
};

// The one instance.
Glob& G();

// Replaces the instance by a fresh one (start values, no table sized).
void resetGlobals();

} // namespace kvl
