#include "platform/serial_control.h"

#include "platform/handling.h"
#include "platform/serial_ports.h"
#include "platform/test_hold.h"
#include "platform/vb_error.h"

#include <QDebug>
#include <QFileInfo>
#include <QSerialPort>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <utility>

#ifdef Q_OS_UNIX
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#endif

namespace vb {

namespace {

// While output waits (for CTS or for the device), and for a while after
// bytes went out (the station drops and raises CTS while it works), the port
// is polled every 10 ms; otherwise every 50 ms, which still sees the CTS line
// change and keeps an idle run light. A device without modem lines has no
// CTS to watch after output: its answer comes with the read notification.
constexpr int pollBusyMs = 10;
constexpr int pollIdleMs = 50;
constexpr int answerWindowMs = 100;

bool applySettings(QSerialPort& port, const SerialSettings& s)
{
    QSerialPort::Parity parity = QSerialPort::NoParity;
    switch (s.parity) {
    case SerialSettings::Parity::None: parity = QSerialPort::NoParity; break;
    case SerialSettings::Parity::Even: parity = QSerialPort::EvenParity; break;
    case SerialSettings::Parity::Odd: parity = QSerialPort::OddParity; break;
    case SerialSettings::Parity::Mark: parity = QSerialPort::MarkParity; break;
    case SerialSettings::Parity::Space: parity = QSerialPort::SpaceParity; break;
    }
    QSerialPort::StopBits stop = QSerialPort::OneStop;
    switch (s.stopBits) {
    case SerialSettings::StopBits::One: stop = QSerialPort::OneStop; break;
    case SerialSettings::StopBits::OneAndHalf: stop = QSerialPort::OneAndHalfStop; break;
    case SerialSettings::StopBits::Two: stop = QSerialPort::TwoStop; break;
    }
    return port.setBaudRate(s.baudRate) && port.setParity(parity)
        && port.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits)) && port.setStopBits(stop);
}

// The error number for a port that would not open.
int openErrorNumber(QSerialPort::SerialPortError error, const QString& path)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return errDeviceUnavailable;
    case QSerialPort::PermissionError: {
        // The OS reports "in use" and "not allowed" alike; tell them apart,
        // so a user without access rights is not told the port is busy.
        const QFileInfo info(path);
        if (info.exists() && (!info.isReadable() || !info.isWritable()))
            return errPermissionDenied;
        return comPortAlreadyOpen;
    }
    case QSerialPort::OpenError:
        return comPortAlreadyOpen;
    case QSerialPort::UnsupportedOperationError:
        return comSetCommStateFailed;
    default:
        return errDeviceUnavailable;
    }
}

} // namespace

SerialControl::SerialControl()
    : port_(std::make_unique<QSerialPort>()),
      pollTimer_(std::make_unique<QTimer>()),
      deliverTimer_(std::make_unique<QTimer>())
{
    pollTimer_->setInterval(pollIdleMs);
    QObject::connect(pollTimer_.get(), &QTimer::timeout, pollTimer_.get(), [this] { poll(); });
    deliverTimer_->setSingleShot(true);
    deliverTimer_->setInterval(0);
    QObject::connect(deliverTimer_.get(), &QTimer::timeout, deliverTimer_.get(), [this] { deliverEvents(); });
    QObject::connect(port_.get(), &QSerialPort::readyRead, port_.get(), [this] { takeFromDevice(); });
    QObject::connect(port_.get(), &QSerialPort::errorOccurred, port_.get(),
                     [this](QSerialPort::SerialPortError e) { onPortError(e); });
}

SerialControl::~SerialControl()
{
    close();
}

void SerialControl::setCommPort(int n)
{
    if (open_)
        raise(comPortOpen);
    if (n < minSerialPortNumber || n > maxSerialPortNumber)
        raise(comPortInvalid);
    commPort_ = n;
}

void SerialControl::setSettings(const QString& text)
{
    const auto parsed = parseSerialSettings(text);
    if (!parsed)
        raise(comInvalidPropertyValue);
    if (deviceUsable() && !applySettings(*port_, *parsed)) {
        applySettings(*port_, settings_);
        raise(comSetCommStateFailed);
    }
    settings_ = *parsed;
    settingsText_ = text;
}

void SerialControl::setHandshaking(int value)
{
    if (value < comNone || value > comRTSXOnXOff)
        raise(comInvalidPropertyValue);
    handshaking_ = value;
    if (deviceUsable())
        applyHandshaking();
}

void SerialControl::setRtsEnable(bool on)
{
    rtsEnable_ = on;
    if (deviceUsable())
        applyLines();
}

void SerialControl::setDtrEnable(bool on)
{
    dtrEnable_ = on;
    if (deviceUsable())
        applyLines();
}

void SerialControl::setPortOpen(bool open)
{
    if (open)
        this->open();
    else
        close();
}

void SerialControl::open()
{
    if (open_)
        raise(comPortAlreadyOpen);
    QString path;
    if (!withoutDevice_) {
        path = serialPortPath(commPort_);
        if (path.isEmpty())
            raise(errDeviceUnavailable);
        port_->setPortName(path);
        applySettings(*port_, settings_);
        if (!port_->open(QIODevice::ReadWrite)) {
            const int number = openErrorNumber(port_->error(), path);
            port_->clearError();
            raise(number);
        }
    }

    open_ = true;
    lost_ = false;
    devicePath_ = path;
    noModemLines_ = false;
    in_.clear();
    held_.clear();
    heldSince_.invalidate();
    sendArmed_ = false;
    if (withoutDevice_) {
        lastCts_ = readCts();
        return;
    }
    // Bytes the OS kept from before the opening are not this session's.
    if (onDiscard_) {
        const QByteArray kept = drainDevice();
        port_->clear(QSerialPort::Output);
        if (!kept.isEmpty())
            onDiscard_(kept);
    } else {
        port_->clear(QSerialPort::AllDirections);
    }
    try {
        applyHandshaking();
    } catch (const VbError&) {
        close();
        throw;
    }
    lastCts_ = readCts();
    pollTimer_->start();
}

void SerialControl::close()
{
    if (!open_)
        return;
    testHold("port-closing");
    if (onDiscard_)
        discardReceived();
    pollTimer_->stop();
    deliverTimer_->stop();
    pending_.clear();
    if (port_->isOpen()) {
        if (!lost_)
            port_->flush();
        port_->close();
    }
    port_->clearError();
    open_ = false;
    lost_ = false;
    break_ = false;
    devicePath_.clear();
    in_.clear();
    held_.clear();
    heldSince_.invalidate();
    sendArmed_ = false;
    testHold("port-closed");
}

void SerialControl::setWithoutDevice(bool on)
{
    if (open_)
        raise(comPortOpen);
    withoutDevice_ = on;
}

void SerialControl::setRThreshold(int n)
{
    if (n < 0)
        raise(comInvalidPropertyValue);
    rThreshold_ = n;
    // Bytes that came while receive events were off are reported now, so a
    // caller that suspends the event for a while loses nothing by it.
    if (open_ && n > 0 && in_.size() >= n)
        queueEvent(comEvReceive);
}

void SerialControl::setSThreshold(int n)
{
    if (n < 0)
        raise(comInvalidPropertyValue);
    sThreshold_ = n;
    if (n == 0)
        sendArmed_ = false;
}

void SerialControl::setInputLen(int n)
{
    if (n < 0)
        raise(comInvalidPropertyValue);
    inputLen_ = n;
}

void SerialControl::setInputMode(int mode)
{
    if (mode != comInputModeText && mode != comInputModeBinary)
        raise(comInvalidPropertyValue);
    inputMode_ = mode;
}

void SerialControl::setInBufferSize(int n)
{
    if (open_)
        raise(comPortOpen);
    if (n < 1)
        raise(comInvalidPropertyValue);
    inBufferSize_ = n;
}

void SerialControl::setOutBufferSize(int n)
{
    if (open_)
        raise(comPortOpen);
    if (n < 1)
        raise(comInvalidPropertyValue);
    outBufferSize_ = n;
}

qint64 SerialControl::receivedUpTo()
{
    pull();
    return received_;
}

int SerialControl::inBufferCount()
{
    pull();
    return static_cast<int>(in_.size());
}

void SerialControl::setInBufferCount(int n)
{
    if (n != 0)
        raise(comInvalidPropertyValue);
    if (onDiscard_) {
        discardReceived();
        return;
    }
    if (deviceUsable())
        port_->clear(QSerialPort::Input);
    in_.clear();
}

void SerialControl::discardReceived()
{
    QByteArray bytes = std::exchange(in_, {});
    bytes += drainDevice();
    if (!bytes.isEmpty())
        onDiscard_(bytes);
}

int SerialControl::outBufferCount() const
{
    qint64 count = held_.size();
    if (deviceUsable())
        count += port_->bytesToWrite();
    return static_cast<int>(count);
}

void SerialControl::setOutBufferCount(int n)
{
    if (n != 0)
        raise(comInvalidPropertyValue);
    held_.clear();
    heldSince_.invalidate();
    sendArmed_ = false;
    if (deviceUsable())
        port_->clear(QSerialPort::Output);
}

QByteArray SerialControl::input()
{
    if (!open_)
        raise(comPortNotOpen);
    pull();
    const qsizetype n = inputLen_ == 0 ? in_.size() : std::min<qsizetype>(inputLen_, in_.size());
    QByteArray bytes = in_.left(n);
    in_.remove(0, n);
    return bytes;
}

void SerialControl::putBack(const QByteArray& bytes)
{
    if (!open_ || bytes.isEmpty())
        return;
    in_.prepend(bytes);
    if (rThreshold_ > 0 && in_.size() >= rThreshold_)
        queueEvent(comEvReceive);
}

void SerialControl::output(const QByteArray& bytes)
{
    if (!open_)
        raise(comPortNotOpen);
    if (lost_)
        raise(errDeviceUnavailable);
    if (bytes.isEmpty())
        return;

    const qsizetype room = std::max<qsizetype>(0, outBufferSize_ - outBufferCount());
    const QByteArray accepted = bytes.left(room);
    if (accepted.size() < bytes.size())
        queueEvent(comEventTxFull);
    if (sThreshold_ > 0 && outBufferCount() + accepted.size() >= sThreshold_)
        sendArmed_ = true;
    held_.append(accepted);
    lastOutput_.start();
    pump();
    if (lost_)
        raise(errDeviceUnavailable);
    checkSendThreshold();
    adjustPoll();
}

void SerialControl::adjustPoll()
{
    const bool ctsVisible = ctsSource_ || !noModemLines_;
    const bool busy = !held_.isEmpty() || (open_ && port_->bytesToWrite() > 0) || sendArmed_ ||
                      (ctsVisible && lastOutput_.isValid() && lastOutput_.elapsed() < answerWindowMs);
    const int interval = busy ? pollBusyMs : pollIdleMs;
    if (pollTimer_->interval() != interval)
        pollTimer_->setInterval(interval);
}

bool SerialControl::ctsHolding()
{
    if (!open_)
        return false;
    const bool cts = readCts();
    noteCts(cts);
    return cts;
}

void SerialControl::setCtsSource(CtsSource source)
{
    // The next look at the line compares with the last value seen, so a
    // source that reads differently from the old one shows as a CTS change.
    ctsSource_ = std::move(source);
    noModemLines_ = false;
}

void SerialControl::setCtsTimeout(int ms)
{
    if (ms < 0)
        raise(comInvalidPropertyValue);
    ctsTimeout_ = ms;
}

void SerialControl::setBreak(bool on)
{
    if (!open_)
        raise(comPortNotOpen);
    break_ = on;
    // Devices without a break state (pseudo-terminals) simply ignore it.
    if (deviceUsable())
        port_->setBreakEnabled(on);
}

void SerialControl::reportLineEvent(int code)
{
    queueEvent(code);
}

void SerialControl::queueEvent(int code)
{
    if (!open_)
        return;
    // Receive events coalesce: the handler reads whatever is waiting.
    if (code == comEvReceive && std::find(pending_.begin(), pending_.end(), code) != pending_.end())
        return;
    pending_.push_back(code);
    if (!deliverTimer_->isActive())
        deliverTimer_->start();
}

void SerialControl::deliverEvents()
{
    while (open_ && !pending_.empty()) {
        const int code = pending_.front();
        pending_.pop_front();
        // A receive event is only due while enough bytes still wait and the
        // threshold still asks for it: a caller may have read them, or turned
        // the events off, since they arrived.
        if (code == comEvReceive && (rThreshold_ == 0 || in_.size() < rThreshold_))
            continue;
        commEvent_ = code;
        if (!onComm_)
            continue;
        // A copy, so a handler may replace itself. It traps its own errors;
        // one that escapes must not unwind through the event loop.
        const auto handler = onComm_;
        Handling handling;
        try {
            handler();
        } catch (const std::exception& e) {
            qWarning("serial control: OnComm handler failed: %s", e.what());
        }
    }
}

void SerialControl::poll()
{
    if (!deviceUsable())
        return;
    pull();
    const bool cts = readCts();
    noteCts(cts);
    if (!held_.isEmpty()) {
        if (!ctsGatesOutput() || cts) {
            pump();
        } else if (ctsTimeout_ > 0 && heldSince_.isValid() && heldSince_.elapsed() >= ctsTimeout_) {
            // What waited too long for CTS is dropped; the handler of the
            // time-out decides whether to send it again.
            held_.clear();
            heldSince_.invalidate();
            queueEvent(comEventCTSTO);
        }
    }
    checkSendThreshold();
    adjustPoll();
}

void SerialControl::askDevice()
{
#ifdef Q_OS_UNIX
    // Ask the device only when it has bytes; a wait that finds none would
    // report a time-out error.
    int waiting = 0;
    if (::ioctl(port_->handle(), FIONREAD, &waiting) == 0 && waiting > 0)
        port_->waitForReadyRead(0);
#else
    port_->waitForReadyRead(0);
#endif
}

void SerialControl::pull()
{
    if (!deviceUsable())
        return;
    askDevice();
    takeFromDevice();
}

void SerialControl::injectReceived(const QByteArray& bytes)
{
    if (!open_ || bytes.isEmpty())
        return;
    const qsizetype room = std::max<qsizetype>(0, inBufferSize_ - in_.size());
    in_.append(bytes.left(room));
    received_ += std::min(room, bytes.size());
    if (bytes.size() > room)
        queueEvent(comEventRxOver);
    if (rThreshold_ > 0 && in_.size() >= rThreshold_)
        queueEvent(comEvReceive);
}

void SerialControl::takeFromDevice()
{
    if (!deviceUsable())
        return;
    // The port is buffered: what it holds is all there is to take. readAll()
    // would allocate a 64 KB chunk even when nothing waits, on every poll.
    const qint64 waiting = port_->bytesAvailable();
    if (waiting <= 0)
        return;
    const QByteArray bytes = port_->read(waiting);
    if (bytes.isEmpty())
        return;
    const qsizetype room = std::max<qsizetype>(0, inBufferSize_ - in_.size());
    in_.append(bytes.left(room));
    received_ += std::min(room, bytes.size());
    if (bytes.size() > room)
        queueEvent(comEventRxOver);
    if (rThreshold_ > 0 && in_.size() >= rThreshold_)
        queueEvent(comEvReceive);
}

// What the device holds now, read without a receive event: the bytes are
// thrown away, though counted as received.
QByteArray SerialControl::drainDevice()
{
    QByteArray bytes;
    if (!deviceUsable())
        return bytes;
    for (;;) {
        askDevice();
        const qint64 n = port_->bytesAvailable();
        if (n <= 0)
            break;
        const QByteArray chunk = port_->read(n);
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    received_ += bytes.size();
    return bytes;
}

void SerialControl::pump()
{
    if (held_.isEmpty() || !open_ || lost_)
        return;
    if (ctsGatesOutput() && !readCts()) {
        if (!heldSince_.isValid())
            heldSince_.start();
        return;
    }
    heldSince_.invalidate();
    const QByteArray bytes = std::exchange(held_, {});
    handedOver_ += bytes.size();
    if (withoutDevice_)
        return;
    port_->write(bytes);
    // Hand the bytes to the OS now: a caller may wait for the answer without
    // letting the event loop run.
    port_->flush();
}

bool SerialControl::readCts()
{
    if (ctsSource_)
        return ctsSource_();
    if (!deviceUsable() || noModemLines_)
        return true;
    if (port_->error() != QSerialPort::NoError)
        port_->clearError();
    const QSerialPort::PinoutSignals pins = port_->pinoutSignals();
    if (port_->error() == QSerialPort::UnsupportedOperationError) {
        // No modem lines (a pseudo-terminal): CTS counts as holding.
        port_->clearError();
        noModemLines_ = true;
        return true;
    }
    return pins.testFlag(QSerialPort::ClearToSendSignal);
}

void SerialControl::noteCts(bool cts)
{
    if (cts == lastCts_)
        return;
    lastCts_ = cts;
    queueEvent(comEvCTS);
}

void SerialControl::checkSendThreshold()
{
    if (sendArmed_ && outBufferCount() < sThreshold_) {
        sendArmed_ = false;
        queueEvent(comEvSend);
    }
}

void SerialControl::applyHandshaking()
{
    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
    if (handshaking_ == comXOnXoff)
        flow = QSerialPort::SoftwareControl;
    else if (ctsGatesOutput())
        flow = QSerialPort::HardwareControl;
    if (!port_->setFlowControl(flow)) {
        port_->clearError();
        raise(comSetCommStateFailed);
    }
#ifdef Q_OS_UNIX
    // Qt knows one flow control at a time; both together are set by hand.
    if (handshaking_ == comRTSXOnXOff) {
        termios tio {};
        if (::tcgetattr(port_->handle(), &tio) == 0) {
            tio.c_iflag |= IXON | IXOFF;
            ::tcsetattr(port_->handle(), TCSANOW, &tio);
        }
    }
#endif
    applyLines();
}

void SerialControl::applyLines()
{
    // Devices without modem lines refuse these; the values stay set here.
    if (!ctsGatesOutput())
        port_->setRequestToSend(rtsEnable_);
    port_->setDataTerminalReady(dtrEnable_);
    if (port_->error() != QSerialPort::NoError)
        port_->clearError();
}

void SerialControl::onPortError(int error)
{
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        break;
    default:
        return;
    }
    if (!deviceUsable())
        return;
#ifdef Q_OS_UNIX
    // A full OS buffer also ends up here; only a hung-up or failed device has gone.
    pollfd p {port_->handle(), POLLIN | POLLOUT, 0};
    if (::poll(&p, 1, 0) < 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0)
        return;
#endif
    lost_ = true;
    held_.clear();
    // The port object is inside its own signal now; close it afterwards.
    QTimer::singleShot(0, port_.get(), [this] {
        if (lost_ && port_->isOpen())
            port_->close();
    });
}

} // namespace vb
