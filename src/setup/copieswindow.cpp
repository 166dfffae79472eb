/*
 * Backs up, restores and deletes copies of the live database by the name in m_name, which a click
 * in the list also fills. The commands read that field, not the list's selection, and turn unfit
 * names away with a message before they call into data::copies, whose DbError ends in a message
 * too. A name that leads to the live database is refused by all three. A successful restore is
 * announced with liveDataReplaced, and the list is read again after each change. Separately, an
 * event filter keeps the red hint line in step with the pointer.
 */
#include "setup/copieswindow.h"

#include "data/filecopies.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QEnterEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace setup {

namespace copies = data::copies;

namespace {

const QString doneText = QStringLiteral("เสร็จเรียบร้อย");
const QString chooseFromList = QStringLiteral("กรุณาเลือกฐานข้อมูลในรายการ");

// Words a failed restore for the user. The two texts built here also say that the current database
// is unchanged, and name the file without its folder: /x/old.db gives old.db. Other failures use
// the error's own text.
QString restoreRefusal(const data::DbError& error)
{
    const QString name = QFileInfo(error.file()).fileName();
    switch (error.failure()) {
    case data::Failure::NotOurs:
        return QStringLiteral("แฟ้ม %1 ไม่ใช่ฐานข้อมูลของโปรแกรมนี้ จึงไม่ได้นำมาใช้ ฐานข้อมูลปัจจุบันยังเหมือนเดิม").arg(name);
    case data::Failure::Damaged:
        return QStringLiteral("แฟ้ม %1 เสียหาย อ่านไม่ได้ทั้งแฟ้ม จึงไม่ได้นำมาใช้ ฐานข้อมูลปัจจุบันยังเหมือนเดิม").arg(name);
    default:
        return error.userMessage();
    }
}

} // namespace

CopiesWindow::CopiesWindow(ui::Session& session) : ui::Window(session, name, QStringLiteral("จัดการข้อมูล"), {})
{
    m_name = ui::lineEdit(QStringLiteral("Text1"));
    m_copies = new QListWidget;
    m_copies->setObjectName(QStringLiteral("List1"));
    m_hint = new QLabel;
    m_hint->setObjectName(QStringLiteral("Label1"));
    m_hint->setStyleSheet(QStringLiteral("color: #d00000; font-weight: bold;"));
    m_hint->setMinimumHeight(ui::thaiLineHeight(m_hint->font()));
    m_backUp = ui::button(QStringLiteral("Command1"), QStringLiteral("สำรองข้อมูล"));
    m_restore = ui::button(QStringLiteral("Command2"), QStringLiteral("เปิดฐานข้อมูลเก่า"));
    m_delete = ui::button(QStringLiteral("Command4"), QStringLiteral("ลบฐานข้อมูล"));
    m_close = ui::button(QStringLiteral("Command5"), QStringLiteral("ปิด"));
    m_importCommand = ui::button(QStringLiteral("Command3"), QStringLiteral("ดึงข้อมูลจากฐานเวอร์ชัน 1 เดิม"));

    m_frame = ui::groupBox({});
    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->addWidget(ui::label(QStringLiteral("ชื่อฐานข้อมูล")));
    frameLayout->addWidget(m_name);
    frameLayout->addWidget(m_copies);
    m_name->setMinimumWidth(320);
    m_copies->setMinimumHeight(220);

    auto* commands = new QVBoxLayout;
    for (QPushButton* command : {m_backUp, m_restore, m_delete, m_close}) {
        // At least 180 pixels wide, more when the text needs it: a text 150 wide gives 150 + 48 =
        // 198, one 100 wide gives 180.
        command->setMinimumWidth(std::max(180, command->fontMetrics().horizontalAdvance(command->text()) + 48));
        command->setMinimumHeight(ui::thaiLineHeight(command->font()) + 12);
        commands->addWidget(command);
    }
    commands->addStretch();
    m_importCommand->setMinimumHeight(ui::thaiLineHeight(m_importCommand->font()) + 16);

    auto* top = new QHBoxLayout;
    top->addWidget(m_frame, 1);
    top->addLayout(commands);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_hint);
    layout->addWidget(m_importCommand);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QWidget* previous = m_name;
    for (QWidget* next :
         std::initializer_list<QWidget*>{m_copies, m_backUp, m_restore, m_delete, m_close, m_importCommand}) {
        setTabOrder(previous, next);
        previous = next;
    }

    // eventFilter looks the controls up here by pointer. The window and the frame have empty texts
    // just to be found, as their branch clears the line without reading the text. The list and the
    // import button have no entry, so entering them leaves the hint as it is.
    m_hints = {
        {m_name, QStringLiteral("ป้อนชื่อฐานข้อมูล")},
        {m_backUp, QStringLiteral("ป้อนชื่อฐานข้อมูล เพื่อบันทึกฐานข้อมูลปัจจุบันในชื่อที่ต้องการ")},
        {m_restore, QStringLiteral("เรียกใช้ฐานข้อมูลสำรองที่เลือก  และจะทับฐานข้อมูลปัจจุบัน")},
        {m_delete, QStringLiteral("ลบฐานข้อมูลที่เลือก")},
        {m_close, QStringLiteral("ออกจากหน้าจอสำรองข้อมูล")},
        {this, QString()},
        {m_frame, QString()},
    };
    for (const auto& [control, hint] : m_hints)
        control->installEventFilter(this);
    // The background and the frame follow the pointer, to empty the hint line when it crosses them.
    setMouseTracking(true);
    m_frame->setMouseTracking(true);

    // itemClicked comes from the mouse only: a selection moved with the keyboard leaves the field,
    // and so the commands' target, as it was.
    connect(m_copies, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_name->setText(item->text()); });
    connect(m_backUp, &QPushButton::clicked, this, &CopiesWindow::backUp);
    connect(m_restore, &QPushButton::clicked, this, &CopiesWindow::restore);
    connect(m_delete, &QPushButton::clicked, this, &CopiesWindow::deleteCopy);
    connect(m_close, &QPushButton::clicked, this, &CopiesWindow::closeToMainMenu);
    connect(m_importCommand, &QPushButton::clicked, this, [this] { request(QStringLiteral("Form2")); });
}

void CopiesWindow::load()
{
    m_hint->clear();
    showCopies();
    m_name->setFocus();
}

void CopiesWindow::showCopies()
{
    m_copies->clear();
    m_copies->addItems(copies::list(session().folder));
}

void CopiesWindow::tell(const QString& text, const QString& title, ui::Icon icon)
{
    ui::message(this, text, title, icon);
}

void CopiesWindow::backUp()
{
    QString name = m_name->text();
    if (copies::isLiveName(name)) {
        tell(QStringLiteral("ไม่สามารถสำรองในชื่อฐานข้อมูลปัจจุบัน"));
        return;
    }
    // A name clicked in the list may already carry the ending, which would otherwise be added a
    // second time. One ending is cut, and the field shows the result.
    if (name.endsWith(copies::ending)) {
        name.chop(copies::ending.size());
        m_name->setText(name);
    }
    const QString fileName = name + copies::ending;
    // Comes after the cut, so that a text made of the ending alone counts as empty too.
    if (name.isEmpty()) {
        tell(QStringLiteral("กรุณาป้อนชื่อฐานข้อมูล"));
        return;
    }
    if (!copies::isPlainName(fileName)) {
        tell(QStringLiteral("ชื่อฐานข้อมูลต้องเป็นชื่อแฟ้มธรรมดา ห้ามขึ้นต้นด้วยจุด ห้ามลงท้ายด้วยช่องว่าง"
                            " และห้ามมีเครื่องหมาย / \\ : * ? \" < > |"));
        return;
    }
    // The first test saw only the name as typed; this one asks whether the finished file name
    // leads to the live file in this folder.
    if (copies::reachesLiveFile(session().folder, fileName)) {
        tell(QStringLiteral("ไม่สามารถสำรองในชื่อฐานข้อมูลปัจจุบัน"));
        return;
    }
    try {
        copies::backUp(db(), fileName);
    } catch (const data::DbError& error) {
        tell(error.userMessage());
        return;
    }
    showCopies();
    tell(doneText);
}

void CopiesWindow::restore()
{
    const QString name = m_name->text();
    const QString folder = session().folder;
    // The live database gets its own answer ahead of the general one. The folder is consulted only
    // for a text that holds the ending; without it the next test refuses the text anyway.
    if (copies::isLiveName(name) || (name.contains(copies::ending) && copies::reachesLiveFile(folder, name))) {
        tell(QStringLiteral("ฐานข้อมูลปัจจุบัน"));
        return;
    }
    if (!name.contains(copies::ending) || !copies::isPlainName(name)) {
        tell(chooseFromList);
        return;
    }
    const QString path = session().pathOf(name);
    if (!QFileInfo(path).isFile()) {
        tell(QStringLiteral("ไม่พบแฟ้ม %1 ในโฟลเดอร์ของโปรแกรม").arg(name));
        return;
    }
    // An old Access file is refused here, ahead of copies::restore, because its data can still be
    // fetched with the import button, which the text names.
    if (copies::looksLikeAccessFile(path)) {
        tell(QStringLiteral("แฟ้ม %1 เป็นฐานข้อมูลของโปรแกรมเวอร์ชันเดิม จึงนำมาใช้แทนไม่ได้ ฐานข้อมูลปัจจุบันยังเหมือนเดิม"
                            " (ดึงข้อมูลจากแฟ้มนี้ได้ด้วยปุ่ม \"ดึงข้อมูลจากฐานเวอร์ชัน 1 เดิม\")")
                 .arg(name));
        return;
    }
    try {
        copies::restore(db(), name);
    } catch (const data::DbError& error) {
        tell(restoreRefusal(error));
        return;
    }
    // Sent only once the restore has gone through, and before the messages, so that listeners need
    // not wait for the user to answer them.
    Q_EMIT liveDataReplaced();
    showCopies();
    tell(QStringLiteral("การเรียกใช้ฐานข้อมูลสำรอง เรียบร้อย"), QStringLiteral("การเรียกใช้ฐานข้อมูลสำรอง"));
    tell(doneText);
}

void CopiesWindow::deleteCopy()
{
    const ui::Answer answer = ui::message(this, QStringLiteral("ถ้าลบฐานข้อมูล จะไม่สามารถนำกลับมาได้ คุณแน่ใจหรือไม่"), {},
                                          ui::Icon::None, ui::Buttons::YesNo, ui::Answer::No);
    if (answer != ui::Answer::Yes)
        return;
    const QString name = m_name->text();
    const QString folder = session().folder;
    if (copies::isLiveName(name) || copies::reachesLiveFile(folder, name)) {
        tell(QStringLiteral("ฐานข้อมูลปัจจุบัน ไม่สามารถลบได้"));
        return;
    }
    // Only a copy of the list goes, never another file of the folder (the program itself, say).
    if (!copies::list(folder).contains(name)) {
        tell(chooseFromList);
        return;
    }
    // Whatever the cause, the user gets one sentence naming the file; the list and the field stay
    // as they were.
    try {
        copies::remove(folder, name);
    } catch (const data::DbError&) {
        tell(QStringLiteral("ลบแฟ้ม %1 ไม่ได้ (แฟ้มหรือโฟลเดอร์ห้ามเขียน หรือแฟ้มกำลังใช้งานอยู่)").arg(name));
        return;
    }
    tell(QStringLiteral("ลบฐานข้อมูลเรียบร้อยแล้ว"), {}, ui::Icon::Information);
    showCopies();
}

// Only observes: each path ends in the base class's filter, which decides whether the event goes
// on to its control.
bool CopiesWindow::eventFilter(QObject* watched, QEvent* event)
{
    const auto hint = m_hints.find(watched);
    if (hint != m_hints.end()) {
        if (watched == this || watched == m_frame) {
            // Only the bare background empties the line: over the list or a label it stays as it was.
            QPoint at;
            if (event->type() == QEvent::MouseMove)
                at = static_cast<QMouseEvent*>(event)->position().toPoint();
            else if (event->type() == QEvent::Enter)
                at = static_cast<QEnterEvent*>(event)->position().toPoint();
            else
                return ui::Window::eventFilter(watched, event);
            // The position is relative to the watched widget. A move over the label inside the
            // frame finds that label, so the line stays; one over the frame's empty margin finds
            // no child and clears it.
            if (!static_cast<QWidget*>(watched)->childAt(at))
                m_hint->clear();
        } else if (event->type() == QEvent::Enter) {
            m_hint->setText(hint->second);
        }
    }
    return ui::Window::eventFilter(watched, event);
}

} // namespace setup
