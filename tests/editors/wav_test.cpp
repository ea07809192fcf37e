// The sound dialog headless: proposal, number and file rules, the scripted
// file choice, Test, OK and Cancel with their traces on the diagram.

#include "editors_fixture.h"

#include "kvl2001/drawing/circle_sound.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/editors/wav_dialog.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_wav.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kvl::editors_test {
namespace {

// Tests the sound dialog without widgets, on a diagram picture of 200 by 120 with the symbol at
// 80, 40. A test fills the sound table directly, opens the form through oeffnen, sets its fields
// and clicks its buttons. It then reads the table, the beep count or the picture's pixels.
class Wav : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        vb::PictureBox& bild = frmAbl().picGlBild;
        bild.resize(200, 120);
        bild.setBackColor(0xC0C0C0);
        // Makes this picture the diagram, so that what the dialog draws or erases can be compared
        // pixel by pixel.
        setDiagramPicture(&bild);
        // The place of the new symbol. OK copies it into the record as X and Y.
        G().Sym_X = 80;
        G().Sym_Y = 40;
        ASSERT_TRUE(dir.isValid());
        datei = dir.filePath(u"pfiff.wav"_s);
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // These tests need the file only to exist, so four bytes are enough. It is closed when f
        // goes out of scope.
        f.write("RIFF");
    }

    // Writes a defined sound straight into the table, without the dialog. Number 3, for example,
    // gets X 30, Y 20 and the description "Horn 3".
    static void sound(int n, const QString& datei = u"C:\\Wav\\horn.wav"_s)
    {
        Wav_Satz& w = G().Wav_Tab(n);
        w.Nr = static_cast<int16_t>(n);
        w.X = 10 * n;
        w.Y = 20;
        w.WavDatei = datei;
        w.Bemerkung = u"Horn "_s + QString::number(n);
    }

    static FrmWav& oeffnen(int16_t nr)
    {
        // The number must be set before loading, because it decides the mode: 0 opens a new sound,
        // any other number asks for the stored one.
        ZG().Akt_WavNr = nr;
        frmWav_Laden();
        return frmWav();
    }

    QTemporaryDir dir;
    QString datei;
};

TEST_F(Wav, NewSoundIsProposedTheFirstFreeNumber)
{
    // The gap at 4 is what matters: the proposal must be 4 and not 6, the number after the
    // highest.
    for (int n : {1, 2, 3, 5})
        sound(n);
    FrmWav& f = oeffnen(0);
    EXPECT_EQ(f.caption(), u"Definitionen für Sound/Geräuschdatei"_s);
    EXPECT_EQ(f.lblTBem.caption(), u"von 1 bis max. 99"_s);
    EXPECT_EQ(f.txbWNr.text(), u"4"_s);
    EXPECT_TRUE(f.txbWNr.enabled());
    EXPECT_EQ(f.txbWav.text(), u"*.wav"_s);
    EXPECT_TRUE(f.sevWAus.enabled());
    // A number is already proposed, but the file field still holds the bare pattern, so OK stays
    // off.
    EXPECT_FALSE(f.sevWOK.enabled());
    EXPECT_FALSE(f.sevWTest.enabled());
    // The tag holds the mode: 0 for a new sound, 1 for one that was found in the table.
    EXPECT_EQ(f.tag(), u"0"_s);
    EXPECT_EQ(G().HilfeID, 64);
}

TEST_F(Wav, AllNumbersUsedProposesNoneAndEveryNumberKeepsOkDisabled)
{
    for (int n = 1; n <= 99; ++n)
        sound(n);
    FrmWav& f = oeffnen(0);
    EXPECT_EQ(f.txbWNr.text(), QString());
    // Typing a used number shows the file of that sound, but OK stays off, since a new sound may
    // not overwrite an existing one.
    for (const char* nr : {"2", "99"}) {
        f.txbWNr.setText(QString::fromLatin1(nr));
        EXPECT_EQ(f.txbWav.text(), u"C:\\Wav\\horn.wav"_s) << nr;
        EXPECT_FALSE(f.sevWOK.enabled()) << nr;
        // A file of its own does not let the new sound take the number.
        f.txbWav.setText(u"C:\\x.wav"_s);
        EXPECT_FALSE(f.sevWOK.enabled()) << nr;
    }
}

TEST_F(Wav, NumberField)
{
    sound(2);
    // One row of the table: the text typed, the text left in the number field, the beeps it costs
    // and the file name then shown.
    struct Fall {
        const char* text;
        const char* danach;
        int beeps;
        const char* datei;
    };
    // Only sound 2 is defined. Zero and letters are refused with a beep and emptied, while an
    // empty field is accepted silently. The free number 7 stays, yet OK is still off because no
    // file is named.
    const Fall faelle[] = {
        {"2", "2", 0, "C:\\Wav\\horn.wav"}, // a defined sound is shown, not taken
        {"0", "", 1, "*.wav"},
        {"x", "", 1, "*.wav"},
        {"7", "7", 0, "*.wav"},
        {"", "", 0, "*.wav"},
    };
    for (const Fall& fall : faelle) {
        // Opened anew for each row, so that each starts from the proposal and the pattern.
        FrmWav& f = oeffnen(0);
        // The port counts beeps over the whole test, so only the difference belongs to this row.
        const int vorher = port.beeps();
        f.txbWNr.setText(QString::fromLatin1(fall.text));
        EXPECT_EQ(f.txbWNr.text(), QString::fromLatin1(fall.danach)) << fall.text;
        EXPECT_EQ(port.beeps() - vorher, fall.beeps) << fall.text;
        EXPECT_EQ(f.txbWav.text(), QString::fromLatin1(fall.datei)) << fall.text;
        EXPECT_FALSE(f.sevWOK.enabled()) << fall.text;
    }
}

TEST_F(Wav, FileFieldRules)
{
    FrmWav& f = oeffnen(0);
    ASSERT_EQ(f.txbWNr.text(), u"1"_s);

    // The extension counts in capitals too. Test needs the file on disk and OK does not, so the
    // two buttons differ here.
    f.txbWav.setText(u"C:\\fehlt\\ANSAGE.WAV"_s);
    EXPECT_TRUE(f.sevWOK.enabled()) << "a typed name counts without the file";
    EXPECT_FALSE(f.sevWTest.enabled());
    EXPECT_FALSE(f.sevWAus.enabled());

    f.txbWav.setText(datei);
    EXPECT_TRUE(f.sevWOK.enabled());
    EXPECT_TRUE(f.sevWTest.enabled());

    f.txbWav.setText(u"ansage.mp3"_s);
    EXPECT_FALSE(f.sevWOK.enabled());

    f.txbWav.setText(u"*.WAV"_s);
    // The file choice is open while the field holds a pattern and closed once a name is complete.
    EXPECT_TRUE(f.sevWAus.enabled());

    const QString ordner = QDir::toNativeSeparators(dir.path());
    // A trailing backslash marks a folder. If it exists, it becomes the sound folder without the
    // backslash, and OK stays off because no file is named.
    f.txbWav.setText(ordner + u"\\"_s);
    EXPECT_EQ(G().PfadWav, ordner);
    EXPECT_FALSE(f.sevWOK.enabled());

    G().PfadWav = u"C:\\KVL2001\\Wav"_s;
    // An unknown folder must leave the sound folder alone, which the value set just above makes
    // visible.
    f.txbWav.setText(u"/gibt/es/nicht\\"_s);
    EXPECT_EQ(G().PfadWav, u"C:\\KVL2001\\Wav"_s);
}

TEST_F(Wav, FileChoiceChosenCancelledMissingAndFailed)
{
    FrmWav& f = oeffnen(0);
    G().PfadWav = dir.path();

    // The answer has to wait in the port before the click, because the click asks for the file at
    // once.
    port.answerFileOpen(datei);
    f.sevWAus.click();
    EXPECT_EQ(f.txbWav.text(), datei);
    EXPECT_TRUE(f.sevWOK.enabled());
    EXPECT_TRUE(f.sevWTest.enabled());
    // The chosen folder is passed on as a line of text in this label of the main form.
    EXPECT_EQ(frmKVL().lblHinweis.caption(), u"KVLDirWav="_s + dir.path());
    EXPECT_EQ(frmKVL().cmdDialog.DialogTitle, u"Datei-Auswahl für: LADEN  WAV-Dateiname"_s);
    EXPECT_EQ(frmKVL().cmdDialog.Filter, u"GERÄUSCH WAV-DATEI  (*.wav) | *.wav"_s);

    f.txbWav.setText(u"*.wav"_s);
    // An answer without a value means the choice was cancelled, and the field keeps its pattern.
    port.answerFileOpen(std::nullopt);
    f.sevWAus.click();
    EXPECT_EQ(f.txbWav.text(), u"*.wav"_s);
    EXPECT_FALSE(f.sevWOK.enabled());
    EXPECT_FALSE(f.sevWTest.enabled());

    const int vorher = port.beeps();
    // A chosen file that does not exist is refused with one beep and changes nothing in the
    // dialog.
    port.answerFileOpen(dir.filePath(u"weg.wav"_s));
    f.sevWAus.click();
    EXPECT_EQ(port.beeps() - vorher, 1);
    EXPECT_EQ(f.txbWav.text(), u"*.wav"_s);
    EXPECT_FALSE(f.sevWOK.enabled());

    // A folder that is gone is not offered.
    G().PfadWav = u"Q:\\weg"_s;
    port.answerFileOpen(std::nullopt);
    f.sevWAus.click();
    // Only the start is compared, so the test settles the drive but not the rest of the fallback
    // folder.
    EXPECT_EQ(frmKVL().cmdDialog.InitDir.left(3), u"C:\\"_s);
}

TEST_F(Wav, TestGivesTheSoundControlItsCommands)
{
    QStringList befehle;
    // Records the commands in the order they are set. Changes that carry no command are filtered
    // out.
    const int id = frmKVL().mmTon.listen([&](vb::Control& c, vb::Prop p) {
        const QString b = c.extra(u"Command"_s).toString();
        if (p == vb::Prop::Extra && !b.isEmpty())
            befehle << b;
    });
    FrmWav& f = oeffnen(0);
    f.txbWav.setText(datei);
    f.sevWTest.click();
    // The listener refers to the local list, so it must be removed before the test ends.
    frmKVL().mmTon.unlisten(id);
    // The order counts: Close releases what may still be open, Open loads the new file and Play
    // comes last.
    EXPECT_EQ(befehle, (QStringList{u"Close"_s, u"Open"_s, u"Play"_s}));
    EXPECT_EQ(frmKVL().mmTon.extra(u"FileName"_s).toString(), datei);
}

TEST_F(Wav, OkWritesRecordAndNumberBesideTheSymbolOnly)
{
    // The second value is how far left of the symbol's X the number starts: 3 pixels for one
    // digit, 6 for two.
    for (const auto& [nr, dx] : {std::pair{7, 3}, std::pair{12, 6}}) {
        for (const bool englisch : {false, true}) {
            SCOPED_TRACE(nr);
            // German has to be set again explicitly, because the second number starts after an
            // English pass.
            if (englisch)
                Texte_Englisch();
            else
                Texte_Deutsch();
            // Frees the number again. After the first language it would be taken and OK would stay
            // off.
            G().Wav_Tab(nr) = Wav_Satz{};
            vb::PictureBox& bild = frmAbl().picGlBild;
            bild.cls();
            // The snapshot is taken on the cleared picture, so each differing pixel later comes
            // from this OK.
            const QImage vorher = bild.image();
            FrmWav& f = oeffnen(0);
            f.txbWNr.setText(QString::number(nr));
            f.txbWav.setText(u"C:\\Wav\\Pfiff.wav"_s);
            ASSERT_TRUE(f.sevWOK.enabled());
            f.sevWOK.click();
            EXPECT_FALSE(f.loaded());
            const Wav_Satz& w = G().Wav_Tab(nr);
            EXPECT_EQ(w.Nr, nr);
            EXPECT_EQ(w.X, 80);
            EXPECT_EQ(w.Y, 40);
            EXPECT_EQ(w.WavDatei, u"C:\\Wav\\Pfiff.wav"_s);
            // No description was typed, so OK fills in a default in the current language.
            EXPECT_EQ(w.Bemerkung, englisch ? u"Sound symbol"_s : u"Sound/Geräuschsymbol"_s);
            EXPECT_EQ(G().AnlageVorhanden, -1);
            EXPECT_EQ(G().Daten_Geaendert, -1);
            EXPECT_EQ(ZG().Akt_WavNr, 0);
            // Ink only right of and below the number's start.
            int neu = 0;
            for (int y = 0; y < bild.scaleHeight(); ++y)
                for (int x = 0; x < bild.scaleWidth(); ++x)
                    if (bild.image().pixel(x, y) != vorher.pixel(x, y)) {
                        ++neu;
                        // For number 7 the ink must lie in x 77 to 92, for number 12 in x 74 to
                        // 89, and for both in y 35 to 48.
                        EXPECT_GE(x, 80 - dx);
                        EXPECT_GE(y, 40 - 5);
                        EXPECT_LT(x, 80 - dx + 16);
                        EXPECT_LT(y, 40 - 5 + 14);
                    }
            // Without this the bounds would also hold if nothing had been drawn at all.
            EXPECT_GT(neu, 0);
        }
    }
}

TEST_F(Wav, ExistingSoundOpensWithItsFieldsAndCancelLeavesAll)
{
    sound(3);
    FrmWav& f = oeffnen(3);
    EXPECT_EQ(f.tag(), u"1"_s);
    EXPECT_EQ(f.txbWNr.text(), u"3"_s);
    EXPECT_FALSE(f.txbWNr.enabled());
    EXPECT_EQ(f.txbWav.text(), u"C:\\Wav\\horn.wav"_s);
    EXPECT_EQ(f.txbWBez.text(), u"Horn 3"_s);
    EXPECT_TRUE(f.sevWOK.enabled());
    EXPECT_FALSE(f.sevWAus.enabled());
    // Called by hand, since the focus is set on painting: on Cancel for an existing sound, on the
    // number field for a new one.
    frmWav_Paint();
    EXPECT_EQ(Fokus_Letzter(), &f.sevWCanc);

    const Wav_Satz vorher = G().Wav_Tab(3);
    vb::PictureBox& bild = frmAbl().picGlBild;
    int32_t x = 80, y = 40;
    // Puts the symbol on the diagram first, so that an erasing Cancel would show up in the
    // comparison.
    Sound_Zeichnen(bild, x, y);
    const QImage diagramm = bild.image();
    f.txbWav.setText(u"C:\\anders.wav"_s);
    f.sevWCanc.click();
    EXPECT_EQ(G().Wav_Tab(3), vorher);
    EXPECT_EQ(bild.image(), diagramm) << "an existing sound keeps its symbol";
}

TEST_F(Wav, CancelOfNewSoundErasesTheSymbol)
{
    vb::PictureBox& bild = frmAbl().picGlBild;
    const QImage leer = bild.image();
    int32_t x = 80, y = 40;
    Sound_Zeichnen(bild, x, y);
    // Makes sure the symbol left ink. Otherwise the comparison with the empty picture would prove
    // nothing.
    ASSERT_NE(bild.image(), leer);
    FrmWav& f = oeffnen(0);
    frmWav_Paint();
    EXPECT_EQ(Fokus_Letzter(), &f.txbWNr);
    f.txbWav.setText(u"C:\\a.wav"_s);
    f.sevWCanc.click();
    EXPECT_EQ(bild.image(), leer);
    // Cancel must not leave a record under the proposed number or any other.
    for (int n = 1; n <= 99; ++n)
        EXPECT_EQ(G().Wav_Tab(n).Nr, 0);
}

TEST_F(Wav, ExistingNumberWithoutItsRecordLeavesTheFieldOpen)
{
    // The table is empty, so number 5 is not found and the dialog falls back to a new sound.
    // Unlike opening with 0, it proposes no number.
    FrmWav& f = oeffnen(5);
    EXPECT_EQ(f.tag(), u"0"_s);
    EXPECT_EQ(f.txbWNr.text(), QString());
    EXPECT_TRUE(f.txbWNr.enabled());
}

} // namespace
} // namespace kvl::editors_test
