// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct SearchFormState;

// The user's default search: one criteria line in its own file, applied to every new search
// form. An empty form keeps no file, so the next new search starts empty.

// Criteria in a field that is seldom meant as a default (the category, keywords, item number
// or name, product code, themes, colours, prices): the form asks a second time before saving.
bool HasUnusualDefaultCriteria(const SearchFormState &state);

enum class DefaultSearchSave {
    Saved, // the file holds the state's line
    Removed, // nothing to keep: the file is gone
    Failed, // the previous default is left whole
};
// Writes the state's criteria line to path, beside the old file and renamed over it.
DefaultSearchSave SaveDefaultSearchFile(const QString &path, const SearchFormState &state);

// The criteria line of the default search file; nullopt when it is missing, unreadable or
// its first line is empty.
std::optional<QByteArray> ReadDefaultSearchLine(const QString &path);
