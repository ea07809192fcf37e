#pragma once
// The run-time job tables: accessory settings, contact events and loco
// commands filed with a due time (seconds of the day) and worked off by the
// run-time cycle. A row's Zeit says its state:
//   99999      empty; the empty rows form the top of the table, so every scan
//              stops at the first of them;
//   below 0    done or dropped, free for reuse;
//   otherwise  pending, due at Zeit.
// Row 0 is no job: 99999 when nothing is pending, else a time not later than
// the earliest pending due time; writers only ever lower it.

#include "kvl2001/core/records/jobs.h"
#include "platform/vb_error.h"
#include "platform/vb_table.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>

namespace kvl {

inline bool jobRowEmpty(float zeit) { return zeit == EmptyJobTime; }
inline bool jobRowDone(float zeit) { return zeit < 0.0f; }
inline bool jobRowFree(float zeit) { return jobRowEmpty(zeit) || jobRowDone(zeit); }
inline bool jobRowPending(float zeit) { return !jobRowFree(zeit); }

// Lowers row 0 to a new job's due time when that is earlier.
template <class Satz>
void lowerJobRowZero(vb::Table<Satz>& tab, float zeit)
{
    if (tab(0).Zeit > zeit)
        tab(0).Zeit = zeit;
}

// Writes a job into the first free row 1 .. limit (never past the table).
// Returns the row used, or 0 when every row up to the limit is pending and
// the job is dropped.
template <class Satz>
int storeJobRow(vb::Table<Satz>& tab, int limit, const Satz& job)
{
    const int last = std::min(limit, tab.ubound());
    for (int i = 1; i <= last; ++i) {
        if (jobRowFree(tab(i).Zeit)) {
            tab(i) = job;
            return i;
        }
    }
    return 0;
}

// Files one job: row 0 is lowered first, also when the job then finds no room.
template <class Satz>
int fileJob(vb::Table<Satz>& tab, int limit, const Satz& job)
{
    lowerJobRowZero(tab, job.Zeit);
    return storeJobRow(tab, limit, job);
}

// The run-time error box that the writers' traps report to (place tag,
// position, error, answer: 3 Abort, 4 Retry, 5 Ignore). The central error
// handler connects it to Fehler_Box; until then a trapped error goes on to the
// writer's caller unchanged.
using FehlerBoxHook =
    std::function<void(const QString& ort, int16_t position, const vb::VbError& fehler, int16_t& antwort)>;
FehlerBoxHook& jobsFehlerBox();

// Told of a job that found every row taken (table name, contact or
// accessory, due time), so a full table never drops a job unnoticed. The
// engine connects it to a line of the error trace.
using TabelleVollHook = std::function<void(const QString& tabelle, int16_t nr, float zeit)>;
TabelleVollHook& jobsTabelleVoll();

// Files the contact event (contact takes neuStat at zeit) in Zeitauftrag_Tab,
// rows 1 .. Max_KontNr.
void Zeitauftrag_Eintragen(int16_t& kontNr, int16_t& neuStat, float& zeit);

// Files the accessory setting in Schaltauftrag_Tab, rows 1 .. MaxMag.
void Schaltauftrag_Neu(float& zeit, int16_t magNr, int16_t sollStellung, int16_t& zaehlen);

// Recomputes AnzLokAuftrag from MaxLok (6000 above 100 locos, else 60 per
// loco) and empties the used part of Lok_Auftrag_Tab. Does nothing with
// MaxLok 0. Anzeigen and Antwortflag of the rows are left as they are.
void LokAuftrag_Init();

// Empties the used part of Zeitauftrag_Tab (with the waits of Kont_Zusatz of
// the same contacts), Lok_Auftrag_Tab and Schaltauftrag_Tab. Each loop stops
// at the first row that is already empty; a freshly sized table (every Zeit 0)
// is walked to its limit. The switching chain is not touched.
void Auftraege_Init();

} // namespace kvl
