// The print window: opening, the data tests, the font, the job and its notes.
#include "reports_fixture.h"
#include "pdf_lesen.h"

#include "kvl2001/forms/frm_dru.h"
#include "kvl2001/reports/connect_reports.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/services/window_registry.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kvl::reports_test {

class DruFenster : public ReportsTest {
public:
    void SetUp() override
    {
        ReportsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        mainWindowHooks().Drucker_Anzahl = [this] { return drucker_; };
        drucker().setAusgabeDatei(pdf());
        drucker().setFontName(u"Start Font"_s);
        drucker().setFontSize(9);
    }
    QString pdf() const { return dir.filePath(u"druck.pdf"_s); }

    // The print window's view on the screen, as the program shows it.
    static QWidget* ansicht()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmDru"_s && w->isVisible())
                return w;
        return nullptr;
    }

    int drucker_ = 1;
    QTemporaryDir dir;
};

TEST_F(DruFenster, OpensWithArialTenAndNoTopicAndGivesTheFontBackOnClose)
{
    Fenster_Zeigen(u"frmDru"_s, false);
    FrmDru& f = frmDru();
    EXPECT_TRUE(f.extra(FensterOnTop_Eigenschaft).toBool());
    EXPECT_EQ(f.caption(), u"KARVINDOL 2001  Druckauswahl"_s);
    EXPECT_EQ(f.lblFont.caption(), u"Arial  10"_s);
    EXPECT_FALSE(f.sevDruAkt.enabled());
    EXPECT_EQ(f.tag(), u"-1"_s);
    EXPECT_EQ(G().HilfeID, 32);
    // Courier New 12 from the dialog; activation again gives Arial 10 back.
    port.answerFont(vb::FontChoice{u"Courier New"_s, 12});
    sevSchrift_Click();
    EXPECT_EQ(f.lblFont.caption(), u"Courier New  12"_s);
    f.activate();
    EXPECT_EQ(f.lblFont.caption(), u"Arial  10"_s);
    // Saved at the latest activation: the dialog's font.
    sevDruEx_Click();
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(drucker().fontName(), u"Courier New"_s);
    EXPECT_EQ(drucker().fontSize(), 12);
}

// OK in the font dialog without a change prints as before: the same face
// (the name the dialog gives back is the family the font system put in for
// the name it was given), size, line height and columns, plain and bold.
TEST_F(DruFenster, OkInTheFontDialogWithoutAChangeKeepsThePrintersFaceSizeAndColumns)
{
    struct Fall {
        std::optional<vb::FontChoice> vorher; // chosen before; none: the dialog's Arial 11
    };
    const Fall faelle[] = {
        {std::nullopt},
        {vb::FontChoice{u"Courier New"_s, 12}}, // printed in its stand-in, Liberation Mono
        {vb::FontChoice{u"DejaVu Sans"_s, 9}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.vorher ? fall.vorher->name.toStdString() : "Arial");
        resetDrucker();
        Dru_Zeigen();
        FrmDru& f = frmDru();
        if (fall.vorher) {
            port.answerFont(fall.vorher);
            sevSchrift_Click();
        }
        Drucker& d = drucker();
        // Column 50 and the sheet's lines in the font the next job prints in
        // (a job starts at the dialog's size).
        auto messen = [&d] {
            struct Mass {
                QString familie;
                double groesse, spalte50, spalte50Fett;
                int zeilen;
            } m;
            QFont schrift(d.fontName());
            schrift.setPointSizeF(d.fontSize());
            m.familie = QFontInfo(schrift).family();
            m.groesse = d.fontSize();
            m.zeilen = d.zeilenJeBlatt();
            for (bool fett : {false, true}) {
                d.setFontBold(fett);
                d.print({vb::Tab{50}, u"x"_s});
                (fett ? m.spalte50Fett : m.spalte50) = d.blaetter().back().stuecke.back().x;
            }
            d.setFontBold(false);
            return m;
        };
        d.setFontSize(f.cdsComDia.fontSize());
        const auto vorher = messen();
        schriftOhneAenderungBestaetigen();
        const auto nachher = messen();
        EXPECT_EQ(nachher.familie.toStdString(), vorher.familie.toStdString());
        EXPECT_EQ(nachher.groesse, vorher.groesse);
        EXPECT_EQ(nachher.zeilen, vorher.zeilen);
        EXPECT_DOUBLE_EQ(nachher.spalte50, vorher.spalte50);
        EXPECT_DOUBLE_EQ(nachher.spalte50Fett, vorher.spalte50Fett);
        // The label names the family that prints.
        EXPECT_EQ(f.lblFont.caption().toStdString(),
                  (vorher.familie + u"  "_s + QString::number(std::lround(vorher.groesse))).toStdString());
        sevDruEx_Click();
    }
}

TEST_F(DruFenster, WithoutAPrinterTheActivationDisablesTheMenuItemAndKeepsTheFont)
{
    drucker_ = 0;
    Dru_Zeigen();
    EXPECT_FALSE(frmKVL().DokMen[1].enabled());
    EXPECT_EQ(drucker().fontName(), u"Start Font"_s);
}

TEST_F(DruFenster, TheTwelveDataTestsFindTheirTopicsData)
{
    auto& g = G();
    Dru_Zeigen();
    FrmDru& f = frmDru();
    for (int k = 0; k < 12; ++k) {
        picDruTyp_Click(k);
        EXPECT_EQ(f.sevDruAkt.enabled(), k == 9) << k;
    }
    picDruTyp_Click(9);
    EXPECT_EQ(f.slbDruBem.caption(), u"> Ausdruck ist vorbereitet! <"_s);
    EXPECT_EQ(f.slbDruBem.foreColor(), 0xFF0000u);
    picDruTyp_Click(3);
    EXPECT_EQ(f.slbDruBem.caption(), u"> KONTAKTE nicht vorhanden! <"_s);
    EXPECT_EQ(f.slbDruBem.foreColor(), 0x0000FFu);
    EXPECT_EQ(f.slbAuswahl.caption(), g.Seiten_Titel(3));

    struct Case {
        int thema;
        std::function<void()> daten;
    };
    const std::vector<Case> cases{
        {0, [&] { g.Mag_Tab(3).Art = 27; }},
        {1, [&] { g.Mag_Tab(3).Art = 8; }},
        {2, [&] { g.Mag_Tab(3).Art = 13; }},
        {3, [&] { g.Kont_Tab(2).Art = 4; }},
        {4, [&] { g.Sym_Tab(5).Laenge = 1; }},
        {5, [&] { g.FSt_Kopf(2).FStNr = 2; }},
        {6, [&] { g.Wav_Tab(1).Nr = 1; }},
        {7, [&] { g.Lok_Tab(3).Definiert = -1; }},
        {8, [&] { g.LokV_Tab(0, 0, 4) = 7; }},
        {10, [&] { g.Fpl_Tab(1).LetzteZeile = 5; }},
        {11, [&] { g.Kont_Tab(1).Belegt.MarkerNr = 2; }},
    };
    frmKVL().vsbFplName.setValue(-1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thema);
        c.daten();
        picDruTyp_Click(c.thema);
        EXPECT_TRUE(f.sevDruAkt.enabled());
        EXPECT_EQ(f.tag(), QString::number(c.thema));
        EXPECT_EQ(f.picDruTyp[c.thema].tag(), u"1"_s);
    }
    // A second click on the chosen topic tests it again.
    picDruTyp_Click(11);
    EXPECT_EQ(f.tag(), u"11"_s);
    EXPECT_TRUE(f.lblPFNr.visible()); // shown by topic 10, kept
}

TEST_F(DruFenster, AJobShowsItsNotesHoldsTheTimeOutAndAFailingPrinterGivesError482)
{
    auto& g = G();
    g.Max_KontNr = 3;
    kontakt(1);
    Dru_Zeigen();
    FrmDru& f = frmDru();
    picDruTyp_Click(3);
    g.Vorgang_aktiv = 0;
    QString waehrend;
    bool knopfWaehrend = true;
    int16_t sperreWaehrend = 0;
    drucker().zwischenBlaettern = [&] {
        waehrend = f.slbDruBem.caption();
        knopfWaehrend = f.sevDruAkt.enabled();
        sperreWaehrend = g.Vorgang_aktiv;
    };
    // Two sheets: the list and the page that a full list leaves for the legend.
    g.Max_KontNr = 55;
    for (int k = 1; k <= 55; ++k)
        kontakt(k);
    sevDruAkt_Click();
    EXPECT_EQ(waehrend, u"> Druck wurde gestartet! <"_s);
    EXPECT_FALSE(knopfWaehrend);
    EXPECT_EQ(sperreWaehrend, -1);
    EXPECT_EQ(g.Vorgang_aktiv, 0);
    EXPECT_EQ(f.slbDruBem.caption(), u"> Druck wurde beendet! <"_s);
    EXPECT_EQ(f.slbDruBem.foreColor(), 0x008000u);
    EXPECT_TRUE(f.sevDruAkt.enabled());

    drucker().setAusgabeDatei(dir.filePath(u"fehlt/x.pdf"_s));
    port.answerMsgBox(5);
    sevDruAkt_Click();
    ASSERT_FALSE(port.asked().empty());
    EXPECT_TRUE(port.last().prompt.contains(u"482"_s)) << port.last().prompt.toStdString();
    EXPECT_TRUE(f.sevDruAkt.enabled());
    EXPECT_TRUE(f.loaded());
}

// The font label as the user sees it after a font choice: the whole name and
// size on one line of the label's own font, inside the window and clear of
// the buttons beside it. A name too long for the room up to the Close button
// ends in an ellipsis there and shows whole as the label's tool tip; one
// that fits again shows no tool tip.
TEST_F(DruFenster, TheFontLabelShowsTheChosenFontWholeOnOneLine)
{
    Berichte_Ansichten_Anmelden();
    Dru_Zeigen();
    QWidget* fenster = ansicht();
    ASSERT_NE(fenster, nullptr);
    auto* label = fenster->findChild<QLabel*>(u"lblFont"_s);
    auto* knopf = fenster->findChild<QPushButton*>(u"sevSchrift"_s);
    auto* schliessen = fenster->findChild<QPushButton*>(u"sevDruEx"_s);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(knopf, nullptr);
    ASSERT_NE(schliessen, nullptr);
    struct Fall {
        vb::FontChoice wahl;
        bool gekuerzt;
    };
    // Whether or not a font of the name is here, its caption is what counts.
    const Fall faelle[] = {
        {{u"Liberation Sans"_s, 11}, false},
        {{u"Noto Sans Canadian Aboriginal"_s, 12}, true},
        {{u"DejaVu Sans Mono"_s, 12}, false},
        {{u"Noto Sans Canadian Aboriginal"_s, 9}, true},
        {{u"Liberation Sans Narrow"_s, 12}, false},
    };
    for (const Fall& f : faelle) {
        const vb::FontChoice& wahl = f.wahl;
        SCOPED_TRACE(wahl.name.toStdString());
        port.answerFont(wahl);
        QTest::mouseClick(knopf, Qt::LeftButton);
        const QString text = wahl.name + u"  "_s + QString::number(wahl.size);
        ASSERT_EQ(frmDru().lblFont.caption(), text);
        ASSERT_TRUE(label->isVisible());
        const QString gezeigt = label->text();
        const QFontMetrics fm = label->fontMetrics();
        if (f.gekuerzt) {
            ASSERT_GT(fm.horizontalAdvance(text), schliessen->geometry().left() - label->geometry().left())
                << "the whole name would fit";
            ASSERT_TRUE(gezeigt.endsWith(QChar(0x2026))) << gezeigt.toStdString();
            EXPECT_TRUE(text.startsWith(gezeigt.chopped(1))) << gezeigt.toStdString();
            EXPECT_EQ(label->toolTip(), text);
        } else {
            ASSERT_EQ(gezeigt, text);
            EXPECT_TRUE(label->toolTip().isEmpty()) << label->toolTip().toStdString();
        }
        const QRect platz = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect noetig = fm.boundingRect(platz, flags, gezeigt);
        EXPECT_LE(fm.horizontalAdvance(gezeigt), platz.width());
        EXPECT_LT(noetig.height(), 2 * fm.lineSpacing()) << "wrapped";
        EXPECT_TRUE(platz.contains(noetig)) << "cut";
        EXPECT_TRUE(fenster->rect().contains(label->geometry()));
        EXPECT_LT(label->geometry().right(), schliessen->geometry().left());
        for (QWidget* anderer : fenster->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (anderer != label && anderer->isVisible()) {
                EXPECT_FALSE(label->geometry().intersects(anderer->geometry())) << anderer->objectName().toStdString();
            }
        }
    }
}

// Close unloads the window: opened again it shows its design, not the last
// job's topic and remark, and its font dialog starts on Arial 11, the size
// the page header prints at until a font is chosen.
TEST_F(DruFenster, OpenedAgainAfterCloseItShowsNoTopicNoRemarkAndTheDialogsArialEleven)
{
    auto& g = G();
    g.Max_KontNr = 3;
    kontakt(1);
    Berichte_Ansichten_Anmelden();
    Dru_Zeigen();
    picDruTyp_Click(3);
    port.answerFont(vb::FontChoice{u"Courier New"_s, 12});
    sevSchrift_Click();
    sevDruAkt_Click();
    ASSERT_EQ(frmDru().slbDruBem.caption(), u"> Druck wurde beendet! <"_s);
    ASSERT_FALSE(frmDru().slbAuswahl.caption().isEmpty());
    sevDruEx_Click();

    Dru_Zeigen();
    FrmDru& f = frmDru();
    QWidget* fenster = ansicht();
    ASSERT_NE(fenster, nullptr);
    for (vb::Control* zeile : {&f.slbAuswahl, &f.slbDruBem}) {
        SCOPED_TRACE(zeile->name().toStdString());
        EXPECT_EQ(zeile->caption(), QString());
        auto* label = fenster->findChild<QLabel*>(zeile->name());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString());
    }
    EXPECT_EQ(f.tag(), u"-1"_s);
    EXPECT_FALSE(f.sevDruAkt.enabled());

    // A page header now prints at the dialog's 11 points.
    int16_t thema = 9, seite = 1, slot = 0;
    Seiten_Kopf(thema, seite, slot);
    const auto& blaetter = drucker().blaetter();
    ASSERT_FALSE(blaetter.empty());
    const auto& stuecke = blaetter.back().stuecke;
    const auto kopf = std::find_if(stuecke.begin(), stuecke.end(),
                                   [](const DruckStueck& s) { return s.bold && !s.text.trimmed().isEmpty(); });
    ASSERT_NE(kopf, stuecke.end());
    EXPECT_EQ(kopf->fontSize, 11);

    port.answerFont(std::nullopt);
    sevSchrift_Click();
    ASSERT_FALSE(port.asked().empty());
    EXPECT_EQ(port.last().font.name, u"Arial"_s);
    EXPECT_EQ(port.last().font.size, 11);
    EXPECT_EQ(f.lblFont.caption(), u"Arial  11"_s);
}

} // namespace kvl::reports_test
