#pragma once
// The print window frmDru: topic buttons with their data tests, the font
// choice, the print job with its notes, the page header Seiten_Kopf and the
// printer font kept while the window is open.

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace kvl {

// What a job and the window keep: the topic of the running job, the printer
// font saved at the latest activation.
struct DruckDaten {
    int16_t Druck_Thema = 0;
    QString DruckSchrift_Name;
    int32_t DruckSchrift_Groesse = 0;
};
DruckDaten& DD();
void resetDruckDaten();

// Whether topic k has data to print (the slot of topic 10 is n).
bool Thema_Vorhanden(int k, int16_t n = 1);

// The page header of topic t, page p, schedule slot s; leaves underline on.
void Seiten_Kopf(int16_t& t, int16_t& p, int16_t& s);

void frmDru_Load();
void frmDru_Activate();
void frmDru_Unload();
void frmDru_KeyDown(int16_t& KeyCode);
void picDruTyp_Click(int Index);
void sevDruAkt_Click();
void sevDruEx_Click();
void sevSchrift_Click();

// Shows the window (menu, tool-bar button).
void Dru_Zeigen();
void Dru_Ansicht_Setzen(std::function<QWidget*()> fabrik);

} // namespace kvl
