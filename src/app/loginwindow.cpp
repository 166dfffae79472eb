/*
 * Decides whether the main menu opens with or without administrator rights, and also takes the
 * first password or a changed one. The OK button and Return both end in logIn, which picks its
 * path from two flags: m_firstRun, set by activate when no password is stored, and
 * m_changingPassword, set by beginPasswordChange. load clears both flags and opens every box, and
 * activate then narrows that state to what the password file calls for.
 */
#include "app/loginwindow.h"

#include "app/adminpassword.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace app {

namespace {
const QString errorTitle = QStringLiteral("ผิดพลาด");
}

// The password file comes as a function, called only inside the try blocks of activate and logIn,
// so a DbError from opening it becomes a message there.
LoginWindow::LoginWindow(ui::Session& session, std::function<data::Database&()> passwordFile, QByteArray keyWord)
    : ui::Window(session, name, QStringLiteral("ระบบรักษาความปลอดภัย"), {.closeBoxRemoved = true, .endsOthers = true}),
      m_passwordFile(std::move(passwordFile)), m_keyWord(std::move(keyWord))
{
    m_password = ui::lineEdit(QStringLiteral("txtPassword"));
    m_newPassword = ui::lineEdit(QStringLiteral("Text1"));
    m_confirmation = ui::lineEdit(QStringLiteral("Text2"));
    for (QLineEdit* box : {m_password, m_newPassword, m_confirmation}) {
        box->setEchoMode(QLineEdit::Password);
        // Each typed character shows as "*", whatever the style's own mask.
        box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    }
    m_ok = ui::button(QStringLiteral("cmdOK"), QStringLiteral("เข้าสู่ระบบ"));
    m_change = ui::button(QStringLiteral("Command1"), QStringLiteral("เปลี่ยนรหัสผ่าน"));
    m_cancel = ui::button(QStringLiteral("cmdCancel"), QStringLiteral("จบโปรแกรม"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("รหัสผ่าน"), m_password);
    form->addRow(QStringLiteral("รหัสผ่านใหม่"), m_newPassword);
    form->addRow(QStringLiteral("ยืนยันรหัสผ่าน"), m_confirmation);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_change);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedWidth(440);

    connect(m_ok, &QPushButton::clicked, this, &LoginWindow::logIn);
    connect(m_change, &QPushButton::clicked, this, &LoginWindow::beginPasswordChange);
    connect(m_cancel, &QPushButton::clicked, this, &LoginWindow::quit);
    for (QLineEdit* box : {m_password, m_newPassword, m_confirmation})
        connect(box, &QLineEdit::returnPressed, this, &LoginWindow::logIn);
}

void LoginWindow::load()
{
    // Rights are dropped as soon as the window loads, so coming back here from the menu's log-in
    // command ends an administrator's session.
    session().isAdmin = false;
    m_firstRun = false;
    m_changingPassword = false;
    for (QLineEdit* box : {m_password, m_newPassword, m_confirmation}) {
        box->clear();
        box->setEnabled(true);
    }
    m_ok->setText(QStringLiteral("เข้าสู่ระบบ"));
    m_change->setEnabled(true);
    m_password->setFocus();
}

void LoginWindow::activate()
{
    // Stays false when the read below fails, so an unreadable file is not mistaken for one that
    // holds no password yet.
    bool firstRun = false;
    try {
        firstRun = AdminPassword(m_passwordFile(), m_keyWord).isFirstRun();
    } catch (const data::DbError& error) {
        // Without its file no password can be right; entry without rights stays open.
        ui::message(this, error.userMessage(), errorTitle, ui::Icon::Error);
    }
    if (!firstRun) {
        // A call that arrives in the middle of a password change must leave the two boxes open, or
        // the user could not finish typing.
        if (!m_changingPassword) {
            m_newPassword->setEnabled(false);
            m_confirmation->setEnabled(false);
        }
        return;
    }
    m_firstRun = true;
    beginPasswordChange();
}

// Serves both ways to a new password. On a first run there is no old password to ask for, so its
// box is closed; in a change it stays open because logIn checks it first.
void LoginWindow::beginPasswordChange()
{
    if (m_firstRun) {
        m_password->setEnabled(false);
    } else {
        m_changingPassword = true;
        m_password->setEnabled(true);
    }
    m_newPassword->setEnabled(true);
    m_confirmation->setEnabled(true);
    m_ok->setText(QStringLiteral("ถูกต้อง"));
    // The disabled button is also a signal: logIn reads it to know that an empty password box no
    // longer means entry without rights.
    m_change->setEnabled(false);
    m_newPassword->setFocus();
}

bool LoginWindow::storeNewPassword(AdminPassword& password, const QString& mismatch)
{
    if (m_newPassword->text() != m_confirmation->text()) {
        ui::message(this, mismatch, errorTitle, ui::Icon::Error);
        return false;
    }
    if (!AdminPassword::storable(m_newPassword->text())) {
        ui::message(this, QStringLiteral("รหัสผ่านใช้ได้เฉพาะตัวอักษรไทย อังกฤษ ตัวเลข และเครื่องหมายทั่วไป"), errorTitle,
                    ui::Icon::Error);
        m_newPassword->setFocus();
        return false;
    }
    password.store(m_newPassword->text());
    return true;
}

void LoginWindow::logIn()
{
    // On a first run the password box is empty and disabled, so without the second condition OK
    // would enter without rights instead of storing the new password.
    if (m_password->text().isEmpty() && m_change->isEnabled()) {
        enter(false, false);
        return;
    }
    try {
        AdminPassword password(m_passwordFile(), m_keyWord);
        if (m_changingPassword) {
            if (!password.matches(m_password->text())) {
                ui::message(this, QStringLiteral("รหัสผ่านไม่ถูกต้อง"), errorTitle, ui::Icon::Error);
                return;
            }
            if (m_confirmation->text().isEmpty() || m_newPassword->text().isEmpty()) {
                ui::message(this, QStringLiteral("กรุณาป้อนรหัสผ่านใหม่"), QStringLiteral("การเปลี่ยนรหัสผ่าน"));
                return;
            }
            // When nothing is stored, the flags and boxes stay as they are, and the user can
            // correct the text and press OK again.
            if (storeNewPassword(password, QStringLiteral("รหัสผ่านใหม่ไม่ตรงกัน")))
                enter(true, true);
            return;
        }
        if (m_firstRun) {
            if (storeNewPassword(password, QStringLiteral(" รหัสผ่านไม่ตรงกัน")))
                enter(true, true);
            return;
        }
        if (!password.matches(m_password->text())) {
            ui::message(this, QStringLiteral("รหัสผ่านไม่ถูกต้อง"), errorTitle, ui::Icon::Error);
            return;
        }
        enter(true, true);
    } catch (const data::DbError& error) {
        ui::message(this, error.userMessage(), errorTitle, ui::Icon::Error);
    }
}

// The rights must be in the session before the menu is requested, because MainMenu::load reads
// them to enable its commands. menuFirst sets only the order of the two steps: true requests the
// menu and then closes this window, false closes first.
void LoginWindow::enter(bool asAdmin, bool menuFirst)
{
    session().isAdmin = asAdmin;
    if (menuFirst) {
        request(QStringLiteral("main"));
        closeWindow();
    } else {
        closeWindow();
        request(QStringLiteral("main"));
    }
}

void LoginWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through the cancel button, so it asks the same question before the program ends.
    if (event->key() == Qt::Key_Escape)
        m_cancel->click();
    else
        ui::Window::keyPressEvent(event);
}

void LoginWindow::quit()
{
    if (ui::message(this, QStringLiteral("ท่านต้องการออกจากโปรแกรมหรือไม่"), QStringLiteral("ยืนยัน"), ui::Icon::Question,
                    ui::Buttons::OkCancel) == ui::Answer::Ok)
        Q_EMIT endRequested();
}

} // namespace app
