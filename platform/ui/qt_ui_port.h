#pragma once
// The UI port of the programs: real Qt message boxes and dialogs.

#include "platform/ui_port.h"

#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

namespace vb {

class QtUiPort final : public UiPort {
public:
    // Builds the view of a window that is opened modally; the window's
    // subsystem registers it under the window's name.
    using ModalFactory = std::function<std::unique_ptr<QWidget>()>;

    // The modal dialogs are watched from the port's making on (the
    // application exists): the first may come while the user is in another
    // program, and goes back to the window they left then.
    QtUiPort();

    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> fileOpen(const FileDialogRequest& request) override;
    std::optional<QString> fileSave(const FileDialogRequest& request) override;
    std::optional<FontChoice> chooseFont(const QString& title, const FontChoice& initial) override;
    std::optional<uint32_t> chooseColor(const QString& title, uint32_t initial) override;
    void beep() override;
    void showModal(const QString& formName) override;

    void registerModal(const QString& formName, ModalFactory factory);
    // The registered view of the window, not shown (nullptr when none is
    // registered); showModal shows it so, and a check of every window
    // builds them with it.
    std::unique_ptr<QWidget> createModal(const QString& formName) const;

    // The box for a prompt, style and title, not yet shown: buttons, icon,
    // default and escape button follow the style; each button carries its
    // answer (answerOf). Texts are plain text, never rich text. It opens
    // centred on the owner window (or the screen), but belongs to no window:
    // it blocks the whole program.
    static std::unique_ptr<QMessageBox> buildMessageBox(const QString& prompt, int style, const QString& title,
                                                        const QWidget* owner = nullptr);
    // The answer of the button that closed the box (the escape answer when
    // it was closed without one).
    static int answerOf(const QMessageBox& box, int style);
    // The original's line breaks (CR LF, and LF CR in the error box) as Qt shows them.
    static QString displayText(QString text);
    // The font the font dialog opens on: the family the font system resolves
    // the initial name to, in the face's own style, at the initial size, so
    // that OK without a change gives back the face that name prints in.
    static QFont dialogFont(const FontChoice& initial);
    // "Desc|*.a;*.b|All|*.*" as Qt's name filters.
    static QStringList nameFilters(const QString& filter);

private:
    std::map<QString, ModalFactory> modals_;
};

} // namespace vb
