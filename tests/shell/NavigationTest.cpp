/*
 * Checks moving between screens and the controls that lie over them: the Back key, the side menu,
 * popups and the row pickers. Each test starts from a launched application, acts through touches,
 * keys or dispatched events, and then reads the visible screen, the view stack or the filter
 * models. Animations and timed popups need settle() or an advance of the clock before their end
 * state can be checked.
 */
#include "support/AppTest.h"

#include "events/FilterValuesChange.h"
#include "flows/Navigator.h"
#include "flows/Popups.h"
#include "models/FiltersModel.h"
#include "models/GameModel.h"
#include "models/SearchModel.h"
#include "platform/controls/List.h"
#include "platform/display/LayerManager.h"
#include "views/AboutView.h"
#include "views/HomeView.h"
#include "views/SettingsView.h"

using namespace TextConstants;
using testing::ElementsAre;

class Shell : public AppTest {
protected:
    void SetUp() override { launch(); }

    void openPicker(const DrumData& request) { get<EventDispatcher>().dispatch(PopUpEvent::SHOW_DRUM, request); }
    // The menu shows by moving the whole view aside, so this position tells its state: 0 is closed
    // and 360 fully open.
    qreal slide() { return find(Constants::VIEW_MANAGER).x(); }
};

TEST_F(Shell, BackOnTheFirstScreenKeepsItsEntry)
{
    // Back on the home screen must not remove its entry, or the later Back from the about screen
    // would have nothing to return to.
    back();
    back();
    openFromMenu(ABOUT());
    back();
    EXPECT_TRUE(shows<HomeView>());
    EXPECT_THAT(get<GameModel>().viewsStack, ElementsAre(Screen::HomeView));
}

TEST_F(Shell, OnlyAPopupOfTheMainChannelBlocksBackAndInfoClosesItself)
{
    auto& popups = get<Popups>();
    openFromMenu(SETTINGS());
    openFromMenu(ABOUT());

    popups.info("first");
    advance(1500ms);
    popups.info("second");
    // The second message came at 1500 ms, so it is now 1900 ms old. The timer of the first would
    // have run out at 2000 ms and must not close it; the second goes 100 ms from here, after its
    // own 2000 ms.
    advance(1900ms);
    back();
    EXPECT_EQ(popupText(), "second");
    EXPECT_TRUE(shows<AboutView>());
    advance(100ms);
    key(Qt::Key_Escape);
    EXPECT_TRUE(shows<SettingsView>());

    // This popup is shown under an event of its own, not on the main channel. Back therefore
    // changes the screen beneath it, and the popup stays up until its button is tapped.
    popups.show({"sure?", C_PopupMessageType::SUBSCRIBE}, PopUpEvent::CONFIRM_DELETING_SEARCH);
    back();
    EXPECT_TRUE(shows<HomeView>());
    tap("subscribeSearchButton");
    EXPECT_EQ(popupType(), "");
}

TEST_F(Shell, TheMenuFollowsTheFingerAndOpensBeyondHalfItsWidth)
{
    const QPointF button(40, 40);
    // Half of the 360 wide menu is 180: letting go exactly there closes it again, and 181 opens
    // it. A drag to the left is held at 0. The opening case comes last, since the others need a
    // closed menu to start from.
    for (const auto& [distance, rest] : {std::pair(-30, 0), {180, 0}, {181, 360}}) {
        press(button);
        move(button + QPointF(distance, 0));
        EXPECT_EQ(slide(), std::max(0, distance));
        release(button + QPointF(distance, 0));
        settle();
        EXPECT_EQ(slide(), rest);
    }

    // With the menu open this point lies on the part of the screen still in view, to the right of
    // 360. The touch only closes the menu.
    tapAt({420, 200});
    settle();
    EXPECT_EQ(slide(), 0);
    EXPECT_TRUE(shows<HomeView>());
}

TEST_F(Shell, TheLanguageChangesAtOnceAndLastsUntilARestart)
{
    openFromMenu(SETTINGS());
    // A price set before the change of language shows that the filters go back to their defaults,
    // whose texts are in the new language.
    get<FiltersModel>().minPrice = "100";
    pick("languagesSelector", "English");
    EXPECT_THAT(texts(), ElementsAre("Language", "English", "Tutorial", "Settings"));
    EXPECT_EQ(get<FiltersModel>().minPrice, "no min");
    EXPECT_EQ(PopUpEvent::NO_RESULTS_FOUND(), "Nothing was found.");

    tap("tutorialLabel");
    EXPECT_FALSE(has("mainMenuBtn"));
    // A touch to the right of the indicator's centre turns one page forward.
    tapAt(centreOf(find("pageIndicator")) + QPointF(60, 0));
    settle();
    EXPECT_EQ(find<ScrollContainer>("tutorialPages").pageIndex(), 1);
    tap("closeButton");
    openFromMenu("About");

    // The choice of language is not stored, so a restart brings the Russian title back.
    launch();
    EXPECT_EQ(title(), "Главная");
}

TEST_F(Shell, TheRangePickerOrdersItsEndsAndPreselectsThem)
{
    auto& filters = get<FiltersModel>();
    struct Case {
        const char *min, *max;
        QString expected;
    };
    // A null end means that its list is left untouched and keeps its default. With 5 and 3 chosen,
    // the upper end is raised to the lower one, giving 5/5.
    for (const Case& c : {Case{"5", "3", "5/5"},
                          {"2", "7", "2/7"},
                          {nullptr, "3", NO_MIN() + "/3"},
                          {"4", nullptr, "4/" + NO_MAX()},
                          {nullptr, nullptr, NO_MIN() + '/' + NO_MAX()}}) {
        filters.resetValues();
        // The second round confirms without touching a row. The result stays the same only if the
        // picker opens with the stored values already selected.
        for (const bool choosing : {true, false}) {
            openPicker({filters.numberOfRoomsDataProvider, DrumType::ROOMS, Screen::FiltersView});
            if (choosing && c.min)
                tapRow("drumMinList", c.min);
            if (choosing && c.max)
                tapRow("drumMaxList", c.max);
            tap("drumOkButton");
            EXPECT_EQ(filters.minNumberOfRooms + '/' + filters.maxNumberOfRooms, c.expected);
        }
    }
}

TEST_F(Shell, APickerWithAnIndexOutsideItsRowsOrWithoutItsViewDoesNoHarm)
{
    // Two rows have the indexes 0 and 1, so the preselected index 2 is just past the end.
    const DrumData request{{"1", "2"}, DrumType::SORT, Screen::AddPropertyView, "roomsButton", 2};
    openPicker(request);
    tap("drumOkButton");
    EXPECT_EQ(get<FiltersModel>().minNumberOfRooms, "0");

    openFromMenu(SETTINGS());
    openPicker(request);
    // Replaces the picker from outside, without its own closing steps. The dimming has to go all
    // the same, and Back must work again.
    get<LayerManager>(Constants::POP_UP_CONTAINER).setView<View>();
    EXPECT_FALSE(has("dimming"));
    back();
    EXPECT_TRUE(shows<HomeView>());
}

TEST_F(Shell, APickerWritesTheRowChosenAndOnlyWhatItsScreenAsksFor)
{
    auto& filters = get<FiltersModel>();
    ListenerSet owner;
    QStringList answers;
    for (const EventType<QString> type : {FilterValuesChange::VALUE_CHANGE, FilterValuesChange::SEARCH_VALUE_CHANGE,
                                          FilterValuesChange::ADD_PROPERTY_VALUE_CHANGE})
        get<EventDispatcher>().listen(type, owner, [&answers, type](const QString& what) {
            answers << QString::fromLatin1(type.name.data(), std::ssize(type.name)) + ' ' + what;
        });

    // Villages of one name are told apart by the row, whichever screen asks.
    const QStringList twins{"Калиновка", "Калиновка"};
    struct Case {
        DrumData request;
        QString answer;
    };
    // The ids run parallel to the rows, so the first row has to give 11 although both names are
    // equal. The filter screen is answered with the kind of value, the add screen with the name of
    // the button that asked.
    for (const Case& c :
         {Case{{twins, DrumType::REGION, Screen::FiltersView, {}, -1, {"11", "22"}}, "valueChnage region"},
          {{twins, DrumType::REGION, Screen::AddPropertyView, "regionButton", -1, {"11", "22"}},
           "addPropertyValueChange regionButton"}}) {
        // Cleared so that an id left by the case before cannot pass for this one.
        filters.selectedRegionID.clear();
        openPicker(c.request);
        tapRow("singleColumnList", 0);
        tap("drumOkButton");
        EXPECT_EQ(filters.selectedRegionID, "11");
        // Taking the answer out leaves the list empty if exactly one event came. The check at the
        // end would thus show any surplus event.
        EXPECT_EQ(answers.takeLast(), c.answer);
    }

    // The keyword search has no time range to set, and nobody at all answers for the home screen.
    const QString time = filters.defaultTimeRange;
    for (const Screen screen : {Screen::SearchView, Screen::HomeView}) {
        openPicker({{"a", "b"}, DrumType::TIME, screen});
        tapRow("singleColumnList", 1);
        tap("drumOkButton");
        EXPECT_FALSE(has("drumOkButton"));
    }
    EXPECT_EQ(filters.defaultTimeRange, time);
    EXPECT_THAT(answers, ElementsAre("searchValueChange time"));
}

TEST_F(Shell, RecentSearchesAreUniqueNewestFirstAndAtMostTwenty)
{
    for (int i = 1; i <= 21; ++i)
        get<SearchModel>().addRecentSearch(QString::number(i));
    // After 21 entries the oldest, 1, has dropped out. Adding 5 again moves it to the front
    // without a second copy, and the empty text is ignored, so the list runs 5, 21, 20 and so on
    // down to 2.
    for (const char* text : {"5", ""})
        get<SearchModel>().addRecentSearch(text);

    // The restart shows that the list is read back from the store.
    launch();
    const QStringList recent = get<SearchModel>().locations();
    EXPECT_EQ(recent.size(), 20);
    EXPECT_THAT(recent.mid(0, 2) << recent.last(), ElementsAre("5", "21", "2"));
}

TEST_F(Shell, APopupClosesTheMenuThatWouldHoldItOutOfReach)
{
    launch();
    tap("mainMenuBtn");
    settle();
    // Shown while the menu is open, the popup has to close the menu by itself, or its button could
    // not be tapped below.
    get<Popups>().show({"Too late", C_PopupMessageType::OK});
    settle();
    EXPECT_FALSE(has("menu"));
    tap("okButton");
    waitForNoPopup();
}
