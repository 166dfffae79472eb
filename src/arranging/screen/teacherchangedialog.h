#pragma once

#include "arranging/editing/teacherchange.h"
#include "ui/window.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace arranging {

/// `Form3`: gives the chosen assignment another teacher. It shows the class, subject, room and current teacher
/// of the assignment and lists every teacher to choose from; OK hands the choice to the arranging screen, which
/// changes the assignment, and closes unless that failed.
class TeacherChangeDialog : public ui::Window {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("Form3");

    /// What OK asks for: the assignment of that class, subject and current teacher gets the new teacher.
    struct Request {
        QString classKey, subject, currentTeacher, newTeacher;
    };
    using Apply = std::function<std::optional<editing::TeacherChange>(const Request&)>;

    /// `apply` changes the assignment, or gives nothing when the change could not be stored (already shown).
    TeacherChangeDialog(ui::Session& session, Apply apply);

protected:
    /// The arguments "class", "teacher", "subject" and "room" fill the four boxes.
    void receive(const QVariantMap& arguments) override;
    void activate() override;

private:
    void applyTeacherChange();

    Apply m_apply;
    QLineEdit* m_class;
    QLineEdit* m_teacher;
    QLineEdit* m_subject;
    QLineEdit* m_room;
    QComboBox* m_newTeacher;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace arranging
