#pragma once
// Ground of the editor tests: the program's hooks connected as it connects
// them, freshly initialised tables with German texts, a scripted UI, and a
// few helpers that put contacts, locos and accessories into the tables.

#include "kvl2001/app/kvl2001_app.h"
#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/editors/kont_dialog.h"
#include "kvl2001/editors/lokv_dialog.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"
#include "platform/scripted_ui_port.h"

#include <gtest/gtest.h>

namespace kvl::editors_test {

using namespace Qt::Literals::StringLiterals;

class EditorsTest : public ::testing::Test {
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
        port.clearRecord();
    }

    void TearDown() override
    {
        zuruecksetzen();
        EXPECT_EQ(port.unmet(), QString());
        EXPECT_TRUE(port.failures().isEmpty()) << port.failures().join(u'\n').toStdString();
    }

    static void zuruecksetzen()
    {
        // A dialog view goes before the state it shows.
        LokV_Ansicht_Setzen({});
        resetGlobals();
        resetForms();
        resetCoreHooks();
        resetDiensteHooks();
        resetMainWindowHooks();
        resetTransferVars();
        resetEditorDaten();
        resetEditorHooks();
        Texte_Zuruecksetzen();
        Fokus_Vergessen();
    }

    // A placed contact track (straight, facing right, free).
    static Kont_Satz& kontakt(int n, int16_t art = 3, int32_t x = 80, int32_t y = 40)
    {
        Kont_Satz& k = G().Kont_Tab(n);
        k.Art = art;
        k.X = x;
        k.Y = y;
        k.Typ = 13;
        k.Richtung = 3;
        k.Laenge = 2;
        k.I_St = 2;
        k.Stat = 2;
        k.KontArt = 3;
        k.AutoFrei = -1;
        k.Sperrzeit = 5;
        for (int i = 1; i <= 5; ++i)
            k.SpezLok(i) = -1;
        k.Loco = -1;
        for (Kont_Aktion* a : {&k.Belegt, &k.Frei}) {
            a->FStNr1 = -1;
            a->FStNr2 = -1;
            a->MagArtikel = -1;
            a->LokNr = -1;
            a->Licht = -1;
            a->Funktion = -99;
        }
        return k;
    }

    static Lok_Satz& lok(int n, int16_t stufen = 14, int16_t maxStufe = 14)
    {
        Lok_Satz& l = G().Lok_Tab(n);
        l.Definiert = -1;
        l.Fahrstufen = stufen;
        l.MaxStufe = maxStufe;
        l.AnzFkt = 4;
        return l;
    }

    // The dialog as an opener shows it (without the modal wait).
    static FrmKont& oeffnen(int16_t kontNr)
    {
        ED().Akt_KontNr = kontNr;
        frmKont_Laden();
        FrmKont& f = frmKont();
        f.show();
        f.activate();
        return f;
    }

    // A new contact placed on the diagram: kind 3 facing right, 2 long.
    static FrmKont& neuOeffnen()
    {
        auto& g = G();
        g.Aufbau_Art = 3;
        g.Sym_Richtung = 3;
        g.Palette_Index = 13;
        ZG().Sym_PosX = 120;
        ZG().Sym_PosY = 64;
        ZG().Kont_Laenge = 2;
        return oeffnen(0);
    }

    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
};

} // namespace kvl::editors_test
