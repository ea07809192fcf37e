#pragma once
// The converter's start-up tables, its texts in German and English and its
// message reporter.

#include <QString>
#include <cstdint>

namespace kvlconv {

// Fills the key table of the old initialisation file, the colour names, the
// text tables' sizes, the file-box defaults, the first folder and the code
// table of the old track-layout reader.
void Conv_Init();

// 0 German, 1 English: fills the text tables and puts the texts on the
// window; any other value only puts the current texts on the window.
void Texte_Setzen(int16_t Sprachwahl);

// Shows the converter's message box; Meld_Antwort receives the button pressed.
void Conv_Fehler(int16_t Meld_Nr, int16_t Meld_Ort, int16_t Meld_Knoepfe, const QString& Meld_Text,
                 int16_t& Meld_Antwort);

// A number after one leading blank, or after its minus sign: " 7", "-7".
QString mitBlank(long long zahl);

} // namespace kvlconv
