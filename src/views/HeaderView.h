#pragma once

#include "platform/controls/Button.h"
#include "platform/display/View.h"

struct TextKey;

/// The band across the top of every screen. Its title decides which of its buttons it shows.
class HeaderView : public View {
public:
    /// Lays the header out for a title. An unknown one changes nothing that is shown, but becomes the current title.
    void currentViewHeaderHandler(const QString& title);
    const QString& title() const { return title_; }

    /// Switches `currentLocationBtn` between leading to the map and leading back from it.
    void showLocationAsBack(bool back);

    Button* mainMenuBtn = nullptr;
    Button* profileBtn = nullptr;
    Button* settingBtn = nullptr;
    Button* cancelBtn = nullptr;
    Button* currentLocationBtn = nullptr;
    Button* searchBtn = nullptr;
    Button* saveSearchBtn = nullptr;
    Button* resultsBtn = nullptr;
    Button* mapBtn = nullptr;
    Button* savePropertyBtn = nullptr;
    Button* deleteBtn = nullptr;
    Button* backBtn = nullptr;
    /// Covers what is left of the screen while the side menu is open.
    Sprite* touchCatcher = nullptr;

private:
    struct Layout;

    void postConstruct() override;
    Button* addButton(const char* name, const char* icon, qreal x, TextKey spokenName);
    std::vector<Layout> layouts() const;

    Quad* background_ = nullptr;
    Label* headerTitle_ = nullptr;
    QString title_;
    std::vector<std::pair<Button*, const char*>> buttons_;
};
