#pragma once

#include <QGroupBox>

#include <array>

class QLabel;

namespace arranging {

/// `Frame4`: whether the teacher, the class and the room of the chosen lesson are free at the slot under the
/// mouse, as three circles: red busy, green free. All three are red until the first slot is looked at.
class Legend : public QGroupBox {
    Q_OBJECT
public:
    enum Circle { Teacher, Class, Room };

    explicit Legend(QWidget* parent = nullptr);

    void setBusy(Circle circle, bool busy);
    bool isBusy(Circle circle) const { return m_busy[circle]; }

private:
    std::array<QLabel*, 3> m_circles{};
    std::array<bool, 3> m_busy{true, true, true};
};

} // namespace arranging
