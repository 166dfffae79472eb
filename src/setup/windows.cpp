/*
 * Maps the name of each of three windows to a function that builds it; the session is captured by
 * reference and must outlive the map.
 */
#include "setup/windows.h"

#include "setup/copieswindow.h"
#include "setup/importwindow.h"
#include "setup/schoolinfowindow.h"

namespace setup {

ui::WindowFactories windows(ui::Session& session)
{
    return {
        {SchoolInfoWindow::name, [&session] { return new SchoolInfoWindow(session); }},
        {CopiesWindow::name, [&session] { return new CopiesWindow(session); }},
        {ImportWindow::name, [&session] { return new ImportWindow(session); }},
    };
}

} // namespace setup
