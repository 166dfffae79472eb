/*
 * Covers one grid cell with a label and turns a left press followed by enough movement into a drag
 * that carries the label's object name. The press records where it began; each move then either
 * reports the mouse position to the grid or, past the drag distance, starts the drag.
 */
#include "arranging/screen/draghandle.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>

namespace arranging {

DragHandle::DragHandle(const QString& objectName, QTableView* grid) : QLabel(grid->viewport()), m_grid(grid)
{
    setObjectName(objectName);
    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    yellow.setColor(QPalette::WindowText, Qt::black);
    setPalette(yellow);
    // Over the grid's viewport a child takes the viewport's roles, base and text, unless told otherwise.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setAutoFillBackground(true);
    setIndent(3);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Without tracking, moves with no button held would not arrive here, and hovered would stay
    // silent for them.
    setMouseTracking(true);
    setCursor(Qt::OpenHandCursor);
    hide();
}

void DragHandle::lay(const QModelIndex& index)
{
    setText(index.data().toString());
    setGeometry(m_grid->visualRect(index));
    show();
    raise();
}

void DragHandle::clear()
{
    hide();
    QLabel::clear();
}

void DragHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        Q_EMIT rightPressed(event->globalPosition().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressedAt = event->position().toPoint();
    }
}

void DragHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_pressed) {
        // The parent is the grid's viewport, so mapping to the parent gives the coordinates that
        // indexAt expects.
        Q_EMIT hovered(mapToParent(event->position().toPoint()));
        return;
    }
    if ((event->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before exec, which returns only when the drag has ended, so that later moves do not
    // start a second drag from the same press.
    m_pressed = false;
    auto* data = new QMimeData;
    data->setData(mimeType, objectName().toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(grab());
    drag->setHotSpot(m_pressedAt);
    drag->exec(Qt::MoveAction);
}

} // namespace arranging
