#pragma once

#include <QString>

/// The feature levels on which the display list can run, richest first.
namespace GpuProfile {

/// OpenGL 3.3 or OpenGL ES 3.
inline const QString BASELINE_EXTENDED = "baselineExtended";
/// OpenGL 2 or OpenGL ES 2.
inline const QString BASELINE = "baseline";
/// Qt's software renderer.
inline const QString BASELINE_CONSTRAINED = "baselineConstrained";

/// Whether the device gives a context of that level.
bool isGranted(const QString& profile);
/// Makes the windows created from now on use it.
void select(const QString& profile);

} // namespace GpuProfile
