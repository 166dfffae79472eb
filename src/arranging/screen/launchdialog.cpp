/*
 * Collects the academic year, the term, the length of day and the choice of timetable, and passes
 * them on by two routes. load() fills the boxes from the database; confirm() puts the length of
 * day and two flags into the LaunchSettings it was given by reference, while save() writes the
 * texts of the three boxes back. On OK the checks come first, then the warning about a new
 * timetable, then the closing, and the arranging window is requested only when closeWindow()
 * reports success. queryUnload() answers with the result of save().
 */
#include "arranging/screen/launchdialog.h"

#include "arranging/screen/arrangingwindow.h"
#include "data/settings.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace arranging {

namespace {

// A null gives a blank box. The test is needed because a null QVariant of a numeric type can
// convert to "0", which would look like a stored value.
QString shown(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

int roundedLeadingNumber(const QString& text)
{
    // 2.5 becomes 2 and 3.5 becomes 4, where std::round would give 3 and 4.
    const double rounded = std::nearbyint(data::leadingNumber(text)); // ties to even
    // Both ends are clamped before the cast, because converting a double outside the range of int
    // is undefined in C++. A box holding 3000000000 gives 2147483647.
    if (rounded >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (rounded <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

// Keeps a reference to the settings, so they must outlive the dialog. The boxes stay empty here;
// load() fills them.
LaunchDialog::LaunchDialog(ui::Session& session, LaunchSettings& settings)
    : ui::Window(session, name, QStringLiteral("ปีการศึกษา"), {}), m_settings(settings)
{
    m_year = ui::lineEdit(QStringLiteral("Text1"));
    m_term = ui::lineEdit(QStringLiteral("Text2"));
    m_newTimetable = new QRadioButton(QStringLiteral("ทำรายการใหม่ทั้งหมด"));
    m_newTimetable->setObjectName(QStringLiteral("Option1"));
    m_savedTimetable = new QRadioButton(QStringLiteral("แก้ไขข้อมูลจากตารางเดิม"));
    m_savedTimetable->setObjectName(QStringLiteral("Option2"));
    // Never shown: the choice of timetable decides it.
    m_lunchMayMove = ui::checkBox(QStringLiteral("Check1"), QStringLiteral("เลื่อนเวลาพักเที่ยงได้"));
    // A widget hidden explicitly stays hidden when its parent is shown, and the layout leaves no
    // room for it, so the box serves only as a flag that confirm() reads.
    m_lunchMayMove->setVisible(false);
    m_periodsPerDay = ui::lineEdit(QStringLiteral("Text3"));
    m_periodsPerDay->setAlignment(Qt::AlignCenter);
    m_periodsPerDay->setMaximumWidth(70);
    m_ok = ui::button(QStringLiteral("Command1"), QStringLiteral("ตกลง"));
    m_cancel = ui::button(QStringLiteral("Command2"), QStringLiteral("ยกเลิก"));
    m_ok->setDefault(true);
    for (QLineEdit* box : {m_year, m_term})
        box->setMaximumWidth(110);

    const auto namedLabel = [](const char* objectName, const QString& text, QWidget* buddy) {
        QLabel* label = ui::label(text);
        label->setObjectName(QString::fromUtf8(objectName));
        label->setBuddy(buddy);
        return label;
    };
    auto* yearRow = new QGridLayout;
    yearRow->addWidget(namedLabel("Label1", QStringLiteral("ปีการศึกษา"), m_year), 0, 0);
    yearRow->addWidget(m_year, 0, 1);
    yearRow->addWidget(namedLabel("Label2", QStringLiteral("ภาคเรียนที่"), m_term), 0, 2);
    yearRow->addWidget(m_term, 0, 3);
    // The empty fifth column takes the spare width, which keeps the labels and boxes together on
    // the left.
    yearRow->setColumnStretch(4, 1);

    QGroupBox* choice = ui::groupBox(QStringLiteral("เลือกรายการ"));
    choice->setObjectName(QStringLiteral("Frame1"));
    // The layout makes both radio buttons children of this group box. Qt lets only one radio
    // button of the same parent be checked, so choosing one clears the other without code here.
    auto* choiceLayout = new QVBoxLayout(choice);
    choiceLayout->addWidget(m_newTimetable);
    choiceLayout->addWidget(m_savedTimetable);
    choiceLayout->addWidget(m_lunchMayMove);

    // The periods box stands in the gap of the sentence around it.
    auto* periodsRow = new QHBoxLayout;
    periodsRow->addWidget(namedLabel("Label3", QStringLiteral("โรงเรียนคุณเปิดสอน"), m_periodsPerDay));
    periodsRow->addWidget(m_periodsPerDay);
    periodsRow->addWidget(ui::label(QStringLiteral("คาบ/วัน")));
    periodsRow->addStretch();

    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(m_ok);
    commands->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(12);
    layout->addLayout(yearRow);
    layout->addWidget(choice);
    layout->addLayout(periodsRow);
    layout->addLayout(commands);
    // The dialog keeps to the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Must follow the layouts, which give the widgets their common window; Qt links the tab order
    // only within one window. The chain runs forward because each call moves its second widget.
    setTabOrder(m_year, m_term);
    setTabOrder(m_term, m_newTimetable);
    setTabOrder(m_newTimetable, m_savedTimetable);
    setTabOrder(m_savedTimetable, m_periodsPerDay);
    setTabOrder(m_periodsPerDay, m_ok);
    setTabOrder(m_ok, m_cancel);

    // clicked is emitted for the user's choice but not for setChecked(), so load() can preselect a
    // button without running these slots.
    connect(m_newTimetable, &QRadioButton::clicked, this, &LaunchDialog::startNew);
    connect(m_savedTimetable, &QRadioButton::clicked, this, &LaunchDialog::continueSaved);
    connect(m_ok, &QPushButton::clicked, this, &LaunchDialog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &LaunchDialog::closeToMainMenu);
}

void LaunchDialog::load()
{
    const data::AcademicYear year = data::readAcademicYear(db());
    m_year->setText(shown(year.year));
    m_term->setText(shown(year.term));
    const std::optional<data::School> school = data::readSchool(db());
    m_periodsPerDay->setText(school ? shown(school->periodsPerDay) : QString());
    // continueSaved() does not run for this, so the lunch flag that goes with the saved timetable
    // is set separately below.
    m_savedTimetable->setChecked(true);
    m_lunchMayMove->setChecked(true);
    m_periodsPerDay->setEnabled(true);
    m_ok->setFocus();
}

// The flag reaches the settings only in confirm(), so switching between the two choices before OK
// has no effect outside the dialog.
void LaunchDialog::startNew()
{
    m_lunchMayMove->setChecked(false);
}

void LaunchDialog::continueSaved()
{
    // The saved timetable was arranged for its own length of day.
    m_lunchMayMove->setChecked(true);
    // Disabling stops the typing only: confirm() and save() still read the text of the box.
    m_periodsPerDay->setEnabled(false);
}

void LaunchDialog::confirm()
{
    m_settings.lunchMayMove = m_lunchMayMove->isChecked();
    // Has to be stored before the warning further down, which reads the choice back from the
    // settings.
    m_settings.rebuildAll = m_newTimetable->isChecked();

    // The views read the stored text by the same rule, so they show the day the screen arranges.
    const std::optional<int> periods = data::periodsPerDayOf(m_periodsPerDay->text());
    if (!periods) {
        ui::message(this, QStringLiteral("กรุณาตรวจสอบคาบเรียนให้แน่ชัดครับ   "), ui::programTitle, ui::Icon::Warning);
        return;
    }
    m_settings.periodsPerDay = *periods;

    // The number at the start of each text must be above zero: a term of "1" passes, "0" and "-1"
    // do not.
    if (data::leadingNumber(m_year->text()) <= 0 || data::leadingNumber(m_term->text()) <= 0) {
        ui::message(this, QStringLiteral("ป้อนค่าที่เป็นไปได้หน่อยซิ"), ui::programTitle, ui::Icon::Warning);
        return;
    }
    // save() makes the same check, but doing it here as well stops an unsuitable number before the
    // user is asked about replacing the timetable.
    if (!numbersAreKept())
        return;
    // The question is asked for a new timetable only. Any answer but Ok leaves the dialog open,
    // and nothing has been written to the database by then.
    if (m_settings.rebuildAll &&
        ui::message(this,
                    QStringLiteral("หากต้องการสร้างตารางใหม่ท่านควรสำรองข้อมูลก่อน \r\n"
                                   "เพราะถ้าหากท่านเลือกสร้างใหม่   ข้อมูลของท่านจะถูกลบทิ้งทั้งหมดครับ"),
                    ui::programTitle, ui::Icon::Warning, ui::Buttons::OkCancel, ui::Answer::Ok) != ui::Answer::Ok)
        return;
    if (closeWindow())
        request(ArrangingWindow::name);
}

bool LaunchDialog::numbersAreKept()
{
    return ui::numbersAreKept(this, {
                                        {m_year, "ป้อนค่าที่เป็นไปได้หน่อยซิ"},
                                        {m_term, "ป้อนค่าที่เป็นไปได้หน่อยซิ"},
                                        {m_periodsPerDay, "กรุณาตรวจสอบคาบเรียนให้แน่ชัดครับ   "},
                                    });
}

// The check is repeated because the dialog can close without passing through confirm(), for
// example by Cancel. The texts are written as typed, and the commit comes after both writes so
// that year, term and length of day change together or not at all.
bool LaunchDialog::save()
{
    if (!numbersAreKept())
        return false;
    return ui::runCommand(this, [this] {
        data::Transaction transaction(db());
        data::writeAcademicYear(db(), {m_year->text(), m_term->text()});
        data::writePeriodsPerDay(db(), m_periodsPerDay->text());
        transaction.commit();
    });
}

// The way of closing makes no difference, so the argument is ignored.
bool LaunchDialog::queryUnload(bool)
{
    return save();
}

} // namespace arranging
