#pragma once
// Ground of the settings-window tests: the program's hooks connected as it
// connects them, fresh tables with German texts, a scripted UI port.

#include "kvl2001/app/kvl2001_app.h"
#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/editors/lokv_dialog.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/settings/einst_dialog.h"
#include "kvl2001/texts/texts.h"
#include "platform/scripted_ui_port.h"

#include <gtest/gtest.h>

namespace kvl::settings_test {

using namespace Qt::Literals::StringLiterals;

class SettingsTest : public ::testing::Test {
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

    // The dialog as options item 4 shows it, without the modal wait.
    static FrmEinst& oeffnen()
    {
        frmEinst_Laden();
        FrmEinst& f = frmEinst();
        f.show();
        f.activate();
        return f;
    }

    // Types a text over the box's selected text, one key at a time: the
    // first key replaces the text, each further key is appended.
    static void tippen(vb::Control& box, const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i)
            box.setText(i == 0 ? QString(text.at(0)) : box.text() + text.at(i));
    }

    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
};

} // namespace kvl::settings_test
