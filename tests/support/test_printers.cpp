/*
 * Swaps the printer source behind the platform's print calls: either one that names no printer and
 * hands out none, or, for the lifetime of a PdfDrucker, a single default printer whose output goes
 * to a PDF file.
 */
#include "test_printers.h"

#include "platform/ui/printers.h"

namespace kvl::testing {

void keineDrucker()
{
    vb::PrinterSource keine;
    keine.names = [] { return QStringList(); };
    keine.standard = [](QPrinter::PrinterMode) { return std::unique_ptr<QPrinter>(); };
    vb::setPrinterSource(std::move(keine));
}

PdfDrucker::PdfDrucker(const QString& datei)
    : gefragt_(std::make_shared<int>(0))
{
    vb::PrinterSource pdf;
    pdf.names = [] { return QStringList{name()}; };
    // The lambda shares ownership of the counter, so it never points into the PdfDrucker object
    // itself.
    pdf.standard = [datei, gefragt = gefragt_](QPrinter::PrinterMode mode) {
        ++*gefragt;
        auto p = std::make_unique<QPrinter>(mode);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(datei);
        return p;
    };
    vb::setPrinterSource(std::move(pdf));
}

// Goes back to no printer, not to the source set before.
PdfDrucker::~PdfDrucker() { keineDrucker(); }

} // namespace kvl::testing
