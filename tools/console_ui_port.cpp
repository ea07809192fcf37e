/*
 * Stands in for a user at a command-line run: each request returns at once with a fixed answer, so
 * nothing waits for input. Boxes, input requests, file dialogs and modal windows also leave one
 * line on a shared standard error stream, while font and colour choices are cancelled silently.
 */
#include "console_ui_port.h"

#include <QTextStream>

namespace kvl::tools {

namespace {
QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}
QString oneLine(QString text)
{
    // The pair must go first: "a\r\nb" becomes "a | b", while replacing the lone \n first would
    // leave the \r in the line.
    return text.replace(QLatin1String("\r\n"), QLatin1String(" | ")).replace(u'\n', QLatin1String(" | "));
}
} // namespace

int ConsoleUiPort::msgBox(const QString& prompt, int style, const QString& title)
{
    const int answer = vb::msgBoxDefaultAnswer(style);
    err() << "box [" << title << "] " << oneLine(prompt) << " -> " << answer << Qt::endl;
    return answer;
}

QString ConsoleUiPort::inputBox(const QString& prompt, const QString&, const QString&)
{
    err() << "input " << oneLine(prompt) << " -> cancelled" << Qt::endl;
    return {};
}

std::optional<QString> ConsoleUiPort::fileOpen(const vb::FileDialogRequest& request)
{
    err() << "file dialog " << request.title << " -> cancelled" << Qt::endl;
    return std::nullopt;
}

std::optional<QString> ConsoleUiPort::fileSave(const vb::FileDialogRequest& request)
{
    // Opening and saving therefore look the same in the log.
    return fileOpen(request);
}

std::optional<vb::FontChoice> ConsoleUiPort::chooseFont(const QString&, const vb::FontChoice&)
{
    return std::nullopt;
}

std::optional<uint32_t> ConsoleUiPort::chooseColor(const QString&, uint32_t)
{
    return std::nullopt;
}

void ConsoleUiPort::showModal(const QString& formName)
{
    err() << "window " << formName << " -> closed" << Qt::endl;
}

} // namespace kvl::tools
