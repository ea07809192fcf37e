/*
 * Keeps one shared depth that EventDelivery objects raise and lower as they live, readable only
 * while counting is on.
 */
#include "platform/event_deliveries.h"

namespace vb {

namespace {

struct Deliveries {
    bool counted = false;
    int depth = 0;
};

Deliveries& deliveries()
{
    static Deliveries d;
    return d;
}

} // namespace

int eventDeliveryDepth()
{
    const Deliveries& d = deliveries();
    return d.counted ? d.depth : -1;
}

EventDelivery::EventDelivery() { ++deliveries().depth; }

EventDelivery::~EventDelivery() { --deliveries().depth; }

void setEventDeliveriesCounted(bool counted)
{
    Deliveries& d = deliveries();
    d.counted = counted;
    // Call with no EventDelivery alive: its destructor would take the depth to -1.
    d.depth = 0;
}

} // namespace vb
