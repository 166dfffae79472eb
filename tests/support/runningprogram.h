#pragma once

#include "app/program.h"
#include "support/tempprogram.h"
#include "ui/messages.h"

#include <QLineEdit>
#include <QPushButton>

namespace testing_support {

using ui::Answer;
using ui::MessageScript;

/// A whole program in a temporary folder, driven through its real windows.
class RunningProgram {
public:
    RunningProgram();
    explicit RunningProgram(const QString& folder);

    app::Program& program() { return *m_program; }
    ui::Session& session() { return m_program->session(); }
    data::Database& db() { return m_program->session().db(); }
    app::Shell& shell() { return m_program->shell(); }
    QString folder() const { return m_folder; }

    /// The shell's window of that name, made if need be.
    ui::Window* window(const QString& name) { return shell().window(name); }
    /// The window of that name if it is showing now.
    QWidget* shown(const QString& name);

    /// Gives the school a name, as the school window would have.
    void nameSchool(const QString& name = QStringLiteral("บ้านริมธารวิทยา"));
    /// Starts the program and logs in: with `password` as administrator (storing it on the first run),
    /// or without rights when it is empty. Ends with the main menu showing when the school is named.
    void logIn(const QString& password = QStringLiteral("secret"));

    /// Types into the line edit and presses the button of those names in the showing window.
    void type(const QString& window, const QString& box, const QString& text);
    void click(const QString& window, const QString& button);

private:
    std::unique_ptr<TempFolder> m_temp;
    QString m_folder;
    std::unique_ptr<app::Program> m_program;
};

} // namespace testing_support
