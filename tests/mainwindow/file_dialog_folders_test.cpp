// Where the main window's layout, schedule and picture dialogs open: the
// user's files are in the folder the program was started in, or in the one
// a file of that kind came from last, never beside the program.

#include "mainwindow_fixture.h"

#include "kvl2001/files/files_data.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/forms/frm_fpl.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/mainwindow/open_menu.h"
#include "kvl2001/mainwindow/program_end_command.h"
#include "kvl2001/services/program_end.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/service_hooks.h"
#include "platform/file_table.h"
#include "platform/vb_clock.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace kvl::test {

namespace {

QString mitTrenner(const QString& ordner) { return ordner + QLatin1Char('/'); }

} // namespace

class FileDialogFolders : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(wurzel.isValid());
        for (const QString& ordner : {QStringLiteral("bin"), QStringLiteral("arbeit"), QStringLiteral("anlagen"),
                                      QStringLiteral("plaene"), QStringLiteral("bilder")})
            ASSERT_TRUE(QDir(wurzel.path()).mkpath(ordner));
        bin = wurzel.filePath(QStringLiteral("bin"));
        arbeit = wurzel.filePath(QStringLiteral("arbeit"));
        anlagen = wurzel.filePath(QStringLiteral("anlagen"));
        plaene = wurzel.filePath(QStringLiteral("plaene"));
        bilder = wurzel.filePath(QStringLiteral("bilder"));
        // The program lives in a folder of its own and is started in another,
        // as the system's environment gives them.
        StartEnvironment env;
        env.screenWidthPx = 1280;
        env.screenHeightPx = 1024;
        QString programm = bin;
        programm.replace(QLatin1Char('/'), QLatin1Char('\\'));
        env.programFolder = programm;
        setStartEnvironment(env);
        vorher = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(arbeit));
        starten();
        // The end's way out ends no process here.
        diensteHooks().Prozess_Beenden = [] {};
        // A layout with schedules on, so that a schedule can be opened.
        G().Fpl_Betrieb = 1;
        anlage(anlagen + QStringLiteral("/clk.kvl"));
        anlage(anlagen + QStringLiteral("/run-xn.kvl"));
        G().Fpl_Betrieb = 0;
        QFile fahrplan(plaene + QStringLiteral("/flow.sfp"));
        ASSERT_TRUE(fahrplan.open(QIODevice::WriteOnly));
        fahrplan.write("E\r\n");
        fahrplan.close();
        ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(bilder + QStringLiteral("/hinten.bmp"), "BMP"));
    }
    void TearDown() override
    {
        QDir::setCurrent(vorher);
        vb::files().abandonAll();
        resetDiensteHooks();
        Prozess_Status() = Abbruch_Status;
        MainWindowTest::TearDown();
    }

    static void anlage(const QString& pfad)
    {
        vb::files().open(pfad, vb::OpenMode::Output, 1);
        Anlage_Schreiben();
        vb::files().close(1);
    }

    static QByteArray inhalt(const QString& pfad)
    {
        QFile datei(pfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }

    void startmodusDatenAendern()
    {
        port.answerModal(QStringLiteral("frmLaDat"), [] {
            frmLaDat().sevoptStart[2].click();
            frmLaDat().sevOK.click();
        });
    }

    // Opens a layout through Öffnen, answered with this name.
    void oeffnen(const QString& antwort)
    {
        port.answerFileOpen(antwort);
        if (G().AnlageVorhanden == -1)
            port.answerMsgBox(vb::vbYes); // the displayed layout is cleared
        startmodusDatenAendern();
        frmKVL_EinlMen_Click(0);
    }

    // The request of the first file dialog asked since the record was cleared.
    const vb::FileDialogRequest* dialog() const
    {
        for (const auto& frage : port.asked())
            if (frage.kind == vb::ScriptedUiPort::Kind::FileOpen || frage.kind == vb::ScriptedUiPort::Kind::FileSave)
                return &frage.file;
        return nullptr;
    }

    QTemporaryDir wurzel;
    QString bin, arbeit, anlagen, plaene, bilder, vorher;
    vb::ScopedManualClock uhr;
    vb::ScriptedUiPort port;
    vb::ScopedUi usePort{port};
};

// The three ways a layout is saved through its dialog offer the open
// layout by its name in its own folder: Return there asks before it is
// replaced, and a bare name typed there is written into that folder, not
// into the working folder or the program's.
TEST_F(FileDialogFolders, SaveDialogsOfferTheOpenLayoutInItsOwnFolder)
{
    const QString clk = anlagen + QStringLiteral("/clk.kvl");
    const QByteArray vorherClk = inhalt(clk);
    oeffnen(clk);
    ASSERT_EQ(port.unmet(), QString());
    ASSERT_EQ(FD().AnlagePfad.toStdString(), clk.toStdString());

    struct Weg {
        const char* name;
        std::function<void()> davor;     // the answers asked before the save dialog
        std::function<void()> speichern; // the way the save dialog is reached
    };
    const Weg wege[] = {
        {"Speichern als", [] {}, [] { frmKVL_SichMen_Click(0); }},
        {"Ctrl+S", [] {},
         [] {
             vb::Control& eintrag = frmKVL().SichMen[0];
             ASSERT_EQ(eintrag.extra(QStringLiteral("Shortcut")).toString(), QStringLiteral("Ctrl+S"));
             eintrag.click();
         }},
        {"Datei-Sicherung und Ende",
         [this] {
             G().Daten_Geaendert = 0;
             port.answerModal(QStringLiteral("frmEnde"), [] { frmEnde().sevEnde[2].click(); });
         },
         [] {
             int16_t cancel = 0;
             frmKVL().onQueryUnload(cancel, 0);
         }},
    };
    struct Antwort {
        const char* was;
        QString name;                  // the dialog's answer
        QString datei;                 // where the layout is written
        std::optional<int> ueberschreiben; // the answer to "Datei vorhanden, überschreiben?"
    };
    int runde = 0;
    for (const Weg& weg : wege) {
        const Antwort antworten[] = {
            {"Return on the offered name, No", clk, clk, vb::vbNo},
            {"a bare name", QStringLiteral("neu%1.kvl").arg(++runde),
             anlagen + QStringLiteral("/neu%1.kvl").arg(runde), std::nullopt},
        };
        for (const Antwort& a : antworten) {
            SCOPED_TRACE(std::string(weg.name) + ": " + a.was);
            // Each save starts from the layout opened from its folder.
            FD().AnlagePfad = clk;
            port.clearRecord();
            weg.davor();
            port.answerFileSave(a.name);
            if (a.ueberschreiben)
                port.answerMsgBox(*a.ueberschreiben);
            weg.speichern();
            EXPECT_EQ(port.unmet(), QString());
            EXPECT_TRUE(port.failures().isEmpty()) << port.failures().join(u'\n').toStdString();
            const vb::FileDialogRequest* gefragt = dialog();
            ASSERT_NE(gefragt, nullptr);
            EXPECT_EQ(gefragt->initDir.toStdString(), mitTrenner(anlagen).toStdString());
            EXPECT_EQ(gefragt->fileName.toStdString(), "clk.kvl");
            if (a.ueberschreiben) {
                EXPECT_EQ(port.last().prompt, clk + QStringLiteral("\r\nDatei vorhanden, überschreiben?"));
                EXPECT_EQ(inhalt(clk), vorherClk);
            } else {
                EXPECT_TRUE(QFile::exists(a.datei));
                EXPECT_EQ(FD().AnlagePfad.toStdString(), a.datei.toStdString());
            }
        }
    }
    EXPECT_EQ(QDir(arbeit).entryList(QDir::Files).join(u' ').toStdString(), "");
    EXPECT_EQ(QDir(bin).entryList(QDir::Files).join(u' ').toStdString(), "");
}

// Before any layout, Öffnen and Speichern als open in the working folder;
// once a layout is open, Öffnen opens in its folder, and a bare name typed
// there (the displayed layout cleared by Ja) is the file of that folder: it
// loads, where the working folder has no such file.
TEST_F(FileDialogFolders, LayoutDialogsOpenInTheWorkingFolderThenInTheOpenLayoutsFolder)
{
    struct Schritt {
        const char* was;
        std::function<void()> dialog;
        QString ordner;      // the folder the dialog is asked to open in
        QString geladen;     // the layout open afterwards
    };
    const QString clk = anlagen + QStringLiteral("/clk.kvl");
    const QString runXn = anlagen + QStringLiteral("/run-xn.kvl");
    const Schritt schritte[] = {
        {"Öffnen, no layout",
         [this] {
             port.answerFileOpen(std::nullopt);
             frmKVL_EinlMen_Click(0);
         },
         mitTrenner(arbeit), QString()},
        {"Speichern als, no layout",
         [this] {
             port.answerFileSave(std::nullopt);
             frmKVL_SichMen_Click(0);
         },
         mitTrenner(arbeit), QString()},
        {"Öffnen of clk.kvl from its folder", [this, clk] { oeffnen(clk); }, mitTrenner(arbeit), clk},
        {"Öffnen, run-xn.kvl typed, Ja", [this] { oeffnen(QStringLiteral("run-xn.kvl")); }, mitTrenner(anlagen),
         runXn},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        port.clearRecord();
        s.dialog();
        EXPECT_EQ(port.unmet(), QString());
        EXPECT_TRUE(port.failures().isEmpty()) << port.failures().join(u'\n').toStdString();
        const vb::FileDialogRequest* gefragt = dialog();
        ASSERT_NE(gefragt, nullptr);
        EXPECT_EQ(gefragt->initDir.toStdString(), s.ordner.toStdString());
        EXPECT_EQ(FD().AnlagePfad.toStdString(), s.geladen.toStdString());
        EXPECT_EQ(G().AnlageVorhanden, s.geladen.isEmpty() ? 0 : -1);
    }
}

// A schedule's and a picture's open dialog open in the working folder until
// one was opened, then in the folder it came from.
TEST_F(FileDialogFolders, ScheduleAndPictureDialogsOpenInTheFolderOfTheLastOneOpened)
{
    oeffnen(anlagen + QStringLiteral("/clk.kvl"));
    ASSERT_EQ(port.unmet(), QString());
    ASSERT_EQ(G().Fpl_Betrieb, 1);

    const auto fahrplan = [this](std::optional<QString> antwort) {
        const bool gewaehlt = antwort.has_value();
        port.answerFileOpen(std::move(antwort));
        if (gewaehlt)
            port.answerModal(QStringLiteral("frmFpl"), [] { frmFpl().sevFOK.click(); });
        frmKVL_EinlMen_Click(2);
    };
    const auto bild = [this](std::optional<QString> antwort) {
        port.answerFileOpen(std::move(antwort));
        frmKVL_EinlMen_Click(4);
    };
    struct Schritt {
        const char* was;
        std::function<void()> dialog;
        QString ordner;
    };
    const Schritt schritte[] = {
        {"schedule, none opened", [&] { fahrplan(std::nullopt); }, mitTrenner(arbeit)},
        {"schedule opened from its folder", [&] { fahrplan(plaene + QStringLiteral("/flow.sfp")); },
         mitTrenner(arbeit)},
        {"schedule, after one", [&] { fahrplan(std::nullopt); }, mitTrenner(plaene)},
        {"picture, none opened", [&] { bild(std::nullopt); }, mitTrenner(arbeit)},
        {"picture opened from its folder", [&] { bild(bilder + QStringLiteral("/hinten.bmp")); },
         mitTrenner(arbeit)},
        {"picture, after one", [&] { bild(std::nullopt); }, mitTrenner(bilder)},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        port.clearRecord();
        s.dialog();
        EXPECT_EQ(port.unmet(), QString());
        EXPECT_TRUE(port.failures().isEmpty()) << port.failures().join(u'\n').toStdString();
        const vb::FileDialogRequest* gefragt = dialog();
        ASSERT_NE(gefragt, nullptr);
        EXPECT_EQ(gefragt->initDir.toStdString(), s.ordner.toStdString());
    }
    EXPECT_EQ(G().Fpl_Dateien(1), plaene + QStringLiteral("/flow.sfp"));
    EXPECT_EQ(FD().GrafikPfad, bilder + QStringLiteral("/hinten.bmp"));
}

} // namespace kvl::test
