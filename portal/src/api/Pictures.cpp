/*
 * Stores, deletes and serves the photos of listings, and draws map tiles. A photo is served from
 * its uploaded bytes or, when it has none, drawn from its scene. Drawing happens after the
 * database is given up, so other requests need not wait for it.
 */
#include "api/Endpoints.h"

#include "art/Photos.h"
#include "art/Tiles.h"

namespace portal {

Json photoRecords(const Call& call, long long listing)
{
    Json photos = call.database.rows("SELECT id, caption FROM photos WHERE listing_id = ? ORDER BY id", {listing});
    for (Json& photo : photos)
        photo["url"] = call.site.address + "/photos/" + photo["id"].dump() + ".jpg";
    return photos;
}

Response uploadPhoto(Call& call)
{
    // A missing or unreadable id becomes 0 and goes through the same ownership check.
    const long long listing = wholeNumber(call.form("property")).value_or(0);
    call.requireOwnListing(listing);
    if (!call.request.file.starts_with("\xFF\xD8\xFF"))
        refuseField("image", "Загрузите фотографию в формате JPEG.");
    call.database.insert("INSERT INTO photos (listing_id, caption, jpeg) VALUES (?, nullif(?, ''), CAST(? AS BLOB))",
                         {listing, call.form("caption"), call.request.file});
    // The records come ordered by id, and the lock still held keeps other uploads out, so the last
    // one is the new photo.
    return reply(photoRecords(call, listing).back(), 201);
}

Response deletePhoto(Call& call)
{
    const Json photo = found(call.database.row("SELECT listing_id FROM photos WHERE id = ?", {call.id()}));
    call.requireOwnListing(photo["listing_id"]);
    call.database.change("DELETE FROM photos WHERE id = ?", {call.id()});
    return {204};
}

Response showPhoto(Call& call)
{
    const Json photo = found(call.database.row("SELECT scene, jpeg FROM photos WHERE id = ?", {call.id()}));
    // The row is already read into photo; nothing after this may use the database.
    call.leaveDatabase();
    const Json& uploaded = photo["jpeg"];
    return {200, uploaded.is_null() ? drawPhoto(photo["scene"].get<Scene>(), call.id()) : uploaded.get<std::string>(),
            "image/jpeg"};
}

Response showTile(Call& call)
{
    call.leaveDatabase();
    const long long zoom = call.id(0);
    // The zoom test comes first and guards the shift. Zoom 3 has 1 << 3 = 8 tiles each way, so 7
    // passes and 8 is refused.
    if (zoom > DEEPEST_ZOOM || std::max(call.id(1), call.id(2)) >= 1LL << zoom)
        refuse(404, "Такого фрагмента карты нет.");
    return {200,
            drawTile(static_cast<int>(zoom), static_cast<int>(call.id(1)), static_cast<int>(call.id(2))),
            "image/png",
            {{"Cache-Control", "max-age=86400"}}};
}

} // namespace portal
