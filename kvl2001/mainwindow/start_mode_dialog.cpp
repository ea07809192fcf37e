/*
 * Asks how a layout is to be started and leaves the answer as one letter in the global Startmodus.
 * Startmodus_Fragen loads the window, whose load handler fills the captions and preselects option
 * 0, and then shows it modally; the OK handler turns the checked option into the letter and
 * unloads the window. The window reaches these handlers only after LaDat_Verbinden has connected
 * them.
 */
#include "kvl2001/mainwindow/start_mode_dialog.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"

#include <algorithm>

namespace kvl {

namespace {

constexpr int16_t kEnter = 13;
constexpr int16_t kSpace = 32;

// The layout's name in the caption: whole up to 12 characters, else from
// its last path separator on (or its last 12 characters) after "... ". Names
// from this system's dialogs use "/", names in the stored form "\\".
QString titelName(const QString& datei)
{
    if (datei.size() <= 12)
        return datei;
    // lastIndexOf gives -1 for a missing separator, so the larger result is the last separator of
    // either kind and is negative only when there is none. The separator stays in the text:
    // "C:\kvl\bahnhof.dat" gives "... \bahnhof.dat".
    const qsizetype strich = std::max(datei.lastIndexOf(QLatin1Char('\\')), datei.lastIndexOf(QLatin1Char('/')));
    return QStringLiteral("... ") + (strich >= 0 ? datei.mid(strich) : datei.right(12));
}

void optionWaehlen(int index)
{
    // Checking one option and clearing the other two in the same pass keeps exactly one checked,
    // which the OK handler relies on.
    FrmLaDat& w = frmLaDat();
    for (int i = 0; i <= 2; ++i)
        w.sevoptStart[i].setChecked(i == index);
}

} // namespace

void frmLaDat_Load()
{
    FrmLaDat& w = frmLaDat();
    const Texte& t = Txt();
    HilfeID_Zuweisen(w, 1, 15);
    w.sevoptStart[0].setCaption(t.Start_mit_letztem_Status);
    w.sevoptStart[1].setCaption(t.Start_mit_Grundstellung);
    w.sevoptStart[2].setCaption(t.Start_mit_Daten_Aenderung);
    w.sevOK.setCaption(QStringLiteral("     ") + t.Weiter);
    w.setCaption(t.Laden_starten + titelName(D().LadeDatei));
    optionWaehlen(0);
}

void frmLaDat_sevOK_Click()
{
    FrmLaDat& w = frmLaDat();
    auto& g = G();
    if (w.sevoptStart[0].checked())
        g.Startmodus = QStringLiteral("L");
    else if (w.sevoptStart[1].checked())
        g.Startmodus = QStringLiteral("G");
    else
        g.Startmodus = QStringLiteral("D");
    frmKVL().setMousePointer(vbDefault);
    w.unload();
}

void frmLaDat_sevOK_KeyDown(int16_t& KeyCode, int16_t&)
{
    if (KeyCode == kEnter) {
        frmLaDat_sevOK_Click();
        KeyCode = 0; // pressed once: the button's own press of Enter does not follow
    } else if (KeyCode != kSpace)
        vb::Beep();
}

void frmLaDat_KeyDown(int16_t& KeyCode, int16_t&)
{
    Hilfe_Taste(frmLaDat(), KeyCode);
}

void Startmodus_Fragen()
{
    FrmLaDat& w = frmLaDat();
    w.load();
    w.setVisible(true);
    vb::ui().showModal(w.name());
    // The OK handler has already unloaded the window. One that is still loaded was left without
    // OK, and then this dialog has written nothing to Startmodus.
    if (w.loaded())
        w.unload();
}

void LaDat_Verbinden()
{
    FrmLaDat& w = frmLaDat();
    w.onLoad = frmLaDat_Load;
    w.onUnload = [] { Hilfe_Schliessen(); };
    w.sevOK.onClick(frmLaDat_sevOK_Click);
    w.sevOK.events.KeyDown = frmLaDat_sevOK_KeyDown;
    w.events.KeyDown = frmLaDat_KeyDown;
    for (int i = 0; i <= 2; ++i)
        w.sevoptStart[i].onClick([i] { optionWaehlen(i); });
}

} // namespace kvl
