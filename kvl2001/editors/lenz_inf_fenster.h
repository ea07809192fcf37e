#pragma once
// The XpressNet information window frmLenzInf: on loading it shows what the
// receiver knows of the station, asks the station for its software version
// and its state and shows the answers that came meanwhile. The receiver
// shows and hides the state indicators while the window is open.

#include <QWidget>
#include <functional>

namespace kvl {

// Completes the window's events; call once the forms exist.
void frmLenzInf_Fenster_Verbinden();
// The system-data item: loads the window when needed and activates it.
void LenzInf_Zeigen(bool modal);
void frmLenzInf_Load();
void sevLenzOK_Click();
// The view made when the window is loaded (none: headless).
void LenzInf_Ansicht_Setzen(std::function<QWidget*()> fabrik);

} // namespace kvl
