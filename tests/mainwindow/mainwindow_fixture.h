#pragma once
// Every main-window test starts from fresh globals, texts, windows and hooks,
// on a screen of known size, with the start-up's hooks connected as the
// program connects them (no command line; the tests' print environment has
// no printer unless a test sets one up).

#include "kvl2001/app/kvl2001_app.h"
#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/layout.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/menu_handlers.h"
#include "kvl2001/mainwindow/start_up.h"
#include "kvl2001/texts/texts.h"
#include "platform/scripted_ui_port.h"
#include "platform/ui/qt_ui_port.h"
#include "platform/vb_settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kvl::test {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recent-file lists go to a store of the test's own.
        vb::setSettingsFolder(einstellungen.path());
        resetGlobals();
        resetCoreHooks();
        Texte_Zuruecksetzen();
        resetForms();
        resetMainWindowHooks();
        setScreen(1280, 1024);
        KVL2001_Verbinden(QString());
        mainWindowHooks().DoEvents = [] {};
        programmEnden = 0;
        coreHooks().Programm_Beenden = [this] { ++programmEnden; };
    }

    void TearDown() override
    {
        resetMainWindowHooks();
        resetCoreHooks();
        vb::setSettingsFolder(QString());
    }

    static void setScreen(int widthPx, int heightPx)
    {
        StartEnvironment env;
        env.screenWidthPx = widthPx;
        env.screenHeightPx = heightPx;
        setStartEnvironment(env);
    }

    // The start order as the program runs it.
    void starten() { Programm_Starten(); }

    // The program's views registered with a Qt port, as the program does,
    // without making it the port the test answers through.
    static void ansichtenAnmelden(vb::QtUiPort& port)
    {
        vb::UiPort* vorher = vb::installUi(nullptr);
        KVL2001_Ansichten_Anmelden(port);
        vb::installUi(vorher);
    }

    int programmEnden = 0;
    QTemporaryDir einstellungen;
};

} // namespace kvl::test
