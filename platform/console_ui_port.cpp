/*
 * Stands in for a user at the UI port by handing out prepared answers. Message boxes and file
 * dialogs each use up their own queue from the front, so answers must be added in the order the
 * program will ask. The remaining dialogs return an empty result at once.
 */
#include "platform/console_ui_port.h"

namespace vb {

ConsoleUiPort::ConsoleUiPort(QTextStream& out, std::optional<int> fallback) : out_(out), fallback_(fallback) {}

QString ConsoleUiPort::escaped(const QString& text)
{
    // Doubling the backslash keeps the escaping unambiguous: a typed \n comes out as \\n, a real
    // line feed as \n.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else
            out += c;
    }
    return out;
}

int ConsoleUiPort::msgBox(const QString& prompt, int style, const QString& title)
{
    int answer = 0;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    } else {
        // Tests whether a fallback was given, not its value, so a fallback of 0 still counts.
        answer = fallback_ ? *fallback_ : msgBoxDefaultAnswer(style);
    }
    out_ << "box\t" << escaped(title) << '\t' << escaped(prompt) << '\t' << style << '\t' << answer << Qt::endl;
    return answer;
}

QString ConsoleUiPort::inputBox(const QString&, const QString&, const QString&) { return {}; }

std::optional<QString> ConsoleUiPort::nextFile()
{
    // An empty queue cancels the dialog, and so does a queued nullopt, which uses up its place.
    if (fileAnswers_.empty())
        return std::nullopt;
    std::optional<QString> path = fileAnswers_.front();
    fileAnswers_.pop_front();
    return path;
}

std::optional<QString> ConsoleUiPort::fileOpen(const FileDialogRequest&) { return nextFile(); }

std::optional<QString> ConsoleUiPort::fileSave(const FileDialogRequest&) { return nextFile(); }

std::optional<FontChoice> ConsoleUiPort::chooseFont(const QString&, const FontChoice&) { return std::nullopt; }

std::optional<uint32_t> ConsoleUiPort::chooseColor(const QString&, uint32_t) { return std::nullopt; }

void ConsoleUiPort::showModal(const QString&) {}

} // namespace vb
