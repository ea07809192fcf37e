#pragma once
// The file menu: New, Open, Save, End, and the recent-file list.

#include <QString>
#include <cstdint>

namespace kvledit {

inline const QString Reg_Anwendung = QStringLiteral("KVL2001-Editor");
inline const QString Reg_Abschnitt = QStringLiteral("Recent Schedules");

// 1 New, 2 Open, 3 Save, 4 End; other values do nothing.
void menDat_Click(int16_t& Index);
void MyFiles_Click(int16_t Index);
int16_t OnMyFileList(const QString& name);
void GetRecentFiles();
void WriteRecentFiles(const QString& name);
void Dateiname_Abtrennen();

// The window title: the editor's title, and the file while one is loaded.
void Fenstertitel_Setzen();

} // namespace kvledit
