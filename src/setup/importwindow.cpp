/*
 * Runs the import of the old database file and shows how it goes. start locks both buttons and
 * calls copyOldFile, which finds the file, reads it and hands it to oldimport::run. A text
 * returned from there takes the window back to its opening state; an empty one leaves the progress
 * lines and a closing notice. start does not return until the import is over, so the window stays
 * alive only through the processEvents calls made during the copy. m_importDone records that data
 * was kept, and closeByCommand then asks for the program's end.
 */
#include "setup/importwindow.h"

#include "setup/oldimport.h"
#include "setup/separatereading.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace setup {

namespace {

QLabel* instruction(const QString& text, const char* colour, int pointSize)
{
    QLabel* line = ui::label(text);
    line->setStyleSheet(QStringLiteral("color: %1; font-size: %2pt;").arg(QLatin1String(colour)).arg(pointSize));
    line->setWordWrap(true);
    return line;
}

} // namespace

ImportWindow::ImportWindow(ui::Session& session)
    : ui::Window(session, name, QStringLiteral("คัดลอกจากฐานข้อมูล เดิม"), {.closeBoxRemoved = true})
{
    m_progress = new QListWidget;
    m_progress->setObjectName(QStringLiteral("List1"));
    m_progress->setMinimumSize(560, 300);
    m_notice = new QLabel;
    m_notice->setObjectName(QStringLiteral("Label1"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setStyleSheet(QStringLiteral("color: #e00000; font-weight: bold; font-size: 18pt;"));
    // Measured with a font built at 18 points, because the label's own font need not have the
    // style sheet's size yet.
    m_notice->setMinimumHeight(ui::thaiLineHeight(QFont(m_notice->font().family(), 18)) + 8);
    QSizePolicy keepPlace = m_notice->sizePolicy();
    // The blinking hides and shows the notice; without its place kept, the fixed-size window would
    // shrink and grow with each blink.
    keepPlace.setRetainSizeWhenHidden(true);
    m_notice->setSizePolicy(keepPlace);
    m_start = ui::button(QStringLiteral("Command1"), QStringLiteral("เริ่มทำการคัดลอกข้อมูล"));
    m_close = ui::button(QStringLiteral("Command6"), QStringLiteral("ปิด"));
    for (QPushButton* command : {m_start, m_close}) {
        command->setMinimumHeight(ui::thaiLineHeight(command->font()) + 12);
        command->setMinimumWidth(std::max(120, command->fontMetrics().horizontalAdvance(command->text()) + 48));
    }

    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(m_start);
    commands->addSpacing(16);
    commands->addWidget(m_close);
    commands->addStretch();

    auto* instructions = new QWidget;
    instructions->setObjectName(QStringLiteral("instructions"));
    instructions->setAttribute(Qt::WA_StyledBackground);
    instructions->setStyleSheet(QStringLiteral("#instructions { background: black; }"));
    auto* lines = new QVBoxLayout(instructions);
    lines->addWidget(instruction(QStringLiteral("สำคัญมาก ปฏิบัติให้ครบทั้ง 3 ข้อ นี้ก่อนทำงานอื่น ต่อไป"), "#ffff00", 15));
    lines->addWidget(instruction(QStringLiteral("1. กลับไปตรวจสอบ การลงทะเบียนห้องเรียน ห้องปฏิบัติการให้ครบ"), "#00ff00", 12));
    lines->addWidget(
        instruction(QStringLiteral("2. ลงทะเบียนห้องเรียนให้มีห้องเรียนประจำ ครบตามจริง ทุกชั้นเรียน"), "#00ff00", 12));
    lines->addWidget(instruction(QStringLiteral("หากนักเรียนไม่มีห้องประจำจริง ๆ ก็ให้ตั้งห้องลอย ๆ ไว้"), "#00ff00", 12));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_progress);
    layout->addWidget(m_notice);
    layout->addLayout(commands);
    layout->addSpacing(8);
    layout->addWidget(instructions);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(m_start, m_close);

    m_blink.setInterval(500);
    connect(&m_blink, &QTimer::timeout, this, [this] { m_notice->setVisible(!m_notice->isVisible()); });
    connect(m_start, &QPushButton::clicked, this, &ImportWindow::start);
    connect(m_close, &QPushButton::clicked, this, &ImportWindow::closeByCommand);
}

void ImportWindow::load()
{
    m_importDone = false;
    ready();
}

// Serves as the opening state as well, through load. Clearing the list also removes the lines of
// steps that had seemed copied before a failure.
void ImportWindow::ready()
{
    m_blink.stop();
    m_progress->clear();
    m_notice->hide();
    m_start->setEnabled(true);
    m_close->setEnabled(true);
    m_start->setFocus();
}

void ImportWindow::start()
{
    // Clicks are delivered while the copy runs: a second start would begin another import inside
    // the first, and a close would act in the middle of it.
    m_start->setEnabled(false);
    m_close->setEnabled(false);
    m_notice->setText(QStringLiteral("กรุณารอสักครู่"));
    m_notice->hide();
    m_blink.start();
    m_progress->addItem(oldimport::waitingLine);

    oldimport::Report report;
    if (const QString failure = copyOldFile(report); !failure.isEmpty()) {
        // Nothing was kept, so nothing may read as copied.
        ready();
        ui::message(this, failure + QStringLiteral("\nไม่ได้คัดลอกข้อมูลใดเลย"), QStringLiteral("ผิดพลาด"), ui::Icon::Error);
        return;
    }
    m_progress->addItem(oldimport::closingLine(report));
    // The timer stops before the notice is shown for good, or its next tick would hide the closing
    // text.
    m_blink.stop();
    m_notice->setText(report.whole() ? QStringLiteral("คัดลอกข้อมูลเรียบร้อยแล้ว") : QStringLiteral("คัดลอกข้อมูลแล้ว แต่ไม่ครบ"));
    m_notice->show();
    // Set for an incomplete import too: refused rows are only reported, while the others are
    // already committed.
    m_importDone = true;
    m_close->setEnabled(true);
    m_close->setFocus();
    if (!report.whole())
        ui::message(this, report.gaps(), ui::programTitle, ui::Icon::Warning);
}

QString ImportWindow::copyOldFile(oldimport::Report& report)
{
    // The copy writes in one transaction while it lets window messages through: no other window may write
    // into it, nor restore a file under it. They are given back however the copy ends.
    Q_EMIT othersHeld(true);
    // Runs on each way out, exceptions included, and before start shows any message, so the other
    // windows are free again while the user reads it.
    const auto giveBack = qScopeGuard([this] { Q_EMIT othersHeld(false); });

    // The copy lets window messages through after each row: the window stays painted and the notice blinks.
    const auto letMessagesThrough = [] { QApplication::processEvents(); };
    try {
        const QString path = oldimport::findOldFile(session().folder);
        // Thrown inside the try, so a missing file reaches the user the same way as an unreadable
        // one.
        if (path.isEmpty())
            throw OldFileError(QStringLiteral("ไม่พบแฟ้ม %1 ในโฟลเดอร์ของโปรแกรม").arg(oldimport::oldFileName));
        const auto old = SeparatelyReadFile::read(path, letMessagesThrough);
        // run commits as its last act, so an error thrown from it means that the import was not
        // committed. report is assigned only when run returns, and stays empty after a failure.
        report = oldimport::run(
            db(), *old,
            [this, &letMessagesThrough](int step, const oldimport::StepOutcome& outcome) {
                m_progress->addItem(oldimport::progressLine(step, outcome));
                letMessagesThrough();
            },
            letMessagesThrough);
    } catch (const OldFileError& error) {
        return error.userMessage();
    } catch (const data::DbError& error) {
        return error.userMessage();
    }
    return {};
}

// Before an import, or after a failed one, this just closes the window. Once data was kept, the
// user is told to start the program again, and the request to end it follows when the message
// returns.
void ImportWindow::closeByCommand()
{
    if (!m_importDone) {
        closeWindow();
        return;
    }
    ui::message(this, QStringLiteral("เข้าโปรแกรมใหม่เพื่อ รีเฟรส ฐานข้อมูล"), ui::programTitle, ui::Icon::Information);
    Q_EMIT endRequested();
}

} // namespace setup
