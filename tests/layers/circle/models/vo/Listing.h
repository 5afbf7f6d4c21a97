#include "models/UserModel.h"
