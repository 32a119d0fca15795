// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class QWidget;
struct SearchFormState;

// Saving the search form's criteria as the user's default search (defaultsearch.h), with the
// questions and notices the Save as Default action shows over owner.

// Asks before saving, and a second time for criteria seldom meant as a default; says when
// the default was saved. False when the user declined or the save failed.
bool AskAndSaveDefaultSearch(QWidget *owner, const SearchFormState &state);

// Saves without asking; a failed save is told and keeps the previous default.
bool SaveDefaultSearchOrWarn(QWidget *owner, const SearchFormState &state);
