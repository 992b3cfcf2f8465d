#pragma once
// The game's uniform random source. Draws come from a 64-bit Mersenne twister, so a seed
// repeats the same sequence on one build.
#include <cstdint>
#include <random>

namespace orvane {

class Random {
public:
    // Seeded from the device's entropy.
    Random();
    explicit Random(uint64_t seed);

    void Reseed(uint64_t seed) { engine_.seed(seed); }

    // [a, b): b is never returned; when a >= b the result is a.
    int Range(int a, int b);
    // [a, b] with both ends possible; a reversed range (a > b) gives a value between the two.
    float Range(float a, float b);
    // [0, 1] with both ends possible.
    float Value();
    // Every 64-bit value equally likely (identifiers).
    uint64_t NextUInt64() { return engine_(); }

    // The process-wide source the game draws from; a reset gives it a fresh entropy seed.
    static Random& Shared();
    static void Seed(uint64_t seed) { Shared().Reseed(seed); }

private:
    std::mt19937_64 engine_;
};

}  // namespace orvane
