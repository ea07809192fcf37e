/*
 * Runs the small text and number helpers and the two decoder file dialogs, and compares their
 * results with fixed values. The helpers are called directly, some changing their argument in
 * place and some returning a value. The dialog tests queue their answers on the port before the
 * call, because the call only returns once its questions are answered. Afterwards they read what
 * was asked from the port and what was chosen from the shared records behind D() and G().
 */
#include "services_fixture.h"

#include "kvl2001/services/decoder_dialogs.h"
#include "kvl2001/services/small_helpers.h"
#include "platform/vb_msgbox.h"

namespace kvl::testing {
namespace {

class SmallHelpers : public ServicesTest {};

TEST_F(SmallHelpers, DigitCheckTrimsAndBeepsAtTheFirstOtherCharacter)
{
    struct Case {
        QString in;
        QString out;
        // -1 stands for yes and 0 for no, as Visual Basic stores truth values. Empty input passes
        // with -1 and no beep.
        int16_t ok;
        int beeps;
    };
    const Case cases[] = {
        {QStringLiteral(" 123 "), QStringLiteral("123"), -1, 0},
        {QStringLiteral("12a"), QStringLiteral("12a"), 0, 1},
        {QString(), QString(), -1, 0},
        {QStringLiteral("-5"), QStringLiteral("-5"), 0, 1},
        {QStringLiteral("\t1"), QStringLiteral("\t1"), 0, 1}, // only blanks are trimmed
        {QStringLiteral("1x2y"), QStringLiteral("1x2y"), 0, 1}, // one beep, at the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        // The port's beep counter runs on through the whole table, so a row compares only the
        // difference.
        const int before = port.beeps();
        QString text = c.in;
        // 7 is neither answer, so a helper that left ok unset would fail the row.
        int16_t ok = 7;
        Ziffern_Pruef(text, ok);
        EXPECT_EQ(text, c.out);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(port.beeps() - before, c.beeps);
    }
}

TEST_F(SmallHelpers, QuotesBecomeApostrophes)
{
    QString text = QStringLiteral("\"Bahnhof\" \"Nord\"");
    Anf_Ersetzen(text);
    EXPECT_EQ(text, QStringLiteral("'Bahnhof' 'Nord'"));
    QString empty;
    Anf_Ersetzen(empty);
    EXPECT_TRUE(empty.isEmpty());
}

TEST_F(SmallHelpers, InitialFolderOfTheFileDialog)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("C:\\Daten\\Loks\\br01.dec"), QStringLiteral("C:\\Daten\\Loks\\")},
        {QStringLiteral("br01.dec"), QString()},
        {QString(), QString()},
        {QStringLiteral("/home/u/loks/br01.dec"), QStringLiteral("/home/u/loks/")},
    };
    for (const auto& [name, folder] : cases) {
        frmKVL().cmdDialog.FileName = name;
        // The stale folder shows that a bare name such as br01.dec empties InitDir instead of
        // leaving it as it was.
        frmKVL().cmdDialog.InitDir = QStringLiteral("old");
        InitDir_setzen();
        EXPECT_EQ(frmKVL().cmdDialog.InitDir, folder) << name.toStdString();
    }
}

TEST_F(SmallHelpers, YesNoWordInTheCurrentLanguage)
{
    EXPECT_EQ(JaNein_Text(-1), QStringLiteral("JA"));
    EXPECT_EQ(JaNein_Text(0), QStringLiteral("NEIN"));
    // Only -1 gives the yes word here; 1 counts as no, unlike a C++ truth test.
    EXPECT_EQ(JaNein_Text(1), QStringLiteral("NEIN"));
    Texte_Englisch();
    EXPECT_EQ(JaNein_Text(-1), QStringLiteral("YES"));
    EXPECT_EQ(JaNein_Text(0), QStringLiteral("NO"));
}

TEST_F(SmallHelpers, BcdBytes)
{
    // The expected values are the two half bytes written in decimal one after the other: 0x1A is 1
    // and 10, which gives 110 and not 20, and 0xFF is 15 and 15, which gives 1515.
    const std::pair<char, int16_t> cases[] = {
        {'\x15', 15}, {'\x09', 9}, {'\x1A', 110}, {'\x00', 0}, {'\x99', 99}, {'\xFF', 1515}};
    for (const auto& [byte, value] : cases) {
        EXPECT_EQ(BCD_Zahl(QByteArray(1, byte)), value) << int(static_cast<uint8_t>(byte));
        EXPECT_EQ(BCD_Version(QByteArray(1, byte)), value);
    }
    EXPECT_EQ(BCD_Zahl(QByteArray("\x15\x99", 2)), 15); // only the first byte counts
    try {
        BCD_Zahl(QByteArray());
        FAIL() << "an empty byte must raise";
    } catch (const vb::VbError& e) {
        // 5 is Visual Basic's "Invalid procedure call or argument".
        EXPECT_EQ(e.number(), 5);
    }
}

TEST_F(SmallHelpers, WindowOnTopAndNumberValue)
{
    Fenster_OnTop(frmAbl());
    EXPECT_TRUE(frmAbl().extra(FensterOnTop_Eigenschaft).toBool());
    EXPECT_EQ(Val(QStringLiteral("19200")), 19200.0);
    // Leading blanks are skipped and reading stops at the first character that cannot belong to
    // the number; with no digits at all the result is 0.
    EXPECT_EQ(Val(QStringLiteral(" 24x")), 24.0);
    EXPECT_EQ(Val(QStringLiteral("abc")), 0.0);
    EXPECT_EQ(Val(QStringLiteral("-1.5")), -1.5);
}

class DecoderDialogs : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        D().Dec_Ordner = dataHome.path();
        existing = dataHome.path() + QStringLiteral("/br01.dec");
        QFile f(existing);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the existing file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only a name: no file is created here, which the tests for a missing and for a new file
        // depend on.
        fresh = dataHome.path() + QStringLiteral("/neu.dec");
    }
    QString existing;
    QString fresh;
};

TEST_F(DecoderDialogs, OpenTakesAnExistingFile)
{
    port.answerFileOpen(existing);
    Dec_Oeffnen();
    const vb::FileDialogRequest& r = port.last().file;
    EXPECT_EQ(r.title, QStringLiteral("Datei-Auswahl für: LADEN Lokdecoder "));
    EXPECT_EQ(r.fileName, QStringLiteral("*.dec"));
    EXPECT_EQ(r.filter, QStringLiteral("Lokdecoder (*.DEC)|*.dec"));
    EXPECT_EQ(r.defaultExt, QStringLiteral("dec"));
    EXPECT_EQ(r.flags, vb::cdlOFNHideReadOnly);
    EXPECT_EQ(r.initDir, dataHome.path());
    EXPECT_EQ(D().Dec_Datei, existing);
    EXPECT_EQ(D().Datei_OK, -1);

    // Closed without a choice: everything stays.
    port.answerFileOpen(std::nullopt);
    Dec_Oeffnen();
    EXPECT_EQ(D().Dec_Datei, existing);
    EXPECT_EQ(D().Datei_OK, -1);

    // A name of no file: a beep and no file.
    port.answerFileOpen(fresh);
    Dec_Oeffnen();
    EXPECT_EQ(D().Datei_OK, 0);
    EXPECT_EQ(D().Dec_Datei, existing);
    // The counter covers the whole test, so this also shows that the two earlier calls made no
    // sound.
    EXPECT_EQ(port.beeps(), 1);
}

TEST_F(DecoderDialogs, SaveANewFile)
{
    // A value other than 0, so that the 0 checked below must have been written by the save.
    G().Antwort = 9;
    port.answerFileSave(fresh);
    Dec_Speichern();
    EXPECT_EQ(port.last().file.title, QStringLiteral("Datei-Auswahl für: Speichern Lokdecoder "));
    EXPECT_EQ(port.last().file.fileName, QStringLiteral("*.dec"));
    EXPECT_EQ(D().Dec_Datei, fresh);
    EXPECT_EQ(D().LadeDatei, fresh);
    EXPECT_EQ(D().Datei_OK, -1);
    EXPECT_EQ(G().Antwort, 0);

    // With a file chosen before the name field starts empty; closing the
    // dialog without a choice leaves no file.
    D().Datei_OK = -1;
    port.answerFileSave(std::nullopt);
    Dec_Speichern();
    EXPECT_EQ(port.last().file.fileName, QString());
    EXPECT_EQ(D().Dec_Datei, QString());
    EXPECT_EQ(D().Datei_OK, -1);
}

TEST_F(DecoderDialogs, OverwriteQuestion)
{
    // With a file already in Dec_Datei the first dialog starts with an empty name field.
    D().Dec_Datei = QStringLiteral("old.dec");
    // One call uses up all four answers in this order: name, No, name again, Yes.
    port.answerFileSave(existing);
    port.answerMsgBox(vb::vbNo);
    port.answerFileSave(existing);
    port.answerMsgBox(vb::vbYes);
    Dec_Speichern();
    const auto& asked = port.asked();
    // Fatal, because the indexes below would run past the end of a shorter record.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].file.fileName, QString());
    EXPECT_EQ(asked[1].prompt, existing + QStringLiteral("\r\nDatei vorhanden, überschreiben?"));
    EXPECT_EQ(asked[1].title, QStringLiteral("KARVINDOL 2001 DATEI Lokdecoder "));
    // The second of the three buttons is No, so pressing Enter without a choice keeps the old
    // file.
    EXPECT_EQ(asked[1].style, vb::vbYesNoCancel + vb::vbQuestion + vb::vbDefaultButton2 + vb::vbSystemModal);
    EXPECT_EQ(asked[2].file.fileName, QStringLiteral("*.dec")); // No: asked again with the pattern
    EXPECT_EQ(D().Dec_Datei, existing);
    EXPECT_EQ(D().Datei_OK, -1);
    EXPECT_EQ(G().Antwort, 0);

    port.answerFileSave(existing);
    port.answerMsgBox(vb::vbCancel);
    Dec_Speichern();
    EXPECT_EQ(D().Datei_OK, 0);
    EXPECT_EQ(D().Dec_Datei, QString());
    // Cancel leaves its code in Antwort, while a completed save leaves 0 there, even after a Yes.
    EXPECT_EQ(G().Antwort, vb::vbCancel);
}

} // namespace
} // namespace kvl::testing
