#pragma once
// Ground of the view and printout tests: the program's hooks connected as it
// connects them, fresh tables with German texts, a scripted UI, and helpers
// that place accessories and contacts.

#include "kvl2001/app/kvl2001_app.h"
#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/reports/anz_fenster.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"
#include "platform/scripted_ui_port.h"

#include <gtest/gtest.h>

namespace kvl::reports_test {

using namespace Qt::Literals::StringLiterals;

class ReportsTest : public ::testing::Test {
public:
    void SetUp() override
    {
        zuruecksetzen();
        StartEnvironment env;
        env.programFolder = QStringLiteral("C:\\KVL2001");
        env.screenWidthPx = 1280;
        env.screenHeightPx = 1024;
        setStartEnvironment(env);
        KVL2001_Verbinden(QString());
        mainWindowHooks().DoEvents = [] {};
        int16_t modus = 0;
        Initialize(modus);
        Texte_Deutsch();
        G().AnlageVorhanden = -1;
    }

    void TearDown() override
    {
        zuruecksetzen();
        EXPECT_EQ(port.unmet(), QString());
    }

    static void zuruecksetzen()
    {
        Anz_Ansicht_Setzen({});
        Dru_Ansicht_Setzen({});
        resetDruckDaten();
        resetDrucker();
        resetGlobals();
        resetForms();
        resetCoreHooks();
        resetDiensteHooks();
        resetMainWindowHooks();
        Texte_Zuruecksetzen();
    }

    static Mag_Satz& magnet(int n, int16_t art, int16_t stellung = 2, int16_t grund = 2)
    {
        Mag_Satz& m = G().Mag_Tab(n);
        m.Art = art;
        m.Typ = 20;
        m.Stellung = stellung;
        m.Grundstellung = grund;
        m.Schaltdauer = 250;
        m.X = 160;
        m.Y = 88;
        return m;
    }

    static Kont_Satz& kontakt(int n, int16_t stat = 2)
    {
        Kont_Satz& k = G().Kont_Tab(n);
        k.Art = 3;
        k.Typ = 12;
        k.Laenge = 2;
        k.I_St = 2;
        k.Stat = stat;
        k.Loco = -1;
        k.X = 60;
        k.Y = 88;
        return k;
    }

    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
};

} // namespace kvl::reports_test
