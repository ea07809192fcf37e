#pragma once
// The loco record. Lok_FktBild (icon per function key) and Lok_Wert are plain
// tables of 16-bit values. Member initialisers give the empty value of a
// freshly sized table; the defaults of a cleared loco are set by Lok_Init.

#include <QString>
#include <cstdint>

namespace kvl {

// DoppelLok of a loco without a double-heading partner.
inline constexpr int16_t DoppelLok_Keine = -10000;

struct Lok_Satz {
    int16_t Definiert = 0;          // flag
    int16_t Fahrstufe = 0;
    int16_t Fahrtrichtung = 0;      // 1 forwards, -1 backwards
    int16_t Licht = 0;              // flag
    int16_t MinStufe = 0;
    int16_t MaxStufe = 0;
    int16_t VerzBeschl = 0;         // 0..15
    int16_t VerzBrems = 0;          // 0..15
    int16_t Soforthalt = 0;         // flag
    int16_t Zielstufe = 0;          // step to resume with after a halt
    int16_t FahrtrichtungAlt = 0;
    int16_t Wendezeit = 0;          // ms
    int16_t Fahrstufen = 0;         // 14, 27, 28, 126
    int16_t StdLangsam = 0;
    int16_t StdMittel = 0;
    int16_t StdHoch = 0;
    int16_t InLeiste = 0;           // flag
    int16_t SeriellFkt = 0;         // flag
    int16_t Abfragen = 0;           // flag
    int16_t DoppelLok = 0;          // partner, -10000 = none
    int16_t AnzFkt = 0;             // 0..16
    int16_t StufenCode = 0;         // 0..3, -1 not set
    int16_t StufenCodeZentrale = 0; // -1 not known
    int16_t Fkt1_4 = 0;             // function bits
    int16_t Fkt5_8 = 0;
    int16_t Fkt9_12 = 0;
    int16_t Fkt13_16 = 0;
    float HaltZeit = 0.0f;          // time of day of the last direct stop
    float AuftragEnde = 0.0f;       // due time of the last delayed drive job
    int16_t Reglerstufe = 0;
    int16_t Datenformat = 0;        // -1 not known
    int16_t DimaxFlag = 0;          // flag
    int16_t DimaxAngemeldet = 0;    // flag
    QString Kurzname;               // at most 15 characters, upper case
    QString Langname;               // at most 80 characters
    QString Bilddatei;
    int16_t DimaxByte = 0;          // -1 = none

    bool operator==(const Lok_Satz&) const = default;
};

// Speed-step code belonging to a speed-step count (27 -> 1, 28 -> 2, 126 -> 3,
// anything else 0).
inline int16_t speedStepCode(int16_t fahrstufen)
{
    switch (fahrstufen) {
    case 27: return 1;
    case 28: return 2;
    case 126: return 3;
    default: return 0;
    }
}

} // namespace kvl
