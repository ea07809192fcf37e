#pragma once
// The compiler blocks of the command letters, called by the loader's frame
// with the split line. Each writes the fields of its command into the line
// record and returns 0, or a fault code (13, or 26013 for a full label
// table) that the frame reports.

#include "kvl2001/core/schedule_records.h"

#include <QString>

#include <cstdint>

namespace kvl {

struct FplFelder {
    QString Zeile;  // the line as split (trimmed, upper-cased unless remark/operating)
    QString Bef;
    QString F1, F2, F3, F4, F5;
    int16_t Slot = 0;
    int Index = 0;             // index of the line in FplZeilen
    bool AdressenVoll = false; // the fault is a full label table
};

int16_t Fpl_Ablauf_Uebersetzen(FplZeile_Satz& z, FplFelder& f);     // ! G R U E W V
int16_t Fpl_Lok_Uebersetzen(FplZeile_Satz& z, FplFelder& f);        // L C
int16_t Fpl_Verzoegerung_Uebersetzen(FplZeile_Satz& z, FplFelder& f); // Z P
int16_t Fpl_Kontakt_Uebersetzen(FplZeile_Satz& z, FplFelder& f);    // B K H
int16_t Fpl_Bedingung_Uebersetzen(FplZeile_Satz& z, FplFelder& f);  // F
int16_t Fpl_Magnet_Uebersetzen(FplZeile_Satz& z, FplFelder& f);     // M S A D
int16_t Fpl_FSt_Uebersetzen(FplZeile_Satz& z, FplFelder& f);        // X Y
int16_t Fpl_Zufall_Uebersetzen(FplZeile_Satz& z, FplFelder& f);     // I Q
int16_t Fpl_Uhr_Uebersetzen(FplZeile_Satz& z, FplFelder& f);        // T
int16_t Fpl_Laden_Uebersetzen(FplZeile_Satz& z, FplFelder& f);      // N
int16_t Fpl_Bedienung_Uebersetzen(FplZeile_Satz& z, FplFelder& f);  // /

// Looks the name (first 12 characters of field 1) up in the slot's label
// table. Definieren: the line defines it (U, "!"); Doppelt: a second
// definition is reported (box 26016). Returns the entry, or 0 when the table
// is full (the frame's fault with the address hint).
int16_t Fpl_Adresse(FplFelder& f, bool Definieren, bool Doppelt);

} // namespace kvl
