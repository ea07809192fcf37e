// KVL2001: the main program.

#include "kvl2001/app/kvl2001_app.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return kvl::KVL2001_Ausfuehren(app);
}
