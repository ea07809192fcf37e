// Opening and saving a schedule file of 9,998 lines in the editor, without
// windows: prints open_ms and save_ms.

#include "kvledit/logic/dateien.h"
#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/start.h"
#include "platform/scripted_ui_port.h"
#include "platform/vb_settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

// Writes a generated schedule into a temporary folder, then drives the editor's own menu handler
// twice, once to load it and once to store it under a second name, with scripted answers in place
// of the file dialogs.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    vb::setSettingsFolder(dir.path());
    const QString quelle = dir.filePath(QStringLiteral("gross.sfp"));
    const QString ziel = dir.filePath(QStringLiteral("kopie.sfp"));
    {
        // The end of this block destroys f, which flushes and closes the file before the editor
        // reads it.
        QFile f(quelle);
        f.open(QIODevice::WriteOnly);
        for (int i = 1; i <= 9998; ++i)
            f.write("L, " + QByteArray::number(i % 9999) + ", S, 50, V  * Zeile " + QByteArray::number(i) + "\r\n");
    }
    vb::ScriptedUiPort port;
    vb::ScopedUi use(port);
    kvledit::Form_Load();

    // The answer has to be waiting before the click, because the file is asked for inside the
    // timed call.
    port.answerFileOpen(quelle);
    QElapsedTimer uhr;
    uhr.start();
    int16_t oeffnen = 2;
    kvledit::menDat_Click(oeffnen);
    const qint64 openMs = uhr.elapsed();

    port.answerFileSave(ziel);
    uhr.restart();
    int16_t sichern = 3;
    kvledit::menDat_Click(sichern);
    const qint64 saveMs = uhr.elapsed();

    std::printf("lines=%d\nopen_ms=%lld\nsave_ms=%lld\n", static_cast<int>(kvledit::Glob().Zeilen_Anzahl),
                static_cast<long long>(openMs), static_cast<long long>(saveMs));
    // A target that was never written has size 0, so a failed save also returns 1.
    return QFile(ziel).size() == QFile(quelle).size() ? 0 : 1;
}
