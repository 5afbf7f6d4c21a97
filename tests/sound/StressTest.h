#pragma once

#include "support/AppTest.h"
#include "support/TestPhotos.h"

/// A test that does a great deal, and so keeps the portal's data and pictures small.
class StressTest : public AppTest {
protected:
    /// The ways in which a portal, or the network before it, fails a request.
    enum class Mishap { Dropped, ServerError, Html, WrongShape, Late };

    StressTest();

    /// Strikes every request until it is narrowed down. `reads` tells whether they are GETs.
    static portal::Fault faultFor(Mishap mishap, bool reads);
    /// Lets time pass until resends are used up and passing messages are gone.
    void comeToRest();

    const QByteArray photo = testPhoto({64, 48});
};
