#pragma once
// Random and mutated XpressNet station output for fuzzing the receiver:
// well-formed frames of every header the receiver knows with random data,
// the same frames damaged (a byte changed, cut short, lengthened, a wrong
// check byte), LI-USB prefixes and stray bytes, and plain garbage.

#include <QByteArray>

#include <cstdint>
#include <random>

namespace sim {

class XpressNetFrames {
public:
    explicit XpressNetFrames(uint32_t seed) : rng_(seed) {}

    // The bytes of the next piece of station output (never empty).
    QByteArray next(bool usb);

    // A random number in lo..hi.
    int zahl(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

private:
    QByteArray gueltig();
    std::mt19937 rng_;
};

} // namespace sim
