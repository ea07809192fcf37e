#pragma once
// The file menu's "Open" submenu: a layout file (with its start-mode
// question), the schedules a layout names, one schedule into a slot, and a
// background picture.

#include <QString>
#include <optional>

namespace kvl {

// 0 layout, 1 the layout's schedules, 2 one schedule, 4 picture; any
// other index does nothing.
void frmKVL_EinlMen_Click(int Index);

// The main window's open dialog: title " Öffnen  >>> <kind> <<<", the
// filter, the file pattern and folder; nothing when cancelled.
std::optional<QString> Oeffnen_Dialog(const QString& art, const QString& filter, const QString& muster,
                                      const QString& ordner);

} // namespace kvl
