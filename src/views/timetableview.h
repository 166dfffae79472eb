#pragma once

#include "ui/window.h"
#include "views/reporttables.h"
#include "views/weekgrid.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace views {

/// `fTableroom`, `Tableteache`, `Tablelab2`: the class, teacher and room timetables, one entity at a time.
///
/// Each opening and each return to the view rebuilds its report table from the saved timetable, so it shows
/// the timetable as last saved. The entity is picked in the list; the week shows the school's periods and any
/// later one in use.
class TimetableView : public ui::Window {
    Q_OBJECT
public:
    static QString nameOf(Kind kind);

    TimetableView(ui::Session& session, Kind kind);

    Kind kind() const { return m_kind; }
    /// The report rows shown, as last rebuilt.
    const std::vector<data::TimetableReportRow>& rows() const { return m_rows; }

protected:
    void load() override;
    void activate() override;

private:
    void refresh();
    void showPicked();
    void printImage();
    void openPrintDialog();

    Kind m_kind;
    std::vector<data::TimetableReportRow> m_rows;
    bool m_arranged = false; // the saved timetable held rows
    QString m_picked;        // the entity shown last, shown again on the next opening
    Roster m_roster;
    SheetFrame m_frame;

    QListWidget* m_picker;
    QWidget* m_sheetArea;
    QLabel* m_heading;
    QLabel* m_title;
    QLabel* m_term;
    QLabel* m_notice;
    WeekGrid* m_grid;
    QPushButton* m_print;
    QPushButton* m_report;
    QPushButton* m_close;
};

} // namespace views
