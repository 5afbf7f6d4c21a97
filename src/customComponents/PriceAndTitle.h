#pragma once

#include "platform/display/Quad.h"
#include "platform/storage/Record.h"

/// The price badge over a listing's photo. It places itself vertically; its parent sets x.
class PriceAndTitle : public Quad {
public:
    /// The badge grows beyond `itemWidth` if its text needs it.
    PriceAndTitle(qreal itemWidth, qreal itemHeight, const Record& data);

    /// The width that the cards give the badge of a record.
    static qreal widthFor(const Record& data);
};
