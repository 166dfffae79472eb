#pragma once

#include "arranging/pipeline/pipeline.h"

#include <QGroupBox>

#include <functional>
#include <optional>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace ui {
struct Session;
}

namespace arranging {

class ArrangingWindow;

/// `Frame2`: the developer panel of the arranging screen, which the screen keeps hidden (only the hidden
/// button `Co2` toggles it). Each of its buttons runs one step of the full arrangement on the week in memory:
/// building the week, laying down the activities, each automatic stage, the full arrangement itself
/// (`GradientButton2`), the confirmed save (`GradientButton1`) and the re-arranging of what is left
/// (`Command26`), besides the plain save (`Command29`). Some of its buttons are hidden even on the panel.
///
/// The stages work on the week and on the work tables beside it, which the panel reads from the file when a
/// step first needs them and stores with the timetable. A step is one command: if it fails, the week and the
/// tables are as before. Only the saves write the file.
class DeveloperPanel : public QGroupBox {
    Q_OBJECT
public:
    DeveloperPanel(ArrangingWindow& screen, ui::Session& session);

    /// A new opening of the screen: the panel hidden, nothing arranged yet, the tables to be read again.
    void reset();

    /// The work tables as they stand in memory; none before a step has read them.
    const pipeline::StageTables* stageTables() const { return m_tables ? &*m_tables : nullptr; }
    /// The full arrangement has run on this opening, so the confirmed save may store it.
    bool timetableArranged() const { return m_timetableArranged; }

    void toggle();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitIntoScreen();
    void showRearrange(bool shown);
    QPushButton* addButton(const QString& objectName, const QString& caption, std::function<void()> command,
                           bool shown = true);
    /// Runs the stages on the week and the tables as one command (nothing without a week); whether it ran
    /// and was stored.
    bool runStages(const std::function<void(Arrangement&, pipeline::StageTables&)>& stages);
    pipeline::StageTables& tables();
    data::Database& db();

    void allocateWeek();
    void layDownActivities(bool staff);
    void save();
    void runFullPipeline();
    void confirmAndSave();
    void rearrangeLeftovers();
    void showLeftovers();

    ArrangingWindow& m_screen;
    ui::Session& m_session;
    std::optional<pipeline::StageTables> m_tables;
    bool m_timetableArranged = false;

    QWidget* m_buttons;
    int m_buttonCount = 0;
    QPushButton* m_arrange = nullptr;
    QPushButton* m_confirmedSave = nullptr;
    QPushButton* m_rearrange = nullptr;
    QStandardItemModel* m_leftoverModel;
    QTableView* m_leftoverList;
};

} // namespace arranging
