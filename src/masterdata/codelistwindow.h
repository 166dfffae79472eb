#pragma once

#include "masterdata/recordeditor.h"

#include <QLineEdit>

namespace masterdata {

/// A row of a code list: a study plan or a learning area.
struct CodeEntry {
    QString code;
    QString name;
};

/// A list of codes and names: the study plans (`section`) or the learning areas (`group`). Other tables hold
/// the names, so a change here changes no class or teacher.
class CodeListWindow : public TableEditor<CodeEntry> {
    Q_OBJECT
public:
    static inline const QString studyPlansName = QStringLiteral("section");
    static inline const QString learningAreasName = QStringLiteral("group");

    /// `table` is StudyPlans or LearningAreas.
    CodeListWindow(ui::Session& session, data::MasterTable table);

protected:
    void clearBoxes() override;
    void fillBoxes(const CodeEntry& entry) override;
    CodeEntry typedRecord() const override;
    QWidget* keyBox() const override { return m_code; }
    bool checkBeforeMode() override;
    void enteredAddMode() override;
    void enteredEditMode() override;
    void boxesShown() override;

private:
    void lookUp(QLineEdit* box);
    void setBoxesLocked(bool locked);

    QLineEdit* m_code;
    QLineEdit* m_name;
};

} // namespace masterdata
