// KVL2001: the main program.

#include "kvl2001/app/kvl2001_app.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop_start.h"

int main(int argc, char** argv)
{
    // Desktop preparation runs before the application object is built from the same arguments.
    vb::prepareDesktop(argc, argv);
    vb::Application app(argc, argv);
    return kvl::KVL2001_Ausfuehren(app);
}
