#pragma once

#include <QByteArray>

namespace app {

/// The reversible scrambler of the stored password, on single-byte codes and a running key.
/// Arithmetic reduces by 255, not 256, so a code of 255 comes back as 0.
QByteArray scramble(const QByteArray& plain, const QByteArray& keyWord);
QByteArray unscramble(const QByteArray& scrambled, const QByteArray& keyWord);

} // namespace app
