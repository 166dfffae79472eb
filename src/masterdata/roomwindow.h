#pragma once

#include "masterdata/recordeditor.h"

#include <QLineEdit>
#include <QRadioButton>

namespace masterdata {

/// `frm3`: the special rooms that lessons and activities book: laboratories, and classrooms that can be a
/// class's home room.
class RoomWindow : public TableEditor<data::Room> {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("frm3");

    explicit RoomWindow(ui::Session& session);

protected:
    void clearBoxes() override;
    void fillBoxes(const data::Room& room) override;
    data::Room typedRecord() const override;
    QWidget* keyBox() const override { return m_code; }
    bool checkBoxes() override;

private:
    QLineEdit* m_code;
    QLineEdit* m_name;
    QLineEdit* m_location;
    QLineEdit* m_comment;
    QRadioButton* m_laboratory;
    QRadioButton* m_classroom;
};

} // namespace masterdata
