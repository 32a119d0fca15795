// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QListWidget;
class QTreeWidget;

// Personal IDs: the user's own code for a supplier, kept only in a local file
// (PersonalIdFile, at Settings.PersonalIDPath) that the directory server never sees.
//
// One file handle serves the whole unit, on the main thread: every public operation opens the
// file, works and closes it again, so nothing is cached and a change by one window is seen by
// the next lookup of any other. Texts cross this unit as QString and are Windows-1252 in the
// file. Reads of a missing file find nothing and say nothing; a file that exists but cannot be
// read whole (shorter than its header, a read error) is a failed lookup, which never leads to
// a write: no save clears or duplicates a record on the strength of a lookup that failed.

// Paths longer than this are refused (the file and its ".bak" keep to the old 260-byte limit).
inline constexpr int kMaxPersonalIdPath = 255;

// The `what` of ReadNextPersonalIdRecord that asks for the record's personal ID.
inline constexpr int kReadPersonalId = 3;
// The `by` of FindPersonalIdRecord.
inline constexpr int kFindBySupplierNo = 0;
inline constexpr int kFindByPersonalId = 1;

// Opens the file of Settings.PersonalIDPath, closing one still open: read-only, or for
// reading and writing without truncation, when a missing file is created with its header.
// An empty path, and a failed read-only open, give false without a message; a failed write
// open shows "Error opening personal ID database". An over-long path is refused the same way.
bool OpenPersonalIdDb(bool readOnly);
// Positions the open file at its first record; nothing when no file is open.
void SeekFirstPersonalIdRecord();
// Reads the next whole record; false at the end (a partial record at the end is ignored).
// With what == kReadPersonalId, out receives the record's personal ID as stored.
bool ReadNextPersonalIdRecord(int what, QString *out = nullptr);
// Closes the file when one is open.
void ClosePersonalIdDb();

// Linear search, the first match winning: by kFindBySupplierNo the key is a supplier number
// and out receives its personal ID; by kFindByPersonalId the key is a personal ID and out
// receives its supplier number; the found value in upper case. Empty fields never match;
// case is ignored. With openClose the file is opened read-only and closed here, otherwise the
// caller holds it open.
bool FindPersonalIdRecord(int by, const QString &key, QString *out, bool openClose);
// The supplier's personal ID, trimmed; "" when it has none or the file cannot be read.
QString PersonalIdForSupplier(const QString &supplierNo);
// The same, telling a failed lookup (nullopt) from a supplier without an ID (""). A missing
// file is a supplier without an ID.
std::optional<QString> LookUpPersonalId(const QString &supplierNo);

// Stores the supplier's personal ID (trimmed, in upper case): overwrites the supplier's record
// or appends one. 38 when stored (also when the record already held it, which writes nothing,
// and when an empty ID is stored for a supplier without a record); 0 on failure, reported in
// "Write to Personal DB Error"; -1 when another supplier holds the ID, whose number then goes
// to otherSupplier. Over-long texts, a damaged file and a file ending in a partial record are
// refused with that box and a text that says why; the file is not touched.
int WritePersonalIdRecord(const QString &supplierNo, const QString &personalId,
                          QString *otherSupplier = nullptr);
// WritePersonalIdRecord with the move question on a collision (No preselected). Yes clears
// the ID from the other supplier's record and stores it here (should that store fail, the ID
// goes back to the other supplier); No returns -1, changes nothing and puts the supplier's
// stored ID into keptId, for the window to show again in place of the refused one.
int SetPersonalId(const QString &supplierNo, const QString &personalId, QString *keptId = nullptr);
// Stores the trimmed ID when it differs from the stored one (compared as the file keeps it,
// in upper case), so a window that saves on leaving writes nothing for an unchanged ID. False
// only when the user refused to move a colliding ID (keptId as SetPersonalId gives it); a
// failed write returns true, its message having been shown.
bool SaveSupplierPersonalId(const QString &supplierNo, const QString &personalId,
                            QString *keptId = nullptr);

// What the directory answered when asked for the supplier a personal ID names.
enum class SupplierLookupOutcome { Found, NotFound, Failed };
// After such a lookup: only a positive "not found" removes the ID the supplier holds from the
// file, then says so; a lookup that failed (no connection, a reset, a time-out) never touches
// the file. True when the ID was removed (a failed write has shown its own message).
bool RemoveIdOfMissingSupplier(const QString &supplierNo, const QString &personalId,
                               SupplierLookupOutcome outcome);

// "Repair DAT File": keeps a copy as the path + ".bak", builds the file again from the
// records whose two fields are both set (a partial record at the end dropped, order and case
// kept) under a temporary name and renames it over the old one, then reports
// "Verify and Repair Complete". Until that rename the old file stays as it was, so a repair
// that fails anywhere loses nothing. True when done.
bool RepairPersonalIdDb();

// The order of the lists the sorted prefix searches run over: case-insensitive, as the
// prefix match is. Fill such lists in this order (SortListTexts); the widgets' own sorting
// compares case-sensitively and would break the search.
int CompareListTexts(const QString &a, const QString &b);
void SortListTexts(QStringList &texts);

// Jump-to typing. Each returns true when an item begins with prefix (ignoring case); an empty
// prefix matches the first item, an empty list nothing, and no match changes nothing.
// A list box sorted by CompareListTexts: binary search; the first matching item becomes the
// current one and the top item.
bool FindPrefixInSortedListBox(QListWidget *box, const QString &prefix);
// A list view whose captions (column 0) are sorted by CompareListTexts: the first matching
// item is selected too (other selections stay) and scrolled into view.
bool FindPrefixInSortedListView(QTreeWidget *list, const QString &prefix);
// An unsorted list view: the first matching caption from the top, selected and scrolled into
// view.
bool FindPrefixInListView(QTreeWidget *list, const QString &prefix);
