#pragma once
// The contact block time: the time of day (seconds since midnight of the
// platform timer) until which a contact that reported briefly still counts as
// occupied. The drawing and the run-time engine decide with this one helper
// whether a block has run out.

namespace kvl {

// Block-time ends from this value up are lock marks of an accessory lock,
// never times: such a block never runs out.
inline constexpr float Sperrmarke_Ab = 88888.0f;

// True when the block that ends at `ende` has run out at timer value `jetzt`.
// An end of 0 (or less) means no block. An end is set as "now + block time"
// and may lie past 86400 when it was set shortly before midnight; it then
// runs out at ende - 86400 of the next day, not never. Ends below 86400 run
// out when the timer reaches them.
bool Sperrzeit_Abgelaufen(float ende, float jetzt);

// The same at the timer's present value.
bool Sperrzeit_Abgelaufen(float ende);

} // namespace kvl
