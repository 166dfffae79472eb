/*
 * Shows one assignment and asks for its new teacher. receive fills the boxes with the texts it is
 * given, and activate then lists the teachers and swaps the current teacher's bare id for the full
 * list item, so receive has to run first for that item to appear. On OK, applyTeacherChange turns
 * the two teacher items back into ids and passes them to m_apply, whose outcome decides whether
 * the window closes or a message appears.
 */
#include "arranging/screen/teacherchangedialog.h"

#include "data/database.h"
#include "data/markers.h"
#include "data/records.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace arranging {

TeacherChangeDialog::TeacherChangeDialog(ui::Session& session, Apply apply)
    : ui::Window(session, name, QStringLiteral("เปลี่ยนอาจารย์ผู้สอน"), {}), m_apply(std::move(apply))
{
    m_class = ui::lineEdit(QStringLiteral("Text1"));
    m_subject = ui::lineEdit(QStringLiteral("Text3"));
    m_room = ui::lineEdit(QStringLiteral("Text4"));
    m_teacher = ui::lineEdit(QStringLiteral("Text2"));
    m_newTeacher = ui::comboBox(QStringLiteral("Combo1"), true);
    m_newTeacher->setMinimumWidth(320);
    m_newTeacher->setMaxVisibleItems(20);
    m_ok = ui::button(QStringLiteral("Command1"), QStringLiteral("ตกลง"));
    m_cancel = ui::button(QStringLiteral("Command2"), QStringLiteral("ยกเลิก"));
    m_ok->setDefault(true);

    auto* boxes = new QGridLayout;
    boxes->setVerticalSpacing(8);
    // The captions are plain UTF-8 bytes here, hence the fromUtf8 below. The order of the rows is
    // the order on screen.
    const std::pair<const char*, QWidget*> rows[] = {{"ชั้น", m_class},
                                                     {"วิชา", m_subject},
                                                     {"ห้องปฏิบัติการ", m_room},
                                                     {"อาจารย์ผู้สอนเดิม", m_teacher},
                                                     {"เปลี่ยนเป็นอาจารย์", m_newTeacher}};
    int row = 0;
    for (const auto& [caption, box] : rows) {
        boxes->addWidget(ui::label(QString::fromUtf8(caption)), row, 0);
        boxes->addWidget(box, row++, 1);
    }
    boxes->setColumnStretch(1, 1);

    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(m_ok);
    commands->addWidget(m_cancel);

    // The boxes and buttons are made without a parent; installing this layout makes them children
    // of the window. setTabOrder below needs both its widgets in the same window, so it has to
    // come after.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addLayout(boxes);
    layout->addLayout(commands);
    setTabOrder(m_class, m_subject);
    setTabOrder(m_subject, m_room);
    setTabOrder(m_room, m_teacher);
    setTabOrder(m_teacher, m_newTeacher);
    setTabOrder(m_newTeacher, m_ok);
    setTabOrder(m_ok, m_cancel);

    connect(m_ok, &QPushButton::clicked, this, &TeacherChangeDialog::applyTeacherChange);
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void TeacherChangeDialog::receive(const QVariantMap& arguments)
{
    m_class->setText(arguments.value(QStringLiteral("class")).toString());
    m_teacher->setText(arguments.value(QStringLiteral("teacher")).toString());
    m_subject->setText(arguments.value(QStringLiteral("subject")).toString());
    m_room->setText(arguments.value(QStringLiteral("room")).toString());
}

void TeacherChangeDialog::activate()
{
    m_newTeacher->clear();
    m_newTeacher->clearEditText();
    // The list is built anew at each activation, so it follows what the database holds at that
    // moment.
    bool read = ui::runCommand(this, [this] {
        for (const data::Teacher& teacher : data::readTeachers(db())) {
            const QString item = data::marker::teacherItem(teacher.id, teacher.name);
            m_newTeacher->addItem(item);
            // Matches while the box still holds a bare id. Once the item has replaced it, or if no
            // teacher matches, the text stays as it is.
            if (data::sameKey(m_teacher->text(), teacher.id))
                m_teacher->setText(item);
        }
    });
    // The result is not acted on: the window is usable either way. Qt makes the first item added
    // to an empty combo box current, so the index goes back to -1; otherwise OK could pass on a
    // teacher nobody picked.
    Q_UNUSED(read)
    m_newTeacher->setCurrentIndex(-1);
    m_newTeacher->setFocus();
}

void TeacherChangeDialog::applyTeacherChange()
{
    // Only an empty text stops here. Any other text goes on, and UnknownTeacher is the answer that
    // covers a wrong id.
    if (m_newTeacher->currentText().isEmpty()) {
        ui::message(this, QStringLiteral("กรุณาเลือกอาจารย์คนใหม่ด้วยนะ คร้า......บ"), ui::programTitle, ui::Icon::Warning);
        return;
    }
    // The room is shown but is not part of the request.
    const Request request{m_class->text().trimmed(), m_subject->text(),
                          data::marker::idOfTeacherItem(m_teacher->text()),
                          data::marker::idOfTeacherItem(m_newTeacher->currentText())};
    const auto outcome = m_apply(request);
    // No outcome means the change was not stored and the user has already been told, so the window
    // stays open without a second message.
    if (!outcome)
        return;
    // Only Changed closes the window; after the other two the choice stays in place and can be
    // corrected.
    switch (*outcome) {
    case editing::TeacherChange::Changed:
        closeWindow();
        break;
    case editing::TeacherChange::NoAssignment:
        ui::message(this, QStringLiteral("no"), ui::programTitle, ui::Icon::Warning);
        break;
    case editing::TeacherChange::UnknownTeacher:
        ui::message(this, QStringLiteral("รหัสอาจารย์น่าจะผิดนะครับ"));
        break;
    }
}

} // namespace arranging
