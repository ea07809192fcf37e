#pragma once
// The DIMAX system-data window frmDxInf as a window: captions, help, the
// status row on activation, its button; modeless and kept on top. The
// receiver's share (reports on and off, the values) is the link's.

#include <QWidget>
#include <functional>

namespace kvl {

// Completes the window's events; call after the DIMAX receiver is connected.
void frmDxInf_Fenster_Verbinden();
// The data-menu item: loads the window when needed and activates it.
void DxInf_Zeigen(bool modal);
void sevDxOK_Click();
// The view made when the window is shown (none: headless).
void DxInf_Ansicht_Setzen(std::function<QWidget*()> fabrik);

} // namespace kvl
