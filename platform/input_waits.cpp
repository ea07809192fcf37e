#include "platform/input_waits.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

namespace vb {

namespace {

int scopes = 0;
// A dialog opened since the outermost scope began.
bool opened = false;

} // namespace

InputWaitsForTheDialog::InputWaitsForTheDialog()
{
    if (scopes++ == 0)
        opened = false;
}

InputWaitsForTheDialog::~InputWaitsForTheDialog()
{
    if (--scopes != 0 || opened)
        return;
    // The input held back is read at the loop's next pass.
    if (QCoreApplication::instance())
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
            d->wakeUp();
}

QEventLoop::ProcessEventsFlags eventsToRun()
{
    return scopes > 0 && !opened ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents;
}

void letEventsRun() { QCoreApplication::processEvents(eventsToRun()); }

void aDialogOpens()
{
    if (scopes > 0)
        opened = true;
}

} // namespace vb
