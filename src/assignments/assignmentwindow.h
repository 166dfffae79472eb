#pragma once

#include "assignments/assignmentrules.h"
#include "assignments/lookuplist.h"
#include "data/assignments.h"
#include "ui/window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace assignments {

/// `Fm100`: which teacher teaches which subject to which class, in which room. One assignment stands in the
/// boxes; the teacher and subject boxes narrow their lists at every key; the overview lists every assignment.
class AssignmentWindow : public ui::Window {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("Fm100");

    explicit AssignmentWindow(ui::Session& session);

    /// Shows the current assignment in the boxes (`showdata`).
    void showCurrent();
    /// Rewrites both load labels for the teacher and the room now in the boxes (`redel`).
    void rewriteLoadLabels();

protected:
    void load() override;
    void activate() override;

private:
    void buildLayout();
    void wireLookups();

    // Commands.
    void add();
    void remove();
    void cancel();
    void save();
    void clearAll();
    void showFound();
    void openEditor(const QString& window, const QString& code);

    // The assignment list and the grids.
    void readAssignments();
    void makeCurrent(qint64 rowId);
    /// The assignment the boxes were filled from, as last read; nothing when it is no longer in the list.
    std::optional<data::Assignment> shownAssignment() const;
    void rebuildOverview();
    void overviewClicked(const QModelIndex& index);
    void resultRowChanged();
    void setActivityMode(bool on);
    void setCommandsEnabled(bool enabled);

    // The lookup boxes.
    void filterTeachers(data::TeacherField field, const QString& typed);
    void filterSubjects(const QString& typed);
    void raiseList(QWidget* page);
    void hideTeacherList();
    /// Takes the teacher list's current row into the three teacher boxes; false when it has none.
    bool takeTeacher();
    void takeTeacherByEnter(bool fromIdBox);
    void takeSubject();
    bool checkSubject();
    void searchByTeacher();
    void fillSearchSubjects();
    void warnIfRoomFull();

    // Left: the assignment shown.
    QLineEdit* m_teacherId;
    QLineEdit* m_teacherName;
    QLineEdit* m_learningArea;
    QLineEdit* m_subject;
    QComboBox* m_classBox;
    QComboBox* m_roomBox;
    QPushButton* m_teacherEditor;
    QPushButton* m_subjectEditor;
    QPushButton* m_classEditor;
    QPushButton* m_roomEditor;
    LookupList* m_overview;
    QLabel* m_teacherLoad;

    // Right: the lists, the commands, the search.
    QStackedWidget* m_lists;
    QWidget* m_prompt;
    QWidget* m_teacherPage;
    QWidget* m_subjectPage;
    LookupList* m_teacherList;
    LookupList* m_subjectList;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_cancel;
    QPushButton* m_save;
    QPushButton* m_close;
    QLineEdit* m_searchTeacher;
    QComboBox* m_searchSubject;
    QPushButton* m_show;
    LookupList* m_results;
    std::vector<data::AssignmentLine> m_resultLines;
    QLabel* m_roomLoad;
    QPushButton* m_clearAll;
    QPushButton* m_overviewCommand; // hidden: rebuilds the overview

    // Kept while the window object lives, across closings.
    bool m_adding = false;
    bool m_editing = false;
    std::vector<data::Assignment> m_assignments;
    int m_current = -1;
    qint64 m_shownRowId = 0;     // the assignment in the boxes: the current one when they were last filled
    bool m_activityMode = false; // the shown assignment is an activity row
    QString m_activityName;      // its activity (`sub`)
    int m_chosenPeriods = 0;     // periods per week of the subject last chosen: what the room-full warning adds
    bool m_teacherTakenByEnter = false;
    bool m_nameChosen = false;             // a name typed, or a teacher moved to with the arrows, in the name box
    std::vector<data::Teacher> m_teachers; // what the teacher list shows
    std::vector<data::Subject> m_subjects; // what the subject list shows
};

} // namespace assignments
