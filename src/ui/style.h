#pragma once

#include <QStringList>

class QApplication;

namespace ui {

/// The families of the printed type: Thai letters from the first, Latin letters and digits from its Latin
/// sister, so that ids and times on paper match the Thai around them.
QStringList houseFontFamilies();

/// The program's one look: the Fusion style and a Thai font with room for vowels and tone marks.
void applyHouseStyle(QApplication& application);

} // namespace ui
