#include "platform/input_waits.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <utility>

namespace vb {

namespace {

int scopes = 0;
// A dialog opened since the outermost scope began.
bool opened = false;

// The window system's input read while it waited is kept aside, and nothing
// tells the event loop it is there: woken, the loop reads it at its next
// pass.
void inputMayComeIn()
{
    if (QCoreApplication::instance())
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
            d->wakeUp();
}

} // namespace

InputWaitsForTheDialog::InputWaitsForTheDialog()
{
    if (scopes++ == 0)
        opened = false;
}

InputWaitsForTheDialog::~InputWaitsForTheDialog()
{
    if (--scopes == 0)
        inputMayComeIn();
}

QEventLoop::ProcessEventsFlags eventsToRun()
{
    return scopes > 0 && !opened ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents;
}

void letEventsRun() { QCoreApplication::processEvents(eventsToRun()); }

void aDialogOpens()
{
    if (scopes > 0 && !std::exchange(opened, true))
        inputMayComeIn();
}

} // namespace vb
