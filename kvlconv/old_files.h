#pragma once
// The predecessor's loco list (*.slk), loco-tracking file (*.snv) and route
// file (*.sst): their readers and the LOCOMOTIVES, TRACKING, ROUTES and
// ROUTE-ELEMENTS sections.

#include <QString>

namespace kvlconv {

// The most routes, and elements of one route, that the main program holds.
inline constexpr int16_t Max_FSt_Hauptprogramm = 512;
inline constexpr int16_t Max_FStEl_Hauptprogramm = 99;

void SLK_Lesen();
void Lok_Schreiben();

void SNV_Lesen();
void Verfolgung_Schreiben();

void SST_Lesen();
// Turns the line to upper case and trims it, then splits it into the route
// number, the accessory and the wanted state.
void SST_Zeile_Zerlegen(QString& Zeile, QString& Kennung, QString& Feld1, QString& Feld2);
void FSt_Schreiben();

} // namespace kvlconv
