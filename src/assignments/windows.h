#pragma once

#include "ui/window.h"

namespace assignments {

/// The windows of this part of the program, for the shell.
ui::WindowFactories windows(ui::Session& session);

} // namespace assignments
