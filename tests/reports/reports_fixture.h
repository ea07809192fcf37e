#pragma once
// Ground of the view and printout tests: the program's hooks connected as it
// connects them, fresh tables with German texts, a scripted UI, and helpers
// that place accessories and contacts.

#include "kvl2001/app/kvl2001_app.h"
#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/reports/anz_fenster.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"
#include "platform/scripted_ui_port.h"
#include "platform/ui/qt_ui_port.h"

#include <QApplication>
#include <QFile>
#include <QFontDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace kvl::reports_test {

using namespace Qt::Literals::StringLiterals;

class ReportsTest : public ::testing::Test {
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
        G().AnlageVorhanden = -1;
    }

    void TearDown() override
    {
        zuruecksetzen();
        EXPECT_EQ(port.unmet(), QString());
    }

    static void zuruecksetzen()
    {
        Anz_Ansicht_Setzen({});
        Dru_Ansicht_Setzen({});
        resetDruckDaten();
        resetDrucker();
        resetGlobals();
        resetForms();
        resetCoreHooks();
        resetDiensteHooks();
        resetMainWindowHooks();
        Texte_Zuruecksetzen();
    }

    static Mag_Satz& magnet(int n, int16_t art, int16_t stellung = 2, int16_t grund = 2)
    {
        Mag_Satz& m = G().Mag_Tab(n);
        m.Art = art;
        m.Typ = 20;
        m.Stellung = stellung;
        m.Grundstellung = grund;
        m.Schaltdauer = 250;
        m.X = 160;
        m.Y = 88;
        return m;
    }

    static Kont_Satz& kontakt(int n, int16_t stat = 2)
    {
        Kont_Satz& k = G().Kont_Tab(n);
        k.Art = 3;
        k.Typ = 12;
        k.Laenge = 2;
        k.I_St = 2;
        k.Stat = stat;
        k.Loco = -1;
        k.X = 60;
        k.Y = 88;
        return k;
    }

    // The records every topic beyond accessories and contacts needs: contact
    // 1 and 2's activities on accessory 1 and marker 4, two track symbols, a
    // route of one element with the given remark, a sound, loco 3 and a
    // tracking rule for it.
    static void jedesThemaFuellen(const QString& fstBemerkung)
    {
        auto& g = G();
        g.Kont_Tab(1).Belegt.MagArtikel = 1;
        g.Kont_Tab(1).Belegt.MagStellung = 3;
        g.Kont_Tab(1).Belegt.MarkerNr = 4;
        g.Kont_Tab(1).Belegt.MarkerWert = 9;
        g.Kont_Tab(2).Belegt.MarkerLoeschen = 4;
        g.Marker_Tab(4) = 2;
        g.Sym_Anzahl = 2;
        for (int i = 1; i <= 2; ++i) {
            Sym_Satz& y = g.Sym_Tab(i);
            y.CodeNr = 0;
            y.X = 40 * i;
            y.Y = 40;
            y.Laenge = 1;
            y.Art = 0;
            y.Code = u"GL0"_s;
        }
        FSt_Satz& r = g.FSt_Kopf(1);
        r.Definiert = -1;
        r.FStNr = 1;
        r.AnzEl = 1;
        r.StartX = 40;
        r.StartY = 40;
        r.ZielX = 80;
        r.ZielY = 40;
        r.StartLaenge = 1;
        r.ZielLaenge = 1;
        r.StartArt = 17;
        r.ZielArt = 19;
        r.StartCodeNr = 132;
        r.ZielCodeNr = 141;
        r.Bemerkung = fstBemerkung;
        g.FSt_Elemente(1, 1).MagNr = 1;
        g.FSt_Elemente(1, 1).Art = 6;
        g.FSt_Elemente(1, 1).SollStellung = 3;
        g.FSt_Elemente(1, 1).X = 160;
        g.FSt_Elemente(1, 1).Y = 80;
        Wav_Satz& t = g.Wav_Tab(1);
        t.Nr = 1;
        t.X = 12;
        t.Y = 16;
        t.WavDatei = u"C:\\Wav\\Pfiff.wav"_s;
        Lok_Satz& l = g.Lok_Tab(3);
        l.Definiert = -1;
        l.MaxStufe = 14;
        l.Fahrstufen = 14;
        g.LokV_Tab(0, 0, 3) = 1;
        g.LokV_Tab(0, 1, 3) = 2001;
    }

    // Writes a small schedule (one contact query, a marker, a jump, its
    // target, the end) into the folder and loads it into slot 1 as the
    // program loads a schedule file.
    static void fahrplanLaden(const QString& ordner)
    {
        const QString pfad = ordner + QStringLiteral("/ANLAGE.SFP");
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const char* z : {"F, K, 1, B", "D, 1, 1", "G, ENDE", "!ENDE", "E"})
            f.write(QByteArray(z) + "\r\n");
        f.close();
        D().LadeDatei = pfad;
        int16_t antwort = 0;
        int16_t slot = 1;
        filesHooks().Fahrplan_Datei_Einlesen(slot, antwort);
    }

    // Presses the printout window's font button and OK in Qt's own font
    // dialog without changing anything, as a user may.
    static void schriftOhneAenderungBestaetigen()
    {
        vb::QtUiPort dialoge;
        vb::ScopedUi mitDialogen{dialoge};
        bool offen = false;
        // Polls until the dialog is up, so a late dialog cannot hang the test.
        QTimer warten;
        warten.setInterval(0);
        QObject::connect(&warten, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
                warten.stop();
                offen = true;
                d->accept();
            }
        });
        warten.start();
        sevSchrift_Click();
        EXPECT_TRUE(offen);
    }

    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
};

} // namespace kvl::reports_test
