#pragma once

#include "platform/display/Sprite.h"
#include "platform/storage/Record.h"

class Accordion;
class DetailsPhotos;
class LinkOpener;

/// One page of the details: a listing's photos, address, contacts and description. It is built without the photos.
class DetailsComponent : public Sprite {
public:
    explicit DetailsComponent(const Record& result);

    /// Null on the page of a listing that is missing.
    DetailsPhotos* photos = nullptr;

private:
    struct Contact;

    void addContacts(Accordion& accordion, const Contact& contact, const QString& joined);

    Inject<LinkOpener> links_;
};
