#pragma once

#include "mediators/PlacePicker.h"
#include "platform/storage/Record.h"

class ListingFormView;

/// What the mediators of the two listing forms share: the rows' pickers, and reading the form into a request body.
class ListingForm {
public:
    ListingForm(ListenerSet& visit, Screen screen, EventType<QString> answer);

    void attach(ListingFormView& view);
    /// The values that both forms send. A row that stands for no API value is left out.
    Record body() const;

    PlacePicker place;

private:
    void addPicker(ChoiceRow* row, const char* initializer, const char* drumType, const QStringList& rows,
                   const QString& choice);
    Record phones() const;

    Inject<EventDispatcher> dispatcher_;
    Inject<FiltersModel> filters_;
    Inject<UserModel> user_;
    ListenerSet& visit_;
    Screen screen_;
    EventType<QString> answer_;
    ListingFormView* view_ = nullptr;
};
