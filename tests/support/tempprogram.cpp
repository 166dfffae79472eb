/*
 * Gives tests a temporary folder or database, and helpers that find a window, type text and let
 * queued events run.
 */
#include "support/tempprogram.h"

#include <QKeyEvent>

namespace testing_support {

TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        ADD_FAILURE() << "no temporary folder";
}

// m_folder is declared before m_db, so the folder exists when the database is opened and goes only
// after m_db is destroyed.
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
    // Going by UCS-4 makes one key press of each code point, even one that takes two UTF-16 units.
    for (char32_t code : text.toUcs4()) {
        if (code < 128) {
            QTest::keyClick(widget, static_cast<char>(code));
        } else {
            // Not QString::fromUcs4, whose decoder takes a leading U+FEFF for a byte-order mark and drops it.
            const QString ch = QStringView(QChar::fromUcs4(code)).toString();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, ch);
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, ch);
            QApplication::sendEvent(widget, &release);
        }
    }
}

void settle()
{
    // Handling an event may queue another one, which a later round picks up.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace testing_support
