#pragma once
// Ending the program at once, after an error report that was answered with
// neither Retry nor Ignore where the routine cannot go on (start-up, opening
// the trace files).

namespace kvl {

// Closes every open file (so the traces keep their last lines) and ends the
// process through the Prozess_Beenden hook.
void Programm_Beenden();

} // namespace kvl
