#pragma once
// The automatic start from the command line: "CHKP" resumes from the check
// point, any other text NAME opens NAME.kvl, its schedules, NAME.sfp and
// the numbered NAME1.sfp, NAME2.sfp ... .

namespace kvl {

void AutoStart();

} // namespace kvl
