#pragma once
// The serial control: the port to the command station, with the properties,
// event and error numbers of the communications control the system was
// written for, over Qt SerialPort.
//
// It lives on the UI thread. Received bytes are moved into the control's own
// receive buffer whenever the port reports them (readyRead), on a poll while
// the port is open (every 10 ms while output waits and shortly after it,
// else every 50 ms, so an idle run stays light), and whenever a caller reads
// InBufferCount or Input;
// so a busy wait on InBufferCount sees bytes arrive even when it lets no
// events run. The OnComm event is always delivered from the event loop, never
// from inside a property access.
//
// CTSHolding comes from a pluggable source: by default the device's CTS line
// (holding when the device has no modem lines, as pseudo-terminals have
// none); tests and simulators plug in their own. With RTS/CTS handshaking,
// output waits while CTS is low and, after CTSTimeout milliseconds (0: no
// limit), is discarded with a CTS time-out event.

#include "platform/serial_codes.h"
#include "platform/serial_settings.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

class QSerialPort;
class QTimer;

namespace vb {

class SerialControl {
public:
    using CtsSource = std::function<bool()>;

    SerialControl();
    ~SerialControl();
    SerialControl(const SerialControl&) = delete;
    SerialControl& operator=(const SerialControl&) = delete;

    // CommPort: the port number (serial_ports.h maps it to a device).
    // 8002 when out of 1..255, 8000 while the port is open.
    int commPort() const { return commPort_; }
    void setCommPort(int n);

    // Settings: "baud,parity,data bits,stop bits". 380 for an invalid text;
    // 8015 when the open device refuses it (the old settings stay).
    const QString& settings() const { return settingsText_; }
    void setSettings(const QString& text);

    // Handshaking: comNone, comXOnXoff, comRTS, comRTSXOnXOff; 380 otherwise.
    int handshaking() const { return handshaking_; }
    void setHandshaking(int value);

    // The RTS and DTR lines (RTS belongs to the handshake under comRTS). DTR
    // starts on, as the OS raises it when a port opens; RTS starts off.
    bool rtsEnable() const { return rtsEnable_; }
    void setRtsEnable(bool on);
    bool dtrEnable() const { return dtrEnable_; }
    void setDtrEnable(bool on);

    // PortOpen. Opening: 68 when no device is there, 8005 when the port is
    // open already (here or in another program), 70 when the device may not
    // be used, 8015 when it refuses the settings. Closing discards both buffers.
    bool portOpen() const { return open_; }
    void setPortOpen(bool open);

    // RThreshold: a receive event when at least this many bytes wait, raised
    // when bytes arrive or the threshold is set; 0: no receive events.
    int rThreshold() const { return rThreshold_; }
    void setRThreshold(int n);

    // SThreshold: a send event when the bytes waiting to go out fall below it.
    int sThreshold() const { return sThreshold_; }
    void setSThreshold(int n);

    // InputLen: the most bytes one read of Input takes; 0: all waiting.
    int inputLen() const { return inputLen_; }
    void setInputLen(int n);

    int inputMode() const { return inputMode_; }
    void setInputMode(int mode);

    // Buffer sizes; set only while the port is closed (8000 otherwise).
    int inBufferSize() const { return inBufferSize_; }
    void setInBufferSize(int n);
    int outBufferSize() const { return outBufferSize_; }
    void setOutBufferSize(int n);

    // InBufferCount: bytes waiting (0 while closed); setting 0 discards them,
    // any other value is 380.
    int inBufferCount();
    void setInBufferCount(int n);

    // OutBufferCount: bytes not yet handed to the device; setting 0 discards them.
    int outBufferCount() const;
    void setOutBufferCount(int n);

    // Input takes up to InputLen waiting bytes (8018 while closed).
    QByteArray input();
    // Bytes a reader took with Input and gives back: they go before those
    // waiting, as if never read, and count for the receive event again (a
    // reader that looked ahead keeps only its own frame). Ignored while closed.
    void putBack(const QByteArray& bytes);
    // Output transmits bytes (8018 while closed, 68 when the device has gone).
    void output(const QByteArray& bytes);

    // CTSHolding: the CTS line now (False while closed).
    bool ctsHolding();
    // Plugs a CTS source in; an empty function returns to the device's line.
    void setCtsSource(CtsSource source);

    // CTSTimeout in milliseconds; 380 when negative.
    int ctsTimeout() const { return ctsTimeout_; }
    void setCtsTimeout(int ms);

    // Break: holds the line in the break state (8018 while closed).
    bool breakState() const { return break_; }
    void setBreak(bool on);

    // CommEvent: the code of the event being (or last) delivered.
    int commEvent() const { return commEvent_; }

    // OnComm: the event handler.
    void setOnComm(std::function<void()> handler) { onComm_ = std::move(handler); }

    // Received bytes thrown away unread (InBufferCount := 0, the closing,
    // and what the device kept from before an opening) are shown to this
    // watcher first, so a reader that pairs answers with its commands stays
    // in step with the line. While one is set those bytes are read off the
    // device rather than flushed: none is lost unseen between a read and a
    // flush. An empty function: they are flushed unseen.
    using DiscardWatcher = std::function<void(const QByteArray& bytes)>;
    void setOnDiscard(DiscardWatcher watcher) { onDiscard_ = std::move(watcher); }

    // Line faults (framing, overrun, parity, break) that the serial layer
    // underneath does not report; whoever learns of one (a driver hook, a
    // simulator) passes its event code here. Ignored while the port is closed.
    void reportLineEvent(int code);

    // Bytes taken as if the device had delivered them, for simulators and
    // fuzzers that feed a receiver faster than a tty carries bytes. Ignored
    // while the port is closed; beyond the buffer size they are lost with an
    // overrun event, as received bytes are.
    void injectReceived(const QByteArray& bytes);
    // Delivers the events raised so far at once, as the event loop would;
    // for fuzzers that feed a receiver without running the loop.
    void deliverPendingEvents() { deliverEvents(); }
    // Opens the port without its device, for fuzzers that feed the receive
    // side through injectReceived() alone: what is sent counts as handed over
    // at once and is dropped, and no call asks the OS for bytes, so a
    // receiver's byte-by-byte reads cost no system call. Set while closed.
    void setWithoutDevice(bool on);

    // The device path in use while the port is open.
    const QString& devicePath() const { return devicePath_; }

    // Bytes handed to the device since the control was made; lets a test
    // know when a peer has everything that was sent.
    qint64 bytesHandedOver() const { return handedOver_; }

    // Places in the receive stream: every byte received since the control
    // was made has one, counted from 0. receivedUpTo(): the place after the
    // last byte received, with what the device holds now taken in first;
    // readUpTo(): the place of the next byte Input gives (bytes given back
    // count as unread again, discarded ones as read). Lets a reader tell
    // whether a frame was on the line before a moment it marked.
    qint64 receivedUpTo();
    qint64 readUpTo() const { return received_ - in_.size(); }

private:
    void open();
    void close();
    void queueEvent(int code);
    void deliverEvents();
    void poll();
    // Lets the port read what the device holds now.
    void askDevice();
    void pull();
    void takeFromDevice();
    QByteArray drainDevice();
    void discardReceived();
    void pump();
    bool readCts();
    void noteCts(bool cts);
    void checkSendThreshold();
    void adjustPoll();
    bool ctsGatesOutput() const { return handshaking_ == comRTS || handshaking_ == comRTSXOnXOff; }
    bool deviceUsable() const { return open_ && !lost_ && !withoutDevice_; }
    void applyHandshaking();
    void applyLines();
    void onPortError(int error);

    std::unique_ptr<QSerialPort> port_;
    std::unique_ptr<QTimer> pollTimer_;
    std::unique_ptr<QTimer> deliverTimer_;

    int commPort_ = 1;
    QString settingsText_ = QStringLiteral("9600,n,8,1");
    SerialSettings settings_;
    int handshaking_ = comNone;
    bool rtsEnable_ = false;
    bool dtrEnable_ = true;
    bool open_ = false;
    bool lost_ = false;  // the device went away while open
    bool withoutDevice_ = false;
    QString devicePath_;

    int rThreshold_ = 0;
    int sThreshold_ = 0;
    int inputLen_ = 0;
    int inputMode_ = comInputModeText;
    int inBufferSize_ = 1024;
    int outBufferSize_ = 512;
    int ctsTimeout_ = 0;
    bool break_ = false;
    int commEvent_ = comEvNone;

    QByteArray in_;    // the receive buffer
    QByteArray held_;  // output waiting for CTS
    qint64 handedOver_ = 0;
    qint64 received_ = 0;  // bytes taken into the receive buffer, ever
    QElapsedTimer heldSince_;
    QElapsedTimer lastOutput_;  // the poll runs fast for a while after output
    bool sendArmed_ = false;  // the transmit count reached SThreshold

    CtsSource ctsSource_;
    bool lastCts_ = false;
    bool noModemLines_ = false;

    std::deque<int> pending_;
    std::function<void()> onComm_;
    DiscardWatcher onDiscard_;
};

} // namespace vb
