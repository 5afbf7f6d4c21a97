#pragma once

#include "platform/storage/Record.h"

/// A listing as the map's card reads it.
struct PropertyVO {
    Record data;

    Record images() const { return data["images"]; }
};
