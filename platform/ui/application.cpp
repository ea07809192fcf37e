#include "platform/ui/application.h"

#include "platform/event_deliveries.h"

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
    return QApplication::notify(receiver, event);
}

} // namespace vb
