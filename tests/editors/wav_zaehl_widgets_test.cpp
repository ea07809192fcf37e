// The sound and counter dialogs on their real widgets, opened from the real
// diagram editor: a symbol dropped from the palette and confirmed, the
// dialog typed into and closed, the symbol drawn with its number; a right
// click opens the definition again.

#include "mainwindow/editor_mouse_fixture.h"

#include "kvl2001/editors/frm_wav_view.h"
#include "kvl2001/editors/frm_zaehl_view.h"
#include "kvl2001/forms/frm_wav.h"
#include "kvl2001/forms/frm_zaehl.h"
#include "platform/hilfe_anzeige.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kvl::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Records help calls in place of showing them: the page name, or the message when the page name is
// empty. Closing is only counted.
struct Seitenbuch : HilfeAnzeige {
    void zeigen(const QString& seite, const QString& meldung, const QString&) override
    {
        seiten << (seite.isEmpty() ? meldung : seite);
    }
    void schliessen() override { ++geschlossen; }
    QStringList seiten;
    int geschlossen = 0;
};

// Drives the sound and counter dialogs through real key and mouse events. Each test registers an
// answer for the modal form, then makes the gesture on the diagram that opens it, and checks the
// stored record once the gesture has returned.
class WavZaehlWidgets : public EditorMouseTest {
protected:
    void SetUp() override
    {
        EditorMouseTest::SetUp();
        vorher = installHilfeAnzeige(&hilfe);
    }
    void TearDown() override
    {
        // The earlier display goes back in before the base class tears down, while the recorder
        // still exists.
        installHilfeAnzeige(vorher);
        EditorMouseTest::TearDown();
    }

    // Looks the widget up by object name and type, and reports a missing one by name before
    // returning the result.
    template <class W>
    W* in(QWidget& dialog, const QString& name)
    {
        auto* w = dialog.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void tippe(QLineEdit* e, const QString& text)
    {
        // Typing adds to what the field holds unless it is selected, hence the selectAll calls
        // before fields that are already filled.
        e->setFocus();
        QTest::keyClicks(e, text);
        QApplication::processEvents();
    }
    static void zeile(QListWidget* l, int row)
    {
        // The row's rectangle is given in viewport coordinates, so the viewport gets the click.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
        QApplication::processEvents();
    }

    Seitenbuch hilfe;
    HilfeAnzeige* vorher = nullptr;
};

TEST_F(WavZaehlWidgets, SoundPlacedDefinedAndEditedByRightClick)
{
    // Registered before the drag further down, because the dialog runs inside that gesture. The
    // references are enough, as the answer is used within this test.
    port.answerModal(u"frmWav"_s, [&] {
        FrmWavView dialog(frmWav());
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.windowTitle(), u"Definitionen für Sound/Geräuschdatei"_s);
        QLineEdit* nummer = in<QLineEdit>(dialog, u"txbWNr"_s);
        // With no sound defined the first free number is 1. The test keeps it and types only the
        // file.
        EXPECT_EQ(nummer->text(), u"1"_s);
        QLineEdit* datei = in<QLineEdit>(dialog, u"txbWav"_s);
        datei->selectAll();
        tippe(datei, u"C:\\Wav\\Horn.WAV"_s);
        QPushButton* ok = in<QPushButton>(dialog, u"sevWOK"_s);
        EXPECT_TRUE(ok->isEnabled());
        // Set to zero so that 64 can only come from the F1 key and not from loading the form.
        G().HilfeID = 0;
        QTest::keyClick(datei, Qt::Key_F1);
        EXPECT_EQ(hilfe.seiten.size(), 1);
        EXPECT_EQ(G().HilfeID, 64);
        // Sent to the button directly, although the keyboard focus was last put on the file field.
        QTest::keyClick(ok, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(dialog.isVisible());
    });
    ziehe(widget("Bef_150"), {200, 104});
    zeichneOK();
    // A copy, so the stored place can still be compared after the record has been edited.
    const Wav_Satz w = G().Wav_Tab(1);
    EXPECT_EQ(w.Nr, 1);
    EXPECT_EQ(w.WavDatei, u"C:\\Wav\\Horn.WAV"_s);
    EXPECT_EQ(w.Bemerkung, u"Sound/Geräuschsymbol"_s);
    EXPECT_GT(gezeichnet(w.X, w.Y, 8), 0);
    // A one-digit number starts 3 left of and 5 above the symbol's point. Two right and four down
    // from there lies within the digit: for a record at 200, 104 the probe is at 199, 103.
    EXPECT_GT(gezeichnet(w.X - 3 + 2, w.Y - 5 + 4, 2), 0) << "its number beside it";

    port.answerModal(u"frmWav"_s, [&] {
        FrmWavView dialog(frmWav());
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(in<QLineEdit>(dialog, u"txbWNr"_s)->text(), u"1"_s);
        // The number of a stored sound cannot be changed, only its other fields.
        EXPECT_FALSE(in<QLineEdit>(dialog, u"txbWNr"_s)->isEnabled());
        QLineEdit* bem = in<QLineEdit>(dialog, u"txbWBez"_s);
        bem->selectAll();
        tippe(bem, u"Pfiff"_s);
        QTest::mouseClick(in<QPushButton>(dialog, u"sevWOK"_s), Qt::LeftButton);
        QApplication::processEvents();
    });
    klick(Qt::RightButton, {w.X, w.Y});
    EXPECT_EQ(G().Wav_Tab(1).Bemerkung, u"Pfiff"_s);
    // Editing the description must not move the symbol, although OK writes the record again.
    EXPECT_EQ(G().Wav_Tab(1).X, w.X);
}

TEST_F(WavZaehlWidgets, CounterPlacedDefinedAndEditedByRightClick)
{
    port.answerModal(u"frmZaehl"_s, [&] {
        FrmZaehlView dialog(frmZaehl());
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.windowTitle(), u" Magnetartikel Definitionen für Universalzähler"_s);
        QPushButton* ok = in<QPushButton>(dialog, u"sevMOK"_s);
        // Unlike the sound dialog, this one proposes no number, so OK waits for both a number and
        // a direction.
        EXPECT_FALSE(ok->isEnabled());
        tippe(in<QLineEdit>(dialog, u"txbMNr"_s), u"21"_s);
        zeile(in<QListWidget>(dialog, u"lstGrSt"_s), 1);
        EXPECT_TRUE(ok->isEnabled());
        // This field is filled from the start and has to be selected, while the contact field
        // below is empty and can be typed into directly.
        QLineEdit* start = in<QLineEdit>(dialog, u"txbZWert_0"_s);
        start->selectAll();
        tippe(start, u"7"_s);
        tippe(in<QLineEdit>(dialog, u"txbKNr_3"_s), u"5"_s);
        // A press on the free area moves the dialog up.
        const int oben = frmZaehl().top();
        // The point 3 pixels inside the lower right corner hits no control, so the press reaches
        // the dialog itself. The shift of 200 is read from the form's own top value.
        QTest::mousePress(&dialog, Qt::LeftButton, {}, {dialog.width() - 3, dialog.height() - 3});
        EXPECT_EQ(frmZaehl().top(), oben - 200);
        // Any key but a pressing one is refused with a beep, and the dialog stays open for the
        // Return that follows.
        QTest::keyClick(ok, Qt::Key_X);
        EXPECT_EQ(port.beeps(), 1);
        QTest::keyClick(ok, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(dialog.isVisible());
    });
    ziehe(widget("Bef_153"), {200, 104});
    zeichneOK();
    const Mag_Satz m = G().Mag_Tab(21);
    EXPECT_EQ(m.Art, 27);
    // The second row of the list, counting backwards, is stored as 3.
    EXPECT_EQ(m.Grundstellung, 3);
    EXPECT_EQ(m.ZaehlerStart, 7);
    // A new counter begins at its start value, so both fields hold 7.
    EXPECT_EQ(m.Zaehlerstand, 7);
    // Typed into the fourth box but stored in place 0: OK closes the gaps before a contact.
    EXPECT_EQ(G().Mag_SperrKont(0, 21), 5);
    EXPECT_GT(gezeichnet(m.X, m.Y, 10), 0) << "the counter is drawn";

    port.answerModal(u"frmZaehl"_s, [&] {
        FrmZaehlView dialog(frmZaehl());
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(in<QLineEdit>(dialog, u"txbMNr"_s)->text(), u"21"_s);
        // Number and direction come from the record, so OK is open without any input.
        EXPECT_TRUE(in<QPushButton>(dialog, u"sevMOK"_s)->isEnabled());
        QTest::mouseClick(in<QPushButton>(dialog, u"sevMOK"_s), Qt::LeftButton);
        QApplication::processEvents();
    });
    klick(Qt::RightButton, {m.X, m.Y});
    // The whole record is compared, so a field that the dialog loads or stores differently would
    // show.
    EXPECT_EQ(G().Mag_Tab(21), m) << "OK unchanged keeps the record";
}

} // namespace
} // namespace kvl::test
