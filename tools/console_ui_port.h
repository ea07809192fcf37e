#pragma once
// The UI port of the command-line tools: every box is printed to standard
// error and answered with its default button; dialogs are cancelled.

#include "platform/ui_port.h"

namespace kvl::tools {

class ConsoleUiPort final : public vb::UiPort {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> fileOpen(const vb::FileDialogRequest& request) override;
    std::optional<QString> fileSave(const vb::FileDialogRequest& request) override;
    std::optional<vb::FontChoice> chooseFont(const QString& title, const vb::FontChoice& initial) override;
    std::optional<uint32_t> chooseColor(const QString& title, uint32_t initial) override;
    void beep() override {}
    void showModal(const QString& formName) override;
};

} // namespace kvl::tools
