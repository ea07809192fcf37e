#pragma once
// The automatic start from the command line: "CHKP" resumes from the check
// point, any other text NAME opens NAME.kvl, its schedules, NAME.sfp and
// the numbered NAME1.sfp, NAME2.sfp ... .

namespace kvl {

void AutoStart();

// After the start-up has shown the main window: the schedules that a
// check-point start found running go on, started from the event loop (the
// schedule button is pressed there). Nothing when none is pending.
void Fahrplaene_Fortsetzen();

} // namespace kvl
