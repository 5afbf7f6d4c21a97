/*
 * Posts a listing as a form that carries the JSON body and the method meant, then uploads the
 * photos not yet marked as uploaded, each from the answer to the one before. A failure at any step
 * ends the chain with `onFailure`. The marks are on the shared photos, so a later send of the same
 * ones skips those already up.
 */
#include "flows/ListingSender.h"

#include "Constants.h"
#include "platform/net/MultipartForm.h"

namespace {

void addImage(Record listing, const Record& image)
{
    // An answer without a text address gives the listing no image to show; the photo still counts
    // as uploaded.
    if (!image["url"].isText())
        return;
    if (!listing["images"].isList())
        listing.set("images", Record::list());
    listing["images"].append(image);
}

} // namespace

void ListingSender::create(ListenerSet& owner, const Record& body, const Handlers& handlers)
{
    send(owner, Constants::ADD_PROPERTY_URL, "POST", body, handlers);
}

void ListingSender::update(ListenerSet& owner, const Record& listing, const Record& body, const Handlers& handlers)
{
    send(owner, Constants::DATABASE_PROPERIES_URL + QString::number(listing["id"].integer()) + '/', "PUT", body,
         handlers);
}

void ListingSender::send(ListenerSet& owner, const QString& path, const char* method, const Record& body,
                         const Handlers& handlers)
{
    // The photos are those of now: a form that is opened while these go up starts a list of its own.
    const auto stored = [this, &owner, handlers, photos = Constants::cameraArray()](const Record& listing) {
        handlers.onStored(listing);
        uploadNext(owner, listing, photos, handlers);
    };
    portal_->post(path)
        .withFormat()
        .withToken()
        .withForm({{"_content", body.toJson()}, {"_content_type", "application/json"}, {"_method", method}})
        .expecting(Shapes::identified)
        .send(owner, stored, handlers.onFailure);
}

void ListingSender::uploadNext(ListenerSet& owner, const Record& listing, const Photos& photos,
                               const Handlers& handlers)
{
    // The search starts from the front each time. If only the first of three photos is marked, the
    // second goes up as `1_01.jpg`, and the next call finds the third.
    const auto next = std::ranges::find(photos, false, &PendingPhoto::isUploaded);
    if (next == photos.end()) {
        handlers.onDone(listing);
        return;
    }

    const auto& photo = *next;
    MultipartForm form;
    form.addText("property", listing["id"].text());
    form.addText("caption", photo->caption);
    form.addFile("image", QByteArray::number(next - photos.begin()) + "_01.jpg", "image/jpeg", photo->image);
    auto [contentType, body] = form.encode();

    const auto uploaded = [this, &owner, listing, photos, handlers, photo](const Record& image) {
        // Marked before `uploadNext` runs again, which would otherwise find this photo once more
        // and send it without end.
        photo->isUploaded = true;
        photo->image.clear();
        photo->uploaded.fire();
        addImage(listing, image);
        uploadNext(owner, listing, photos, handlers);
    };
    portal_->post(Constants::PROPERTY_IMAGES_URL)
        .withFormat()
        .withToken()
        .withBody(contentType, std::move(body))
        // A portal that stored no image says so in a body of its own, or in none, with a status of success.
        .expecting(Shapes::identified)
        .send(owner, uploaded, handlers.onFailure);
}
