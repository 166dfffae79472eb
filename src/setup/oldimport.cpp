#include "setup/oldimport.h"

#include "data/importrows.h"
#include "data/markers.h"
#include "setup/oldtimetable.h"

#include <QDir>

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

QString nameOf(const data::Row& values, const QList<int>& naming)
{
    QStringList parts;
    for (int field : naming)
        parts << values.value(field).toString();
    return parts.join(QLatin1Char(' ')).trimmed();
}

/// The fields of one old row that the import copies, by live field name.
class CopiedRow {
public:
    CopiedRow(const QStringList& columns, const data::Values& values) : m_columns(columns), m_values(values) {}
    bool has(const char* field) const { return m_columns.contains(QString::fromUtf8(field)); }
    QVariant value(const char* field) const { return m_values.value(m_columns.indexOf(QString::fromUtf8(field))); }
    QString text(const char* field) const { return value(field).toString(); }
    data::Values values(const QStringList& fields) const
    {
        data::Values chosen;
        for (const QString& field : fields)
            chosen << m_values.value(m_columns.indexOf(field));
        return chosen;
    }

private:
    const QStringList& m_columns;
    const data::Values& m_values;
};

/// A row of kabforuse with `ac` 0 assigns a subject to one class; any other is an activity row, whose `hong`
/// lists classes and whose `sub` names an activity.
bool isSubjectRow(const CopiedRow& row)
{
    return !row.has("ac") || (!row.value("ac").isNull() && row.value("ac").toInt() == 0);
}

/// The fields of a row that, when all equal, make it the same row as one the live table holds, for the tables
/// whose rows no key tells apart: every staffing row, and an activity row but for its count.
std::optional<QStringList> identity(const QString& table, const CopiedRow& row, const QStringList& columns)
{
    if (table == QLatin1String("subunion"))
        return columns;
    if (table == QLatin1String("kabforuse") && !isSubjectRow(row)) {
        QStringList fields = columns;
        fields.removeAll(QStringLiteral("kabin"));
        return fields;
    }
    return std::nullopt;
}

/// What the copy of one step goes by besides the rows themselves.
struct StepContext {
    const QStringList& oldRoomIds;
    const std::vector<std::optional<Refusal>>* timetableFates; // for the saved-timetable steps
};

void copyStep(data::Database& live, const Step& step, const OldTable& old, const StepContext& context,
              StepOutcome& outcome, const std::function<void()>& rowDone)
{
    QStringList present;
    QList<int> sources;
    for (const QString& field : step.fields) {
        const int column = old.column(field);
        if (column < 0) {
            outcome.missingFields << field;
        } else {
            present << field;
            sources << column;
        }
    }
    for (size_t rowIndex = 0; rowIndex < old.rows.size(); ++rowIndex) {
        const data::Row& oldRow = old.rows[rowIndex];
        // A field left out keeps the live default, as a value the live field refuses does.
        QStringList columns;
        data::Values values;
        int leftOut = 0;
        for (int i = 0; i < present.size(); ++i) {
            const QVariant value = oldRow.value(sources[i]);
            if (isNegativeCount(present[i], value)) {
                ++leftOut;
                continue;
            }
            columns << present[i];
            values << value;
        }
        if (const int homeRoomAt = columns.indexOf(QStringLiteral("ห้องเรียน"));
            homeRoomAt >= 0 && step.table == QLatin1String("class"))
            values[homeRoomAt] = homeRoom(values[homeRoomAt], context.oldRoomIds);

        const CopiedRow row(columns, values);
        std::optional<Refusal> refusal;
        if (context.timetableFates)
            refusal = (*context.timetableFates)[rowIndex];
        else if (const auto fields = identity(step.table, row, columns);
                 fields && data::holdsRow(live, step.table, *fields, row.values(*fields)))
            refusal = Refusal::Duplicate;
        if (!refusal) {
            const data::Appended appended = data::appendRow(live, step.table, columns, values);
            if (appended.added) {
                ++outcome.added;
                outcome.dropped += int(appended.dropped.size()) + leftOut;
            } else {
                refusal = Refusal::Duplicate;
            }
        }
        if (refusal) {
            Refused& refused = outcome.refusals[size_t(*refusal)];
            if (refused.count++ < namedRefusals) {
                data::Row named;
                for (const QString& field : step.fields)
                    named << (columns.contains(field) ? values[columns.indexOf(field)] : QVariant());
                refused.names << nameOf(named, step.naming);
            }
        }
        if (rowDone)
            rowDone();
    }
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
        // The periods still to place (kab) are not copied: the column's default stands.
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

bool Report::whole() const
{
    return std::all_of(steps.begin(), steps.end(), [](const StepOutcome& step) {
        return !step.missing && step.unreadable.isEmpty() && step.refused() == 0 && step.dropped == 0 &&
               step.missingFields.isEmpty();
    });
}

QString Report::gaps() const
{
    static const QString reasons[refusalCount] = {
        QStringLiteral("ซ้ำกับที่มีอยู่หรือไม่มีรหัส"),
        QStringLiteral("คาบนั้นมีข้อมูลอยู่แล้ว"),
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
    const bool known = !value.isEmpty() && std::any_of(oldRoomIds.begin(), oldRoomIds.end(), [&](const QString& id) {
        return id.compare(value, Qt::CaseInsensitive) == 0;
    });
    return known ? oldValue : QVariant(data::marker::none);
}

Report run(data::Database& live, OldFile& old, const std::function<void(int)>& stepDone,
           const std::function<void()>& rowDone)
{
    Report report;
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

    // The home-room rule looks up the old file's rooms, not the live ones.
    QStringList oldRoomIds;
    if (const auto& rooms = tables[1]) {
        const int id = rooms->column(QStringLiteral("idLAB"));
        for (const data::Row& room : rooms->rows)
            if (id >= 0)
                oldRoomIds << room.value(id).toString();
    }

    data::Transaction transaction(live);
    // The saved timetable is decided as a whole, against the live one, before any of it is copied.
    TimetableRows liveTimetable, oldTimetable;
    std::array<int, 3> timetableStep{-1, -1, -1};
    for (int i = 0; i < stepCount; ++i) {
        for (const data::TimetableTable table :
             {data::TimetableTable::ByClass, data::TimetableTable::ByTeacher, data::TimetableTable::ByRoom}) {
            if (steps()[i].table != data::tableName(table))
                continue;
            timetableStep[size_t(table)] = i;
            liveTimetable[size_t(table)] = data::readTimetable(live, table);
            if (tables[i])
                oldTimetable[size_t(table)] = timetableRowsOf(*tables[i]);
        }
    }
    const auto fates = planTimetable(liveTimetable, oldTimetable);

    for (int i = 0; i < stepCount; ++i) {
        if (tables[i]) {
            const auto table = std::find(timetableStep.begin(), timetableStep.end(), i);
            const StepContext context{
                oldRoomIds, table == timetableStep.end() ? nullptr : &fates[size_t(table - timetableStep.begin())]};
            copyStep(live, steps()[i], *tables[i], context, report.steps[i], rowDone);
        }
        if (stepDone)
            stepDone(i);
    }
    transaction.commit();
    return report;
}

} // namespace setup::oldimport
