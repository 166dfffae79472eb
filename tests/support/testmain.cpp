#include "ui/messages.h"
#include "ui/style.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    ui::setUpApplication(application);
    // No message box may wait for a person during the tests: one that no test scripted takes its default.
    ui::MessageScript unattended;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
