#pragma once

#include <gtest/gtest.h>

namespace testing_support {

/// Whether Qt finds the boundaries between Thai words, which it asks of libthai at run time. Without it every
/// Thai text is one word, and a test of where lines break fails on that rather than on the program.
::testing::AssertionResult thaiWordBoundariesAvailable();

} // namespace testing_support
