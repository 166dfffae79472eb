#pragma once

#include "assignments/lookuplist.h"
#include "data/records.h"
#include "ui/window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>

namespace assignments {

/// `funion2`: the activities, fixed blocks of periods that a set of classes spends on one weekday or on every
/// weekday, such as the lunch break.
class ActivityWindow : public ui::Window {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("funion2");

    explicit ActivityWindow(ui::Session& session);

    /// Empties the name, the classes and the periods; the day box asks for a day (`cleardata`).
    void clearBoxes();
    /// Shows the current activity (`showdata`).
    void showCurrent();
    /// The class text := the chosen classes joined by "," (`textclass`).
    void joinClasses();

protected:
    void receive(const QVariantMap& arguments) override;
    void load() override;
    void activate() override;

private:
    void buildLayout();
    void readActivities();

    void add();
    void edit();
    void cancel();
    void save();
    void remove();
    void find();
    void print();
    void listClicked(const QModelIndex& index);

    void chooseClass();
    void chooseAllClasses();
    void dropClass();
    void dropAllClasses();
    void setChosenClasses(QStringList classes);
    QStringList chosenClasses() const;
    std::vector<int> tickedPeriods() const;
    void resetPeriods();

    /// Enables the commands of a mode; without administrator rights those that change activities stay off.
    void enable(std::initializer_list<QPushButton*> commands, bool on);

    QLineEdit* m_name;
    QListWidget* m_allClasses;
    QListWidget* m_chosen;
    QPushButton* m_chooseAll;
    QPushButton* m_choose;
    QPushButton* m_drop;
    QPushButton* m_dropAll;
    QComboBox* m_day;
    QListWidget* m_periods;
    QPlainTextEdit* m_classText;
    LookupList* m_list;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_cancel;
    QPushButton* m_save;
    QPushButton* m_find;
    QPushButton* m_printCommand;
    QPushButton* m_close;

    bool m_adding = false;
    bool m_editing = false;
    std::vector<data::Activity> m_activities;
    int m_current = -1;
    QString m_shownName; // the activity the boxes were filled from: the one an edit rewrites
    std::optional<QString> m_fromAssignment;
};

} // namespace assignments
