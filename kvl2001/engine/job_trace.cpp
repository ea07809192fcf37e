/*
 * Writes one line to the error-trace file for a job that found no free row; does nothing unless
 * TraceError is -1 and the trace channel is open.
 */
#include "kvl2001/engine/job_trace.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/services/trace_files.h"
#include "platform/file_channel.h"
#include "platform/file_table.h"
#include "platform/vb_clock.h"

namespace kvl {

void Auftrag_Tabelle_Voll(const QString& Tabelle, int16_t Nr, float Zeit)
{
    if (G().TraceError != -1 || !vb::files().isOpen(TraceErrorDateiNr))
        return;
    vb::file(TraceErrorDateiNr)
        .print(vb::Timer(), QStringLiteral(" Auftragstabelle voll: "), Tabelle, QStringLiteral("  Nr="), Nr,
               QStringLiteral(" Zeit="), Zeit);
}

} // namespace kvl
