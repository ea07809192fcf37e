#pragma once
// Loading a schedule file into a slot: the file check and the name label
// (Fahrplan_Datei_Laden, the loader's schedule mode), the compiler frame
// (Fahrplan_Laden) and the line splitter (FplZeile_Zerlegen).

#include <QString>

#include <cstdint>

namespace kvl {

// Loads the file named in D().LadeDatei into the slot. Antwort receives
// the button of the missing-file box, else 0. A load that ends in message
// 26007, or that the user cancels at a box, leaves the slot as it was.
void Fahrplan_Datei_Laden(int16_t& Slot, int16_t& Antwort);

// Compiles the open file number 1 into the slot. Ergebnis: 0 loaded, 7 too
// many lines, 13 or 26013 the last faulty line (accepted or cancelled).
void Fahrplan_Laden(int16_t Modus, int16_t& Slot, int16_t& Ergebnis);

// Splits one line into its command field and up to five fields; trims the
// line and upper-cases it unless it is a remark or operating line.
void FplZeile_Zerlegen(QString& Zeile, QString& Bef, QString& F1, QString& F2, QString& F3, QString& F4,
                       QString& F5, int16_t& Ergebnis);

// Clears one compiled line (and what an N line kept beside it).
void FplZeile_Leeren(int Zeile);

// The schedule name of a file path: without folder and without extension
// (unless the only dot is the name's first character).
QString Fpl_Name_Aus_Datei(const QString& Datei);

// The name label's text: the name cut to 20 characters and ".." when
// longer than 22.
QString Fpl_Name_Kurz(const QString& Name);

} // namespace kvl
