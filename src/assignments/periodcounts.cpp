/*
 * Works out weekly period counts and report lines from tables held in memory. CountSources::read
 * loads the tables and indexes them by key; the checks, totals and line builders then work on that
 * one constant set, and rebuildAssignmentReports stores two of the results in the database.
 * Assignment rows get their periods from countOf in the checks and totals, while a class's
 * activities come through forEachCountedActivity, which keeps the break rule in one place.
 * Changing the vectors afterwards calls for another index() before any look-up.
 */
#include "assignments/periodcounts.h"

#include "data/database.h"
#include "data/markers.h"

#include <QSet>

#include <algorithm>

namespace assignments {

namespace {

using data::foldedKey;

// Maps each folded key to a position in the vector. Positions, unlike pointers, stay right when
// the CountSources is copied or moved. With a key in rows 2 and 5, the backward walk inserts 5
// first and then overwrites it with 2.
template <typename Record, typename Key>
QHash<QString, qsizetype> indexOf(const std::vector<Record>& records, Key key)
{
    QHash<QString, qsizetype> index;
    index.reserve(qsizetype(records.size()));
    // The first row of a key is the one a look-up finds.
    for (qsizetype i = qsizetype(records.size()) - 1; i >= 0; --i)
        index.insert(foldedKey(key(records[size_t(i)])), i);
    return index;
}

// The pointer leads into the vector itself, so it holds until that vector changes; an unknown key
// gives nullptr.
template <typename Record>
const Record* find(const std::vector<Record>& records, const QHash<QString, qsizetype>& index, const QString& key)
{
    const auto found = index.constFind(foldedKey(key));
    return found == index.constEnd() ? nullptr : &records[size_t(*found)];
}

/// The periods an assignment row counts: its subject's for a subject row, its activity's for an activity row.
struct RowCount {
    int periods = 0;
    bool missingActivity = false;
};

// The row's subject field holds a subject id or, in an activity row, an activity name, so
// isActivity decides which table is searched. A missing subject counts 0 without being flagged; a
// missing activity counts 0 and sets missingActivity.
RowCount countOf(const CountSources& sources, const data::Assignment& row)
{
    if (!row.isActivity) {
        const data::Subject* subject = sources.subject(row.subject);
        return {subject ? subject->periodsPerWeek : 0};
    }
    const data::Activity* activity = sources.activity(row.subject);
    return {activity ? activity->periodCount : 0, activity == nullptr};
}

// Adds the line and its periods together, so that the total stays the sum of the lines shown.
void addLine(CountSheet& sheet, const QString& code, const QString& beside, int periods)
{
    sheet.lines.push_back({code, beside, QString::number(periods)});
    sheet.total += periods;
}

/// The activities of a class that its counts take: every one but the breaks.
template <typename Each>
void forEachCountedActivity(const CountSources& sources, const QString& classKey, Each each)
{
    // An activity that lists two classes counts in full for each of them, but once per class even
    // if its list repeats the key.
    for (const data::Activity& activity : sources.activities)
        if (!isBreak(activity) && listHolds(activity.classes, classKey))
            each(activity);
}

} // namespace

CountSources CountSources::read(data::Database& db)
{
    CountSources sources;
    sources.assignments = data::readAssignments(db);
    sources.teachers = data::readTeachers(db);
    sources.subjects = data::readSubjects(db);
    sources.activities = data::readActivities(db);
    sources.classes = data::readClasses(db);
    sources.duties = data::readActivityDuties(db);
    // Comes last because it records positions in the vectors just filled; before it runs, the
    // look-ups find nothing.
    sources.index();
    return sources;
}

void CountSources::index()
{
    m_teachers = indexOf(teachers, [](const data::Teacher& t) { return t.id; });
    m_subjects = indexOf(subjects, [](const data::Subject& s) { return s.id; });
    m_activities = indexOf(activities, [](const data::Activity& a) { return a.name; });
}

const data::Teacher* CountSources::teacher(const QString& id) const
{
    return find(teachers, m_teachers, id);
}

const data::Subject* CountSources::subject(const QString& id) const
{
    return find(subjects, m_subjects, id);
}

const data::Activity* CountSources::activity(const QString& name) const
{
    return find(activities, m_activities, name);
}

bool isBreak(const data::Activity& activity)
{
    return activity.name.contains(data::marker::breakWord);
}

bool listHolds(const QString& list, const QString& key)
{
    // Splitting first compares whole entries: a plain text search for 1/1 would also hit 1/10 and
    // 1/11.
    const QStringList entries = list.split(QLatin1Char(','));
    return std::any_of(entries.begin(), entries.end(),
                       [&key](const QString& entry) { return data::sameKey(entry, key); });
}

CountSheet classCheck(const CountSources& sources, const QString& classKey)
{
    CountSheet sheet;
    sheet.heading = QStringLiteral("สรุปคาบเรียนชั้น ") + classKey;
    for (const data::Assignment& row : sources.assignments) {
        // Activity rows are passed over because the class's activities are added from the activity
        // table below; taking both would count them twice.
        if (row.isActivity || foldedKey(row.classKey) != foldedKey(classKey))
            continue;
        const data::Teacher* teacher = sources.teacher(row.teacher);
        if (!teacher)
            continue;
        // A subject that is not found still gets its line, with 0 periods.
        addLine(sheet, row.subject, teacher->name, countOf(sources, row).periods);
    }
    forEachCountedActivity(sources, classKey, [&sheet](const data::Activity& activity) {
        addLine(sheet, activity.name, QString(), activity.periodCount);
    });
    return sheet;
}

// Here activity rows do count, through countOf. The sheet is created at the first matching row, so
// an unknown teacher and a teacher without rows both give nothing rather than an empty sheet.
std::optional<CountSheet> teacherCheck(const CountSources& sources, const QString& teacherId)
{
    const data::Teacher* teacher = sources.teacher(teacherId);
    if (!teacher)
        return std::nullopt;
    std::optional<CountSheet> sheet;
    for (const data::Assignment& row : sources.assignments) {
        if (foldedKey(row.teacher) != foldedKey(teacherId))
            continue;
        if (!sheet) {
            sheet.emplace();
            sheet->heading = row.teacher + teacher->name;
        }
        const RowCount count = countOf(sources, row);
        addLine(*sheet, row.subject, row.classKey, count.periods);
        if (count.missingActivity)
            ++sheet->missingActivities;
    }
    return sheet;
}

std::vector<data::Teacher> assignedTeachers(const CountSources& sources)
{
    std::vector<data::Teacher> teachers;
    QSet<QString> seen;
    for (const data::Assignment& row : sources.assignments) {
        const data::Teacher* teacher = sources.teacher(row.teacher);
        // Checks the key of the teacher record found, so a teacher with several assignments is
        // copied once.
        if (teacher && !seen.contains(foldedKey(teacher->id))) {
            seen.insert(foldedKey(teacher->id));
            teachers.push_back(*teacher);
        }
    }
    // The order is that of the folded ids as text, not as numbers.
    std::stable_sort(teachers.begin(), teachers.end(),
                     [](const data::Teacher& a, const data::Teacher& b) { return foldedKey(a.id) < foldedKey(b.id); });
    return teachers;
}

// Sums all rows by teacher key in one pass, then gives a total to each teacher from
// assignedTeachers. Subject rows of 3 and 2 periods and an activity of 1 make 6. missingActivities
// is added to and not reset, so the caller sets its starting value.
std::vector<data::TeacherTotal> teacherTotals(const CountSources& sources, int* missingActivities)
{
    QHash<QString, qint64> periods;
    for (const data::Assignment& row : sources.assignments) {
        const RowCount count = countOf(sources, row);
        periods[foldedKey(row.teacher)] += count.periods;
        // Rows with an unknown teacher are not reported as missing, as their periods reach no
        // total either.
        if (count.missingActivity && missingActivities && sources.teacher(row.teacher))
            ++*missingActivities;
    }
    std::vector<data::TeacherTotal> totals;
    for (const data::Teacher& teacher : assignedTeachers(sources))
        totals.push_back({teacher.id, teacher.name, teacher.learningArea, periods.value(foldedKey(teacher.id))});
    return totals;
}

std::vector<data::ClassTotal> classTotals(const CountSources& sources)
{
    std::vector<data::ClassTotal> totals;
    totals.reserve(sources.classes.size());
    QHash<QString, qint64> subjectPeriods;
    for (const data::Assignment& row : sources.assignments)
        if (!row.isActivity)
            subjectPeriods[foldedKey(row.classKey)] += countOf(sources, row).periods;
    for (const data::SchoolClass& schoolClass : sources.classes) {
        // value() gives 0 for a class without subject rows, so every stored class gets a total.
        // Unlike classCheck, the sum includes rows whose teacher is unknown.
        qint64 total = subjectPeriods.value(foldedKey(schoolClass.key));
        forEachCountedActivity(sources, schoolClass.key,
                               [&total](const data::Activity& activity) { total += activity.periodCount; });
        totals.push_back({schoolClass.key, total});
    }
    return totals;
}

// Merges rows of the same teacher and subject into one line. Classes 1/1 and 1/2 at 3 periods each
// become "1/1,1/2" with 6. Activity rows are not filtered out; their name is looked up among the
// subjects, and without a match the line has no periods.
std::vector<data::TeacherSubjectLine> teacherSubjectLines(const CountSources& sources)
{
    std::vector<const data::Assignment*> rows;
    for (const data::Assignment& row : sources.assignments)
        if (sources.teacher(row.teacher))
            rows.push_back(&row);
    // Sorting before merging is what puts the classes of each line in ascending order, since they
    // are appended as they come.
    std::stable_sort(rows.begin(), rows.end(), [](const data::Assignment* a, const data::Assignment* b) {
        return foldedKey(a->classKey) < foldedKey(b->classKey);
    });

    std::vector<data::TeacherSubjectLine> lines;
    QHash<QString, size_t> lineOf; // teacher and subject
    for (const data::Assignment* row : rows) {
        const data::Subject* subject = sources.subject(row->subject);
        // The null character keeps the two keys apart: without it, teacher 1 with subject 23 and
        // teacher 12 with subject 3 would share a line.
        const QString pair = foldedKey(row->teacher) + QChar(0) + foldedKey(row->subject);
        const auto found = lineOf.constFind(pair);
        if (found == lineOf.constEnd()) {
            // The size before push_back is the position the new line will take. A position stays
            // valid as the vector grows, where a pointer might not.
            lineOf.insert(pair, lines.size());
            // The teacher look-up cannot be null here, because rows took in just those assignments
            // whose teacher was found.
            data::TeacherSubjectLine line{
                row->teacher, sources.teacher(row->teacher)->name, row->subject, {}, row->classKey, std::nullopt};
            if (subject) {
                line.subjectName = subject->name;
                line.periods = subject->periodsPerWeek;
            }
            lines.push_back(line);
        } else {
            data::TeacherSubjectLine& line = lines[*found];
            line.classes += QLatin1Char(',') + row->classKey;
            if (subject)
                line.periods = line.periods.value_or(0) + subject->periodsPerWeek;
        }
    }
    // Duties are appended as they are, one line each, without merging with the lines above or with
    // one another.
    for (const data::ActivityDuty& duty : sources.duties)
        lines.push_back(
            {duty.teacher, duty.teacherName, duty.activity, data::marker::missing, duty.classes, duty.periodCount});
    return lines;
}

std::vector<data::ClassSubjectLine> classSubjectLines(const CountSources& sources)
{
    std::vector<data::ClassSubjectLine> lines;
    for (const data::Assignment& row : sources.assignments) {
        const data::Subject* subject = sources.subject(row.subject);
        const data::Teacher* teacher = sources.teacher(row.teacher);
        // Both look-ups must succeed for a line; classCheck, by contrast, shows an unknown subject
        // with 0.
        if (!row.isActivity && subject && teacher)
            lines.push_back({row.classKey, row.subject, subject->name, teacher->name, subject->periodsPerWeek});
    }
    // Walks the classes on the outside, so an activity shared by three stored classes gives three
    // lines, each beside its own class's others.
    for (const data::SchoolClass& schoolClass : sources.classes)
        forEachCountedActivity(sources, schoolClass.key, [&](const data::Activity& activity) {
            lines.push_back(
                {schoolClass.key, activity.name, data::marker::missing, data::marker::missing, activity.periodCount});
        });
    return lines;
}

void rebuildAssignmentReports(data::Database& db)
{
    // Both reports are built from this single read, so they describe the same assignments. It is
    // done before the transaction begins, which leaves building and replacing the lines inside it.
    const CountSources sources = CountSources::read(db);
    data::Transaction transaction(db);
    data::replaceTeacherSubjectLines(db, teacherSubjectLines(sources));
    data::replaceClassSubjectLines(db, classSubjectLines(sources));
    transaction.commit();
}

} // namespace assignments
