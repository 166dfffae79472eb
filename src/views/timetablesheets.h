#pragma once

#include "reports/preview.h"
#include "views/reporttables.h"

#include <QImage>

#include <memory>

/// The printed timetables: small and large week sheets, the learning areas' day sheets, and the image of a
/// view. Each sheet carries its own heading (school, what it is of, term and year), so a page torn off the
/// stack still tells where it belongs.
namespace views {

enum class SheetSize {
    Small, // three to a portrait page, for a teacher's hand
    Large, // one to a landscape page, for a classroom door
};

std::shared_ptr<reports::Report> timetables(const QString& title, const std::vector<WeekSheet>& sheets, SheetSize size);

/// One learning area on one day: its teachers, each with what the day's periods hold for them.
struct DaySheet {
    QString schoolHeading; // "โรงเรียน" + the school's name
    QString title;         // the learning area and the day
    QString term;
    int periods = 8;
    data::PeriodTimes times;
    std::vector<data::TeacherDayRow> teachers;
};

/// The day sheets in order, each on pages of its own.
std::shared_ptr<reports::Report> daySheets(const QString& title, const std::vector<DaySheet>& sheets);

/// An image (a view as it is on the screen) on a landscape page, as large as the page allows.
std::shared_ptr<reports::Report> imageSheet(const QString& title, const QImage& image);
/// The image of a widget, drawn at twice the screen's size so that it prints sharp.
QImage imageOf(QWidget& widget);

/// The commands that show them in a preview above `parent`, without waiting.
reports::Preview* showTimetables(QWidget* parent, const QString& title, const std::vector<WeekSheet>& sheets,
                                 SheetSize size);
reports::Preview* showDaySheets(QWidget* parent, const QString& title, const std::vector<DaySheet>& sheets);
reports::Preview* showSheetImage(QWidget* parent, QWidget& area, const QString& title);

} // namespace views
