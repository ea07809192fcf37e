/*
 * Sets the server-wide key repeat over a short-lived X connection of its own.
 */
#include "tasten_wiederholung.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace kvl::forms_test {

bool tastenWiederholungEin()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    XAutoRepeatOn(d);
    // Takes the gap between repeats, not a rate: 1000 ms / 25 = 40 ms.
    const bool gesetzt = XkbSetAutoRepeatRate(d, XkbUseCoreKbd, 660, 40);
    XSync(d, False);
    XCloseDisplay(d);
    return gesetzt;
}

} // namespace kvl::forms_test
