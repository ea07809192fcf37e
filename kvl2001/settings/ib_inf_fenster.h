#pragma once
// The P50X station information windows frmIBinf (TWIN-CENTER, Intellibox)
// and frmECInf (EasyControl): captions and help at load, the rows and a
// status request on every activation, the closing button. Modeless and
// kept on top; they change no setting.

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace kvl {

// The window events of both windows.
void frmIBinf_Fenster_Verbinden();
// The data-menu item: loads the window when needed and activates it.
void IBinf_Zeigen(bool modal);
void ECInf_Zeigen(bool modal);
void sevIBOK_Click();
// The views made when a window is loaded (none: headless).
void IBinf_Ansicht_Setzen(std::function<QWidget*()> fabrik);
void ECInf_Ansicht_Setzen(std::function<QWidget*()> fabrik);

// The value rows. An empty result leaves the label as it is.
QString IB_Lokformat_Text(int16_t format, int16_t digSys);
std::optional<QString> IB_Startmodus_Text(int16_t modus);
std::optional<QString> IB_ProgGleis_Text(int16_t modus);
std::optional<QString> IB_Befehlsmodus_Text(int16_t modus, bool easyControl, int16_t digSys);
QString IB_Baud_Text(float baudWert, const QString& baudZahl);

} // namespace kvl
