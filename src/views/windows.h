#pragma once

#include "ui/window.h"

namespace views {

/// The windows of this part of the program, for the shell.
ui::WindowFactories windows(ui::Session& session);

} // namespace views
