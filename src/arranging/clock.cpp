/*
 * Packs live or replayed time and randomness into closures, so callers draw the same way from
 * either.
 */
#include "arranging/clock.h"

#include <QRandomGenerator>
#include <QTime>

#include <memory>
#include <vector>

namespace arranging {

Clock Clock::system()
{
    return {[] { return QTime::currentTime().second(); }, [] { return QRandomGenerator::global()->generateDouble(); }};
}

Clock Clock::fixed(int second, std::vector<double> draws)
{
    // Copies of the returned Clock share this list and position, so a draw through one advances
    // them all.
    auto queue = std::make_shared<std::vector<double>>(std::move(draws));
    auto next = std::make_shared<size_t>(0);
    // Draws {0.2, 0.7} give 0.2, 0.7, 0.2; the empty test prevents a modulo by zero.
    return {[second] { return second; },
            [queue, next] { return queue->empty() ? 0.0 : (*queue)[(*next)++ % queue->size()]; }};
}

} // namespace arranging
