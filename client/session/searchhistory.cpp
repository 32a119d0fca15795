// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/searchhistory.h"

#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/base/texthelpers.h"
#include "client/session/sessions.h"
#include "common/win1252codec.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QList>
#include <QSaveFile>

#include <optional>

namespace {

QString historyFileName(const QString &suffix)
{
    QString login = Settings.LoginID;
    const qsizetype colon = login.indexOf(u':');
    if (colon >= 0)
        login = login.mid(colon + 1);
    return GetAppDataDir() + QStringLiteral("Data/") + AlphanumericOnly(login) + u'_' + suffix;
}

// The first lines of the file, as many as a history keeps (CR LF, LF or CR ended; the last one
// may lack its end); empty when the file does not exist, nullopt when it exists but cannot be
// read (a pipe or folder in its place is not opened). The rest of an overlong file is never
// read: the next write drops it.
std::optional<QList<QByteArray>> readLines(const QString &path)
{
    const RegularFile::Lines read
        = RegularFile::readLines(path, kSearchHistorySize, kSearchHistoryMaxBytes);
    if (read.status == RegularFile::Status::Missing)
        return QList<QByteArray>();
    if (read.status != RegularFile::Status::Opened) {
        // The error display of the application: what went wrong, with the file.
        ShowWarningBox(QStringLiteral("TAVO Zidede"),
                       QStringLiteral("Cannot open file \"%1\". %2")
                           .arg(QDir::toNativeSeparators(path), read.error));
        return std::nullopt;
    }
    return read.lines;
}

enum class AddResult { Saved, Unreadable, Unwritable };

// Adds the line on top; a history that could not be read or written is reported.
AddResult addToHistory(const QString &path, QByteArray line)
{
    // A line break inside the entry would split it in two on the next reading.
    line = LineBreaksToSpaces(line);
    std::optional<QList<QByteArray>> lines = readLines(path);
    if (!lines)
        return AddResult::Unreadable;
    lines->removeAll(line);
    lines->prepend(line);
    while (lines->size() > kSearchHistorySize)
        lines->removeLast();

    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        for (const QByteArray &entry : std::as_const(*lines)) {
            file.write(entry);
            file.write("\r\n", 2);
        }
        if (file.commit())
            return AddResult::Saved;
    }
    ShowWarningBox(QStringLiteral("Could not save search history"),
                   QStringLiteral("Your search history could not be saved.  Please check with "
                                  "your administrator to make sure that you have proper "
                                  "permissions to write to ")
                       + QDir::toNativeSeparators(path) + u'.');
    return AddResult::Unwritable;
}

} // namespace

QString SearchHistoryFileName()
{
    return historyFileName(QStringLiteral("SrchHistory.dat"));
}

QString DefaultSearchFileName()
{
    return historyFileName(QStringLiteral("SrchDefault.dat"));
}

QString SupplierSearchHistoryFileName()
{
    return historyFileName(QStringLiteral("SuppSrchHistory.dat"));
}

bool AddToSearchHistory(const QByteArray &searchCriteriaLine)
{
    return addToHistory(SearchHistoryFileName(), searchCriteriaLine) != AddResult::Unreadable;
}

bool AddToSupplierSearchHistory(int searchType, const QString &text)
{
    SetTabCaption(text);
    const QByteArray line = QByteArray::number(searchType) + '\t' + Win1252Codec::fromUnicode(text);
    return addToHistory(SupplierSearchHistoryFileName(), line) == AddResult::Saved;
}
