#pragma once

#include "TextConstants.h"
#include "customComponents/ChoiceRow.h"
#include "support/AppTest.h"

/// A test of the screens that send searches.
class SearchTest : public AppTest {
protected:
    using Query = std::multimap<std::string, std::string>;

    static constexpr auto LIST = "/mobile_api/properties/?";
    static constexpr auto PROVINCE = "Киевская область";

    /// The variables of the last request with that text in its address, once all answers are in.
    Query lastQuery(const char* target = LIST)
    {
        settle();
        return requests("GET", target).at(requests("GET", target).size() - 1).query;
    }

    /// Keeps a screen in place, whatever it searches for.
    void findNothing(int times = -1)
    {
        server.inject({.kind = portal::Fault::Kind::Answer,
                       .targetContains = LIST,
                       .times = times,
                       .status = 200,
                       .body = R"({"count":0,"results":[]})"});
    }

    QString valueOf(const QString& row) { return find<ChoiceRow>(row).value(); }
};
