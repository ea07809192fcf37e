#pragma once
// The layout tool's check-point entry: write a check point from the layout
// read and a scripted run state, or read one and dump the tables.

#include <QStringList>
#include <QTextStream>

namespace kvl::tools {

// Run state items "loco:<n>,<speed>,<direction>", "slot:<n>,<status>,<line>",
// "image:<hex bytes>"; false on a malformed item.
bool applyRunState(const QStringList& items, QTextStream& err);

// Writes KVL2001.CHK in the user data folder; prints "checkpoint <path>".
void writeCheckpoint(QTextStream& out);

// Reads KVL2001.CHK and prints the tables; the exit code (0 read, 1 refused
// or a run-time error).
int readCheckpoint(QTextStream& out);

} // namespace kvl::tools
