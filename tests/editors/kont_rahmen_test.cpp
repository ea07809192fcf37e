// The contact dialog's frame: captions in both languages, the OK rule,
// Cancel, clearing all activities, keys, help, moving, and the error trap
// of showing a contact beyond the table.

#include "editors_fixture.h"

#include "kvl2001/core/defaults/contact_defaults.h"
#include "kvl2001/editors/frm_kont_view.h"
#include "kvl2001/services/help.h"
#include "platform/vb_msgbox.h"
#include "platform/vb_strings.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace kvl::editors_test {
namespace {

using KontRahmen = EditorsTest;

struct Beschriftung {
    const char* name;
    std::function<QString()> wert;
    QString deutsch;
    QString englisch;
};

TEST_F(KontRahmen, CaptionsAsComposedInBothLanguages)
{
    auto s = [](int i) -> KontSeite& { return frmKont().seite[static_cast<size_t>(i)]; };
    const std::vector<Beschriftung> faelle = {
        {"form", [] { return frmKont().caption(); }, u" Kontakt Definitionen für "_qs + G().Sym_Namen(3), {}},
        {"labKText", [] { return frmKont().labKText.caption(); }, u"1 bis max.  64"_qs, u"1 up to max.  64"_qs},
        {"labTxt0", [] { return frmKont().labTxt0.caption(); }, u"1 bis max.  64"_qs, u"1 up to max.  64"_qs},
        {"slbKNr", [] { return frmKont().slbKNr.caption(); }, u"Kontakt-Nr.:"_qs, u"Contact no.:"_qs},
        {"chkPLokNr", [] { return frmKont().chkPLokNr.caption(); }, u"bei speziellen Loknummern?"_qs,
         u"for special loco numbers?"_qs},
        {"optBel_Frei_0", [] { return frmKont().optBel_Frei[0].caption(); },
         u"\"Kontakt BELEGT\" erzeugt Aktivitäten von:"_qs, u"\"Contact OCCUPIED\" generates activities of:"_qs},
        {"chkBfr_Stell_1", [s] { return s(1).chkStell[1].caption(); }, u"3.) Erste Fahrstraßen-Nr.:"_qs,
         u"3.) First Switch route no.:"_qs},
        {"chkStell_3", [s] { return s(0).chkStell[3].caption(); }, u"2.) Magnetartikel-Nr.:"_qs,
         u"2.) Magnetic article no.:"_qs},
        {"fraBfr_Rahm5", [s] { return s(1).fraRahm5.caption(); }, u"   5.) Marker"_qs, u"   5.) Marker"_qs},
        {"sevoptMag_1", [s] { return s(0).sevoptMag[1].caption(); }, u"Rot/Abzweigung"_qs, u"Red/Diverging"_qs},
        {"sevoptBfr_Mag_2", [s] { return s(1).sevoptMag[2].caption(); }, u"Orange/Sonderstellung"_qs,
         u"Orange/Special status"_qs},
        {"optRicht_1", [s] { return s(0).optRicht[1].caption(); }, u"umkehren <->"_qs, u"reverse <->"_qs},
        {"optGsArt_1", [s] { return s(0).optGsArt[1].caption(); }, u"% von max."_qs, u"% from max."_qs},
        {"optFunkt_0", [s] { return s(0).optFunkt[0].caption(); }, u"EIN"_qs, u"ON"_qs},
        {"optBfr_Funkt_1", [s] { return s(1).optFunkt[1].caption(); }, u"AUS"_qs, u"OFF"_qs},
        {"optLicht_1", [s] { return s(0).optLicht[1].caption(); }, u"aus"_qs, u"off"_qs},
        {"optLicht_2", [s] { return s(0).optLicht[2].caption(); }, u"ein"_qs, u" on"_qs},
        {"optLicht_0", [s] { return s(0).optLicht[0].caption(); }, u"==="_qs, u"==="_qs},
        {"labTxt14", [s] { return s(0).labTxt(14).caption(); }, u"= Fahrstraßen-Nr."_qs, u"= Switch route no."_qs},
        {"labTxt5", [] { return frmKont().labTxt5.caption(); }, u"Kontakt wird anschliessend gesperrt für:"_qs,
         u"Afterward contact will be blocked for:"_qs},
        {"sevKCanc", [] { return frmKont().sevKCanc.caption(); }, u"Abbruch"_qs, u"Cancel"_qs},
        {"sevKOK", [] { return frmKont().sevKOK.caption(); }, u"&OK"_qs, u"&OK"_qs},
        {"chkAutofr", [] { return frmKont().chkAutofr.caption(); }, u"Kontakt automatisch frei?"_qs,
         u"Contact free automatically?"_qs},
    };
    for (const bool deutsch : {true, false}) {
        if (deutsch)
            Texte_Deutsch();
        else
            Texte_Englisch();
        G().Aufbau_Art = 3;
        neuOeffnen();
        FrmKontView dialog(frmKont());
        // What the real widget of the control shows.
        auto gezeigt = [&dialog](const char* name) -> QString {
            const QString n = QString::fromLatin1(name);
            if (n == u"form"_qs)
                return dialog.windowTitle();
            QWidget* w = dialog.findChild<QWidget*>(n);
            if (auto* l = qobject_cast<QLabel*>(w))
                return l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                return b->text();
            if (auto* g = qobject_cast<QGroupBox*>(w))
                return g->title();
            return u"(no widget)"_qs;
        };
        for (const Beschriftung& b : faelle) {
            if (!deutsch && b.englisch.isNull())
                continue;
            const QString& erwartet = deutsch ? b.deutsch : b.englisch;
            EXPECT_EQ(b.wert(), erwartet) << b.name << (deutsch ? " (de)" : " (en)");
            EXPECT_EQ(gezeigt(b.name), erwartet) << b.name << (deutsch ? " (de, widget)" : " (en, widget)");
        }
        EXPECT_EQ(frmKont().lstKArt.items(), (QStringList{G().KontArt_Namen(0), G().KontArt_Namen(1),
                                                          G().KontArt_Namen(2), G().KontArt_Namen(3)}));
        EXPECT_EQ(frmKont().lstGrSt.items().at(1), G().Zustand_Texte(1)) << "untrimmed";
        EXPECT_EQ(frmKont().lstGrSt.items().at(1).size(), 18);
    }
}

TEST_F(KontRahmen, NewContactOpensEmptyWithOkDisabledUntilNumberStateAndType)
{
    FrmKont& f = neuOeffnen();
    EXPECT_TRUE(f.seite[0].fraKont.visible());
    EXPECT_FALSE(f.seite[1].fraKont.visible());
    EXPECT_EQ(f.txbKNr.text(), QString());
    EXPECT_TRUE(f.txbKNr.enabled());
    EXPECT_EQ(f.lstGrSt.value(), -1);
    EXPECT_EQ(f.lstKArt.value(), -1);
    EXPECT_EQ(f.txbSpZ.text(), u"5"_qs);
    EXPECT_EQ(G().Kont_Tab(0).Sperrzeit, 5);
    EXPECT_TRUE(f.chkAutofr.checked());
    EXPECT_FALSE(f.sevKOK.enabled());
    EXPECT_FALSE(f.sevAkt.enabled());

    f.txbKNr.setText(u"9"_qs);
    EXPECT_FALSE(f.sevKOK.enabled());
    f.lstGrSt.setValue(1);
    EXPECT_FALSE(f.sevKOK.enabled());
    f.lstKArt.setValue(2);
    EXPECT_TRUE(f.sevKOK.enabled());
    EXPECT_TRUE(f.sevAkt.enabled());
    f.txbKNr.setText(QString());
    EXPECT_FALSE(f.sevKOK.enabled()) << "emptying the number disables OK whatever the lists show";
}

TEST_F(KontRahmen, NewContactBufferGetsThePlacedSymbolsDefaults)
{
    G().Std_KontArt = 4;
    neuOeffnen();
    const Kont_Satz& p = G().Kont_Tab(0);
    EXPECT_EQ(p.X, 120);
    EXPECT_EQ(p.Y, 64);
    EXPECT_EQ(p.Typ, 13);
    EXPECT_EQ(p.Art, 3);
    EXPECT_EQ(p.Richtung, 3);
    EXPECT_EQ(p.Laenge, 2);
    EXPECT_EQ(p.I_St, 2);
    EXPECT_EQ(p.KontArt, 4);
    EXPECT_EQ(p.AutoFrei, -1);
    EXPECT_EQ(p.Belegt.FStNr1, -1);
    EXPECT_EQ(p.Belegt.FStAktion1, 2);
    EXPECT_EQ(p.Frei.FStAktion2, 3);
    EXPECT_EQ(p.Frei.Funktion, -99);
    EXPECT_EQ(p.Frei.Licht, -1);
    EXPECT_EQ(p.Code, vb::Left(G().SymCode(13), 3));
    EXPECT_EQ(frmKont().lstKArt.value(), -1) << "no control is set for a new contact";
}

TEST_F(KontRahmen, CancelResetsTheBufferAndLeavesEveryRecord)
{
    kontakt(5).Bemerkung = u"alt"_qs;
    const auto vorher = G().Kont_Tab;
    FrmKont& f = oeffnen(5);
    f.txbKBem.setText(u"neu"_qs);
    f.seite[0].chkStell[3].setChecked(true);
    f.seite[0].txbStell[3].setText(u"12"_qs);
    f.sevKCanc.click();
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(ED().Kont_OK, 0);
    int16_t a = 0, b = 0;
    KontSatz_Init(a, b);
    for (int i = 1; i <= G().Max_KontNr; ++i)
        EXPECT_EQ(G().Kont_Tab(i), vorher(i)) << i;
}

TEST_F(KontRahmen, ClearingAllActivitiesUnchecksBothPagesAndKeepsTheContactLevel)
{
    Kont_Satz& k = kontakt(5);
    k.Belegt.MagArtikel = 12;
    k.Belegt.MagStellung = 3;
    k.Frei.FStNr1 = 4;
    k.Frei.LokNr = 7;
    k.Frei.Geschw = 999.0f;
    k.AnzSpezLok = 1;
    k.SpezLok(1) = 3;
    k.WarteKont = 8;
    k.WarteLok = -2;
    k.KoppelKont = 6;
    lok(7);
    FrmKont& f = oeffnen(5);
    ASSERT_TRUE(f.seite[1].chkStell[4].checked());
    f.sevAkt.click();
    for (int i = 0; i <= 5; ++i) {
        EXPECT_FALSE(f.seite[0].chkStell[i].checked()) << i;
        EXPECT_FALSE(f.seite[1].chkStell[i].checked()) << i;
    }
    EXPECT_FALSE(f.txtCheckKNr.visible());
    EXPECT_EQ(G().Kont_Tab(0).SpezLok(1), -1);
    EXPECT_EQ(f.txbZKNr.text(), u"6"_qs);
    f.sevKOK.click();
    const Kont_Satz& s = G().Kont_Tab(5);
    EXPECT_EQ(s.Belegt.MagArtikel, -1);
    EXPECT_EQ(s.Frei.FStNr1, -1);
    EXPECT_EQ(s.Frei.LokNr, -1);
    EXPECT_EQ(s.WarteKont, 0);
    EXPECT_EQ(s.AnzSpezLok, 0);
    EXPECT_EQ(s.KoppelKont, 6);
}

TEST_F(KontRahmen, ButtonKeysEnterClicksSpaceIsLeftOtherKeysBeep)
{
    kontakt(5);
    FrmKont& f = oeffnen(5);
    int16_t taste = 'A', shift = 0;
    f.sevKCanc.keyDown(taste, shift);
    EXPECT_EQ(port.beeps(), 1);
    EXPECT_TRUE(f.loaded());
    taste = 32;
    f.sevKCanc.keyDown(taste, shift);
    taste = 16; // shift alone types nothing
    f.sevKCanc.keyDown(taste, shift);
    EXPECT_EQ(port.beeps(), 1);
    taste = 13;
    f.sevKCanc.keyDown(taste, shift);
    EXPECT_FALSE(f.loaded()) << "Enter on Cancel cancels";
}

TEST_F(KontRahmen, F1OpensTheDialogsPageWhenNoControlChoseOne)
{
    FrmKont& f = neuOeffnen();
    G().HilfeID = 1;
    int16_t taste = vbKeyF1, shift = 0;
    f.keyDown(taste, shift);
    EXPECT_EQ(taste, 0) << "the key is used up";
    EXPECT_EQ(G().HilfeID, 52);
}

TEST_F(KontRahmen, MouseOnTheFreeAreaMovesByTwoHundredTwipsWithinTheScreen)
{
    FrmKont& f = neuOeffnen();
    f.setTop(1000);
    int16_t knopf = vb::vbLeftButton, shift = 0;
    f.mouseDown(knopf, shift, 0, 0);
    EXPECT_EQ(f.top(), 800);
    knopf = vb::vbRightButton;
    f.mouseDown(knopf, shift, 0, 0);
    f.mouseDown(knopf, shift, 0, 0);
    EXPECT_EQ(f.top(), 1200);
    f.setTop(100);
    knopf = vb::vbLeftButton;
    f.mouseDown(knopf, shift, 0, 0);
    EXPECT_EQ(f.top(), 0) << "not past the screen's top";
    f.setTop(1024 * 15 - f.height() - 50);
    knopf = vb::vbRightButton;
    f.mouseDown(knopf, shift, 0, 0);
    EXPECT_EQ(f.top(), 1024 * 15 - f.height()) << "not past the bottom";
}

class KontNrHolenJenseits : public EditorsTest, public ::testing::WithParamInterface<int> {};

TEST_P(KontNrHolenJenseits, ReportsTheErrorBoxAndActsOnTheAnswer)
{
    const int antwort = GetParam();
    port.answerMsgBox(antwort);
    if (antwort == vb::vbRetry)
        port.answerMsgBox(vb::vbAbort);
    // Every later step that reads the record fails again.
    if (antwort == vb::vbIgnore)
        for (int i = 0; i < 8; ++i)
            port.answerMsgBox(vb::vbIgnore);
    oeffnen(static_cast<int16_t>(G().Kont_Tab.ubound() + 1));
    ASSERT_GE(port.asked().size(), 1u);
    EXPECT_EQ(port.asked()[0].title, u"E R R O R"_qs);
    EXPECT_TRUE(port.asked()[0].prompt.contains(u"at KontNr_holen(29)"_qs)) << port.asked()[0].prompt.toStdString();
    EXPECT_TRUE(port.asked()[0].prompt.startsWith(u"No. 9"_qs));
    if (antwort == vb::vbRetry)
        EXPECT_EQ(port.asked().size(), 2u) << "Retry runs it again from the start";
    if (antwort == vb::vbIgnore)
        EXPECT_EQ(frmKont().txbKNr.tag(), u"True"_qs) << "Ignore goes on with the next statement";
    else
        EXPECT_EQ(frmKont().txbKNr.tag(), u"false"_qs) << "Abort leaves it";
}

INSTANTIATE_TEST_SUITE_P(Antworten, KontNrHolenJenseits, ::testing::Values(vb::vbAbort, vb::vbRetry, vb::vbIgnore));

} // namespace
} // namespace kvl::editors_test

namespace kvl::editors_test {
namespace {

TEST_F(KontRahmen, OpenedByTheDiagramCentredAndClosedWithoutButtonsAsCancel)
{
    kontakt(5).Bemerkung = u"alt"_qs;
    const Kont_Satz vorher = G().Kont_Tab(5);
    ED().Akt_KontNr = 5;
    int links = -1;
    port.answerModal(u"frmKont"_qs, [&links] {
        links = frmKont().left();
        frmKont().txbKBem.setText(u"neu"_qs);
        frmKont().hide(); // the window system closed it
    });
    editorHooks().Kont_Dialog();
    EXPECT_EQ(links, (1280 * 15 - 10215) / 2);
    EXPECT_FALSE(frmKont().loaded());
    EXPECT_EQ(ED().Kont_OK, 0);
    EXPECT_EQ(G().Kont_Tab(5), vorher);
    EXPECT_EQ(G().Kont_Tab(0), defaultContact());
}

} // namespace
} // namespace kvl::editors_test
