#include "flows/Portal.h"
