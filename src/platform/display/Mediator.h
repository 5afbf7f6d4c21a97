#pragma once

#include "platform/display/View.h"

#include <typeinfo>

/// The shared object that drives every view of exactly the class `ViewClass`, one at a time.
template <class ViewClass>
class Mediator : public SharedObject {
protected:
    Mediator()
    {
        announcements_->added.listen(lifetime, [this](View& added) {
            if (typeid(added) != typeid(ViewClass))
                return;
            view_ = &added;
            viewAdded(static_cast<ViewClass&>(added));
        });
        announcements_->removed.listen(lifetime, [this](View& removed) {
            if (&removed != view_)
                return;
            view_ = nullptr;
            listeners.clear();
            viewRemoved();
        });
    }

    virtual void viewAdded(ViewClass& view) = 0;
    virtual void viewRemoved() {}

    /// Null between visits.
    ViewClass* currentView() const { return static_cast<ViewClass*>(view_); }

    /// Owns what belongs to one visit: it is cleared when the view goes.
    ListenerSet listeners{&lifetime};

private:
    Inject<ViewAnnouncements> announcements_;
    View* view_ = nullptr;
};
