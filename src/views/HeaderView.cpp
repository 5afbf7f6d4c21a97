/*
 * Creates every header button once and afterwards only shows, hides and renames them.
 * currentViewHeaderHandler looks the title up in the table from layouts and applies the row it
 * finds: buttons, background and title text. Several buttons share a place on the band, and the
 * table never shows two of those together. buttons_ pairs each button with the key of its spoken
 * name, which addButton records and showLocationAsBack may replace.
 */
#include "views/HeaderView.h"

#include "TextConstants.h"
#include "customComponents/Styles.h"

using namespace TextConstants;

namespace {
// A button's side divided by its icon's: a button of 115 gets an icon of 50.
constexpr qreal BUTTON_PER_ICON = 2.3;
}

// One row of the table: the titles it serves, the buttons it shows, and whether the title text
// appears.
struct HeaderView::Layout {
    std::vector<TextKey> titles;
    std::vector<Button*> buttons;
    bool showsTitle = true;
};

void HeaderView::postConstruct()
{
    const Metrics m;
    // The left edge of a button that sits flush with the right side of the screen.
    const qreal right = m.width - m.header;
    background_ = place<Quad>({0, 0, m.width, m.header}, Constants::LIGHT_GREY_HEADER_BG);
    headerTitle_ = named(add<Label>(QString(), Styles::text(Constants::DARK_GREY).centred()), "headerTitle");

    mainMenuBtn = addButton("mainMenuBtn", Constants::MENU_ICON, 0, MENU);
    profileBtn = addButton("profileBtn", Constants::PROFILE_ICON, right, PROFILE);
    settingBtn = addButton("settingBtn", Constants::SETTINGS_ICON, right, SETTINGS);
    cancelBtn = addButton("cancelBtn", Constants::CLOSE_ICON, m.width - 1.05 * m.header, CLOSE);
    currentLocationBtn = addButton("currentLocationBtn", Constants::CURRENT_LOCATION_ICON, right, MAP);
    searchBtn = addButton("searchBtn", Constants::SEARCH_ICON, right, SEARCH);
    saveSearchBtn = addButton("saveSearchBtn", Constants::SAVE_ICON, 0, SAVE);
    resultsBtn = addButton("resultsBtn", Constants::BACK_ARROW_ICON, 0, BACK);
    mapBtn = addButton("mapBtn", Constants::MAP_ICON, right, MAP);
    savePropertyBtn = addButton("savePropertyBtn", Constants::SAVE_ICON, right - m.header, SAVE);
    deleteBtn = addButton("deleteBtn", Constants::TRASH_ICON, right - m.header, DELETE);
    backBtn = addButton("backBtn", Constants::BACK_ARROW_ICON, right, BACK);

    touchCatcher =
        named(place<Quad>({0, m.header, 0.75 * m.width, m.height - m.header}, Qt::transparent), "touchCatcher");
    // Needs the buttons, label and touch catcher made above; it hides whatever the home header
    // doesn't use.
    currentViewHeaderHandler(HOME());
}

void HeaderView::currentViewHeaderHandler(const QString& title)
{
    title_ = title;
    // Kept in a local variable because `layout` is an iterator into it.
    const auto all = layouts();
    const auto layout = std::ranges::find_if(all, [&](const Layout& candidate) {
        // Compares translated texts, not keys, so the title must be in the current language. If
        // two rows translate to the same text, the first one wins.
        return std::ranges::any_of(candidate.titles, [&](TextKey key) { return key() == title; });
    });
    if (layout == all.end())
        return;

    touchCatcher->setVisible(false);
    background_->setVisible(!layout->buttons.empty());
    // Visits all buttons, so those of the previous title disappear. The spoken names are
    // translated anew each time, which picks up a change of language.
    for (const auto& [button, spokenName] : buttons_) {
        button->setVisible(std::ranges::count(layout->buttons, button) > 0);
        button->setAccessible(QAccessible::Button, TextKey{spokenName}());
    }

    // The title stays in the middle, and clear of a second button on the right.
    const Metrics m;
    // Read after the loop has set the visibility. With a header of 100 on a width of 750, the
    // title normally gets 550; beside the save button the inset doubles on both sides and leaves
    // 350.
    const qreal inset = (savePropertyBtn->isVisible() ? 2 : 1) * m.header;
    headerTitle_->setFrame({inset, 0, m.width - 2 * inset, m.header});
    headerTitle_->setText(layout->showsTitle ? title : QString());
}

void HeaderView::showLocationAsBack(bool back)
{
    currentLocationBtn->setStyle(Styles::iconButton(
        back ? Constants::BACK_ARROW_ICON : Constants::CURRENT_LOCATION_ICON, Constants::headerHeight() / 2));
    const TextKey spokenName = back ? BACK : MAP;
    // The stored key is replaced too, since the next title change speaks the names from buttons_
    // again. The search can't fail after postConstruct, where addButton registered this button.
    std::ranges::find(buttons_, currentLocationBtn, &decltype(buttons_)::value_type::first)->second = spokenName.key;
    currentLocationBtn->setAccessible(QAccessible::Button, spokenName());
}

Button* HeaderView::addButton(const char* name, const char* icon, qreal x, TextKey spokenName)
{
    const qreal side = Constants::headerHeight();
    auto* button = place<Button>({x, 0, side, side}, QString(), Styles::iconButton(icon, side / BUTTON_PER_ICON));
    // Keeps the key rather than the text, so that it can be translated later. A button missing
    // from this list would not be hidden on a title change.
    buttons_.emplace_back(button, spokenName.key);
    return named(button, name);
}

std::vector<HeaderView::Layout> HeaderView::layouts() const
{
    // Built on each call, as it holds the button pointers, which are null until postConstruct. A
    // new title needs a row here, or the header stays as it was.
    return {
        {{HOME}, {mainMenuBtn, profileBtn}, false},
        {{PROFILE}, {mainMenuBtn, settingBtn}},
        {{LOG_IN, REGISTER}, {mainMenuBtn, cancelBtn}},
        {{FOR_SALE, FOR_RENT, FOR_HOLIDAY}, {mainMenuBtn, currentLocationBtn}},
        {{FILTERS}, {saveSearchBtn, cancelBtn}},
        {{DETAILS}, {resultsBtn, mapBtn, savePropertyBtn}},
        {{FOR_SALE_RESULTS, FOR_RENT_RESULTS, FOR_HOLIDAY_RESULTS}, {mainMenuBtn, searchBtn}},
        {{ABOUT}, {mainMenuBtn, cancelBtn}},
        {{FOR_SALE_FILTERS, FOR_RENT_FILTERS, FOR_HOLIDAY_FILTERS}, {mainMenuBtn, searchBtn}},
        {{SAVED_PROPERTIES, SAVED_SEARCHES}, {mainMenuBtn, profileBtn}},
        {{ADD_PROPERTY, OWN_PROPERTIES, EDIT_PROPERTY}, {mainMenuBtn, backBtn}},
        {{SETTINGS}, {mainMenuBtn, profileBtn}},
        {{DETAILS_MAP}, {backBtn}},
        {{TUTORIAL}, {}, false},
        {{FORGOT_YOUR_PASSWORD}, {mainMenuBtn}},
    };
}
