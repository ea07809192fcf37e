#pragma once
// The command-station link's globals: command buffers and send state, the
// answer flags of the four station families, the accessory switching state
// and the P50X queues. One instance, reached through L(). Initialize clears
// the flags a newly opened layout must find cleared (through
// Laufzustand_Ruecksetzen); the rest lives for the whole process.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

namespace kvl {

// The longest spacing a command can legitimately be held for: a switching
// time of 5 s, the longest pause of 1 s and the accessory spacing. A spacing
// time further ahead is stale (an old Befehl_Zeit) and not waited for.
inline constexpr float Laengster_Abstand = 6.1f;

// An XpressNet frame that went out and has not had its answer yet.
struct Lenz_Offener_Rahmen {
    QByteArray Rahmen;    // its bytes, check byte included, without the LI-USB prefix
    float Gesendet = 0;   // the timer value when it went out
    uint32_t Nr = 0;      // counts the frames sent, so one can be told from its repeat
};

struct Link_Daten {
    // ---- Send state ------------------------------------------------------
    QString Befehl_Out;           // one character per byte (0..255)
    float Befehl_Zeit = 0.0f;     // from here the spacing of the next command counts
    int16_t Com_Ereignis = 0;     // last event of the serial control

    // ---- Per-family constants (Interf_Einstellen) -------------------------
    int16_t Licht_Ein = 0;
    int16_t Licht_Aus = 0;
    int16_t Richtung_Vor = 0;
    int16_t Richtung_Rueck = 0;

    // ---- Answers of the stations -------------------------------------------
    int16_t Mae_Bereit = 0;
    int16_t RM_Erhalten = 0;      // -1: no 6050 feedback request outstanding
    int16_t Lenz_Bereit = 0;
    int16_t Lenz_Version = 0;     // 0 after opening, below 0 while unknown, 1..3
    int16_t Lenz_LokInfo_Kopf = 0;
    int16_t Lenz_LokAnfrage_Kopf = 0;
    int16_t Lenz_LokBesetzt_Kopf = 0;
    int16_t Lenz_Quittung = 0;
    int16_t Lenz_RM_Gelesen = 0;
    int16_t Dimax_Erstantwort = 0;
    int16_t Dimax_Anmeldung = 0;
    int16_t Dimax_Loks_Offen = 0;
    int16_t Dimax_InLaenge = 0;
    int16_t Dimax_Wiederholt = 0; // resends of the last frame since a command sent it
    int16_t Antwort_Status = 0;   // -1 awaited, 0 came, above 0 an error code
    int16_t Anz_Input = 0;
    int16_t CTS_Zaehler = 0;
    int16_t Stop_Gewollt = 0;
    // The receive stream's place at the user's newest emergency off (-1:
    // none yet): a report that began before it was sent before that off.
    qint64 Notaus_Eingang = -1;
    // The NOTAUS handler's next run is for the station's own off (its
    // report) or continues an off whose place is marked: it marks none.
    bool Notaus_Ohne_Marke = false;
    int16_t Ende_Strom_Aus = 0;   // -1 from the end's off until its cancel closed the port or the process ended
    // The user's emergency off (off_mark.h) stands: no GO goes out but the
    // user's own.
    bool Nutzer_Aus = false;
    // The NOTAUS handler runs for the station's own off: it is no user's.
    bool Notaus_Station = false;
    int16_t IB_Gestartet = 0;
    int16_t Fpl_Geladen = 0;
    int16_t LoDec_Aktiv = 0;
    int16_t CV_Antwort = 0;

    // ---- Loco commands -------------------------------------------------------
    float Lok_Zeit = 0.0f;         // when Lok_Fahren last completed a command
    int16_t Licht_Wert = 0;        // light value of the speed byte being built
    int16_t Halt_Alle = 0;         // -1 while the halt drives every DIMAX loco to a stop
    int16_t Fkt_LokNr = 0;         // loco of the latest function command
    int16_t Fkt_Zuletzt = 0;       // function switched last (signed)

    // ---- Decoder programming ------------------------------------------------
    int16_t CV_AktNr = 0;
    QString CV_WertText;           // the last value received, as digits
    int16_t CV_LeseOK = 0;         // -1: the last CV answer carried a value
    int16_t CV_Gelesen = 0;        // -1: a value has been received
    int16_t CV_FehlerNr = 0;
    int16_t CV_Abbruch = 0;

    // ---- Accessory switching ----------------------------------------------
    float Magn_Schaltzeit = 0.0f;
    float Magn_Start = 0.0f;
    int16_t Lenz_MagGruppe = 0;
    int16_t Lenz_MagBits = 0;
    std::array<int16_t, 11> Dimax_MagBuf {};
    int16_t Maus_Gedrueckt = 0;   // -1 while the button on a single magnet is held
    // The XpressNet frames sent that still owe the interface's answer, in
    // sending order (xpressnet_owed_answers.h matches the answers to them).
    std::deque<Lenz_Offener_Rahmen> Lenz_Offen;
    uint32_t Lenz_Offen_Nr = 0;  // the number given to the frame sent last
    uint32_t Lenz_Aus_Nr = 0;    // the number of the last power-off (21 80) sent
    uint32_t Lenz_GO_Nr = 0;     // the number of the last resume (21 81) sent
    // A power report (61 00 or 61 01) among received bytes thrown away
    // unread: its data byte (-1: none), and the frame it answered (Nr 0:
    // none). The track's state follows it once the throwing away is over.
    int16_t Lenz_Strom_Verworfen = -1;
    Lenz_Offener_Rahmen Lenz_Strom_Rahmen;

    // ---- P50X --------------------------------------------------------------
    std::deque<QString> Cmdstack;  // command strings (opcode and operands)
    std::deque<QString> IBstack;   // sent, awaiting their answer
    std::deque<int16_t> Locostack;
    std::deque<int16_t> Defstack;
    std::deque<int16_t> Senstack;
    std::deque<int16_t> Nbrstack;
    int16_t IB_Antwort_Offen = 0;
    int16_t IB_Bereit = 0;
    int16_t IB_Zustand = 0;
    int32_t CTS_Summe = 0;
    int16_t CTS_Ignorieren = 0;
    int16_t XLok_LokNr = 0;
    int16_t XLok_Richtung = 0;
    int16_t XLok_Fahrstufe = 0;
    int16_t XLok_Paar = 0;
    float XLok_Zeit = 0.0f;
    QString IB_Text;
    float IB_Sendezeit = 0.0f;          // when the outstanding command went out
    // The emergency off: the answers still owed when the newest one came
    // (the oldest of IBstack) were asked before it and undo nothing; the
    // locos whose queued drive commands it dropped (until one of theirs is
    // filed again).
    int16_t IB_Alt_Offen = 0;
    std::vector<int16_t> IB_Verworfene_Loks;
    // One entry per power-off queued or sent and not yet answered, in the
    // order of the queues (IBstack, then Cmdstack): true when it was sent
    // for an emergency stop the program shows, whose answer is no off of the
    // station's.
    std::deque<bool> IB_Aus_Eigen;
    // Turnout switchings over P50X: the number the newest one took, those
    // whose switch-off is still due, and the newest one begun before the
    // xGo queued now: that xGo waits for their switch-offs.
    uint32_t IB_Schaltung_Nr = 0;
    std::vector<uint32_t> IB_Schaltungen_Offen;
    uint32_t IB_Go_Nach = 0;
    // Answers and set-up.
    int16_t IB_Statusbyte = 0;          // first byte of the last XStatus answer
    int16_t IB_Status_Angefordert = 0;  // -1 while an XStatus asked for is outstanding
    int16_t Notaus_Zentrale = 0;        // -1: the station switched the power off
    QString IB_SW_Version;
    QString IB_Seriennummer;
    QString IB_Roh;                     // bytes read but not evaluated
    int16_t IB_Modus = 0;               // 0 P50, 1 P50X, 2 P50X with short text answers
    int16_t IB_Datenformat = 0;         // special option 10
    QString IB_Spannung;                // special option 15: " N" or " H0"
    int16_t IB_Lokdaten = 0;            // special option 19
    int16_t IB_Prog_Gleis = 0;          // special option 16

    // ---- Guards ---------------------------------------------------------------
    bool Start_Laeuft = false;     // an interface start is under way
    bool Weiche_Wartet = false;    // the turnout path waits for its answer byte
    bool Antwort_Laeuft = false;   // an answer is being read (events run meanwhile)
    // The parser reading the answer waits for the user (its box) or for the
    // emergency stop it opened with bytes of its own still unread: it reads
    // no byte past its own meanwhile.
    bool Antwort_Wartet = false;
    // The answers being read, outermost first. A parser that waits with its
    // answer read (wartet) gives its command up at an emergency off
    // (abgegeben): the answers behind it are read and the queue pumped while
    // the stop stands. vorNotaus: its command went out before the newest
    // emergency off.
    struct Laufende_Antwort {
        QString Befehl;
        bool wartet = false;
        bool abgegeben = false;
        bool vorNotaus = false;
    };
    std::vector<Laufende_Antwort> IB_Laufend;
};

Link_Daten& L();
// A fresh instance, as at program start (tests start from it).
void resetLinkDaten();
// The part of the run-state reset that belongs to the link.
void Link_Laufzustand_Ruecksetzen();

} // namespace kvl
