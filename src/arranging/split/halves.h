#pragma once

#include "arranging/split/split.h"

#include <functional>
#include <initializer_list>
#include <optional>

/// What the split stages share: finding a half in the week, choosing its partner, and writing halves.
namespace arranging::split::detail {

inline Group otherGroup(Group group)
{
    return group == Group::A ? Group::B : Group::A;
}

/// The half's lesson with its class, teacher and booked room found in the week, or nothing.
std::optional<Lesson> halfOf(const Arrangement& week, const data::Leftover& row);

/// The two halves would need one teacher or one room at once.
bool shareStaff(const Lesson& a, const Lesson& b);

struct Partner {
    data::Leftover* row;
    Lesson lesson;
};

/// The partner of a leading half: the first row of the other table for the leader's class that `takes`
/// accepts, passing over a row that shares the leader's teacher or room or that the week cannot place.
std::optional<Partner> findPartner(const Arrangement& week, std::vector<data::Leftover>& rows, const Lesson& leader,
                                   const std::function<bool(const data::Leftover&)>& takes);

/// Writes each half into each slot, all or nothing.
bool placeHalves(Arrangement& week, std::initializer_list<std::pair<Group, const Lesson*>> halves,
                 std::initializer_list<Slot> cells,
                 Arrangement::HalfRoomLabel roomLabel = Arrangement::HalfRoomLabel::Bare);

/// The count less the periods written, never below 0.
inline int lessPeriods(int count, int periods)
{
    return std::max(0, count - periods);
}

} // namespace arranging::split::detail
