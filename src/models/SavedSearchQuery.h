#pragma once

#include "platform/net/UrlVariables.h"
#include "platform/storage/Record.h"

class FiltersModel;
struct DealType;

/// The filter values that a saved search holds. They are stored under names of their own, which the property search
/// does not read, and with the two orderings by date the other way round.
class SavedSearchQuery {
public:
    /// What the filters stand at.
    explicit SavedSearchQuery(const FiltersModel& filters);
    /// None for a saved search whose query is not a JSON object.
    static std::optional<SavedSearchQuery> of(const Record& savedSearch);

    /// The empty text for a member that is absent, zero or false.
    QString operator[](std::string_view name) const;
    /// Null for an unknown one.
    const DealType* dealType() const;
    /// As the property search wants it.
    QString ordering() const;

    /// The text to store.
    QString toJson() const;
    /// The variables of the property search that finds what the query describes, under the search's names.
    UrlVariables searchVariables() const;
    /// Sets the filters to the query, so that its results can be refined. `region` is the record of its region.
    void applyTo(FiltersModel& filters, const Record& region) const;

private:
    explicit SavedSearchQuery(Record members) : members_(std::move(members)) {}

    QString currency() const;

    Record members_ = Record::object();
};
