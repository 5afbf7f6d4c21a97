/*
 * Owns the shared objects and looks them up by type and id. Needs declared during registration are
 * only collected, so that objects may be created in any order; `start` then checks them all before
 * the first `postConstruct` runs. Later needs are checked at once.
 */
#include "platform/wiring/Injector.h"

#include <string>

namespace {
Injector* currentInjector = nullptr;
}

Injector::Injector()
{
    if (currentInjector)
        throw WiringError("An injector exists already");
    currentInjector = this;
}

Injector::~Injector()
{
    stop();
    // Popped from the back, so that objects go in the reverse order of their creation; the current
    // injector is still reachable from their destructors.
    while (!owned_.empty())
        owned_.pop_back();
    currentInjector = nullptr;
}

Injector& Injector::current()
{
    if (!currentInjector)
        throw WiringError("No injector exists");
    return *currentInjector;
}

void Injector::start()
{
    state_ = State::Starting;
    for (const Key& key : std::exchange(required_, {}))
        find(key);
    for (SharedObject* object : sharedObjects_)
        object->postConstruct();
    state_ = State::Complete;
    for (SharedObject* object : sharedObjects_)
        object->wiringComplete();
}

void Injector::stop()
{
    for (SharedObject* object : sharedObjects_)
        object->lifetime.clear();
}

void* Injector::find(const Key& key) const
{
    const auto found = objects_.find(key);
    if (found == objects_.end())
        throw WiringError("No shared object for " + std::string(key.first) + ' ' + std::string(key.second));
    return found->second;
}

void Injector::require(const Key& key)
{
    if (state_ == State::Registering)
        required_.push_back(key);
    else
        find(key);
}
