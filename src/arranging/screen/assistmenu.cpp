/*
 * Builds a menu whose items run placing functions on the week the arranging screen holds at the
 * moment of the click, not the one it held when the menu was built. An item goes one of two ways:
 * through runSavingCommand, with a function that also gets the session's database, or to
 * placeOnePeriodADay, which works on the week alone. Both ways do nothing while the screen has no
 * week.
 */
#include "arranging/screen/assistmenu.h"

#include "arranging/doubles/doubles.h"
#include "arranging/pipeline/assist.h"
#include "arranging/screen/arrangingwindow.h"
#include "arranging/singles/leftoverretry.h"
#include "ui/session.h"
#include "ui/widgets.h"

namespace arranging {

AssistMenu::AssistMenu(ArrangingWindow& screen, ui::Session& session)
    : QMenu(QStringLiteral("ให้ผมช่วยจัดไหมครับ ??"), &screen), m_screen(screen), m_session(session)
{
    setObjectName(QStringLiteral("cani"));
    addSeparatorItem(QStringLiteral("li"));
    addItem(QStringLiteral("twice"), QStringLiteral("ลองจัดวิชาคาบคู่"), [this] {
        runSavingCommand([this] { pipeline::assistDoublePeriods(*m_screen.week(), m_session.db(), m_screen.clock()); });
    });
    addItem(QStringLiteral("htwice"), QStringLiteral("ลงวิชาที่เหลือจากคาบคู่"),
            [this] { runSavingCommand([this] { doubles::assistDoubleLeftovers(*m_screen.week(), m_session.db()); }); });
    addItem(QStringLiteral("once"), QStringLiteral("ลงวิชาคาบเดี่ยว"), [this] {
        runSavingCommand([this] { singles::assistSinglePeriods(*m_screen.week(), m_session.db(), m_screen.clock()); });
    });
    addItem(QStringLiteral("hjg"), QStringLiteral("ghjgh"), [this] { placeOnePeriodADay(3); });
    addItem(QStringLiteral("hj"), QStringLiteral("gj"), [this] { placeOnePeriodADay(2); });
    addItem(QStringLiteral("fgh"), QStringLiteral("fgh"), [this] { placeOnePeriodADay(1); });
    addSeparatorItem(QStringLiteral("lin1"));
}

void AssistMenu::addItem(const QString& objectName, const QString& caption, std::function<void()> command)
{
    QAction* item = addAction(caption);
    item->setObjectName(objectName);
    // The menu is the connection's context object, so a command, which captures the menu's `this`,
    // is never called after the menu is gone.
    connect(item, &QAction::triggered, this, std::move(command));
}

void AssistMenu::addSeparatorItem(const QString& objectName)
{
    addSeparator()->setObjectName(objectName);
}

// The week is tested before the command runs, because the commands dereference m_screen.week()
// without a test of their own.
void AssistMenu::runSavingCommand(const std::function<void()>& command)
{
    if (m_screen.week() && ui::runCommand(&m_screen, command))
        m_screen.showStatus(QStringLiteral("บันทึก!"));
}

void AssistMenu::placeOnePeriodADay(int periodsPerWeek)
{
    // The week alone changes; the timetable reaches the file with a later save.
    if (Arrangement* week = m_screen.week())
        singles::placeOnePeriodADay(*week, periodsPerWeek, m_screen.clock());
}

} // namespace arranging
