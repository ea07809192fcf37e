#pragma once
// Ground of the engine tests: freshly initialised tables with 4 feedback
// modules (64 contacts), German texts, a scripted UI, a manual clock at
// 12:00:00, the engine connected with no later hook, and a diagram picture.
// Contacts and accessories are put straight into the tables.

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
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_table.h"
#include "platform/picture_box.h"
#include "platform/rare32.h"
#include "platform/scripted_ui_port.h"
#include "platform/vb_clock.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QString>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace kvl::engine_test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zuruecksetzen();
        connectServices();
        StartEnvironment env;
        env.programFolder = QStringLiteral("C:\\KVL2001");
        setStartEnvironment(env);
        int16_t modus = 0;
        Initialize(modus);
        Texte_Deutsch();
        Engine_Verbinden();
        diagramm = std::make_unique<vb::PictureBox>(QStringLiteral("picGlBild"), 400, 300);
        diagramm->setBackColor(G().Farb_Tab(0, 0));
        diagramm->cls();
        setDiagramPicture(diagramm.get());
        G().Ablauf_Aktiv = -1;
        port.clearRecord();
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
        jobsTabelleVoll() = {};
        Texte_Zuruecksetzen();
    }

    // A contact track placed for number n, free, with the given type.
    Kont_Satz& kontakt(int n, int16_t kontArt = 3, int16_t stat = 2)
    {
        Kont_Satz& k = G().Kont_Tab(n);
        k.Art = 3;
        k.X = 16 + 40 * (n % 10);
        k.Y = 16 + 24 * (n / 10);
        k.Richtung = 3;
        k.Laenge = 2;
        k.Stat = stat;
        k.I_St = 2;
        k.KontArt = kontArt;
        k.Sperrzeit = 5;
        k.Loco = -1;
        return k;
    }

    // Accessory n of the kind and symbol number, placed, in the position.
    static Mag_Satz& magnet(int n, int16_t art, int16_t typ, int16_t stellung, int16_t grund = 2)
    {
        Mag_Satz& m = G().Mag_Tab(n);
        m.Art = art;
        m.Typ = typ;
        m.X = 40 + 40 * (n % 8);
        m.Y = 40 + 40 * (n / 8);
        m.Richtung = 3;
        m.Grundstellung = grund;
        m.Stellung = stellung;
        m.Schaltdauer = 100;
        return m;
    }

    // Feedback image with the given contacts set.
    static QByteArray bild(std::initializer_list<int> kontakte)
    {
        QByteArray b(2 * G().MaxRM + 1, '\0');
        for (int c : kontakte)
            b[(c - 1) / 8] = static_cast<char>(static_cast<uint8_t>(b[(c - 1) / 8]) | (0x80 >> ((c - 1) % 8)));
        return b;
    }

    // Opens a trace file (5 error trace, 6 in/out trace) in a folder of the
    // test and switches its setting on.
    void traceOeffnen(int nr)
    {
        const QString pfad = ordner.filePath(QStringLiteral("trace%1.dat").arg(nr));
        vb::files().close(nr);
        QFile::remove(pfad);
        vb::files().open(pfad, vb::OpenMode::Append, nr);
        if (nr == 5)
            G().TraceError = -1;
        else
            G().TraceInOut = -1;
    }
    // Closes the trace and gives its lines.
    QStringList traceZeilen(int nr)
    {
        vb::files().close(nr);
        QFile f(ordner.filePath(QStringLiteral("trace%1.dat").arg(nr)));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList zeilen = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (!zeilen.isEmpty() && zeilen.last().isEmpty())
            zeilen.removeLast();
        return zeilen;
    }

    static bool kontaktBitGesetzt(int n) { return vb::GetBit(G().BufRM, n - 1) != 0; }

    // The pending contact events, (contact, state, due time), row order.
    static std::vector<std::tuple<int, int, float>> ereignisse()
    {
        std::vector<std::tuple<int, int, float>> liste;
        const auto& tab = G().Zeitauftrag_Tab;
        for (int i = 1; i <= tab.ubound() && !jobRowEmpty(tab(i).Zeit); ++i)
            if (jobRowPending(tab(i).Zeit))
                liste.emplace_back(tab(i).KontNr, tab(i).NeuStat, tab(i).Zeit);
        return liste;
    }

    QTemporaryDir ordner;
    vb::ScriptedUiPort port;
    vb::ScopedUi usePort{port};
    vb::ScopedManualClock uhr{QDateTime(QDate(2004, 12, 25), QTime(12, 0, 0))};
    std::unique_ptr<vb::PictureBox> diagramm;
};

} // namespace kvl::engine_test
