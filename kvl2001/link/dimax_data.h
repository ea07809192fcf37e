#pragma once
// The DIMAX receiver's own globals: the frame being read, the loco address
// and the accessory report last taken, and the system data the central sent
// (shown by the system-data window). One instance, reached through DX(); a
// fresh one at program start. The run-state reset clears the message state
// and keeps the system data: the central is asked for them only once.

#include <QString>

#include <cstdint>

namespace kvl {

struct Dimax_Empfang_Daten {
    int16_t Anz_Bytes = 0;        // data bytes of the frame being read
    int16_t Dimax_LokAdr = 0;     // address of the last loco message
    int16_t Dimax_Richtung = 0;   // direction bit of the last accessory report
    int16_t Dimax_MagNr = 0;      // accessory of the last accessory report
    int16_t Dimax_KontBasis = 0;  // contact base of the last accessory report
    qint64 Rahmen_Anfang = 0;     // the receive stream's place of the frame's first byte
    // System data.
    int16_t Dimax_MaxStrom = 0;   // amperes
    float Dimax_Strom = 0.0f;     // amperes
    QString Dimax_Typ;
    QString Dimax_Version;
    int16_t Dimax_FreieLoks = 0;
};

Dimax_Empfang_Daten& DX();
void resetDimaxEmpfang();
void Dimax_Laufzustand_Ruecksetzen();

} // namespace kvl
