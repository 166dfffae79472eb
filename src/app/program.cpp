#include "app/program.h"

#include "app/loginwindow.h"
#include "app/mainmenu.h"
#include "arranging/screen/windows.h"
#include "assignments/windows.h"
#include "masterdata/windows.h"
#include "setup/windows.h"
#include "ui/messages.h"
#include "views/windows.h"

#include <QFile>

namespace app {

namespace {

const QString builtInKeyWord = QStringLiteral("lampangs");

/// Asks whether the copy that left the folder's lock, which this computer cannot check, is really still open.
bool askWhetherStillOpen(const QString& computer)
{
    const QString text = computer.isEmpty() ? QStringLiteral("พบร่องรอยว่าโปรแกรมเปิดอยู่ในโฟลเดอร์นี้ แต่ไม่ได้บอกว่าเปิดที่เครื่องใด"
                                                             " (อาจค้างจากครั้งก่อนที่โปรแกรมหรือเครื่องปิดไปกะทันหัน)\n\n"
                                                             "โปรแกรมยังเปิดใช้อยู่ที่เครื่องอื่นจริงหรือไม่")
                                            : QStringLiteral("พบว่าโปรแกรมเปิดโฟลเดอร์นี้ไว้ที่เครื่อง %1 ซึ่งเครื่องนี้ตรวจสอบไม่ได้\n\n"
                                                             "โปรแกรมยังเปิดใช้อยู่ที่เครื่อง %1 จริงหรือไม่")
                                                  .arg(computer);
    return ui::message(nullptr, text, ui::programTitle, ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::Yes) ==
           ui::Answer::Yes;
}

} // namespace

Program::Program(const QString& folder)
    : m_lock(folder, askWhetherStillOpen),
      m_settings(folder + QLatin1Char('/') + settingsFileName, QSettings::IniFormat)
{
    m_session.folder = folder;
    // The folder is this copy's now, so a backup's file half written beside its target is no other's work.
    data::copies::clearLeftovers(folder);
    m_live = data::Database::open(m_session.pathOf(liveFileName), data::FileKind::Live);
    m_session.live = m_live.get();
    m_shell = std::make_unique<Shell>(m_session);
    addWindows();
}

Program::~Program()
{
    m_shell.reset();
}

data::Database& Program::passwordFile()
{
    if (!m_passwordFile) {
        const QString path = m_session.pathOf(passwordFileName);
        const bool created = !QFile::exists(path);
        m_passwordFile = data::Database::open(path, data::FileKind::Password);
        if (created)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    return *m_passwordFile;
}

QByteArray Program::keyWord()
{
    return m_settings.value(QStringLiteral("password/keyWord"), builtInKeyWord).toString().toLatin1();
}

void Program::start()
{
    m_shell->open({LoginWindow::name});
}

void Program::addWindows()
{
    Shell& shell = *m_shell;
    ui::Session& session = m_session;
    shell.add(LoginWindow::name, [this, &session] {
        return new LoginWindow(
            session, [this]() -> data::Database& { return passwordFile(); }, keyWord());
    });
    shell.add(MainMenu::name, [&session] {
        auto* menu = new MainMenu(session);
        menu->setDepartmentSheetPreparation([menu, &session] { views::prepareDaySheets(menu, session); });
        return menu;
    });
    for (const auto& feature : {setup::windows(session), masterdata::windows(session), assignments::windows(session),
                                arranging::windows(session), views::windows(session)})
        for (const auto& [name, factory] : feature)
            shell.add(name, factory);
}

} // namespace app
