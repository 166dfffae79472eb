#pragma once

#include "arranging/editing/exchange.h"
#include "arranging/editing/placing.h"

#include <QIdentityProxyModel>

#include <optional>

namespace arranging {

/// The colours hand editing gives the grids, as the rules answered: the picked lesson's other periods (red),
/// the slots it may change places with (green, and blue on red where they hold the picked lesson itself), the
/// placed lessons of the chosen assignment (blue on red), and the slot of the last exchange (cyan). The rows a
/// later pick or choice covers show its colours; nothing is read back from them.
struct EditingMarks {
    const Arrangement* week = nullptr;
    std::optional<editing::Pick> pick;
    std::optional<editing::Selection> selection;
    bool pickIsLater = false;
    std::optional<std::pair<int, Slot>> exchanged; // class and slot

    enum class Colour { None, White, Red, Green, BlueOnRed, Cyan };
    Colour colourOf(Side side, int entity, Slot slot) const;

private:
    bool pickCovers(Side side, int entity) const;
    bool selectionCovers(Side side, int entity) const;
};

/// One grid's table with the colours of hand editing over it.
class MarkedTimetable : public QIdentityProxyModel {
    Q_OBJECT
public:
    MarkedTimetable(Side side, const EditingMarks& marks, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// The grid index of an entity's cell at a slot.
    QModelIndex indexOf(int entity, Slot slot) const;
    /// The marks changed: the grid paints its cells again.
    void repaint();

private:
    Side m_side;
    const EditingMarks& m_marks;
};

} // namespace arranging
