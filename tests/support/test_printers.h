#pragma once
// The test programs' own print environment: they see no printer of the
// machine they run on (its CUPS queues, the printers found on its network),
// only what a test sets up. The test main starts every test without any
// printer; a test that needs one sets up a PDF printer for its lifetime.

#include <QString>

#include <memory>

namespace kvl::testing {

// No printer at all.
void keineDrucker();

// One printer, the default, that prints into a PDF file.
class PdfDrucker {
public:
    explicit PdfDrucker(const QString& datei);
    ~PdfDrucker();
    PdfDrucker(const PdfDrucker&) = delete;
    PdfDrucker& operator=(const PdfDrucker&) = delete;

    static QString name() { return QStringLiteral("KVL-Test-PDF"); }
    // How often the program asked for the default printer itself.
    int gefragt() const { return *gefragt_; }

private:
    std::shared_ptr<int> gefragt_;
};

} // namespace kvl::testing
