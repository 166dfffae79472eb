#pragma once

#include <QGroupBox>

class QListWidget;
class QPushButton;

namespace arranging {

class Arrangement;

/// One line of the check: a teacher's id and name and the periods filled on one day.
struct TeacherDayLoad {
    int teacher = 0; // index in the week's teachers
    int day = 0;
    int periods = 0;
};

/// The teachers and days whose filled periods (1 to 9, anything that is not empty) reach `threshold`,
/// teacher by teacher in the week's order and day by day from Monday.
std::vector<TeacherDayLoad> teacherDayLoads(const Arrangement& week, int threshold);

/// `Frame3`: lists the teachers who have many periods on one day; a click on a line shows that teacher.
/// The lines stay as they were found until the next check.
class TeacherCheckPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TeacherCheckPanel(QWidget* parent = nullptr);

    void setWeek(const Arrangement* week) { m_week = week; }
    void clear();

Q_SIGNALS:
    /// A line was clicked: show that teacher (index in the week's teachers).
    void teacherChosen(int teacher);

private:
    void check();
    void choose(const QString& line);

    const Arrangement* m_week = nullptr;
    QListWidget* m_lines;
    QPushButton* m_check;
};

} // namespace arranging
