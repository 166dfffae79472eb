/*
 * Turns saved timetable slots into the weeks of text that the screens and printed sheets show, and
 * works out what surrounds them: titles, captions, times and number of periods.
 * rebuildReportTable() reads the slots and the roster, buildReportRows() places each slot in its
 * owner's week through LineMaker, and the result is stored as the report table; weekSheet() later
 * makes one row into a sheet. A split class travels through all this as one line in the form
 * joinHalves() writes and halves() reads, so those two must change together. Days and periods
 * count from 1, and the arrays that hold them from 0.
 */
#include "views/reporttables.h"

#include "data/markers.h"

#include <QHash>

#include <algorithm>

namespace views {

namespace {

using data::marker::groupA;
using data::marker::groupB;

// Keys name the same entity as the file compares them.
using data::foldedKey;

/// A stored part as it is printed: the marks of "nothing here" print as nothing.
QString printed(const QString& part)
{
    // The whole part must equal the mark; a mark within longer text is printed as it stands.
    return part == data::marker::missing || part == data::marker::noRoom ? QString() : part;
}

/// The group marker at the start of a part, and the part without it (a marker written twice goes too).
std::pair<QString, QString> takeMarker(QString part)
{
    QString marker;
    // The first marker found is the one returned, and repeats are only removed: "(ก)(ก)T1" gives
    // "(ก)" and "T1". Both markers must have the same length, since groupA's size is used to cut
    // off either.
    while (part.startsWith(groupA) || part.startsWith(groupB)) {
        if (marker.isEmpty())
            marker = part.left(groupA.size());
        part.remove(0, groupA.size());
    }
    return {marker, part};
}

/// A stored part of a split cell cut into the values of its two halves, markers removed.
Halves cutHalves(const QString& part)
{
    const qsizetype comma = part.indexOf(QLatin1Char(','));
    // A part without a comma belongs wholly to group A, and group B stays empty.
    if (comma < 0)
        return {takeMarker(part).second, {}};
    return {takeMarker(part.left(comma)).second, takeMarker(part.mid(comma + 1)).second};
}

// Both markers are written even when a value is empty, so "(ก),(ข)" still reads back through
// halves() as two empty halves and not as ordinary text.
QString joinHalves(const QString& a, const QString& b)
{
    return groupA + a + QLatin1Char(',') + groupB + b;
}

// Makes the three lines of a cell from one slot. The owner of the timetable is left out of them,
// as the sheet's title names it. The teachers' names are put in a hash once, so that a whole
// timetable can be converted without searching the roster for each slot.
class LineMaker {
public:
    LineMaker(Kind kind, const Roster& roster) : m_kind(kind)
    {
        // Teachers without a name are left out on purpose: teacherName() then misses them and
        // falls back to the id, where an empty entry would print nothing.
        for (const data::Teacher& teacher : roster.teachers)
            if (!teacher.name.isEmpty())
                m_names.insert(foldedKey(teacher.id), teacher.name);
    }

    data::ReportLines operator()(const data::TimetableRow& row) const
    {
        switch (m_kind) {
        case Kind::Class:
            return classLines(row);
        case Kind::Teacher:
            return {printed(row.subject), printed(row.classKey), printed(row.room)};
        case Kind::Room:
            return {printed(row.subject), printed(row.classKey), teacherName(row.teacher)};
        }
        return {};
    }

private:
    data::ReportLines classLines(const data::TimetableRow& row) const
    {
        // Both fields need a comma to count as two lessons side by side. With a comma in only one
        // of them, the slot is set as a single lesson below.
        if (row.teacher.contains(QLatin1Char(',')) && row.subject.contains(QLatin1Char(','))) {
            const Halves teachers = cutHalves(row.teacher);
            const Halves subjects = cutHalves(row.subject);
            const Halves rooms = cutHalves(row.room);
            return {joinHalves(subjects.groupA, subjects.groupB),
                    joinHalves(teacherName(teachers.groupA), teacherName(teachers.groupB)),
                    joinHalves(printed(rooms.groupA), printed(rooms.groupB))};
        }
        // A lesson for one group carries its marker in the teacher field, and it is moved to the
        // subject, where the reader sees it: teacher "(ก)T1" with subject "ART" gives "(ก)ART"
        // above the name of T1. Lacking the second marker, such a line is not taken for a split
        // cell by halves().
        const auto [marker, teacher] = takeMarker(row.teacher);
        return {marker + printed(row.subject), teacherName(teacher), printed(row.room)};
    }

    QString teacherName(const QString& id) const
    {
        const QString part = printed(id);
        if (part.isEmpty())
            return {};
        // An id unknown to the roster is printed itself, so the lesson still shows who teaches it.
        return m_names.value(foldedKey(part), part);
    }

    Kind m_kind;
    QHash<QString, QString> m_names; // by the folded teacher id
};

// Searched from the end, so free periods in between count: lessons in periods 1 and 7 give 7. A
// day with nothing in it gives 0, which leaves the maximum in periodsShown() alone.
int lastUsedPeriod(const data::ReportDay& day)
{
    for (int period = data::maxPeriods; period > 0; --period)
        for (const QString& line : day[std::size_t(period - 1)])
            if (!line.isEmpty())
                return period;
    return 0;
}

// One row with an empty week for each entity of the roster, in roster order, so that those without
// lessons get a timetable too. Only teachers bring a name and area; the name of a room is looked
// up in the roster when it is needed.
std::vector<data::TimetableReportRow> rosterRows(Kind kind, const Roster& roster)
{
    std::vector<data::TimetableReportRow> rows;
    switch (kind) {
    case Kind::Class:
        for (const data::SchoolClass& schoolClass : roster.classes)
            rows.push_back({schoolClass.key, {}, {}, {}});
        break;
    case Kind::Teacher:
        for (const data::Teacher& teacher : roster.teachers)
            rows.push_back({teacher.id, teacher.name, teacher.learningArea, {}});
        break;
    case Kind::Room:
        for (const data::Room& room : roster.rooms)
            rows.push_back({room.id, {}, {}, {}});
        break;
    }
    return rows;
}

} // namespace

// The table of single slots that a kind is built from; reportTable() names the one its finished
// weeks are written to.
data::TimetableTable savedTable(Kind kind)
{
    switch (kind) {
    case Kind::Class:
        return data::TimetableTable::ByClass;
    case Kind::Teacher:
        return data::TimetableTable::ByTeacher;
    case Kind::Room:
        return data::TimetableTable::ByRoom;
    }
    return data::TimetableTable::ByClass;
}

data::ReportTable reportTable(Kind kind)
{
    switch (kind) {
    case Kind::Class:
        return data::ReportTable::ByClass;
    case Kind::Teacher:
        return data::ReportTable::ByTeacher;
    case Kind::Room:
        return data::ReportTable::ByRoom;
    }
    return data::ReportTable::ByClass;
}

Roster Roster::read(data::Database& db)
{
    return {data::readClasses(db), data::readTeachers(db), data::readRooms(db)};
}

// The result points into the roster's own vector: it is good only while the roster lives and its
// teachers are not changed, and is null when no id matches.
const data::Teacher* Roster::teacher(const QString& id) const
{
    for (const data::Teacher& t : teachers)
        if (data::sameKey(t.id, id))
            return &t;
    return nullptr;
}

const data::Room* Roster::room(const QString& id) const
{
    for (const data::Room& r : rooms)
        if (data::sameKey(r.id, id))
            return &r;
    return nullptr;
}

std::vector<data::TimetableReportRow> buildReportRows(Kind kind, const std::vector<data::TimetableRow>& saved,
                                                      const Roster& roster)
{
    std::vector<data::TimetableReportRow> rows = rosterRows(kind, roster);
    // Holds positions and not pointers, because rows may grow in the loop below and move its
    // elements.
    QHash<QString, std::size_t> rowOf;
    for (std::size_t i = 0; i < rows.size(); ++i)
        rowOf.insert(foldedKey(rows[i].key), i);

    const LineMaker linesOf(kind, roster);
    const data::TimetableTable table = savedTable(kind);
    for (const data::TimetableRow& slot : saved) {
        // Checked before the week is indexed with day and period less one; a slot outside the grid
        // has no cell and is passed over.
        if (slot.day < 1 || slot.day > data::weekDays || slot.period < 1 || slot.period > data::maxPeriods)
            continue;
        const QString& owner = data::ownerOf(table, slot);
        auto found = rowOf.constFind(foldedKey(owner));
        if (found == rowOf.constEnd()) {
            // Lessons of an owner the roster does not know are kept, in a row at the end that has
            // only a key. Its position is recorded at once, so the owner's next slots join the
            // same row.
            rows.push_back({owner, {}, {}, {}});
            found = rowOf.insert(foldedKey(owner), rows.size() - 1);
        }
        // One cell holds one slot: if two share owner, day and period, the later one in the saved
        // order replaces the earlier.
        rows[*found].week[slot.day - 1][slot.period - 1] = linesOf(slot);
    }
    return rows;
}

Rebuilt rebuildReportTable(data::Database& db, Kind kind)
{
    // Opened before the first read, so that the slots, the roster and the table written from them
    // belong to one transaction.
    data::Transaction transaction(db);
    const std::vector<data::TimetableRow> saved = data::readTimetable(db, savedTable(kind));
    // Whether anything was saved has to be told separately, since the roster gives rows even for
    // an empty timetable.
    Rebuilt rebuilt{{}, !saved.empty(), Roster::read(db)};
    rebuilt.rows = buildReportRows(kind, saved, rebuilt.roster);
    data::writeReportTable(db, reportTable(kind), rebuilt.rows);
    transaction.commit();
    return rebuilt;
}

void newtable(data::Database& db)
{
    rebuildReportTable(db, Kind::Teacher);
}

// Takes "(ก)MATH,(ข)ART" apart: the cut is at 7, so the first half is the 4 characters from 3 and
// the second starts at 7 + 4 = 11. The comma counts only together with group B's marker, so
// another comma within a subject or name does not split the line.
std::optional<Halves> halves(const QString& line)
{
    const QString between = QLatin1Char(',') + groupB;
    const qsizetype cut = line.indexOf(between);
    if (!line.startsWith(groupA) || cut < 0)
        return std::nullopt;
    return Halves{line.mid(groupA.size(), cut - groupA.size()), line.mid(cut + between.size())};
}

int schoolPeriods(const QVariant& periodsPerDay)
{
    return data::periodsPerDayOf(periodsPerDay).value_or(8);
}

// The school's number is a minimum: with 8 periods a day, a lesson in the 9th widens the sheet to
// 9, so that no lesson is cut off.
int periodsShown(int schoolPeriods, const data::ReportWeek& week)
{
    int periods = schoolPeriods;
    for (const data::ReportDay& day : week)
        periods = std::max(periods, lastUsedPeriod(day));
    return periods;
}

int periodsShown(int schoolPeriods, const std::vector<data::TeacherDayRow>& days)
{
    int periods = schoolPeriods;
    for (const data::TeacherDayRow& day : days)
        periods = std::max(periods, lastUsedPeriod(day.periods));
    return periods;
}

// The last test is needed because a split cell may have its second and third lines empty as well,
// and must still be drawn as halves.
bool isPlainText(const data::ReportLines& lines)
{
    return !lines[0].isEmpty() && lines[1].isEmpty() && lines[2].isEmpty() && !halves(lines[0]);
}

// The cells run day by day: with 8 periods, day 2 period 3 is at 8 + 2 = 10. The number of periods
// must not exceed what a ReportDay holds, as it is added to the iterator unchecked.
std::vector<data::ReportLines> weekCells(const data::ReportWeek& week, int periods)
{
    std::vector<data::ReportLines> cells;
    for (const data::ReportDay& day : week)
        cells.insert(cells.end(), day.begin(), day.begin() + periods);
    return cells;
}

std::vector<DayRun> dayRuns(const data::ReportWeek& week, int periods)
{
    std::vector<DayRun> runs;
    for (int period = 1; period <= std::min(periods, data::maxPeriods); ++period) {
        int day = 1;
        while (day <= data::weekDays) {
            const data::ReportLines& lines = week[day - 1][period - 1];
            int last = day;
            // Only plain text is joined; equal lessons on neighbouring days stay separate cells.
            // As last counts from 1, week[last] is the day after it. The same text on days 1 to 3
            // moves last from 1 to 3 and gives the run {period, 1, 3}, and the search goes on at
            // day 4.
            if (isPlainText(lines))
                while (last < data::weekDays && week[last][period - 1] == lines)
                    ++last;
            // A text on a single day makes no run, so each run covers at least two days.
            if (last > day)
                runs.push_back({period, day, last - day + 1});
            day = last + 1;
        }
    }
    return runs;
}

SheetFrame SheetFrame::read(data::Database& db, const QString& schoolHeading)
{
    const auto school = data::readSchool(db);
    const QString term = termLine(data::readAcademicYear(db));
    return {schoolHeading, term, schoolPeriods(school ? school->periodsPerDay : QVariant()), data::readPeriodTimes(db)};
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Class:
        return QStringLiteral("ชั้นเรียน");
    case Kind::Teacher:
        return QStringLiteral("อาจารย์");
    case Kind::Room:
        return QStringLiteral("ห้อง");
    }
    return {};
}

QString entityCaption(Kind kind, const data::TimetableReportRow& row, const Roster& roster)
{
    switch (kind) {
    case Kind::Class:
        return row.key;
    case Kind::Teacher:
        return row.name.isEmpty() ? row.key : data::marker::teacherItem(row.key, row.name);
    case Kind::Room:
        // The name comes from the roster because the rows built for rooms have none; a room that
        // is unknown or unnamed shows its key.
        if (const data::Room* room = roster.room(row.key); room && !room->name.isEmpty())
            return data::marker::teacherItem(row.key, room->name);
        return row.key;
    }
    return row.key;
}

WeekSheet weekSheet(Kind kind, const data::TimetableReportRow& row, const Roster& roster, const SheetFrame& frame)
{
    WeekSheet sheet{frame.schoolHeading, {}, frame.term, periodsShown(frame.periods, row.week), frame.times, row.week};
    switch (kind) {
    case Kind::Class:
        sheet.title = QStringLiteral("ตารางเรียน  ชั้น ") + row.key;
        break;
    case Kind::Teacher:
        sheet.title = QStringLiteral("ตารางสอน  ") + (row.name.isEmpty() ? row.key : row.name);
        if (!row.learningArea.isEmpty())
            sheet.title += QStringLiteral("   กลุ่มสาระการเรียนรู้") + row.learningArea;
        break;
    case Kind::Room: {
        // May be null, as a report row can belong to a room that the roster lacks; the title then
        // has the key alone in place of "name (key)".
        const data::Room* room = roster.room(row.key);
        sheet.title =
            QStringLiteral("ตารางการใช้ห้อง  ") +
            (room && !room->name.isEmpty() ? room->name + QStringLiteral(" (") + row.key + QLatin1Char(')') : row.key);
        break;
    }
    }
    return sheet;
}

QString termLine(const data::AcademicYear& year)
{
    return QStringLiteral("ภาคเรียนที่ ") + year.term.toString() + QStringLiteral("  ปีการศึกษา ") + year.year.toString();
}

QString periodTime(const data::PeriodTimes& times, int period)
{
    // A period ends where the next begins, so the last possible period has no end to show and gets
    // no time. With "08:30" and "09:20" as the first two entries, period 1 reads "08:30 - 09:20".
    if (period < 1 || period >= data::maxPeriods)
        return {};
    const QString& start = times[period - 1];
    const QString& end = times[period];
    // Only when both are empty is there no time at all; periodHead() then shows the number alone.
    // With one of them known, the dash stays to tell which end it is.
    if (start.isEmpty() && end.isEmpty())
        return {};
    return start + QStringLiteral(" - ") + end;
}

QString dayName(int day)
{
    static const QString names[] = {QStringLiteral("จันทร์"), QStringLiteral("อังคาร"), QStringLiteral("พุธ"),
                                    QStringLiteral("พฤหัสบดี"), QStringLiteral("ศุกร์")};
    // Any other number gives an empty name. The array must have at least weekDays entries for this
    // check to guard it.
    return day >= 1 && day <= data::weekDays ? names[day - 1] : QString();
}

} // namespace views
