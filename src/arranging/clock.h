#pragma once

#include <functional>
#include <vector>

namespace arranging {

/// Where the stages take the clock's second and their random draws from. The program uses the system's;
/// a test fixes both, so that a stage's result is determined by its data.
struct Clock {
    std::function<int()> second;    // the clock's current second, 0 to 59
    std::function<double()> random; // a draw in [0, 1)

    /// The system clock and a random generator seeded from it.
    static Clock system();
    /// Always that second, and draws from the list in turn (0 when it is empty).
    static Clock fixed(int second, std::vector<double> draws = {});
};

} // namespace arranging
