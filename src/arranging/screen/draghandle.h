#pragma once

#include <QLabel>
#include <QPoint>

class QTableView;

namespace arranging {

/// A yellow handle laid over a picked lesson's cell in one grid. Pressing the left button on it and moving
/// drags it; the control it is dropped on decides what the drop does. It passes the mouse moving over it and
/// a press of the right button on to the grid below.
class DragHandle : public QLabel {
    Q_OBJECT
public:
    /// The type of the drag's data, which holds the handle's object name.
    static inline const QString mimeType = QStringLiteral("application/x-kalvora-drag-handle");

    DragHandle(const QString& objectName, QTableView* grid);

    /// Covers the grid's cell at that index with the cell's text, and shows.
    void lay(const QModelIndex& index);
    /// Hides the handle and empties its text.
    void clear();

Q_SIGNALS:
    /// The mouse moved over the handle, at that point of the grid's viewport.
    void hovered(const QPoint& viewportPos);
    /// The right button was pressed on the handle.
    void rightPressed(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QTableView* m_grid;
    QPoint m_pressedAt;
    bool m_pressed = false;
};

} // namespace arranging
