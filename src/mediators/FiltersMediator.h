/*
 * Declares the state of the filters screen between a picker's answer and the search request. The
 * place picker works on the listener set inherited from the base class, which exists before the
 * members here are built.
 */
#pragma once

#include "flows/PropertySearch.h"
#include "mediators/PlacePicker.h"
#include "mediators/ScreenMediator.h"
#include "platform/device/Geolocation.h"
#include "views/FiltersView.h"

class SearchModel;

/// Opens the filters' pickers and turns their values into a search.
class FiltersMediator : public ScreenMediator<FiltersView>, public FiltersScreen {
public:
    QString getSelectedTimeRange() const override;
    QString getStringSearch() const override;

private:
    void postConstruct() override;
    void viewAdded(FiltersView& view) override;
    void listenToRows(FiltersView& view);
    void openPicker(const char* drumType, const QStringList& rows, const QString& shown = {});
    void valueChange(const QString& drumType);
    void reset();
    void refreshLabels();
    void takePosition();

    void sendSearchRequest();
    // An empty optional differs from an empty text, so a caller has to test for a value before
    // reading it.
    std::optional<QString> searchText() const;
    UrlVariables filterVariables() const;
    void searchQuerryComplete(const Record& page);

    Inject<Clock> clock_;
    Inject<Geolocation> geolocation_;
    Inject<FiltersModel> filters_;
    Inject<SearchModel> search_;
    Inject<ResultsModel> results_;
    PlacePicker places_{listeners, Screen::FiltersView, TextConstants::AN_ERROR_OCCURED};
    PropertySearch propertySearch_;
    /// The last fix, from this visit or an earlier one.
    std::optional<GeoPosition> position_;
    // Has the screen's listeners as parent but is a set of its own, so it can be cleared without
    // dropping the others.
    ListenerSet positionWatch_{&listeners};
};
