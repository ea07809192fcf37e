/*
 * Plays back a prepared queue of answers in place of real dialogs. The answer methods append
 * entries to script_; the dialog overrides pack their arguments into an Interaction and pass it to
 * take(), which logs it, matches it against the front of the queue and hands back the entry
 * holding the answer. Answers must therefore be queued before the code under test asks, in the
 * order it will ask. A whileOpen callback may queue or use further entries, because its own entry
 * has left the queue before it runs.
 */
#include "platform/scripted_ui_port.h"

#include <QEventLoop>
#include <QTimer>

namespace vb {

// These names end up in the texts of unmet() and failures(), so a test that compares those texts
// depends on the wording here.
QString ScriptedUiPort::kindName(Kind kind)
{
    switch (kind) {
    case Kind::MsgBox: return QStringLiteral("message box");
    case Kind::InputBox: return QStringLiteral("input box");
    case Kind::FileOpen: return QStringLiteral("file open dialog");
    case Kind::FileSave: return QStringLiteral("file save dialog");
    case Kind::Font: return QStringLiteral("font dialog");
    case Kind::Color: return QStringLiteral("colour dialog");
    case Kind::Modal: return QStringLiteral("modal window");
    }
    return {};
}

// The answer is later returned as given; nothing checks it against the buttons that the style asks
// for.
void ScriptedUiPort::answerMsgBox(int answer, std::function<void()> whileOpen)
{
    Expected e(Kind::MsgBox);
    e.answer = answer;
    e.whileOpen = std::move(whileOpen);
    script_.push_back(std::move(e));
}

void ScriptedUiPort::answerInputBox(const QString& text)
{
    Expected e(Kind::InputBox);
    e.text = text;
    script_.push_back(std::move(e));
}

void ScriptedUiPort::answerFileOpen(std::optional<QString> path)
{
    Expected e(Kind::FileOpen);
    e.path = std::move(path);
    script_.push_back(std::move(e));
}

void ScriptedUiPort::answerFileSave(std::optional<QString> path)
{
    Expected e(Kind::FileSave);
    e.path = std::move(path);
    script_.push_back(std::move(e));
}

void ScriptedUiPort::answerFont(std::optional<FontChoice> font)
{
    Expected e(Kind::Font);
    e.font = std::move(font);
    script_.push_back(std::move(e));
}

// An empty optional stays distinct from 0, so choosing colour 0 is not mistaken for no choice.
void ScriptedUiPort::answerColor(std::optional<uint32_t> color)
{
    Expected e(Kind::Color);
    e.color = color;
    script_.push_back(std::move(e));
}

void ScriptedUiPort::answerModal(const QString& formName, std::function<void()> whileOpen)
{
    Expected e(Kind::Modal);
    e.form = formName;
    e.whileOpen = std::move(whileOpen);
    script_.push_back(std::move(e));
}

// The reference points into asked_, so the next recorded call or clearRecord() may invalidate it;
// copy what must outlast that.
const ScriptedUiPort::Interaction& ScriptedUiPort::last() const
{
    if (asked_.empty())
        throw UiPortError("ScriptedUiPort::last(): nothing was asked");
    return asked_.back();
}

// Lists the entries in queue order, with the form name for modal windows only: a message box and
// then a form Main give "message box, modal window Main".
QString ScriptedUiPort::unmet() const
{
    QStringList left;
    for (const Expected& e : script_)
        left << kindName(e.kind) + (e.kind == Kind::Modal ? " " + e.form : QString());
    return left.join(", ");
}

void ScriptedUiPort::clearRecord()
{
    asked_.clear();
    failures_.clear();
    beeps_ = 0;
}

QString ScriptedUiPort::describe(const Interaction& call)
{
    switch (call.kind) {
    case Kind::MsgBox:
        return QStringLiteral("message box (title \"%1\", style %2): \"%3\"")
            .arg(call.title)
            .arg(call.style)
            .arg(call.prompt);
    case Kind::InputBox:
        // The two-string arg() fills both places in one pass, so a "%2" inside the title is left
        // as text.
        return QStringLiteral("input box (title \"%1\"): \"%2\"").arg(call.title, call.prompt);
    case Kind::FileOpen:
    case Kind::FileSave:
        return QStringLiteral("%1 (title \"%2\", filter \"%3\", file \"%4\")")
            .arg(kindName(call.kind), call.file.title, call.file.filter, call.file.fileName);
    case Kind::Font:
    case Kind::Color:
        return QStringLiteral("%1 (title \"%2\")").arg(kindName(call.kind), call.title);
    case Kind::Modal:
        return QStringLiteral("modal window %1").arg(call.form);
    }
    return {};
}

ScriptedUiPort::Expected ScriptedUiPort::take(const Interaction& call)
{
    // Recorded before the match is checked, so last() also shows a call that failed.
    asked_.push_back(call);
    QString failure;
    if (script_.empty())
        failure = QStringLiteral("unexpected ") + describe(call);
    else if (script_.front().kind != call.kind)
        failure = QStringLiteral("expected %1, got %2").arg(kindName(script_.front().kind), describe(call));
    else if (call.kind == Kind::Modal && script_.front().form != call.form)
        failure = QStringLiteral("expected modal window %1, got %2").arg(script_.front().form, describe(call));
    // A mismatch leaves the front entry in place: it still counts in pending() and unmet(), and
    // the next call is compared with it again.
    if (!failure.isEmpty()) {
        failures_ << failure;
        throw UiPortError(failure.toStdString());
    }
    // Moved out before pop_front() destroys the element; the caller then owns the entry, whatever
    // nested calls do to the queue.
    Expected next = std::move(script_.front());
    script_.pop_front();
    return next;
}

int ScriptedUiPort::msgBox(const QString& prompt, int style, const QString& title)
{
    Interaction call;
    call.kind = Kind::MsgBox;
    call.prompt = prompt;
    call.style = style;
    call.title = title;
    Expected e = take(call);
    if (e.whileOpen) {
        QEventLoop box;
        // The zero timer fires only once exec() is running; a quit() before that would have no
        // effect and the loop would not end. Capturing by reference works because exec() keeps
        // this frame alive until the callback is done.
        QTimer::singleShot(0, &box, [&] {
            e.whileOpen();
            box.quit();
        });
        box.exec();
    }
    return e.answer;
}

// The default text is only recorded; the result comes from the script even when that is empty.
QString ScriptedUiPort::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    Interaction call;
    call.kind = Kind::InputBox;
    call.prompt = prompt;
    call.title = title;
    call.defaultText = defaultText;
    return take(call).text;
}

std::optional<QString> ScriptedUiPort::fileOpen(const FileDialogRequest& request)
{
    Interaction call;
    call.kind = Kind::FileOpen;
    call.title = request.title;
    call.file = request;
    return take(call).path;
}

std::optional<QString> ScriptedUiPort::fileSave(const FileDialogRequest& request)
{
    Interaction call;
    call.kind = Kind::FileSave;
    call.title = request.title;
    call.file = request;
    return take(call).path;
}

std::optional<FontChoice> ScriptedUiPort::chooseFont(const QString& title, const FontChoice& initial)
{
    Interaction call;
    call.kind = Kind::Font;
    call.title = title;
    call.font = initial;
    return take(call).font;
}

std::optional<uint32_t> ScriptedUiPort::chooseColor(const QString& title, uint32_t initial)
{
    Interaction call;
    call.kind = Kind::Color;
    call.title = title;
    call.color = initial;
    return take(call).color;
}

void ScriptedUiPort::showModal(const QString& formName)
{
    Interaction call;
    call.kind = Kind::Modal;
    call.form = formName;
    Expected e = take(call);
    // Called directly, without an event loop as in msgBox(), so queued events are not delivered
    // unless the callback runs them itself.
    if (e.whileOpen)
        e.whileOpen();
}

} // namespace vb
