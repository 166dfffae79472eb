#pragma once

#include <QStringList>

class QApplication;

namespace ui {

/// The families of the program's type: Thai letters from the first, Latin letters and digits from its Latin
/// sister, so that ids and times match the Thai around them instead of whatever the system falls back to.
QStringList houseFontFamilies();

/// The program's one look: the Fusion style and a Thai font with room for vowels and tone marks.
void applyHouseStyle(QApplication& application);

} // namespace ui
