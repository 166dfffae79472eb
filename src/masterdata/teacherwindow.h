#pragma once

#include "masterdata/recordeditor.h"

#include <QComboBox>
#include <QLineEdit>

namespace masterdata {

/// `frm2`: the teachers, with their learning area, position and level. Their weekly load is kept by the
/// assignments and only shown here.
class TeacherWindow : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("frm2");

    explicit TeacherWindow(ui::Session& session);

protected:
    void load() override;
    std::vector<QStringList> readRows() override;
    QString keyAt(int row) const override;
    void clearBoxes() override;
    void showRecord(int row) override;
    QString writeRecord(const std::optional<QString>& rewrite) override;
    QWidget* keyBox() const override { return m_code; }
    void enteredAddMode() override;
    void saved() override;

private:
    QWidget* makeNavigator();
    void proposeCode();
    void lookUpCode();
    void lookUpName();
    bool learningAreaIsListed();

    std::vector<data::Teacher> m_teachers;
    QLineEdit* m_code;
    QPushButton* m_auto;
    QLineEdit* m_name;
    QComboBox* m_learningArea;
    QComboBox* m_position;
    QComboBox* m_level;
};

} // namespace masterdata
