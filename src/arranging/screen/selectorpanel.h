#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace arranging {

/// Whose assignments the list shows, and which of them, as the selectors and filters stand.
struct ListFilter {
    enum Selector { None = 0, ByClass = 1, ByTeacher = 2, ByRoom = 3 };

    /// ByClass, ByTeacher or ByRoom; None for the whole list (all three selectors empty).
    Selector selector = None;
    QString key;                    // the class key, teacher id or room id chosen
    bool remainingOnly = true;      // only assignments with periods still to place
    int periodsPerWeek = 0;         // only subjects of that many periods a week; 0 any
    bool doublePeriodsOnly = false; // only subjects taught in blocks of exactly two
};

/// The selectors of class, teacher and room, the periods-per-week box, the two list options, the
/// double-period box and the command that rebuilds the list.
class SelectorPanel : public QWidget {
    Q_OBJECT
public:
    explicit SelectorPanel(QWidget* parent = nullptr);

    /// Refills the three selectors' lists; the texts typed or chosen stay.
    void fill(const QStringList& classKeys, const QStringList& teacherItems, const QStringList& rooms);

    /// The controls as a fresh screen shows them; the selector clicked last is remembered all the same.
    void reset();

    /// The filter of the list as the controls stand.
    ListFilter filter() const;

    /// The first and the last control of the panel in the tab order.
    QWidget* firstInTabOrder() const { return m_classes; }
    QWidget* lastInTabOrder() const { return m_show; }

    QComboBox* classSelector() const { return m_classes; }
    QComboBox* teacherSelector() const { return m_teachers; }
    QComboBox* roomSelector() const { return m_rooms; }

Q_SIGNALS:
    /// "แสดงข้อมูล" was pressed.
    void showRequested();
    /// The text of a selector changed: the cell commands now act on that grid (1 class, 2 teacher, 3 room).
    void gridChosen(int grid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(ListFilter::Selector selector);
    void normaliseWeeklyFilter(const QString& text);
    bool weeklyFilterIsPlausible();

    QComboBox* m_classes;
    QComboBox* m_teachers;
    QComboBox* m_rooms;
    QLineEdit* m_periodsPerWeek;
    QRadioButton* m_all;
    QRadioButton* m_remaining;
    QCheckBox* m_doublesOnly;
    QPushButton* m_show;
    ListFilter::Selector m_activeSelector = ListFilter::None; // the selector clicked last
};

} // namespace arranging
