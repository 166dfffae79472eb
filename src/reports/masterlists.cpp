/*
 * Builds four plain lists, of teachers, subjects, laboratories and classes, each from a fixed
 * Layout and rows read from the session's database. No layout has a grouping, so each row becomes
 * one line, in the order read, without totals. The page header carries the session's heading as it
 * is when the report is built.
 */
#include "reports/masterlists.h"

#include "reports/preview.h"

namespace reports {

Layout teacherListLayout()
{
    // The widths are shares that add up to 10.8, so the name gets 3.2 / 10.8, about 30% of the
    // line. Adding a column narrows all the others.
    return {.title = QStringLiteral("รายชื่ออาจารย์"),
            .columns = {{QStringLiteral("idtea"), QStringLiteral("รหัส"), 1.1},
                        {QStringLiteral("nametea"), QStringLiteral("ชื่อ - สกุล"), 3.2},
                        {QStringLiteral("groupp"), QStringLiteral("กลุ่มสาระการเรียนรู้"), 2.6},
                        {QStringLiteral("pos"), QStringLiteral("ตำแหน่ง"), 1.6},
                        {QStringLiteral("level"), QStringLiteral("ระดับ"), 1.2, Align::Center},
                        {QStringLiteral("maxh"), QStringLiteral("คาบสอน"), 1.1, Align::Center}}};
}

Layout subjectListLayout()
{
    // The name takes 4 of 7.9 shares, about half the line; longer names wrap and make their line
    // taller.
    return {.title = QStringLiteral("รายวิชาทั้งหมด"),
            .columns = {{QStringLiteral("idsubject"), QStringLiteral("รหัสวิชา"), 1.4},
                        {QStringLiteral("name_sub"), QStringLiteral("ชื่อวิชา"), 4},
                        {QStringLiteral("unit"), QStringLiteral("หน่วยกิต"), 1.1, Align::Center},
                        {QStringLiteral("hweek"), QStringLiteral("คาบต่อสัปดาห์"), 1.4, Align::Center}}};
}

Layout labListLayout()
{
    return {.title = QStringLiteral("รายชื่อห้องปฏิบัติการ"),
            .columns = {{QStringLiteral("idlab"), QStringLiteral("รหัสห้อง"), 1.2},
                        {QStringLiteral("namelab"), QStringLiteral("ชื่อห้องปฏิบัติการ"), 3},
                        {QStringLiteral("locate"), QStringLiteral("สถานที่ตั้ง"), 3}}};
}

Layout classListLayout()
{
    // Field and heading hold the same words but do different work: a heading can be reworded
    // freely, while a field must go on matching the records.
    return {.title = QStringLiteral("ข้อมูลชั้นเรียน"),
            .columns = {{QStringLiteral("ชั้น"), QStringLiteral("ชั้น"), 1},
                        {QStringLiteral("แผนก"), QStringLiteral("แผนก"), 2},
                        {QStringLiteral("ห้องเรียน"), QStringLiteral("ห้องเรียน"), 1.4},
                        {QStringLiteral("อาจารย์ที่ปรึกษา"), QStringLiteral("อาจารย์ที่ปรึกษา"), 3.2}}};
}

// Reads the rows anew on each call, so a report already built does not follow later changes to the
// data.
std::shared_ptr<Report> teacherList(ui::Session& session)
{
    return makeReport(teacherListLayout(), data::teacherListRows(session.db()), session.heading.text());
}

std::shared_ptr<Report> subjectList(ui::Session& session)
{
    return makeReport(subjectListLayout(), data::subjectListRows(session.db()), session.heading.text());
}

std::shared_ptr<Report> labList(ui::Session& session)
{
    return makeReport(labListLayout(), data::labListRows(session.db()), session.heading.text());
}

std::shared_ptr<Report> classList(ui::Session& session)
{
    return makeReport(classListLayout(), data::classListRows(session.db()), session.heading.text());
}

Preview* showTeacherList(QWidget* parent, ui::Session& session)
{
    // The list is built inside makeAndShowReport(), so a failed read is met there and not here.
    // The captured references are good only until this function returns.
    return makeAndShowReport(parent, [&] { return teacherList(session); });
}

Preview* showSubjectList(QWidget* parent, ui::Session& session)
{
    return makeAndShowReport(parent, [&] { return subjectList(session); });
}

Preview* showLabList(QWidget* parent, ui::Session& session)
{
    return makeAndShowReport(parent, [&] { return labList(session); });
}

Preview* showClassList(QWidget* parent, ui::Session& session)
{
    return makeAndShowReport(parent, [&] { return classList(session); });
}

} // namespace reports
