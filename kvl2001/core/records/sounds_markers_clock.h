#pragma once
// Sounds placed on the diagram and the two tables of clock-controlled contacts.
// The marker table is a plain table of 16-bit values (no record).

#include "kvl2001/core/records/fixed_array.h"

#include <QString>
#include <cstdint>

namespace kvl {

struct Wav_Satz {
    int16_t Nr = 0;         // own number = index; 0 = entry free
    int32_t X = 0;          // diagram pixels, 4 x the file value
    int32_t Y = 0;
    QString WavDatei;
    QString Bemerkung;

    bool operator==(const Wav_Satz&) const = default;
};

// Contacts triggered at a fixed model time.
struct UhrSt_Zeit_Satz {
    int16_t Zustand = 0;    // 0 free, 1 armed, -1 done for this model day
    int16_t Stunde = 0;
    int16_t Minute = 0;
    float Zeit = 0.0f;      // Stunde * 3600 + Minute * 60
    FixedArray<int16_t, 1, 5> Kontakte; // 0 = none

    bool operator==(const UhrSt_Zeit_Satz&) const = default;
};

// Contacts triggered one after another at intervals.
struct UhrSt_Takt_Satz {
    int16_t Zustand = 0;    // 0 free, 1 armed, -1 done for this model day
    int16_t Abstand = 0;    // seconds from the start of the interval run
    float Zeit = 0.0f;      // next due time, 0 until the model clock works it out
    FixedArray<int16_t, 1, 5> Kontakte; // 0 = none

    bool operator==(const UhrSt_Takt_Satz&) const = default;
};

// Due time in seconds of the model day of a fixed-time entry.
inline float clockEntryTime(int16_t stunde, int16_t minute)
{
    return static_cast<float>(stunde) * 3600.0f + static_cast<float>(minute) * 60.0f;
}

} // namespace kvl
