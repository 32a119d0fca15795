// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QtGlobal>

// What the server stores of a Project Center item and its folders: the numbers are sent on
// upload and come back in the lists, so every caller names them from here.

// The kind of an item; each kind has its own extra text and stored file.
enum class ProjectItemType : int {
    Product = 1, // extra: the product number
    Search = 2, // extra: the search's criteria line with tabs written as '~'
    Presentation = 3,
    CatalogPage = 4, // extra: the page's description with tabs written as '~'; file: a JPEG
    Note = 5,
    Artwork = 6,
    PresProduct = 7, // extra: the format version of the stored item file
};

// The largest file a note and an art file may hold, in private and shared folders alike: the
// server keeps no larger one and the editors open no larger one (another server's larger file
// can be saved to the user's computer instead). A note is typed text: a megabyte is some
// five hundred pages, and opens at once. An art file is a logo or picture: 32 MB holds an
// uncompressed 3000 by 3000 bitmap, and a 60 MB text made the editor take gigabytes.
inline constexpr qint64 kMaxNoteFileBytes = 1024 * 1024;
inline constexpr qint64 kMaxArtFileBytes = 32 * 1024 * 1024;

// The fixed folder ids beside the server's own folders (which are above 0).
namespace ProjectFolder {
enum : int {
    // On upload: no folder yet, the user picks one in the save dialog.
    ChooseFolder = 0,
    ProductClipboard = -1,
    Shared = -2,
    Private = -3,
    Search = -4,
    RecycleBin = -5,
};
} // namespace ProjectFolder

// The role of a Project Center window: the tab, the save dialog, or an open dialog that hands
// back products (types Product and PresProduct), presentations or saved searches.
enum class ProjectCenterMode : int {
    Browse = 0,
    Save = 1,
    OpenProducts = 2,
    OpenPresentation = 3,
    OpenSearch = 4,
};
