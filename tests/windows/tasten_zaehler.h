#pragma once
// The presses of one key the program got from the X server, whichever of its
// windows had the focus (also one a modal dialog blocks, whose keys Qt
// drops): a test knows that a key it typed reached the program, once the
// window manager is done and the program has handled what the X server sent
// (fenstermanagerFertig, abgleichen), instead of waiting a while and seeing
// nothing.

#include "platform/ui/x11_link.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace kvl::forms_test {

class TastenZaehler : public QAbstractNativeEventFilter {
public:
    // The key by its X key symbol (XK_n, XK_F9).
    explicit TastenZaehler(uint32_t symbol)
        : code_(codeVon(symbol))
    {
        qApp->installNativeEventFilter(this);
    }
    ~TastenZaehler() override { qApp->removeNativeEventFilter(this); }
    TastenZaehler(const TastenZaehler&) = delete;
    TastenZaehler& operator=(const TastenZaehler&) = delete;

    bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override
    {
        const auto* e = static_cast<const xcb_key_press_event_t*>(nachricht);
        if (art != "xcb_generic_event_t" || e->detail != code_)
            return false;
        if ((e->response_type & 0x7F) == XCB_KEY_PRESS) {
            ++zahl;
            const QWidget* w = vb::x11TopLevelWidget(e->event);
            fenster.push_back(w != nullptr);
            aufDemSchirm.push_back(w && w->isVisible());
        } else if ((e->response_type & 0x7F) == XCB_KEY_RELEASE)
            ++losgelassen;
        return false;
    }
    // The key's code on this display, as another client gets it too.
    xcb_keycode_t code() const { return code_; }
    int zahl = 0;
    // Its releases: with the server's repeats as presses alone, one per
    // stroke, read after every repeat of that stroke.
    int losgelassen = 0;
    // For each press: whether the X window the server gave it to was still
    // a window of the program, and one on the screen. A key typed for a
    // window that the program has closed (hidden) or whose X window is gone
    // since is read as neither.
    std::vector<bool> fenster;
    std::vector<bool> aufDemSchirm;
    void fensterVergessen()
    {
        fenster.clear();
        aufDemSchirm.clear();
    }

private:
    // The first key code whose symbols hold the symbol, by the X server's
    // keyboard mapping.
    static xcb_keycode_t codeVon(uint32_t symbol)
    {
        xcb_connection_t* c = vb::x11Connection();
        if (!c)
            return 0;
        const xcb_setup_t* setup = xcb_get_setup(c);
        const int anzahl = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(anzahl)), nullptr);
        xcb_keycode_t code = 0;
        if (r) {
            const xcb_keysym_t* symbole = xcb_get_keyboard_mapping_keysyms(r);
            const int jeTaste = r->keysyms_per_keycode;
            for (int i = 0; i < anzahl * jeTaste && code == 0; ++i)
                if (symbole[i] == symbol)
                    code = xcb_keycode_t(setup->min_keycode + i / jeTaste);
        }
        std::free(r);
        return code;
    }

    xcb_keycode_t code_ = 0;
};

} // namespace kvl::forms_test
