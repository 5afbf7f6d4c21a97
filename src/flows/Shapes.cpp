#include "flows/Shapes.h"

#include <algorithm>

bool Shapes::page(const Record& answer)
{
    const auto isLink = [](const Record& link) { return link.isNull() || link.isText(); };
    const Record results = answer["results"];
    return results.isList() && std::ranges::all_of(results, &Record::isObject) && isLink(answer["next"]) &&
           isLink(answer["previous"]);
}

bool Shapes::identified(const Record& answer)
{
    return answer["id"].integer() != 0;
}

bool Shapes::acknowledgement(const Record& answer)
{
    return answer.isObject();
}
