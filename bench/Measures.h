#pragma once

/// How much the benchmark does. A quick run only shows that it still works; its figures mean little.
struct Effort {
    int launches;
    int idleSeconds;
    int screenChanges;
    int listingsPaged;
    int photoRuns;
};

/// The real executable from outside: launch, memory and idle processor use.
void measureFromOutside(const Effort& effort);
/// The application in this process, on a real window: screen changes, scrolling and growth.
void measureFromInside(const Effort& effort);
void measurePhoto(const Effort& effort);
