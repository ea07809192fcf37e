/*
 * Turns a port number into a device path by asking an in-process table, then the environment, then
 * the sorted device list. The table is one function-local static that the setters change and the
 * look-up reads, with no lock of its own. The sort order matters beyond display, because a
 * device's position in the list is its port number.
 */
#include "platform/serial_ports.h"

#include <QHash>
#include <QSerialPortInfo>

#include <algorithm>

namespace vb {

namespace {

QHash<int, QString>& portMap()
{
    static QHash<int, QString> map;
    return map;
}

// Splits "/dev/ttyUSB12" into "/dev/ttyUSB" and 12 (-1 when no digits end it).
std::pair<QString, long long> splitTrailingNumber(const QString& path)
{
    qsizetype i = path.size();
    while (i > 0 && path[i - 1].isDigit())
        --i;
    // Longer digit runs stay in the stem, so the conversion cannot overflow.
    if (i == path.size() || path.size() - i > 9)
        return {path, -1};
    return {path.left(i), path.mid(i).toLongLong()};
}

} // namespace

void mapSerialPort(int n, const QString& path)
{
    if (n < minSerialPortNumber || n > maxSerialPortNumber)
        return;
    if (path.isEmpty())
        portMap().remove(n);
    else
        portMap().insert(n, path);
}

void clearSerialPortMap()
{
    portMap().clear();
}

bool serialDeviceLess(const QString& a, const QString& b)
{
    const auto [stemA, numberA] = splitTrailingNumber(a);
    const auto [stemB, numberB] = splitTrailingNumber(b);
    if (stemA != stemB)
        return stemA < stemB;
    if (numberA != numberB)
        return numberA < numberB;
    // ttyS1 and ttyS01 tie on stem and number; comparing the text leaves only identical paths
    // equal.
    return a < b;
}

QStringList listedSerialDevices()
{
    QStringList devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices << info.systemLocation();
    std::sort(devices.begin(), devices.end(), serialDeviceLess);
    devices.removeDuplicates();
    return devices;
}

QString serialPortPath(int n)
{
    if (n < minSerialPortNumber || n > maxSerialPortNumber)
        return {};
    if (const auto it = portMap().constFind(n); it != portMap().constEnd())
        return *it;
    const QString fromEnvironment = qEnvironmentVariable(("KVL_COM" + QByteArray::number(n)).constData());
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QStringList devices = listedSerialDevices();
    // The list is read afresh, so a new device that sorts earlier shifts the later numbers.
    return n <= devices.size() ? devices[n - 1] : QString();
}

} // namespace vb
