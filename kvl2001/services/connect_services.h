#pragma once
// Connects the central services to the hooks the core declares: the core's
// Anlage_Neu (start-up step), central error handler (the full start's trap
// and every other trap that reports through the core), program end, and the
// job writers' error box. The program calls it once at start, before
// Initialize.

namespace kvl {

void connectServices();

} // namespace kvl
