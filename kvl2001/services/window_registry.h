#pragma once
// Windows that later parts of the program bring (editors, information
// windows, dialogs) are shown by name: the menus, tool bars and keys that
// show one call Fenster_Zeigen, the window's own code registers how it is
// shown. An item or button that shows a window counts as built once the
// window is registered, so nothing can be chosen before its window exists.

#include <QString>
#include <functional>

namespace kvl {

// Shows the window; modal says whether the caller waits until it is closed.
using FensterRoutine = std::function<void(bool modal)>;

// Registers (or replaces) how the named window ("frmLokV") is shown.
void Fenster_Anmelden(const QString& name, FensterRoutine routine);
bool Fenster_Angemeldet(const QString& name);
// Shows the named window; returns false (and shows nothing) when no window
// of that name is registered.
bool Fenster_Zeigen(const QString& name, bool modal);

// Records that item index of a menu array ("OptMen") or tool bar shows the
// named window; Menue_Aktion_Gebaut treats it as built once the window is
// registered.
void Menue_Fenster_Zuordnen(const QString& array, int index, const QString& name);
// Whether the item shows a window that is registered.
bool Menue_Fenster_Angemeldet(const QString& array, int index);

// Calls the observer after each registration (views refresh the items that
// show windows); the id ends the observation.
int Fenster_Beobachten(std::function<void()> observer);
void Fenster_Beobachten_Ende(int id);

} // namespace kvl
