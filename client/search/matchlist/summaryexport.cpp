// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/featurepassword.h"
#include "client/base/messageboxes.h"
#include "client/search/matchlist/csvsummary.h"
#include "client/search/matchlist/listactionhooks.h"
#include "client/search/matchlist/listactions.h"
#include "client/search/matchlist/listrecords.h"
#include "client/session/sessions.h"

#include <QFile>

namespace {

// Writes the tagged products of a session slot to a CSV file, one line per product. The file is
// settled first, by a loop of dialogs that ends in a name, a cancellation or a failure; then it is
// opened for appending, given a header if new, and filled while each product's records are fetched
// into the tab. Failures to delete, open or write all end in the same warning.
void showExportError(QWidget *owner)
{
    ShowWarningBox(QStringLiteral("File Export Error"),
                   QStringLiteral("The file could not be created/opened for exporting.  Please "
                                  "make sure the file is closed and that you have appropriate "
                                  "permissions."),
                   owner);
}

// The file the user chose and settled what to do with: an existing one is appended to
// unless the user said to overwrite it, which deletes it first. Empty when cancelled.
QString chooseFile(QWidget *owner, bool &failed)
{
    for (;;) {
        const QString name = listhooks::ChooseSummaryFile(owner);
        if (name.isEmpty() || !QFile::exists(name))
            return name;
        switch (listhooks::AskAppend(owner, name)) {
        case AppendChoice::Append:
            return name;
        case AppendChoice::Overwrite:
            // Deleting here means the caller finds no file and writes a fresh header. The flag
            // separates this failure from a cancellation, since both return an empty name.
            if (!QFile::remove(name)) {
                failed = true;
                return QString();
            }
            return name;
        case AppendChoice::ChooseAgain:
            break;
        }
    }
}

} // namespace

void ExportExcelSummary(QWidget *owner, int slot)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return;
    SessionRec &tab = Sessions[slot];
    if (tab.TagCount == 0) {
        ShowInfoBox(QStringLiteral("No items tagged"),
                    QStringLiteral("Please tag one or more items to export first."), owner);
        return;
    }
    if (!RequireFeaturePassword(FeatureBit::SupplierInfo))
        return;

    bool failed = false;
    const QString name = chooseFile(owner, failed);
    if (failed) {
        showExportError(owner);
        return;
    }
    if (name.isEmpty())
        return;

    QFile file(name);
    // Must be read before open, which creates a missing file. An appended file thus keeps its
    // single header.
    const bool existed = file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        showExportError(owner);
        return;
    }
    if (!existed && file.write(CsvSummaryHeader()) < 0) {
        showExportError(owner);
        return;
    }
    // The fetch has to precede the line, which is built from the tab's ProductText and
    // SupplierText. A failed fetch leaves the loop without a warning.
    for (const int p : TaggedPositions(tab)) {
        // A lost connection keeps the lines written so far.
        if (!FetchListRecords(tab, ProductAt(tab, p)->ProductId))
            break;
        if (file.write(CsvSummaryLine(p, tab.ProductText, tab.SupplierText)) < 0) {
            showExportError(owner);
            return;
        }
    }
    file.close();
}
