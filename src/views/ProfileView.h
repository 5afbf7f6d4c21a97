#pragma once

#include "platform/display/View.h"

class Button;
class UserModel;

/// The user's name, a row with a count for each kind of saved or own item, and the sign-out button.
class ProfileView : public View {
public:
    // These three are null while there is nothing of their kind.
    Sprite* searchesArrowButton = nullptr;
    Sprite* propertiesArrowButton = nullptr;
    Sprite* addOwnArrowButton = nullptr;

    Sprite* addPropertiesArrowButton = nullptr;
    Button* signOutButton = nullptr;

private:
    void postConstruct() override;
    void addNames();
    void addRows(Sprite& list);

    Inject<UserModel> user_;
};
