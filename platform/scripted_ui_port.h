#pragma once
// The UI port of the tests: a queue of expected interactions, each with the
// answer to give. Every call is recorded with what was asked (prompt, style,
// title, dialog settings) so a test can check the exact texts. A call that the
// test did not script, or of another kind than scripted next, fails loudly:
// it is recorded in failures() and raises UiPortError whose message names the
// call and its prompt (GoogleTest reports it as an uncaught exception).
//
//   vb::ScriptedUiPort port;
//   vb::ScopedUi use(port);
//   port.answerMsgBox(vb::vbRetry);
//   ... code under test ...
//   EXPECT_EQ(port.last().prompt, "...");
//   EXPECT_EQ(port.unmet(), "");

#include "platform/ui_port.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace vb {

class ScriptedUiPort final : public UiPort {
public:
    enum class Kind { MsgBox, InputBox, FileOpen, FileSave, Font, Color, Modal };

    // One call as the code made it.
    struct Interaction {
        Kind kind = Kind::MsgBox;
        QString prompt;      // message or input prompt
        int style = 0;       // message-box style
        QString title;       // box or dialog title
        QString defaultText; // input box
        FileDialogRequest file;
        FontChoice font;     // initial font
        uint32_t color = 0;  // initial colour
        QString form;        // modal window
    };

    // Scripting: each call queues one expected interaction with its answer.
    // While the box stands, whileOpen runs inside an event loop of the box's
    // own, as a real box runs one: what happens there comes as events that
    // the box's wait delivers.
    void answerMsgBox(int answer, std::function<void()> whileOpen = {});
    void answerInputBox(const QString& text); // "" = Cancel
    void answerFileOpen(std::optional<QString> path); // nullopt = Cancel
    void answerFileSave(std::optional<QString> path);
    void answerFont(std::optional<FontChoice> font);
    void answerColor(std::optional<uint32_t> color);
    // While the modal window is "open", whileOpen runs: it does what the user
    // would do in the window (set controls, press its buttons).
    void answerModal(const QString& formName, std::function<void()> whileOpen = {});

    // What was asked, in order; beeps are counted, never scripted.
    const std::vector<Interaction>& asked() const { return asked_; }
    const Interaction& last() const; // raises UiPortError when nothing was asked
    int beeps() const { return beeps_; }
    // Scripted interactions that were not used yet.
    int pending() const { return static_cast<int>(script_.size()); }
    // "" when every scripted interaction was used, otherwise a list of them.
    QString unmet() const;
    // Calls that did not match the script.
    const QStringList& failures() const { return failures_; }
    // Forget the record (not the script).
    void clearRecord();

    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> fileOpen(const FileDialogRequest& request) override;
    std::optional<QString> fileSave(const FileDialogRequest& request) override;
    std::optional<FontChoice> chooseFont(const QString& title, const FontChoice& initial) override;
    std::optional<uint32_t> chooseColor(const QString& title, uint32_t initial) override;
    void beep() override { ++beeps_; }
    void showModal(const QString& formName) override;

    static QString kindName(Kind kind);

private:
    struct Expected {
        explicit Expected(Kind k) : kind(k) {}
        Kind kind;
        int answer = 0;
        QString text;
        std::optional<QString> path;
        std::optional<FontChoice> font;
        std::optional<uint32_t> color;
        QString form;
        std::function<void()> whileOpen;
    };

    // Records the call and takes the next scripted interaction, which must be
    // of the same kind.
    Expected take(const Interaction& call);
    static QString describe(const Interaction& call);

    std::deque<Expected> script_;
    std::vector<Interaction> asked_;
    QStringList failures_;
    int beeps_ = 0;
};

} // namespace vb
