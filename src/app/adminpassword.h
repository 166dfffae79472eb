#pragma once

#include "data/database.h"

#include <QByteArray>
#include <QString>

namespace app {

/// The administrator password in `password.mdb`, scrambled with the key word of the settings.
///
/// The scrambled codes are held one character per code (U+0001 to U+00FF), so they read back exactly
/// whatever their value. This guards against unwanted changes; it is not encryption.
class AdminPassword {
public:
    AdminPassword(data::Database& file, QByteArray keyWord);

    /// No password has been stored yet.
    bool isFirstRun();
    /// The typed text is the stored password.
    bool matches(const QString& typed);
    /// Stores a new password; the caller has checked it with storable().
    void store(const QString& plain);

    /// Every character is in the Thai code page the scrambler works on.
    static bool storable(const QString& plain);

private:
    data::Database& m_file;
    QByteArray m_keyWord;
};

} // namespace app
