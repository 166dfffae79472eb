#pragma once

#include <QMenu>

#include <functional>

namespace ui {
struct Session;
}

namespace arranging {

class ArrangingWindow;

/// `cani`: the arranging screen's menu of help with arranging, which the screen never pops up. Its items try
/// the double periods and save, place the leftover periods of the doubles and save, place the single periods
/// of five and more a week and save, and place the lessons of three, two and one periods a week one period a
/// day without saving.
class AssistMenu : public QMenu {
    Q_OBJECT
public:
    AssistMenu(ArrangingWindow& screen, ui::Session& session);

private:
    void addItem(const QString& objectName, const QString& caption, std::function<void()> command);
    void addSeparatorItem(const QString& objectName);
    /// Runs a command that saves the timetable; the status bar says so once it has.
    void runSavingCommand(const std::function<void()>& command);
    void placeOnePeriodADay(int periodsPerWeek);

    ArrangingWindow& m_screen;
    ui::Session& m_session;
};

} // namespace arranging
