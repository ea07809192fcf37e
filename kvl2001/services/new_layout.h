#pragma once
// Emptying the layout: File New, the tool bar's New, opening a layout file
// and the start-up.

#include <cstdint>

namespace kvl {

// Asks (system-modal, Yes/No/Cancel) whether the displayed track diagram may
// be erased when a diagram or a layout is present, then returns every layout
// table to its defaults. Modus 0: a new layout; any other value: a layout
// file is about to be read (only the question's title differs). Antwort: 6
// when the layout was emptied, 7 or 2 when the user refused and nothing
// changed. With Loks_Behalten set (the tool bar's New) the locos, the job
// tables and Daten_Geaendert stay.
void Anlage_Neu(int16_t& Modus, int16_t& Antwort);

// Clears every field of the six fixed-time and the six interval entries of
// the clock control.
void UhrSt_Loeschen();

} // namespace kvl
