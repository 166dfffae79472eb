/*
 * Builds a repeatable school for the arranging tests. The constructor makes and sorts the class
 * keys, gives every class its assignments, then adds the classes with their home rooms and last
 * the activities with their staff. Teachers and special rooms come into being as assignments need
 * them, so the staff can only be drawn up afterwards. All random draws share one generator, so
 * changing their number or order changes the school a seed gives. week() draws nothing and builds
 * a new Arrangement from the stored lists on each call.
 */
#pragma once

#include "arranging/activities.h"
#include "arranging/arrangement.h"
#include "data/markers.h"
#include "data/records.h"

#include <QStringList>

#include <map>
#include <memory>
#include <random>

namespace testing_support {

/// A made-up secondary school of real size, eight periods a day, with its activities laid down and nothing
/// else placed: lower grades (1 to 3) and upper grades (4 to 6), single and double-period subjects, special
/// rooms shared by many classes, home rooms for most classes, lunch breaks, and teachers of at most 20 periods.
/// The same number of classes and seed always give the same school.
class MadeUpSchool {
public:
    // classCount must be at least 1, since addActivities() takes the first teacher of the list.
    explicit MadeUpSchool(int classCount, unsigned seed = 1) : m_random(seed)
    {
        // Grades turn fastest: eight classes give 1/01 to 6/01, then 1/02 and 2/02.
        for (int i = 0; i < classCount; ++i)
            m_keys << QStringLiteral("%1/%2").arg(i % 6 + 1).arg(i / 6 + 1, 2, 10, QLatin1Char('0'));
        // Sorting brings the classes of a grade together, so they pass through teacherFor() one
        // after another and tend to share its latest hires.
        m_keys.sort();
        for (const QString& key : m_keys)
            addSubjects(key);
        for (const QString& key : m_keys)
            addClass(key);
        addActivities();
    }

    /// The week, its activities laid down and every assignment with all its periods to place.
    std::unique_ptr<arranging::Arrangement> week() const
    {
        auto week = std::make_unique<arranging::Arrangement>(m_entities, m_assignments, 8);
        // The Arrangement stays where it is on the heap when the return moves the pointer out, so
        // the week is still alive when command is destroyed after that.
        arranging::Arrangement::Command command(*week);
        arranging::placeClassActivities(*week, m_activities);
        arranging::placeStaffActivities(*week, m_staff, m_activities);
        command.commit();
        return week;
    }

private:
    struct Subject {
        const char* code;
        int periodsPerWeek;
        int blockLength;
        int type; // 1 mathematics, 2 physical education, 3 other
        const char* roomKind;
    };

    static bool isLower(const QString& key) { return key.front().digitValue() <= 3; }

    void addSubjects(const QString& key)
    {
        // Both tables add up to 28 periods a week, out of 5 x 8 = 40 before the activities.
        static const Subject lower[] = {
            {"TH", 3, 1, 3, nullptr}, {"MA", 4, 1, 1, nullptr}, {"SC", 3, 2, 3, "SCI"},   {"CO", 2, 2, 3, "COM"},
            {"SO", 3, 1, 3, nullptr}, {"HI", 1, 1, 3, nullptr}, {"HE", 1, 1, 3, nullptr}, {"PE", 1, 1, 2, "GYM"},
            {"AR", 2, 2, 3, "ART"},   {"WO", 2, 2, 3, nullptr}, {"EN", 4, 1, 3, nullptr}, {"CH", 2, 1, 3, nullptr},
        };
        static const Subject upper[] = {
            {"TH", 2, 1, 3, nullptr}, {"MA", 2, 1, 1, nullptr}, {"MX", 4, 1, 1, nullptr}, {"PH", 3, 2, 3, "SCI"},
            {"CE", 3, 2, 3, "SCI"},   {"BI", 2, 2, 3, nullptr}, {"CO", 2, 2, 3, "COM"},   {"SO", 2, 1, 3, nullptr},
            {"HI", 1, 1, 3, nullptr}, {"PE", 1, 1, 2, "GYM"},   {"MU", 1, 1, 3, "ART"},   {"WO", 1, 1, 3, nullptr},
            {"EN", 3, 1, 3, nullptr}, {"EC", 1, 1, 3, nullptr},
        };
        const auto add = [&](const Subject& subject) {
            arranging::Assignment a;
            a.rowId = qint64(m_assignments.size()) + 1;
            a.classKey = key;
            // The grade is added only here: TH in class 1/01 becomes TH1, while teacherFor() gets
            // the bare TH, so one teacher may serve several grades.
            a.subject = QStringLiteral("%1%2").arg(QLatin1String(subject.code)).arg(key.front());
            a.teacher = teacherFor(QLatin1String(subject.code), subject.periodsPerWeek);
            a.bookedRoom = subject.roomKind ? roomFor(QLatin1String(subject.roomKind), subject.periodsPerWeek)
                                            : data::marker::noRoom;
            a.toPlace = a.periodsPerWeek = subject.periodsPerWeek;
            a.blockLength = subject.blockLength;
            a.subjectType = subject.type;
            m_assignments.push_back(a);
        };
        if (isLower(key))
            for (const Subject& subject : lower)
                add(subject);
        else
            for (const Subject& subject : upper)
                add(subject);
    }

    // A teacher of the subject's area with room in the week, among the three hired last; else a new one.
    QString teacherFor(const QString& area, int periods)
    {
        std::vector<Teacher>& hired = m_teachers[area];
        // These pointers stay valid because hired grows only when free is empty.
        std::vector<Teacher*> free;
        // The test on the size keeps the unsigned subtraction from wrapping round. With five
        // hired, the loop looks at indexes 2 to 4; a load of 18 still takes 2 periods but not 3.
        for (size_t i = hired.size() > 3 ? hired.size() - 3 : 0; i < hired.size(); ++i)
            if (hired[i].load + periods <= 20)
                free.push_back(&hired[i]);
        if (free.empty()) {
            const QString id = QStringLiteral("%1").arg(m_entities.teachers.size() + 1, 3, 10, QLatin1Char('0'));
            m_entities.teachers.push_back({id, QStringLiteral("ครู ") + id});
            hired.push_back({id, 0});
            free.push_back(&hired.back());
        }
        // free holds at least one teacher by now, so the remainder is defined. The C++ standard
        // fixes the engine's numbers, whereas its distributions may give different results in
        // different libraries.
        Teacher& teacher = *free[m_random() % free.size()];
        teacher.load += periods;
        return teacher.id;
    }

    // The first room of the kind with room in the week (24 periods), a new one when all are full.
    QString roomFor(const QString& kind, int periods)
    {
        // Ends at the latest with a new room, whose load is 0, as no subject has more than 24
        // periods. With one PE period a class, GYM001 takes 24 classes and the 25th opens GYM002.
        for (int n = 1;; ++n) {
            const QString id = QStringLiteral("%1%2").arg(kind).arg(n, 3, 10, QLatin1Char('0'));
            const auto [room, isNew] = m_roomLoad.try_emplace(id, 0);
            if (isNew)
                m_entities.rooms.push_back({id});
            if (room->second + periods <= 24) {
                room->second += periods;
                return id;
            }
        }
    }

    void addClass(const QString& key)
    {
        QString home = data::marker::none;
        // Draws of 0 to 14 leave the class without a home room, about 15 in 100.
        if (m_random() % 100 >= 15) {
            home = QStringLiteral("R") + QString(key).remove(QLatin1Char('/'));
            m_entities.rooms.push_back({home});
        }
        m_entities.classes.push_back({key, home});
    }

    void addActivities()
    {
        QStringList lower, upper;
        for (const QString& key : m_keys)
            (isLower(key) ? lower : upper) << key;
        const QStringList all = m_keys;
        const auto activity = [&](const QString& name, const QStringList& classes, const QString& day, int period) {
            // With three classes or fewer there is no upper grade, and its lunch is left out.
            if (!classes.isEmpty())
                m_activities.push_back({name, classes.join(QLatin1Char(',')), day, QString::number(period), 1});
        };
        activity(QStringLiteral("พักเที่ยง1"), lower, data::marker::everyDay, 4);
        activity(QStringLiteral("พักเที่ยง2"), upper, data::marker::everyDay, 5);
        activity(QStringLiteral("ชุมนุม"), all, QStringLiteral("วันอังคาร"), 8);
        activity(QStringLiteral("ลูกเสือ"), lower, QStringLiteral("วันพฤหัสบดี"), 8);
        activity(QStringLiteral("คุณธรรม"), all, QStringLiteral("วันศุกร์"), 8);
        for (const arranging::TeacherEntity& teacher : m_entities.teachers) {
            m_staff.push_back({teacher.id, QStringLiteral("ชุมนุม"), data::marker::noRoom});
            if (m_random() % 10 < 4)
                m_staff.push_back({teacher.id, QStringLiteral("ลูกเสือ"), data::marker::noRoom});
        }
        // GYM001 is sure to exist, as both subject tables book a GYM room for PE.
        m_staff.push_back({m_entities.teachers.front().id, QStringLiteral("คุณธรรม"), QStringLiteral("GYM001")});
    }

    struct Teacher {
        QString id;
        int load = 0;
    };

    std::mt19937 m_random;
    QStringList m_keys;
    arranging::Entities m_entities;
    std::vector<arranging::Assignment> m_assignments;
    std::map<QString, std::vector<Teacher>> m_teachers;
    std::map<QString, int> m_roomLoad;
    std::vector<data::Activity> m_activities;
    std::vector<data::ActivityStaff> m_staff;
};

} // namespace testing_support
