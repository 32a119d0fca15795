// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

struct PresentationDocument;

// The formatting page's tabs, each with a Reset to the default settings.
enum class PresFormatTab {
    PageSetup = 0,
    FontsAndColors = 1,
    ItemFormatting = 2,
    Miscellaneous = 3
};

// Sets the tab's values of the document to their defaults. The default text font becomes
// Arial 10 with its other attributes kept, and the other three fonts follow it (the price
// grid's 2 points smaller), so a bold text font leaves all four bold.
void ResetFormatting(PresentationDocument &document, PresFormatTab tab);
