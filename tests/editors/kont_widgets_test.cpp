// The contact dialog on its real widgets, opened from the real diagram
// editor: a contact track dropped from the palette, draw-OK, typing and
// clicking in the dialog, the file dialog and the boxes answered through the
// UI port.

#include "mainwindow/editor_mouse_fixture.h"

#include "kvl2001/editors/frm_kont_view.h"
#include "kvl2001/editors/kont_dialog.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/layout_file.h"
#include "platform/hilfe_anzeige.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace kvl::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Drives the contact dialog by mouse and keyboard, with a recorder in place of the help display
// and a listener that notes the commands given to the sound control. Each test registers an answer
// for the modal frmKont first and then triggers the dialog from the diagram; the answer builds the
// real view and works through it while the editor waits. Once the editor returns, the tests
// compare the contact table, the drawing and, in one case, the saved file.
struct Seitenbuch : HilfeAnzeige {
    void zeigen(const QString& seite, const QString& meldung, const QString&) override
    {
        seiten << (seite.isEmpty() ? meldung : seite);
    }
    void schliessen() override { ++geschlossen; }
    QStringList seiten;
    int geschlossen = 0;
};

// Puts the help recorder and the sound listener in place after the base set-up and takes them away
// before the base tear-down. Both are reached through globals, so they must not stay registered
// once this object is gone.
class KontWidgets : public EditorMouseTest {
protected:
    void SetUp() override
    {
        EditorMouseTest::SetUp();
        vorher = installHilfeAnzeige(&hilfe);
        // Every change of an extra property arrives here, so the file name is reported too; only a
        // non-empty Command is noted.
        mmTon = frmKVL().mmTon.listen([this](vb::Control& c, vb::Prop p) {
            const QString befehl = c.extra(u"Command"_s).toString();
            if (p == vb::Prop::Extra && !befehl.isEmpty())
                befehle << befehl;
        });
    }
    void TearDown() override
    {
        frmKVL().mmTon.unlisten(mmTon);
        installHilfeAnzeige(vorher);
        EditorMouseTest::TearDown();
    }

    template <class W>
    W* in(QWidget& dialog, const QString& name)
    {
        // EXPECT notes a missing widget but does not stop the test, and callers use the result
        // directly, so names must match the view's object names exactly.
        auto* w = dialog.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void knopf(QWidget* w)
    {
        // Check boxes and options are hit on their indicator.
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        else
            QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void zeile(QListWidget* l, int row)
    {
        // List items are painted on the viewport and visualItemRect is given in its coordinates,
        // so the click goes there and not to the list itself.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
        QApplication::processEvents();
    }
    static void tippe(QLineEdit* e, const QString& text)
    {
        // The text goes in key by key at the cursor, so the field's edit handling runs as it does
        // for a user. Existing text is not cleared.
        e->setFocus();
        QTest::keyClicks(e, text);
        QApplication::processEvents();
    }

    // A contact track facing right, dropped at (200, 104) and confirmed.
    void platzierenUndBestaetigen()
    {
        ziehe(widget("Bef_21"), {200, 104});
        zeichneOK();
    }

    Seitenbuch hilfe;
    HilfeAnzeige* vorher = nullptr;
    QStringList befehle;
    int mmTon = 0;
};

TEST_F(KontWidgets, DroppedContactDefinedOnBothPagesAndDrawnWithItsNumber)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(u"pfiff.wav"_s);
    QFile datei(wav);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // Four bytes are enough, since the test checks the commands and the path and not any sound.
    datei.write("RIFF");
    datei.close();

    int vorherGezeichnet = 0;
    port.answerModal(u"frmKont"_s, [&] {
        // Counted while the symbol already stands but the number does not, so the later comparison
        // shows that OK added to the drawing.
        vorherGezeichnet = gezeichnet(200, 104, 30);
        FrmKontView dialog(frmKont());
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.windowTitle(), u" Kontakt Definitionen für "_s + G().Sym_Namen(3));
        EXPECT_EQ(in<QLabel>(dialog, u"labKText"_s)->text(), u"1 bis max.  64"_s);
        EXPECT_EQ(in<QRadioButton>(dialog, u"optLicht_2"_s)->text(), u"ein"_s);
        // OK stays locked until the number is typed and both lists have a selection, which the
        // next three steps do.
        EXPECT_FALSE(in<QPushButton>(dialog, u"sevKOK"_s)->isEnabled());

        tippe(in<QLineEdit>(dialog, u"txbKNr"_s), u"9"_s);
        zeile(in<QListWidget>(dialog, u"lstGrSt"_s), 0);
        zeile(in<QListWidget>(dialog, u"lstKArt"_s), 2);
        EXPECT_TRUE(in<QPushButton>(dialog, u"sevKOK"_s)->isEnabled());

        knopf(in<QCheckBox>(dialog, u"chkStell_3"_s));
        QLineEdit* magnet = in<QLineEdit>(dialog, u"txbStell_3"_s);
        EXPECT_TRUE(magnet->isVisible());
        tippe(magnet, u"17"_s);
        knopf(in<QRadioButton>(dialog, u"sevoptMag_1"_s));

        // Switches to the page for the free state. What was entered for the occupied state has to
        // survive the change, as Belegt.MagArtikel 17 shows at the end.
        knopf(in<QRadioButton>(dialog, u"optBel_Frei_1"_s));
        EXPECT_FALSE(in<QWidget>(dialog, u"fraKont"_s)->isVisible());
        knopf(in<QCheckBox>(dialog, u"chkBfr_Stell_1"_s));
        tippe(in<QLineEdit>(dialog, u"txbBfr_Stell_1"_s), u"4"_s);
        knopf(in<QRadioButton>(dialog, u"sevoptBfr_FSt_0"_s));

        knopf(in<QRadioButton>(dialog, u"optBel_Frei_0"_s));
        // The file name must be waiting before the click, because ticking chkStell_0 opens the
        // file selection at once.
        port.answerFileOpen(wav);
        knopf(in<QCheckBox>(dialog, u"chkStell_0"_s));
        EXPECT_EQ(in<QLabel>(dialog, u"labWAV"_s)->text(), wav);
        QPushButton* test = in<QPushButton>(dialog, u"sevTon"_s);
        EXPECT_TRUE(test->isEnabled());
        knopf(test);
        knopf(in<QPushButton>(dialog, u"sevKOK"_s));
        EXPECT_FALSE(dialog.isVisible());
    });
    platzierenUndBestaetigen();

    const vb::ScriptedUiPort::Interaction& wahl = port.asked().at(1);
    EXPECT_EQ(wahl.file.title, u"Datei-Auswahl für: LADEN  WAV-Dateiname"_s);
    EXPECT_EQ(wahl.file.filter, u"WAV-Dateiname (*.wav)|*.wav"_s);
    EXPECT_EQ(wahl.file.fileName, u"*.wav"_s);
    EXPECT_EQ(wahl.file.flags, vb::cdlOFNHideReadOnly);
    // Close comes before Open, so a file opened earlier is released before the new one plays.
    EXPECT_EQ(befehle, (QStringList{u"Close"_s, u"Open"_s, u"Play"_s}));
    EXPECT_EQ(frmKVL().mmTon.extra(u"FileName"_s).toString(), wav);
    EXPECT_EQ(G().PfadWav, dir.path() + u"/"_s);

    const Kont_Satz& k = G().Kont_Tab(9);
    EXPECT_EQ(k.Art, 3);
    EXPECT_EQ(k.X, 200);
    // Lists and options count from 0 but the table does not: row 2 of lstKArt is stored as 3, and
    // option 1 of sevoptMag as position 3.
    EXPECT_EQ(k.KontArt, 3);
    EXPECT_EQ(k.Belegt.MagArtikel, 17);
    EXPECT_EQ(k.Belegt.MagStellung, 3);
    EXPECT_EQ(k.Belegt.WavDatei, wav);
    EXPECT_EQ(k.Frei.FStNr1, 4);
    EXPECT_EQ(k.Frei.FStAktion1, 2);
    EXPECT_EQ(ED().Akt_KontNr, 9);
    EXPECT_GT(gezeichnet(k.X, k.Y, 6), 0) << "the contact is drawn";
    EXPECT_GT(gezeichnet(200, 104, 30), vorherGezeichnet) << "and its number written beside it";
    EXPECT_FALSE(widget("picZeiOK")->isVisible());
}

TEST_F(KontWidgets, CancelErasesTheSymbolAndChangesNoTableAfterHelpAndKeys)
{
    // A copy of the whole table, taken before the symbol is dropped, so it has no trace of the new
    // contact.
    const auto vorherTab = G().Kont_Tab;
    port.answerModal(u"frmKont"_s, [&] {
        FrmKontView dialog(frmKont());
        dialog.show();
        QApplication::processEvents();
        QLineEdit* nummer = in<QLineEdit>(dialog, u"txbKNr"_s);
        // Cleared first, so the 52 below can only have been set by F1.
        G().HilfeID = 0;
        QTest::keyClick(nummer, Qt::Key_F1);
        EXPECT_EQ(hilfe.seiten.size(), 1);
        EXPECT_EQ(G().HilfeID, 52) << "the dialog's page";
        EXPECT_EQ(Hilfe_Seite(G().HilfeID), u"KVL20052.htm"_s);
        tippe(nummer, u"12"_s);
        QPushButton* abbruch = in<QPushButton>(dialog, u"sevKCanc"_s);
        // A letter key on the cancel button only beeps and leaves the dialog open; Return closes
        // it.
        QTest::keyClick(abbruch, Qt::Key_B);
        EXPECT_EQ(port.beeps(), 1);
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(abbruch, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(dialog.isVisible());
    });
    platzierenUndBestaetigen();
    EXPECT_EQ(gezeichnet(200, 104, 6), 0) << "the placed symbol is erased";
    // Runs from slot 0 to Max_KontNr inclusive, so a write to any slot is noticed, not just one to
    // the typed number 12.
    for (int i = 0; i <= G().Max_KontNr; ++i)
        EXPECT_EQ(G().Kont_Tab(i), vorherTab(i)) << i;
    EXPECT_GE(hilfe.geschlossen, 1) << "closing closes the help";
}

// Saves a contact, reopens it by right click, confirms without a change and saves again. Loading
// the fields and storing them back must lose nothing, neither in the table nor in the file.
TEST_F(KontWidgets, RightClickAndOkUnchangedWritesTheSameFile)
{
    QTemporaryDir dir;
    port.answerModal(u"frmKont"_s, [&] {
        FrmKontView dialog(frmKont());
        dialog.show();
        tippe(in<QLineEdit>(dialog, u"txbKNr"_s), u"7"_s);
        zeile(in<QListWidget>(dialog, u"lstGrSt"_s), 1);
        zeile(in<QListWidget>(dialog, u"lstKArt"_s), 0);
        knopf(in<QCheckBox>(dialog, u"chkBfr_Stell_4"_s));
        tippe(in<QLineEdit>(dialog, u"txbBfr_Stell_4"_s), u"?"_s);
        knopf(in<QPushButton>(dialog, u"sevKOK"_s));
    });
    platzierenUndBestaetigen();
    const auto gespeichert = G().Kont_Tab;
    // A question mark typed as the loco number is stored as -2. This special value has to survive
    // being shown and stored once more.
    ASSERT_EQ(gespeichert(7).Frei.LokNr, -2);
    // Saves the layout under the given name in the temporary folder and returns the bytes, so two
    // states can be compared as files.
    auto sichern = [&dir](const QString& name) {
        FD().AnlagePfad = dir.filePath(name);
        int16_t modus = 0, slot = 0, antwort = 0;
        Anlage_Sichern(modus, slot, antwort);
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray erst = sichern(u"erst.kvl"_s);

    port.answerModal(u"frmKont"_s, [&] {
        FrmKontView dialog(frmKont());
        dialog.show();
        EXPECT_EQ(in<QLineEdit>(dialog, u"txbKNr"_s)->text(), u"7"_s);
        // An existing contact keeps its number: the field shows 7 but is locked.
        EXPECT_FALSE(in<QLineEdit>(dialog, u"txbKNr"_s)->isEnabled());
        knopf(in<QPushButton>(dialog, u"sevKOK"_s));
    });
    klick(Qt::RightButton, {200, 104});
    for (int i = 0; i <= G().Max_KontNr; ++i)
        EXPECT_EQ(G().Kont_Tab(i), gespeichert(i)) << i;
    // The same file but for the time of writing in its first line.
    auto ohneKopf = [](const QByteArray& datei) { return datei.mid(datei.indexOf('\n')); };
    EXPECT_EQ(ohneKopf(sichern(u"zweit.kvl"_s)), ohneKopf(erst));
}

} // namespace
} // namespace kvl::test
