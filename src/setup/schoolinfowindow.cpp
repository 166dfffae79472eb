/*
 * Shows the school's details, the academic year and ten times in boxes and writes them back on
 * closing. load fills the boxes and locks the school's own for users who are not administrators;
 * save skips the same ones for them. Times are checked as each box is left, names by the close
 * command, year and term in save. queryUnload saves, then unload picks the main menu or the login
 * by what the database holds.
 */
#include "setup/schoolinfowindow.h"

#include "data/markers.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace setup {

SchoolInfoWindow::SchoolInfoWindow(ui::Session& session) : ui::Window(session, name, QStringLiteral("ข้อมูลโรงเรียน"), {})
{
    m_name = ui::lineEdit(QStringLiteral("Text1"));
    m_subDistrict = ui::lineEdit(QStringLiteral("Text2"));
    m_district = ui::lineEdit(QStringLiteral("Text5"));
    m_province = ui::lineEdit(QStringLiteral("Text6"));
    m_telephone = ui::lineEdit(QStringLiteral("Text3"));
    m_director = ui::lineEdit(QStringLiteral("Text4"));
    m_year = ui::lineEdit(QStringLiteral("Text9"));
    m_term = ui::lineEdit(QStringLiteral("Text8"));
    m_close = ui::button(QStringLiteral("Command2"), QStringLiteral("ปิด"));

    auto* school = new QFormLayout;
    school->addRow(QStringLiteral("ชื่อโรงเรียน"), m_name);
    school->addRow(QStringLiteral("ตำบล"), m_subDistrict);
    school->addRow(QStringLiteral("อำเภอ"), m_district);
    school->addRow(QStringLiteral("จังหวัด"), m_province);
    school->addRow(QStringLiteral("โทรศัพท์"), m_telephone);
    school->addRow(QStringLiteral("ชื่อผู้อำนวยการ"), m_director);
    school->addRow(QStringLiteral("ปีการศึกษา"), m_year);
    school->addRow(QStringLiteral("ภาคเรียนที่"), m_term);

    auto* times = new QFormLayout;
    auto* heading = new QLabel(QStringLiteral("เวลา"));
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    times->addRow(heading);
    // Ten boxes for nine periods: boxes 0 to 8 belong to periods 1 to 9, and box 9 holds the end
    // of lessons.
    for (int i = 0; i < 10; ++i) {
        m_times[i] = ui::lineEdit(QStringLiteral("Text7_%1").arg(i));
        m_times[i]->setMaximumWidth(110);
        times->addRow(i < 9 ? QStringLiteral("คาบที่ %1").arg(i + 1) : QStringLiteral("เลิกเรียน"), m_times[i]);
        // Box 0 has none before it to compare with. The lambda copies i because it runs after the
        // loop has ended.
        if (i > 0)
            ui::onLeave(m_times[i], [this, i] { return periodTimeFollows(i); });
    }

    auto* columns = new QHBoxLayout;
    columns->addLayout(school, 3);
    columns->addSpacing(24);
    columns->addLayout(times, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(bottom);
    m_name->setMinimumWidth(320);

    // The tab order follows the eye: the school column, then the times, then the close command.
    QWidget* previous = m_name;
    // setTabOrder links only widgets of one window, so this must follow the layouts, which make
    // the boxes children of this one.
    for (QWidget* next : std::initializer_list<QWidget*>{m_subDistrict, m_district, m_province, m_telephone, m_director,
                                                         m_year, m_term}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (QLineEdit* time : m_times) {
        setTabOrder(previous, time);
        previous = time;
    }
    setTabOrder(previous, m_close);

    connect(m_close, &QPushButton::clicked, this, &SchoolInfoWindow::closeByCommand);
}

void SchoolInfoWindow::load()
{
    const data::School school = data::readSchool(db()).value_or(data::School{});
    m_name->setText(school.name);
    m_subDistrict->setText(school.subDistrict);
    m_district->setText(school.district);
    m_province->setText(school.province);
    m_telephone->setText(school.telephone);
    m_director->setText(school.director);
    const data::AcademicYear year = data::readAcademicYear(db());
    m_year->setText(year.year.toString());
    m_term->setText(year.term.toString());
    const data::PeriodTimes times = data::readPeriodTimes(db());
    for (int i = 0; i < 10; ++i)
        m_times[i]->setText(times[i]);

    // The year, the term and the times stay open to every user; this lock must match the isAdmin
    // test in save.
    const bool readOnly = !session().isAdmin;
    for (QLineEdit* box : {m_name, m_subDistrict, m_district, m_province, m_telephone, m_director})
        box->setReadOnly(readOnly);
    m_name->setFocus();
}

// Compares the numbers that begin the two texts, so index runs from 1 to 9. The order is strict:
// 9.20 after 9.20 is refused, 10.10 after 9.20 passes. Only the earlier neighbour is looked at.
bool SchoolInfoWindow::periodTimeFollows(int index)
{
    const double before = data::leadingNumber(m_times[index - 1]->text());
    const double after = data::leadingNumber(m_times[index]->text());
    if (before < after)
        return true;
    ui::message(this, QStringLiteral("กรุณากรอกเวลาให้ถูกต้อง"), ui::programTitle, ui::Icon::Warning);
    return false;
}

void SchoolInfoWindow::closeByCommand()
{
    // The names are tested also when they are locked: a name holding "0" is left only by the title-bar box.
    const auto holdsNoZero = [](const QString& text) { return !text.contains(QLatin1Char('0')); };
    // The telephone is not in the list, since its number may well hold a 0. closeWindow is reached
    // only when all five pass.
    if (ui::boxesPass(this,
                      {{m_name, "กรุณาป้อนชื่อโรงเรียนให้ถูกต้อง"},
                       {m_subDistrict, "กรุณาป้อนตำบลให้ถูกต้อง"},
                       {m_district, "กรุณาป้อนชื่ออำเภอให้ถูกต้อง"},
                       {m_province, "กรุณาป้อนชื่อจังหวัดให้ถูกต้อง"},
                       {m_director, "กรุณาป้อนชื่อผู้อำนวยการให้ถูกต้อง"}},
                      holdsNoZero))
        closeWindow();
}

bool SchoolInfoWindow::save()
{
    // Tested before the transaction starts, so a refused year or term leaves the times and names
    // unwritten too.
    if (!ui::numbersAreKept(this, {{m_year, "กรุณาป้อนปีการศึกษาให้ถูกต้อง"}, {m_term, "กรุณาป้อนภาคเรียนให้ถูกต้อง"}}))
        return false;
    return ui::runCommand(this, [this] {
        data::Transaction transaction(db());
        if (session().isAdmin) {
            // Read afresh with only the six boxed fields replaced, so whatever else the record
            // holds is written back unchanged.
            data::School school = data::readSchool(db()).value_or(data::School{});
            school.name = m_name->text();
            school.subDistrict = m_subDistrict->text();
            school.district = m_district->text();
            school.province = m_province->text();
            school.telephone = m_telephone->text();
            school.director = m_director->text();
            data::writeSchool(db(), school);
        }
        data::PeriodTimes times;
        for (int i = 0; i < 10; ++i)
            times[i] = m_times[i]->text();
        data::writePeriodTimes(db(), times);
        data::writeAcademicYear(db(), {m_year->text(), m_term->text()});
        // Last, after every write: an exception on the way skips it, and none of the changes is
        // kept.
        transaction.commit();
    });
}

// Ignores the flag: the title-bar box saves as the close command does, but without its test of the
// names.
bool SchoolInfoWindow::queryUnload(bool)
{
    return save();
}

void SchoolInfoWindow::unload()
{
    // A user without rights cannot name the school; rather than the menu sending this window back for ever,
    // the login comes, where the administrator can enter.
    const auto school = data::readSchool(db());
    // A missing school counts as unnamed, and the placeholder anywhere in the name is enough. An
    // administrator goes to the menu either way.
    if (!session().isAdmin && (!school || school->name.contains(data::marker::placeholder)))
        request(QStringLiteral("frmLogin"));
    else
        Q_EMIT mainMenuRequested();
}

} // namespace setup
