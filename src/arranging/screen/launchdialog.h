#pragma once

#include "arranging/screen/settings.h"
#include "ui/window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace arranging {

/// `Form4`: the way into the arranging screen. It takes the academic year, the term and the periods per day
/// (written back to `year` and `school` whichever way it closes) and the choice between a new timetable and
/// the saved one.
class LaunchDialog : public ui::Window {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("Form4");

    LaunchDialog(ui::Session& session, LaunchSettings& settings);

protected:
    void load() override;
    bool queryUnload(bool byCloseBox) override;

private:
    void startNew();
    void continueSaved();
    void confirm();
    /// False, with a message and the focus in the box, for a year, term or length of day that the file would
    /// keep only as a number near the one typed.
    bool numbersAreKept();
    /// Writes the three boxes back in one transaction; false (the message shown) when the file refused.
    bool save();

    LaunchSettings& m_settings;
    QLineEdit* m_year;
    QLineEdit* m_term;
    QRadioButton* m_newTimetable;
    QRadioButton* m_savedTimetable;
    QCheckBox* m_lunchMayMove;
    QLineEdit* m_periodsPerDay;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

/// The whole number a box's text stands for: its leading number rounded, a half going to the even neighbour.
int roundedLeadingNumber(const QString& text);

} // namespace arranging
