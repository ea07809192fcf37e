#pragma once
// Which device the serial control opens for its port number. The system
// numbers ports 1, 2, ... as its users know them; this OS names devices by
// path. The first of these that answers decides:
//   1. a path set with mapSerialPort(n, path) (the program's settings, tests);
//   2. the environment variable KVL_COM<n>, for instance KVL_COM1=/dev/ttyUSB0;
//   3. the n-th serial device the OS lists, in natural order of their paths
//      (/dev/ttyACM0, /dev/ttyS0, /dev/ttyS1, /dev/ttyS10, /dev/ttyUSB0, ...).

#include <QString>
#include <QStringList>

namespace vb {

// Lowest and highest port number the serial control accepts.
inline constexpr int minSerialPortNumber = 1;
inline constexpr int maxSerialPortNumber = 255;

// Maps port n to a device path for this process; an empty path removes the
// mapping. Numbers outside the accepted range are ignored.
void mapSerialPort(int n, const QString& path);
void clearSerialPortMap();

// The device path for port n; "" when there is none.
QString serialPortPath(int n);

// The OS's serial devices (system locations), in natural order.
QStringList listedSerialDevices();

// Natural order of device paths: the digits at the end compare as numbers.
bool serialDeviceLess(const QString& a, const QString& b);

} // namespace vb
