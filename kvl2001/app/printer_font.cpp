#include "kvl2001/app/printer_font.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace kvl {

DruckerSchrift Standarddrucker_Schrift()
{
    QFont schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    if (!standard.isNull()) {
        // Resolved for the printer's own device: the family it really prints.
        QPrinter drucker(standard, QPrinter::HighResolution);
        schrift = QFont(schrift, &drucker);
    }
    const QFontInfo info(schrift);
    DruckerSchrift s;
    s.name = info.family();
    s.size = static_cast<float>(info.pointSizeF() > 0 ? info.pointSizeF() : schrift.pointSizeF());
    return s;
}

} // namespace kvl
