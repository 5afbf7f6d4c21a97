#include "models/vo/Listing.h"
