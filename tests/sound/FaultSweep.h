#pragma once

#include "results/ListTest.h"
#include "sound/StressTest.h"

/// Takes a journey once to learn its requests, and then again for each of them with that one request failing.
class FaultSweep : public WithLists<StressTest> {
public:
    using StressTest::Mishap;

protected:
    /// One thing that the user asks for.
    struct Step {
        /// Goes there and types. The first step of a journey gets there from any screen with the side menu.
        Action prepare = [] {};
        /// Sets off the requests; after a failure it is all that the user has to do again.
        Action send;
        /// Whether the user has what they asked for.
        Condition isDone;
        /// The message that says so, if there is one.
        std::optional<TextKey> success;
        /// What a user does in place of sending again.
        Action recover;
    };

    struct Journey {
        bool signedIn = false;
        std::vector<Step> steps;
    };

    FaultSweep();
    void sweep(const Journey& journey, Mishap mishap);

    /// Leaves it to the first step to let the application start.
    bool startIsAStep = false;
    /// The photos that were not sent yet are given up with the form.
    bool photosEndWithTheForm = false;

private:
    /// The `occurrence`th request of its kind within a step.
    struct Target {
        size_t step;
        std::string kind;
        int occurrence;
    };
    /// Figures from the portal's database that any change made twice, or not at all, would show in.
    using Contents = std::map<std::string, long long>;

    std::vector<Target> learn(const Journey& journey);
    void restart();
    void prepare(const Step& step);
    void take(const Step& step);
    void strike(const Target& target, Mishap mishap);
    void failAndRecover(const Journey& journey, const Target& target);
    void leaveAndReturn(const Journey& journey, const Target& target);

    void expectScreenIsFree();
    Contents contents();
    QStringList typed() const;

    QByteArray storedUser_;
    /// Before the first step, and after each, when nothing fails.
    std::vector<Contents> cleanContents_;
    /// Those shown since the last step was prepared.
    QStringList messages_;
    ListenerSet watching_;
};
