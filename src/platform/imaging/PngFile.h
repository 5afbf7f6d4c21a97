#pragma once

#include <QByteArray>

#include <span>

/// What the decoders and the tests share of the PNG format.
namespace PngFile {

bool isPng(const QByteArray& file);
/// Where each pass of a picture's rows starts, and its steps across and down.
struct Pass {
    int left;
    int top;
    int across;
    int down;
};
/// The seven passes of an interlaced picture, or the one of another.
std::span<const Pass> passes(bool isInterlaced);

} // namespace PngFile
