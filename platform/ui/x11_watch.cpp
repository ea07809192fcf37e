#include "platform/ui/x11_watch.h"
#include "platform/ui/x11_link.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>


#include <xcb/xinput.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vb {

namespace {

using K = ModalEvent::Kind;

std::optional<uint32_t> wmState(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom)
{
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom, atom, 0, 1), nullptr);
    std::optional<uint32_t> state;
    if (r && xcb_get_property_value_length(r) >= int(sizeof(uint32_t)))
        state = *static_cast<const uint32_t*>(xcb_get_property_value(r));
    std::free(r);
    return state;
}

class X11Watch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit X11Watch(xcb_connection_t* c)
        : QObject(qApp)
        , c_(c)
        , root_(x11Root(c))
        , wmState_(x11Atom("WM_STATE"))
        , protocols_(x11Atom("WM_PROTOCOLS"))
        , takeFocus_(x11Atom("WM_TAKE_FOCUS"))
        , activeWindow_(x11Atom("_NET_ACTIVE_WINDOW"))
        , clientList_(x11Atom("_NET_CLIENT_LIST"))
        , timeMark_(x11Atom("_VB_HAND_BACK_TIME"))
    {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root_), nullptr);
        const uint32_t had = a ? a->your_event_mask : 0;
        std::free(a);
        qtHasSubstructure_ = had & XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        // Listening before the selection below: every message it brings
        // is heard there too.
        if (!qtHasSubstructure_)
            openRootListener();
        const uint32_t mask = had | XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        if (mask != had)
            xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &mask);
        // A press on a window manager's frame reaches only the window
        // manager; the input extension reports every press, raw, to whoever
        // selected it on the root (for the master devices: Qt's own
        // selection there is for all devices, a mask of its own). So too
        // every key, those of another program and the window manager's held
        // ones (Alt+Tab) included.
        if (const xcb_query_extension_reply_t* xi = xcb_get_extension_data(c, &xcb_input_id); xi && xi->present) {
            xiOpcode_ = xi->major_opcode;
            struct {
                xcb_input_event_mask_t head;
                uint32_t mask;
            } select{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                     XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE
                         | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS};
            xcb_input_xi_select_events(c, root_, 1, &select.head);
        }
        xcb_flush(c);
        qApp->installNativeEventFilter(this);
    }
    ~X11Watch() override
    {
        if (qApp)
            qApp->removeNativeEventFilter(this);
        if (listener_)
            xcb_disconnect(listener_);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || !message || x11Connection() != c_)
            return false;
        const auto* bytes = static_cast<const uint8_t*>(message);
        switch (bytes[0] & 0x7F) {
        case XCB_BUTTON_PRESS: {
            const auto* e = reinterpret_cast<const xcb_button_press_event_t*>(bytes);
            return report({K::Press, {e->event}, e->time});
        }
        case XCB_GE_GENERIC:
            return inputEvent(reinterpret_cast<const xcb_ge_generic_event_t*>(bytes));
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT:
            return focusEvent(reinterpret_cast<const xcb_focus_in_event_t*>(bytes));
        case XCB_CLIENT_MESSAGE:
            return clientMessage(reinterpret_cast<const xcb_client_message_event_t*>(bytes));
        case XCB_PROPERTY_NOTIFY:
            return propertyChanged(reinterpret_cast<const xcb_property_notify_event_t*>(bytes));
        case XCB_MAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(bytes);
            if (e->event == root_ && e->window != root_) {
                rootChildMapped(e->window, e->override_redirect);
                return !qtHasSubstructure_;
            }
            return report({K::Mapped, {e->window}});
        }
        case XCB_UNMAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_unmap_notify_event_t*>(bytes);
            if (e->event != root_ || e->window == root_)
                return false;
            // A client's notice that it withdrew a window (ICCCM's synthetic
            // UnmapNotify to the root; it names the client's own window,
            // whose real unmap, where there was one, went to its frame or
            // was a popup's; an iconic window has none). A withdrawal is no
            // move of the user's nor of the window manager's: no report.
            if (bytes[0] & 0x80)
                return !qtHasSubstructure_;
            // A top-level window leaves the screen: a frame of a window
            // closed, minimised or left on another workspace. A popup
            // (override-redirect: a menu, a window manager's window switch
            // list) is none of these.
            if (popups_.erase(e->window) == 0)
                report({K::Unmapped, {e->window}});
            return !qtHasSubstructure_;
        }
        case XCB_CREATE_NOTIFY:
            return reinterpret_cast<const xcb_create_notify_event_t*>(bytes)->parent == root_ && !qtHasSubstructure_;
        case XCB_DESTROY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(bytes);
            if (e->event == root_)
                popups_.erase(e->window);
            return e->event == root_ && e->window != root_ && !qtHasSubstructure_;
        }
        case XCB_REPARENT_NOTIFY:
        case XCB_CONFIGURE_NOTIFY:
        case XCB_GRAVITY_NOTIFY:
        case XCB_CIRCULATE_NOTIFY: {
            // These all carry the window reported to at bytes 4 and the
            // window concerned at bytes 8.
            const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(bytes);
            return e->event == root_ && e->window != root_ && !qtHasSubstructure_;
        }
        default:
            return false;
        }
    }

    void add(std::function<bool(const ModalEvent&)> reader) { readers_.push_back(std::move(reader)); }
    // A key pressed in one of the program's windows, reported by the owner
    // of the keys as it arrives (key_owner.h).
    bool key(uint32_t window, uint32_t time, uint8_t code, uint16_t state, bool taken)
    {
        ModalEvent key{K::Key, {window}, time};
        key.key.code = code;
        key.key.state = state;
        key.key.taken = taken;
        return report(key);
    }
    void addKeys(std::function<void(uint32_t)> reader) { keyReaders_.push_back(std::move(reader)); }

    bool buttonHeld() const { return !held_.empty(); }

    void afterLetGo(std::function<void()> then)
    {
        if (held_.empty())
            then();
        else
            letGo_.push_back(std::move(then));
    }

private:
    void rootChildMapped(uint32_t window, bool overrideRedirect)
    {
        if (overrideRedirect)
            popups_.insert(window);
        else
            popups_.erase(window);
    }

    bool report(const ModalEvent& e)
    {
        bool keep = false;
        for (const auto& reader : readers_)
            keep = reader(e) || keep;
        return keep;
    }

    bool inputEvent(const xcb_ge_generic_event_t* ge)
    {
        if (xiOpcode_ == 0 || ge->extension != xiOpcode_)
            return false;
        switch (ge->event_type) {
        case XCB_INPUT_BUTTON_PRESS:
        case XCB_INPUT_TOUCH_BEGIN: {
            const auto* e = reinterpret_cast<const xcb_input_button_press_event_t*>(ge);
            return report({K::Press, {e->event}, e->time});
        }
        case XCB_INPUT_KEY_PRESS: {
            const auto* e = reinterpret_cast<const xcb_input_key_press_event_t*>(ge);
            ModalEvent key{K::Key, {e->event}, e->time};
            key.key = {uint8_t(e->detail), uint16_t(e->mods.effective)};
            return report(key);
        }
        case XCB_INPUT_RAW_BUTTON_PRESS: {
            // The raw press names no window: the frame is the one the
            // pointer is over as the press is handled.
            const auto* e = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(ge);
            held_.insert(e->detail);
            report({K::FramePress, {underPointer()}, e->time});
            return true;
        }
        case XCB_INPUT_RAW_KEY_PRESS: {
            const auto* e = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(ge);
            for (const auto& reader : keyReaders_)
                reader(e->time);
            return true;
        }
        case XCB_INPUT_RAW_BUTTON_RELEASE: {
            const auto* e = reinterpret_cast<const xcb_input_raw_button_release_event_t*>(ge);
            held_.erase(e->detail);
            if (held_.empty()) {
                std::vector<std::function<void()>> then;
                then.swap(letGo_);
                for (const auto& f : then)
                    f();
            }
            return true;
        }
        default:
            return false;
        }
    }

    bool focusEvent(const xcb_focus_in_event_t* e)
    {
        // The focus moving within a window, or the pointer's focus: none of
        // the window manager's giving.
        if (e->detail == XCB_NOTIFY_DETAIL_INFERIOR || e->detail == XCB_NOTIFY_DETAIL_POINTER
            || e->detail == XCB_NOTIFY_DETAIL_POINTER_ROOT || e->detail == XCB_NOTIFY_DETAIL_NONE)
            return false;
        ModalEvent seen{(e->response_type & 0x7F) == XCB_FOCUS_IN ? K::FocusIn : K::FocusOut, {e->event}};
        switch (e->mode) {
        case XCB_NOTIFY_MODE_GRAB: seen.mode = ModalEvent::FocusMode::Grab; break;
        case XCB_NOTIFY_MODE_UNGRAB: seen.mode = ModalEvent::FocusMode::Ungrab; break;
        case XCB_NOTIFY_MODE_WHILE_GRABBED: seen.mode = ModalEvent::FocusMode::WhileGrabbed; break;
        default: break;
        }
        seen.sequence = reinterpret_cast<const xcb_generic_event_t*>(e)->full_sequence;
        return report(seen);
    }

    bool clientMessage(const xcb_client_message_event_t* e)
    {
        if (e->format == 32 && e->type == protocols_ && e->data.data32[0] == takeFocus_ && takeFocus_ != XCB_ATOM_NONE)
            return report({K::TakeFocus, {e->window}, e->data.data32[1]});
        // Only the messages sent to one of the program's own windows are
        // Qt's. One sent to the root came by the watch's own selection there
        // (Qt did not ask for it) and is kept from Qt: `keepFromQt`.
        const bool keepFromQt = listener_ && sentToTheRoot(e);
        if (e->format == 32 && e->type == activeWindow_ && activeWindow_ != XCB_ATOM_NONE) {
            ModalEvent seen{K::ActivationAsked, {e->window}, e->data.data32[1]};
            seen.source = e->data.data32[0];
            return report(seen) || keepFromQt;
        }
        return keepFromQt;
    }

    // The X server does not tell by which route a client message came: a
    // second connection that selects the root's substructure alone hears
    // those sent to the root, and nothing sent to a window of the program.
    void openRootListener()
    {
        const std::string name = x11DisplayName();
        listener_ = xcb_connect(name.empty() ? nullptr : name.c_str(), nullptr);
        if (xcb_connection_has_error(listener_)) {
            xcb_disconnect(listener_);
            listener_ = nullptr;
            return;
        }
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(listener_, root_, XCB_CW_EVENT_MASK, &mask);
        free(xcb_get_input_focus_reply(listener_, xcb_get_input_focus(listener_), nullptr));
        // Read as they come, so that the X server keeps nothing for it; only
        // the client messages are kept, until Qt's connection has its copy.
        auto* notifier = new QSocketNotifier(xcb_get_file_descriptor(listener_), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] { hearRoot(false); });
    }

    void hearRoot(bool queuedOnly)
    {
        while (xcb_generic_event_t* ev = queuedOnly ? xcb_poll_for_queued_event(listener_) : xcb_poll_for_event(listener_)) {
            if ((ev->response_type & 0x7F) == XCB_CLIENT_MESSAGE)
                heard_.push_back(*reinterpret_cast<const xcb_client_message_event_t*>(ev));
            std::free(ev);
        }
    }

    bool sentToTheRoot(const xcb_client_message_event_t* e)
    {
        const auto same = [e](const xcb_client_message_event_t& h) {
            return h.format == e->format && h.window == e->window && h.type == e->type
                   && std::memcmp(&h.data, &e->data, sizeof h.data) == 0;
        };
        hearRoot(false);
        auto it = std::find_if(heard_.begin(), heard_.end(), same);
        if (it == heard_.end()) {
            // The X server answers a request only after it has delivered
            // every event it made before: the copy sent to the root, if any,
            // is read once the answer has come.
            std::free(xcb_get_input_focus_reply(listener_, xcb_get_input_focus(listener_), nullptr));
            hearRoot(true);
            it = std::find_if(heard_.begin(), heard_.end(), same);
            if (it == heard_.end())
                return false;
        }
        // Both connections hear the root's messages in the same order: the
        // ones before were Qt's copies handled already.
        heard_.erase(heard_.begin(), it + 1);
        return true;
    }

    bool propertyChanged(const xcb_property_notify_event_t* e)
    {
        if (e->window == root_) {
            if (e->atom == activeWindow_) {
                const std::optional<uint32_t> active = x11ActiveWindow();
                if (active)
                    report({K::ActiveNamed, {*active}, e->time});
                // The window tests hold here: the window manager has made
                // one of the program's windows active, and the program has
                // seen it.
                if (active && x11TopLevelWidget(*active))
                    x11TestHold("window-activated");
            } else if (e->atom == clientList_) {
                report({K::ClientListChanged, {}, e->time});
            }
            return false;
        }
        if (e->atom == wmState_ && wmState_ != XCB_ATOM_NONE) {
            constexpr uint32_t normal = 1;
            constexpr uint32_t iconic = 3;
            const std::optional<uint32_t> state = wmState(c_, e->window, wmState_);
            if (state == iconic)
                report({K::Iconic, {e->window}, e->time});
            else if (state == normal)
                report({K::Normal, {e->window}, e->time});
        } else if (e->atom == timeMark_ && timeMark_ != XCB_ATOM_NONE && e->state == XCB_PROPERTY_NEW_VALUE) {
            report({K::TimeCame, {e->window}, e->time});
        }
        return false;
    }

    // The top-level window under the pointer (a frame, or a window no
    // window manager frames), on the screen shown now: windows of another
    // workspace are unmapped.
    uint32_t underPointer() const
    {
        xcb_query_pointer_reply_t* p = xcb_query_pointer_reply(c_, xcb_query_pointer(c_, root_), nullptr);
        uint32_t child = XCB_WINDOW_NONE;
        if (p && p->same_screen)
            child = p->child;
        std::free(p);
        return child;
    }

    xcb_connection_t* c_;
    xcb_window_t root_;
    std::vector<std::function<bool(const ModalEvent&)>> readers_;
    std::vector<std::function<void(uint32_t)>> keyReaders_;
    xcb_atom_t wmState_;
    xcb_atom_t protocols_;
    xcb_atom_t takeFocus_;
    xcb_atom_t activeWindow_;
    xcb_atom_t clientList_;
    xcb_atom_t timeMark_;
    // The second connection on the root, and the messages it heard that
    // Qt's connection has not handled yet.
    xcb_connection_t* listener_ = nullptr;
    std::deque<xcb_client_message_event_t> heard_;
    bool qtHasSubstructure_ = false;
    uint8_t xiOpcode_ = 0;
    // The buttons held down anywhere on the display, by the raw presses and
    // releases in the X server's order, and who waits for all to be let go.
    std::set<uint32_t> held_;
    // The popups on the root mapped now (override-redirect), whose unmap is
    // no window leaving.
    std::set<uint32_t> popups_;
    std::vector<std::function<void()>> letGo_;
};

X11Watch* theWatch()
{
    static QPointer<X11Watch> watch;
    xcb_connection_t* c = x11Connection();
    if (!c || !qApp)
        return nullptr;
    if (!watch)
        watch = new X11Watch(c);
    return watch;
}

} // namespace

void watchX11(std::function<bool(const ModalEvent&)> reader)
{
    if (X11Watch* watch = theWatch())
        watch->add(std::move(reader));
}

void watchX11Keys(std::function<void(uint32_t time)> reader)
{
    if (X11Watch* watch = theWatch())
        watch->addKeys(std::move(reader));
}

bool reportX11Key(uint32_t window, uint32_t time, uint8_t code, uint16_t state, bool taken)
{
    X11Watch* watch = theWatch();
    return watch && watch->key(window, time, code, state, taken);
}

bool x11ButtonHeld()
{
    const X11Watch* watch = theWatch();
    return watch && watch->buttonHeld();
}

void afterButtonsLetGo(std::function<void()> then)
{
    if (X11Watch* watch = theWatch())
        watch->afterLetGo(std::move(then));
    else
        then();
}

bool x11Listed(uint32_t xWindow)
{
    xcb_connection_t* c = x11Connection();
    const xcb_atom_t clientList = c ? x11Atom("_NET_CLIENT_LIST") : xcb_atom_t(XCB_ATOM_NONE);
    if (clientList == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, x11Root(c), clientList, XCB_ATOM_WINDOW, 0, 1 << 16), nullptr);
    bool listed = false;
    if (r) {
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        const int n = xcb_get_property_value_length(r) / int(sizeof(xcb_window_t));
        listed = std::find(ids, ids + n, xWindow) != ids + n;
        std::free(r);
    }
    return listed;
}

} // namespace vb
