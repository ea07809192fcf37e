/*
 * Plays a command station of one of four families on the master end of a pty pair, from its own
 * thread. run() reads bytes, takeByte() gathers them until expectedLength() is met, and
 * frameDone() records the frame and has the family's answer function put replies into out_, which
 * run() writes once they are due. Tests script the replies through setters that take mutex_, so
 * they can do so while the thread runs; takeByte() and frameDone() are entered with that mutex
 * held and take no lock themselves.
 */
#include "tests/sim/station_sim.h"

#include <QStringList>

#include <cerrno>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

// Taken from the steady clock, so the stamps suit measuring gaps and are no time of day.
int64_t nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The B constants need not equal the rates they name, hence the table; a speed outside it gives 0.
int baudOf(speed_t s)
{
    switch (s) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}

// Appends the XOR of all bytes as the check byte: {0x01, 0x04} becomes 01 04 05.
QByteArray withXor(std::initializer_list<int> bytes)
{
    QByteArray b;
    int x = 0;
    for (int v : bytes) {
        b.append(char(v));
        x ^= v;
    }
    b.append(char(x));
    return b;
}

} // namespace

// On Linux a query on the master end reports the slave's settings, so this shows what the program
// set on its port. If the query fails, the result keeps its default values.
LineSettings lineSettingsOf(int fd)
{
    LineSettings s;
    termios t {};
    if (::tcgetattr(fd, &t) != 0)
        return s;
    s.baud = baudOf(cfgetospeed(&t));
    s.parity = (t.c_cflag & PARENB) ? ((t.c_cflag & PARODD) ? 'o' : 'e') : 'n';
    switch (t.c_cflag & CSIZE) {
    case CS5: s.dataBits = 5; break;
    case CS6: s.dataBits = 6; break;
    case CS7: s.dataBits = 7; break;
    default: s.dataBits = 8; break;
    }
    s.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    return s;
}

StationSim::StationSim(PtyPair& pty, StationFamily family) : pty_(pty), family_(family)
{
    // Started in the constructor's body, when the members are already initialised. The thread uses
    // pty_ until the destructor has joined it, so the pair must outlive this object.
    thread_ = std::thread([this] { run(); });
}

StationSim::~StationSim()
{
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
}

QByteArray StationSim::received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<Frame> StationSim::frames() const
{
    std::lock_guard lock(mutex_);
    return frames_;
}

std::vector<QString> StationSim::hexFrames() const
{
    std::vector<QString> v;
    // frames() returns a copy made under the lock, so the formatting runs without it.
    for (const Frame& f : frames())
        v.push_back(hex(f.bytes));
    return v;
}

// Leaves receivedTotal_ and any half-received frame alone: the total keeps counting, and a frame
// begun before the call is still completed and recorded after it.
void StationSim::clear()
{
    std::lock_guard lock(mutex_);
    received_.clear();
    frames_.clear();
}

int64_t StationSim::lastWrittenUs() const
{
    return lastWrittenUs_;
}

qint64 StationSim::receivedTotal() const
{
    std::lock_guard lock(mutex_);
    return receivedTotal_;
}

// Also true for answers that are not yet due or still held for a frame. writing_ covers the time
// when run() has taken answers out of out_ but not finished writing them.
bool StationSim::answersPending() const
{
    std::lock_guard lock(mutex_);
    return !out_.empty() || writing_;
}

void StationSim::setModuleImage(const QByteArray& image)
{
    std::lock_guard lock(mutex_);
    image_ = image;
}

void StationSim::setReply6050(Reply6050 mode, int lateMs)
{
    std::lock_guard lock(mutex_);
    reply6050_ = mode;
    lateMs_ = lateMs;
}

void StationSim::setXpressNetVersion(int version)
{
    std::lock_guard lock(mutex_);
    version_ = version;
}

void StationSim::setFeedbackNibble(int group, int half, int bits)
{
    std::lock_guard lock(mutex_);
    // Two entries per group: group 5, half 1 lands under key 11. Only the low four bits are kept.
    nibbles_[group * 2 + half] = bits & 15;
}

void StationSim::setUsbPrefix(bool on)
{
    std::lock_guard lock(mutex_);
    usb_ = on;
}


void StationSim::setP50XBaud(int baud)
{
    std::lock_guard lock(mutex_);
    p50xBaud_ = baud;
}

void StationSim::setProbeAnswer(const QByteArray& bytes)
{
    std::lock_guard lock(mutex_);
    probeAnswer_ = bytes;
}

void StationSim::setSpecialOption(int nr, int value)
{
    std::lock_guard lock(mutex_);
    options_[nr] = value;
}

void StationSim::setRateAnswer(const QByteArray& text)
{
    std::lock_guard lock(mutex_);
    rateAnswer_ = text;
}

// Each queued entry serves one command with this opcode, in order. An empty entry makes the
// station stay silent for that command, because queue() drops empty answers.
void StationSim::queueAnswer(int opcode, const QByteArray& bytes)
{
    std::lock_guard lock(mutex_);
    opAnswers_[opcode].push_back(bytes);
}

void StationSim::setAnswerDelay(int opcode, int delayMs)
{
    std::lock_guard lock(mutex_);
    opDelaysMs_[opcode] = delayMs;
}

int StationSim::p50xBaud() const
{
    std::lock_guard lock(mutex_);
    return p50xBaud_;
}

void StationSim::keepP50XPower(bool on)
{
    std::lock_guard lock(mutex_);
    p50xKeepsPower_ = on;
}

bool StationSim::p50xPowerOn() const
{
    std::lock_guard lock(mutex_);
    return p50xPowerOn_;
}

// From here on the power state is remembered, and the next 0xC8 command without a queued answer
// reports the switch-off once.
void StationSim::switchP50XOff()
{
    std::lock_guard lock(mutex_);
    p50xKeepsPower_ = true;
    p50xPowerOn_ = false;
    p50xOffToReport_ = true;
}

void StationSim::queueTurnoutAnswers(const std::vector<int>& bytes)
{
    std::lock_guard lock(mutex_);
    turnoutAnswers_.insert(turnoutAnswers_.end(), bytes.begin(), bytes.end());
}

void StationSim::setTextAnswer(const QByteArray& text)
{
    std::lock_guard lock(mutex_);
    textAnswer_ = text;
}

void StationSim::setTextAnswerFor(const QByteArray& command, const QByteArray& text)
{
    std::lock_guard lock(mutex_);
    textAnswers_[command] = text;
}

void StationSim::send(const QByteArray& bytes, int delayMs)
{
    std::lock_guard lock(mutex_);
    queue(bytes, delayMs);
}

QString StationSim::hex(const QByteArray& bytes)
{
    QStringList parts;
    // The cast keeps bytes from 0x80 up from turning negative; 0x05 comes out as "05".
    for (char c : bytes)
        parts << QStringLiteral("%1").arg(uint8_t(c), 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(' '));
}

// The caller must hold mutex_. The delay counts from this call, and a nonempty until holds the
// answer back until frameDone() sees a frame that starts with it.
void StationSim::queue(const QByteArray& bytes, int delayMs, const QByteArray& until)
{
    if (!bytes.isEmpty())
        out_.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs), bytes, until});
}

void StationSim::run()
{
    const int fd = pty_.masterFd();
    if (fd < 0)
        return;
    char chunk[256];
    while (!stopping_) {
        pollfd p {fd, POLLIN, 0};
        // The wait of 1 ms also sets how closely the due times of answers are kept.
        const int r = ::poll(&p, 1, 1);
        if (r > 0 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n > 0) {
                // One stamp and one set of line settings serve all bytes of a read, so bytes that
                // arrive together show no gap between them.
                const int64_t us = nowUs();
                const LineSettings line = lineSettingsOf(fd);
                std::lock_guard lock(mutex_);
                for (ssize_t i = 0; i < n; ++i)
                    takeByte(uint8_t(chunk[i]), us, line);
            }
        }
        std::deque<QByteArray> due;
        {
            std::lock_guard lock(mutex_);
            const auto now = std::chrono::steady_clock::now();
            // Strictly first in, first out: an answer that is held or not yet due also blocks
            // those behind it, even if they are due sooner. This keeps the order of the bytes on
            // the line.
            while (!out_.empty() && out_.front().due <= now && out_.front().until.isEmpty()) {
                due.push_back(out_.front().bytes);
                out_.pop_front();
            }
            // Set under the same lock that emptied out_, or answersPending() could return false
            // just before the write.
            writing_ = !due.empty();
        }
        // Written without the lock, so tests can still query the station while the tty is full.
        for (const QByteArray& b : due) {
            // Stamped before the write: the program can read and act on the
            // bytes before this thread runs again, and a stamp taken after
            // would then be read late (it would show the previous answer).
            lastWrittenUs_ = nowUs();
            writeAll(fd, b, stopping_);
        }
        if (!due.empty()) {
            std::lock_guard lock(mutex_);
            writing_ = false;
        }
    }
}

void StationSim::takeByte(uint8_t b, int64_t us, const LineSettings& line)
{
    received_.append(char(b));
    ++receivedTotal_;
    // The first byte of a frame fixes its time and line settings. After an LI-USB prefix pending_
    // is empty again, so the byte that follows the prefix counts as the first.
    if (pending_.isEmpty()) {
        current_ = Frame{};
        current_.firstUs = us;
        current_.line = line;
    }
    pending_.append(char(b));
    // The LI-USB prefix is not part of the frame.
    if (family_ == StationFamily::XpressNet && pending_ == QByteArray("\xFF", 1))
        return;
    if (family_ == StationFamily::XpressNet && pending_ == QByteArray("\xFF\xFE", 2)) {
        pending_.clear();
        return;
    }
    const int n = expectedLength();
    if (n >= 0 && pending_.size() >= n)
        frameDone();
}

// Gives the full length of the frame in pending_, or -1 while it can't be told yet. pending_ must
// hold at least one byte.
int StationSim::expectedLength() const
{
    const int h = uint8_t(pending_[0]);
    switch (family_) {
    case StationFamily::M6050:
        if (h == 32 || h == 96 || h == 97 || h >= 128)
            return 1;
        return 2;
    case StationFamily::XpressNet:
        // The low four bits count the data bytes; header and check byte add two. 0x21 makes a
        // frame of 3 bytes.
        return (h & 15) + 2;
    case StationFamily::Dimax:
        // The count sits in bits 7 to 5: 0x75 gives 3 data bytes and a frame of 5.
        return ((h >> 5) & 7) + 2;
    case StationFamily::P50X: {
        if (h != 'X' && h != 'x')
            return 1;  // the probe byte, or garbage: taken alone
        if (pending_.size() < 2)
            return -1;
        const int op = uint8_t(pending_[1]);
        // The switch to P50X has no CR.
        if (QByteArray("xZzA0").startsWith(pending_))
            return pending_.size() == 5 ? 5 : -1;
        // The decoder window's "X@" goes without CR.
        if (op == '@')
            return 2;
        // Text commands run up to their CR. The two tests above must come first, as their commands
        // would wait here for a CR that doesn't come.
        if (op < 128)
            return pending_.endsWith('\r') ? int(pending_.size()) : -1;
        // Lengths include the X and the opcode, so 0x80 takes 4 more bytes.
        switch (op) {
        case 0x80: return 6;
        case 0x88: return 5;
        case 0x90: return 4;
        case 0x84:
        case 0x85:
        case 0x8C:
        case 0x94: return 4;
        case 0x98: return 3;
        case 0xA4: return 4;
        default: return 2;
        }
    }
    }
    return 1;
}

void StationSim::frameDone()
{
    // Moved to current_ and cleared first, so the next byte starts a new frame.
    current_.bytes = pending_;
    pending_.clear();
    frames_.push_back(current_);
    const QByteArray& frame = current_.bytes;
    // Answers held for this frame go first, then its own answer, then the
    // frames that follow that answer.
    for (Outgoing& o : out_)
        if (!o.until.isEmpty() && frame.startsWith(o.until))
            o.until.clear();
    answer(frame);
    // Each entry is used once: the first frame that starts with its pattern queues its bytes and
    // removes it.
    for (auto it = afterFrames_.begin(); it != afterFrames_.end();) {
        if (frame.startsWith(it->after)) {
            queue(it->bytes, 0);
            it = afterFrames_.erase(it);
        } else {
            ++it;
        }
    }
}

void StationSim::answer(const QByteArray& frame)
{
    switch (family_) {
    case StationFamily::M6050: answer6050(frame); break;
    case StationFamily::XpressNet: answerXpressNet(frame); break;
    case StationFamily::Dimax: answerDimax(frame); break;
    case StationFamily::P50X: answerP50X(frame); break;
    }
}

void StationSim::answer6050(const QByteArray& frame)
{
    const int h = uint8_t(frame[0]);
    int modules = 0;
    int first = 0;
    // 129 to 191 ask for that many modules from the first on, 193 and up for a single one. 130
    // reads image bytes 0 to 3, 194 reads bytes 2 and 3. Other commands, 128 and 192 included, get
    // no answer.
    if (h > 128 && h < 192) {
        modules = h - 128;
    } else if (h > 192) {
        modules = 1;
        first = h - 193;
    } else {
        return;
    }
    QByteArray reply = image_.mid(2 * first, 2 * modules);
    // Where the image is too short, the missing bytes are sent as zeros, so the reply has two
    // bytes per module.
    reply.append(QByteArray(2 * modules - reply.size(), '\0'));
    switch (reply6050_) {
    case Reply6050::Complete: queue(reply, 0); break;
    case Reply6050::Short: queue(reply.left(reply.size() - 1), 0); break;
    case Reply6050::Late:
        // The last byte goes separately, lateMs_ after the rest.
        queue(reply.left(reply.size() - 1), 0);
        queue(reply.right(1), lateMs_);
        break;
    case Reply6050::Surplus: queue(reply + QByteArray(2, '\x55'), 0); break;
    case Reply6050::None: break;
    }
}

void StationSim::answerXpressNet(const QByteArray& frame)
{
    if (version_ == 0)
        return;
    // Over an intact frame, check byte included, the XOR is 0: 21 21 00 passes.
    int x = 0;
    for (char c : frame)
        x ^= uint8_t(c);
    const QByteArray prefix = xpressNetPrefix();
    if (x != 0) {
        queue(prefix + withXor({0x01, 0x01}), 0);  // transfer error
        return;
    }
    // Scripted replies come before the built-in ones, so a test can override those, but only for
    // frames with a correct check byte.
    if (answerXpressNetScripted(frame, prefix))
        return;
    const int h = uint8_t(frame[0]);
    const int d1 = frame.size() > 1 ? uint8_t(frame[1]) : 0;
    if (h == 0x21 && d1 == 0x21) {
        // Version 3 and up answer 63 21 36 00 74, version 2 answers 62 21 23 60.
        if (version_ >= 3)
            queue(prefix + withXor({0x63, 0x21, 0x36, 0x00}), 0);
        else
            queue(prefix + withXor({0x62, 0x21, version_ == 2 ? 0x23 : 0x15}), 0);
        return;
    }
    if (h == 0x21 && d1 == 0x24) {
        queue(prefix + withXor({0x62, 0x22, 0x00}), 0);
        return;
    }
    if (answerXpressNetLoco(frame, prefix) || answerXpressNetService(frame, prefix))
        return;
    if (h == 0x42) {
        const int group = d1;
        // The lowest bit of the third byte picks the half. For 42 05 81 C6 with nibble 9 stored
        // under key 11, the reply is 42 05 59 1E; a nibble never set reads as 0.
        const int half = uint8_t(frame[2]) & 1;
        const auto it = nibbles_.find(group * 2 + half);
        const int bits = it == nibbles_.end() ? 0 : it->second;
        queue(prefix + withXor({0x42, group, 0x40 | (half << 4) | bits}), 0);
        return;
    }
    // A positive count drops by one with each answer, a negative one never runs out. At 0 the
    // frame falls through to the reply at the end.
    if (h == 0x52 && accessoryCount_ != 0 && !accessoryAnswer_.empty()) {
        QByteArray a;
        int x = 0;
        for (int v : accessoryAnswer_) {
            a.append(char(v));
            x ^= v;
        }
        a.append(char(x));
        queue(prefix + a, accessoryDelayMs_);
        if (accessoryCount_ > 0)
            --accessoryCount_;
        return;
    }
    // Reached by frames that nothing above has answered; sends 01 04 05.
    queue(prefix + withXor({0x01, 0x04}), 0);
}

namespace {

// The answer of each opcode when none was queued, in the layout the station
// uses.
QByteArray defaultP50X(int op)
{
    // The sizes are spelled out because a QByteArray made from the literal alone would end at its
    // first zero byte.
    switch (op) {
    case 0x84: return QByteArray("\x00\x00\x00\x00", 4);
    case 0x85: return QByteArray("\x00\x02\x1C\x00\x00", 5);
    case 0x8C: return QByteArray("\x00\x00", 2);
    case 0x98: return QByteArray("\x00\x00", 2);
    case 0xA0: return QByteArray("\x02\x50\x15\x02\x00\x00\x01\x00\x01\x00\x01\x00\x02\x12\x34\x00", 16);
    case 0xA2: return QByteArray("\x08", 1);
    case 0xC9: return QByteArray("\x80", 1);
    default: return QByteArray(1, '\0');
    }
}

} // namespace

void StationSim::answerP50X(const QByteArray& frame)
{
    // No answer at all unless the port runs at the station's present speed, which lets a test
    // check the search for the right rate.
    if (lineSettingsOf(pty_.masterFd()).baud != p50xBaud_)
        return;
    if (frame.size() == 1 && uint8_t(frame[0]) == 0xDF) {
        queue(probeAnswer_, 0);
        return;
    }
    if (frame.size() < 2 || (frame[0] != 'X' && frame[0] != 'x'))
        return;
    if (frame == "xZzA0")
        return;
    const int op = uint8_t(frame[1]);
    if (frame.startsWith("XB") && frame.endsWith('\r')) {
        queue(rateAnswer_, 0);
        if (rateAnswer_.endsWith(']')) {
            bool ok = false;
            // Drops "XB" and the CR: "XB19200" with its CR has 8 bytes, and the 5 from index 2 are
            // the rate.
            const int rate = frame.mid(2, frame.size() - 3).toInt(&ok);
            // The new speed counts from the next frame on. The answer above still goes out, as
            // run() doesn't compare speeds when it writes.
            if (ok)
                p50xBaud_ = rate;
        }
        return;
    }
    if (op == 0xA4 && frame.size() == 4) {
        // The number comes low byte first: 05 01 is 261. An option that is unset or negative is
        // answered with 02, others with 00 and the value.
        const int nr = uint8_t(frame[2]) + 256 * uint8_t(frame[3]);
        const auto it = options_.find(nr);
        if (it == options_.end() || it->second < 0)
            queue(QByteArray(1, '\x02'), 0);
        else
            queue(QByteArray("\x00", 1) + QByteArray(1, char(it->second)), 0);
        return;
    }
    if (op >= 128 && op != 0x90) {
        const auto delay = opDelaysMs_.find(op);
        const int delayMs = delay == opDelaysMs_.end() ? 0 : delay->second;
        // The power state follows the command even when a queued answer is sent for it.
        if (op == 0xA7)
            p50xPowerOn_ = true;
        else if (op == 0xA6)
            p50xPowerOn_ = false;
        // Queued answers win over the remembered state, and that wins over the defaults. A queued
        // answer to 0xC8 therefore leaves the switch-off still to be reported.
        auto& q = opAnswers_[op];
        if (!q.empty()) {
            const QByteArray a = q.front();
            q.pop_front();
            queue(a, delayMs);
        } else if (op == 0xC8 && p50xOffToReport_) {
            p50xOffToReport_ = false;
            queue(QByteArray("\x80\x40", 2), delayMs);
        } else if (op == 0xA2 && p50xKeepsPower_) {
            queue(QByteArray(1, p50xPowerOn_ ? '\x08' : '\x00'), delayMs);
        } else {
            queue(defaultP50X(op), delayMs);
        }
        return;
    }
    if (op < 128) {
        // Commands are compared without their leading X, by prefix, and the first match answers;
        // textAnswer_ serves the rest.
        for (const auto& [command, text] : textAnswers_)
            if (frame.mid(1).startsWith(command)) {
                queue(text, 0);
                return;
            }
        queue(textAnswer_, 0);
        return;
    }
    if (op == 0x90) {
        // One queued byte per command; once the queue is empty the answer is 0.
        int b = 0;
        if (!turnoutAnswers_.empty()) {
            b = turnoutAnswers_.front();
            turnoutAnswers_.pop_front();
        }
        queue(QByteArray(1, char(b)), 0);
        return;
    }
}

} // namespace sim
