#pragma once

#include "views/KeywordSearchView.h"

class Button;
class List;
class SearchModel;

/// The keyword search, above the texts searched lately.
class SearchView : public KeywordSearchView {
public:
    void reloadRecentList();
    void changeClearButtonSkin(bool justDeleted = false);

    List* searchesList = nullptr;
    Button* clearButton = nullptr;

private:
    void postConstruct() override;

    Inject<SearchModel> search_;
};
