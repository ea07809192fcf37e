// A re-initialisation, as the open command runs it before the next layout,
// resets the run state of every subsystem that registered one.

#include "mainwindow_fixture.h"

#include "kvl2001/core/initialize.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/services/service_data.h"
#include "platform/file_table.h"

#include <QTemporaryDir>

namespace kvl::test {

// Saves a layout with a loco and a route, loads it back and dirties further run state by hand,
// then checks what a second kind of initialisation clears and what it keeps. The fixture begins
// with Initialize in mode 0, and the test ends with mode 1.
class Reinitialise : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        int16_t modus = 0;
        Initialize(modus);
        Texte_Deutsch();
    }
    void TearDown() override
    {
        // A failed assertion can leave the test while a file is still open, and the file table
        // outlives the test.
        vb::files().abandonAll();
        MainWindowTest::TearDown();
    }

    QTemporaryDir dir;
    vb::ScriptedUiPort port;
    // Declared after the port it refers to, so it is destroyed first.
    vb::ScopedUi usePort{port};
};

TEST_F(Reinitialise, LayoutWithLocosAndRoutesLeavesNoRunStateBehind)
{
    Glob& g = G();
    g.Lok_Tab(3).Definiert = -1;
    g.FSt_Kopf(1).Definiert = -1;
    g.FSt_Elemente(1, 1).MagNr = 2;
    const QString datei = dir.path() + QStringLiteral("/Anlage.kvl");
    // Anlage_Schreiben takes no path or number, so file 1 must be open before it and closed before
    // the layout is read back.
    vb::files().open(datei, vb::OpenMode::Output, 1);
    Anlage_Schreiben();
    vb::files().close(1);
    int16_t modus = 0;
    Initialize(modus);
    Texte_Deutsch();

    D().LadeDatei = datei;
    int16_t slot = 0;
    int16_t antwort = 0;
    Datei_Einlesen(0, slot, antwort);
    // These must hold first: were the flags still 0 after loading, the zeros expected below would
    // prove nothing.
    ASSERT_EQ(FD().LokVorhanden, -1);
    ASSERT_EQ(FD().FStVorhanden, -1);
    ASSERT_EQ(FD().AnlagePfad, datei);
    HF().Gitter_Ein = -1;
    HF().Fpl_AusListe = -1;
    HF().Startparameter = QStringLiteral("Anlage");
    HF().Menue_Benutzt = -1;
    ZG().Akt_Teil = 3;
    PZ().Such_Nr = 12;

    modus = 1;
    Initialize(modus);
    EXPECT_EQ(FD().LokVorhanden, 0);
    EXPECT_EQ(FD().FStVorhanden, 0);
    EXPECT_EQ(FD().AnlagePfad, QString());
    EXPECT_EQ(HF().Gitter_Ein, 0);
    EXPECT_EQ(HF().Fpl_AusListe, 0);
    EXPECT_EQ(ZG().Akt_Teil, 0);
    EXPECT_EQ(PZ().Such_Nr, 0);
    // What belongs to the program run stays.
    EXPECT_EQ(HF().Startparameter, QStringLiteral("Anlage"));
    EXPECT_EQ(HF().Menue_Benutzt, -1);
}

} // namespace kvl::test
