#pragma once
// Ending the program at once, after an error report that was answered with
// neither Retry nor Ignore where the routine cannot go on (start-up, opening
// the trace files).

namespace kvl {

// The exit status of a program ended this way: a failure, so that scripts
// starting the program see it.
inline constexpr int Abbruch_Status = 1;

// The status the process ends with through the default Prozess_Beenden:
// Abbruch_Status unless a normal end set 0.
int& Prozess_Status();

// Closes every open file (so the traces keep their last lines) and ends the
// process through the Prozess_Beenden hook.
void Programm_Beenden();

} // namespace kvl
