#pragma once
// The globals that the layout-file routines introduce: the open layout's path, the fault line of the last read, the
// background picture, and the few run values the layout file carries besides
// the tables. One instance, reached through FD(); resetDateiDaten() gives a
// test a clean start.

#include <QString>
#include <cstdint>

namespace kvl {

struct DateiDaten {
    QString AnlagePfad;         // path of the open layout
    QString Fehler_Zeile;       // last header or marker read (the fault line)
    QString GrafikPfad;         // background picture of the diagram
    float Modellzeit = 0.0f;    // model time, seconds of the model day
    int16_t UhrSt_Wiederh = 0;  // repeat of the clock-controlled contacts
    int16_t LokVorhanden = 0;   // flag: the LOCOMOTIVES section was read
    int16_t FStVorhanden = 0;   // flag: the ROUTE-ELEMENTS section was read
    int16_t DigSysNr_Alt = 0;   // command-station number as an old layout had it
    int16_t DDs_MagNr = 0;      // the turntable wizard's value, kept by the check point
};

DateiDaten& FD();
void resetDateiDaten();

// The re-initialisation's share of these: every value back to its start, so
// no flag, path or time of the layout read before outlives it.
void Dateien_Laufzustand_Ruecksetzen();

} // namespace kvl
