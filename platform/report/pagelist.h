// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QString>

namespace report {

// The page numbers (from 1) that a "pages to render" text selects from a document of
// pageCount pages: empty or blank text selects all; otherwise comma-separated parts "n",
// "n-m", "n-" (to the last page) and "-m" (from the first). Blanks are allowed anywhere
// between numbers and signs; pages out of range are dropped and malformed parts (letters, a
// range running backwards) ignored. Ascending, without duplicates.
QList<int> ParsePageList(const QString &pages, int pageCount);

} // namespace report
