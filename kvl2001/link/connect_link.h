#pragma once

namespace kvl {

// Connects the link to the services below it: the interface restart of the
// error handler, the P50X queue counts of the in/out trace and the link's
// part of the run-state reset. Called once at program start.
void connectLink();

} // namespace kvl
