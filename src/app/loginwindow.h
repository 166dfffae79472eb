#pragma once

#include "ui/window.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace app {

class AdminPassword;

/// `frmLogin`: the way into the program, with or without administrator rights.
class LoginWindow : public ui::Window {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("frmLogin");

    LoginWindow(ui::Session& session, std::function<data::Database&()> passwordFile, QByteArray keyWord);

protected:
    void load() override;
    void activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void logIn();
    void beginPasswordChange();
    void quit();
    void enter(bool asAdmin, bool menuFirst);
    /// Stores the new password when its confirmation agrees and it fits the code page it is scrambled in;
    /// otherwise says why (`mismatch` when the two differ) and stores nothing.
    bool storeNewPassword(AdminPassword& password, const QString& mismatch);

    std::function<data::Database&()> m_passwordFile;
    QByteArray m_keyWord;
    bool m_firstRun = false;
    bool m_changingPassword = false;

    QLineEdit* m_password;
    QLineEdit* m_newPassword;
    QLineEdit* m_confirmation;
    QPushButton* m_ok;
    QPushButton* m_change;
    QPushButton* m_cancel;
};

} // namespace app
