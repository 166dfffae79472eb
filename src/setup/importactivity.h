#pragma once

#include <QObject>

namespace setup {

/// Whether the import of the old file is running. It writes in one long transaction while letting the
/// window messages through, so the copy window holds its commands off until it ends.
class ImportActivity : public QObject {
    Q_OBJECT
public:
    bool running() const { return m_running; }
    void setRunning(bool running)
    {
        if (running == m_running)
            return;
        m_running = running;
        Q_EMIT runningChanged(running);
    }

Q_SIGNALS:
    void runningChanged(bool running);

private:
    bool m_running = false;
};

} // namespace setup
