/*
 * Checks how a port number becomes a device path. Three sources are asked in turn: a mapping made
 * by the program, the environment variable KVL_COM followed by the number, and the sorted list of
 * devices found on the machine. Mapping and environment belong to the whole process, so the test
 * class clears both after each test. An empty path is the answer for a number without a device.
 */
#include "platform/serial_ports.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class SerialPortsTest : public ::testing::Test {
protected:
    // Without this, a mapping or variable set by one test would decide the paths seen by the next.
    void TearDown() override
    {
        vb::clearSerialPortMap();
        qunsetenv("KVL_COM42");
    }
};

TEST_F(SerialPortsTest, MappingWinsOverEnvironmentWhichWinsOverTheList)
{
    qputenv("KVL_COM42", "/dev/ttyUSB7");
    EXPECT_EQ(vb::serialPortPath(42), "/dev/ttyUSB7");
    vb::mapSerialPort(42, "/dev/pts/9");
    EXPECT_EQ(vb::serialPortPath(42), "/dev/pts/9");
    // Mapping to an empty path removes the entry, so the environment counts again.
    vb::mapSerialPort(42, "");
    EXPECT_EQ(vb::serialPortPath(42), "/dev/ttyUSB7");
}

TEST_F(SerialPortsTest, UnmappedPortIsTheNthListedDevice)
{
    // What is listed depends on the machine, so the test compares with the list itself. Port
    // numbers start at 1, the list at 0: port 1 is devices[0].
    const QStringList devices = vb::listedSerialDevices();
    for (int n = 1; n <= int(devices.size()); ++n)
        EXPECT_EQ(vb::serialPortPath(n), devices[n - 1]);
    // The highest number is without a device only if the list is shorter than that and the
    // environment does not name one.
    if (devices.size() < vb::maxSerialPortNumber && qEnvironmentVariableIsEmpty("KVL_COM255")) {
        EXPECT_EQ(vb::serialPortPath(vb::maxSerialPortNumber), "");
    }
}

TEST_F(SerialPortsTest, NumbersOutOfRangeHaveNoDevice)
{
    // Mapping a number outside the range is ignored without an error, and looking it up gives an
    // empty path.
    vb::mapSerialPort(0, "/dev/ttyS0");
    vb::mapSerialPort(256, "/dev/ttyS0");
    EXPECT_EQ(vb::serialPortPath(0), "");
    EXPECT_EQ(vb::serialPortPath(256), "");
    EXPECT_EQ(vb::serialPortPath(-1), "");
}

TEST_F(SerialPortsTest, DevicesSortInNaturalOrder)
{
    // Numbers compare by value: ttyS2 comes before ttyS10, which plain text order would reverse.
    QStringList paths = {"/dev/ttyUSB0", "/dev/ttyS10", "/dev/ttyS2", "/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS1"};
    std::sort(paths.begin(), paths.end(), vb::serialDeviceLess);
    EXPECT_EQ(paths, (QStringList {"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS10",
                                   "/dev/ttyUSB0"}));
}

} // namespace
