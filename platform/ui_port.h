#pragma once
// Every message box, input box, file dialog, font and colour dialog, beep and
// modal window of the programs goes through the installed UI port: the Qt
// widgets in the program (ui/qt_ui_port.h), a scripted queue of answers in
// tests (scripted_ui_port.h). Logic never shows a widget itself.

#include "platform/vb_msgbox.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace vb {

// Flags of the file dialogs, with the common dialog's values.
inline constexpr int cdlOFNReadOnly = 0x1;
inline constexpr int cdlOFNOverwritePrompt = 0x2;
inline constexpr int cdlOFNHideReadOnly = 0x4;
inline constexpr int cdlOFNNoChangeDir = 0x8;
inline constexpr int cdlOFNPathMustExist = 0x800;
inline constexpr int cdlOFNFileMustExist = 0x1000;
inline constexpr int cdlOFNCreatePrompt = 0x2000;

// What a file open or save dialog is opened with.
struct FileDialogRequest {
    QString title;
    // "Description|pattern|Description|pattern", patterns separated by ";"
    // ("Layout (*.kvl)|*.kvl|All files|*.*"), as the common dialog takes it.
    QString filter;
    int filterIndex = 1; // 1-based, the filter shown first
    QString initDir;
    QString fileName;
    QString defaultExt; // without the dot; added when the user types none
    int flags = 0;      // cdlOFN... bits

    bool operator==(const FileDialogRequest&) const = default;
};

// A font as the font dialog shows and returns it.
struct FontChoice {
    QString name;
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;

    bool operator==(const FontChoice&) const = default;
};

class UiPort {
public:
    virtual ~UiPort() = default;

    // Shows a message box; returns the pressed button (vbOK .. vbNo).
    // An empty title shows the program's name, as the original does.
    virtual int msgBox(const QString& prompt, int style, const QString& title) = 0;
    // Asks for one line of text; "" when the user cancels (as the original).
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // The chosen path, nothing when the user cancels.
    virtual std::optional<QString> fileOpen(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> fileSave(const FileDialogRequest& request) = 0;
    // The chosen font, nothing when the user cancels.
    virtual std::optional<FontChoice> chooseFont(const QString& title, const FontChoice& initial) = 0;
    // Colours are &HBBGGRR values; nothing when the user cancels.
    virtual std::optional<uint32_t> chooseColor(const QString& title, uint32_t initial) = 0;
    virtual void beep() = 0;
    // Opens the window of this name modally and returns when it is closed.
    virtual void showModal(const QString& formName) = 0;
};

// Raised by a port that cannot or must not answer (a box a test did not
// script, or no port installed). Deliberately not a VbError, so that no
// error trap swallows it.
class UiPortError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The installed port. Without one, every box raises UiPortError.
UiPort& ui();
// Installs a port (nullptr: none) and returns the one installed before.
// The caller keeps ownership.
UiPort* installUi(UiPort* port);

// Installs a port for the lifetime of this object.
class ScopedUi {
public:
    explicit ScopedUi(UiPort& port) : previous_(installUi(&port)) {}
    ~ScopedUi() { installUi(previous_); }
    ScopedUi(const ScopedUi&) = delete;
    ScopedUi& operator=(const ScopedUi&) = delete;

private:
    UiPort* previous_;
};

// The original's names for the most common calls.
inline int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {})
{
    return ui().msgBox(prompt, style, title);
}
inline QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {})
{
    return ui().inputBox(prompt, title, defaultText);
}
inline void Beep()
{
    ui().beep();
}

} // namespace vb
