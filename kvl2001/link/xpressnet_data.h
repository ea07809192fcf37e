#pragma once
// The XpressNet receiver's own state: the length of the frame being read,
// the time-out and resend counters that carry over from frame to frame, the
// report switch of a silent station, and what the version and status answers
// told. One instance, reached through LE(); 0 at program start.

#include <QString>

#include <cstdint>

namespace kvl {

struct Lenz_Empfang_Daten {
    int16_t Anz_Bytes = 0;              // data bytes of the frame being read
    int16_t LI_Zeitfehler = 0;          // consecutive 01 01 messages
    int16_t Lenz_Sendezaehler = 0;      // resends of a failed frame since the last reset
    int16_t Lenz_Zeitfehlerzaehler = 0; // 01 01 messages since the last reset
    int16_t Lenz_Runden = 0;            // escalations: resume commands after 100 time-outs
    int16_t Lenz_StoerMeldung = 0;      // -1: report the next "station does not answer"
    QString Lenz_Aus_Hinweis;           // the hint's word for the track the station reported off
    // The track-off was an off's answer read after a GO: that GO accepted
    // (01 04) turns it on again.
    bool Lenz_Aus_Vor_GO = false;
    int16_t Lenz_Start_Stumm = 0;       // -1: the station sent nothing during the last start
    QString Lenz_VersionText;           // " 3.6"
    QString Lenz_StartModus;            // start mode of the status answer, as text
};

Lenz_Empfang_Daten& LE();
void resetLenzEmpfang();

// The counters that 01 04, 61 01 and 61 02 reset.
void Lenz_Zaehler_Ruecksetzen();

} // namespace kvl
