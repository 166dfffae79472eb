#include "setup/oldimport.h"

#include "data/importrows.h"
#include "data/markers.h"

#include <QDir>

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

void copyStep(data::Database& live, const Step& step, const OldTable& old, const QStringList& oldRoomIds,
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
    for (const data::Row& oldRow : old.rows) {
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
            values[homeRoomAt] = homeRoom(values[homeRoomAt], oldRoomIds);
        const data::Appended appended = data::appendRow(live, step.table, columns, values);
        if (appended.added) {
            ++outcome.added;
            outcome.dropped += int(appended.dropped.size()) + leftOut;
        } else {
            if (outcome.refused++ < namedRefusals) {
                data::Row named;
                for (const QString& field : step.fields)
                    named << (columns.contains(field) ? values[columns.indexOf(field)] : QVariant());
                outcome.refusedNames << nameOf(named, step.naming);
            }
        }
        if (rowDone)
            rowDone();
    }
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

bool Report::whole() const
{
    return std::all_of(steps.begin(), steps.end(), [](const StepOutcome& step) {
        return !step.missing && step.unreadable.isEmpty() && step.refused == 0 && step.dropped == 0 &&
               step.missingFields.isEmpty();
    });
}

QString Report::gaps() const
{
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
        if (step.refused > 0) {
            QString names = step.refusedNames.join(QStringLiteral(", "));
            if (step.refused > step.refusedNames.size())
                names += QStringLiteral(" และอีก %1 แถว").arg(step.refused - step.refusedNames.size());
            parts << QStringLiteral("ไม่ได้คัดลอก %1 แถว เพราะซ้ำกับที่มีอยู่หรือไม่มีรหัส (%2)").arg(step.refused).arg(names);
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
    for (int i = 0; i < stepCount; ++i) {
        if (tables[i])
            copyStep(live, steps()[i], *tables[i], oldRoomIds, report.steps[i], rowDone);
        if (stepDone)
            stepDone(i);
    }
    transaction.commit();
    return report;
}

} // namespace setup::oldimport
