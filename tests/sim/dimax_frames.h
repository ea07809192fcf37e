#pragma once
// Random and mutated DIMAX central output for fuzzing the receiver:
// well-formed frames of every message code the receiver knows with random
// data, the same frames damaged (a byte changed, cut short, lengthened, a
// wrong check byte), and plain garbage.

#include <QByteArray>

#include <cstdint>
#include <random>

namespace sim {

class DimaxFrames {
public:
    explicit DimaxFrames(uint32_t seed) : rng_(seed) {}

    // The bytes of the next piece of central output (never empty).
    QByteArray next();

    // A random number in lo..hi.
    int zahl(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

private:
    QByteArray gueltig();
    std::mt19937 rng_;
};

} // namespace sim
