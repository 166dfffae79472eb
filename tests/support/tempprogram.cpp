#include "support/tempprogram.h"

#include <QKeyEvent>

namespace testing_support {

TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        ADD_FAILURE() << "no temporary folder";
}

TempDatabase::TempDatabase()
    : m_db(data::Database::open(m_folder.file(QStringLiteral("teach_tableV2.mdb")), data::FileKind::Live))
{
}

QWidget* visibleWindow(const QString& objectName)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    return nullptr;
}

void typeText(QWidget* widget, const QString& text)
{
    for (char32_t code : text.toUcs4()) {
        if (code < 128) {
            QTest::keyClick(widget, static_cast<char>(code));
        } else {
            const QString ch = QString::fromUcs4(&code, 1);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, ch);
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, ch);
            QApplication::sendEvent(widget, &release);
        }
    }
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace testing_support
