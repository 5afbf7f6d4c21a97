/*
 * Mixes into a fixture the steps that list tests share: marking listings so that a search finds
 * them, putting a result page into the models, opening a screen on it and dragging the list past
 * its ends to load more. search() sends a request through Portal and hands the answer to
 * showPage(), which tests with a made-up page call directly. The list is looked up afresh on each
 * call of list(), so the helpers built on it follow a change of screen.
 */
#pragma once

#include "Constants.h"
#include "customComponents/CountLine.h"
#include "customComponents/ResultsList.h"
#include "events/PopUpEvent.h"
#include "flows/Navigator.h"
#include "flows/OwnListings.h"
#include "flows/Portal.h"
#include "flows/SavedListings.h"
#include "models/DetailsModel.h"
#include "models/RequstModel.h"
#include "models/ResultsModel.h"
#include "models/SearchModel.h"
#include "models/UserModel.h"
#include "support/AppTest.h"
#include "views/DetailsView.h"

/// Adds to a fixture what it takes to open lists of listings and to move about in them.
template <class Base>
class WithLists : public Base {
protected:
    using Ids = std::vector<qint64>;
    using Kind = portal::Fault::Kind;

    static Ids idsOf(const Record::Items& listings)
    {
        Ids ids;
        for (const Record& listing : listings)
            ids.push_back(listing["id"].integer());
        return ids;
    }

    /// From `first` to `last`, upwards or downwards.
    static Ids run(qint64 first, qint64 last)
    {
        // Both ends are included: run(3, 1) gives 3, 2, 1 and run(5, 5) gives just 5.
        Ids ids{first};
        while (ids.back() != last)
            ids.push_back(ids.back() + (last > first ? 1 : -1));
        return ids;
    }

    /// Searches so that the listings with those ids are found, in that order.
    void search(int first, int last, Screen screen = Screen::ResultsView)
    {
        // The higher the id, the older the date: 101 is one minute newer than 102. The marker is
        // appended and not taken away again, so a second search with another range would match the
        // earlier listings too.
        this->server.execute(QString("UPDATE listings SET description = description || ' #needle', updated = "
                                     "datetime('2020-01-01', -id || ' minutes') WHERE id BETWEEN %1 AND %2")
                                 .arg(first)
                                 .arg(last)
                                 .toStdString());
        const UrlVariables query{{"search", "#needle"}, {"format", "json"}};
        // Kept in the model as well as sent, since the later request for the map is expected to
        // repeat the search.
        shared<RequstModel>().urlVariables = query;
        shared<Portal>()
            .get(Constants::DATABASE_PROPERIES_URL)
            .withQuery(query)
            .send(
                owner, [&](const Record& page) { showPage(page, screen); }, [] { ADD_FAILURE(); });
        // The callback holds screen by reference, so the answer has to arrive before this method
        // returns.
        this->settle();
        // Later counts then cover only the requests that the test itself sets off.
        this->server.clearRequests();
    }

    // Fills the models before it opens the screen that shows them. It sends no search, so a test
    // can pass a record it has made up.
    void showPage(const Record& page, Screen screen = Screen::ResultsView)
    {
        shared<SearchModel>().searchType = TextConstants::FOR_SALE();
        shared<ResultsModel>().resultsObject = page;
        shared<Navigator>().open(screen);
    }

    void openSaved()
    {
        shared<SavedListings>().openList(owner);
        this->settle();
    }

    void openOwn()
    {
        shared<OwnListings>().openList(owner);
        this->settle();
    }

    ResultsList& list() { return this->template find<ResultsList>("list"); }
    Ids listed() { return idsOf(list().listings()); }
    QString countLine() { return this->template find<CountLine>("countLine").text(); }
    qint64 detailsId() { return shared<DetailsModel>().currentProperty["id"].integer(); }

    /// Scrolls the item into view, clear of the list's ends.
    ListingItem& item(int index)
    {
        // The extra pixel keeps item 0 off position 0, and the cap keeps the last items one short
        // of the maximum.
        list().scrollTo(std::min(index * list().pitch() + 1, list().maxScrollPosition() - 1));
        return static_cast<ListingItem&>(*list().itemAt(index));
    }

    /// Drags the list against one of its ends.
    void pushTo(ResultsList::End end)
    {
        const bool isTop = end == ResultsList::End::Top;
        // Starts 20 from the end and drags 40 towards it, so the finger goes 20 further than the
        // list can scroll.
        list().scrollTo(isTop ? 20 : list().maxScrollPosition() - 20);
        const QPointF centre = this->centreOf(list());
        this->drag(centre, centre + QPointF(0, isTop ? 40 : -40), 32ms);
    }

    // Also serves at an end with no further page, where the list is expected to stay as it was.
    void turnPage(ResultsList::End end)
    {
        pushTo(end);
        this->waitUntil([this] { return !this->has("loadingSprite"); });
        this->settle();
    }

    /// A quick stroke over half the screen's width, a little askew as a thumb's is.
    void swipe(const Sprite& sprite, Qt::ArrowType direction = Qt::LeftArrow)
    {
        // For a leftward stroke on a sprite 480 wide this is (-120, 6): the finger runs from 120
        // right of the centre to 120 left of it and sinks by 12.
        const QPointF half((direction == Qt::LeftArrow ? -0.25 : 0.25) * sprite.width(), 6);
        this->drag(this->centreOf(sprite) - half, this->centreOf(sprite) + half, 120ms);
        this->waitUntil([this] { return !shared<FrameLoop>().isTweening(); });
    }

    bool holds(Sprite& sprite, const QString& name) { return count(name, &sprite) > 0; }

    size_t count(const QString& name, Sprite* within = nullptr)
    {
        return this->findAll([&](const Sprite& sprite) { return sprite.objectName() == name; }, within).size();
    }

    /// Leaves a listing with that many photos, captioned "Photo 1" and so on.
    void givePhotos(int listing, int number)
    {
        // Deleting first makes the number exact whatever the listing had before, and 0 leaves it
        // without photos.
        this->server.execute("DELETE FROM photos WHERE listing_id = " + std::to_string(listing));
        for (int i = 1; i <= number; ++i) {
            this->server.execute(QString("INSERT INTO photos (listing_id, caption) VALUES (%1, 'Photo %2')")
                                     .arg(listing)
                                     .arg(i)
                                     .toStdString());
        }
    }

    ListenerSet owner;

private:
    template <class T>
    T& shared()
    {
        // Base is a template parameter, so get() is found only through this->, and the template
        // keyword marks the < as the start of an argument list.
        return this->template get<T>();
    }
};

using ListTest = WithLists<AppTest>;
