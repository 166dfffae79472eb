#pragma once

#include "ui/window.h"

namespace arranging {

/// The windows of this part of the program, for the shell.
ui::WindowFactories windows(ui::Session& session);

} // namespace arranging
