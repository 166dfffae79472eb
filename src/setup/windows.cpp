#include "setup/windows.h"

#include "setup/copieswindow.h"
#include "setup/importactivity.h"
#include "setup/importwindow.h"
#include "setup/schoolinfowindow.h"

#include <memory>

namespace setup {

ui::WindowFactories windows(ui::Session& session)
{
    // Shared by the copy window and the import window, and kept by both makers as long as the shell is.
    const auto import = std::make_shared<ImportActivity>();
    return {
        {SchoolInfoWindow::name, [&session] { return new SchoolInfoWindow(session); }},
        {CopiesWindow::name, [&session, import] { return new CopiesWindow(session, *import); }},
        {ImportWindow::name, [&session, import] { return new ImportWindow(session, *import); }},
    };
}

} // namespace setup
