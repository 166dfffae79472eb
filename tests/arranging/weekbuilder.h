#pragma once

#include "arranging/arrangement.h"
#include "data/markers.h"

#include <QStringList>

#include <memory>

namespace testing_support {

/// A small hand-made week for the tests of the model and the stages.
struct WeekBuilder {
    arranging::Entities entities;
    std::vector<arranging::Assignment> assignments;
    int periodsPerDay = 8;

    /// Classes "key" or "key=homeroom" (no home room when none is given).
    WeekBuilder& classes(const QStringList& keys)
    {
        for (const QString& item : keys) {
            const QStringList parts = item.split(QLatin1Char('='));
            entities.classes.push_back({parts[0], parts.size() > 1 ? parts[1] : data::marker::none});
        }
        return *this;
    }
    WeekBuilder& teachers(const QStringList& ids)
    {
        for (const QString& id : ids)
            entities.teachers.push_back({id, QStringLiteral("ครู ") + id});
        return *this;
    }
    WeekBuilder& rooms(const QStringList& ids)
    {
        for (const QString& id : ids)
            entities.rooms.push_back({id});
        return *this;
    }
    /// A subject assignment with all its periods still to place.
    WeekBuilder& assign(const QString& classKey, const QString& teacher, const QString& subject, int periodsPerWeek,
                        int blockLength = 1, const QString& room = data::marker::noRoom, int subjectType = 3)
    {
        arranging::Assignment a;
        a.rowId = qint64(assignments.size()) + 1;
        a.classKey = classKey;
        a.teacher = teacher;
        a.subject = subject;
        a.bookedRoom = room;
        a.toPlace = periodsPerWeek;
        a.periodsPerWeek = periodsPerWeek;
        a.blockLength = blockLength;
        a.subjectType = subjectType;
        assignments.push_back(a);
        return *this;
    }
    /// The last assignment has that many of its periods placed already.
    WeekBuilder& alreadyPlaced(int periods)
    {
        assignments.back().toPlace -= periods;
        assignments.back().placed += periods;
        return *this;
    }
    WeekBuilder& periods(int perDay)
    {
        periodsPerDay = perDay;
        return *this;
    }
    std::unique_ptr<arranging::Arrangement> build() const
    {
        return std::make_unique<arranging::Arrangement>(entities, assignments, periodsPerDay);
    }
};

/// Fills the cells of one entity's day with an entry, for the periods given.
inline void block(arranging::Arrangement& week, arranging::Side side, int entity, int day,
                  std::initializer_list<int> periods, const QString& text = QStringLiteral("ชุมนุม"))
{
    for (int period : periods)
        week.setEntry(side, entity, {day, period}, text);
}

/// The text of a cell, for short assertions.
inline QString text(const arranging::Arrangement& week, arranging::Side side, int entity, int day, int period)
{
    return week.cell(side, entity, {day, period}).text();
}

} // namespace testing_support
