/*
 * Shows the main menu over a painted gradient and keeps the school's heading up to date. The
 * constructor makes its buttons through command, which files each under its object name and ties
 * it to the window it requests; load later looks up the administrator's commands in that same map.
 * activate reads the school's record and either sends the user to the school window or copies the
 * fields into the heading shared through the session, from which the two labels are filled.
 */
#include "app/mainmenu.h"

#include "data/markers.h"
#include "data/settings.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace app {

namespace {

// The commands closed to a user without administrator rights.
const QStringList adminOnly = {
    QStringLiteral("Command5"),  QStringLiteral("Command6"),  QStringLiteral("Command10"), QStringLiteral("Command16"),
    QStringLiteral("Command15"), QStringLiteral("Command12"), QStringLiteral("Command20"),
};

// The buttons appear from top to bottom in the order of the vector. Because the layout is
// installed on the box, adding a button also makes the box its parent and owner.
QGroupBox* group(const QString& caption, const std::vector<QPushButton*>& commands)
{
    auto* box = ui::groupBox(caption);
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(10);
    for (QPushButton* command : commands)
        layout->addWidget(command);
    return box;
}

} // namespace

MainMenu::MainMenu(ui::Session& session)
    : ui::Window(session, name, QStringLiteral("โปรแกรมKalvora"), {.maximised = true, .closeBoxRemoved = true})
{
    using T = Then;
    m_schoolLine = new QLabel;
    m_schoolLine->setObjectName(QStringLiteral("Label1"));
    m_addressLine = new QLabel;
    m_addressLine->setObjectName(QStringLiteral("Label2"));
    for (QLabel* line : {m_schoolLine, m_addressLine}) {
        line->setAlignment(Qt::AlignCenter);
        line->setStyleSheet(
            QStringLiteral("color: #ffff00; font-weight: bold; font-size: %1pt;").arg(line == m_schoolLine ? 24 : 18));
    }
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("headerBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    // The rule names the band itself; without a selector it would also apply to the two labels
    // inside.
    band->setStyleSheet(QStringLiteral("#headerBand { background: #0000c0; border-radius: 6px; }"));
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->addWidget(m_schoolLine);
    bandLayout->addWidget(m_addressLine);

    QGroupBox* masterData = group(
        QStringLiteral("ลงทะเบียนข้อมูลหลัก"),
        {command(QStringLiteral("Command16"), QStringLiteral("กลุ่มสาระการเรียนรู้"), QStringLiteral("group"), T::Hide),
         command(QStringLiteral("Command1"), QStringLiteral("ลงทะเบียนอาจารย์"), QStringLiteral("frm2"), T::Hide),
         command(QStringLiteral("Command15"), QStringLiteral("แผนการเรียน"), QStringLiteral("section"), T::Hide),
         command(QStringLiteral("Command3"), QStringLiteral("ลงทะเบียนห้องปฏิบัติการ"), QStringLiteral("frm3"), T::Hide),
         command(QStringLiteral("Command2"), QStringLiteral("ลงทะเบียนชั้นเรียน"), QStringLiteral("classroom"), T::Hide),
         command(QStringLiteral("Command4"), QStringLiteral("ลงทะเบียนวิชาเรียน"), QStringLiteral("frm4"), T::Hide),
         command(QStringLiteral("Command18"), QStringLiteral("ข้อมูลโรงเรียน"), QStringLiteral("Form5"), T::Hide)});
    QGroupBox* arranging = group(
        QStringLiteral("ปฏิบัตการKalvora"),
        {command(QStringLiteral("Command12"), QStringLiteral("ลงทะเบียนกิจกรรม"), QStringLiteral("funion2"), T::Hide),
         command(QStringLiteral("Command20"), QStringLiteral("ควบคุมกิจกรรม"), QStringLiteral("Funion"), T::StayShown),
         command(QStringLiteral("Command5"), QStringLiteral("แบบจัดครูเข้าสอน"), QStringLiteral("Fm100"), T::Hide),
         command(QStringLiteral("Command14"), QStringLiteral("ตรวจสอบจำนวนคาบเรียน"), QStringLiteral("Form1"), T::Hide),
         command(QStringLiteral("Command6"), QStringLiteral("Kalvoraใหม่"), QStringLiteral("Form4"), T::Hide)});
    QGroupBox* security = group(
        QStringLiteral("ระบบรักษาความปลอดภัย"),
        {command(QStringLiteral("Command10"), QStringLiteral("สำรองข้อมูล"), QStringLiteral("frm1"), T::Unload),
         command(QStringLiteral("Command13"), QStringLiteral("เข้าสูระบบใหม่"), QStringLiteral("frmLogin"), T::Unload)});
    // This button and the next pass an empty window name, so command connects nothing to them and
    // their handlers are connected separately below.
    QPushButton* substitute = command(QStringLiteral("Command19"), QStringLiteral("จัดสอนแทน"), {}, T::StayShown);
    QPushButton* finishCommand = command(QStringLiteral("Command11"), QStringLiteral("จบการทำงาน"), {}, T::StayShown);
    QGroupBox* reports = group(
        QStringLiteral("รายงานและพิมพ์"),
        {command(QStringLiteral("Command7"), QStringLiteral("ตารางชั้นเรียน"), QStringLiteral("fTableroom"), T::Hide),
         command(QStringLiteral("Command8"), QStringLiteral("ตารางอาจารย์"), QStringLiteral("Tableteache"), T::Hide),
         command(QStringLiteral("Command9"), QStringLiteral("ตารางห้องปฎิบัติการ"), QStringLiteral("Tablelab2"), T::Hide),
         command(QStringLiteral("Command17"), QStringLiteral("ตารางหมวด"), QStringLiteral("Form7"), T::StayShown),
         substitute, finishCommand});

    connect(substitute, &QPushButton::clicked, this, [this] {
        ui::message(this, QStringLiteral("รอ Update โปรแกรม เร็ว ๆ นี้"), ui::programTitle, ui::Icon::Information);
    });
    connect(finishCommand, &QPushButton::clicked, this, &MainMenu::finish);

    // The group background has an alpha of 120 out of 255, so the gradient drawn by paintEvent
    // shows through it.
    const QString groupStyle = QStringLiteral(
        "QGroupBox { color: white; font-weight: bold; font-size: 13pt; border: 1px solid #8080ff;"
        " border-radius: 6px; margin-top: 16px; padding: 18px 12px 10px 12px; background: rgba(0, 0, 60, 120); }"
        "QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0 6px; }"
        "QPushButton { font-size: 12pt; padding: 8px 16px; min-width: 240px; }");
    for (QGroupBox* box : {masterData, arranging, security, reports})
        box->setStyleSheet(groupStyle);

    auto* middle = new QVBoxLayout;
    middle->addWidget(arranging);
    middle->addWidget(security);
    // Takes up the spare height, so the two middle groups stay at the top like the outer columns,
    // which are aligned there.
    middle->addStretch();
    auto* columns = new QHBoxLayout;
    // Together with the stretch added last, this keeps the three columns centred across a window
    // wider than they need.
    columns->addStretch();
    columns->addWidget(masterData, 0, Qt::AlignTop);
    columns->addSpacing(24);
    columns->addLayout(middle);
    columns->addSpacing(24);
    columns->addWidget(reports, 0, Qt::AlignTop);
    columns->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 24);
    layout->addWidget(band);
    layout->addSpacing(12);
    // The commands stand in the middle of the room below the heading, also on a tall screen.
    layout->addStretch(1);
    layout->addLayout(columns);
    layout->addStretch(1);
    setMinimumSize(1024, 700);
}

// Makes a button and, when a window name is given, connects it to request that window. `then`
// settles what happens to the menu afterwards: Hide only hides it, Unload closes it and StayShown
// leaves it in view. Command13, for example, requests frmLogin and then closes the menu, while
// Command17 opens Form7 with the menu still showing.
QPushButton* MainMenu::command(const QString& objectName, const QString& caption, const QString& window, Then then)
{
    QPushButton* button = ui::button(objectName, caption);
    // Filed before the early return, so buttons without a window are in the map too. Object names
    // must be unique, since a second button of the same name would replace the first here.
    m_commands[objectName] = button;
    if (window.isEmpty())
        return button;
    // The name and the choice are captured by value, because both parameters are gone by the time
    // the button is clicked.
    connect(button, &QPushButton::clicked, this, [this, window, then] {
        // The preparation has to run before Form7 is requested, and it is skipped when none has
        // been set.
        if (window == QLatin1String("Form7") && m_prepareDepartmentSheets)
            m_prepareDepartmentSheets();
        request(window);
        if (then == Then::Hide)
            hide();
        else if (then == Then::Unload)
            closeWindow();
    });
    return button;
}

void MainMenu::load()
{
    // at() throws for an unknown name, so every entry of adminOnly must belong to a button made by
    // command. The state is set both ways, which lets a later load with other rights open or close
    // the same buttons.
    for (const QString& objectName : adminOnly)
        m_commands.at(objectName)->setEnabled(session().isAdmin);
}

void MainMenu::activate()
{
    std::optional<data::School> school;
    try {
        school = data::readSchool(db());
    } catch (const data::DbError&) {
        // Read as a missing row: the school window comes first.
    }
    // A missing row, a failed read and a name that still contains the placeholder marker all lead
    // to the school window. The return also keeps the code below from using an empty optional.
    if (!school || school->name.contains(data::marker::placeholder)) {
        request(QStringLiteral("Form5"));
        closeWindow();
        return;
    }
    ui::SchoolHeading& heading = session().heading;
    // A null field leaves the value already in the session, while an empty but non-null one
    // replaces it. With a null district and a filled name, for instance, the old district stays
    // beside the new name.
    const auto take = [](QString& global, const QString& field) {
        if (!field.isNull())
            global = field;
    };
    take(heading.schoolName, school->name);
    take(heading.subDistrict, school->subDistrict);
    take(heading.districtName, school->district);
    take(heading.provinceName, school->province);
    take(heading.directorName, school->director);
    // The labels are built from the session's heading and not from the row just read, so a field
    // that was null shows the value that was kept.
    m_schoolLine->setText(QStringLiteral("โรงเรียน") + heading.schoolName);
    m_addressLine->setText(QStringLiteral("ต.") + heading.subDistrict + QStringLiteral("  อ.") + heading.districtName +
                           QStringLiteral("  จ.") + heading.provinceName);
}

void MainMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The gradient spans the current height, so it runs from full blue at the top edge to black at
    // the bottom at any window size; halfway down the blue is about 128.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0, 0, 255));
    gradient.setColorAt(1, QColor(0, 0, 0));
    painter.fillRect(rect(), gradient);
}

// Only a Yes ends the program, and this window does not quit by itself: it emits endRequested and
// leaves the rest to whoever is connected.
void MainMenu::finish()
{
    if (ui::message(this, QStringLiteral("คุณต้องการออกจากโปรแกรม"), QStringLiteral("โปรแกรมKalvora"), ui::Icon::Question,
                    ui::Buttons::YesNo, ui::Answer::No) == ui::Answer::Yes)
        Q_EMIT endRequested();
}

} // namespace app
