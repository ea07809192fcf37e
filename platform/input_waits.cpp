/*
 * Hands over to Qt's processEvents(), which returns without waiting when nothing is pending.
 */
#include "platform/input_waits.h"

#include <QCoreApplication>

namespace vb {

void letEventsRun() { QCoreApplication::processEvents(); }

} // namespace vb
