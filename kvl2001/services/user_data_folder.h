#pragma once
// The folder of the files the program writes for itself (trace files, the
// check point): $XDG_DATA_HOME/KVL2001, by default ~/.local/share/KVL2001.
// The program folder may not be writable, so they do not live there.

#include <QString>

namespace kvl {

// The folder's path with a trailing "/"; it is created when missing.
QString Benutzerdaten_Ordner();

// The path of a file of that folder.
QString Benutzerdaten_Datei(const QString& name);

} // namespace kvl
