#pragma once
// The converter's tests: a fresh converter (tables, texts, window state)
// started as the window starts it, a scripted UI, the small old files of
// fixtures/ and a temporary folder for new files.

#include "kvlconv/conv_data.h"
#include "kvlconv/conv_run.h"
#include "kvlconv/conv_texts.h"
#include "kvlconv/frm_conv.h"
#include "kvlconv/ini_file.h"
#include "platform/file_table.h"
#include "platform/scripted_ui_port.h"
#include "platform/win1252.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

// Readable QStrings in test messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace kvlconv::testing {

inline QString fixture(const QString& name)
{
    return QStringLiteral(KVL_SOURCE_DIR "/tests/kvlconv/fixtures/") + name;
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Writes lines as an old file: Windows-1252, CR LF.
inline void writeOldFile(const QString& path, const QStringList& lines)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(vb::toWin1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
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

class ConvTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Programm_Ende() = [this] { ++ended; };
        fresh();
    }
    // A converter as just started: fresh tables and window, German texts.
    void fresh()
    {
        vb::files().abandonAll();
        resetConv();
        resetFrmConv();
        Form_Load();
    }
    void TearDown() override
    {
        vb::files().abandonAll();
        Programm_Ende() = [] { QCoreApplication::quit(); };
        EXPECT_EQ(port.unmet(), QString());
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Opens a file on channel 2, as the run does before a reader.
    void openOld(const QString& p) { vb::files().open(p, vb::OpenMode::Input, Kanal_Alt); }
    // Writes lines to a file and opens it on channel 2.
    void oldFile(const QStringList& lines)
    {
        const QString p = path(QStringLiteral("alt.txt"));
        vb::files().close(Kanal_Alt);
        writeOldFile(p, lines);
        openOld(p);
    }

    // Runs a writer on channel 1 and returns the lines it wrote (without CR LF).
    QStringList written(const std::function<void()>& writer)
    {
        const QString p = path(QStringLiteral("neu.kvl"));
        vb::files().open(p, vb::OpenMode::Output, Kanal_Neu);
        writer();
        vb::files().close(Kanal_Neu);
        QString text = vb::fromWin1252(readBytes(p));
        if (text.endsWith(QStringLiteral("\r\n")))
            text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }

    // Reads the initialisation file of these lines (the tables are sized by it).
    void readIni(const QStringList& lines);

    QTemporaryDir dir;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    int ended = 0;
};

inline void ConvTest::readIni(const QStringList& lines)
{
    oldFile(lines);
    Ini_Lesen();
}

} // namespace kvlconv::testing
