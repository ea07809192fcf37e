#pragma once
// The Settings text of the serial control: "baud,parity,data bits,stop bits",
// for instance "2400,n,8,2".

#include <QString>

#include <optional>

namespace vb {

struct SerialSettings {
    enum class Parity { None, Even, Odd, Mark, Space };
    enum class StopBits { One, OneAndHalf, Two };

    int baudRate = 9600;
    Parity parity = Parity::None;
    int dataBits = 8;
    StopBits stopBits = StopBits::One;

    bool operator==(const SerialSettings&) const = default;
};

// Parses a Settings text; nullopt when any item is missing, unknown or out of
// range. Items may carry blanks around them; parity letters are taken without
// regard to case.
std::optional<SerialSettings> parseSerialSettings(const QString& text);

} // namespace vb
