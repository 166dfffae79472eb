#pragma once

#include "masterdata/recordeditor.h"
#include "masterdata/rules.h"

#include <QComboBox>

namespace masterdata {

/// `classroom`: the classes of the school, each with its study plans, its home room and its advisers. The
/// class key written here names the class in the assignments, the activities and the timetables.
class ClassWindow : public TableEditor<data::SchoolClass> {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("classroom");

    explicit ClassWindow(ui::Session& session);

protected:
    void load() override;
    void activate() override;
    void clearBoxes() override;
    void fillBoxes(const data::SchoolClass& shown) override;
    data::SchoolClass typedRecord() const override;
    QWidget* keyBox() const override { return m_grade; }
    QString typedKey() const override { return m_key; }
    void typeKey(const QString& key) override { m_key = key; }
    bool checkBeforeMode() override;
    bool checkBoxes() override;
    void saved() override;

private:
    /// The texts of the grade and room lists.
    NamePair keyListsShown() const;
    void readHomeRooms();
    void showHomeRoom(const QString& roomId);
    /// The chosen room's id, "ไม่มี", or the text as it stands when it names no room of the list.
    QString homeRoomValue() const;
    bool homeRoomIsListed();
    void dropRepeatedPlan();

    std::vector<data::Room> m_homeRooms;
    // The key is made from the grade and room lists when one of them is left. While they show what they
    // showed with the class, the key is the class's stored key, so that a key the lists cannot show whole
    // ("10/123") is never renamed by a mere visit, nor by a change the user took back.
    QString m_key;
    std::optional<NamePair> m_keyListsShown; // what the lists showed with the class; nothing after add
    QComboBox* m_grade;
    QComboBox* m_roomNumber;
    QComboBox* m_plan1;
    QComboBox* m_plan2;
    QComboBox* m_homeRoom;
    QComboBox* m_adviser1;
    QComboBox* m_adviser2;
    QPushButton* m_noPlan;
    QPushButton* m_noHomeRoom;
};

} // namespace masterdata
