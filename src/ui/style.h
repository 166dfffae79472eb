#pragma once

class QApplication;

namespace ui {

/// The program's one look: the Fusion style and a Thai font with room for vowels and tone marks.
void applyHouseStyle(QApplication& application);

} // namespace ui
