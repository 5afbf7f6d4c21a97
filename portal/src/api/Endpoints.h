/*
 * Declares the handlers that the routing table points to, and three helpers returning JSON that
 * handlers in different source files share. A handler must keep the form Response(Call&) to fit
 * the table, and may end early by throwing a Refusal, which route() turns into a response.
 */
#pragma once

#include "api/Call.h"

namespace portal {

// Accounts.cpp
Response issueToken(Call& call);
Response registerUser(Call& call);
Response resetPassword(Call& call);
Response showPerson(Call& call);
Response showUser(Call& call);

// Regions.cpp
Response listRegions(Call& call);
Response showRegion(Call& call);

// Listings.cpp
Response searchListings(Call& call);
Response searchMap(Call& call);
Response showListing(Call& call);
// Refuses with 404 when no listing has the id.
Json listingRecord(const Call& call, long long id);

// ListingChanges.cpp
Response createListing(Call& call);
Response updateListing(Call& call);
Response deleteListing(Call& call);

// Pictures.cpp
Response uploadPhoto(Call& call);
Response deletePhoto(Call& call);
Response showPhoto(Call& call);
Response showTile(Call& call);
Json photoRecords(const Call& call, long long listing);

// SavedItems.cpp
Response listSavedListings(Call& call);
Response saveListing(Call& call);
Response unsaveListing(Call& call);
Response listSavedSearches(Call& call);
Response saveSearch(Call& call);
Response deleteSavedSearch(Call& call);
Json savedListingIds(const Call& call);

} // namespace portal
