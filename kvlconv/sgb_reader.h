#pragma once
// The predecessor's track-layout file (*.sgb): the table of its symbol codes
// and the reader that sorts every line into the converter's tables.

#include <QString>
#include <cstdint>

namespace kvlconv {

// Fills SymCode_Alt (120 codes, 30 groups of four orientations).
void SymCode_Alt_Aufbauen();

// Reads channel 2 to its end into the symbol, accessory, contact, sound and
// route tables; each faulty line is reported, and Cancel ends the reading.
void SGB_Lesen();

// The line parsers; the last argument is the fault number, 0 for a good line.
void Gleissymbol_Lesen(const QString& Zeile, int16_t& Art, int16_t& Richtung, float& Y, float& X, int16_t& Nummer,
                       int16_t& Angabe, int16_t& Zeit, QString& Text, int16_t& Fehler);
void XSymbol_Alt_Lesen(const QString& Zeile, int16_t& FSt_Nr, float& Y, float& X, QString& Text, int16_t& Fehler);
void XSymbol_Neu_Lesen(const QString& Zeile, int16_t& FSt_Nr, float& Y, float& X, QString& Text, int16_t& Fehler);
void PSymbol_Lesen(const QString& Zeile, int16_t& Ton_Nr, float& Y, float& X, QString& Datei, int16_t& Fehler);
void Sonderzeichen_Lesen(const QString& Zeile, int16_t& Typ, float& Y, float& X, int16_t& Richtung, int16_t& Groesse,
                         int16_t& Breite, int16_t& Farbe, QString& Text, int16_t& Fehler);

// Fixed code numbers beyond the code table.
inline constexpr int16_t CodeNr_Fahrstrasse = 141;
inline constexpr int16_t CodeNr_DDS = 151;
inline constexpr int16_t CodeNr_Sonderzeichen = 152;
// The kind the main program gives a turntable (a DDS line).
inline constexpr int16_t Art_Drehscheibe = 26;
// The highest accessory number the main program reads.
inline constexpr int16_t Max_Magnet_Hauptprogramm = 256;

// The coordinates the main program can hold (four times them in 16 bits).
inline constexpr int16_t Koordinate_Min = -8192;
inline constexpr int16_t Koordinate_Max = 8191;

// A text as a three-character code: cut, or filled up with blanks.
QString Code3(const QString& text);
// Characters 0 to 31 become blanks, double quotes apostrophes.
QString Zeile_Saeubern(QString zeile);

} // namespace kvlconv
