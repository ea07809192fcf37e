#pragma once
// Default of the sound table.

namespace kvl {

// Every entry 0 .. MaxWav free: number and position 0, texts empty.
void Ton_Init();

} // namespace kvl
