#include "ui/widgets.h"
#include "ui/window.h"

#include "support/tempprogram.h"

#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

class CountingWindow : public ui::Window {
public:
    CountingWindow(ui::Session& session, const QString& name) : ui::Window(session, name, name, {}) {}
    int loads = 0;
    int activations = 0;

protected:
    void load() override { ++loads; }
    void activate() override { ++activations; }
};

void activate(QWidget* window)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    settle();
}

} // namespace

TEST(Window, ActivatesOnOpeningAndOnComingBackFromAnotherWindowOnly)
{
    ui::Session session;
    CountingWindow first(session, QStringLiteral("first"));
    CountingWindow second(session, QStringLiteral("second"));
    first.open();
    activate(&first);
    EXPECT_EQ(first.loads, 1);
    EXPECT_EQ(first.activations, 1);

    second.open();
    activate(&second);
    EXPECT_EQ(second.activations, 1);
    activate(&first);
    EXPECT_EQ(first.activations, 2); // the user came back from another window of ours

    // A dialog that is not one of the program's windows (a message box, an input box) gives no activation.
    QDialog box(&first);
    QTimer::singleShot(50, &box, &QDialog::accept);
    box.exec();
    activate(&first);
    EXPECT_EQ(first.activations, 2);

    // A widget counted as one of the program's windows (a report preview) does; closing it while it is active
    // gives the activation back to the window below it.
    auto* preview = new QWidget(&first, Qt::Window);
    ui::countAsProgramWindow(preview);
    preview->show();
    activate(preview);
    activate(&first);
    EXPECT_EQ(first.activations, 3);
    activate(preview);
    preview->close();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    settle();
    EXPECT_EQ(first.activations, 4);

    // Opening again without closing activates without loading again.
    first.open();
    EXPECT_EQ(first.loads, 1);
    EXPECT_EQ(first.activations, 5);
    EXPECT_TRUE(first.closeWindow());
    first.open();
    EXPECT_EQ(first.loads, 2);
}

TEST(Window, LeavingCheckRunsOnlyForFocusMovesWithinTheWindowAndKeepsTheFocusWhenItFails)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* checked = new QLineEdit;
    auto* next = new QLineEdit;
    layout->addWidget(checked);
    layout->addWidget(next);
    int checks = 0;
    bool pass = false;
    ui::onLeave(checked, [&] {
        ++checks;
        return pass;
    });
    window.show();
    activate(&window);

    checked->setFocus();
    QTest::keyClick(checked, Qt::Key_Tab);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(QApplication::focusWidget(), checked);

    QWidget other;
    other.show();
    activate(&other); // the window loses the focus as a whole: no check
    EXPECT_EQ(checks, 1);

    activate(&window);
    pass = true;
    QTest::keyClick(checked, Qt::Key_Tab);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(QApplication::focusWidget(), next);
}
