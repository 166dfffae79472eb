#pragma once

#include "assignments/lookuplist.h"
#include "assignments/periodcounts.h"
#include "ui/window.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace assignments {

/// `Form1`: the weekly period counts of one class or one teacher, or of all at once, before the timetable is
/// arranged; and the reports of the assignments and the counts.
class PeriodCountWindow : public ui::Window {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("Form1");

    /// What the window stands on: what "แสดงข้อมูล" checks and what "รายงาน" prints.
    enum class View { None, ClassCheck, TeacherCheck, TeacherSummary, ClassSummary };

    explicit PeriodCountWindow(ui::Session& session);

    View view() const { return m_view; }
    /// The teacher check for the teacher named in the teacher picker (`MSCl`).
    void checkTeacher();

protected:
    void load() override;
    void activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void showCheck();
    void checkClass(const QString& classKey);
    void summariseTeachers();
    void summariseClasses();
    void printSummary();
    void printChosen();
    void tickAll(bool ticked);
    void chooseClasses();
    void chooseTeachers();
    QListWidget* chosenList() const;
    QStringList tickedItems(QListWidget* list) const;

    /// Shows a result: its headings, its lines, and the row below them.
    void showGrid(const QStringList& headings, std::vector<QStringList> rows);
    void showSheet(const CountSheet& sheet, const QString& besideHeading);
    void reportMissingActivities(int count);

    QLabel* m_title;
    QPushButton* m_close;
    QPushButton* m_teacherSummary;
    QPushButton* m_classSummary;
    QPushButton* m_report;
    QComboBox* m_classPicker;
    QComboBox* m_teacherPicker;
    QPushButton* m_show;
    QRadioButton* m_byClass;
    QRadioButton* m_byTeacher;
    QStackedWidget* m_tickLists;
    QListWidget* m_classes;
    QListWidget* m_teachers;
    QPushButton* m_tickAll;
    QPushButton* m_untickAll;
    QPushButton* m_showReport;
    QLabel* m_heading;
    LookupList* m_grid;

    // Kept across closings: what was shown last still decides what "รายงาน" prints.
    View m_view = View::None;
    bool m_listsFilled = false;
};

} // namespace assignments
