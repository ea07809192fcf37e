#include "platform/ui/application.h"

#include "platform/event_deliveries.h"
#include "platform/ui/key_strokes.h"
#include "platform/ui/user_steps.h"

namespace vb {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setEventDeliveriesCounted(true);
    readKeyStrokesFromX();
}

Application::~Application() { setEventDeliveriesCounted(false); }

bool Application::notify(QObject* receiver, QEvent* event)
{
    EventDelivery delivery;
    const UserStepDelivery step(receiver, event);
    // One press per key stroke (a key event carries the repeat mark its X
    // event was given): a repeat's release, and a repeat that would press a
    // button or answer a dialog or whose stroke's window has closed, go
    // nowhere; a shortcut's question for it is answered, so no shortcut
    // takes it either.
    if (strokeDropsEvent(receiver, event)) {
        event->accept();
        return true;
    }
    return QApplication::notify(receiver, event);
}

} // namespace vb
