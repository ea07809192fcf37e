#include "kvl2001/mainwindow/auto_start.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/keys.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/menu_handlers.h"
#include "kvl2001/mainwindow/open_menu.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/services/found_file.h"
#include "kvl2001/services/service_data.h"
#include "platform/rare32.h"

#include <QTimer>

namespace kvl {

namespace {

// Whether the file is there. A name matching several files in other cases
// counts as missing, but the user is told (53) why nothing was opened.
bool da(const QString& datei)
{
    const auto gefunden = foundFile(datei, G().Antwort);
    return gefunden && vb::Exist(*gefunden) != 0;
}

void pruefpunkt()
{
    auto& g = G();
    // Without the check-point reader the keyword does nothing.
    if (!Menue_Aktion_Gebaut(QStringLiteral("chkpMen"), 0))
        return;
    Menue_Klick(QStringLiteral("chkpMen"), 0);
    if (auto& h = mainWindowHooks().DoEvents)
        h();
    int16_t f4 = 115;
    int16_t shift = 0;
    Tasten_Befehl(f4, shift);
    // Schedules were running when slot 1 has a file and the restored current
    // line is not 0. The interpreter runs until its schedules end: pressed
    // here, inside the start-up, it would keep the main window hidden behind
    // the splash window all that time. The button is pressed from the event
    // loop once the start-up has shown the window (Fahrplaene_Fortsetzen).
    if (g.Fpl_Dateien.ubound() >= 1 && !g.Fpl_Dateien(1).trimmed().isEmpty() && FL().Fpl_AktZeile[0] != 0)
        HF().Fpl_Nach_Start = -1;
}

} // namespace

void Fahrplaene_Fortsetzen()
{
    if (HF().Fpl_Nach_Start != -1)
        return;
    QTimer::singleShot(0, [] {
        // Gone when the windows' state was renewed meanwhile.
        if (HF().Fpl_Nach_Start != -1)
            return;
        HF().Fpl_Nach_Start = 0;
        frmKVL().picFpl.click();
    });
}

void AutoStart()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    FrmKVL_Daten& hf = HF();
    const QString name = hf.Startparameter;
    if (name.isEmpty())
        return;
    if (name == QLatin1String("CHKP")) {
        pruefpunkt();
        return;
    }
    if (da(name + QStringLiteral(".kvl")))
        D().LadeDatei = name + QStringLiteral(".kvl");
    if (D().LadeDatei.isEmpty() || !da(D().LadeDatei))
        return;
    hf.Ladequelle = QStringLiteral("C");
    frmKVL_EinlMen_Click(0);
    frmKVL_EinlMen_Click(1);

    bool beschriftet = false;
    int erster = 1;
    const auto fplName = [&](int slot, const QString& text) {
        if (slot >= 0 && slot <= g.Fpl_Namen.ubound())
            g.Fpl_Namen(slot) = text;
    };
    if (da(name + QStringLiteral(".sfp"))) {
        hf.Fpl_Platz = 1;
        hf.Ladequelle = QStringLiteral("C");
        D().LadeDatei = name + QStringLiteral(".sfp");
        frmKVL_EinlMen_Click(2);
        f.lblFplName.setCaption(QStringLiteral(" 1: ") + name);
        fplName(1, name);
        beschriftet = true;
        erster = 2;
    }
    if (name.size() < 8) {
        for (int n = erster; n <= g.AnzFpl; ++n) {
            const QString d = QString::number(n);
            const QString datei = name + d + QStringLiteral(".sfp");
            if (!da(datei))
                continue;
            hf.Fpl_Platz = static_cast<int16_t>(n);
            D().LadeDatei = datei;
            int16_t slot = static_cast<int16_t>(n);
            int16_t antwort = 0;
            Datei_Einlesen(1, slot, antwort);
            if (n == 1) {
                f.lblFplName.setCaption(QStringLiteral(" 1: ") + name + QStringLiteral("1"));
                beschriftet = true;
            }
            fplName(n, name + d);
        }
    }
    if (beschriftet && f.lblFplName.caption().size() > 22)
        f.lblFplName.setCaption(f.lblFplName.caption().left(20) + QStringLiteral(".."));
    hf.Ladequelle = QStringLiteral(" ");
}

} // namespace kvl
