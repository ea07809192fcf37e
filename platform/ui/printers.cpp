/*
 * Printer queries go through one replaceable source, which starts as the system's printers and is
 * shared by the whole process.
 */
#include "platform/ui/printers.h"

#include <QPrinterInfo>

namespace vb {

namespace {

PrinterSource& source()
{
    static PrinterSource s = systemPrinters();
    return s;
}

} // namespace

PrinterSource systemPrinters()
{
    PrinterSource s;
    s.names = [] { return QPrinterInfo::availablePrinterNames(); };
    s.standard = [](QPrinter::PrinterMode mode) -> std::unique_ptr<QPrinter> {
        const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
        if (standard.isNull())
            return nullptr;
        return std::make_unique<QPrinter>(standard, mode);
    };
    return s;
}

void setPrinterSource(PrinterSource s)
{
    // Both functions must be set: a source with only one is replaced whole, so the queries below
    // call either without checking for an empty function.
    source() = s.names && s.standard ? std::move(s) : systemPrinters();
}

QStringList printerNames() { return source().names(); }

std::unique_ptr<QPrinter> defaultPrinter(QPrinter::PrinterMode mode) { return source().standard(mode); }

} // namespace vb
