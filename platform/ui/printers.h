#pragma once
// The printers a program sees, asked for in one place: the system's (Qt's
// print support, on Linux the CUPS queues and the printers they find on the
// network) unless a program puts its own source in their place. The test
// programs do, so that no queue of the machine they run on is ever seen or
// printed on.

#include <QPrinter>
#include <QStringList>

#include <functional>
#include <memory>

namespace vb {

struct PrinterSource {
    // The names of the printers installed.
    std::function<QStringList()> names;
    // A printer on the default printer in the given mode; none when there is
    // no default printer.
    std::function<std::unique_ptr<QPrinter>(QPrinter::PrinterMode)> standard;
};

// The system's printers.
PrinterSource systemPrinters();
// Takes the printers from this source from now on; an empty source gives the
// system's back. Set it before anything asks (the printer count may be asked
// for beside the program's start).
void setPrinterSource(PrinterSource source);

QStringList printerNames();
std::unique_ptr<QPrinter> defaultPrinter(QPrinter::PrinterMode mode = QPrinter::HighResolution);

} // namespace vb
