#include "platform/ui/user_steps.h"

#include "platform/ui/modal_rules.h"
#include "platform/ui/x11_link.h"
#include "platform/ui/x11_watch.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>

namespace vb {

namespace {

struct Steps {
    uint32_t inProgram = 0;
    unsigned count = 0;
    uint32_t pressWindow = 0;
};

Steps& steps()
{
    static Steps s;
    return s;
}

class CloseTime final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || !message)
            return false;
        const auto* e = static_cast<const xcb_client_message_event_t*>(message);
        if ((e->response_type & 0x7F) == XCB_CLIENT_MESSAGE && e->format == 32
            && e->type == x11Atom("WM_PROTOCOLS") && e->data.data32[0] == x11Atom("WM_DELETE_WINDOW"))
            steps().inProgram = e->data.data32[1];
        return false;
    }
};

} // namespace

bool isUserStep(const ModalEvent& e)
{
    return e.kind == ModalEvent::Kind::Press || e.kind == ModalEvent::Kind::FramePress
           || e.kind == ModalEvent::Kind::Key;
}

void followUserSteps()
{
    static bool following = false;
    if (following || !qApp)
        return;
    following = true;
    watchX11([](const ModalEvent& e) {
        if (!isUserStep(e))
            return false;
        Steps& s = steps();
        ++s.count;
        s.pressWindow = e.kind == ModalEvent::Kind::Key ? 0 : e.window.id;
        if (e.kind != ModalEvent::Kind::FramePress || x11TopLevelWidget(e.window.id))
            s.inProgram = e.time;
        return false;
    });
    static CloseTime closes;
    qApp->installNativeEventFilter(&closes);
}

uint32_t userStepTime()
{
    followUserSteps();
    return steps().inProgram;
}

unsigned userActions()
{
    followUserSteps();
    return steps().count;
}

uint32_t lastPressWindow()
{
    followUserSteps();
    return steps().pressWindow;
}

} // namespace vb
