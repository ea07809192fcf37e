#pragma once
// The event deliveries running on the user-interface thread's stack, as the
// programs' application counts them (vb::Application). Code that runs for a
// command can so tell its own steps (the count the command began at) from
// the handling of an event that came in while the command let events run
// (a greater count): only its own steps may leave the command early, since
// an exception must never unwind through the event loop.
//
// One thread: the user-interface thread.

namespace vb {

// The deliveries running now; -1 where the application does not count them.
int eventDeliveryDepth();

// One delivery: counts while it lives. The counting application makes one
// for every event it delivers.
class EventDelivery {
public:
    EventDelivery();
    ~EventDelivery();
    EventDelivery(const EventDelivery&) = delete;
    EventDelivery& operator=(const EventDelivery&) = delete;
};

// Called once by the counting application when it is made and when it goes.
void setEventDeliveriesCounted(bool counted);

} // namespace vb
