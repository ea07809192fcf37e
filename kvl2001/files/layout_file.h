#pragma once
// The layout file as a whole: the reader, the writer and the save entry.

#include <QString>
#include <cstdint>

namespace kvl {

// Reads the layout from file number 1 (opened by the caller). ergebnis: 0
// when the file was read completely, else the code of the first missing or
// bad part (1 header, 2..15 the sections); flag goes on to Init_Ein; zeile
// receives every header and marker text as it is read. Run-time errors are
// not trapped.
void Anlage_Einlesen(int16_t& ergebnis, int16_t& flag, QString& zeile);

// The start of the layout file on file number 1 (opened by the caller): its
// header line and the marker of its first section. ergebnis 0 when both are
// there, else 1 (header) or 2 (marker), the codes of Anlage_Einlesen;
// FormatStufe and zeile as there.
void Anlage_Kopf_Lesen(int16_t& ergebnis, QString& zeile);

// Writes the whole layout to file number 1 (opened by the caller).
void Anlage_Schreiben();

// Mode 0 saves the layout to AnlagePfad, mode 1 the schedule file of slot;
// any other mode does nothing. A failure is reported with Retry/Cancel;
// Retry starts the save again, anything else ends it and keeps the last
// good file. antwort receives the answer of the report.
void Anlage_Sichern(int16_t& modus, int16_t& slot, int16_t& antwort);

// The file loader: mode 0 reads the layout LadeDatei (antwort: the user's
// reply to the question whether a present layout is dropped; afterwards 0,
// or the answer of a box), mode 1 loads LadeDatei into schedule slot slot.
void Datei_Einlesen(int16_t modus, int16_t& slot, int16_t& antwort);

// Whether LadeDatei exists and begins as a layout, before anything shown is
// given up for it. Changes nothing of the layout held (LadeDatei takes the
// file's own spelling, as for the read). Where it fails, the reader's own box
// said why (the missing file's warning, or the load error with Retry, which
// looks again) and antwort holds its answer; true leaves antwort 0.
bool Anlage_Pruefen(int16_t& antwort);

} // namespace kvl
