#pragma once
// A started program for the service tests: fresh globals and windows, the
// services connected, Initialize run as at program start on a fixed machine,
// the German texts filled, a scripted UI, a manual clock at 25.12.2004
// 13:05:07.5 and the user data folder in a temporary folder.

#include "support/fixed_environment.h"
#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_table.h"
#include "platform/scripted_ui_port.h"
#include "platform/vb_clock.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>

// Readable QStrings in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kvl::testing {

inline void resetAll()
{
    vb::files().abandonAll();
    installHilfeAnzeige(nullptr);
    resetGlobals();
    resetForms();
    Texte_Zuruecksetzen();
    resetCoreHooks();
    resetDiensteHooks();
    resetDiensteDaten();
    setStartEnvironment(fixedEnvironment());
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataHome.isValid());
        oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        resetAll();
        vb::files().setPrintDecimalPoint(u'.');
        connectServices();
        diensteHooks().Prozess_Beenden = [this] { ++programEnds; };
        int16_t mode = 0;
        Initialize(mode);
        Texte_Deutsch();
        port.clearRecord();
    }
    void TearDown() override
    {
        resetAll();
        if (oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldDataHome);
        EXPECT_EQ(port.unmet(), QString());
        EXPECT_TRUE(port.failures().isEmpty()) << port.failures().join(u'\n').toStdString();
    }

    // The bytes of a file of the user data folder.
    QByteArray dataFile(const QString& name) const
    {
        QFile f(dataHome.path() + QStringLiteral("/KVL2001/") + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dataHome;
    QByteArray oldDataHome;
    vb::ScriptedUiPort port;
    vb::ScopedUi usePort{port};
    vb::ScopedManualClock clock{QDateTime(QDate(2004, 12, 25), QTime(13, 5, 7, 500))};
    int programEnds = 0;
};

} // namespace kvl::testing
