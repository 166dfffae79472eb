#pragma once

#include "ui/messages.h"
#include "ui/window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <map>

namespace setup {

/// `frm1`: whole-file copies of the live database in the program folder. The administrator backs the
/// live database up under a name, restores a copy over it, deletes a copy, and opens the import of the old
/// file from here.
class CopiesWindow : public ui::Window {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("frm1");

    explicit CopiesWindow(ui::Session& session);

    /// Fills the list afresh from the folder: every copy, the live files left out.
    void showCopies();

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void backUp();
    void restore();
    void deleteCopy();
    void tell(const QString& text, const QString& title = {}, ui::Icon icon = ui::Icon::None);

    QGroupBox* m_frame;
    QLineEdit* m_name;
    QListWidget* m_copies;
    QLabel* m_hint;
    QPushButton* m_backUp;
    QPushButton* m_restore;
    QPushButton* m_delete;
    QPushButton* m_close;
    QPushButton* m_importCommand;
    std::map<QObject*, QString> m_hints; // what the hint line says while the pointer is over a control
};

} // namespace setup
