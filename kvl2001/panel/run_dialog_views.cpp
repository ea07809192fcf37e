/*
 * Gives run-mode dialogs their shared key and unload handlers, centres them, and keeps a table
 * from window name to view factory and open view. Opening a view deletes the window's old widget
 * before its factory builds the next.
 */
#include "kvl2001/panel/run_dialog_views.h"

#include "kvl2001/core/environment.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/form_state.h"
#include "kvl2001/services/help.h"

#include <QPointer>
#include <QWidget>

#include <map>

namespace kvl {

namespace {

struct Ansicht {
    std::function<QWidget*()> fabrik;
    // Turns null by itself when the widget is destroyed elsewhere, so deleting the old view later
    // cannot hit a dead pointer.
    QPointer<QWidget> offen;
};

std::map<QString, Ansicht>& ansichten()
{
    static std::map<QString, Ansicht> a;
    return a;
}

} // namespace

void Laufdialog_Grundlagen(FormState& fenster)
{
    fenster.onUnload = [] { Hilfe_Schliessen(); };
    fenster.events.KeyDown = [&fenster](int16_t& KeyCode, int16_t&) { Dialog_Taste(fenster, KeyCode); };
}

void Laufdialog_Zentrieren(FormState& fenster)
{
    const StartEnvironment& env = startEnvironment();
    fenster.setLeft((env.screenWidthTwips() - fenster.width()) / 2);
    fenster.setTop((env.screenHeightTwips() - fenster.height()) / 2);
}

void Ansicht_Fabrik_Setzen(const QString& fenster, std::function<QWidget*()> fabrik)
{
    Ansicht& a = ansichten()[fenster];
    delete a.offen.data();
    a.fabrik = std::move(fabrik);
}

void Ansicht_Oeffnen(const QString& fenster)
{
    Ansicht& a = ansichten()[fenster];
    delete a.offen.data();
    if (a.fabrik)
        a.offen = a.fabrik();
}

} // namespace kvl
