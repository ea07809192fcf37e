#pragma once
// One CV read of the decoder window through the link, noting whether a
// value came (a "no data" report is no value).

namespace kvl {

// Reads CV cv; true when its value came, which marks the CV as known in
// this opening.
bool CV_Lesen_Merken(int cv);

} // namespace kvl
