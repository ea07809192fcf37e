#pragma once
// A freshly started editor for each test: new module state and windows, the
// scripted UI port, a temporary settings folder, German texts.

#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/start.h"
#include "platform/scripted_ui_port.h"
#include "platform/vb_settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class KvlEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vb::setSettingsFolder(settings.path());
        kvledit::Glob_Neu();
        kvledit::Fenster_Neu();
        kvledit::UI() = {};
        kvledit::Form_Load();
    }
    void TearDown() override
    {
        EXPECT_EQ(port.unmet(), QString());
        vb::setSettingsFolder({});
    }
    static QString& zeile(int r) { return kvledit::Glob().Zeilen_Tab[r]; }

    QTemporaryDir settings;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
};
