#include "assignments/windows.h"

namespace assignments {

ui::WindowFactories windows(ui::Session& session)
{
    Q_UNUSED(session)
    return {};
}

} // namespace assignments
