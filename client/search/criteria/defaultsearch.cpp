// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/defaultsearch.h"

#include "client/search/criteria/criteriadescription.h"
#include "client/search/criteria/criterialine.h"
#include "client/search/criteria/searchformstate.h"
#include "client/session/searchhistory.h"
#include "platform/regularfile.h"

#include <QFile>
#include <QSaveFile>

bool HasUnusualDefaultCriteria(const SearchFormState &state)
{
    return !(state.EntCat.isEmpty() && state.EntKey.isEmpty() && state.EntKeyAll.isEmpty()
             && state.EntKeyAny.isEmpty() && state.EntKeyPhrase.isEmpty()
             && state.EntKeyExclude.isEmpty() && state.EntItemNum.isEmpty()
             && state.EntItemName.isEmpty() && state.EntTPC.isEmpty() && state.EntThm.isEmpty()
             && state.EntClr.isEmpty() && state.EntLowP.isEmpty() && state.EntHiP.isEmpty());
}

DefaultSearchSave SaveDefaultSearchFile(const QString &path, const SearchFormState &state)
{
    const QString description = CriteriaDescription(state);
    if (description.isEmpty() && state.SupplierLookupType == SupplierLookup::LineName) {
        // Nothing to keep: the next new search starts empty.
        QFile::remove(path);
        return DefaultSearchSave::Removed;
    }
    // Written beside the old default and renamed over it: a save that fails half-way keeps
    // the previous default whole.
    const QByteArray line = BuildCriteriaLine(state, description);
    QSaveFile file(path);
    // The explicit flush: commit() renames even when the flush inside it failed.
    if (file.open(QIODevice::WriteOnly) && file.write(line) == line.size()
        && file.write("\r\n", 2) == 2 && file.flush() && file.commit())
        return DefaultSearchSave::Saved;
    return DefaultSearchSave::Failed;
}

std::optional<QByteArray> ReadDefaultSearchLine(const QString &path)
{
    const RegularFile::Lines read = RegularFile::readLines(path, 1, kSearchHistoryMaxBytes);
    if (read.status != RegularFile::Status::Opened || read.lines.isEmpty()
        || read.lines.first().isEmpty())
        return std::nullopt;
    return read.lines.first();
}
