#pragma once

#include "platform/wiring/ListenerSet.h"

#include <map>
#include <source_location>
#include <stdexcept>
#include <string_view>

/// An object that exists once for the whole run.
class SharedObject {
public:
    virtual ~SharedObject() = default;

protected:
    friend class Injector;

    /// Runs once every shared object exists.
    virtual void postConstruct() {}
    /// Runs once every shared object has had its post-construct step.
    virtual void wiringComplete() {}

    /// Owns what lasts as long as the application.
    ListenerSet lifetime;
};

struct WiringError : std::logic_error {
    using logic_error::logic_error;
};

/// Holds the shared objects and hands them to the `Inject` fields of any component. One exists at a time.
class Injector {
public:
    Injector();
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;
    ~Injector();

    static Injector& current();

    /// Takes the object over and registers it under its class, and under `id` if one is given.
    template <class T>
    T& add(std::unique_ptr<T> object, std::string_view id = {})
    {
        T& added = *object;
        if constexpr (std::is_base_of_v<SharedObject, T>)
            sharedObjects_.push_back(&added);
        owned_.emplace_back(std::move(object));
        provide<T>(added, id);
        return added;
    }

    template <class T, class... Args>
    T& create(Args&&... args)
    {
        return add(std::make_unique<T>(std::forward<Args>(args)...));
    }

    /// Registers an object that is owned elsewhere, or one more interface of an object.
    template <class T>
    void provide(std::type_identity_t<T>& object, std::string_view id = {})
    {
        objects_[keyOf<T>(id)] = &object;
    }

    template <class T>
    T& get(std::string_view id = {}) const
    {
        return *static_cast<T*>(find(keyOf<T>(id)));
    }

    /// Declares a need, so that a missing object is a wiring error now and not a surprise at its first use.
    template <class T>
    void require(std::string_view id)
    {
        require(keyOf<T>(id));
    }

    /// Checks every declared need and runs the post-construct steps.
    void start();
    bool isComplete() const { return state_ == State::Complete; }
    /// Ends the listeners, timers and requests of all shared objects while every one of them still exists.
    void stop();

private:
    using Key = std::pair<std::string_view, std::string_view>;
    enum class State { Registering, Starting, Complete };

    /// Spelled by the compiler rather than taken from typeid, which would need the class to be complete.
    template <class T>
    static Key keyOf(std::string_view id)
    {
        return {std::source_location::current().function_name(), id};
    }

    void* find(const Key& key) const;
    void require(const Key& key);

    State state_ = State::Registering;
    std::map<Key, void*> objects_;
    std::vector<Key> required_;
    std::vector<SharedObject*> sharedObjects_;
    std::vector<std::shared_ptr<void>> owned_;
};

/// A handle to a shared object, found by type and, where there are several, by id.
template <class T>
class Inject {
public:
    Inject() : Inject(std::string_view()) {}
    explicit Inject(std::string_view id) : id_(id) { Injector::current().require<T>(id); }

    T& operator*() const { return *operator->(); }
    T* operator->() const
    {
        if (!object_)
            object_ = &Injector::current().get<T>(id_);
        return object_;
    }

private:
    std::string_view id_;
    mutable T* object_ = nullptr;
};
