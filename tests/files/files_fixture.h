#pragma once
// A started program for the layout-file tests: fresh globals and windows,
// the services connected, Initialize run on a fixed machine, German texts, a
// scripted UI, a manual clock, the user data folder and the layout files in
// temporary folders. Helpers write and read whole layouts and single section
// bodies.

#include "support/fixed_environment.h"
#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/files/sections.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/services/connect_services.h"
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
#include <functional>

namespace kvl::testing {

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// The first line in which two texts differ, both versions, for messages.
inline std::string firstDifference(const QByteArray& a, const QByteArray& b)
{
    const QList<QByteArray> la = a.split('\n');
    const QList<QByteArray> lb = b.split('\n');
    for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i) {
        const QByteArray x = i < la.size() ? la[i] : QByteArray("<none>");
        const QByteArray y = i < lb.size() ? lb[i] : QByteArray("<none>");
        if (x != y)
            return "line " + std::to_string(i + 1) + ":\n  " + x.toStdString() + "\n  " + y.toStdString();
    }
    return "same";
}

// Text in the file's code page (the tests write umlauts as UTF-8 literals).
QByteArray ansi(const QString& text);

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataHome.isValid());
        ASSERT_TRUE(dir.isValid());
        oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        start();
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

    static void resetAll()
    {
        vb::files().abandonAll();
        vb::files().setSaveDevice({});
        resetGlobals();
        resetForms();
        Texte_Zuruecksetzen();
        resetCoreHooks();
        resetDiensteHooks();
        resetDiensteDaten();
        resetDateiDaten();
        resetFilesHooks();
        setStartEnvironment(fixedEnvironment());
    }

    // The program as it is after start-up, no layout present.
    void start()
    {
        resetAll();
        vb::files().setPrintDecimalPoint(u'.');
        connectServices();
        diensteHooks().Prozess_Beenden = [] {};
        int16_t mode = 0;
        Initialize(mode);
        Texte_Deutsch();
        port.clearRecord();
    }

    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    // Writes the layout to a file as a save does, without its trap.
    void writeLayout(const QString& file)
    {
        vb::files().open(file, vb::OpenMode::Output, 1);
        Anlage_Schreiben();
        vb::files().close(1);
    }

    // Reads a layout file as the loader does, without its trap: the result,
    // and the run-time error number in *error (0 for none).
    int16_t readLayout(const QString& file, int* error = nullptr, int16_t flag = 0)
    {
        int16_t result = -1;
        int number = 0;
        vb::files().open(file, vb::OpenMode::Input, 1);
        try {
            Anlage_Einlesen(result, flag, FD().Fehler_Zeile);
        } catch (const vb::VbError& e) {
            number = e.number();
        }
        vb::files().close(1);
        if (error)
            *error = number;
        else
            EXPECT_EQ(number, 0) << "run-time error while reading";
        return result;
    }

    // Runs a section routine on a file holding body as file number 1; the
    // run-time error number, 0 when none.
    int section(const QByteArray& body, const std::function<void(int16_t&)>& routine)
    {
        const QString file = path(QStringLiteral("section.txt"));
        writeBytes(file, body);
        vb::files().open(file, vb::OpenMode::Input, 1);
        int number = 0;
        try {
            int16_t nr = 1;
            routine(nr);
        } catch (const vb::VbError& e) {
            number = e.number();
        }
        vb::files().close(1);
        return number;
    }

    // What a section writer writes.
    QByteArray written(const std::function<void(int16_t&)>& routine)
    {
        const QString file = path(QStringLiteral("written.txt"));
        vb::files().open(file, vb::OpenMode::Output, 1);
        int16_t nr = 1;
        routine(nr);
        vb::files().close(1);
        return readBytes(file);
    }

    QTemporaryDir dataHome;
    QTemporaryDir dir;
    QByteArray oldDataHome;
    vb::ScriptedUiPort port;
    vb::ScopedUi usePort{port};
    vb::ScopedManualClock clock{QDateTime(QDate(2004, 12, 25), QTime(13, 5, 7, 500))};
};

} // namespace kvl::testing
