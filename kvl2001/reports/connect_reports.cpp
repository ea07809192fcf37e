#include "kvl2001/reports/connect_reports.h"

#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/forms/frm_dru.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/reports/anz_ansicht.h"
#include "kvl2001/reports/anz_fenster.h"
#include "kvl2001/reports/dru_ansicht.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/services/window_registry.h"
#include "platform/ui/key_owner.h"

#include <QCoreApplication>

namespace kvl {

void Berichte_Verbinden()
{
    MainWindowHooks& h = mainWindowHooks();
    Drucker& d = drucker();
    // The printer starts with the default printer's font, asked for at its
    // first use; the program end gives that font back through Drucker_Schrift_Setzen.
    h.Drucker_Schrift = [start = h.Drucker_Schrift] {
        Drucker& p = drucker();
        if (!p.schriftBekannt() && start) {
            const DruckerSchrift s = start();
            p.setFontName(s.name);
            p.setFontSize(s.size);
        }
        return DruckerSchrift{p.fontName(), static_cast<float>(p.fontSize())};
    };
    h.Drucker_Schrift_Setzen = [](const QString& Name, float Groesse) {
        drucker().setFontName(Name);
        drucker().setFontSize(Groesse);
    };
    // Timer and serial events go on between the sheets of a job; the user's
    // input goes nowhere meanwhile but F9 and the stop button, the off at
    // once (held for a whole job, a speed key would act long after it was
    // typed).
    d.zwischenBlaettern = [] {
        const vb::UserInputDropped weg;
        QCoreApplication::processEvents();
    };
    Fenster_Anmelden(QStringLiteral("frmAnz"), [](bool) { Anz_Zeigen(); });
    Fenster_Anmelden(QStringLiteral("frmDru"), [](bool) { Dru_Zeigen(); });
}

void Berichte_Ansichten_Anmelden()
{
    Anz_Ansicht_Setzen([] { return new AnzAnsicht(frmAnz()); });
    Dru_Ansicht_Setzen([] { return new DruAnsicht(frmDru()); });
}

} // namespace kvl
