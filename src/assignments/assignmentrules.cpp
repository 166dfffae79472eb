#include "assignments/assignmentrules.h"

#include "data/assignments.h"
#include "data/markers.h"
#include "data/timetablestore.h"

namespace assignments {

namespace {

// A room booked for more periods than this is full; the warning blocks nothing.
constexpr int fullRoom = 40;

/// The room as `lab` spells it, "ไม่จอง" as it stands, or nothing for a room that is not there.
std::optional<QString> storedRoom(data::Database& db, const QString& room)
{
    if (room == data::marker::noRoom)
        return room;
    return data::storedRoomId(db, room);
}

/// Whether a row names the same teacher, class, subject and room as another, as the file compares keys.
bool sameAssignment(const data::Assignment& a, const data::Assignment& b)
{
    using data::sameKey;
    return sameKey(a.teacher, b.teacher) && sameKey(a.classKey, b.classKey) && sameKey(a.subject, b.subject) &&
           sameKey(a.room, b.room);
}

} // namespace

SaveResult saveAssignment(data::Database& db, const AssignmentForm& form)
{
    SaveResult result;
    const auto refuse = [&result](SaveRefusal refusal) {
        result.refusal = refusal;
        return result;
    };
    if (!form.adding && (!form.hasAssignments || !form.current))
        return refuse(SaveRefusal::PressAddFirst);
    // An activity row is shown, not added: its classes and name are not in the boxes and stay as stored.
    const bool activityRow = !form.adding && form.current->isActivity;

    QString classKey;
    if (!activityRow) {
        const std::optional<QString> stored = data::storedClassKey(db, form.classKey);
        if (!stored || form.classKey.isEmpty())
            return refuse(SaveRefusal::NoClass);
        classKey = *stored;
    }
    if (form.teacher.isEmpty())
        return refuse(SaveRefusal::NoTeacher);
    if (!activityRow && form.subject.isEmpty())
        return refuse(SaveRefusal::NoSubject);
    const std::optional<QString> room = form.room.isEmpty() ? std::nullopt : storedRoom(db, form.room);
    if (!room)
        return refuse(SaveRefusal::NoRoom);

    const qint64 rewritten = form.adding ? 0 : form.current->rowId;
    std::optional<data::Subject> subject;
    if (!activityRow) {
        subject = data::subjectById(db, form.subject);
        if (!subject)
            return refuse(SaveRefusal::UnknownSubject);
    }
    const int periods = subject ? subject->periodsPerWeek : 0;
    result.labels = LoadLabels{teacherLoadText(db, form.teacher, form.teacherName, periods, rewritten),
                               roomLoadText(db, *room, rewritten)};

    if (subject && data::subjectIsTaught(db, subject->id, classKey, rewritten))
        return refuse(SaveRefusal::AlreadyTaught);
    result.rewroteCurrent = !form.adding;
    const std::optional<data::Teacher> teacher = data::teacherById(db, form.teacher);
    if (!teacher)
        return refuse(SaveRefusal::UnknownTeacher);

    data::Assignment row;
    if (activityRow) {
        row = *form.current;
        row.teacher = teacher->id;
        row.room = *room;
    } else {
        row = data::Assignment{rewritten, teacher->id, classKey, subject->id, *room, periods, 0, false};
    }
    if (!form.adding && sameAssignment(row, *form.current)) {
        // Its counts stay: they tell how much of it is placed.
        result.rewroteCurrent = false;
        result.unchanged = true;
        return result;
    }
    QStringList concerned{teacher->id};
    if (!form.adding)
        concerned << form.current->teacher;

    data::Transaction transaction(db);
    if (form.adding) {
        row.rowId = data::addAssignment(db, row);
    } else {
        // The row starts again with nothing placed: the lessons placed for it go from the week.
        data::removeSavedLessonsOf(db, *form.current);
        data::rewriteAssignment(db, row);
    }
    data::recountTeacherLoads(db, concerned);
    transaction.commit();
    result.rowId = row.rowId;
    return result;
}

bool deleteAssignment(data::Database& db, const data::Assignment& assignment)
{
    data::Transaction transaction(db);
    // Its placed lessons go with it: no period of the week stays with a teacher who no longer teaches it.
    data::removeSavedLessonsOf(db, assignment);
    data::deleteAssignment(db, assignment.rowId);
    const bool known = data::teacherById(db, assignment.teacher).has_value();
    data::recountTeacherLoads(db, {assignment.teacher});
    transaction.commit();
    return known;
}

bool clearAllAssignments(data::Database& db)
{
    data::Transaction transaction(db);
    const QStringList teachers = data::deleteAllAssignments(db);
    if (teachers.isEmpty())
        return false;
    data::recountTeacherLoads(db, teachers);
    transaction.commit();
    return true;
}

QString teacherLoadText(data::Database& db, const QString& teacher, const QString& name, int added, qint64 except)
{
    const qint64 subjects = data::subjectPeriodsOfTeacher(db, teacher, except) + added;
    const qint64 activities = data::activityPeriodsOfTeacher(db, teacher);
    return QStringLiteral(" ") + name + QStringLiteral(" = ") + QString::number(subjects) + QStringLiteral(" คาบ") +
           QStringLiteral(" กิจกรรม") + QStringLiteral(" = ") + QString::number(activities) +
           QStringLiteral(" คาบ  รวม =") + QString::number(subjects + activities) + QStringLiteral(" คาบ  ");
}

QString roomLoadText(data::Database& db, const QString& room, qint64 except)
{
    qint64 total = 0;
    if (room != data::marker::noRoom)
        total += data::subjectPeriodsInRoom(db, room, except);
    total += data::activityPeriodsInRoom(db, room);
    return QStringLiteral("ห้องปฏิบัติการ  ") + room + QStringLiteral(" = ") + QString::number(total) +
           QStringLiteral(" คาบ");
}

bool roomIsOverbooked(data::Database& db, const QString& room, int chosenPeriods)
{
    return room != data::marker::noRoom && data::periodsBookedInRoom(db, room) + chosenPeriods > fullRoom;
}

} // namespace assignments
