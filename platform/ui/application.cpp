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
    // A key event carries the repeat mark its X event was given.
    std::optional<MarkedKey> marked;
    QEvent* e = strokeMarked(event, marked);
    // One press per key stroke: a repeat's release, and a repeat that
    // would press a button or answer a dialog or whose stroke's window has
    // closed, go nowhere; a shortcut's question for it is answered, so no
    // shortcut takes it either.
    if (strokeDropsEvent(receiver, e)) {
        event->accept();
        return true;
    }
    const bool done = QApplication::notify(receiver, e);
    if (e != event)
        event->setAccepted(e->isAccepted());
    return done;
}

} // namespace vb
