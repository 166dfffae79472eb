/*
 * Checks the titles and widths of the program's message and input boxes. The boxes are really
 * shown and waited for before they are measured, as their layout is settled only then. One test
 * covers the name Qt falls back to, one goes through a table of texts and titles, and one compares
 * a long message with a plain QMessageBox. All of them depend on the application name, which is
 * shared by the whole process.
 */
#include "ui/messages.h"

#include "support/tempprogram.h"

#include <QApplication>
#include <QInputDialog>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace testing_support;

TEST(MessageBoxes, TheProgramAddsItsNameToNoTitle)
{
    // A display name of the program's own would be added by the window system to every title; without one
    // the display name follows the program's name.
    const QString name = QCoreApplication::applicationName();
    EXPECT_EQ(name, QStringLiteral("Kalvora"));
    QCoreApplication::setApplicationName(QStringLiteral("another"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("another"));
    // The name has to be put back because the tests below expect Kalvora. The checks above are
    // EXPECTs, which do not return, so this line is reached even when one fails.
    QCoreApplication::setApplicationName(name);
}

TEST(MessageBoxes, CarryTheirTitleAsGivenAndAreWideEnoughToShowItWhole)
{
    const struct {
        const char* text;
        const char* title; // "" for none
        const char* shownTitle;
        bool input;
    } cases[] = {
        {"กรุณาเลือกรายการ", "Veltrano", "Veltrano", false},
        {"ไม่มีข้อมูลชั้นเรียนเลย", "", "Kalvora", false},
        {"ลบ", "เพื่อความแน่ใจ", "เพื่อความแน่ใจ", false},
        {"คุณต้องการออกจากVeltranoหรือไม่ ", "โปรแกรมKalvora", "โปรแกรมKalvora", false},
        {"รหัสวิชาที่ต้องการค้นหา", "ค้นหา", "ค้นหา", true},
        {"จำนวนคาบต่อวันที่ต้องการตรวจสอบ", "ป้อนจำนวน", "ป้อนจำนวน", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text), title = QString::fromUtf8(c.title);
        std::unique_ptr<QDialog> box;
        if (c.input) {
            box = ui::inputDialog(nullptr, text, title);
        } else {
            // The button is added while the pointer still has the message box's type; QDialog, the
            // type common to both kinds of box, has no addButton.
            auto message = ui::messageBox(nullptr, text, title, ui::Icon::Warning);
            message->addButton(QStringLiteral("ตกลง"), QMessageBox::AcceptRole);
            box = std::move(message);
        }
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.shownTitle));
        // The title in a title bar's type, with the window manager's icon and buttons on either side.
        QFont bold = box->font();
        bold.setBold(true);
        const int titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        // A title 90 px wide, for example, asks for a box of at least 250 px.
        EXPECT_GE(box->frameGeometry().width(), titleWidth + 160)
            << "title " << titleWidth << " px, box " << box->frameGeometry().width() << " px";
        box->close();
    }
}

TEST(MessageBoxes, ALongMessageIsAsWideAsItsTextNeedsWhateverItsTitle)
{
    const QString text = QStringLiteral("หากต้องการสร้างตารางใหม่ท่านควรสำรองข้อมูลก่อน \r\n"
                                        "เพราะถ้าหากท่านเลือกสร้างใหม่   ข้อมูลของท่านจะถูกลบทิ้งทั้งหมดครับ");
    auto box = ui::messageBox(nullptr, text, {}, ui::Icon::Warning);
    box->addButton(QStringLiteral("ตกลง"), QMessageBox::AcceptRole);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    // No button is added here: QMessageBox supplies an OK button of its own when it is shown
    // without one.
    QMessageBox plain(QMessageBox::Warning, QStringLiteral("Kalvora"), text);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    // Makes sure that the text is what sets the width. If the title needed more room, the equality
    // below would prove nothing about the text.
    EXPECT_GT(plain.width(), ui::titleBarWidth(QStringLiteral("Kalvora"), &plain));
    EXPECT_EQ(box->width(), plain.width());
}
