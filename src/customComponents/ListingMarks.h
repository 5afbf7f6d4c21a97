#pragma once

#include "platform/controls/Label.h"
#include "platform/storage/Record.h"

class UserModel;

/// A listing's number of rooms and its saved check mark, lined up against the right end of the frame. The mark
/// follows the user's saved listings.
class ListingMarks : public Sprite {
public:
    ListingMarks(const Record& listing, QColor color, qreal checkSize);

    /// The width that they take when the check mark is there.
    qreal fullWidth() const;

private:
    void layOut() override;

    Inject<UserModel> user_;
    qreal gap_;
    /// The bed and the number, or nothing.
    Sprite* rooms_;
    Sprite* checkImage_;
    bool isSaved_ = false;
};
