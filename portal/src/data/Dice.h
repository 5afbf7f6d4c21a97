#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>

namespace portal {

/// Chance that repeats itself (SplitMix64): the same seed gives the same throws with every standard library.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state(seed) {}

    /// Both ends included.
    int between(int least, int most) { return least + static_cast<int>(next() % (most - least + 1)); }
    double real(double least, double most) { return least + (most - least) * between(0, 999999) / 1e6; }
    bool percent(int chance) { return between(1, 100) <= chance; }

    template <typename Range>
    auto pick(const Range& choices)
    {
        return std::data(choices)[next() % std::size(choices)];
    }
    template <typename T>
    T pick(std::initializer_list<T> choices)
    {
        return choices.begin()[next() % choices.size()];
    }

private:
    std::uint64_t next()
    {
        std::uint64_t mixed = state += 0x9E3779B97F4A7C15;
        mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
        mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
        return mixed ^ (mixed >> 31);
    }

    std::uint64_t state;
};

} // namespace portal
