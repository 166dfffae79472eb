#pragma once

#include "paintrecorder.h"
#include "reports/report.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace testing_support {

/// What a page of a report shows, as drawn: its texts and the cells of its tables.
struct PrintedPage {
    std::vector<PaintRecorder::Text> texts;
    std::vector<QRectF> rects;
    QRectF content; // inside the margins
};

std::vector<PrintedPage> printedPages(const reports::Report& report);

/// Every text lies whole inside its cell of a table, or inside the margins when it is in none, and no two
/// texts cover each other.
void expectNothingClippedOrOverlapping(const PrintedPage& page, const std::string& where);

/// A cell of a printed timetable, found by the heads of its row and column.
struct PrintedCell {
    QString sheet; // the title of the timetable it belongs to
    QString row;   // the head of its row: a day name, or a teacher's name on a day sheet
    int period = 0;
    int rows = 1; // days it covers
    QStringList texts;
    std::vector<double> pixels; // the size of each text
    /// The lines read one after another. A line may end at a blank or between two Thai words, which no blank
    /// parts: the lines are joined without blanks, and a text is looked for in them without its own.
    QString joined() const { return withoutBlanks(texts.join(QString())); }
    static QString withoutBlanks(QString text) { return text.remove(QLatin1Char(' ')); }
};

/// The cells of the timetables on a page. `titles` tells a timetable's title from the other texts above it.
/// `rowHeads` are the texts that head rows (the day names, or the teachers' names).
std::vector<PrintedCell> printedCells(const PrintedPage& page, const std::function<bool(const QString&)>& isTitle,
                                      const QStringList& rowHeads);

} // namespace testing_support
