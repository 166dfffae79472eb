/*
 * Puts a panel of buttons over the arranging screen that run single stages of the arranging on the
 * screen's week, or the whole arrangement at once. Stage buttons go through runStages, which hands
 * the week and the panel's StageTables to the stage inside one command. The tables are read on
 * first need and kept between clicks, so a stage goes on from what earlier ones left in them; a
 * full arrangement replaces them and reset drops them. Because some commands exchange the screen's
 * week for a new one, methods ask the screen for it on each call and do not keep it.
 */
#include "arranging/screen/developerpanel.h"

#include "arranging/activities.h"
#include "arranging/doubles/doubles.h"
#include "arranging/doubles/repairstages.h"
#include "arranging/repair/repair.h"
#include "arranging/screen/arrangingwindow.h"
#include "arranging/singles/leftoverretry.h"
#include "arranging/singles/samedayswaps.h"
#include "arranging/singles/singleperiods.h"
#include "arranging/split/split.h"
#include "arranging/timetable.h"
#include "ui/messages.h"
#include "ui/session.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace arranging {

namespace {

constexpr int buttonColumns = 5;
constexpr int margin = 20; // from the screen's top left corner, and at least to its other edges

} // namespace

DeveloperPanel::DeveloperPanel(ArrangingWindow& screen, ui::Session& session)
    : QGroupBox(&screen), m_screen(screen), m_session(session), m_buttons(new QWidget),
      m_leftoverModel(new QStandardItemModel(this)), m_leftoverList(new QTableView)
{
    setObjectName(QStringLiteral("Frame2"));
    // A child widget does not paint its background by default; without this the grids underneath
    // would show through between the buttons.
    setAutoFillBackground(true);
    // The layout has to exist before the first addButton, which fetches it from m_buttons and
    // casts it without a test.
    new QGridLayout(m_buttons);

    using split::SplitWorkTables;
    using Tables = pipeline::StageTables;
    // These helpers turn a stage function into a button's command. The returned closures copy
    // `this` and the stage, since the helper's own parameters are gone by the time the button is
    // clicked. This one serves stages that need the week alone.
    const auto onWeek = [this](void (*stage)(Arrangement&)) {
        return [this, stage] { runStages([stage](Arrangement& week, Tables&) { stage(week); }); };
    };
    // With listAfter the list is refreshed whatever runStages answered; showLeftovers copes with
    // there being no tables yet.
    const auto onLeftovers = [this](void (*stage)(Arrangement&, repair::WorkTable&), bool listAfter = false) {
        return [this, stage, listAfter] {
            runStages([stage](Arrangement& week, Tables& tables) { stage(week, tables.leftovers); });
            if (listAfter)
                showLeftovers();
        };
    };
    // Takes a std::function where the other helpers take plain function pointers, though both the
    // bare stages and the lambdas that fix the group A or B pass through it.
    const auto onHalves = [this](const std::function<void(Arrangement&, SplitWorkTables&)>& stage) {
        return [this, stage] { runStages([stage](Arrangement& week, Tables& tables) { stage(week, tables.halves); }); };
    };
    const auto singlePeriods = [this](int periodsPerWeek) {
        return [this, periodsPerWeek] {
            runStages([&](Arrangement& week, Tables&) {
                singles::placeSinglePeriods(week, periodsPerWeek, m_screen.clock());
            });
        };
    };

    // Building the week.
    addButton(QStringLiteral("Command1"), QStringLiteral("จองหน่วยความจำ1"), [this] { allocateWeek(); });
    addButton(QStringLiteral("Command4"), QStringLiteral("ทำตาราง4"), [this] { m_screen.relayoutGrids(); });
    addButton(QStringLiteral("Command3"), QStringLiteral("ลงกิจกรรมห้อง3"), [this] { layDownActivities(false); });
    addButton(QStringLiteral("Command5"), QStringLiteral("ลงกิจกรรม อ.+แลบ5"), [this] { layDownActivities(true); });

    // The halves of split classes.
    addButton(QStringLiteral("Command11"), QStringLiteral("เอก ก2 11"), onHalves(split::placeSplitDoublesA));
    addButton(QStringLiteral("Command13"), QStringLiteral("เอก ข 2 13"), onHalves(split::placeSplitDoublesB));
    addButton(QStringLiteral("Command14"), QStringLiteral("เกลี่ย ก 14"),
              onHalves([](Arrangement& w, SplitWorkTables& t) { split::spreadSplitGroup(w, t, Group::A); }));
    addButton(QStringLiteral("Command15"), QStringLiteral("เกลี่ย ข 15"),
              onHalves([](Arrangement& w, SplitWorkTables& t) { split::spreadSplitGroup(w, t, Group::B); }));
    addButton(QStringLiteral("Command16"), QStringLiteral("เดี่ยว ก 16"),
              onHalves([](Arrangement& w, SplitWorkTables& t) { split::placeSplitSingles(w, t, Group::A); }));
    addButton(QStringLiteral("Command17"), QStringLiteral("เดี่ยวข 17"),
              onHalves([](Arrangement& w, SplitWorkTables& t) { split::placeSplitSingles(w, t, Group::B); }));

    // Double periods.
    addButton(QStringLiteral("Command2"), QStringLiteral("ลงคาบคู่ 2"), [this] {
        runStages([this](Arrangement& week, Tables&) { doubles::placeDoublePeriods(week, m_screen.clock()); });
    });
    addButton(QStringLiteral("Command18"), QStringLiteral("เคลียร์คาบคู่ที่ยังลงไม่ได้ (ติด) 18"),
              onWeek(doubles::resolveStuckDoubles));
    addButton(QStringLiteral("Command19"), QStringLiteral("เคลียร์ 19"), onWeek(doubles::placeDoubleLeftovers));
    addButton(QStringLiteral("Command20"), QStringLiteral("เคลียร์คาบที่เหลือคาบเดียว 20"),
              onWeek(doubles::placeDoubleLeftoversWithLunchShift));
    addButton(QStringLiteral("Command21"), QStringLiteral("เคลียร์ 21"), onWeek(doubles::resolveStuckDoubleLeftovers));
    addButton(QStringLiteral("Command22"), QStringLiteral("Command22"), onWeek(doubles::placeOverflowInPeriod9));

    // Single periods, by periods a week.
    addButton(QStringLiteral("Command7"), QStringLiteral("Command7"), singlePeriods(5));
    addButton(QStringLiteral("Command33"), QStringLiteral("Command7"), singlePeriods(4));
    addButton(QStringLiteral("Command8"), QStringLiteral("Command8"), singlePeriods(3));
    addButton(QStringLiteral("Command9"), QStringLiteral("Command9"), singlePeriods(2));
    addButton(QStringLiteral("Command10"), QStringLiteral("Command10"), singlePeriods(1));
    addButton(
        QStringLiteral("Command34"), QStringLiteral("สุ่มลงรายวิชา"),
        [this] {
            runStages([this](Arrangement& week, Tables&) { singles::placeAllSinglesRandom(week, m_screen.clock()); });
        },
        false);
    addButton(QStringLiteral("Command40"), QStringLiteral("สุ่มลงรายวิชา"), onWeek(singles::retryAllSameDaySwaps), false);
    addButton(QStringLiteral("Command25"), QStringLiteral("Command25"), [this] {
        runStages([this](Arrangement& week, Tables& tables) {
            singles::retryUnplacedLessons(week, tables.leftovers, m_screen.clock());
        });
    });

    // Repairs and the periods left over.
    addButton(QStringLiteral("Command23"), QStringLiteral("Command23"), onLeftovers(repair::resolveStuckLessons));
    addButton(QStringLiteral("Command6"), QStringLiteral("Command6"),
              onLeftovers(repair::placeLeftoversInPeriod9, true));
    addButton(QStringLiteral("Command24"), QStringLiteral("เพิ่มใหม่"),
              onLeftovers(repair::placeLeftoversInLastPeriod, true));
    addButton(QStringLiteral("Command31"), QStringLiteral("Command31"), onLeftovers(repair::swapAcrossDays));
    addButton(QStringLiteral("Command32"), QStringLiteral("วันที่ยังไม่ลงเต็่ม"), onLeftovers(repair::swapAcrossFullDays));
    addButton(QStringLiteral("Command38"), QStringLiteral("สลับคาบกันในวัน"), [this] {
        runStages([](Arrangement& week, Tables& tables) { repair::evictAndRequeue(week, tables.leftovers); });
    });
    addButton(QStringLiteral("Command12"), QStringLiteral("Command12"), onLeftovers(repair::fillSinglesFromWorkTable),
              false);

    // The whole week at once, and its saves; re-arranging what is left shows once something is.
    addButton(QStringLiteral("Command29"), QStringLiteral("บันทึก"), [this] { save(); });
    // Added as a shown button so that it gets its cell in the grid, then hidden; showRearrange
    // later only switches its visibility and the other buttons keep their cells.
    m_rearrange =
        addButton(QStringLiteral("Command26"), QStringLiteral("จัดตารางใหม่"), [this] { rearrangeLeftovers(); });
    m_rearrange->hide();
    m_confirmedSave = addButton(
        QStringLiteral("GradientButton1"), QStringLiteral("บันทึก"), [this] { confirmAndSave(); }, false);
    m_arrange = addButton(
        QStringLiteral("GradientButton2"), QStringLiteral("จัดตาราง"), [this] { runFullPipeline(); }, false);

    // The list of the periods left over, which stays hidden too.
    m_leftoverList->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_leftoverList->setModel(m_leftoverModel);
    m_leftoverList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_leftoverList->verticalHeader()->hide();
    m_leftoverList->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_leftoverList->hide();
    connect(m_leftoverList, &QTableView::clicked, m_leftoverList, &QWidget::raise);

    auto* layout = new QVBoxLayout(this);
    // Adding the two widgets, which were created without a parent, makes them children of the
    // panel, which then deletes them. The list's stretch factor of 1 gives it the spare height
    // when it is visible; while it is hidden the stretch below takes that height and keeps the
    // buttons at the top.
    layout->addWidget(m_buttons);
    layout->addWidget(m_leftoverList, 1);
    layout->addStretch();
}

QPushButton* DeveloperPanel::addButton(const QString& objectName, const QString& caption, std::function<void()> command,
                                       bool shown)
{
    QPushButton* button = ui::button(objectName, caption, m_buttons);
    if (shown) {
        auto* grid = static_cast<QGridLayout*>(m_buttons->layout());
        // Cells are filled row by row from the count of shown buttons: a count of 7 gives row 7 /
        // 5 = 1 and column 7 % 5 = 2. Hidden buttons do not advance the count and so leave no
        // gaps.
        grid->addWidget(button, m_buttonCount / buttonColumns, m_buttonCount % buttonColumns);
        ++m_buttonCount;
    } else {
        button->hide(); // it has its place on the panel, but never shows there
    }
    connect(button, &QPushButton::clicked, this, std::move(command));
    return button;
}

// Without its tables the panel reads them from the database again at the next stage. The flag has
// to fall together with them: confirmAndSave dereferences m_tables on the strength of
// m_timetableArranged alone.
void DeveloperPanel::reset()
{
    hide();
    m_tables.reset();
    m_timetableArranged = false;
    showRearrange(false);
    m_leftoverModel->clear();
    m_leftoverList->hide();
}

void DeveloperPanel::toggle()
{
    setVisible(!isVisible());
    raise();
}

// The geometry is worked out at each showing, so a screen resized while the panel was hidden is
// taken into account.
void DeveloperPanel::showEvent(QShowEvent* event)
{
    QGroupBox::showEvent(event);
    fitIntoScreen();
}

void DeveloperPanel::fitIntoScreen()
{
    // The panel stands over the grids, as large as its buttons need and the screen allows.
    const QSize room = parentWidget()->size() - QSize(2 * margin, 2 * margin);
    // In a screen of 800 by 600 the room is 760 by 560, so a size hint of 900 by 300 is cut to 760
    // by 300.
    setGeometry(QRect(QPoint(margin, margin), sizeHint().boundedTo(room)));
}

// Showing or hiding the button can change the size the panel needs. A visible panel is fitted
// again here, a hidden one by showEvent when it next appears.
void DeveloperPanel::showRearrange(bool shown)
{
    m_rearrange->setVisible(shown);
    if (isVisible())
        fitIntoScreen();
}

data::Database& DeveloperPanel::db()
{
    return m_session.db();
}

// If the read throws, m_tables stays empty and the next call tries again. The reference is good
// until the tables are reset or replaced, so it should not be kept beyond the command at hand.
pipeline::StageTables& DeveloperPanel::tables()
{
    if (!m_tables)
        m_tables = pipeline::StageTables::read(db());
    return *m_tables;
}

// Answers false when there is no week as well as when the command fails, so a caller cannot tell
// the two apart. The tables are fetched inside runCommand, which puts their first read under the
// same handling as the stages themselves.
bool DeveloperPanel::runStages(const std::function<void(Arrangement&, pipeline::StageTables&)>& stages)
{
    Arrangement* week = m_screen.week();
    if (!week)
        return false;
    return ui::runCommand(&m_screen, [&] {
        pipeline::StageTables& stageTables = tables();
        pipeline::runAsOneCommand(*week, stageTables, [&] { stages(*week, stageTables); });
    });
}

// Asks for a new week with the old one's periods per day and carries over its scan counter and
// lunch setting; lessons already placed are not copied. The old week is read before replaceWeek,
// and `week` must not be used after it.
void DeveloperPanel::allocateWeek()
{
    const Arrangement* week = m_screen.week();
    if (!week)
        return;
    std::unique_ptr<Arrangement> fresh;
    if (!ui::runCommand(&m_screen, [&] { fresh = arranging::allocateWeek(db(), week->periodsPerDay()); }))
        return;
    // The command succeeded but gave no week, which is a different case from the failure above:
    // here the screen is told to leave.
    if (!fresh) {
        m_screen.leaveForWantOfClasses();
        return;
    }
    fresh->scanCounter().set(week->scanCounter().value());
    fresh->setLunchMayMove(week->lunchMayMove());
    // Nothing stands in the new week, so every assignment has all its periods to place.
    fresh->resetCounts();
    m_screen.replaceWeek(std::move(fresh));
}

// Lays down the activities of staff or of classes. Everything is read from the database before the
// Command on the week is opened, so a read that throws leaves the week as it was. The activities
// are read in both cases, because placing the staff rows needs them too.
void DeveloperPanel::layDownActivities(bool staff)
{
    Arrangement* week = m_screen.week();
    if (!week)
        return;
    ui::runCommand(&m_screen, [&] {
        const std::vector<data::Activity> activities = data::readActivities(db());
        const std::vector<data::ActivityStaff> rows =
            staff ? data::readActivityStaff(db()) : std::vector<data::ActivityStaff>{};
        Arrangement::Command command(*week);
        if (staff)
            placeStaffActivities(*week, rows, activities);
        else
            placeClassActivities(*week, activities);
        command.commit();
    });
}

// Saves the week as it stands, without asking and without testing for periods left over, unlike
// confirmAndSave. Tables are read first if no stage has needed them yet.
void DeveloperPanel::save()
{
    Arrangement* week = m_screen.week();
    if (!week)
        return;
    if (ui::runCommand(&m_screen, [&] { pipeline::saveArrangedWeek(*week, tables(), db()); }))
        m_screen.showStatus(QStringLiteral("บันทึก!"));
}

// Takes the present week as input and gets back a new week together with its tables. Until both
// have arrived the panel's tables and the screen's week stay untouched, so a failed command or an
// empty result loses no placed lesson.
void DeveloperPanel::runFullPipeline()
{
    Arrangement* week = m_screen.week();
    if (!week)
        return;
    std::optional<pipeline::ArrangedWeek> arranged;
    {
        // The block ends the wait cursor before a message box can open.
        const ui::WaitCursor wait;
        m_arrange->hide();
        if (!ui::runCommand(&m_screen, [&] { arranged = pipeline::runFullPipeline(db(), *week, m_screen.clock()); }))
            return;
    }
    if (!arranged) {
        m_screen.leaveForWantOfClasses();
        return;
    }
    // Tables and week come from the same run and are taken over together, since later stages and
    // saves use them as a pair. showLeftovers has to follow, as it reads the new tables.
    m_tables = std::move(arranged->tables);
    m_screen.replaceWeek(std::move(arranged->week));
    m_confirmedSave->setEnabled(true);
    m_timetableArranged = true;
    showLeftovers();
    if (!m_tables->periodsLeft()) {
        ui::message(&m_screen, QStringLiteral("ลงข้อมูลได้ครบแล้ว ท่านสามารถคลิกขวาที่คาบว่างเพื่อสลับคาบได้อีก"), ui::programTitle,
                    ui::Icon::Information);
        return;
    }
    ui::message(&m_screen,
                QStringLiteral("ไม่สามารถลงข้อมูลได้ทั้งหมด\n1. สลับคาบโดยการศคลิกขวาที่คาบว่างในตารางเรียนนักเรียน\n"
                               "1. คิกปุ่ม ลงใหม่อีกครั้ง"),
                QStringLiteral("Kalvoraใหม่"));
    showRearrange(true);
}

// Saves only after passing three tests in this order: a full arrangement has been run since the
// last reset, no leftover row still has periods above 0, and the user answers Yes. Leftover rows
// bring up the button for re-arranging instead of the question.
void DeveloperPanel::confirmAndSave()
{
    Arrangement* week = m_screen.week();
    if (!week)
        return;
    if (!m_timetableArranged) {
        ui::message(&m_screen, QStringLiteral("คุณยังไม่ได้Kalvora"), ui::programTitle, ui::Icon::Warning);
        return;
    }
    // The full arrangement has given the panel its tables.
    if (m_tables->leftovers.hasRowAbove(0)) {
        ui::message(&m_screen, QStringLiteral("ยังลงตารางได้ไม่หมด กรุณาปฏิบัติดังนี้\n"
                                              "1.  สับเปลี่ยนคาบว่างในตารางเรียนห้องเรียน จากสายตาตามความเหมาะสม\n"
                                              "2.  คลิกปุ่มสลับคาบ เรียน \n"
                                              "3.  สับเปลี่ยนคาบว่างในตารางเรียนห้องเรียน จากสายตาตามความเหมาะสมอีกครั้งหนึ่ง"));
        showRearrange(true);
        return;
    }
    if (ui::message(&m_screen, QStringLiteral("คุณสามารถสลับคาบเรียนได้อีกด้วยสายตาตามความเหมาะสม\nคุณต้องการบันทึกตอนนี้หรือไม่"),
                    ui::programTitle, ui::Icon::Warning, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    if (ui::runCommand(&m_screen, [&] { pipeline::saveArrangedWeek(*week, *m_tables, db()); }))
        ui::message(&m_screen, QStringLiteral("บันทึกตารางสอนเรียบร้อยแล้ว"), ui::programTitle, ui::Icon::Information);
}

// One click makes one attempt. While something is left over the button is not hidden, so the user
// can click again; it goes once repair::rearrangeLeftovers reports that everything is placed.
void DeveloperPanel::rearrangeLeftovers()
{
    bool allPlaced = false;
    {
        const ui::WaitCursor wait;
        // allPlaced is written through the captured reference while runStages is still running, so
        // it is settled before it is read below. A failed run returns without touching the list.
        if (!runStages([&](Arrangement& week, pipeline::StageTables& stageTables) {
                allPlaced = repair::rearrangeLeftovers(week, stageTables.leftovers);
            }))
            return;
    }
    showLeftovers();
    if (!allPlaced) {
        ui::message(&m_screen, QStringLiteral("ยังลงได้ไม่ครบ ทำซ้ำอีกครั้ง"), ui::programTitle, ui::Icon::Warning);
        return;
    }
    ui::message(&m_screen, QStringLiteral("ลงได้ครบเรียบร้อย แต่คุณยังสามารถสลับคาบด้วยมือได้ด้วยความเหมาะสม"));
    showRearrange(false);
}

// Refills the list's model from the tables but does not make the list visible. Without tables the
// headings stand over an empty list.
void DeveloperPanel::showLeftovers()
{
    // clear() drops the headings along with the rows, which is why they are set anew each time.
    m_leftoverModel->clear();
    // Every field of a row, its block length last under an empty heading.
    m_leftoverModel->setHorizontalHeaderLabels({QStringLiteral("ห้องเรียน"), QStringLiteral("รหัสอาจารย์"),
                                                QStringLiteral("รหัสวิชา"), QStringLiteral("จองห้อง"),
                                                QStringLiteral("จำนวนคาบลงไม่ได้"), QString()});
    if (!m_tables)
        return;
    const repair::WorkTable& leftovers = m_tables->leftovers;
    // rowsLeft gives indexes into the work table, ordered by class, so each row is looked up by
    // its index and not by its position in the list.
    for (const int index : leftovers.rowsLeft(repair::WorkTable::Order::ByClass)) {
        const data::Leftover& row = leftovers.row(index);
        QList<QStandardItem*> items;
        // The order of the six texts has to match the six headings above. The model takes
        // ownership of the items when the row is appended.
        for (const QString& text : {row.classKey, row.teacher, row.subject, row.room, QString::number(row.periods),
                                    QString::number(row.blockLength)})
            items << new QStandardItem(text);
        m_leftoverModel->appendRow(items);
    }
}

} // namespace arranging
