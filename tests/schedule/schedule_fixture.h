#pragma once
// Ground of the schedule tests: freshly initialised tables with 4 feedback
// modules, German texts, a scripted UI, a manual clock at 12:00:00, the
// engine and the schedule engine connected, a diagram picture, the user
// data folder in a temporary folder, and helpers to write schedule files
// and load them into slots.

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/engine/connect_engine.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/engine/routes.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/schedule/connect_schedule.h"
#include "kvl2001/schedule/interpreter.h"
#include "kvl2001/schedule/loader.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_hooks.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_table.h"
#include "platform/picture_box.h"
#include "platform/scripted_ui_port.h"
#include "platform/vb_clock.h"
#include "platform/win1252.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kvl::schedule_test {

inline QString rtrim(QString s)
{
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

// A line record as the trace holds it, columns 1 .. 71.
inline QString satz(const QString& kennung, const QString& text, bool einzug = false)
{
    return rtrim((kennung.leftJustified(einzug ? 14 : 11) + text).left(71));
}

class ScheduleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", ordner.path().toUtf8());
        QLocale::setDefault(QLocale::c());
        zuruecksetzen();
        connectServices();
        StartEnvironment env;
        env.programFolder = QStringLiteral("C:\\KVL2001");
        setStartEnvironment(env);
        int16_t modus = 0;
        Initialize(modus);
        Texte_Deutsch();
        Engine_Verbinden();
        Schedule_Verbinden();
        diagramm = std::make_unique<vb::PictureBox>(QStringLiteral("picGlBild"), 400, 300);
        setDiagramPicture(diagramm.get());
        G().Ablauf_Aktiv = -1;
        G().Fpl_Betrieb = 1;
        frmKVL().vsbFplName.setMin(-G().AnzFpl);
        // The loop's idle wait moves the manual clock on instead of blocking.
        FL().Warten = [this](float s) { uhr->advance(s); };
    }
    void TearDown() override
    {
        setDiagramPicture(nullptr);
        vb::files().closeAll();
        zuruecksetzen();
        EXPECT_EQ(port.unmet(), QString());
        EXPECT_TRUE(port.failures().isEmpty()) << port.failures().join(u'\n').toStdString();
    }
    static void zuruecksetzen()
    {
        resetGlobals();
        resetForms();
        resetCoreHooks();
        resetDiensteHooks();
        resetDrawingHooks();
        resetTransferVars();
        resetEngineHooks();
        resetEngineDaten();
        resetLinkHooks();
        resetLinkDaten();
        resetFilesHooks();
        resetScheduleHooks();
        resetFStDaten();
        resetDateiDaten();
        resetDiensteDaten();
        Fpl_Laufzustand_Ruecksetzen();
        jobsTabelleVoll() = {};
        Texte_Zuruecksetzen();
    }

    // Writes the lines (Windows-1252, CR LF) to a file of the test folder.
    QString datei(const QString& name, const QStringList& zeilen)
    {
        const QString pfad = ordner.filePath(name);
        QFile f(pfad);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QString& z : zeilen)
            f.write(vb::toWin1252(z) + "\r\n");
        return pfad;
    }
    // Loads the file into the slot through the file routines' hook.
    void laden(const QString& pfad, int16_t slot = 1)
    {
        D().LadeDatei = pfad;
        int16_t antwort = 0;
        filesHooks().Fahrplan_Datei_Einlesen(slot, antwort);
    }
    // Writes and loads a schedule.
    void fahrplan(const QStringList& zeilen, int16_t slot = 1, const QString& name = QStringLiteral("TEST.SFP"))
    {
        laden(datei(name, zeilen), slot);
    }
    // The compiled line n (1-based) of the slot.
    static FplZeile_Satz& zeile(int n, int slot = 1)
    {
        return G().FplZeilen(G().Fpl_Tab(slot).ErsteZeile + n - 1);
    }

    // Start requests for the slots, then the interpreter's start.
    bool starten(std::initializer_list<int> liste)
    {
        for (int s : liste)
            G().Fpl_StartStop(s) = 1;
        return Fpl_Ablauf_Start();
    }
    // Passes until the loop ends or the limit is reached.
    int laufen(int hoechstens = 1000)
    {
        int n = 0;
        while (G().Fpl_Aktiv == -1 && n < hoechstens) {
            Fpl_Durchlauf();
            ++n;
        }
        return n;
    }
    // The trace file's lines.
    QStringList trace() const
    {
        QFile f(ordner.filePath(QStringLiteral("KVL2001/KVLTRACE.DAT")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList zeilen = vb::fromWin1252(f.readAll()).split(QStringLiteral("\r\n"));
        if (!zeilen.isEmpty() && zeilen.last().isEmpty())
            zeilen.removeLast();
        return zeilen;
    }
    // The trace records of the lines ("[" at the start), columns 1 .. 71.
    QStringList saetze() const
    {
        QStringList r;
        for (const QString& z : trace())
            if (z.startsWith(u'['))
                r << rtrim(z.left(71));
        return r;
    }
    // One whole interpreter call.
    void ablauf()
    {
        int16_t modus = 1;
        Fahrplan_Ablauf(modus);
    }
    // Loads the lines into slot 1, runs them traced to their end and gives
    // the records this run added.
    QStringList ausfuehren(const QStringList& zeilen)
    {
        G().Trace_FplNr = 0;
        const int vorher = saetze().size();
        fahrplan(zeilen);
        G().Fpl_StartStop(1) = 1;
        ablauf();
        return saetze().mid(vorher);
    }

    // A placed contact track n, free, of the given type.
    Kont_Satz& kontakt(int n, int16_t kontArt = 3, int16_t stat = 2)
    {
        Kont_Satz& k = G().Kont_Tab(n);
        k.Art = 3;
        k.X = 16 + 40 * (n % 10);
        k.Y = 16 + 24 * (n / 10);
        k.Richtung = 3;
        k.Laenge = 2;
        k.Stat = stat;
        k.I_St = stat;
        k.KontArt = kontArt;
        k.Sperrzeit = 5;
        k.Loco = -1;
        return k;
    }

    QTemporaryDir ordner;
    vb::ScriptedUiPort port;
    vb::ScopedUi usePort{port};
    vb::ScopedManualClock uhr{QDateTime(QDate(2004, 12, 25), QTime(12, 0, 0))};
    std::unique_ptr<vb::PictureBox> diagramm;
};

} // namespace kvl::schedule_test
