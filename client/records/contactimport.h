// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/records/clientnames.h"
#include "common/protocol/clientrecordfields.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// Contacts read from an address-book export for the client address book: a vCard contacts
// file (3.0 or 4.0), a CSV file exported from Outlook Express (a header line, then one contact
// a record) or a CSV file in the address book's own column layout (one contact a record, no
// header). The readers take the whole file and never touch the server; the import dialog
// lists what they return and saves the chosen contacts.

enum class ContactSource { VCard, OutlookExpressCsv, ClientCsv };

// A larger file is refused unread.
inline constexpr qint64 ContactFileLimit = 16 * 1024 * 1024;
// A file of more contacts is refused, read only as far as the first one past the limit: an
// address book export holds a few thousand, and a file of short lines could otherwise hold
// millions, each a list row and a client upload.
inline constexpr int ContactCountLimit = 10'000;

struct ImportedContact
{
    // What the list shows: first name, last name, title, company, business phone.
    QString first;
    QString last;
    QString title;
    QString company;
    QString phone;
    // The values of the client fields a save of the import sends, in field order from file
    // as (ClientField::ImportValueCount of them), each within the editor's limit and without
    // tabs or zero bytes (line breaks only in the memo); the private flag and the pricing
    // fields empty.
    QStringList values;

    // The value of a client field the import fills; empty for any other.
    QString value(int field) const;
};

struct ContactFile
{
    QList<ImportedContact> contacts;
    // Why nothing could be read (the file is not what its source expects, or too large);
    // empty when the file was read, even if it held no contact.
    QString error;
    // The read was stopped (see ContactReadStep): no contacts, no error.
    bool stopped = false;
};

// Called now and then while a file is read, with how much of its text has been read of how
// much; false stops the read.
using ContactReadStep = std::function<bool(qsizetype done, qsizetype total)>;

ContactFile ReadContactFile(ContactSource source, const QByteArray &bytes,
                            const ContactReadStep &step = {});

// A file's text: UTF-8 when it starts with its byte-order mark or is valid UTF-8 holding
// more than ASCII, else Windows-1252.
QString DecodeContactText(const QByteArray &bytes);

// The records of a CSV text: lines, except that a line break inside a quoted field belongs
// to its record. Empty records are left out.
QStringList SplitCsvRecords(QStringView text);

// Field index of a CSV record (0-based). Fields are separated by commas; a field starting
// with a double quote runs to the quote that ends it, with commas and line breaks inside and
// a doubled quote read as one. A field beyond the end of the record is empty.
QString ReadCsvField(QStringView record, int index);

// The import record of a contact: the save values of a client from file as to the price
// adjustment's fixed amount (ClientField::ImportValueCount), in the wire's Windows-1252; the private
// flag "1" or "0", the pricing fields empty.
QList<QByteArray> ImportSaveValues(const ImportedContact &contact, bool asPrivate);

// The import's questions about a contact whose file-as name is already in the address book:
// overwrite it (Yes), import it as a new client (No) or skip it (Cancel), and, after the first
// such question only, whether to treat every later duplicate the same way.
class DuplicateQuestions
{
public:
    enum class Answer { Yes, No, Cancel };
    struct Decision
    {
        bool import = true;
        int clientId = 0; // the client overwritten; 0 for a new one
    };

    // existingId: the client already filed under the name (0 for none). askOverwrite puts the
    // question about fileAs; askSame the "same for all" question, true for Yes.
    Decision resolve(int existingId, const QString &fileAs,
                     const std::function<Answer(const QString &fileAs)> &askOverwrite,
                     const std::function<bool()> &askSame);

private:
    bool m_askEach = true;
    bool m_askSame = true;
    Answer m_last = Answer::Yes;
};
