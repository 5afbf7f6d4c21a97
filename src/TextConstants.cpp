#include "TextConstants.h"

#include "Constants.h"

// Looked up at each call, so it follows the loaded bundles.
QString TextKey::operator()() const
{
    return Constants::locales().getString(Constants::BUNDLE, key);
}
