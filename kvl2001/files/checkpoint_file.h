#pragma once
// The check point: a snapshot of the running operation in KVL2001.CHK (the
// user data folder), written block by block with file number 4 through the
// layout file's section writers, and read back at a later start.

#include <QString>
#include <cstdint>

namespace kvl {

// The full name of the check-point file.
QString Checkpoint_Datei();

// Writes the check point. Traps its own errors: the report names the block
// being written; Retry starts the whole file again, Cancel drops the
// unfinished file and keeps the last complete one.
void Checkpoint_Schreiben();

// Reads the check point into the tables. A file that does not match ends
// the program through Checkpoint_Fehler; a run-time error (missing file, an
// early end, a value that does not fit) goes to the caller's trap, and so
// does a contact above the highest one, as the load error (26013) whose
// description is the message's text.
void Checkpoint_Lesen();

// Reports message 26002 with the expected and found values and the detail
// and ends the program. Should the process end return (tests), the
// routine that called the reader ends there too.
[[noreturn]] void Checkpoint_Fehler(const QString& erwartet, const QString& gefunden, const QString& detail);

} // namespace kvl
