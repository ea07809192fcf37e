#pragma once
// File names written in schedule lines and stored in slots are Windows paths
// ("C:\ZUEGE\ZUG2.SFP", "ZUG2.SFP"), upper-cased by the loader. They are
// mapped to this system only when a file is opened: backslashes become
// slashes, a relative name lies beside the schedule file that names it, and
// each part of the path is matched without regard to case when the exact
// spelling does not exist.

#include <QString>

namespace kvl {

// Name spelt as a path of this system (slashes, no drive letter), without
// looking at the disk: a path from the root stays one, a relative name
// stays relative.
QString Fpl_Schreibweise(const QString& Name);

// The path to open for Name; Neben is the schedule file whose line names it
// ("" when there is none). When no file matches, the mapped spelling itself.
QString Fpl_Pfad(const QString& Name, const QString& Neben = {});

} // namespace kvl
