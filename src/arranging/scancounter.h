#pragma once

namespace arranging {

/// The periods of one day in the order a stage tries them: `from` to `to` by `step` (1 or −1).
struct PeriodScan {
    int from = 1;
    int to = 0;
    int step = 1;

    static PeriodScan ascending(int lastPeriod) { return {1, lastPeriod, 1}; }
    static PeriodScan descending(int lastPeriod) { return {lastPeriod, 1, -1}; }
    bool isAscending() const { return step > 0; }

    class Iterator {
    public:
        Iterator(int period, int step) : m_period(period), m_step(step) {}
        int operator*() const { return m_period; }
        Iterator& operator++()
        {
            m_period += m_step;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_period != other.m_period; }

    private:
        int m_period;
        int m_step;
    };
    Iterator begin() const { return {from, step}; }
    Iterator end() const { return {(step > 0 ? from > to : from < to) ? from : to + step, step}; }
    friend bool operator==(const PeriodScan&, const PeriodScan&) = default;
};

/// The counter whose parity gives a stage its period-scan direction. It is seeded with the clock's second when
/// the arranging screen opens and carries from stage to stage; some stages re-seed it.
class ScanCounter {
public:
    explicit ScanCounter(int value = 0) : m_value(value) {}

    int value() const { return m_value; }
    void set(int value) { m_value = value; }

    /// Advances the counter by one and gives the day's scan: periods 1 up to `lastPeriod` when the new value
    /// is even, `lastPeriod` down to 1 when it is odd.
    PeriodScan next(int lastPeriod)
    {
        ++m_value;
        return isEven(m_value) ? PeriodScan::ascending(lastPeriod) : PeriodScan::descending(lastPeriod);
    }

    /// Even in the sense of the stages: remainder 0 on division by 2, negative values alike.
    static bool isEven(int value) { return value % 2 == 0; }

private:
    int m_value;
};

} // namespace arranging
