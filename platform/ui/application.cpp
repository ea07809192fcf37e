#include "platform/ui/application.h"

#include "platform/event_deliveries.h"
#include "platform/ui/user_steps.h"

namespace vb {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setEventDeliveriesCounted(true);
}

Application::~Application() { setEventDeliveriesCounted(false); }

bool Application::notify(QObject* receiver, QEvent* event)
{
    EventDelivery delivery;
    const UserStepDelivery step(receiver, event);
    return QApplication::notify(receiver, event);
}

} // namespace vb
