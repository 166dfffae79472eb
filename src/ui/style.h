#pragma once

#include <QStringList>

class QApplication;

namespace ui {

/// The families of the screen's type: a looped Thai face with Latin letters and digits of its own, then a
/// Latin face for what it lacks. A loopless face draws "ท" and "ว" as the Latin "n" and "ɔ", and a subject
/// code such as "ท21101" would read as Latin beside its digits.
QStringList houseFontFamilies();

/// The families of the printed type. Paper is drawn without shaping (see reports::font), so its face is
/// one that places its marks right unshaped; it has Latin letters and digits of its own, so that ids and
/// times on paper match the Thai around them.
QStringList paperFontFamilies();

/// The program's one look: the Fusion style and a Thai font with room for vowels and tone marks.
void applyHouseStyle(QApplication& application);

/// The program's name and its look, for the program and its tests alike. The name is no display name, which
/// the window system would add to every window's and message's title: each title is the one it was given.
void setUpApplication(QApplication& application);

} // namespace ui
