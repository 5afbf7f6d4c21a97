#pragma once

#include "platform/storage/Record.h"

namespace CloneObjectsUtil {

/// A copy that shares no object or list with its source.
Record cloneObject(const Record& object);

} // namespace CloneObjectsUtil
