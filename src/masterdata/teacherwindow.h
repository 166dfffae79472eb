#pragma once

#include "masterdata/recordeditor.h"

#include <QComboBox>
#include <QLineEdit>

namespace masterdata {

/// `frm2`: the teachers, with their learning area, position and level. Their weekly load is kept by the
/// assignments and only shown here.
class TeacherWindow : public TableEditor<data::Teacher> {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("frm2");

    explicit TeacherWindow(ui::Session& session);

protected:
    void load() override;
    void clearBoxes() override;
    void fillBoxes(const data::Teacher& teacher) override;
    data::Teacher typedRecord() const override;
    QWidget* keyBox() const override { return m_code; }
    void enteredAddMode() override;
    void saved() override;

private:
    QWidget* makeNavigator();
    void proposeCode();
    void lookUpCode();
    void lookUpName();
    bool learningAreaIsListed();

    QLineEdit* m_code;
    QPushButton* m_auto;
    QLineEdit* m_name;
    QComboBox* m_learningArea;
    QComboBox* m_position;
    QComboBox* m_level;
};

} // namespace masterdata
