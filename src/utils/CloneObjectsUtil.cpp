/*
 * Copies a record depth first: members and items are cloned recursively and put into a new object
 * or list, while any other value is returned as it is.
 */
#include "utils/CloneObjectsUtil.h"

Record CloneObjectsUtil::cloneObject(const Record& object)
{
    Record::Members members = object.members();
    for (auto& member : members)
        member.second = cloneObject(member.second);
    Record::Items items = object.items();
    for (Record& item : items)
        item = cloneObject(item);

    if (object.isObject())
        return Record::object(std::move(members));
    return object.isList() ? Record::list(std::move(items)) : object;
}
