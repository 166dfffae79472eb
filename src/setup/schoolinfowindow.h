#pragma once

#include "data/settings.h"
#include "ui/window.h"

#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace setup {

/// `Form5`: the school's name and address, the period times and the academic year, edited in place and
/// written when the window closes.
class SchoolInfoWindow : public ui::Window {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("Form5");

    explicit SchoolInfoWindow(ui::Session& session);

protected:
    void load() override;
    bool queryUnload(bool byCloseBox) override;
    void unload() override;

private:
    void closeByCommand();
    bool periodTimeFollows(int index);
    /// Writes the boxes back in one transaction; false (with the message shown) for a year or term the file
    /// would keep only as a number near the one typed, or when the file refused.
    bool save();

    QLineEdit* m_name;
    QLineEdit* m_subDistrict;
    QLineEdit* m_district;
    QLineEdit* m_province;
    QLineEdit* m_telephone;
    QLineEdit* m_director;
    QLineEdit* m_year;
    QLineEdit* m_term;
    std::array<QLineEdit*, 10> m_times{};
    QPushButton* m_close;
};

} // namespace setup
