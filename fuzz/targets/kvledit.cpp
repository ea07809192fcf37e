// The schedule editor's reader: any bytes as a schedule file, opened as the
// recent-file list opens one (no dialog), then the first lines fetched into
// the edit row one by one, which splits them and checks every field. After
// it the table holds every line read and the grid shows the table.

#include "fuzz/harness/harness.h"

#include "kvledit/logic/dateien.h"
#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/start.h"
#include "kvledit/logic/zerlegen.h"
#include "platform/vb_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// How many read lines are fetched into the edit row.
constexpr int Geholte_Zeilen = 40;

struct Editor_Ziel : kvl::fuzz::Ziel {
    // A memory-backed folder where the machine has one: the editor opens
    // files by name.
    QTemporaryDir ordner{QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/kvledit-fuzz-XXXXXX")
                                                    : QDir::tempPath() + QStringLiteral("/kvledit-fuzz-XXXXXX")};
    QString datei;
    int zeilen = 0;
    std::unique_ptr<kvledit::KVLEdit_Glob> vorlage;

    void einrichten() override
    {
        vb::setSettingsFolder(ordner.path() + QStringLiteral("/settings"));
        datei = ordner.path() + QStringLiteral("/fuzz.sfp");
        kvledit::Glob_Neu();
        kvledit::Fenster_Neu();
        kvledit::UI() = {};
        kvledit::Form_Load();
        vorlage = std::make_unique<kvledit::KVLEdit_Glob>(kvledit::Glob());
    }
    // The editor as started, then its own New: the table, the grid and the
    // edit row are what a file can have changed.
    void ruecksetzen() override
    {
        kvledit::Glob() = *vorlage;
        int16_t neu = 1;
        kvledit::menDat_Click(neu);
    }
    void lauf(kvl::fuzz::Eingabe& e) override
    {
        const QByteArray bytes = e.rest();
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            kvl::fuzz::Befund(QStringLiteral("cannot write ") + datei);
        f.write(bytes);
        f.close();
        // Lines as the file channel counts them: CR, LF or CR LF end one.
        zeilen = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n' || bytes[i] == '\r') {
                ++zeilen;
                if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                    ++i;
            } else if (i + 1 == bytes.size()) {
                ++zeilen;
            }
        }
        auto& g = kvledit::Glob();
        g.Datei_Pfad = datei;
        g.Ohne_Dialog = -1;
        int16_t oeffnen = 2;
        kvledit::menDat_Click(oeffnen);
        auto& grid = kvledit::W().KVLEdit.grdFahrpl;
        for (int r = 1; r <= std::min<int>(g.Zeilen_Anzahl, Geholte_Zeilen); ++r) {
            grid.setRow(r);
            kvledit::cmdHol_Zei_Click();
        }
    }
    QString pruefen() override
    {
        const auto& g = kvledit::Glob();
        if (g.Zeilen_Anzahl < 1 || g.Zeilen_Tab.ubound() < g.Zeilen_Anzahl)
            return QStringLiteral("%1 lines in a table ending at %2").arg(g.Zeilen_Anzahl).arg(g.Zeilen_Tab.ubound());
        if (zeilen <= kvledit::Max_Zeilen && g.Datei_Pfad == datei && g.Zeilen_Anzahl < zeilen)
            return QStringLiteral("%1 lines read into %2 rows").arg(zeilen).arg(g.Zeilen_Anzahl);
        if (kvledit::W().KVLEdit.grdFahrpl.rows() <= g.Zeilen_Anzahl)
            return QStringLiteral("the grid has fewer rows than the table");
        return {};
    }
};

} // namespace

KVL_FUZZ_ZIEL(Editor_Ziel)
