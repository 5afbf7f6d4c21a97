#pragma once

/// Presents the stage to screen readers as a flat list of the sprites that have a role and can be reached.
namespace Accessibility {

void install();

} // namespace Accessibility
