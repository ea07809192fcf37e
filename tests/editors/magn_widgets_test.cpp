// The accessory dialog on its real widgets, opened from the real diagram
// editor: accessories dropped from the palette and defined, each drawn with
// its number; a right click edits; F1 and the button keys.

#include "mainwindow/editor_mouse_fixture.h"

#include "kvl2001/editors/frm_magn_view.h"
#include "kvl2001/forms/frm_magn.h"
#include "platform/hilfe_anzeige.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace kvl::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Stands in for the real help display and only records. An empty page name is replaced by the
// message, so each call leaves one entry and seiten.size() counts the help calls.
struct Seitenbuch : HilfeAnzeige {
    void zeigen(const QString& seite, const QString& meldung, const QString&) override
    {
        seiten << (seite.isEmpty() ? meldung : seite);
    }
    void schliessen() override { ++geschlossen; }
    QStringList seiten;
    int geschlossen = 0;
};

// Runs the accessory dialog on real widgets with the recording help display in place. The helpers
// send Qt events to the widgets and then let the event loop run, so a test can check the result
// straight after a call.
class MagnWidgets : public EditorMouseTest {
protected:
    void SetUp() override
    {
        EditorMouseTest::SetUp();
        // The display installed before is kept, because the recorder is a member of this fixture
        // and must not stay installed once the test object is gone.
        vorher = installHilfeAnzeige(&hilfe);
    }
    void TearDown() override
    {
        installHilfeAnzeige(vorher);
        EditorMouseTest::TearDown();
    }

    // A missing widget is reported with its name. The check is an EXPECT because the ASSERT macros
    // cannot be used in a function that returns a value.
    template <class W>
    static W* in(QWidget& dialog, const QString& name)
    {
        auto* w = dialog.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void knopf(QWidget* w)
    {
        // Qt takes a click on a check box or radio button only on the mark and its label. The
        // middle of a wide widget can miss both, so the click goes 6 pixels from the left edge at
        // half height.
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        else
            QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void zeile(QListWidget* l, int row)
    {
        // visualItemRect gives viewport coordinates, so the click has to go to the viewport and
        // not to the list itself.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
        QApplication::processEvents();
    }
    static void tippe(QLineEdit* e, const QString& text)
    {
        // The keys insert at the cursor or replace a selection. To overwrite a filled field, the
        // caller selects all of it first.
        e->setFocus();
        QTest::keyClicks(e, text);
        QApplication::processEvents();
    }

    // Drops palette image `bef` at p and answers the dialog with `eingaben`.
    void definieren(const char* bef, QPoint p, std::function<void(QWidget&)> eingaben)
    {
        // The answer is registered before the drag, because the dialog opens during the gesture
        // below. Eingaben is captured by copy, so the stored answer does not hang on the
        // parameter.
        port.answerModal(u"frmMagn"_s, [eingaben] {
            FrmMagnView dialog(frmMagn());
            dialog.show();
            QApplication::processEvents();
            eingaben(dialog);
            QPushButton* ok = in<QPushButton>(dialog, u"sevMOK"_s);
            // The inputs alone must have released OK. Otherwise the Return below would have
            // nothing to press.
            EXPECT_TRUE(ok->isEnabled());
            QTest::keyClick(ok, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_FALSE(dialog.isVisible());
        });
        ziehe(widget(bef), p);
        zeichneOK();
    }

    Seitenbuch hilfe;
    HilfeAnzeige* vorher = nullptr;
};

TEST_F(MagnWidgets, AccessoriesPlacedFromThePaletteAndDefined)
{
    definieren("Bef_40", {200, 104}, [](QWidget& d) {
        tippe(in<QLineEdit>(d, u"txbMNr_0"_s), u"5"_s);
        // The second row of the list is the setting stored as Grundstellung 3.
        zeile(in<QListWidget>(d, u"lstGrSt"_s), 1);
    });
    const Mag_Satz w = G().Mag_Tab(5);
    EXPECT_EQ(w.Art, 6);
    EXPECT_EQ(w.Grundstellung, 3);
    // The place comes from the record and not from the drop point, so the check follows the symbol
    // to where it was stored.
    EXPECT_GT(gezeichnet(w.X, w.Y, 8), 0);

    definieren("Bef_56", {300, 104}, [](QWidget& d) {
        tippe(in<QLineEdit>(d, u"txbMNr_0"_s), u"9"_s);
        // This choice brings up the second number field, so it has to come before the visibility
        // check. The two numbers 9 and 10 end up in one record, the second as Adresse2.
        knopf(in<QRadioButton>(d, u"optMagTyp_2"_s));
        QLineEdit* zweite = in<QLineEdit>(d, u"txbMNr_1"_s);
        EXPECT_TRUE(zweite->isVisible());
        tippe(zweite, u"10"_s);
        zeile(in<QListWidget>(d, u"lstGrSt"_s), 0);
    });
    EXPECT_EQ(G().Mag_Tab(9).Art, 10);
    EXPECT_EQ(G().Mag_Tab(9).Typ, 64);
    EXPECT_EQ(G().Mag_Tab(9).Adresse2, 10);

    // Both drops use number 4 and differ in the chosen row. They fill entries 7 and 8 of
    // Mag_Teil_Tab, that is 2 * 4 - 1 and 2 * 4, so neither overwrites the other.
    for (const auto& [zeile_, x] : {std::pair{0, 200}, std::pair{1, 260}}) {
        definieren("Bef_32", {x, 200}, [zeile_](QWidget& d) {
            knopf(in<QRadioButton>(d, u"optMagTyp_1"_s));
            zeile(in<QListWidget>(d, u"lstGrSt"_s), zeile_);
            tippe(in<QLineEdit>(d, u"txbMNr_0"_s), u"4"_s);
            EXPECT_EQ(in<QLabel>(d, u"lblME"_s)->text(), zeile_ == 0 ? u"g"_s : u"r"_s);
        });
    }
    EXPECT_EQ(G().Mag_Teil_Tab(8).Art, 5);
    EXPECT_EQ(G().Mag_Teil_Tab(7).Art, 5);
    EXPECT_GT(gezeichnet(G().Mag_Teil_Tab(7).X, G().Mag_Teil_Tab(7).Y, 8), 0);
    EXPECT_GT(gezeichnet(G().Mag_Teil_Tab(8).X, G().Mag_Teil_Tab(8).Y, 8), 0);

    definieren("Bef_104", {360, 104}, [](QWidget& d) {
        knopf(in<QRadioButton>(d, u"optMagTyp_4"_s));
        // Number 9 is already an accessory from the second drop. Here it fills entry 9 of the
        // separate VS_Tab, and accessory 9 gets the link as -9, so this step depends on that
        // earlier one.
        tippe(in<QLineEdit>(d, u"txbMNr_0"_s), u"9"_s);
        zeile(in<QListWidget>(d, u"lstGrSt"_s), 0);
    });
    EXPECT_EQ(G().VS_Tab(9).Art, 13);
    EXPECT_EQ(G().Mag_Tab(9).KoppelMag, -9);
    EXPECT_GT(gezeichnet(G().VS_Tab(9).X, G().VS_Tab(9).Y, 8), 0);
}

TEST_F(MagnWidgets, RightClickEditsHelpAndButtonKeys)
{
    definieren("Bef_40", {200, 104}, [](QWidget& d) {
        tippe(in<QLineEdit>(d, u"txbMNr_0"_s), u"5"_s);
        zeile(in<QListWidget>(d, u"lstGrSt"_s), 0);
    });
    const Mag_Satz w = G().Mag_Tab(5);
    port.answerModal(u"frmMagn"_s, [&] {
        FrmMagnView dialog(frmMagn());
        dialog.show();
        QApplication::processEvents();
        QLineEdit* nummer = in<QLineEdit>(dialog, u"txbMNr_0"_s);
        EXPECT_EQ(nummer->text(), u"5"_s);
        // An existing record keeps its number, so the field is locked.
        EXPECT_FALSE(nummer->isEnabled());
        QLineEdit* bez = in<QLineEdit>(dialog, u"txbMagBez"_s);
        // Cleared first, so that the 53 below comes from F1 and not from opening the dialog.
        G().HilfeID = 0;
        QTest::keyClick(bez, Qt::Key_F1);
        EXPECT_EQ(hilfe.seiten.size(), 1);
        EXPECT_EQ(G().HilfeID, 53);
        bez->selectAll();
        tippe(bez, u"Einfahrt"_s);
        QPushButton* abbruch = in<QPushButton>(dialog, u"sevMCanc"_s);
        // A key that does not press the button gives one beep and leaves the dialog open. Return
        // then presses Cancel.
        QTest::keyClick(abbruch, Qt::Key_X);
        EXPECT_EQ(port.beeps(), 1);
        QTest::keyClick(abbruch, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(dialog.isVisible());
    });
    // The right click goes to the stored place of the symbol. The whole record is compared
    // afterwards, so the typed description must not have reached it.
    klick(Qt::RightButton, {w.X, w.Y});
    EXPECT_EQ(G().Mag_Tab(5), w) << "Cancel keeps the record";
    EXPECT_GE(hilfe.geschlossen, 1);

    // The same edit again, now closed with OK by mouse, shows that the description is written only
    // on this path.
    port.answerModal(u"frmMagn"_s, [&] {
        FrmMagnView dialog(frmMagn());
        dialog.show();
        QApplication::processEvents();
        QLineEdit* bez = in<QLineEdit>(dialog, u"txbMagBez"_s);
        bez->selectAll();
        tippe(bez, u"Einfahrt"_s);
        knopf(in<QPushButton>(dialog, u"sevMOK"_s));
    });
    klick(Qt::RightButton, {w.X, w.Y});
    EXPECT_EQ(G().Mag_Tab(5).Bemerkung, u"Einfahrt"_s);
}

} // namespace
} // namespace kvl::test
