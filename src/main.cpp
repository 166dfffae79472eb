/*
 * Builds the program from the executable's folder, then runs the event loop until the shell
 * reports its end.
 */
#include "app/program.h"
#include "ui/messages.h"
#include "ui/style.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ui::setUpApplication(application);

    const QString folder = QApplication::applicationDirPath();
    std::unique_ptr<app::Program> program;
    try {
        program = std::make_unique<app::Program>(folder);
    } catch (const data::DbError& error) {
        // A database error while the program is built ends the process with code 1, before the
        // event loop starts.
        ui::message(nullptr, error.userMessage(), QStringLiteral("ผิดพลาด"), ui::Icon::Error);
        return 1;
    }
    QObject::connect(&program->shell(), &app::Shell::ended, &application, &QApplication::quit);
    program->start();
    return application.exec();
}
