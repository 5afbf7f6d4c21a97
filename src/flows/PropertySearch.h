#pragma once

#include "TextConstants.h"
#include "flows/Portal.h"

class FiltersModel;
class Popups;
struct RequstModel;
struct ResultsModel;

/// Sends a new search for listings, and leaves behind what the result screens need to describe and repeat it.
class PropertySearch {
public:
    struct Query {
        QString path;
        UrlVariables variables;
        /// The keyword, and the names of the places, that the count line is to show.
        std::optional<QString> text;
        QString region;
        QString city;

        /// Narrows the search to the chosen city, or else to the chosen province.
        void setPlace(const FiltersModel& filters);
    };

    using OnAnswer = std::function<void(const Record& page)>;

    /// The progress popup stays until `onAnswer` replaces it or leaves the screen.
    void send(ListenerSet& owner, Query query, TextKey progressText, TextKey failureText, OnAnswer onAnswer);

private:
    Inject<Portal> portal_;
    Inject<Popups> popups_;
    Inject<RequstModel> request_;
    Inject<ResultsModel> results_;
};
