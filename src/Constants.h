/*
 * Derives the layout metrics from one stored viewport size and sets fixed values and the shared
 * text store beside them. setViewport has to run before a metric is read, which
 * Domivo::createPlatform sees to before it creates the stage. The constants need no such order,
 * but locales() has texts to give only once Domivo::startOrvane has had the bundles loaded. Being
 * inline, each variable is one object for all the files that include this header.
 */
#pragma once

#include "platform/storage/LocaleManager.h"

#include <QColor>
#include <QSize>

/// The screen metrics, colours, fonts, pictures and API paths that every screen shares.
namespace Constants {

// Until this is called the stored size is a default QSize, whose width and height are both -1. A
// later call changes what the metrics return from then on, but not what a view has already worked
// out from them.
void setViewport(QSize size);
qreal screenWidth();
qreal screenHeight();
// A tenth of the height: on a 480x800 screen the header takes 80, the footer another 80, and 640
// is left between them.
inline qreal headerHeight()
{
    return screenHeight() / 10;
}
inline qreal footerHeight()
{
    return screenHeight() / 10;
}
/// The base text size.
int font_size();
/// The horizontal margin.
int x_pos();

// The arguments are red, green and blue; QColor takes alpha as 255 when it is left out, so these
// are opaque.
inline constexpr QColor PINK(0xFF, 0x1B, 0x55);
inline constexpr QColor BLACK(0x00, 0x00, 0x00);
inline constexpr QColor WHITE(0xFF, 0xFF, 0xFF);
inline constexpr QColor LIGHT_GREY(0xBC, 0xBC, 0xBC);
inline constexpr QColor LIGHT_GREY_HEADER_BG(0xF5, 0xF5, 0xF7);
inline constexpr QColor LIGHT_GREY_MENU_BG(0xEF, 0xEF, 0xEF);
inline constexpr QColor DARK_GREY_TEXT(0x47, 0x44, 0x44);
inline constexpr QColor DARK_GREY(0x65, 0x65, 0x65);
inline constexpr QColor GREEN(0x27, 0xB0, 0x20);
inline constexpr QColor BLUE(0x00, 0x88, 0xCC);
inline constexpr QColor RED(0xE9, 0x00, 0x35);

// From here on, auto makes each name a const char*. Comparing two of them with == compares
// addresses, so turn one into a QString to compare the text.
inline constexpr auto BITMAP_FONT = "PFDinTextPro-Regular";
inline constexpr auto BITMAP_FONT_LIGHT = "PFDinTextPro-Light";
inline constexpr auto PFDinTextPro_Regular = "PFDinTextPro_Regular";
inline constexpr auto PFDinTextPro_Medium = "PFDinTextPro_Medium";

inline constexpr auto BUTTON = "button";
inline constexpr auto INPUT_FIELD = "input_field";
inline constexpr auto DESCRIPTION_INPUT_FIELD = "description_input_field";
inline constexpr auto SEARCH_ICON = "search_icon";
inline constexpr auto ARROW_ICON = "arrow_icon";
inline constexpr auto PLUS_ICON = "plus_icon";
inline constexpr auto MINUS_ICON = "minus_icon";
inline constexpr auto TRASH_ICON = "trash_icon";
inline constexpr auto BACK_ARROW_ICON = "back_arrow_icon";
inline constexpr auto MENU_ICON = "menu_icon";
inline constexpr auto PROFILE_ICON = "profile_icon";
inline constexpr auto SETTINGS_ICON = "settings_icon";
inline constexpr auto CURRENT_LOCATION_ICON = "current_location_icon";
inline constexpr auto MAP_ICON = "map_icon";
inline constexpr auto CLOSE_ICON = "close_icon";
inline constexpr auto SAVE_ICON = "save_icon";
inline constexpr auto LEFT_TAB = "left_tab";
inline constexpr auto LEFT_TAB_DOWN = "left_tab_down";
inline constexpr auto RIGHT_TAB = "right_tab";
inline constexpr auto RIGHT_TAB_DOWN = "right_tab_down";
inline constexpr auto LEFT_TAB_UP = "left_tab_up";
inline constexpr auto LEFT_TAB_SELECTED = "left_tab_selected";
// The value differs from the pattern of its neighbours: search for "small_center_tab", not for
// "center_tab_up".
inline constexpr auto CENTER_TAB_UP = "small_center_tab";
inline constexpr auto CENTER_TAB_DOWN = "small_center_tab_down";
inline constexpr auto CHECKMARK_ICON = "checkmark_icon";
inline constexpr auto CHECKMARK_BUTTON = "checkmark_button";
inline constexpr auto SAVED_PROPERTY_ICON = "saved_property_icon";
inline constexpr auto BEDROOMS_ICON = "bedrooms_icon";
inline constexpr auto PHONE_ICON = "phone_icon";
inline constexpr auto EMAIL_ICON = "email_icon";
// Has no "_icon" at the end of its value, unlike most icons here.
inline constexpr auto CAMERA_ICON = "camera";
inline constexpr auto SELECTED_CIRCLE = "selected_circle";
inline constexpr auto UNSELECTED_CIRCLE = "unselected_circle";
inline constexpr auto FOR_SALE_IMAGE = "for_sale";
inline constexpr auto FOR_RENT_IMAGE = "for_rent";
inline constexpr auto FOR_HOLIDAY_IMAGE = "for_holiday";
inline constexpr auto DOMIVO_LOGO_NO_LABEL = "Domivo_logo_no_label";
inline constexpr auto DETAILS_GRADIENT = "details_gradient";
inline constexpr auto NO_IMAGE = "NoImage";
inline constexpr auto NORMAL_RESULTS_ICON = "normal_results_icon";
inline constexpr auto MAP_ICON_BLACK = "map_icon_black";
inline constexpr auto LIST_ICON_BLACK = "list_icon_black";

// Paths on the site address; `Portal` puts the two together.
inline const QString DATABASE_REGIONS_URL = "/mobile_api/regions/";
inline const QString DATABASE_PROPERIES_URL = "/mobile_api/properties/";
// The same path as DATABASE_PROPERIES_URL; a change of the path has to be made in both.
inline const QString ADD_PROPERTY_URL = "/mobile_api/properties/";
// Already carries a query, so a further parameter is joined with "&", not "?".
inline const QString OWNED_PROPERTIES_URL = "/mobile_api/properties/?own&format=json";
inline const QString PROPERTY_IMAGES_URL = "/mobile_api/properties-images/";
inline const QString MAP_RESULTS_URL = "/mobile_api/properties-on-map/";
inline const QString USER_AUTH = "/mobile_api/auth/token/";
// This one ends in a query too, so nothing can be appended to it as a path.
inline const QString REGISTER_URL = "/mobile_api/auth/register/?format=json";
inline const QString RESET_PASSWORD_URL = "/mobile_api/auth/reset-password/";
inline const QString USER_URL = "/mobile_api/user/";
inline const QString USER_PERSON_URL = "/mobile_api/user_person/";
inline const QString SAVED_SEARCHES_URL = "/mobile_api/saved-searches/";
inline const QString SAVED_PROPERTIES_URL = "/mobile_api/saved-properties/";

inline constexpr auto DATABASE_FOR_SALE = "sale";
inline constexpr auto DATABASE_FOR_RENT = "rent";
// Daily letting is a value of its own beside "rent", so a test for "rent" has to compare the whole
// word, not its start.
inline constexpr auto DATABASE_FOR_HOLIDAY = "rent_daily";

// URI schemes, to be put straight in front of a number or a mail address.
inline constexpr auto TEL = "tel:";
inline constexpr auto MAILTO = "mailto:";

// Injection names: GameController asks for its LayerManager by this one, so whoever provides that
// object has to use the same constant.
inline constexpr auto VIEW_MANAGER = "viewManager";
inline constexpr auto HEADER_MANAGER = "headerManager";
inline constexpr auto SLIDING_MENU_CONTAINER = "slidingMenuContainer";
inline constexpr auto POP_UP_CONTAINER = "popUpContainer";

// Without a touch or a Back press for this long, Domivo stops the frame loop; each of them starts
// the countdown afresh.
inline constexpr Duration INACTIVE_TIMER = 60s;

// Both locales are loaded with a bundle of this name, and TextKey reads its texts from it.
inline constexpr auto BUNDLE = "strings";
/// The Russian texts live under this locale name.
inline constexpr auto RUSSIAN_LOCALE = "fr_FR";
// Second in the locale chain that Domivo sets, after RUSSIAN_LOCALE.
inline constexpr auto ENGLISH_LOCALE = "en_US";
// Created by the first call and the same object for every caller after that.
LocaleManager& locales();

} // namespace Constants
