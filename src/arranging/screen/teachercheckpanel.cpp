/*
 * Finds the teachers with many filled periods on one day and lets the user jump to one of them.
 * check asks for a threshold, has teacherDayLoads count the week and writes one line per teacher
 * and day found. A click sends the line's text to choose, which reads the id back out of it and
 * emits the teacher's index. The week is borrowed through setWeek, so whoever owns it must replace
 * or clear the pointer before the week goes away.
 */
#include "arranging/screen/teachercheckpanel.h"

#include "arranging/arrangement.h"
#include "arranging/numbers.h"
#include "data/markers.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace arranging {

std::vector<TeacherDayLoad> teacherDayLoads(const Arrangement& week, int threshold)
{
    // Period 10 is never part of the check; periods up to 9 count even beyond the school day.
    constexpr int lastCountedPeriod = 9;
    std::vector<TeacherDayLoad> loads;
    for (int teacher = 0; teacher < week.count(Side::Teacher); ++teacher)
        for (int day = 1; day <= dayCount; ++day) {
            int filled = 0;
            // A free period adds 0 and a filled one adds 1, so a day counts 0 to 9.
            for (int period = 1; period <= lastCountedPeriod; ++period)
                filled += !week.isFree(Side::Teacher, teacher, {day, period});
            // The threshold itself counts: with 5, a day of 5 is listed and a day of 4 is not. A
            // threshold of 0 or less lists every teacher on every day, and one of 10 or more lists
            // nobody.
            if (filled >= threshold)
                loads.push_back({teacher, day, filled});
        }
    return loads;
}

TeacherCheckPanel::TeacherCheckPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("ตรวจสอบ คาบสอนแต่ละวัน"), parent), m_lines(new QListWidget),
      m_check(ui::button(QStringLiteral("Command39"), QStringLiteral("...")))
{
    // The style sheet below selects by this name; changing one without the other loses the
    // colours.
    setObjectName(QStringLiteral("Frame3"));
    setStyleSheet(QStringLiteral("#Frame3 { background: #800080; color: #00ffff; font-weight: bold; }"
                                 "#Frame3::title { color: #00ffff; }"));
    setAutoFillBackground(true);
    auto* heading = new QLabel(QStringLiteral("รหัส           ชื่อ- สกุล                 คาบ"));
    heading->setObjectName(QStringLiteral("Label6"));
    heading->setStyleSheet(QStringLiteral("background: #ff8000; color: black;"));
    m_lines->setObjectName(QStringLiteral("List1"));
    auto* pointer = new QLabel(QStringLiteral("คลิกเพื่อตรวจสอบ=========>"));
    pointer->setObjectName(QStringLiteral("Label7"));
    pointer->setStyleSheet(QStringLiteral("color: #ffff00;"));
    m_check->setToolTip(QStringLiteral("ตรวจสอบจำนวนคาบ"));
    m_check->setStyleSheet(QStringLiteral("background: #c00000; color: white;"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(heading, 0, 0, 1, 2);
    layout->addWidget(m_lines, 1, 0, 1, 2);
    layout->addWidget(pointer, 2, 0);
    layout->addWidget(m_check, 2, 1);
    layout->setRowStretch(1, 1);

    connect(m_check, &QPushButton::clicked, this, &TeacherCheckPanel::check);
    connect(m_lines, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(item->text()); });
}

void TeacherCheckPanel::clear()
{
    m_lines->clear();
}

void TeacherCheckPanel::check()
{
    // Emptied before the question, so old lines never stand beside a new threshold.
    m_lines->clear();
    const QString answer = ui::inputBox(this, QStringLiteral("จำนวนคาบต่อวันที่ต้องการตรวจสอบ"), QStringLiteral("ป้อนจำนวน"),
                                        QStringLiteral("5"));
    // Cancel, an empty answer or one that is not a number ends the check with the list empty.
    const std::optional<int> threshold = wholeNumber(answer);
    // Without a week the question is still asked, but nothing is listed.
    if (!threshold || !m_week)
        return;
    for (const TeacherDayLoad& load : teacherDayLoads(*m_week, *threshold)) {
        const TeacherEntity& teacher = m_week->teachers().at(size_t(load.teacher));
        // The line must begin with the teacher item, as choose takes the id from it. The day is
        // not shown: a teacher with 6 periods on Monday and 5 on Wednesday gets two lines, ending
        // in 6 and 5.
        m_lines->addItem(data::marker::teacherItem(teacher.id, teacher.name) + QStringLiteral("  \t") +
                         QString::number(load.periods));
    }
}

void TeacherCheckPanel::choose(const QString& line)
{
    if (!m_week)
        return;
    // The lines can be older than the week now set. Looking the id up afresh gives the index in
    // the current week, and an id that is no longer there emits nothing.
    if (const std::optional<int> teacher = m_week->indexOf(Side::Teacher, data::marker::idOfTeacherItem(line)))
        Q_EMIT teacherChosen(*teacher);
}

} // namespace arranging
