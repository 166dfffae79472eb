/*
 * Builds five tabular reports and opens each in a preview. A report pairs a fixed Layout, which
 * names the record fields to print, with records read from the session's database, and
 * makeReport() turns the two into bands. The two reports that take a list of keys pass their
 * records through onlyFor() first, and that also decides the order of their groups. The show
 * functions hand makeAndShowReport() a lambda, so nothing is read from the database before that
 * call.
 */
#include "reports/assignmentreports.h"

#include "data/activities.h"
#include "data/periodreports.h"

#include <QHash>

#include <functional>

namespace reports {

namespace {

/// Lets a long list of class keys wrap after a comma rather than inside a key: a zero-width space follows each
/// comma of the field.
data::Records breakableLists(data::Records records, const QString& field)
{
    // Records without the field go back unchanged; a negative column must never index a row.
    const int column = records.indexOf(field);
    if (column < 0)
        return records;
    // The records are a copy of the caller's, so the cells can be rewritten in place. "1/1,1/2"
    // gains an invisible break point after its comma, while a value without commas keeps its text.
    for (data::Row& row : records.rows)
        row[column] = row[column].toString().replace(QLatin1Char(','), QStringLiteral(",\u200b"));
    return records;
}

} // namespace

// One group for each run of rows with the same tea and ntea, captioned with both, two spaces
// apart. The widths add up to 9.5, so the hong column gets 3.7 / 9.5, about 39% of the line. The
// total stands under kab, the last column, and its caption spans the three before it.
Layout teacherAssignmentLayout()
{
    // The code column also holds the names of activities, "คุณธรรมจริยธรรม" among them, whole on one line.
    return {.title = QStringLiteral("คำสั่งจัดครูเจ้าสอน"),
            .columns = {{QStringLiteral("sub"), QStringLiteral("รหัสวิชา"), 1.7},
                        {QStringLiteral("nsub"), QStringLiteral("ชื่อวิชา"), 2.9},
                        {QStringLiteral("hong"), QStringLiteral("ห้องเรียน"), 3.7},
                        {QStringLiteral("kab"), QStringLiteral("จำนวนคาบ"), 1.2, Align::Center}},
            .grouping = Grouping{.keys = {QStringLiteral("tea"), QStringLiteral("ntea")},
                                 .caption = QStringLiteral("%1  %2"),
                                 .totalOf = QStringLiteral("kab")}};
}

Layout teacherTotalLayout()
{
    // Without a grouping, makeReport() prints the records as one run of lines and adds no total.
    return {.title = QStringLiteral("รายงานแสดงจำนวนคาบสอนครู-อาจารย์"),
            .columns = {{QStringLiteral("tea"), QStringLiteral("รหัส"), 1.1},
                        {QStringLiteral("nametea"), QStringLiteral("ชื่อ - สกุล"), 3.2},
                        {QStringLiteral("kab"), QStringLiteral("จำนวนคาบ"), 1.1, Align::Center},
                        {QStringLiteral("group"), QStringLiteral("กลุ่มสาระการเรียนรู้"), 2.8}}};
}

Layout classTotalLayout()
{
    // Two equal shares, so each column takes half the page's width.
    return {.title = QStringLiteral("แบบสรุปคาบเรียนแต่ละชั้นเรียน"),
            .columns = {{QStringLiteral("class"), QStringLiteral("ชั้น"), 1, Align::Center},
                        {QStringLiteral("kab"), QStringLiteral("จำนวนคาบ"), 1, Align::Center}}};
}

Layout classAssignmentLayout()
{
    // The group key, class, is not a column: it shows only in the caption, where it replaces %1.
    return {.title = QStringLiteral("แบบสรุปคาบสอนชั้นเรียน"),
            .columns = {{QStringLiteral("sub"), QStringLiteral("รหัสวิชา"), 1.4},
                        {QStringLiteral("nsub"), QStringLiteral("ชื่อวิชา"), 3},
                        {QStringLiteral("ntea"), QStringLiteral("ผู้สอน"), 3},
                        {QStringLiteral("kab"), QStringLiteral("จำนวนคาบ"), 1.1, Align::Center}},
            .grouping = Grouping{.keys = {QStringLiteral("class")},
                                 .caption = QStringLiteral("ชั้น %1"),
                                 .totalOf = QStringLiteral("kab")}};
}

Layout activityListLayout()
{
    // The field names are the same Thai words as the headings, but only the first string of each
    // pair is looked up in the records.
    return {.title = QStringLiteral("รายการลงทะเบียนกิจกรรม"),
            .columns = {{QStringLiteral("กิจกรรม"), QStringLiteral("กิจกรรม"), 2},
                        {QStringLiteral("ชั้น"), QStringLiteral("ชั้น"), 5},
                        {QStringLiteral("วัน"), QStringLiteral("วัน"), 1.5},
                        {QStringLiteral("คาบ"), QStringLiteral("คาบ"), 1, Align::Center}},
            .titleInReportHeader = true};
}

data::Records onlyFor(const data::Records& records, const QString& field, const QStringList& keys)
{
    // Row pointers gathered by folded key, so the records are scanned once however many keys are
    // asked for. They point into `records`, which must stay unchanged until the rows are copied
    // out below.
    QHash<QString, std::vector<const data::Row*>> rowsOf;
    for (const data::Row& row : records.rows)
        rowsOf[data::foldedKey(records.value(row, field).toString())].push_back(&row);
    data::Records chosen{records.fields, {}};
    // take() empties a key's entry as it is used, so a key named twice adds its rows once: T2, T1,
    // t2 gives the rows of T2, then those of T1. A key without rows adds nothing.
    for (const QString& key : keys)
        for (const data::Row* row : rowsOf.take(data::foldedKey(key)))
            chosen.rows.push_back(*row);
    return chosen;
}

std::shared_ptr<Report> teacherAssignments(ui::Session& session, const QStringList& teachers)
{
    // The filter leaves each teacher's rows next to each other, as the grouping needs. An empty
    // `teachers` leaves no rows, and so no groups.
    return makeReport(
        teacherAssignmentLayout(),
        breakableLists(onlyFor(data::teacherSubjectRecords(session.db()), QStringLiteral("tea"), teachers),
                       QStringLiteral("hong")),
        session.heading.text());
}

std::shared_ptr<Report> teacherTotals(ui::Session& session)
{
    return makeReport(teacherTotalLayout(), data::teacherTotalRecords(session.db()), session.heading.text());
}

std::shared_ptr<Report> classTotals(ui::Session& session)
{
    return makeReport(classTotalLayout(), data::classTotalRecords(session.db()), session.heading.text());
}

std::shared_ptr<Report> classAssignments(ui::Session& session, const QStringList& classes)
{
    // The rows are filtered on the field the layout groups by, so each class chosen makes one
    // group, in the order of `classes`.
    return makeReport(classAssignmentLayout(),
                      onlyFor(data::classSubjectRecords(session.db()), QStringLiteral("class"), classes),
                      session.heading.text());
}

std::shared_ptr<Report> activityList(ui::Session& session)
{
    // The list goes out as it stands, under its own title only.
    return makeReport(activityListLayout(), breakableLists(data::activityRecords(session.db()), QStringLiteral("ชั้น")));
}

Preview* showTeacherAssignments(QWidget* parent, ui::Session& session, const QStringList& teachers)
{
    // The lambda holds references to this function's arguments, so it must run before the function
    // returns and must not be stored for later.
    return makeAndShowReport(parent, [&] { return teacherAssignments(session, teachers); });
}

Preview* showTeacherTotals(QWidget* parent, ui::Session& session)
{
    return makeAndShowReport(parent, [&] { return teacherTotals(session); });
}

Preview* showClassTotals(QWidget* parent, ui::Session& session)
{
    return makeAndShowReport(parent, [&] { return classTotals(session); });
}

Preview* showClassAssignments(QWidget* parent, ui::Session& session, const QStringList& classes)
{
    return makeAndShowReport(parent, [&] { return classAssignments(session, classes); });
}

Preview* showActivityList(QWidget* parent, ui::Session& session)
{
    return makeAndShowReport(parent, [&] { return activityList(session); });
}

} // namespace reports
