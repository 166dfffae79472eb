#pragma once

#include "ui/window.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace assignments {

/// `Funion`: for one activity at a time, the teachers who supervise it, each with the room it books.
class ActivityStaffWindow : public ui::Window {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("Funion");

    explicit ActivityStaffWindow(ui::Session& session);

protected:
    void activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void pickActivity();
    /// The picked activity, or "" when none is picked.
    QString pickedActivity() const;
    void toggle(int row);
    void tick(int row, const QString& room);
    void untick(int row);
    bool isTicked(int row) const;
    void placeRoomBox(int row);
    void hideRoomBox();
    void tickAll();
    void untickAll();
    void save();
    void deleteAll();

    QListWidget* m_activities;
    QTableWidget* m_teachers;
    QComboBox* m_roomBox;
    QPushButton* m_tickAll;
    QPushButton* m_untickAll;
    QPushButton* m_deleteAll;
    QPushButton* m_save;
    QPushButton* m_close;
    QPushButton* m_unpick; // lies under the teacher grid, never seen: drops the pick of the activity list

    QStringList m_rowTeachers; // the teacher code of each grid row
    int m_roomRow = -1;        // the row the room box stands on
};

} // namespace assignments
