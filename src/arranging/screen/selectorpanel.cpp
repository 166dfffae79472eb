/*
 * Offers three editable selectors and a few filters, and turns their state into a ListFilter when
 * filter() is called. Picking an item or pressing the mouse in a selector runs choose(), which
 * records it in m_activeSelector, empties the other two and emits gridChosen; filter() later takes
 * its key from the recorded one. fill() and reset() block the selectors' signals, so refreshing
 * the lists is not taken for a choice. The weekly number is tidied while it is typed and its range
 * is checked on leaving the box.
 */
#include "arranging/screen/selectorpanel.h"

#include "arranging/screen/launchdialog.h"
#include "data/markers.h"
#include "data/settings.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace arranging {

SelectorPanel::SelectorPanel(QWidget* parent) : QWidget(parent)
{
    m_classes = ui::comboBox(QStringLiteral("DBCombo1"), true);
    m_teachers = ui::comboBox(QStringLiteral("dbCombo2"), true);
    m_teachers->setToolTip(QStringLiteral("เลือกอาจารย์เพื่อแสดงข้อมูล"));
    m_rooms = ui::comboBox(QStringLiteral("DBCombo3"), true);
    m_periodsPerWeek = ui::lineEdit(QStringLiteral("Text5"));
    m_periodsPerWeek->setMaximumWidth(60);
    m_all = new QRadioButton(QStringLiteral("ทั้งหมด"));
    m_all->setObjectName(QStringLiteral("Option1"));
    m_remaining = new QRadioButton(QStringLiteral("คาบเหลือ"));
    m_remaining->setObjectName(QStringLiteral("Option2"));
    // The starting choice, which reset() restores. Both radio buttons end up as children of the
    // panel, so checking one clears the other.
    m_remaining->setChecked(true);
    m_doublesOnly = ui::checkBox(QStringLiteral("Check1"), QStringLiteral("คาบคู่"));
    m_show = ui::button(QStringLiteral("Command28"), QStringLiteral("แสดงข้อมูล"));
    m_show->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));

    auto* selectors = new QGridLayout;
    selectors->setVerticalSpacing(4);
    auto* heading = ui::label(QStringLiteral("เลือกเพื่อแสดงข้อมูล"));
    heading->setObjectName(QStringLiteral("Label5"));
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    selectors->addWidget(heading, 0, 0, 1, 2);
    const struct {
        const char* label;
        const char* caption;
        QComboBox* box;
    } rows[] = {{"Label2", "ชั้นเรียน", m_classes}, {"Label3", "อาจารย์", m_teachers}, {"Label4", "ห้องปฏิบัติการ", m_rooms}};
    // Row 0 holds the heading. After the three selectors row is 4, the empty row that is stretched
    // below to keep the selectors at the top.
    int row = 1;
    for (const auto& [name, caption, box] : rows) {
        auto* label = ui::label(QString::fromUtf8(caption));
        label->setObjectName(QString::fromUtf8(name));
        label->setBuddy(box);
        selectors->addWidget(label, row, 0);
        selectors->addWidget(box, row, 1);
        box->setMinimumWidth(180);
        box->setMaxVisibleItems(20);
        // An editable combo box has a line edit of its own that receives the clicks on the text,
        // while the arrow button belongs to the box. Both are watched so that either click counts.
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
        ++row;
    }
    selectors->setColumnStretch(1, 1);
    selectors->setRowStretch(row, 1);

    auto* filters = new QGridLayout;
    filters->setVerticalSpacing(4);
    auto* weekly = ui::label(QStringLiteral("คาบ/สัปดาห์"));
    weekly->setObjectName(QStringLiteral("Label1"));
    weekly->setBuddy(m_periodsPerWeek);
    filters->addWidget(weekly, 0, 0);
    filters->addWidget(m_periodsPerWeek, 0, 1);
    filters->addWidget(m_all, 1, 0);
    filters->addWidget(m_remaining, 1, 1);
    filters->addWidget(m_doublesOnly, 2, 0, 1, 2);
    filters->addWidget(m_show, 3, 0, 1, 2);
    filters->setRowStretch(4, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addLayout(selectors, 1);
    layout->addLayout(filters);

    setTabOrder(m_classes, m_teachers);
    setTabOrder(m_teachers, m_rooms);
    setTabOrder(m_rooms, m_periodsPerWeek);
    setTabOrder(m_periodsPerWeek, m_all);
    setTabOrder(m_all, m_remaining);
    setTabOrder(m_remaining, m_doublesOnly);
    setTabOrder(m_doublesOnly, m_show);

    // editTextChanged also fires when code changes the text, unlike activated below, which needs
    // the user to pick an item. That is why fill() and reset() block signals.
    connect(m_classes, &QComboBox::editTextChanged, this, [this] { Q_EMIT gridChosen(1); });
    connect(m_teachers, &QComboBox::editTextChanged, this, [this] { Q_EMIT gridChosen(2); });
    connect(m_rooms, &QComboBox::editTextChanged, this, [this] { Q_EMIT gridChosen(3); });
    connect(m_classes, &QComboBox::activated, this, [this] { choose(ListFilter::ByClass); });
    connect(m_teachers, &QComboBox::activated, this, [this] { choose(ListFilter::ByTeacher); });
    connect(m_rooms, &QComboBox::activated, this, [this] { choose(ListFilter::ByRoom); });
    // textEdited is not emitted by setText(), so the slot can correct the text without calling
    // itself again.
    connect(m_periodsPerWeek, &QLineEdit::textEdited, this, &SelectorPanel::normaliseWeeklyFilter);
    ui::onLeave(m_periodsPerWeek, [this] { return weeklyFilterIsPlausible(); });
    connect(m_show, &QPushButton::clicked, this, &SelectorPanel::showRequested);
}

void SelectorPanel::fill(const QStringList& classKeys, const QStringList& teacherItems, const QStringList& rooms)
{
    for (const auto& [box, items] :
         {std::pair{m_classes, &classKeys}, {m_teachers, &teacherItems}, {m_rooms, &rooms}}) {
        // Adding items to an emptied combo box selects the first one and overwrites the text. The
        // old text is therefore saved and put back, even if it was blank or is no longer among the
        // items.
        const QString text = box->currentText();
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems(*items);
        box->setEditText(text);
    }
}

// m_activeSelector keeps its value; with all three selectors empty, filter() returns before it
// looks at it.
void SelectorPanel::reset()
{
    for (QComboBox* box : {m_classes, m_teachers, m_rooms}) {
        const QSignalBlocker quiet(box);
        box->clear();
        box->setEditText(QString());
    }
    m_periodsPerWeek->clear();
    m_remaining->setChecked(true);
    m_doublesOnly->setChecked(false);
}

bool SelectorPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A click into a selector, on its box or its button, makes it the one that chooses the list.
    if (event->type() == QEvent::MouseButtonPress) {
        for (const auto& [box, selector] : {std::pair{m_classes, ListFilter::ByClass},
                                            {m_teachers, ListFilter::ByTeacher},
                                            {m_rooms, ListFilter::ByRoom}})
            if (watched == box || watched == box->lineEdit())
                choose(selector);
    }
    // The press is only observed and still reaches the box, which opens its list or places the
    // cursor as usual.
    return QWidget::eventFilter(watched, event);
}

// The chosen selector keeps its own text; only the others are cleared.
void SelectorPanel::choose(ListFilter::Selector selector)
{
    m_activeSelector = selector;
    // The other two selectors are emptied; the cell commands stay with the grid of the one chosen.
    for (QComboBox* other : {m_classes, m_teachers, m_rooms})
        if (other != (selector == ListFilter::ByClass     ? m_classes
                      : selector == ListFilter::ByTeacher ? m_teachers
                                                          : m_rooms))
            other->setEditText(QString());
    // Must come last: emptying a selector that held text emits gridChosen for that one. Choosing a
    // teacher while a class is shown signals the class grid first, and this call then settles on
    // the teacher grid.
    Q_EMIT gridChosen(selector);
}

ListFilter SelectorPanel::filter() const
{
    ListFilter filter;
    filter.remainingOnly = !m_all->isChecked();
    // A fraction is rounded to the whole number the filter takes, so 2.5 filters by 2.
    filter.periodsPerWeek = roundedLeadingNumber(m_periodsPerWeek->text());
    filter.doublePeriodsOnly = m_doublesOnly->isChecked();
    // With no selector filled, the result carries just the three general filters and leaves
    // selector and key at their defaults.
    if (m_classes->currentText().isEmpty() && m_teachers->currentText().isEmpty() && m_rooms->currentText().isEmpty())
        return filter;
    switch (m_activeSelector) {
    case ListFilter::ByClass:
        filter.selector = ListFilter::ByClass;
        filter.key = m_classes->currentText();
        break;
    case ListFilter::ByTeacher:
        filter.selector = ListFilter::ByTeacher;
        // The item's text is id, two blanks and name, but the filter needs the id alone: "T01
        // Name" gives "T01".
        filter.key = data::marker::idOfTeacherItem(m_teachers->currentText());
        break;
    default: // before any click the room selector decides
        filter.selector = ListFilter::ByRoom;
        filter.key = m_rooms->currentText();
        break;
    }
    return filter;
}

// Replaces the text by the number it starts with, so "3x" becomes "3". The text is set only when
// it differs, because setText() moves the cursor to the end.
void SelectorPanel::normaliseWeeklyFilter(const QString& text)
{
    const QString value = QString::number(data::leadingNumber(text), 'g', 15);
    if (value != text)
        m_periodsPerWeek->setText(value);
}

// Both limits are allowed, and the number is tested before any rounding: 6 passes, while 6.4 is
// refused although filter() would round it to 6. After the message the text is selected, so typing
// replaces it.
bool SelectorPanel::weeklyFilterIsPlausible()
{
    const double value = data::leadingNumber(m_periodsPerWeek->text());
    if (value >= 0 && value <= 6)
        return true;
    ui::message(this, QStringLiteral("คาบต่อสัปดาห์ ที่ป้อนมีค่าไม่น่าถูกต้อง"), ui::programTitle, ui::Icon::Warning);
    m_periodsPerWeek->selectAll();
    return false;
}

} // namespace arranging
