/*
 * Checks a UI port that plays the user: a test queues answers, then the program's box and dialog
 * calls take them in order while the port records what each one asked. ScopedUi puts the port in
 * place for the length of a test, so it must exist before the first call. A call that finds no
 * answer, or one of another kind, raises UiPortError and is also noted in the port's own state,
 * which the tests read afterwards.
 */
#include "platform/scripted_ui_port.h"

#include <gtest/gtest.h>

using vb::ScriptedUiPort;
using vb::UiPortError;

namespace {

// The message of the UiPortError that f raises; "" when it raises none.
QString failureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const UiPortError& e) {
        // The text is copied into a QString here because what() points into the exception, which
        // ends with this handler.
        return QString::fromStdString(e.what());
    }
    return {};
}

} // namespace

TEST(ScriptedUiPort, AnswersInOrderAndRecordsWhatWasAsked)
{
    ScriptedUiPort port;
    vb::ScopedUi use(port);
    port.answerMsgBox(vb::vbYes);
    port.answerInputBox("42");
    port.answerMsgBox(vb::vbCancel);

    // The style is the sum of its parts, 3 for the buttons and 32 for the icon, and is recorded as
    // 35.
    EXPECT_EQ(vb::MsgBox("Neue Anlage?", vb::vbYesNoCancel + vb::vbQuestion, "KARVINDOL 2001 Meldung  26011"), vb::vbYes);
    EXPECT_EQ(vb::InputBox("Adresse", "Lok", "3"), "42");
    EXPECT_EQ(vb::MsgBox("Ende\r\n"), vb::vbCancel);
    vb::Beep();
    vb::Beep();

    // Three boxes are on record although two beeps also ran: beeps are only counted and need no
    // answer.
    ASSERT_EQ(port.asked().size(), 3u);
    const auto& first = port.asked()[0];
    EXPECT_EQ(first.kind, ScriptedUiPort::Kind::MsgBox);
    EXPECT_EQ(first.prompt, "Neue Anlage?");
    EXPECT_EQ(first.style, 35);
    EXPECT_EQ(first.title, "KARVINDOL 2001 Meldung  26011");
    EXPECT_EQ(port.asked()[1].defaultText, "3");
    EXPECT_EQ(port.last().prompt, "Ende\r\n");
    EXPECT_EQ(port.last().style, 0);
    EXPECT_EQ(port.beeps(), 2);
    EXPECT_EQ(port.unmet(), "");
    EXPECT_TRUE(port.failures().isEmpty());
}

TEST(ScriptedUiPort, UnscriptedBoxFailsWithItsPrompt)
{
    ScriptedUiPort port;
    vb::ScopedUi use(port);
    const QString failure = failureOf([] { vb::MsgBox("Datei nicht gefunden", 16, "Fehler"); });
    EXPECT_TRUE(failure.contains("unexpected message box")) << failure.toStdString();
    EXPECT_TRUE(failure.contains("\"Datei nicht gefunden\"")) << failure.toStdString();
    EXPECT_TRUE(failure.contains("style 16")) << failure.toStdString();
    // The failure is kept in the port as well as thrown, so it still shows if the code under test
    // swallows the exception.
    EXPECT_EQ(port.failures().size(), 1);
    // The call is still on record, so the test can show what was asked.
    EXPECT_EQ(port.last().prompt, "Datei nicht gefunden");
}

TEST(ScriptedUiPort, CallOfAnotherKindThanScriptedFails)
{
    ScriptedUiPort port;
    vb::ScopedUi use(port);
    port.answerFileOpen(QString("/tmp/a.kvl"));
    const QString failure = failureOf([] { vb::MsgBox("Frage", vb::vbYesNo); });
    EXPECT_TRUE(failure.startsWith("expected file open dialog, got message box")) << failure.toStdString();
    // The mismatched call does not use up the answer, which is why the file dialog below can still
    // receive it.
    EXPECT_EQ(port.pending(), 1);
    EXPECT_EQ(port.unmet(), "file open dialog");

    port.answerModal("frmNotaus");
    vb::FileDialogRequest r;
    r.title = "Anlage laden";
    EXPECT_EQ(vb::ui().fileOpen(r), std::optional<QString>("/tmp/a.kvl"));
    // For a modal window the name must match too, not just the kind of call.
    EXPECT_TRUE(failureOf([] { vb::ui().showModal("frmLok"); }).startsWith("expected modal window frmNotaus"));
}

TEST(ScriptedUiPort, DialogsRecordTheirRequestAndReturnTheScriptedChoice)
{
    ScriptedUiPort port;
    vb::ScopedUi use(port);
    // An empty optional plays the user cancelling the dialog, and the caller gets it back as such.
    port.answerFileSave(std::nullopt);
    port.answerFont(vb::FontChoice{"Arial", 10, true});
    port.answerColor(0x0000FFu);
    port.answerColor(std::nullopt);

    vb::FileDialogRequest save{"Anlage sichern", "Anlagen (*.kvl)|*.kvl", 1, "/home/u", "neu.kvl", "kvl",
                               vb::cdlOFNOverwritePrompt};
    EXPECT_EQ(vb::ui().fileSave(save), std::nullopt);
    EXPECT_EQ(port.last().file, save);
    EXPECT_EQ(port.last().title, "Anlage sichern");

    const auto font = vb::ui().chooseFont("Schrift", vb::FontChoice{"Courier", 8});
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "Arial");
    EXPECT_TRUE(font->bold);
    // The record holds the font offered to the dialog (Courier), not the one chosen (Arial); the
    // colour below works the same way.
    EXPECT_EQ(port.last().font.name, "Courier");

    EXPECT_EQ(vb::ui().chooseColor("Farbe", 0x00FF00u), std::optional<uint32_t>(0x0000FFu));
    EXPECT_EQ(port.last().color, 0x00FF00u);
    EXPECT_EQ(vb::ui().chooseColor("Farbe", 0), std::nullopt);
}

TEST(ScriptedUiPort, ModalWindowRunsWhatTheUserDoesWhileOpen)
{
    ScriptedUiPort port;
    vb::ScopedUi use(port);
    std::vector<QString> events;
    // The action runs inside showModal, after the modal answer has left the queue; otherwise the
    // inner box would meet that answer instead of its own.
    port.answerModal("frmNotaus", [&] {
        events.push_back("inside");
        // A box from inside the modal window is scripted after it.
        EXPECT_EQ(vb::MsgBox("Weiter?", vb::vbYesNo), vb::vbNo);
    });
    port.answerMsgBox(vb::vbNo);
    vb::ui().showModal("frmNotaus");
    events.push_back("after");
    EXPECT_EQ(events, (std::vector<QString>{"inside", "after"}));
    EXPECT_EQ(port.unmet(), "");
}

TEST(UiPort, WithoutPortEveryBoxFails)
{
    // No ScopedUi is made here, so the test needs that no earlier test in the same process left a
    // port installed.
    const QString failure = failureOf([] { vb::MsgBox("Hallo", 0, "T"); });
    EXPECT_TRUE(failure.contains("no UI port installed")) << failure.toStdString();
    EXPECT_TRUE(failure.contains("Hallo"));
    vb::Beep(); // a beep nobody hears is harmless
}
