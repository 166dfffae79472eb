#include "arranging/screen/windows.h"

namespace arranging {

ui::WindowFactories windows(ui::Session& session)
{
    Q_UNUSED(session)
    return {};
}

} // namespace arranging
