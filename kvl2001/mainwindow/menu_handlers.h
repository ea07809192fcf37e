#pragma once
// The main window's menu arrays each have one click handler that gets the
// item's index; menus, tool bars, keys and the command line call the same
// handlers. A handler is registered with the items whose action it builds:
// only those can be chosen in the view, so no item pretends to work before
// its command exists.

#include <QString>
#include <functional>
#include <initializer_list>

namespace kvl {

using MenuHandler = std::function<void(int index)>;

// Registers the click handler of a menu array (by its name, "OptMen") and
// the indexes it acts on. The tool bars' buttons ("tbAllg", "tbAufb", by
// button number) and the window-position buttons ("sevBildPos") register
// the same way.
void Menue_Handler_Setzen(const QString& array, MenuHandler handler, std::initializer_list<int> indexes);
// Whether item index of the array has a built action (a registered handler
// index, or an item that shows a registered window).
bool Menue_Aktion_Gebaut(const QString& array, int index);
// Runs the array's click handler with the index (nothing without one).
void Menue_Klick(const QString& array, int index);

// The options menu, items 0 (language) and 2 (tool tips on/off).
void frmKVL_OptMen_Click(int index);

// Registers the handlers built so far and connects each menu item's click
// to its array's handler.
void Menues_Verbinden();

} // namespace kvl
