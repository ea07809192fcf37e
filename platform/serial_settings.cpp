/*
 * Checks a settings text item by item and fills a SerialSettings, leaving at the first item that
 * fails, so a caller gets a complete value or none. Numbers go through one strict digit reader,
 * while parity and stop bits are matched as text. No device is asked here.
 */
#include "platform/serial_settings.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace vb {

namespace {

// The rates the communications control accepts; anything else is refused as
// text, before a device ever sees it.
constexpr std::array<int, 16> validBaudRates = {
    110, 300, 600, 1200, 2400, 4800, 9600, 14400,
    19200, 28800, 38400, 56000, 57600, 115200, 128000, 256000,
};

std::optional<int> digitsValue(const QString& item)
{
    // Six characters hold the largest rate, 256000, and keep toInt within range; leading zeros
    // pass, so "009600" gives 9600.
    if (item.isEmpty() || item.size() > 6)
        return std::nullopt;
    for (QChar c : item) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return item.toInt();
}

} // namespace

std::optional<SerialSettings> parseSerialSettings(const QString& text)
{
    // Empty items are kept: "9600,n,8," has four and fails at the stop bits, "9600,n,8" fails at
    // the count.
    const QStringList items = text.split(u',');
    if (items.size() != 4)
        return std::nullopt;

    SerialSettings s;

    const auto baud = digitsValue(items[0].trimmed());
    if (!baud || std::find(validBaudRates.begin(), validBaudRates.end(), *baud) == validBaudRates.end())
        return std::nullopt;
    s.baudRate = *baud;

    const QString parity = items[1].trimmed().toLower();
    if (parity == u"n")
        s.parity = SerialSettings::Parity::None;
    else if (parity == u"e")
        s.parity = SerialSettings::Parity::Even;
    else if (parity == u"o")
        s.parity = SerialSettings::Parity::Odd;
    else if (parity == u"m")
        s.parity = SerialSettings::Parity::Mark;
    else if (parity == u"s")
        s.parity = SerialSettings::Parity::Space;
    else
        return std::nullopt;

    // Five to eight data bits: the serial layer underneath has no four-bit mode.
    const auto dataBits = digitsValue(items[2].trimmed());
    if (!dataBits || *dataBits < 5 || *dataBits > 8)
        return std::nullopt;
    s.dataBits = *dataBits;

    // Matched as text because 1.5 is no whole number; "2.0" is refused.
    const QString stop = items[3].trimmed();
    if (stop == u"1")
        s.stopBits = SerialSettings::StopBits::One;
    else if (stop == u"1.5")
        s.stopBits = SerialSettings::StopBits::OneAndHalf;
    else if (stop == u"2")
        s.stopBits = SerialSettings::StopBits::Two;
    else
        return std::nullopt;

    return s;
}

} // namespace vb
