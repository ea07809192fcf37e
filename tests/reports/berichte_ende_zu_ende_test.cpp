// End to end through the real windows, offscreen: a fixture layout opened
// from the main window's menu, every page button of the view clicked, every
// topic printed from the print window's buttons, page counts from pdfinfo.
#include "reports_fixture.h"
#include "pdf_lesen.h"

#include "kvl2001/files/files_hooks.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/forms/frm_dru.h"
#include "kvl2001/forms/frm_ladat.h"
#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "kvl2001/mainwindow/start_up.h"
#include "kvl2001/reports/connect_reports.h"
#include "kvl2001/services/service_data.h"
#include "platform/file_table.h"
#include "platform/vb_clock.h"
#include "platform/vb_settings.h"
#include "platform/win1252.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace kvl::reports_test {

namespace {

// One record for every topic: accessories, contacts with their activities,
// track symbols, a route, a sound, a loco, a tracking rule and markers.
void anlageFuellen()
{
    auto& g = G();
    g.AnlageVorhanden = -1;
    Mag_Satz& w = g.Mag_Tab(1);
    w.Art = 6;
    w.Typ = 1;
    w.X = 160;
    w.Y = 80;
    w.Grundstellung = 2;
    w.Stellung = 2;
    w.Schaltdauer = 250;
    w.Code = u"W1 "_s;
    Mag_Satz& s = g.Mag_Tab(2);
    s.Art = 10;
    s.Typ = 20;
    s.X = 240;
    s.Y = 80;
    s.Grundstellung = 3;
    s.Stellung = 3;
    s.Code = u"S2 "_s;
    for (int k = 1; k <= 3; ++k) {
        Kont_Satz& c = g.Kont_Tab(k);
        c.Art = 3;
        c.Typ = 12;
        c.Laenge = 1;
        c.X = 80 * k;
        c.Y = 160;
        c.I_St = 2;
        c.Stat = 2;
        c.Loco = -1;
        c.Code = u"K  "_s;
    }
    ReportsTest::jedesThemaFuellen(u"Einfahrt"_s);
}

QWidget* fenster(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

class BerichteEndeZuEnde : public ReportsTest {
public:
    void SetUp() override
    {
        ReportsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        vb::setSettingsFolder(dir.path());
        mainWindowHooks().Drucker_Anzahl = [] { return 1; };
        haupt = std::make_unique<FrmKVLView>(frmKVL(), frmAbl());
        Berichte_Ansichten_Anmelden();
        Programm_Starten();
        anlageFuellen();
        datei = dir.filePath(u"Anlage.kvl"_s);
        vb::files().open(datei, vb::OpenMode::Output, 1);
        Anlage_Schreiben();
        vb::files().close(1);
        // Opening clears the layout and reads it back from the file.
        int16_t modus = 1;
        Initialize(modus);
        ASSERT_EQ(G().Marker_Tab(4), 0);
    }

    void TearDown() override
    {
        haupt.reset();
        vb::files().abandonAll();
        vb::setSettingsFolder(QString());
        EXPECT_TRUE(port.failures().isEmpty()) << port.failures().join(u'\n').toStdString();
        ReportsTest::TearDown();
    }

    void menue(const QString& name)
    {
        auto* a = haupt->findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        ASSERT_TRUE(a->isEnabled()) << name.toStdString();
        a->trigger();
    }

    void fahrplanLaden()
    {
        ReportsTest::fahrplanLaden(dir.path());
    }

    QTemporaryDir dir;
    QString datei;
    std::unique_ptr<FrmKVLView> haupt;
    vb::ScopedManualClock uhr{QDateTime(QDate(2026, 3, 7), QTime(10, 0))};
};

TEST_F(BerichteEndeZuEnde, OpenedLayoutShowsEveryPageAndPrintsEveryTopic)
{
    port.answerFileOpen(datei);
    port.answerModal(u"frmLaDat"_s, [] {
        frmLaDat().sevoptStart[2].click();
        frmLaDat().sevOK.click();
    });
    menue(u"EinlMen_0"_s);
    ASSERT_EQ(G().AnlageVorhanden, -1);
    ASSERT_EQ(G().Marker_Tab(4), 2);
    ASSERT_EQ(G().Sym_Anzahl, 2);
    ASSERT_EQ(G().FSt_Kopf(1).FStNr, 1);
    fahrplanLaden();
    ASSERT_NE(G().Fpl_Tab(1).LetzteZeile, 0);

    // The view: every page button clicked as a user clicks it.
    menue(u"DokMen_0"_s);
    QWidget* anz = fenster(u"frmAnz"_s);
    ASSERT_NE(anz, nullptr);
    std::vector<int> gebaut; // the topics whose page has its captions
    for (int i = 0; i < Anz_Seiten; ++i) {
        SCOPED_TRACE(i);
        auto* knopf = anz->findChild<QAbstractButton*>(u"picAnzTyp_%1"_s.arg(i));
        ASSERT_NE(knopf, nullptr);
        QTest::mouseClick(knopf, Qt::LeftButton);
        EXPECT_EQ(frmAnz().tag(), QString::number(i));
        auto* grid = anz->findChild<QTableWidget*>(u"fgrAnz_%1"_s.arg(i));
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->isVisible());
        if (!frmAnz().fgrAnz[static_cast<std::size_t>(i)].textMatrix(0, 0).isEmpty()) {
            gebaut.push_back(i);
            EXPECT_GT(grid->rowCount(), 1);
        }
    }
    // Page 10's slot selector moved by the keyboard: slot 2, page 10 still on show.
    QTest::mouseClick(anz->findChild<QAbstractButton*>(u"picAnzTyp_10"_s), Qt::LeftButton);
    auto* wahl = anz->findChild<QScrollBar*>(u"vsbFNr"_s);
    ASSERT_NE(wahl, nullptr);
    ASSERT_TRUE(wahl->isVisible());
    wahl->setFocus();
    QTest::keyClick(wahl, Qt::Key_Up);
    EXPECT_EQ(frmAnz().vsbFNr.value(), -2);
    EXPECT_EQ(anz->findChild<QLabel*>(u"lblFNr"_s)->text(), u"2"_s);
    EXPECT_EQ(frmAnz().tag(), u"10"_s);
    EXPECT_TRUE(anz->findChild<QTableWidget*>(u"fgrAnz_10"_s)->isVisible());
    EXPECT_EQ(frmAnz().fgrAnz[10].rows(), 2); // slot 2 is empty
    QTest::keyClick(wahl, Qt::Key_Down);
    EXPECT_EQ(frmAnz().fgrAnz[10].textMatrix(1, 0), u" 1"_s);

    // The print window: every topic of a built page printed from its buttons.
    menue(u"DokMen_1"_s);
    QWidget* dru = fenster(u"frmDru"_s);
    ASSERT_NE(dru, nullptr);
    port.answerFont(vb::FontChoice{u"Courier New"_s, 8});
    QTest::mouseClick(dru->findChild<QAbstractButton*>(u"sevSchrift"_s), Qt::LeftButton);
    auto* drucken = dru->findChild<QAbstractButton*>(u"sevDruAkt"_s);
    ASSERT_NE(drucken, nullptr);
    for (int i : gebaut) {
        SCOPED_TRACE(i);
        const QString pdf = dir.filePath(u"thema_%1.pdf"_s.arg(i));
        drucker().setAusgabeDatei(pdf);
        QTest::mouseClick(dru->findChild<QAbstractButton*>(u"picDruTyp_%1"_s.arg(i)), Qt::LeftButton);
        ASSERT_TRUE(drucken->isEnabled()) << frmDru().slbDruBem.caption().toStdString();
        QTest::mouseClick(drucken, Qt::LeftButton);
        const QString ende = frmDru().slbDruBem.caption();
        EXPECT_TRUE(ende == Txt().Druck_wurde_beendet || ende.endsWith(u"beendet!"_s)) << ende.toStdString();
        if (!popplerDa())
            continue;
        const int seiten = pdfSeitenzahl(pdf);
        std::printf("topic %d: %d page(s)\n", i, seiten);
        EXPECT_GE(seiten, 1);
        // The small topics fit one sheet; the contact topic adds its activity
        // and cross-reference pages.
        if (i >= 8) {
            EXPECT_EQ(seiten, 1);
        }
        if (i == 3) {
            EXPECT_GE(seiten, 3);
        }
    }
    EXPECT_GE(gebaut.size(), 8u);
    EXPECT_EQ(port.unmet(), QString());
}

} // namespace kvl::reports_test
