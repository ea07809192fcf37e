#pragma once
// The help menu (help index, information window), the operating-data menu
// (data view, printout, the station's information window) and frmInfo.

#include <QString>
#include <cstdint>

namespace kvl {

// The information window of the selected station ("" for types 1 and 2).
QString Systemdaten_Fenster();

void frmKVL_HilfeMen_Click(int Index);
void frmKVL_DokMen_Click(int Index);

void frmInfo_Load();
void frmInfo_Activate();
void frmInfo_sevIOK_Click();

// Connects frmInfo's events (again after resetForms()).
void Info_Verbinden();

} // namespace kvl
