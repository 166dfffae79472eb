#pragma once

#include "masterdata/recordeditor.h"

#include <QLineEdit>

namespace masterdata {

/// A list of codes and names: the study plans (`section`) or the learning areas (`group`). Other tables hold
/// the names, so a change here changes no class or teacher.
class CodeListWindow : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString studyPlansName = QStringLiteral("section");
    static inline const QString learningAreasName = QStringLiteral("group");

    /// `table` is StudyPlans or LearningAreas.
    CodeListWindow(ui::Session& session, data::MasterTable table);

protected:
    std::vector<QStringList> readRows() override;
    QString keyAt(int row) const override;
    void clearBoxes() override;
    void showRecord(int row) override;
    QString writeRecord(const std::optional<QString>& rewrite) override;
    QWidget* keyBox() const override { return m_code; }
    bool checkBeforeMode() override;
    void enteredAddMode() override;
    void enteredEditMode() override;
    void boxesShown() override;

private:
    struct Entry {
        QString code;
        QString name;
    };
    void lookUp(QLineEdit* box);
    void setBoxesLocked(bool locked);

    std::vector<Entry> m_entries;
    QLineEdit* m_code;
    QLineEdit* m_name;
};

} // namespace masterdata
