#include "app/program.h"
#include "ui/messages.h"

#include <QApplication>
#include <QFontDatabase>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kalvora"));
    QFont font(QStringLiteral("Noto Sans Thai UI"), 11);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);

    const QString folder = QApplication::applicationDirPath();
    std::unique_ptr<app::Program> program;
    try {
        program = std::make_unique<app::Program>(folder);
    } catch (const data::DbError& error) {
        ui::message(nullptr, error.userMessage(), QStringLiteral("ผิดพลาด"), ui::Icon::Error);
        return 1;
    }
    QObject::connect(&program->shell(), &app::Shell::ended, &application, &QApplication::quit);
    program->start();
    return application.exec();
}
