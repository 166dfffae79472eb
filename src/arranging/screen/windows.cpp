#include "arranging/screen/windows.h"

#include "arranging/screen/arrangingwindow.h"
#include "arranging/screen/launchdialog.h"

#include <memory>

namespace arranging {

ui::WindowFactories windows(ui::Session& session)
{
    // The launch dialog's choices, which the arranging screen reads and keeps for the life of the program.
    auto settings = std::make_shared<LaunchSettings>();
    return {
        {LaunchDialog::name, [&session, settings] { return new LaunchDialog(session, *settings); }},
        {ArrangingWindow::name, [&session, settings] { return new ArrangingWindow(session, *settings); }},
    };
}

} // namespace arranging
