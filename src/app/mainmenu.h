#pragma once

#include "ui/window.h"

#include <QLabel>
#include <QPushButton>

#include <map>

namespace app {

/// `main`: the hub from which every window is opened, headed with the school's name and address.
class MainMenu : public ui::Window {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("main");

    explicit MainMenu(ui::Session& session);

    /// Runs before "ตารางหมวด" opens its print dialog: the rebuild of the teacher report table.
    void setDepartmentSheetPreparation(std::function<void()> prepare)
    {
        m_prepareDepartmentSheets = std::move(prepare);
    }

protected:
    void load() override;
    void activate() override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Then { Hide, StayShown, Unload };
    QPushButton* command(const QString& objectName, const QString& caption, const QString& window, Then then);
    void finish();

    std::map<QString, QPushButton*> m_commands;
    QLabel* m_schoolLine;
    QLabel* m_addressLine;
    std::function<void()> m_prepareDepartmentSheets;
};

} // namespace app
