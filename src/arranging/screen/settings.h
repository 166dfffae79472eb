#pragma once

namespace arranging {

/// The choices the launch dialog hands to the arranging screen. They outlive both windows: the screen reads
/// them at every opening, and the double-period command and the hand swap change or read them later.
struct LaunchSettings {
    int periodsPerDay = 0;     // the periods of a school day in use, 1 to 10
    bool lunchMayMove = false; // the lunch break may move to a neighbouring period
    bool rebuildAll = false;   // start a new timetable instead of continuing the saved one
};

} // namespace arranging
