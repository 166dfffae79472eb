#pragma once

#include <QString>

#include <optional>

namespace arranging {

/// The number with which a typed text begins, as the program reads numbers from boxes and lists: blanks are
/// passed over (also between digits), "." is the decimal point, and reading stops at the first character that
/// does not continue the number; 0 when the text does not begin with one.
double leadingNumber(const QString& text);

/// A whole number from a number: the nearest, a half going to the even neighbour (2.5 gives 2, 3.5 gives 4).
long long roundHalfEven(double value);

/// A text that is a number as a whole (blanks around it allowed), rounded as roundHalfEven, within the range
/// of a 16-bit integer; nothing otherwise.
std::optional<int> wholeNumber(const QString& text);

} // namespace arranging
