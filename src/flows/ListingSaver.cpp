#include "flows/ListingSaver.h"

#include "Constants.h"
#include "flows/Popups.h"
#include "models/UserModel.h"
#include "utils/Formats.h"

using namespace TextConstants;

void ListingSaver::save(const Record& listing, Feedback feedback)
{
    if (!user_->isLoggedIn()) {
        popups_->show({MUST_BE_LOGGED_IN(), C_PopupMessageType::LOGIN});
        return;
    }
    // Without a progress popup nothing else keeps an impatient second tap from saving twice.
    const qint64 id = listing["id"].integer();
    ListenerSet& saving = saves_.try_emplace(id, &lifetime).first->second;
    if (saving.isActive())
        return;

    if (feedback == Feedback::Full)
        popups_->loading(saving, SAVING());
    const UrlVariables form{{"user", user_->userInformation()["id"].text()},
                            {"property", QString::number(id)},
                            {"property_detail", listing["detail_url"].text()},
                            {"url", ""},
                            {"created", Formats::createdStamp(clock_->localTime())}};
    const auto saved = [this, id, feedback](const Record&) {
        popups_->info(PROPERTY_SAVED());
        noteChange(id, true, feedback);
    };
    portal_->post(Constants::SAVED_PROPERTIES_URL).withToken().withForm(form).send(saving, saved, [this] {
        popups_->info(SAVING_FAILED());
    });
}

void ListingSaver::unsave(const Record& listing, Feedback feedback)
{
    const qint64 id = listing["id"].integer();
    popups_->loading(lifetime, DELETING());
    const auto removed = [this, id, feedback](const Record&) {
        popups_->info(PROPERTY_DELETED());
        // First, so that an item takes its panel away rather than change it for the save panel.
        unsaved.fire(id);
        noteChange(id, false, feedback);
    };
    const QString path = Constants::SAVED_PROPERTIES_URL + QString::number(id) + "/delete_by_property_id/";
    portal_->post(path).withToken().withForm({}).send(lifetime, removed, [this] { popups_->info(DELETING_FAILED()); });
}

// The ids are changed here first, so that the marks are right whatever becomes of the refresh.
void ListingSaver::noteChange(qint64 id, bool isSaved, Feedback feedback)
{
    Record page = user_->savedProperties();
    // Changed in place: a list of many ids is not copied for one.
    Record ids = page["saved_properties_ids"].isList() ? page["saved_properties_ids"] : Record::list();
    std::erase_if(ids.editItems(), [id](const Record& held) { return held.integer() == id; });
    if (isSaved)
        ids.append(id);
    page.set("saved_properties_ids", ids);
    user_->setSavedProperties(page);
    updateSavedProperties(feedback);
}

void ListingSaver::updateSavedProperties(Feedback feedback)
{
    // The answer to an earlier refresh could arrive last and undo the newer change.
    refresh_.clear();
    const auto failed = [this, feedback] {
        if (feedback == Feedback::Full)
            popups_->failure();
    };
    portal_->get(Constants::SAVED_PROPERTIES_URL)
        .withFormat()
        .withToken()
        .send(
            refresh_, [this](const Record& page) { user_->setSavedProperties(page); }, failed);
}
