#pragma once
// What the loco editor's record transfer and its window share: the negated
// scroll bars, the step-count positions and the file test.

#include "kvl2001/forms/frm_lok.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace kvl::lok {

// The number a bar shows (its value negated).
inline int16_t Zahl_Von(const vb::Control& balken) { return static_cast<int16_t>(-balken.value()); }
// Gives the bar the number range lo..hi; a number outside takes the
// nearest limit (its change handler runs).
void Bereich(vb::Control& balken, int lo, int hi);
// Moves the bar to the number (at its limit when outside its range). When
// the bar stands there already its change handler runs all the same, so the
// controls it feeds show the number either way.
void Stellen(vb::Control& balken, int zahl, const std::function<void()>& aenderung);

// Positions 0..3 of the step-count bar: the count stored and the text shown.
int16_t Stufen_Zahl(int position);
QString Stufen_Text(int position);
// The step count the count text shows (126 for "128").
int16_t Stufen_Gezeigt();
// DigSysNr 1, 2, 11, or 4 to 6 in 6050 mode: no 27 steps.
bool Ohne_27_Stufen();

// Whether the file named (stored form, "\" or "/") exists here.
bool Datei_Da(const QString& name);

// Sets the picture of function key p from FktBild_Puffer(p).
void Funkt_Bild_Setzen(int p);

} // namespace kvl::lok
