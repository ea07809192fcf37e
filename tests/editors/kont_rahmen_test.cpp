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

// One caption: the control's name (on the page OCCUPIED, "%" marks where
// the page FREE puts "Bfr_"), German and English.
struct Beschriftung {
    // The page FREE gets "Bfr_" in place of the "%", so "chk%Stell_0" is looked up as "chkStell_0"
    // and then as "chkBfr_Stell_0". A name without "%" belongs to the whole dialog.
    const char* name;
    QString deutsch;
    QString englisch;
};

// What the real widget of a control shows.
QString gezeigt(QWidget& dialog, const QString& name)
{
    // findChild gives null when no child has this name. The casts below then give null as well, so
    // a missing control ends in the marker text at the bottom and not in a crash.
    QWidget* w = dialog.findChild<QWidget*>(name);
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    // QAbstractButton is the common base of check boxes, radio buttons and push buttons, so one
    // cast serves the "chk", "opt" and "sev" buttons.
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    // No expected caption equals this text, so a missing widget, or one of another class, fails
    // the comparison and the test goes on with the next name.
    return u"(no widget)"_qs;
}

// Each language gets a dialog of its own: switch the texts, open, compare, cancel.
TEST_F(KontRahmen, EveryCaptionOnTheRealWidgetsInBothLanguages)
{
    // The texts are compared character by character. The double blank in "max.  64", the three
    // blanks before "5.) Marker" and the blank in " on" are part of the expected captions.
    const std::vector<Beschriftung> faelle = {
        {"slbKNr", u"Kontakt-Nr.:"_qs, u"Contact no.:"_qs},
        {"labGrst", u"Grundstellung:"_qs, u"Init status:"_qs},
        {"labKTyp", u"Kontakt-Typ:"_qs, u"Contact type:"_qs},
        {"labKText", u"1 bis max.  64"_qs, u"1 up to max.  64"_qs},
        {"labTxt0", u"1 bis max.  64"_qs, u"1 up to max.  64"_qs},
        {"chkCheckKont", u"Warten auf anderes Kontakt-Ereignis?"_qs, u"Waiting for another contact event?"_qs},
        {"labCheckKNr", u"Belegung von Kontakt-Nr.:"_qs, u"Occupied contact no.:"_qs},
        {"labCheckLNr", u"durch Loknummer:"_qs, u"by loco number:"_qs},
        {"chkPLokNr", u"bei speziellen Loknummern?"_qs, u"for special loco numbers?"_qs},
        {"optBel_Frei_0", u"\"Kontakt BELEGT\" erzeugt Aktivitäten von:"_qs,
         u"\"Contact OCCUPIED\" generates activities of:"_qs},
        {"optBel_Frei_1", u"\"Kontakt FREI\" erzeugt Aktivitäten von:"_qs,
         u"\"Contact FREE\" generates activities of:"_qs},
        {"chk%Stell_0", u"1.) Sound-Datei:"_qs, u"1.) Sound file:"_qs},
        {"chk%Stell_3", u"2.) Magnetartikel-Nr.:"_qs, u"2.) Magnetic article no.:"_qs},
        {"chk%Stell_1", u"3.) Erste Fahrstraßen-Nr.:"_qs, u"3.) First Switch route no.:"_qs},
        {"chk%Stell_2", u"4.) Zweite Fahrstraßen-Nr.:"_qs, u"4.) Second Switch route no.:"_qs},
        {"chk%Stell_4", u"6.) Lok-Nr.:"_qs, u"6.) Loco no.:"_qs},
        {"chk%Stell_5", u"Fahrstraße"_qs, u"Switch route"_qs},
        {"fra%Rahm5", u"   5.) Marker"_qs, u"   5.) Marker"_qs},
        {"sevopt%FSt_0", u"freigeben"_qs, u"release"_qs},
        {"sevopt%FSt_1", u"stellen"_qs, u"set"_qs},
        {"sevopt%FSt_2", u"freigeben"_qs, u"release"_qs},
        {"sevopt%FSt_3", u"stellen"_qs, u"set"_qs},
        {"opt%FSt_4", u"freigeben"_qs, u"release"_qs},
        {"opt%FSt_5", u"stellen"_qs, u"set"_qs},
        {"sevopt%Mag_0", u"Grün/Gerade"_qs, u"Green/Straight"_qs},
        {"sevopt%Mag_1", u"Rot/Abzweigung"_qs, u"Red/Diverging"_qs},
        {"sevopt%Mag_2", u"Orange/Sonderstellung"_qs, u"Orange/Special status"_qs},
        {"fra%Richt", u"Fahrtrichtung?"_qs, u"Loco direction?"_qs},
        {"opt%Richt_0", u"beibehalten"_qs, u"no change"_qs},
        {"opt%Richt_1", u"umkehren <->"_qs, u"reverse <->"_qs},
        {"opt%Richt_2", u"vorwärts ->"_qs, u"forward ->"_qs},
        {"opt%Richt_3", u"rückwärts <-"_qs, u"backwards <-"_qs},
        {"opt%GsArt_0", u"absolut"_qs, u"absolute"_qs},
        {"opt%GsArt_1", u"% von max."_qs, u"% from max."_qs},
        {"opt%Funkt_0", u"EIN"_qs, u"ON"_qs},
        {"opt%Funkt_1", u"AUS"_qs, u"OFF"_qs},
        {"lab%K2T", u"Loknummer von Kontakt:"_qs, u"Loco no. from contact:"_qs},
        {"lab%Txt2", u"Lok-Geschwindigkeit:"_qs, u"Loco speed:"_qs},
        {"lab%Txt3", u"Funktion über Nummer:"_qs, u"Function by number:"_qs},
        {"lab%Txt4", u"ohne Funktion"_qs, u"without function"_qs},
        {"fra%Licht", u"Licht?"_qs, u"Light?"_qs},
        {"opt%Licht_0", u"==="_qs, u"==="_qs},
        {"opt%Licht_1", u"aus"_qs, u"off"_qs},
        {"opt%Licht_2", u"ein"_qs, u" on"_qs},
        {"opt%Licht_3", u"Wechsel"_qs, u"change"_qs},
        {"labTxt5", u"Kontakt wird anschliessend gesperrt für:"_qs, u"Afterward contact will be blocked for:"_qs},
        {"labTxt6", u"Sekunde(n)."_qs, u"second(s)."_qs},
        {"labTxt7", u"Koppeln mit weiterer Kontakt-Nr.:"_qs, u"Coupled with another contact no.:"_qs},
        {"labTxt8", u"Ein gekoppelter Kontakt kann nicht gekoppelt werden!"_qs,
         u"A coupled contact is not to couple!"_qs},
        {"lab%Txt9", u"Marker-Nr."_qs, u"Marker no."_qs},
        {"lab%Txt10", u"füllen mit Wert:"_qs, u"fill with value:"_qs},
        {"lab%Txt11", u"via Marker-Nr."_qs, u"via marker no."_qs},
        {"lab%Txt12", u"Marker-Nr."_qs, u"Marker no."_qs},
        {"lab%Txt13", u"Wert löschen"_qs, u"erase value"_qs},
        {"lab%Txt14", u"= Fahrstraßen-Nr."_qs, u"= Switch route no."_qs},
        {"slbKBez", u"Kontakt-Bezeichnung:"_qs, u"Contact remark:"_qs},
        {"sevKCanc", u"Abbruch"_qs, u"Cancel"_qs},
        {"sevAkt", u"Löschen aller Aktivitäten"_qs, u"Deleting all activities"_qs},
        {"sevKOK", u"&OK"_qs, u"&OK"_qs},
        {"chkAutofr", u"Kontakt automatisch frei?"_qs, u"Contact free automatically?"_qs},
        {"lab%WAV", u"*.WAV"_qs, u"*.WAV"_qs},
        {"sev%Ton", u"WAV-TEST"_qs, u"WAV-TEST"_qs},
    };
    for (const bool deutsch : {true, false}) {
        if (deutsch)
            Texte_Deutsch();
        else
            Texte_Englisch();
        // The view is declared after the form is opened and lives until the end of the pass, so
        // the Cancel click at the bottom still finds it alive.
        FrmKont& f = neuOeffnen();
        FrmKontView dialog(f);
        // The title starts with a blank and ends with the name of symbol 3, the Art that the
        // buffer of a new contact holds.
        EXPECT_EQ(dialog.windowTitle(), u" "_qs + (deutsch ? u"Kontakt Definitionen für "_qs : u"Contact definitions for "_qs)
                                            + G().Sym_Namen(3));
        for (const Beschriftung& b : faelle) {
            const QString name = QString::fromLatin1(b.name);
            const QString& erwartet = deutsch ? b.deutsch : b.englisch;
            for (const QString& seite : {QString(), u"Bfr_"_qs}) {
                // A name without "%" would be the same widget on the second round, so it is
                // checked only once.
                if (!name.contains(u'%') && !seite.isEmpty())
                    continue;
                // replace() changes the string it is called on, so it works on a temporary copy
                // and the name stays usable for the other page.
                const QString widget = QString(name).replace(u'%', seite);
                EXPECT_EQ(gezeigt(dialog, widget), erwartet) << widget.toStdString() << (deutsch ? " (de)" : " (en)");
            }
        }
        EXPECT_EQ(f.lstKArt.items(), (QStringList{G().KontArt_Namen(0), G().KontArt_Namen(1), G().KontArt_Namen(2),
                                                 G().KontArt_Namen(3)}));
        EXPECT_EQ(f.lstGrSt.items().at(1), G().Zustand_Texte(1)) << "untrimmed";
        // The comparison with the table would still pass if the table's own text had lost
        // characters, so the length is pinned as well.
        EXPECT_EQ(f.lstGrSt.items().at(1).size(), 18);
        // Cancel unloads the form, so the next language starts from a freshly opened one.
        f.sevKCanc.click();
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
    // The lock time of 5 seconds has to be both in the field and in record 0, the buffer in which
    // the dialog keeps its edits until OK.
    EXPECT_EQ(f.txbSpZ.text(), u"5"_qs);
    EXPECT_EQ(G().Kont_Tab(0).Sperrzeit, 5);
    EXPECT_TRUE(f.chkAutofr.checked());
    EXPECT_FALSE(f.sevKOK.enabled());
    EXPECT_FALSE(f.sevAkt.enabled());

    // Number, state and type are given one after the other. OK has to stay disabled after the
    // first two and may come on only with the third.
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
    // The preset type has to be in place before the dialog opens, because opening fills the
    // buffer. The 4 comes back below as KontArt.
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
    // Lines that are not in use hold -1 as their number, while an unused function holds -99. The
    // route actions have a value even then: 2 for the first route and 3 for the second.
    EXPECT_EQ(p.Belegt.FStNr1, -1);
    EXPECT_EQ(p.Belegt.FStAktion1, 2);
    EXPECT_EQ(p.Frei.FStAktion2, 3);
    EXPECT_EQ(p.Frei.Funktion, -99);
    EXPECT_EQ(p.Frei.Licht, -1);
    // The buffer keeps only the first three characters of the symbol's code, taken by the same Typ
    // 13 as above.
    EXPECT_EQ(p.Code, vb::Left(G().SymCode(13), 3));
    // The buffer already holds type 4 while the list still shows nothing, so the user has to
    // choose a type before OK is enabled.
    EXPECT_EQ(frmKont().lstKArt.value(), -1) << "no control is set for a new contact";
}

TEST_F(KontRahmen, CancelResetsTheBufferAndLeavesEveryRecord)
{
    kontakt(5).Bemerkung = u"alt"_qs;
    // Taken after the remark "alt" is set and before the dialog opens, so any change seen later
    // comes from the dialog.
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
    // The comparison starts at 1 because record 0 is the dialog's buffer and not a contact.
    for (int i = 1; i <= G().Max_KontNr; ++i)
        EXPECT_EQ(G().Kont_Tab(i), vorher(i)) << i;
}

TEST_F(KontRahmen, ClearingAllActivitiesUnchecksBothPagesAndKeepsTheContactLevel)
{
    // Both pages get entries, and the contact itself gets a special loco, a waiting condition and
    // a coupling. Of all these only the coupling and the lock of the contact level may outlive the
    // clearing, and the coupling is the one checked here.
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
    // If the loco line had not been loaded as checked, finding it unchecked after the click would
    // prove nothing, so the test stops here.
    ASSERT_TRUE(f.seite[1].chkStell[4].checked());
    f.sevAkt.click();
    for (int i = 0; i <= 5; ++i) {
        EXPECT_FALSE(f.seite[0].chkStell[i].checked()) << i;
        EXPECT_FALSE(f.seite[1].chkStell[i].checked()) << i;
    }
    EXPECT_FALSE(f.txtCheckKNr.visible());
    // The special loco is gone from the buffer right after the click, before OK stores anything.
    EXPECT_EQ(G().Kont_Tab(0).SpezLok(1), -1);
    EXPECT_EQ(f.txbZKNr.text(), u"6"_qs);
    f.sevKOK.click();
    const Kont_Satz& s = G().Kont_Tab(5);
    EXPECT_EQ(s.Belegt.MagArtikel, -1);
    EXPECT_EQ(s.Frei.FStNr1, -1);
    EXPECT_EQ(s.Frei.LokNr, -1);
    // Cleared fields do not share one empty value: a contact to wait for goes to 0, whereas the
    // numbers of the activity lines above go to -1.
    EXPECT_EQ(s.WarteKont, 0);
    EXPECT_EQ(s.AnzSpezLok, 0);
    EXPECT_EQ(s.KoppelKont, 6);
}

TEST_F(KontRahmen, ButtonKeysEnterClicksSpaceIsLeftOtherKeysBeep)
{
    kontakt(5);
    FrmKont& f = oeffnen(5);
    // keyDown takes the key by reference and may change it, so the variable is set anew before
    // each call.
    int16_t taste = 'A', shift = 0;
    f.sevKCanc.keyDown(taste, shift);
    EXPECT_EQ(port.beeps(), 1);
    EXPECT_TRUE(f.loaded());
    taste = 32;
    f.sevKCanc.keyDown(taste, shift);
    taste = 16; // shift alone types nothing
    f.sevKCanc.keyDown(taste, shift);
    // The count is still 1 from the letter "A", which shows that neither the space nor the shift
    // key added a beep.
    EXPECT_EQ(port.beeps(), 1);
    taste = 13;
    f.sevKCanc.keyDown(taste, shift);
    EXPECT_FALSE(f.loaded()) << "Enter on Cancel cancels";
}

TEST_F(KontRahmen, F1OpensTheDialogsPageWhenNoControlChoseOne)
{
    FrmKont& f = neuOeffnen();
    // Starting from another page number makes sure that the 52 below is written by the key press.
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
    // One press moves the dialog 200 twips, left button up and right button down: 1000 becomes
    // 800, and two right presses then make 1200.
    int16_t knopf = vb::vbLeftButton, shift = 0;
    f.mouseDown(knopf, shift, 0, 0);
    EXPECT_EQ(f.top(), 800);
    knopf = vb::vbRightButton;
    f.mouseDown(knopf, shift, 0, 0);
    f.mouseDown(knopf, shift, 0, 0);
    EXPECT_EQ(f.top(), 1200);
    // A full step would lead to 100 - 200 = -100, so the move has to stop at 0.
    f.setTop(100);
    knopf = vb::vbLeftButton;
    f.mouseDown(knopf, shift, 0, 0);
    EXPECT_EQ(f.top(), 0) << "not past the screen's top";
    // The screen is 1024 pixels high at 15 twips each. The dialog starts 50 twips above its lowest
    // position, so only 50 of the 200 twips may be used.
    f.setTop(1024 * 15 - f.height() - 50);
    knopf = vb::vbRightButton;
    f.mouseDown(knopf, shift, 0, 0);
    EXPECT_EQ(f.top(), 1024 * 15 - f.height()) << "not past the bottom";
}

// The parameter is the button with which the error box is answered, so the test below runs once
// for each answer.
class KontNrHolenJenseits : public EditorsTest, public ::testing::WithParamInterface<int> {};

TEST_P(KontNrHolenJenseits, ReportsTheErrorBoxAndActsOnTheAnswer)
{
    const int antwort = GetParam();
    // The answers are queued before the dialog opens, because the box already appears while the
    // contact is being fetched.
    port.answerMsgBox(antwort);
    // Retry meets the same error again and asks a second time. Without this Abort there would be
    // no answer ready for that box.
    if (antwort == vb::vbRetry)
        port.answerMsgBox(vb::vbAbort);
    // Every later step that reads the record fails again.
    if (antwort == vb::vbIgnore)
        for (int i = 0; i < 8; ++i)
            port.answerMsgBox(vb::vbIgnore);
    // One past the last record makes the access fail with Visual Basic's error 9, subscript out of
    // range, which the prompt has to name.
    oeffnen(static_cast<int16_t>(G().Kont_Tab.ubound() + 1));
    // Ignore can lead to further boxes, so only a minimum is asked for here. The first box is the
    // one examined.
    ASSERT_GE(port.asked().size(), 1u);
    EXPECT_EQ(port.asked()[0].title, u"E R R O R"_qs);
    EXPECT_TRUE(port.asked()[0].prompt.contains(u"at KontNr_holen(29)"_qs)) << port.asked()[0].prompt.toStdString();
    EXPECT_TRUE(port.asked()[0].prompt.startsWith(u"No. 9"_qs));
    if (antwort == vb::vbRetry) {
        EXPECT_EQ(port.asked().size(), 2u) << "Retry runs it again from the start";
    }
    // The tag shows how far the routine got. Only Ignore reaches the statement that writes "True",
    // and the comparison is case-sensitive, so "false" has to be spelled as it is here.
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
    // No centred dialog gives -1, so the check of the position also fails if the modal answer
    // never runs.
    int links = -1;
    // This runs while the dialog is open. The position has to be read here, because the form is
    // unloaded by the time Kont_Dialog returns.
    port.answerModal(u"frmKont"_qs, [&links] {
        links = frmKont().left();
        frmKont().txbKBem.setText(u"neu"_qs);
        frmKont().hide(); // the window system closed it
    });
    editorHooks().Kont_Dialog();
    // The screen is 1280 * 15 = 19200 twips wide and the dialog 10215, which leaves 8985. Integer
    // division makes the left edge 4492.
    EXPECT_EQ(links, (1280 * 15 - 10215) / 2);
    EXPECT_FALSE(frmKont().loaded());
    EXPECT_EQ(ED().Kont_OK, 0);
    EXPECT_EQ(G().Kont_Tab(5), vorher);
    // The typed "neu" had reached the form only, and the buffer has to be back at its defaults for
    // the next contact.
    EXPECT_EQ(G().Kont_Tab(0), defaultContact());
}

} // namespace
} // namespace kvl::editors_test

namespace kvl::editors_test {
namespace {

TEST_F(KontRahmen, KontInitReportsItsErrorsAndActsOnTheAnswer)
{
    // Too short a list of contact types fails the fill of the type list.
    for (const int antwort : {vb::vbAbort, vb::vbRetry, vb::vbIgnore}) {
        // The list is cut short anew in each pass, before the dialog opens and fills its lists.
        G().KontArt_Namen.redim(1);
        // The boxes of the previous pass are dropped, so the counts below belong to this answer
        // alone.
        port.clearRecord();
        port.answerMsgBox(antwort);
        if (antwort == vb::vbRetry)
            port.answerMsgBox(vb::vbAbort);
        FrmKont& f = neuOeffnen();
        ASSERT_FALSE(port.asked().empty());
        EXPECT_TRUE(port.asked()[0].prompt.contains(u"at Kont_Init(30)"_qs)) << port.asked()[0].prompt.toStdString();
        EXPECT_EQ(port.asked().size(), antwort == vb::vbRetry ? 2u : 1u);
        // Ignore goes on: the initial-state list is filled after the type list.
        EXPECT_EQ(f.lstGrSt.items().size(), antwort == vb::vbIgnore ? 2 : 0) << antwort;
        // The form is open even after a failed start, so it is cancelled before the next pass
        // opens it again.
        f.sevKCanc.click();
    }
}

} // namespace
} // namespace kvl::editors_test
