#pragma once

#include "setup/oldimport.h"
#include "ui/window.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace setup {

/// `Form2`: copies the data of the previous version's file TEACH_TABLE.MDB into the live database. After
/// an import the program has to start again, so the close command then ends it.
class ImportWindow : public ui::Window {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("Form2");

    explicit ImportWindow(ui::Session& session);

protected:
    void load() override;

private:
    void start();
    /// Copies the old file of the folder into the live file while the other windows are held; why nothing was
    /// kept, or "" when the import ran to its end.
    QString copyOldFile(oldimport::Report& report);
    void closeByCommand();
    /// Back to the state before the start, after an import that kept nothing.
    void ready();

    QListWidget* m_progress;
    QLabel* m_notice;
    QPushButton* m_start;
    QPushButton* m_close;
    QTimer m_blink;
    bool m_importDone = false;
};

} // namespace setup
