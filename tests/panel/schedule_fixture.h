#pragma once
// The panel on a station with the run-time engine and the schedule engine
// connected, a diagram picture, schedule control on, recent lists in a
// folder of the test's own, and the start/stop and slot dialogs opened on
// their real views when the code asks for them.

#include "panel_fixture.h"

#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/engine/connect_engine.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/forms/frm_fpl.h"
#include "kvl2001/forms/frm_fpl_st.h"
#include "kvl2001/panel/frm_fpl_view.h"
#include "kvl2001/panel/schedule_button.h"
#include "kvl2001/panel/schedule_dialogs.h"
#include "kvl2001/schedule/connect_schedule.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_hooks.h"
#include "platform/picture_box.h"
#include "platform/vb_settings.h"
#include "platform/win1252.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace kvl::testing {

class SchedulePanelTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_TRUE(ordner.isValid());
        vb::setSettingsFolder(ordner.path());
        Engine_Verbinden();
        Schedule_Verbinden();
        Fpl_Knopf_Ruecksetzen();
        diagramm = std::make_unique<vb::PictureBox>(QStringLiteral("picGlBild"), 400, 300);
        setDiagramPicture(diagramm.get());
        G().Fpl_Betrieb = 1;
        port.clearRecord();
    }
    void TearDown() override
    {
        setDiagramPicture(nullptr);
        resetScheduleHooks();
        resetEngineHooks();
        resetEngineDaten();
        resetFilesHooks();
        Fpl_Laufzustand_Ruecksetzen();
        Fpl_Knopf_Ruecksetzen();
        vb::setSettingsFolder(QString());
        PanelTest::TearDown();
    }

    // A slot as the loader leaves it: state, lines and name.
    void slot(int n, int16_t status, int16_t letzte, const QString& name)
    {
        Fpl_Satz& s = G().Fpl_Tab(n);
        s.Status = status;
        s.LetzteZeile = letzte;
        G().Fpl_Namen(n) = name;
    }

    // Writes a schedule file (Windows-1252, CR LF) into the test folder.
    QString datei(const QString& name, const QStringList& zeilen)
    {
        const QString pfad = ordner.filePath(name);
        QFile f(pfad);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QString& z : zeilen)
            f.write(vb::toWin1252(z) + "\r\n");
        return pfad;
    }

    // The start/stop dialog's view while it is open: what the user does.
    struct StAnsicht {
        FrmFPLStView view{frmFPL_St()};
        StAnsicht() { view.show(); }
        QPushButton* knopf(const char* name) { return view.findChild<QPushButton*>(QString::fromLatin1(name)); }
        QString text(const char* name) { return view.findChild<QLabel*>(QString::fromLatin1(name))->text(); }
        QScrollBar* auswahl() { return view.findChild<QScrollBar*>(QStringLiteral("vsbPFNr")); }
        // The up arrow raises the slot number; down past slot 1 is "A".
        void hoch() { QTest::keyClick(auswahl(), Qt::Key_Up); }
        void runter() { QTest::keyClick(auswahl(), Qt::Key_Down); }
        void klick(const char* name) { QTest::mouseClick(knopf(name), Qt::LeftButton); }
        bool frei(const char* name) { return knopf(name)->isEnabled(); }
    };
    // Scripts the start/stop dialog: the user's part runs on its view.
    void startStop(std::function<void(StAnsicht&)> benutzer)
    {
        port.answerModal(QStringLiteral("frmFPL_St"), [benutzer] {
            StAnsicht a;
            benutzer(a);
        });
    }
    // Scripts the slot question: up arrow n times, then the button.
    void slotFrage(int hoch, const char* knopf = "sevFOK")
    {
        port.answerModal(QStringLiteral("frmFpl"), [hoch, knopf] {
            FrmFplView v(frmFpl());
            v.show();
            auto* bar = v.findChild<QScrollBar*>(QStringLiteral("vsbFNr"));
            for (int i = 0; i < hoch; ++i)
                QTest::keyClick(bar, Qt::Key_Up);
            QTest::mouseClick(v.findChild<QPushButton*>(QString::fromLatin1(knopf)), Qt::LeftButton);
        });
    }

    QTemporaryDir ordner;
    std::unique_ptr<vb::PictureBox> diagramm;
};

} // namespace kvl::testing
