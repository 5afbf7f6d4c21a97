#pragma once

#include <QString>

#include <array>

/// The pictures built into the executable, which can be shown before any folder has been read.
namespace LoaderAssets {

inline constexpr auto FOLDER = ":/builtin";

inline constexpr auto SPINNER = "loader01";
inline constexpr std::array TUTORIAL_PAGES{"tutorialScreenONE", "tutorialScreenTWO", "tutorialScreenTHREE",
                                           "tutorialScreenFOUR", "tutorialScreenFIVE"};

inline QString loadingPicture(const QString& manufacturer)
{
    return manufacturer.contains("iOS") ? "loadingBG_iOS" : "loadingBG";
}

} // namespace LoaderAssets
