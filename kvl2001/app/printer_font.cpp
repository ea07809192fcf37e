#include "kvl2001/app/printer_font.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include "platform/ui/printers.h"

namespace kvl {

DruckerSchrift Standarddrucker_Schrift()
{
    QFont schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (const std::unique_ptr<QPrinter> drucker = vb::defaultPrinter(QPrinter::HighResolution)) {
        // Resolved for the printer's own device: the family it really prints.
        schrift = QFont(schrift, drucker.get());
    }
    const QFontInfo info(schrift);
    DruckerSchrift s;
    s.name = info.family();
    s.size = static_cast<float>(info.pointSizeF() > 0 ? info.pointSizeF() : schrift.pointSizeF());
    return s;
}

} // namespace kvl
