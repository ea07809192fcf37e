#pragma once
// The decoder window's globals: the run and file markers, the decoder's
// identity, the parts of the address, and where each CV value of this
// opening came from. The CV store itself is G().CV_Werte, the answer flags
// and the abort flag are the link's (L()). One instance, reached through
// LD(); it outlives the window.

#include <QString>

#include <array>
#include <cstdint>

namespace kvl {

struct LoDec_Daten {
    int16_t CV_Lauf = 0;        // -1 while a read or program run or a file action is under way
    int16_t CV_DateiLaden = 0;  // -1 while a decoder file is being loaded
    int16_t KurzAdresse = 0;    // CV1, kept while the long address is in use
    int16_t Dec_Hersteller = 0; // copy of CV8
    int16_t Dec_Version = 0;    // copy of CV7
    int16_t CV17_Wert = 0;
    int16_t CV18_Wert = 0;
    int16_t Dec_Direkt = 0;     // -1 while the decoder's answers count as valid
    QString Dec_Kennung;        // decoder type word of the identification
    QString Dec_Typ_Text;       // identification text

    // true for a CV whose value in this opening came from a read answer or
    // a loaded file; only those are programmed by the program range.
    std::array<bool, 256> CV_Bekannt {};
};

LoDec_Daten& LD();
void resetLoDecDaten();

} // namespace kvl
