// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/persidutils.h"

#include "client/base/busycursor.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/services/personalidfile.h"
#include "client/services/personalidrec.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <QFile>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Keeps supplier numbers and their personal IDs in a file made of a header and records of one
// fixed size. The operations share one handle: opening closes whatever was open before, and scan
// walks the records from the first. Lookups run from openForReading to scan, while writes run from
// WritePersonalIdRecord to storeRecord, which refuses an ID that another supplier holds.
// SetPersonalId adds the question to the user and empties the other record before it writes again.
// A caller that steps through the records itself must open, seek to the first, read and then
// close.
const QString kOpenErrorCaption = u"Error opening personal ID database"_s;
const QString kWriteErrorCaption = u"Write to Personal DB Error"_s;
const QString kWriteErrorText
    = u"I could not write to the personal ID database.  If you continue to experience trouble, "
      "please contact technical support."_s;
const QString kRepairAdvice
    = u"  Use Repair DAT File in Tools | Options | Personal IDs to mend it."_s;

// The unit's one handle; open only inside one public operation.
std::unique_ptr<QFile> &handle()
{
    static std::unique_ptr<QFile> file;
    return file;
}

// Lengths and comparisons are taken on these Windows-1252 bytes, as the record limits count bytes
// in the file and not QString characters.
QByteArray fileText(const QString &text)
{
    return Win1252Codec::fromUnicode(text);
}

QString windowText(const QByteArray &bytes)
{
    return Win1252Codec::toUnicode(bytes);
}

QString pathTooLongText()
{
    return u"The path of the personal ID database is longer than %1 characters.  Choose a "
           "shorter one in Tools | Options | Personal IDs."_s.arg(kMaxPersonalIdPath);
}

// LookUpPersonalId depends on the difference: Missing becomes an empty ID, Failed becomes no
// answer at all.
enum class ReadOpen { Open, Missing, Failed };

// The read-only open, telling a missing file (no IDs at all) from one that cannot be read.
ReadOpen openForReading()
{
    // Closing first means that a failed open leaves no handle, so a following scan fails instead
    // of searching the file opened earlier.
    ClosePersonalIdDb();
    const QString path = Settings.PersonalIDPath;
    if (path.isEmpty() || path.size() > kMaxPersonalIdPath)
        return ReadOpen::Failed;
    const QFileInfo info(path);
    if (!info.exists())
        return ReadOpen::Missing;
    if (!info.isFile()) // a folder or a pipe would block or mislead every reader
        return ReadOpen::Failed;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return ReadOpen::Failed;
    handle() = std::move(file);
    return ReadOpen::Open;
}

// NewOnly makes the open fail when the file already exists, so existing records cannot be
// truncated here.
bool createWithHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const QByteArray header = PersonalIdFile::header();
    if (file.write(header) == header.size() && file.flush())
        return true;
    file.remove(); // a half-written header would leave a damaged file behind
    return false;
}

enum class Scan { Found, NotFound, Failed };

// A default Hit means failure, which is what the bare return {} in scan relies on. The record and
// the offset have a meaning only with Found.
struct Hit
{
    Scan result = Scan::Failed;
    PersonalIdRec rec;
    qint64 offset = -1;
};

// Searches the open file from its first record. A file shorter than its header, or one that
// stops reading before its end, fails: its "not found" could not be trusted.
Hit scan(int by, const QByteArray &key)
{
    QFile *file = handle().get();
    if (!file || file->size() < PersonalIdFile::kHeaderSize
        || !file->seek(PersonalIdFile::kHeaderSize))
        return {};
    for (;;) {
        const QByteArray bytes = file->read(PersonalIdRec::kSize);
        // A short read at the end of the file counts as NotFound, even when a partial record was
        // left there; a short read anywhere else is a read error.
        if (bytes.size() < PersonalIdRec::kSize)
            return {file->atEnd() ? Scan::NotFound : Scan::Failed, {}, -1};
        const PersonalIdRec rec = PersonalIdRec::fromBytes(bytes);
        const QByteArray &field = by == kFindBySupplierNo ? rec.SupplierNo : rec.PersonalId;
        // Empty fields are skipped, so a record whose ID was cleared cannot match. The read has
        // already moved past the record, hence the subtraction: after the third record the
        // position is header + 3 * kSize, and the hit's offset is header + 2 * kSize.
        if (!field.isEmpty() && PersonalIdFile::sameText(field, key))
            return {Scan::Found, rec, file->pos() - PersonalIdRec::kSize};
    }
}

// Replaces one whole record in place, or appends one when offset is the file's size. The handle
// must be open for writing, as it is not checked here, and the file position is moved.
bool writeRecordAt(qint64 offset, const PersonalIdRec &rec)
{
    QFile *file = handle().get();
    const QByteArray bytes = rec.toBytes();
    return file->seek(offset) && file->write(bytes) == bytes.size() && file->flush();
}

// The result becomes WritePersonalIdRecord's return value: kSize when the record is as wanted, -1
// when another supplier holds the ID, 0 on failure. An empty problem with 0 selects the generic
// text.
struct Stored
{
    int result = 0;
    QString problem; // why nothing was written, when not the generic write failure
};

// WritePersonalIdRecord on the file opened for writing.
Stored storeRecord(const QByteArray &supplierNo, const QByteArray &personalId,
                   QString *otherSupplier)
{
    const qint64 size = handle()->size();
    if (size < PersonalIdFile::kHeaderSize)
        return {0, u"The personal ID database is damaged: it is shorter than its header, so "
                   "nothing was written."_s + kRepairAdvice};
    // The holder check comes before any write, so a collision leaves the file unchanged. An empty
    // ID needs no check, because any number of suppliers may have none.
    if (!personalId.isEmpty()) {
        const Hit holder = scan(kFindByPersonalId, personalId);
        if (holder.result == Scan::Failed)
            return {};
        if (holder.result == Scan::Found
            && !PersonalIdFile::sameText(holder.rec.SupplierNo, supplierNo)) {
            if (otherSupplier)
                *otherSupplier = windowText(PersonalIdFile::upper(holder.rec.SupplierNo));
            return {-1, {}};
        }
    }
    const Hit own = scan(kFindBySupplierNo, supplierNo);
    if (own.result == Scan::Failed)
        return {};
    qint64 offset = own.offset;
    if (own.result == Scan::Found) {
        // This compares byte for byte, so a stored ID that sameText would accept but that is
        // spelled differently is still rewritten.
        if (own.rec.PersonalId == personalId)
            return {PersonalIdRec::kSize, {}}; // already stored: a rewrite would change nothing
    } else {
        if (personalId.isEmpty())
            return {PersonalIdRec::kSize, {}}; // nothing to clear
        // Readers step in whole records from the header, so an appended record must start on such
        // a step. If records had 10 bytes and 25 bytes followed the header, the remainder would be
        // 5, and the new record at 25 would be read from 20, mixed with the leftover bytes.
        if ((size - PersonalIdFile::kHeaderSize) % PersonalIdRec::kSize != 0)
            return {0, u"The personal ID database ends in a partial record, so the new one was "
                       "not added after it."_s + kRepairAdvice};
        offset = size;
    }
    if (!writeRecordAt(offset, {supplierNo, personalId}))
        return {};
    return {PersonalIdRec::kSize, {}};
}

// NothingHeld is kept apart from Failed because SetPersonalId shows its own box only for
// NothingHeld.
enum class Cleared { Done, NothingHeld, Failed };

// Empties the ID in every record where supplierNo holds personalId (the move of an ID, the
// removal of a missing supplier's ID), so a file with duplicate records cannot keep the ID in
// a second one. A failure to read or write is reported.
Cleared clearIdHeldBy(const QString &supplierNo, const QString &personalId)
{
    const QByteArray supplier = fileText(supplierNo);
    const QByteArray id = PersonalIdFile::upper(fileText(personalId.trimmed()));
    // The empty ID is tested first, so that case neither opens nor creates a file.
    if (id.isEmpty() || !OpenPersonalIdDb(false))
        return id.isEmpty() ? Cleared::NothingHeld : Cleared::Failed;
    QFile *file = handle().get();
    bool cleared = false;
    bool failed = file->size() < PersonalIdFile::kHeaderSize
        || !file->seek(PersonalIdFile::kHeaderSize);
    while (!failed) {
        const QByteArray bytes = file->read(PersonalIdRec::kSize);
        if (bytes.size() < PersonalIdRec::kSize) {
            failed = !file->atEnd();
            break;
        }
        const PersonalIdRec rec = PersonalIdRec::fromBytes(bytes);
        if (!PersonalIdFile::sameText(rec.SupplierNo, supplier)
            || !PersonalIdFile::sameText(rec.PersonalId, id))
            continue;
        // Writing moves the shared position, so the start of the next record is kept and sought
        // again before the loop reads on.
        const qint64 next = file->pos();
        // Only the ID is emptied. The supplier number stays as stored, so storeRecord finds this
        // record later and fills it again instead of appending another.
        failed = !writeRecordAt(next - PersonalIdRec::kSize, {rec.SupplierNo, {}})
            || !file->seek(next);
        cleared = true;
    }
    ClosePersonalIdDb();
    // A failure outranks cleared, even when some records were already emptied before it.
    if (failed) {
        ShowWarningBox(kWriteErrorCaption, kWriteErrorText);
        return Cleared::Failed;
    }
    return cleared ? Cleared::Done : Cleared::NothingHeld;
}

bool repairFailed(const QString &text)
{
    ShowWarningBox(u"Failed"_s, text);
    return false;
}

} // namespace

// Reading is silent and creates nothing. Opening for writing creates a missing file and shows a
// box on failure, except for an empty path, which just returns false. After true the file stays
// open until ClosePersonalIdDb or the next open.
bool OpenPersonalIdDb(bool readOnly)
{
    if (readOnly)
        return openForReading() == ReadOpen::Open;
    ClosePersonalIdDb();
    const QString path = Settings.PersonalIDPath;
    if (path.isEmpty())
        return false;
    if (path.size() > kMaxPersonalIdPath) {
        ShowWarningBox(kOpenErrorCaption, pathTooLongText());
        return false;
    }
    const QFileInfo info(path);
    if (!info.exists() || info.isFile()) {
        // The result can be ignored, because the open below fails if there is still no file.
        if (!info.exists())
            createWithHeader(path);
        auto file = std::make_unique<QFile>(path);
        // ReadWrite alone would create a missing file without a header; ExistingOnly prevents
        // that.
        if (file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
            // A file created empty (its maker stopped before the header) has nothing to lose.
            const QByteArray header = PersonalIdFile::header();
            // The header is written only into an empty file. One that is shorter than a header but
            // not empty still opens, and storeRecord then refuses to write to it.
            if (file->size() != 0 || (file->write(header) == header.size() && file->flush())) {
                handle() = std::move(file);
                return true;
            }
        }
    }
    ShowWarningBox(kOpenErrorCaption, u"Unable to open Personal ID Database!  Check the path in "
                                      "Tools | Options | Personal IDs."_s);
    return false;
}

// Needed between opening for reading and the first ReadNextPersonalIdRecord, which refuses to read
// while the position is still inside the header.
void SeekFirstPersonalIdRecord()
{
    if (QFile *file = handle().get())
        file->seek(PersonalIdFile::kHeaderSize);
}

// Returns false at the end of the file and on a read error alike. With a what other than
// kReadPersonalId it only steps over a record and leaves out alone. The ID is given as stored,
// without the upper and trimmed steps of LookUpPersonalId.
bool ReadNextPersonalIdRecord(int what, QString *out)
{
    QFile *file = handle().get();
    if (!file || file->pos() < PersonalIdFile::kHeaderSize)
        return false;
    const QByteArray bytes = file->read(PersonalIdRec::kSize);
    if (bytes.size() < PersonalIdRec::kSize)
        return false;
    if (what == kReadPersonalId && out)
        *out = windowText(PersonalIdRec::fromBytes(bytes).PersonalId);
    return true;
}

// Resetting the pointer destroys the QFile, which closes it; with nothing open this does nothing.
void ClosePersonalIdDb()
{
    handle().reset();
}

// With openClose false the caller must have the file open, and it stays open with its position
// moved by the scan. out is left untouched unless a record is found.
bool FindPersonalIdRecord(int by, const QString &key, QString *out, bool openClose)
{
    // The result is not needed: after a failed open the handle is null and scan reports a failure.
    if (openClose)
        OpenPersonalIdDb(true);
    const Hit hit = scan(by, fileText(key));
    if (openClose)
        ClosePersonalIdDb();
    if (hit.result != Scan::Found)
        return false;
    if (out) {
        // The answer is the field that was not searched: the ID for a supplier number, the
        // supplier number for an ID.
        const QByteArray &other = by == kFindBySupplierNo ? hit.rec.PersonalId
                                                          : hit.rec.SupplierNo;
        *out = windowText(PersonalIdFile::upper(other));
    }
    return true;
}

// Gives three different answers: the ID, an empty string when the supplier has none or the file
// does not exist, and nullopt when the file could not be read.
std::optional<QString> LookUpPersonalId(const QString &supplierNo)
{
    const ReadOpen opened = openForReading();
    if (opened != ReadOpen::Open)
        return opened == ReadOpen::Missing ? std::optional<QString>(QString()) : std::nullopt;
    const Hit hit = scan(kFindBySupplierNo, fileText(supplierNo));
    ClosePersonalIdDb();
    switch (hit.result) {
    case Scan::Found:
        return windowText(PersonalIdFile::upper(hit.rec.PersonalId)).trimmed();
    case Scan::NotFound:
        return QString();
    case Scan::Failed:
        break;
    }
    return std::nullopt;
}

// Turns an unreadable file into an empty ID too, so code that must tell the two apart has to call
// LookUpPersonalId.
QString PersonalIdForSupplier(const QString &supplierNo)
{
    return LookUpPersonalId(supplierNo).value_or(QString());
}

int WritePersonalIdRecord(const QString &supplierNo, const QString &personalId,
                          QString *otherSupplier)
{
    // Both texts are checked in their file form before anything is opened, so refused input cannot
    // create the file.
    const QByteArray supplier = fileText(supplierNo);
    const QByteArray id = PersonalIdFile::upper(fileText(personalId.trimmed()));
    QString refused;
    if (supplier.isEmpty() || supplier.size() > PersonalIdRec::kMaxSupplierNo
        || supplier.contains('\0'))
        refused = u"\"%1\" is not a TAVO # of 1 to %2 characters, so no personal ID was saved "
                  "for it."_s.arg(supplierNo)
                      .arg(PersonalIdRec::kMaxSupplierNo);
    else if (id.size() > PersonalIdRec::kMaxPersonalId || id.contains('\0'))
        refused = u"The personal ID \"%1\" is longer than %2 characters, so it was not saved."_s
                      .arg(personalId.trimmed())
                      .arg(PersonalIdRec::kMaxPersonalId);
    if (!refused.isEmpty()) {
        ShowWarningBox(kWriteErrorCaption, refused);
        return 0;
    }

    Stored stored;
    if (OpenPersonalIdDb(false))
        stored = storeRecord(supplier, id, otherSupplier);
    ClosePersonalIdDb();
    // A result of -1 shows no box here, since SetPersonalId answers it with a question.
    if (stored.result == 0)
        ShowWarningBox(kWriteErrorCaption,
                       stored.problem.isEmpty() ? kWriteErrorText : stored.problem);
    return stored.result;
}

// Repeats the write until it succeeds, fails or the user declines. If supplier 12 is to get an ID
// that 34 holds, the first write gives -1 with other set to 34; after a yes, 34's record is
// emptied and the second write stores the ID for 12. Should a third supplier hold it as well, the
// question comes again.
int SetPersonalId(const QString &supplierNo, const QString &personalId, QString *keptId)
{
    QString firstHolder; // whose ID this call took, to give it back should the store fail
    int result = 0;
    for (;;) {
        QString other;
        result = WritePersonalIdRecord(supplierNo, personalId, &other);
        if (result != -1)
            break;
        // The file is closed while the question is shown.
        const bool move = Prompts::instance().question(
            u"Personal ID Collision - Move ID?"_s,
            u"This Personal ID (%1) already exists in your database.  It is assigned to "
            "TAVO ID#%2.  You can't have two suppliers with the same ID.  Do you want to "
            "move this personal ID from the other record to this one?"_s.arg(personalId, other),
            nullptr, Prompts::Answer::No);
        // Leaves result at -1, the only way this function returns that value.
        if (!move)
            break;
        const Cleared cleared = clearIdHeldBy(other, personalId);
        if (cleared != Cleared::Done) {
            if (cleared == Cleared::NothingHeld) // the file changed under us: do not loop
                ShowWarningBox(kWriteErrorCaption, kWriteErrorText);
            // Replaces the -1, so the caller does not take a failure for a declined move.
            result = 0;
            break;
        }
        if (firstHolder.isEmpty())
            firstHolder = other;
    }
    if (result != PersonalIdRec::kSize && !firstHolder.isEmpty())
        WritePersonalIdRecord(firstHolder, personalId);
    // Tells the caller which ID the supplier still has after the move was declined.
    if (result == -1 && keptId)
        *keptId = PersonalIdForSupplier(supplierNo);
    return result;
}

bool SaveSupplierPersonalId(const QString &supplierNo, const QString &personalId,
                            QString *keptId)
{
    const QString trimmed = personalId.trimmed();
    const std::optional<QString> stored = LookUpPersonalId(supplierNo);
    // Also true for an empty box when the supplier has no ID or the file is missing, so saving
    // without an ID does not create a file.
    if (stored && PersonalIdFile::upper(fileText(trimmed)) == fileText(*stored))
        return true;
    // A failed lookup goes on to the write, which scans again and stores nothing it cannot
    // trust, so an empty box never clears an ID that could not be read.
    return SetPersonalId(supplierNo, trimmed, keptId) != -1;
}

// Only a definite NotFound removes anything, as any other outcome does not show that the supplier
// is gone. The message appears only if a record with both this supplier and this ID was emptied.
bool RemoveIdOfMissingSupplier(const QString &supplierNo, const QString &personalId,
                               SupplierLookupOutcome outcome)
{
    if (outcome != SupplierLookupOutcome::NotFound
        || clearIdHeldBy(supplierNo, personalId) != Cleared::Done)
        return false;
    ShowWarningBox(u"Personal ID Referenced a Missing Supplier"_s,
                   u"The supplier referenced by the personal ID you entered no longer exists in "
                   "the system.  Therefore, this personal ID has been automatically removed "
                   "from your personal ID database."_s);
    return true;
}

// Rebuilds the file from a backup copy with a fresh header and only those records that have both a
// supplier number and an ID. Of three records whose second has had its ID cleared, the first and
// third remain. The backup is kept afterwards.
bool RepairPersonalIdDb()
{
    ClosePersonalIdDb();
    const QString path = Settings.PersonalIDPath;
    if (path.size() > kMaxPersonalIdPath)
        return repairFailed(pathTooLongText());
    const QString backupPath = path + u".bak"_s;
    // The order matters: the path must be a file before the previous backup is deleted, and that
    // backup must go first because QFile::copy does not overwrite.
    if (path.isEmpty() || !QFileInfo(path).isFile()
        || (QFileInfo::exists(backupPath) && !QFile::remove(backupPath))
        || !QFile::copy(path, backupPath))
        return repairFailed(u"Could not make backup file"_s);

    QFile backup(backupPath);
    if (!backup.open(QIODevice::ReadOnly))
        return repairFailed(u"Could not open backup file"_s);
    // The old file stays in place until the new one is whole.
    QSaveFile repaired(path);
    bool ok = false;
    {
        // Lives only in this block, so it is gone before either box is shown.
        const BusyCursor wait;
        ok = repaired.open(QIODevice::WriteOnly);
        ok = ok && repaired.write(PersonalIdFile::header()) == PersonalIdFile::kHeaderSize;
        // A backup no longer than the header holds no records, so the loop is skipped and the
        // result is a header alone.
        ok = ok && (backup.size() <= PersonalIdFile::kHeaderSize
                    || backup.seek(PersonalIdFile::kHeaderSize));
        while (ok && backup.size() > PersonalIdFile::kHeaderSize) {
            const QByteArray bytes = backup.read(PersonalIdRec::kSize);
            if (bytes.size() < PersonalIdRec::kSize) {
                ok = backup.atEnd(); // a partial record at the end is dropped
                break;
            }
            const PersonalIdRec rec = PersonalIdRec::fromBytes(bytes);
            if (!rec.SupplierNo.isEmpty() && !rec.PersonalId.isEmpty())
                ok = repaired.write(bytes) == bytes.size();
        }
        // Only commit replaces the old file; if an earlier step failed it is not called, and
        // QSaveFile discards what was written.
        ok = ok && repaired.commit();
    }
    if (!ok) {
        return repairFailed(u"Could not write the repaired personal ID file.  The file was left "
                            "as it was."_s);
    }
    ShowInfoBox(u"Verify and Repair Complete"_s,
                u"Your personal ID file has been verified and repaired."_s);
    return true;
}
