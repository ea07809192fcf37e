#pragma once
// The user's files come from Windows, where a file name matches in any case:
// a layout names "LOK1.BMP", the folder holds "Lok1.bmp"; the converter
// presets "KVLWIN.ini", the user's file is "KVLWIN.INI". Every file that is
// read, and every test whether one exists, goes through this lookup. Names
// opened for output are never looked up: a file is written as it is named,
// and the program keeps the found name (foundName) of a file it read.

#include <QString>

namespace vb {

// The path to read for this name. A name that exists as written is taken as
// written. Otherwise each part of the path that does not exist is matched
// against its folder's entries without regard to case and the one match is
// taken. When a part matches no entry, or several, the name comes back as
// written, so opening it fails with the name the user gave. several, when
// given, tells whether a part stopped the lookup by matching several entries.
QString inAnyCase(const QString& path, bool* several = nullptr);

// The name to keep for a file opened by a typed or stored name (a command
// line, a dialog, a recent list, a layout or check point naming it): the
// file's own spelling where the name found it in another case, so that a
// save writes back to the file that was read instead of making a second
// one beside it; the name as given when it exists as written or names no
// file. Raises 53 (file not found) when a part of the name matches several
// entries in other cases: which one was meant cannot be told.
QString foundName(const QString& path);

} // namespace vb
