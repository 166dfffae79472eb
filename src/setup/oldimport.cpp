#include "setup/oldimport.h"

#include "data/assignments.h"
#include "data/importrows.h"
#include "data/keys.h"
#include "data/markers.h"
#include "setup/oldtimetable.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace setup::oldimport {

namespace {

constexpr int namedRefusals = 5; // refused rows named in the report; the rest are counted

QStringList fields(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromUtf8(name);
    return list;
}

const QStringList timetableFields = fields({"lab", "day", "kab", "Sub", "hong", "teacher"});

/// The fields that count periods or credits. The old file did not guard them; a negative count is a value no
/// live field takes, and would have the arranging place a negative number of periods.
const QStringList countFields = fields({"unit", "hweek", "help", "maxh", "จำนวนคาบ", "kabin"});

bool isNegativeCount(const QString& field, const QVariant& value)
{
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    return isNumber && number < 0 && countFields.contains(field);
}

/// The keys of the old file's classes, teachers, subjects, rooms and activities that the data windows would
/// refuse, folded as the file compares keys. Lists and split cells name them among others.
struct RefusedKeys {
    QStringList classes, teachers, subjects, rooms, activities;
};

bool isUnsafe(const QString& key, data::KeyKind kind = data::KeyKind::Record)
{
    return data::refusedSeparator(key, kind).has_value();
}

/// Whether the text, read as a list joined by "," (the classes of an activity, the halves of a split cell),
/// names one of the keys.
bool names(const QString& text, const QStringList& keys)
{
    const QString list = QLatin1Char(',') + data::foldedKey(data::marker::withoutHalfMarks(text)) + QLatin1Char(',');
    return std::any_of(keys.begin(), keys.end(),
                       [&](const QString& key) { return list.contains(QLatin1Char(',') + key + QLatin1Char(',')); });
}

/// A list of classes joined by ",": no class in it may hold "|", nor be a class refused.
bool isUnsafeClassList(const QString& list, const RefusedKeys& refused)
{
    return list.contains(QLatin1Char('|')) || names(list, refused.classes);
}

RefusedKeys refusedKeys(const std::array<std::optional<OldTable>, stepCount>& tables)
{
    RefusedKeys refused;
    const auto collect = [&](int step, const char* field, QStringList& keys, data::KeyKind kind) {
        const int column = tables[step] ? tables[step]->column(QString::fromUtf8(field)) : -1;
        if (column < 0)
            return;
        for (const data::Row& row : tables[step]->rows)
            if (const QString key = row.value(column).toString(); isUnsafe(key, kind))
                keys << data::foldedKey(key);
    };
    collect(0, "ชั้น", refused.classes, data::KeyKind::Record);
    collect(1, "idLAB", refused.rooms, data::KeyKind::Record);
    collect(2, "idsubject", refused.subjects, data::KeyKind::Record);
    collect(3, "idtea", refused.teachers, data::KeyKind::Record);
    collect(4, "กิจกรรม", refused.activities, data::KeyKind::Activity);
    return refused;
}

/// Whether a saved-timetable row would break its cells: a text holding "|", a class or owner holding ",", or
/// a refused key among those it names.
bool isUnsafeTimetableRow(data::TimetableTable table, const data::TimetableRow& row, const RefusedKeys& refused)
{
    for (const QString* text : {&row.classKey, &row.teacher, &row.subject, &row.room})
        if (text->contains(QLatin1Char('|')))
            return true;
    return row.classKey.contains(QLatin1Char(',')) || data::ownerOf(table, row).contains(QLatin1Char(',')) ||
           names(row.classKey, refused.classes) || names(row.teacher, refused.teachers) ||
           names(row.subject, refused.subjects) || names(row.subject, refused.activities) ||
           names(row.room, refused.rooms);
}

/// The fields of a step that the old table holds, each with its column there.
struct FieldSources {
    QStringList fields;
    QList<int> columns;
};

/// The step's fields that the old table holds; those it lacks keep the live defaults and are told in
/// `missingFields`.
FieldSources fieldsTaken(const Step& step, const OldTable& old, QStringList& missingFields)
{
    FieldSources sources;
    for (const QString& field : step.fields) {
        if (const int column = old.column(field); column >= 0) {
            sources.fields << field;
            sources.columns << column;
        } else {
            missingFields << field;
        }
    }
    return sources;
}

/// One row as the import appends it: live fields and their values.
class NewRow {
public:
    NewRow(const FieldSources& sources, const data::Row& oldRow) : m_columns(sources.fields)
    {
        for (const int column : sources.columns)
            m_values << oldRow.value(column);
    }

    bool has(const QString& field) const { return m_columns.contains(field); }
    bool has(const char* field) const { return has(QString::fromUtf8(field)); }
    QVariant value(const QString& field) const { return m_values.value(m_columns.indexOf(field)); }
    QVariant value(const char* field) const { return value(QString::fromUtf8(field)); }
    QString text(const char* field) const { return value(field).toString(); }
    data::Values values(const QStringList& fields) const
    {
        data::Values chosen;
        for (const QString& field : fields)
            chosen << value(field);
        return chosen;
    }
    const QStringList& columns() const { return m_columns; }
    const data::Values& values() const { return m_values; }

    /// Sets the field, which the row gains when the old table lacks it.
    void set(const QString& field, const QVariant& value)
    {
        if (const int at = m_columns.indexOf(field); at >= 0) {
            m_values[at] = value;
            return;
        }
        m_columns << field;
        m_values << value;
    }

    /// Leaves the negative counts to the live defaults, as a value the live field refuses is; how many.
    int leaveOutNegativeCounts()
    {
        int leftOut = 0;
        for (qsizetype i = m_columns.size() - 1; i >= 0; --i)
            if (isNegativeCount(m_columns[i], m_values[i])) {
                m_columns.removeAt(i);
                m_values.removeAt(i);
                ++leftOut;
            }
        return leftOut;
    }

private:
    QStringList m_columns;
    data::Values m_values;
};

/// A row of kabforuse with `ac` 0 assigns a subject to one class; any other is an activity row, whose `hong`
/// lists classes and whose `sub` names an activity.
bool isSubjectRow(const NewRow& row)
{
    return !row.has("ac") || (!row.value("ac").isNull() && row.value("ac").toInt() == 0);
}

/// Whether a row of a step other than the saved timetable is, or names, a key that the data windows refuse.
bool namesUnsafeKey(const QString& table, const NewRow& row, const RefusedKeys& refused)
{
    using data::KeyKind;
    if (table == QLatin1String("class"))
        return isUnsafe(row.text("ชั้น"));
    if (table == QLatin1String("lab"))
        return isUnsafe(row.text("idLAB"));
    if (table == QLatin1String("subject"))
        return isUnsafe(row.text("idsubject"));
    if (table == QLatin1String("teacher"))
        return isUnsafe(row.text("idtea"));
    if (table == QLatin1String("Union"))
        return isUnsafe(row.text("กิจกรรม"), KeyKind::Activity) || isUnsafeClassList(row.text("ชั้น"), refused);
    if (table == QLatin1String("subunion"))
        return isUnsafe(row.text("idtea")) || isUnsafe(row.text("idunion"), KeyKind::Activity) ||
               isUnsafe(row.text("idLAB"));
    if (table == QLatin1String("kabforuse")) {
        if (isUnsafe(row.text("tea")) || isUnsafe(row.text("lab")))
            return true;
        if (isSubjectRow(row))
            return isUnsafe(row.text("hong")) || isUnsafe(row.text("Sub"));
        return isUnsafeClassList(row.text("hong"), refused) || isUnsafe(row.text("Sub"), KeyKind::Activity);
    }
    return false;
}

/// The fields of a row that, when all equal, make it the same row as one the live table holds, for the tables
/// whose rows no key tells apart: every staffing row, and an activity row but for its count.
std::optional<QStringList> identity(const QString& table, const NewRow& row)
{
    if (table == QLatin1String("subunion"))
        return row.columns();
    if (table == QLatin1String("kabforuse") && !isSubjectRow(row)) {
        QStringList fields = row.columns();
        fields.removeAll(QStringLiteral("kabin"));
        return fields;
    }
    return std::nullopt;
}

/// The counts of a subject assignment.
struct Counts {
    int toPlace = 0; // kab
    int placed = 0;  // kabin
};

/// What the copy of one step goes by besides the rows themselves.
struct StepContext {
    const QStringList& oldRoomIds;
    const RefusedKeys& refused;
    const AssignedSubjects& assigned;
    const PeriodsAWeek* periodsAWeek = nullptr;                          // once the subjects are copied
    const TimetablePlan* timetable = nullptr;                            // once planned
    const std::vector<std::optional<Refusal>>* timetableFates = nullptr; // for the saved-timetable steps
};

/// The old file's counts told its own timetable, of which the import may refuse rows; so an imported subject
/// assignment counts as placed the periods of its lesson that the saved tables hold once the import is done,
/// and as still to place the rest of its subject's periods a week. Nothing for a row that keeps the old
/// counts: an activity, or one whose class or subject the live file does not know (a half of a class among
/// them).
std::optional<Counts> importedCounts(data::Database& live, const NewRow& row, const StepContext& context)
{
    if (!context.timetable || !isSubjectRow(row) || !data::storedClassKey(live, row.text("hong")))
        return std::nullopt;
    const auto week = context.periodsAWeek->constFind(data::foldedKey(row.text("Sub")));
    if (week == context.periodsAWeek->constEnd())
        return std::nullopt;
    const int placed = context.timetable->periodsOf(row.text("hong"), row.text("tea"), row.text("Sub"));
    return Counts{std::max(0, *week - placed), placed};
}

/// The row that the step appends for an old row: the class's home room by the rule, a subject assignment's
/// counts the import's own, and no negative count. `leftOut` tells the old values left to the live defaults.
NewRow rowToAppend(data::Database& live, const Step& step, const FieldSources& sources, const data::Row& oldRow,
                   const StepContext& context, int& leftOut)
{
    NewRow row(sources, oldRow);
    const QString homeRoomField = QStringLiteral("ห้องเรียน");
    if (step.table == QLatin1String("class") && row.has(homeRoomField))
        row.set(homeRoomField, homeRoom(row.value(homeRoomField), context.oldRoomIds));
    if (step.table == QLatin1String("kabforuse"))
        if (const auto counts = importedCounts(live, row, context)) {
            row.set(QStringLiteral("kab"), counts->toPlace);
            row.set(QStringLiteral("kabin"), counts->placed);
        }
    leftOut = row.leaveOutNegativeCounts();
    return row;
}

/// Why the row may not be appended, or nothing; a row that the live table then refuses is a duplicate.
std::optional<Refusal> refusalBeforeAppending(data::Database& live, const Step& step, const NewRow& row,
                                              size_t rowIndex, const StepContext& context)
{
    if (context.timetableFates)
        return (*context.timetableFates)[rowIndex];
    if (namesUnsafeKey(step.table, row, context.refused))
        return Refusal::UnsafeKey;
    // The live assignment counts the periods it places; one for the same periods would count them twice.
    if (step.table == QLatin1String("kabforuse") && isSubjectRow(row) &&
        context.assigned.overlaps(row.text("hong"), row.text("Sub")))
        return Refusal::Assigned;
    if (const auto fields = identity(step.table, row);
        fields && data::holdsRow(live, step.table, *fields, row.values(*fields)))
        return Refusal::Duplicate;
    return std::nullopt;
}

/// Counts a refused row under its reason, and names it by the step's naming fields while few are named.
void noteRefusal(StepOutcome& outcome, Refusal why, const Step& step, const NewRow& row)
{
    Refused& refused = outcome.refusals[size_t(why)];
    if (refused.count++ >= namedRefusals)
        return;
    QStringList parts;
    for (const int field : step.naming)
        parts << row.value(step.fields[field]).toString();
    refused.names << parts.join(QLatin1Char(' ')).trimmed();
}

void copyStep(data::Database& live, const Step& step, const OldTable& old, const StepContext& context,
              StepOutcome& outcome, const std::function<void()>& rowDone)
{
    const FieldSources sources = fieldsTaken(step, old, outcome.missingFields);
    for (size_t rowIndex = 0; rowIndex < old.rows.size(); ++rowIndex) {
        int leftOut = 0;
        const NewRow row = rowToAppend(live, step, sources, old.rows[rowIndex], context, leftOut);
        std::optional<Refusal> refusal = refusalBeforeAppending(live, step, row, rowIndex, context);
        if (!refusal) {
            const data::Appended appended = data::appendRow(live, step.table, row.columns(), row.values());
            if (appended.added) {
                ++outcome.added;
                outcome.dropped += int(appended.dropped.size()) + leftOut;
            } else {
                refusal = Refusal::Duplicate;
            }
        }
        if (refusal)
            noteRefusal(outcome, *refusal, step, row);
        if (rowDone)
            rowDone();
    }
}

/// The saved-timetable table that a step copies into, or nothing for a step of another table.
std::optional<data::TimetableTable> timetableOf(const Step& step)
{
    for (const data::TimetableTable table : data::timetableTables)
        if (step.table == data::tableName(table))
            return table;
    return std::nullopt;
}

/// The old rows of a saved-timetable table as the live table would hold them; a field the old table lacks
/// reads as empty.
std::vector<data::TimetableRow> timetableRowsOf(const OldTable& old)
{
    const auto column = [&](const char* name) { return old.column(QString::fromUtf8(name)); };
    const int classKey = column("hong"), teacher = column("teacher"), subject = column("Sub"), room = column("lab"),
              day = column("day"), period = column("kab");
    std::vector<data::TimetableRow> rows;
    for (const data::Row& row : old.rows)
        rows.push_back({row.value(classKey).toString(), row.value(teacher).toString(), row.value(subject).toString(),
                        row.value(room).toString(), row.value(day).toInt(), row.value(period).toInt()});
    return rows;
}

/// The old file's tables, one for each step; a table missing or unreadable is told in the report. Throws
/// OldFileError when none can be read.
std::array<std::optional<OldTable>, stepCount> readOldTables(OldFile& old, Report& report)
{
    std::array<std::optional<OldTable>, stepCount> tables;
    QString firstProblem;
    for (int i = 0; i < stepCount; ++i) {
        try {
            tables[i] = old.table(steps()[i].table);
            report.steps[i].missing = !tables[i];
        } catch (const OldFileError& error) {
            report.steps[i].unreadable = error.userMessage();
            if (firstProblem.isEmpty())
                firstProblem = error.userMessage();
        }
    }
    if (std::none_of(tables.begin(), tables.end(), [](const auto& table) { return table.has_value(); }))
        throw OldFileError(firstProblem.isEmpty()
                               ? QStringLiteral("แฟ้ม %1 ไม่มีตารางข้อมูลของโปรแกรมเดิมเลย").arg(oldFileName)
                               : firstProblem);
    return tables;
}

/// The ids of the old file's rooms that the home-room rule looks up: not the live ones, and none the import
/// refuses.
QStringList homeRoomIds(const std::optional<OldTable>& rooms)
{
    QStringList ids;
    const int id = rooms ? rooms->column(QStringLiteral("idLAB")) : -1;
    if (id < 0)
        return ids;
    for (const data::Row& room : rooms->rows)
        if (!isUnsafe(room.value(id).toString()))
            ids << room.value(id).toString();
    return ids;
}

AssignedSubjects liveAssignedSubjects(data::Database& live)
{
    AssignedSubjects assigned;
    for (const data::Assignment& assignment : data::readAssignments(live))
        if (!assignment.isActivity)
            assigned.add(assignment.classKey, assignment.subject, assignment.teacher);
    return assigned;
}

PeriodsAWeek livePeriodsAWeek(data::Database& live)
{
    PeriodsAWeek periods;
    for (const data::Subject& subject : data::readSubjects(live))
        periods.insert(data::foldedKey(subject.id), subject.periodsPerWeek);
    return periods;
}

/// The step that copies the assignments, whose counts tell the saved timetable.
int assignmentStep()
{
    static const int step = int(std::find_if(steps().begin(), steps().end(),
                                             [](const Step& s) { return s.table == QLatin1String("kabforuse"); }) -
                                steps().begin());
    return step;
}

/// The subject assignments that the step of the assignments adds: the first of each class and subject that it
/// does not refuse.
AssignedSubjects assignmentsToCome(data::Database& live, const std::optional<OldTable>& old, const StepContext& context)
{
    AssignedSubjects coming;
    if (!old)
        return coming;
    const Step& step = steps()[assignmentStep()];
    QStringList missingFields;
    const FieldSources sources = fieldsTaken(step, *old, missingFields);
    for (size_t i = 0; i < old->rows.size(); ++i) {
        int leftOut = 0;
        const NewRow row = rowToAppend(live, step, sources, old->rows[i], context, leftOut);
        if (isSubjectRow(row) && !coming.holds(row.text("hong"), row.text("Sub")) &&
            !refusalBeforeAppending(live, step, row, i, context))
            coming.add(row.text("hong"), row.text("Sub"), row.text("tea"));
    }
    return coming;
}

/// Decides the old saved timetable as a whole, against the live one, before any of it is copied.
TimetablePlan planImportedTimetable(data::Database& live, const std::array<std::optional<OldTable>, stepCount>& tables,
                                    const PlanRules& rules)
{
    TimetableRows liveTimetable, oldTimetable;
    for (const data::TimetableTable table : data::timetableTables)
        liveTimetable[size_t(table)] = data::readTimetable(live, table);
    for (int i = 0; i < stepCount; ++i)
        if (const auto table = timetableOf(steps()[i]); table && tables[i])
            oldTimetable[size_t(*table)] = timetableRowsOf(*tables[i]);
    return planTimetable(liveTimetable, oldTimetable, rules);
}

} // namespace

const std::array<Step, stepCount>& steps()
{
    static const std::array<Step, stepCount> all = {{
        {QStringLiteral("class"),
         QStringLiteral("ชั้นเรียน"),
         fields({"ชั้น", "แผนก", "ห้องเรียน", "อาจารย์ที่ปรึกษา"}),
         {0},
         QStringLiteral("คัดลอกข้อมูลชั้นเรียน เรียบร้อย")},
        {QStringLiteral("lab"),
         QStringLiteral("ห้องปฏิบัติการ"),
         fields({"idLAB", "namelab", "Type", "locate", "comment"}),
         {0, 1},
         QStringLiteral("คัดลอกข้อมูลห้องปฏิบัติการ เรียบร้อย")},
        {QStringLiteral("subject"),
         QStringLiteral("รายวิชา"),
         fields({"idsubject", "name_sub", "unit", "hweek", "help", "stype"}),
         {0, 1},
         QStringLiteral("คัดลอกข้อมูลรายวิชา  รียบร้อย")},
        {QStringLiteral("teacher"),
         QStringLiteral("อาจารย์"),
         fields({"idtea", "nametea", "groupp", "pos", "Level", "maxh"}),
         {0, 1},
         QStringLiteral("คัดลอกข้อมูลอาจารย์ เรียบร้อย")},
        {QStringLiteral("Union"),
         QStringLiteral("กิจกรรม"),
         fields({"กิจกรรม", "ชั้น", "วัน", "คาบ", "จำนวนคาบ"}),
         {0},
         QStringLiteral("คัดลอกข้อมูลกิจกรรม   เรียบร้อย")},
        {QStringLiteral("subunion"),
         QStringLiteral("ครูในกิจกรรม"),
         fields({"idtea", "idunion", "idLAB"}),
         {0, 1},
         QStringLiteral("คัดลอกข้อมูลจัดครูเข้ากิจกรรม  เรียบร้อย")},
        // The old counts stay only on a row that is no subject assignment; the import tells a subject
        // assignment's counts from the saved timetable it leaves.
        {QStringLiteral("kabforuse"),
         QStringLiteral("แบบจัดครูเข้าสอน"),
         fields({"hong", "tea", "lab", "Sub", "kabin", "ac"}),
         {0, 3},
         QStringLiteral("คัดลอกข้อมูลแบบจัดครูเข้าสอน  เรียบร้อย")},
        {QStringLiteral("tablelab"),
         QStringLiteral("ตารางห้องปฏิบัติการ"),
         timetableFields,
         {0, 1, 2},
         QStringLiteral("คัดลอกข้อมูลตารางห้องปฏิบัติการ เรียบร้อย")},
        {QStringLiteral("tableroom"),
         QStringLiteral("ตารางชั้นเรียน"),
         timetableFields,
         {4, 1, 2},
         QStringLiteral("คัดลอกข้อมูลห้องสอนห้องเรียน เรียบร้อย")},
        {QStringLiteral("tableteacher"),
         QStringLiteral("ตารางสอนอาจารย์"),
         timetableFields,
         {5, 1, 2},
         QStringLiteral("คัดลอกข้อมูลตารางสอน อาจารย์  เรียบร้อย")},
    }};
    return all;
}

int StepOutcome::refused() const
{
    int count = 0;
    for (const Refused& refused : refusals)
        count += refused.count;
    return count;
}

bool StepOutcome::whole() const
{
    return !missing && unreadable.isEmpty() && refused() == 0 && dropped == 0 && missingFields.isEmpty();
}

bool Report::whole() const
{
    return std::all_of(steps.begin(), steps.end(), [](const StepOutcome& step) { return step.whole(); });
}

QString progressLine(int step, const StepOutcome& outcome)
{
    if (outcome.whole())
        return steps()[step].doneLine;
    QStringList parts;
    if (outcome.refused() > 0)
        parts << QStringLiteral("ไม่ได้คัดลอก %1 แถว").arg(outcome.refused());
    if (outcome.missing)
        parts << QStringLiteral("ไม่มีตารางนี้ในแฟ้มเดิม");
    if (!outcome.unreadable.isEmpty())
        parts << QStringLiteral("อ่านตารางนี้ไม่ได้");
    if (!outcome.missingFields.isEmpty())
        parts << QStringLiteral("ไม่มีช่อง %1").arg(outcome.missingFields.join(QStringLiteral(", ")));
    if (outcome.dropped > 0)
        parts << QStringLiteral("ค่าที่เก็บไม่ได้ %1 ค่า").arg(outcome.dropped);
    return QStringLiteral("คัดลอกข้อมูล%1 ไม่ครบ: %2").arg(steps()[step].title, parts.join(QStringLiteral(", ")));
}

QString closingLine(const Report& report)
{
    return report.whole() ? finishedLine : unfinishedLine;
}

QString Report::gaps() const
{
    static const QString reasons[refusalCount] = {
        QStringLiteral("ซ้ำกับที่มีอยู่หรือไม่มีรหัส"),                        // Duplicate
        QStringLiteral("รหัสมีเครื่องหมาย | หรือ , ซึ่งใช้ในตารางสอนไม่ได้"), // UnsafeKey
        QStringLiteral("คาบนั้นมีข้อมูลอยู่แล้ว"),                          // SlotTaken
        QStringLiteral("ชั้นนั้นมีวิชานั้นอยู่แล้วในแฟ้มนี้"),                    // Assigned
        QStringLiteral("ไม่ตรงกับตารางด้านอื่น"),                        // Unmatched
        QStringLiteral("เกินจำนวนคาบต่อสัปดาห์ของวิชานั้น"),               // Surplus
        QStringLiteral("ไม่ตรงกับครูที่จัดให้สอนวิชานั้นในชั้นนั้น"),             // NotAssigned
    };
    QStringList lines;
    for (int i = 0; i < stepCount; ++i) {
        const StepOutcome& step = steps[i];
        QStringList parts;
        if (step.missing)
            parts << QStringLiteral("ไม่มีตารางนี้ในแฟ้มเดิม");
        if (!step.unreadable.isEmpty())
            parts << step.unreadable + QStringLiteral(" จึงไม่ได้คัดลอก");
        if (!step.missingFields.isEmpty())
            parts << QStringLiteral("ไม่มีช่อง %1 ในแฟ้มเดิม").arg(step.missingFields.join(QStringLiteral(", ")));
        for (int why = 0; why < refusalCount; ++why) {
            const Refused& refused = step.refusals[size_t(why)];
            if (refused.count == 0)
                continue;
            QString names = refused.names.join(QStringLiteral(", "));
            if (refused.count > refused.names.size())
                names += QStringLiteral(" และอีก %1 แถว").arg(refused.count - refused.names.size());
            parts << QStringLiteral("ไม่ได้คัดลอก %1 แถว เพราะ%2 (%3)").arg(refused.count).arg(reasons[why], names);
        }
        if (step.dropped > 0)
            parts << QStringLiteral("ค่าที่เก็บไม่ได้ %1 ค่า (เช่น ยาวเกิน หรือจำนวนติดลบ) ใช้ค่าตั้งต้นแทน").arg(step.dropped);
        if (!parts.isEmpty())
            lines << QStringLiteral("- %1 (%2): %3")
                         .arg(oldimport::steps()[i].title, oldimport::steps()[i].table,
                              parts.join(QStringLiteral("; ")));
    }
    if (lines.isEmpty())
        return {};
    return QStringLiteral("คัดลอกข้อมูลได้ไม่ครบ ดังนี้\n") + lines.join(QLatin1Char('\n'));
}

QString findOldFile(const QString& folder)
{
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(oldFileName)).isFile())
        return dir.filePath(oldFileName);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (name.compare(oldFileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

QVariant homeRoom(const QVariant& oldValue, const QStringList& oldRoomIds)
{
    const QString value = oldValue.toString();
    if (value == data::marker::none)
        return data::marker::none;
    const bool known = !value.isEmpty() && std::any_of(oldRoomIds.begin(), oldRoomIds.end(),
                                                       [&](const QString& id) { return data::sameKey(id, value); });
    return known ? oldValue : QVariant(data::marker::none);
}

Report run(data::Database& live, OldFile& old, const std::function<void(int, const StepOutcome&)>& stepDone,
           const std::function<void()>& rowDone)
{
    Report report;
    const auto tables = readOldTables(old, report);
    const RefusedKeys refused = refusedKeys(tables);
    const QStringList oldRoomIds = homeRoomIds(tables[1]);

    data::Transaction transaction(live);
    const AssignedSubjects assigned = liveAssignedSubjects(live); // before the import adds its own
    const auto copy = [&](int step, const StepContext& context) {
        if (tables[step])
            copyStep(live, steps()[step], *tables[step], context, report.steps[step], rowDone);
        if (stepDone)
            stepDone(step, report.steps[step]);
    };
    // The master data first: the saved timetable is then decided by the subjects copied, and the assignments
    // that come after it count what it keeps.
    for (int step = 0; step < assignmentStep(); ++step)
        copy(step, StepContext{oldRoomIds, refused, assigned});
    const PeriodsAWeek periodsAWeek = livePeriodsAWeek(live);
    const UnsafeRow isUnsafe = [&](data::TimetableTable table, const data::TimetableRow& row) {
        return isUnsafeTimetableRow(table, row, refused);
    };
    const AssignedSubjects imported =
        assignmentsToCome(live, tables[assignmentStep()], StepContext{oldRoomIds, refused, assigned});
    const TimetablePlan plan =
        planImportedTimetable(live, tables, PlanRules{isUnsafe, assigned, imported, periodsAWeek});
    for (int step = assignmentStep(); step < stepCount; ++step) {
        const auto table = timetableOf(steps()[step]);
        copy(step, StepContext{oldRoomIds, refused, assigned, &periodsAWeek, &plan,
                               table ? &plan.fates[size_t(*table)] : nullptr});
    }
    transaction.commit();
    return report;
}

} // namespace setup::oldimport
