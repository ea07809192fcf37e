// The XpressNet station's loco table and programming track: information
// answers in the form of the station's version, service-mode results, and
// frames the station sends by itself.

#include "tests/sim/station_sim.h"

#include <algorithm>

namespace sim {

namespace {

// Appends the XOR of the bytes as the last byte: 61 02 becomes 61 02 63. An empty list still
// yields one byte, 00.
QByteArray mitXor(std::initializer_list<int> bytes)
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

// The speed byte of a step in a step mode: 14 and 126 steps send step + 1
// (1 is the emergency stop), 27 and 28 steps the five-bit form whose lowest
// bit stands in bit 4.
int speedByte(const StationSim::Loco& l)
{
    if (l.speed <= 0)
        return 0;
    if (l.steps == 27 || l.steps == 28) {
        // Step 5 gives v = 8 and byte 04, step 6 gives v = 9 and byte 14 hex, step 28 gives v = 31
        // and byte 1F. The offset of 3 keeps step 1 clear of the stop codes.
        const int v = l.speed + 3;
        return (v >> 1) + 16 * (v & 1);
    }
    // Step 1 becomes 2, so the emergency stop code 1 is never sent. The cap keeps a step that is
    // too high from spilling into the direction bit.
    return std::min(l.speed + 1, l.steps == 14 ? 15 : 127);
}

// These codes fill only the low three bits, which leaves 08 free for the busy flag. 14 steps and
// any unknown count give 0.
int modeCode(int steps)
{
    switch (steps) {
    case 27: return 1;
    case 28: return 2;
    case 126: return 4;
    default: return 0;
    }
}

} // namespace

void StationSim::setUsbPrefixSecond(int second)
{
    std::lock_guard lock(mutex_);
    usbSecond_ = second;
}

void StationSim::setLoco(int address, const Loco& loco)
{
    std::lock_guard lock(mutex_);
    locos_[address] = loco;
}

void StationSim::setCv(int cv, int value)
{
    std::lock_guard lock(mutex_);
    cvs_[cv] = value;
}

void StationSim::setAccessoryAnswer(std::initializer_list<int> bytes, int count, int delayMs)
{
    std::lock_guard lock(mutex_);
    accessoryAnswer_.assign(bytes.begin(), bytes.end());
    accessoryCount_ = count;
    accessoryDelayMs_ = delayMs;
}

void StationSim::scriptAnswer(int header, int nth, std::initializer_list<int> bytes, int delayMs)
{
    std::lock_guard lock(mutex_);
    ScriptedAnswer a;
    a.header = header;
    // The count is absolute: with three frames of this header already taken, nth 1 is stored as 4,
    // the value answerXpressNetScripted() reaches at the next one.
    a.index = headerCount_[header] + nth;
    // Without this test mitXor() would turn the empty list into a lone 00, and that byte would be
    // sent in place of silence.
    if (bytes.size() > 0)
        a.bytes = mitXor(bytes);
    a.delayMs = delayMs;
    scripted_.push_back(a);
}

void StationSim::scriptAnswerUntil(int header, int nth, std::initializer_list<int> bytes, const QByteArray& until)
{
    std::lock_guard lock(mutex_);
    ScriptedAnswer a;
    a.header = header;
    a.index = headerCount_[header] + nth;
    a.bytes = mitXor(bytes);
    a.until = until;
    scripted_.push_back(a);
}

// Takes no lock here: scriptAnswerUntil() locks mutex_, which is not recursive.
void StationSim::scriptAnswerHeld(int header, int nth, std::initializer_list<int> bytes)
{
    // No XpressNet frame begins with 00: only the release lets it go.
    scriptAnswerUntil(header, nth, bytes, QByteArray(1, '\0'));
}

void StationSim::releaseHeldAnswers()
{
    std::lock_guard lock(mutex_);
    // Only the condition is removed. Each answer keeps its place in the queue and its due time, so
    // the order of the answers holds.
    for (Outgoing& o : out_)
        o.until.clear();
}

int StationSim::heldAnswers() const
{
    std::lock_guard lock(mutex_);
    return int(std::count_if(out_.begin(), out_.end(), [](const Outgoing& o) { return !o.until.isEmpty(); }));
}

bool StationSim::answerXpressNetScripted(const QByteArray& frame, const QByteArray& prefix)
{
    const int h = uint8_t(frame[0]);
    // Counts each frame passed in, scripted or not, so this must run exactly once per frame or the
    // scripted indexes no longer fit.
    const int64_t index = ++headerCount_[h];
    for (auto it = scripted_.begin(); it != scripted_.end(); ++it) {
        if (it->header != h || it->index != index)
            continue;
        // An entry without bytes queues nothing but still returns true, so the frame counts as
        // dealt with.
        if (!it->bytes.isEmpty())
            queue(prefix + it->bytes, it->delayMs, it->until);
        scripted_.erase(it);
        return true;
    }
    return false;
}

void StationSim::sendXpressNet(std::initializer_list<int> bytes, int delayMs)
{
    std::lock_guard lock(mutex_);
    queue(xpressNetPrefix() + mitXor(bytes), delayMs);
}

void StationSim::sendXpressNetAfter(std::initializer_list<int> bytes, const QByteArray& after)
{
    std::lock_guard lock(mutex_);
    // The prefix is fixed now, not at sending: a later setUsbPrefix() does not change this frame.
    afterFrames_.push_back({after, xpressNetPrefix() + mitXor(bytes)});
}

// Reads the USB settings without locking; the send functions above call it with mutex_ held.
QByteArray StationSim::xpressNetPrefix() const
{
    if (!usb_)
        return {};
    QByteArray p("\xFF", 1);
    p.append(char(usbSecond_));
    return p;
}

bool StationSim::answerXpressNetLoco(const QByteArray& frame, const QByteArray& prefix)
{
    const int h = uint8_t(frame[0]);
    int address = -1;
    // Each version knows only its own request form. A form of another version leaves address at
    // -1, and false hands the frame back to the caller.
    if ((h == 0xA1 && version_ == 1) || (h == 0xA2 && version_ == 2))
        address = uint8_t(frame[1]);
    else if (h == 0xE3 && version_ >= 3 && frame.size() >= 4 && uint8_t(frame[1]) == 0x00) {
        const int ah = uint8_t(frame[2]);
        const int al = uint8_t(frame[3]);
        // Long addresses carry 192 on top of the high byte: C3 E8 is 3 * 256 + 232 = 1000. A high
        // byte of 1 to 191 comes out negative and is refused below.
        address = ah == 0 ? al : (ah - 192) * 256 + al;
    }
    if (address < 0)
        return false;
    const auto it = locos_.find(address);
    // A loco not in the table is answered too, as a free one standing still, forward, with 28
    // steps.
    const Loco l = it == locos_.end() ? Loco{} : it->second;
    if (version_ >= 3) {
        // A busy loco with 28 steps gives 0A; step 5 forward gives 84 as its speed byte.
        const int id = modeCode(l.steps) | (l.busy ? 0x08 : 0);
        const int speed = speedByte(l) | (l.forward ? 0x80 : 0);
        queue(prefix + mitXor({0xE4, id, speed, (l.light ? 0x10 : 0) | (l.f1_4 & 15), l.f5_12 & 0xFF}), 0);
        return true;
    }
    // First generation: the speed as a plain value of 0 to 15.
    const int s = (l.forward ? 0x40 : 0) | (l.light ? 0x20 : 0) | (std::min(l.speed, 15) & 15);
    if (version_ == 1)
        queue(prefix + mitXor({l.busy ? 0xA3 : 0x83, address, s, l.f1_4 & 15}), 0);
    else
        queue(prefix + mitXor({l.busy ? 0xA4 : 0x84, address, s, l.f1_4 & 15, modeCode(l.steps) == 4 ? 0 : modeCode(l.steps)}), 0);
    return true;
}

bool StationSim::answerXpressNetService(const QByteArray& frame, const QByteArray& prefix)
{
    const int h = uint8_t(frame[0]);
    const int d1 = frame.size() > 1 ? uint8_t(frame[1]) : 0;
    if (h == 0x22 && (d1 == 0x15 || d1 == 0x11) && frame.size() >= 4) {
        const int cv = uint8_t(frame[2]);
        // One number holds both the CV and the kind of request: 22 11 05 stores 1005, 22 15 05
        // stores 5. A CV byte of 0 means 256, so CV numbers stay below 1000 and the two ranges
        // cannot mix.
        cvAsked_ = (cv == 0 ? 256 : cv) + (d1 == 0x11 ? 1000 : 0);
        queue(prefix + mitXor({0x61, 0x02}), 0);
        return true;
    }
    // cvAsked_ is kept after the result, so the same result can be asked for again until 21 81
    // ends the session. Without an earlier read request the frame is not handled here.
    if (h == 0x21 && d1 == 0x10 && cvAsked_ >= 0) {
        const bool register_ = cvAsked_ >= 1000;
        const int cv = cvAsked_ % 1000;
        const auto it = cvs_.find(cv);
        if (it == cvs_.end())
            queue(prefix + mitXor({0x61, 0x13}), 0);
        else
            queue(prefix + mitXor({0x63, register_ ? 0x10 : 0x14, cv & 0xFF, it->second & 0xFF}), 0);
        return true;
    }
    if (h == 0x21 && d1 == 0x81 && cvAsked_ >= 0) {
        // Leaving the programming track: normal operation resumed.
        cvAsked_ = -1;
        queue(prefix + mitXor({0x61, 0x01}), 0);
        return true;
    }
    return false;
}

} // namespace sim
