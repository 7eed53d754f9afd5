#pragma once

#include <cstdint>
#include <random>

// Deterministic random numbers for the demo data. The standard distributions may give other numbers
// with another standard library, so the mapping from the engine's output is done here.
class Random {
public:
    explicit Random(std::uint32_t seed) : m_engine(seed) {}

    // Uniform integer in [lo, hi].
    int between(int lo, int hi) {
        if (hi <= lo)
            return lo;
        const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
        return lo + static_cast<int>(m_engine() % span);
    }

    // Uniform value in [0, 1).
    double unit() { return m_engine() / 4294967296.0; }

    bool chance(double probability) { return unit() < probability; }

    // Index in [0, count) that prefers the middle, like the entries of weight classes do.
    int middleIndex(int count) {
        int index = 0;
        for (int i = 1; i < count; ++i)
            index += static_cast<int>(m_engine() & 1u);
        return index;
    }

    template <typename Container> const auto& pick(const Container& items) {
        return items[static_cast<std::size_t>(between(0, static_cast<int>(std::size(items)) - 1))];
    }

private:
    std::mt19937 m_engine;
};
