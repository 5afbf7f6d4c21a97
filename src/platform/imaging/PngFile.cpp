/*
 * Tells a PNG by its signature and gives the order in which its rows arrive.
 */
#include "platform/imaging/PngFile.h"

namespace {
const QByteArray SIGNATURE = "\x89PNG\r\n\x1A\n";
} // namespace

bool PngFile::isPng(const QByteArray& file)
{
    return file.startsWith(SIGNATURE);
}

std::span<const PngFile::Pass> PngFile::passes(bool isInterlaced)
{
    static constexpr Pass ADAM7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    // Static like the table above, since the span returned only points at it.
    static constexpr Pass WHOLE{0, 0, 1, 1};
    return isInterlaced ? std::span<const Pass>(ADAM7) : std::span<const Pass>(&WHOLE, 1);
}
