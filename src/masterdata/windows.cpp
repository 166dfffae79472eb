#include "masterdata/windows.h"

namespace masterdata {

ui::WindowFactories windows(ui::Session& session)
{
    Q_UNUSED(session)
    return {};
}

} // namespace masterdata
