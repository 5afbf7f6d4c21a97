#pragma once

#include <QScopeGuard>

/// Work that can ask for itself while it runs, as a layout that moves what it lays out. A call from within only marks
/// it wanted; the outer call then runs it again for as long as it is wanted and may go on.
class Rerun {
public:
    /// True for the call that ran the work, false for one that came from within it.
    template <typename Work, typename MayGoOn>
    bool run(const Work& work, const MayGoOn& mayGoOn)
    {
        if (running_) {
            again_ = true;
            return false;
        }
        running_ = true;
        const auto done = qScopeGuard([this] { running_ = false; });
        do {
            again_ = false;
            work();
        } while (again_ && mayGoOn());
        return true;
    }

private:
    bool running_ = false;
    bool again_ = false;
};
