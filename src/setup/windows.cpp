#include "setup/windows.h"

#include "setup/schoolinfowindow.h"

namespace setup {

ui::WindowFactories windows(ui::Session& session)
{
    return {
        {SchoolInfoWindow::name, [&session] { return new SchoolInfoWindow(session); }},
    };
}

} // namespace setup
