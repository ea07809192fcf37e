#pragma once
// The keys the X server took, as a connection of the test's own sees them:
// the input extension's raw key events on the root, which every client that
// asks gets, whoever has the focus. A test that holds the program's event
// loop knows by them that the keys it typed meanwhile are queued for the
// program, instead of waiting a while.

#include <QDeadlineTimer>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>

namespace kvl::forms_test {

class RoheTasten {
public:
    RoheTasten()
    {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_))
            return;
        const xcb_query_extension_reply_t* xi = xcb_get_extension_data(c_, &xcb_input_id);
        if (!xi || !xi->present)
            return;
        opcode_ = xi->major_opcode;
        std::free(xcb_input_xi_query_version_reply(c_, xcb_input_xi_query_version(c_, 2, 2), nullptr));
        struct {
            xcb_input_event_mask_t kopf;
            uint32_t maske;
        } wahl{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
               XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE};
        const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        xcb_input_xi_select_events(c_, wurzel, 1, &wahl.kopf);
        // Selected once the X server has answered.
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }
    ~RoheTasten()
    {
        if (c_)
            xcb_disconnect(c_);
    }
    RoheTasten(const RoheTasten&) = delete;
    RoheTasten& operator=(const RoheTasten&) = delete;

    bool da() const { return c_ && !xcb_connection_has_error(c_) && opcode_ != 0; }

    // The key events (presses and releases) the X server took since the
    // test's connection was made; waits until there are `anzahl` (false
    // after `ms`). Without the program's event loop: a test may ask while
    // it holds the loop.
    bool gesehen(int anzahl, int ms = 10000)
    {
        const QDeadlineTimer frist(ms);
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                const auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(e);
                if ((e->response_type & 0x7F) == XCB_GE_GENERIC && ge->extension == opcode_
                    && (ge->event_type == XCB_INPUT_RAW_KEY_PRESS || ge->event_type == XCB_INPUT_RAW_KEY_RELEASE))
                    ++zahl_;
                std::free(e);
            }
            if (zahl_ >= anzahl || frist.hasExpired() || xcb_connection_has_error(c_))
                return zahl_ >= anzahl;
            QThread::msleep(2);
        }
    }

private:
    xcb_connection_t* c_ = nullptr;
    uint8_t opcode_ = 0;
    int zahl_ = 0;
};

} // namespace kvl::forms_test
