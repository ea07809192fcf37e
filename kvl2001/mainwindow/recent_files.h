#pragma once
// The two lists of recently used files at the end of the file menu: four
// layouts and four schedules, newest first, kept in the per-user store
// (application "Karvindol 2001"), each file once (by the path the file
// system resolves it to) under the full path the program opened it by. The
// writers change the store and the callers reload the menu's captions from
// it.

#include <QString>
#include <cstdint>

namespace kvl {

void GetRecentFiles();
void GetRecentSchedules();
void WriteRecentFiles(const QString& name);
void WriteRecentSchedules(const QString& name);
// Index 1..4 of the menu item whose caption names the same file as name
// (the same resolved path; for a name of no file the same full path, case
// counting), else -1.
int16_t OnMyFileList(const QString& name);
int16_t OnMyScheduleList(const QString& name);

void frmKVL_MyFiles_Click(int Index);
void frmKVL_MySchedules_Click(int Index);

} // namespace kvl
