#pragma once
// Shared pieces of the interpreter's visit: the display-and-trace step, the
// trace records, the endings of a visit, and the run-time blocks of the
// command letters that the dispatch calls.

#include "kvl2001/core/schedule_records.h"
#include "platform/vb_error.h"

#include <QString>

#include <cstdint>

namespace kvl {

// Leaves the visit after an error box of a statement was answered Ignore
// (the loop goes on with its next pass) or Abort (the call ends).
struct Fpl_Verlassen {
    int Antwort;
};
// The loop's error box for a statement that failed: returns on Retry, else
// throws Fpl_Verlassen with the answer.
void Fpl_Schritt_Melden(const vb::VbError& Fehler);
// Runs one statement of a command that has an effect (files a job, sends a
// frame, draws, writes the trace) under the loop's error trap, so that Retry
// repeats this statement only: what the line did before it is not done
// twice. What fails outside such a statement has done nothing that the
// line would do twice, and Retry runs the whole line again.
template <class F>
void Fpl_Schritt(F&& f)
{
    for (;;) {
        try {
            f();
            return;
        } catch (const vb::VbError& fehler) {
            Fpl_Schritt_Melden(fehler);
        }
    }
}

enum class FplAnzeige {
    Normal,     // the run-message line only while every line is shown
    Erzwungen,  // the run-message line in any case
    Ruhig,      // as with every-line display off: a forced line is cleared
};

// The display-and-trace step with Fpl_AnzText.
void Fpl_Zeigen(FplAnzeige art = FplAnzeige::Normal);
// The trace note: "* " and Fpl_AnzText, when the slot is traced.
void Fpl_Notiz();
// The "Definition (n) nicht vorhanden" note after the line's own record.
void Fpl_Nicht_Vorhanden(long long n, bool zeigen = true);
// A contact number with no record, so no contact is placed there: one
// between the end of the contact tables and the layout's highest contact
// number (65 .. 72 in a layout of 72), which a schedule names as written, and
// one a line names (vonZeile) that was compiled before the highest contact
// was lowered. A SET variable's number past the tables stays a fault.
bool Fpl_Kontakt_Ohne_Satz(int16_t c, bool vonZeile);
// The visit ends on the same line (executed again at the next visit).
void Fpl_Bleiben();
// Lets pending window events run once.
void Fpl_Ereignisse();
// Colours of the schedule-name label by slot state.
inline constexpr uint32_t FplFarbe_Grau = 0xC0C0C0;
inline constexpr uint32_t FplFarbe_Blau = 0xFF0000;
inline constexpr uint32_t FplFarbe_Schwarz = 0x000000;
// The name label takes the colour when the selector shows the slot.
void Fpl_Label_Farbe(int Slot, uint32_t Farbe);

// The slot being executed.
Fpl_Satz& Fpl_Akt();

// Trace file.
bool Fpl_Trace_Oeffnen();     // false: the user cancelled
void Fpl_Trace_Zeile();
void Fpl_Trace_Kommentar();
void Fpl_Trace_Schliessen_Ende();
QString Fpl_Modellzeit_Text();

// Run-time blocks, by command letter.
void Fpl_Ablauf_Ausfuehren(const FplZeile_Satz& z);    // ! U E G R V W
void Fpl_Lok_Ausfuehren(const FplZeile_Satz& z);       // L C
void Fpl_Verzoegerung_Ausfuehren(const FplZeile_Satz& z); // Z P
void Fpl_Kontakt_Ausfuehren(const FplZeile_Satz& z);   // B K H
void Fpl_Bedingung_Ausfuehren();                       // F (the chain)
void Fpl_Magnet_Ausfuehren(const FplZeile_Satz& z);    // M S A D
void Fpl_FSt_Ausfuehren(const FplZeile_Satz& z);       // X Y
void Fpl_Zufall_Ausfuehren(FplZeile_Satz& z);          // I Q
void Fpl_Uhr_Ausfuehren(const FplZeile_Satz& z);       // T
void Fpl_Laden_Ausfuehren(const FplZeile_Satz& z);     // N
void Fpl_Bedienung_Ausfuehren(const FplZeile_Satz& z); // /

// Folds one result into the condition chain and reads the line's connector.
void Fpl_Bedingung(int16_t& Ergebnis, int16_t& Weiter);

} // namespace kvl
