#pragma once

#include "platform/controls/TextStyle.h"

class SavedSearchQuery;

/// A saved search in words: a line for each of its values, with the label in grey.
TextRuns getDetailedSearchInfo(const SavedSearchQuery& query, const QString& regionName);
