#pragma once

class Driver;
class QString;

/// Steps through the listing forms that several tests take.
namespace ListingSteps {

/// From a screen with the side menu, as a signed-in user.
void openAddForm(Driver& app);
/// Opens the user's first listing for editing.
void openEditForm(Driver& app);
/// Fills every row of the add form but the phones and the photos.
void fillAddForm(Driver& app, const QString& city);
/// Taps one of the two photo buttons and, if a photo comes, types its caption.
void addPhoto(Driver& app, const QString& button, const QString& caption);

} // namespace ListingSteps
