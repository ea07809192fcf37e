// The DIMAX central: system data on request, the answer to a loco query,
// CV reads and writes on the programming track, and frames it sends by
// itself.

#include "tests/sim/station_sim.h"

namespace sim {

// The check byte is the XOR of all the bytes and goes in at index 1, behind the header, where
// XpressNet puts it last. For example 40 04 81 00 03 64 gives A2 and leaves as 40 A2 04 81 00 03
// 64. An empty list stays empty, as there is no header to insert behind.
QByteArray StationSim::dimaxFrame(std::initializer_list<int> bytes)
{
    QByteArray b;
    int x = 0;
    for (int v : bytes) {
        b.append(char(v));
        x ^= v;
    }
    if (!b.isEmpty())
        b.insert(1, char(x));
    return b;
}

void StationSim::setDimaxAnswers(bool on)
{
    std::lock_guard lock(mutex_);
    dimaxAnswers_ = on;
}

void StationSim::setDimaxSystemData(const QByteArray& data)
{
    std::lock_guard lock(mutex_);
    dimaxSystem_ = data;
}

void StationSim::setDimaxLocoTaken(int address, bool taken)
{
    std::lock_guard lock(mutex_);
    dimaxTaken_[address] = taken;
}

void StationSim::setDimaxCv(int cv, int value)
{
    std::lock_guard lock(mutex_);
    dimaxCvs_[cv] = value;
}

void StationSim::setDimaxFailWrites(bool fail)
{
    std::lock_guard lock(mutex_);
    dimaxFailWrites_ = fail;
}

void StationSim::sendDimax(std::initializer_list<int> bytes, int delayMs)
{
    send(dimaxFrame(bytes), delayMs);
}

void StationSim::answerDimax(const QByteArray& frame)
{
    if (!dimaxAnswers_)
        return;
    // Bytes beyond the end read as 0, so a short frame can be matched without a size check in each
    // branch.
    auto byte = [&](int i) { return i < frame.size() ? int(uint8_t(frame[i])) : 0; };
    const int h = byte(0);
    // Data byte k is frame byte k + 1 (the check byte follows the header).
    const int d1 = byte(2), d2 = byte(3), d3 = byte(4), d4 = byte(5);
    if (h == 0xB8 && d1 == 1) {
        // Built by hand because dimaxFrame() takes only a fixed list and this data has a length
        // known at run time. Index 1 is held open for the check byte. The default data gives 00 2A
        // 05 04 0F 02 21 07.
        QByteArray b = QByteArray(1, '\0');
        b.append(char(0));
        b.append(char(dimaxSystem_.size()));
        b.append(dimaxSystem_);
        int x = 0;
        for (int i = 0; i < b.size(); ++i)
            if (i != 1)
                x ^= uint8_t(b[i]);
        b[1] = char(x);
        queue(b, 0);
        return;
    }
    if (h == 0x64 && d3 == 0x90) {
        // High byte first: 01 2C is loco 300.
        const int adr = (d1 << 8) | d2;
        const auto it = dimaxTaken_.find(adr);
        const bool taken = it != dimaxTaken_.end() && it->second;
        queue(dimaxFrame({0x40, 0x04, taken ? 0x82 : 0x81, d1, d2, 100}), 0);
        return;
    }
    if (h == 0x56) {
        // The frame carries the CV number less one in a single byte: 1C asks for CV 29, and the
        // range is 1 to 256.
        const int cv = d2 + 1;
        const auto it = dimaxCvs_.find(cv);
        if (it == dimaxCvs_.end())
            queue(dimaxFrame({0x80, 0x04, 0x04, d2, 0, 100}), 0);
        else
            queue(dimaxFrame({0x80, 0x04, 0x10, d2, it->second, 100}), 0);
        return;
    }
    if (h == 0x75) {
        if (dimaxFailWrites_) {
            queue(dimaxFrame({0x80, 0x04, 0x00, d2, d3, 100}), 0);
            return;
        }
        // Stored under the same key the read branch uses, so a later read returns the written
        // value. A failed write has returned before this and leaves the old value.
        dimaxCvs_[d2 + 1] = d3;
        queue(dimaxFrame({0x80, 0x04, 0x90, d2, d3, 100}), 0);
        return;
    }
    (void)d4;
}

} // namespace sim
