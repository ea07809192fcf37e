#pragma once
// The error-trace line of a job that found its table full.

#include <QString>
#include <cstdint>

namespace kvl {

// "<clock> Auftragstabelle voll: <table>  Nr= <n>  Zeit= <due time>", while
// the error trace is on.
void Auftrag_Tabelle_Voll(const QString& Tabelle, int16_t Nr, float Zeit);

} // namespace kvl
