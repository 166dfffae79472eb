#include "thaiwords.h"

#include <QTextBoundaryFinder>

namespace testing_support {

::testing::AssertionResult thaiWordBoundariesAvailable()
{
    // Two words, "ภาษา" and "ไทย", with no blank between them.
    const QString text = QStringLiteral("ภาษาไทย");
    QTextBoundaryFinder words(QTextBoundaryFinder::Line, text);
    words.setPosition(4);
    if (words.isAtBoundary())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "Qt finds no boundary between Thai words: libthai (Debian's package libthai0) is not installed, "
              "so every sheet would break Thai words in the middle";
}

} // namespace testing_support
