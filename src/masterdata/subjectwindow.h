#pragma once

#include "masterdata/recordeditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <array>

namespace masterdata {

/// `frm4`: the subjects, with their credits, periods per week, the length of a teaching block and the type
/// that the placement respects.
class SubjectWindow : public TableEditor<data::Subject> {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("frm4");

    explicit SubjectWindow(ui::Session& session);

protected:
    void clearBoxes() override;
    void fillBoxes(const data::Subject& subject) override;
    data::Subject typedRecord() const override;
    QWidget* keyBox() const override { return m_code; }
    bool checkBoxes() override;

private:
    void creditsChanged(const QString& text);
    void lookUpCode();
    int chosenType() const;

    QLineEdit* m_code;
    QLineEdit* m_name;
    QComboBox* m_credits;
    QComboBox* m_periods;
    QComboBox* m_block;
    std::array<QRadioButton*, 3> m_types{}; // types 1, 2 and 3
};

} // namespace masterdata
