#pragma once
// The UI port of the programs run without a window (the command-line tools,
// the converter's batch run): every box is printed as one line
//   box<TAB>title<TAB>text<TAB>style<TAB>answer
// with CR and LF of the text written as \r and \n, and answered from a list
// of answers in order; when the list runs out, with the fallback answer (or,
// without one, the box's default button). File dialogs take their answers
// from a second list; without one they are cancelled. Input boxes, fonts and
// colours are cancelled; modal windows close at once.

#include "platform/ui_port.h"

#include <QTextStream>

#include <deque>
#include <optional>

namespace vb {

class ConsoleUiPort final : public UiPort {
public:
    // fallback: the answer once the list has run out; nothing = the default button.
    explicit ConsoleUiPort(QTextStream& out, std::optional<int> fallback = std::nullopt);

    void addAnswer(int answer) { answers_.push_back(answer); }
    void addFileAnswer(std::optional<QString> path) { fileAnswers_.push_back(std::move(path)); }

    // A text on one line: CR as \r, LF as \n, a backslash as \\.
    static QString escaped(const QString& text);

    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> fileOpen(const FileDialogRequest& request) override;
    std::optional<QString> fileSave(const FileDialogRequest& request) override;
    std::optional<FontChoice> chooseFont(const QString& title, const FontChoice& initial) override;
    std::optional<uint32_t> chooseColor(const QString& title, uint32_t initial) override;
    void beep() override {}
    void showModal(const QString& formName) override;

private:
    std::optional<QString> nextFile();

    QTextStream& out_;
    std::optional<int> fallback_;
    std::deque<int> answers_;
    std::deque<std::optional<QString>> fileAnswers_;
};

} // namespace vb
