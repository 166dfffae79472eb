/*
 * Goes through the print dialogs as a user would and has the report of each preview compared with
 * Qt's own PDF output. The outer loop starts a new program with a small school for 8 and for 10
 * periods a day. Within it come the class, teacher and room sheets in both sizes, then the day
 * sheets, which have a dialog of their own.
 */
#include "arrangedschool.h"
#include "reports/pdftext.h" // from tests/reports: a PDF read back with the poppler tools
#include "support/runningprogram.h"
#include "support/tempprogram.h"

#include "reports/preview.h"

#include <QListWidget>

#include <gtest/gtest.h>

using namespace testing_support;

// Every kind of timetable sheet, from the print dialogs, is drawn in its PDF file as Qt's own PDF writer
// would draw it: the program's writer only puts its text down in fewer words.
TEST(PdfFiles, EveryKindOfSheetIsDrawnAsQtsOwnWriterDrawsIt)
{
    for (const int periods : {8, 10}) {
        RunningProgram program;
        const ArrangedSchool school(6, periods);
        school.writeTo(program.db());
        program.logIn();
        TempFolder folder;
        // The ASSERT leaves just this lambda: a missing preview fails the test, yet the remaining
        // sheets are still tried.
        const auto printed = [&](const std::string& where) {
            auto* preview = qobject_cast<reports::Preview*>(visibleWindow(QStringLiteral("reportPreview")));
            ASSERT_TRUE(preview) << where;
            pdf::expectDrawnAsQtDraws(preview->report(), folder.file(QString()),
                                      where + ", " + std::to_string(periods) + " periods", 0.006, false);
            // The preview must be gone before the next print, or the search by window name could
            // find the old one again.
            preview->close();
            settle();
        };
        // Each pair is the button on the main window and the window it opens, where the report
        // button leads to the shared dialog Form6.
        for (const auto& [command, view] : {std::pair{"Command7", "fTableroom"}, std::pair{"Command8", "Tableteache"},
                                            std::pair{"Command9", "Tablelab2"}}) {
            program.click(QStringLiteral("main"), QString::fromUtf8(command));
            program.click(QString::fromUtf8(view), QStringLiteral("report"));
            // Ticked once, the list serves both sizes, since the dialog stays open between them.
            program.click(QStringLiteral("Form6"), QStringLiteral("tickAll"));
            for (const char* size : {"printSmall", "printLarge"}) {
                program.click(QStringLiteral("Form6"), QString::fromUtf8(size));
                printed(std::string(view) + " " + size);
            }
            program.click(QStringLiteral("Form6"), QStringLiteral("close"));
            program.click(QString::fromUtf8(view), QStringLiteral("close"));
        }
        program.click(QStringLiteral("main"), QStringLiteral("Command17"));
        QWidget* dialog = program.shown(QStringLiteral("Form7"));
        ASSERT_TRUE(dialog);
        // This dialog needs a tick in both lists, an area and a day, before it prints.
        for (const char* name : {"areas", "days"}) {
            auto* list = child<QListWidget>(dialog, QString::fromLatin1(name));
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(Qt::Checked);
        }
        program.click(QStringLiteral("Form7"), QStringLiteral("print"));
        printed("day sheets");
        program.click(QStringLiteral("Form7"), QStringLiteral("close"));
    }
}
