#pragma once
// The keys (and the mouse buttons) the X server has taken (xdotool's through
// XTest too), seen as the input extension's raw presses on the root window
// through a connection of the test's own: once they are seen, the server
// has the keys typed during a hold of the program queued for it, in their
// place among its other events; and their times, as the server gave them.
// As a client of the input extension 2.2:
// raw events come to the root then also while another client (a popup's
// grab) holds the keyboard.

#include <QDeadlineTimer>
#include <QThread>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace kvl::forms_test {

class RoheTasten {
public:
    RoheTasten()
        : c_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(c_))
            return;
        const xcb_query_extension_reply_t* xi = xcb_get_extension_data(c_, &xcb_input_id);
        if (!xi || !xi->present)
            return;
        opcode_ = xi->major_opcode;
        std::free(xcb_input_xi_query_version_reply(c_, xcb_input_xi_query_version(c_, 2, 2), nullptr));
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        struct {
            xcb_input_event_mask_t head;
            uint32_t mask;
        } select{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                 XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE
                     | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE};
        // Selected once the server has answered: no press after it is missed.
        std::free(xcb_request_check(c_, xcb_input_xi_select_events_checked(c_, root, 1, &select.head)));
    }
    ~RoheTasten() { xcb_disconnect(c_); }
    RoheTasten(const RoheTasten&) = delete;
    RoheTasten& operator=(const RoheTasten&) = delete;

    bool da() const { return !xcb_connection_has_error(c_) && opcode_ != 0; }

    // Waits until `n` presses more have come (false after `ms`).
    bool gesehen(int n, int ms = 10000)
    {
        const int ziel = gedrueckt_ + n;
        return warten([&] { return gedrueckt_ >= ziel; }, ms);
    }
    // Waits until `n` button releases more have come (false after `ms`).
    bool geklickt(int n, int ms = 10000)
    {
        const int ziel = losgelassen_ + n;
        return warten([&] { return losgelassen_ >= ziel; }, ms);
    }
    // Waits until `anzahl` key events (presses and releases) have come since
    // the connection was made (false after `ms`).
    bool ereignisse(int anzahl, int ms = 10000)
    {
        return warten([&] { return alle_ >= anzahl; }, ms);
    }
    // Waits until `n` presses have come since the connection was made, and a
    // release after the last (false after `ms`).
    bool losgelassenNach(int n, int ms = 10000)
    {
        return warten([&] { return gedrueckt_ >= n && !folge.back().druck; }, ms);
    }

    // The key events come, in the server's order, with the server's times.
    struct Roh {
        bool druck;
        uint32_t zeit;
        uint32_t code;
    };
    std::vector<Roh> folge;

private:
    // Without the program's event loop: a test may wait while it holds it.
    bool warten(const std::function<bool()>& erreicht, int ms)
    {
        QDeadlineTimer frist(ms);
        while (!erreicht()) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                const auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(e);
                if ((e->response_type & 0x7F) == XCB_GE_GENERIC && ge->extension == opcode_
                    && (ge->event_type == XCB_INPUT_RAW_KEY_PRESS || ge->event_type == XCB_INPUT_RAW_KEY_RELEASE)) {
                    const auto* k = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(e);
                    const bool druck = ge->event_type == XCB_INPUT_RAW_KEY_PRESS;
                    folge.push_back({druck, k->time, k->detail});
                    gedrueckt_ += druck;
                    ++alle_;
                } else if ((e->response_type & 0x7F) == XCB_GE_GENERIC && ge->extension == opcode_
                           && ge->event_type == XCB_INPUT_RAW_BUTTON_RELEASE) {
                    ++losgelassen_;
                }
                std::free(e);
            }
            if (erreicht())
                break;
            if (frist.hasExpired() || opcode_ == 0 || xcb_connection_has_error(c_))
                return false;
            QThread::msleep(2);
        }
        return true;
    }

    xcb_connection_t* c_;
    uint8_t opcode_ = 0;
    int gedrueckt_ = 0;
    int alle_ = 0;
    int losgelassen_ = 0;
};

} // namespace kvl::forms_test
