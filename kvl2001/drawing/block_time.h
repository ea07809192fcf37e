#pragma once
// The contact block time: the time of day (seconds since midnight of the
// platform timer) until which a contact that reported briefly still counts as
// occupied. The drawing and the run-time engine decide with this one helper
// whether a block has run out.

namespace kvl {

// Block-time ends from this value up are lock marks of an accessory lock,
// never times: such a block never runs out.
inline constexpr float Sperrmarke_Ab = 88888.0f;

// True when the block that ends at `ende` has run out. An end of 0 (or less)
// means no block. Otherwise the shared time rule decides (Zeit_Erreicht): the
// clock has passed the end, round midnight, by less than half a day; an end
// set as "now + block time" shortly before midnight (past 86400) runs out
// shortly after midnight. The cycle clears ends that lie more than an hour
// behind, so an old end is never taken for one still to come. The run-time
// cycle asks at the time it read at its start (jetzt); everyone else at the
// clock as it reads now.
bool Sperrzeit_Abgelaufen(float ende, float jetzt);
bool Sperrzeit_Abgelaufen(float ende);

} // namespace kvl
