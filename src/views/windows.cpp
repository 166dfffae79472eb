#include "views/windows.h"

namespace views {

ui::WindowFactories windows(ui::Session& session)
{
    Q_UNUSED(session)
    return {};
}

} // namespace views
