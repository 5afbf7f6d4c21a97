#pragma once

#include "platform/storage/Record.h"

/// Reads the portal's records of provinces, localities and districts.
namespace Region {

/// Empty for a region without a parent. A record names its parent only by a link, which ends in the id.
inline QString parentId(const Record& region)
{
    return region["parent"].text().section('?', 0, 0).section('/', -1, -1, QString::SectionSkipEmpty);
}

} // namespace Region
