// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdocument.h"

#include <QList>

#include <vector>

namespace report {

// The pages a writer puts out, in the order listed: numbers count from 1, an empty list
// means every page, and numbers outside the document are passed over (as ReplayDocument
// does for the painter devices).
std::vector<const ReportPage *> SelectedPages(const ReportDocument &document,
                                              const QList<int> &pages);

} // namespace report
