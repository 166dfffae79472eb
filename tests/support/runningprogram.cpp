/*
 * Runs the whole program inside a test and operates its windows by object name. The constructors
 * build the program on a folder without starting it; logIn starts it and gets past the login
 * window, after which type and click work on the windows that are showing. Those two look controls
 * up with child, so a missing window or control becomes a recorded test failure.
 */
#include "support/runningprogram.h"

#include "data/settings.h"

namespace testing_support {

RunningProgram::RunningProgram() : m_temp(std::make_unique<TempFolder>()), m_folder(m_temp->path())
{
    m_program = std::make_unique<app::Program>(m_folder);
}

// m_temp stays null here, so the given folder is not removed together with the object.
RunningProgram::RunningProgram(const QString& folder) : m_folder(folder)
{
    m_program = std::make_unique<app::Program>(m_folder);
}

QWidget* RunningProgram::shown(const QString& name)
{
    ui::Window* made = shell().existing(name);
    return made && made->isVisible() ? made : nullptr;
}

void RunningProgram::nameSchool(const QString& name)
{
    // Starting from the stored record keeps the fields that are not set below.
    data::School school = data::readSchool(db()).value_or(data::School{});
    school.name = name;
    school.subDistrict = QStringLiteral("ในเมือง");
    school.district = QStringLiteral("เมือง");
    school.province = QStringLiteral("ขอนแก่น");
    school.director = QStringLiteral("สมศักดิ์ ใจดี");
    data::writeSchool(db(), school);
}

void RunningProgram::logIn(const QString& password)
{
    ui::MessageScript quiet;
    m_program->start();
    settle();
    QWidget* login = shown(QStringLiteral("frmLogin"));
    // A failed ASSERT_TRUE returns from logIn only; the calling test goes on.
    ASSERT_TRUE(login);
    auto* first = child<QLineEdit>(login, QStringLiteral("txtPassword"));
    if (!first->isEnabled()) { // the first run: the password twice
        child<QLineEdit>(login, QStringLiteral("Text1"))->setText(password);
        child<QLineEdit>(login, QStringLiteral("Text2"))->setText(password);
    } else {
        first->setText(password);
    }
    child<QPushButton>(login, QStringLiteral("cmdOK"))->click();
    settle();
}

void RunningProgram::type(const QString& window, const QString& box, const QString& text)
{
    auto* edit = child<QLineEdit>(shown(window), box);
    if (!edit)
        return;
    edit->setFocus();
    edit->clear();
    typeText(edit, text);
}

void RunningProgram::click(const QString& window, const QString& button)
{
    if (auto* b = child<QPushButton>(shown(window), button))
        QTest::mouseClick(b, Qt::LeftButton);
    settle();
}

} // namespace testing_support
