/*
 * Keeps one process-wide pointer to the current port, which `ui()` reads afresh at each call and
 * `installUi()` swaps, with a raising fallback behind it when the pointer is null.
 */
#include "platform/ui_port.h"

#include <atomic>

namespace vb {

namespace {

// Stands in while no port is installed: a box nobody can answer must not
// pass unnoticed, so each one raises.
class NoUiPort final : public UiPort {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        fail(QStringLiteral("message box (title \"%1\", style %2): %3").arg(title).arg(style).arg(prompt));
    }
    QString inputBox(const QString& prompt, const QString&, const QString&) override
    {
        fail(QStringLiteral("input box: ") + prompt);
    }
    std::optional<QString> fileOpen(const FileDialogRequest& r) override
    {
        fail(QStringLiteral("file open dialog: ") + r.title);
    }
    std::optional<QString> fileSave(const FileDialogRequest& r) override
    {
        fail(QStringLiteral("file save dialog: ") + r.title);
    }
    std::optional<FontChoice> chooseFont(const QString& title, const FontChoice&) override
    {
        fail(QStringLiteral("font dialog: ") + title);
    }
    std::optional<uint32_t> chooseColor(const QString& title, uint32_t) override
    {
        fail(QStringLiteral("colour dialog: ") + title);
    }
    // A beep awaits no answer, so it passes silently instead of raising.
    void beep() override {}
    void showModal(const QString& formName) override { fail(QStringLiteral("modal window ") + formName); }

private:
    // `[[noreturn]]` lets the overrides that owe a value end without a return statement.
    [[noreturn]] static void fail(const QString& what)
    {
        throw UiPortError(("no UI port installed for " + what).toStdString());
    }
};

NoUiPort noPort;
std::atomic<UiPort*> installed = nullptr;

} // namespace

UiPort& ui()
{
    // Loaded once, so the null test and the dereference see the same pointer even if another
    // thread swaps it in between.
    UiPort* c = installed.load();
    return c ? *c : noPort;
}

UiPort* installUi(UiPort* port)
{
    // Null here means none was installed, never `noPort`; handing the result back restores that
    // state, so nested installs must be undone in reverse order.
    return installed.exchange(port);
}

} // namespace vb
