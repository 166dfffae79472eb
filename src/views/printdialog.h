#pragma once

#include "ui/window.h"
#include "views/reporttables.h"

#include <QListWidget>
#include <QPushButton>

namespace views {

/// `Form6`: prints the timetables of the classes, teachers or rooms ticked, small (several to a portrait page)
/// or large (one to a landscape page). A view opens it with its `reportkind`; closing it returns there.
class PrintDialog : public ui::Window {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("Form6");
    /// The argument that says which view opened the dialog: 1 class, 2 teacher, 3 room.
    static inline const QString kindArgument = QStringLiteral("reportkind");

    explicit PrintDialog(ui::Session& session);

    Kind kind() const { return m_kind; }

protected:
    void receive(const QVariantMap& arguments) override;
    void load() override;

private:
    enum class Size { Small, Large };
    void tickAll(bool ticked);
    void print(Size size);

    Kind m_kind = Kind::Class;
    std::vector<data::TimetableReportRow> m_rows;
    Roster m_roster;
    SheetFrame m_frame;

    QListWidget* m_list;
    QPushButton* m_tickAll;
    QPushButton* m_untickAll;
    QPushButton* m_printSmall;
    QPushButton* m_printLarge;
    QPushButton* m_close;
};

/// `Form7`: the day sheets of the learning areas: for each area and day ticked, the teachers of the area with
/// what each teaches in every period of that day.
class DaySheetDialog : public ui::Window {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("Form7");

    explicit DaySheetDialog(ui::Session& session);

protected:
    void load() override;

private:
    void print();

    QListWidget* m_areas;
    QListWidget* m_days;
    QPushButton* m_print;
    QPushButton* m_close;
};

/// The message of a print command with nothing ticked.
void showNothingTicked(QWidget* parent);

} // namespace views
