#pragma once
// A window's own state: a control (caption, back colour, size, visibility)
// plus what only windows have: loaded or not, window state, mouse pointer, the
// inner (client) size and the form events. Sizes are in twips as the original
// measures windows; the view converts.

#include "platform/window_design.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kvl {

enum WindowStateValue : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
enum MousePointerValue : int { vbDefault = 0, vbArrow = 1, vbHourglass = 11 };

class FormState : public vb::DesignedWindow {
public:
    explicit FormState(const QString& name);

    // Loaded, shown, activated and unloaded as every window of the platform
    // (vb::DesignedWindow); a window that starts centred and has no place
    // yet (left and top 0) is centred on the screen at its load, before its
    // load event, which may still place it.

    int windowState() const { return windowState_; }
    void setWindowState(int v);
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int v);

    // Width and height of the frame around the inner area (borders, caption,
    // menu bar), in twips; the view keeps them true for the real window.
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    void setFrame(int w, int h);
    int scaleWidth() const { return width() - frameWidth_; }
    int scaleHeight() const { return height() - frameHeight_; }
    int scaleLeft() const { return 0; }
    int scaleTop() const { return 0; }

    // Windows start centred on the screen unless their design places them
    // (the main and diagram windows do).
    bool startsCentred() const { return startsCentred_; }
    void setStartsCentred(bool v) { startsCentred_ = v; }
    // The screen's size in twips for centring; the program sets it from the
    // screen it starts on.
    static void setScreenTwips(int width, int height);

    // Form events beside load, activation and unload, wired by the window's
    // handler module.
    std::function<void()> onResize;
    // Runs before onResize on every size change: the layout of aligned panels.
    std::function<void()> onAlign;

    // Raises the resize event as the window system does on showing,
    // restoring, maximising and sizing.
    void raiseResize();

protected:
    void beforeLoad() override;

private:
    void sizeMaybeChanged();

    bool startsCentred_ = true;
    int windowState_ = vbNormal;
    int mousePointer_ = vbDefault;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    int lastWidth_ = -1, lastHeight_ = -1, lastState_ = -1;
};

// Makes a window from its design and has it keep that design.
template <class F, class... Args>
std::unique_ptr<F> makeForm(Args&&... args)
{
    vb::DesignRecord record;
    auto form = std::make_unique<F>(std::forward<Args>(args)...);
    form->keepDesign(record, sizeof(F));
    return form;
}

} // namespace kvl
