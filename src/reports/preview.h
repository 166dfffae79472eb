#pragma once

#include "reports/report.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QComboBox;

namespace reports {

/// A report on the screen, page by page, with zoom and printing through the system's print dialog (which
/// also prints to a PDF file). Modeless: the window that showed it stays usable behind it, and is activated
/// when the user comes back to it from the preview. It keeps the report it was given, so it shows the data as
/// they were when the report was made.
class Preview : public QWidget {
    Q_OBJECT
public:
    explicit Preview(std::shared_ptr<const Report> report, QWidget* parent = nullptr);
    ~Preview() override;

    const Report& report() const { return *m_report; }

    int pageCount() const;
    /// The page shown, counted from 1.
    int currentPage() const;
    void showPage(int page);
    /// The zoom factor: 1 shows the page at its printed size.
    double zoom() const;

    /// Opens the print dialog and prints what it asks for.
    void print();

private:
    void paintPages(QPrinter* printer);
    void updatePageLabel();

    std::shared_ptr<const Report> m_report;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
};

/// Shows the report in a new preview window (object name `reportPreview`) above `parent`, without waiting.
/// The preview deletes itself when it is closed.
Preview* showReport(QWidget* parent, std::shared_ptr<const Report> report);

/// Makes a report as one command and shows it: a read that fails is shown in Thai and opens no preview
/// (nullptr).
Preview* makeAndShowReport(QWidget* parent, const std::function<std::shared_ptr<Report>()>& make);

} // namespace reports
