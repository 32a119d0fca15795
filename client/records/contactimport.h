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
// file (2.1, 3.0 or 4.0; folded lines are joined before their text is read, and a 2.1 value in
// quoted-printable is decoded by its CHARSET), a CSV file exported from Outlook Express (a
// header line, then one contact a record) or a CSV file in the address book's own column
// layout (one contact a record, no header). The readers take the whole file and never touch
// the server; the import dialog lists what they return and saves the chosen contacts.

enum class ContactSource { VCard, OutlookExpressCsv, ClientCsv };

// A larger file is refused unread, with this text.
inline constexpr qint64 ContactFileLimit = 16 * 1024 * 1024;
QString ContactFileTooLargeText();
// A file of more contacts is refused, read only as far as the first one past the limit: an
// address book export holds a few thousand, and a file of short lines could otherwise hold
// millions, each a list row and a client upload.
inline constexpr int ContactCountLimit = 10'000;

// What the readers keep of a file, whatever it holds: every kept text is a piece of the file,
// so the file limit bounds their sum, and these bound the pieces and their count.
// A value (a vCard property line, a CSV field, the memo) keeps this many characters: the
// editor's fields take at most 200, and 32,768 is some fifteen pages of typed notes; the
// only longer values real exports hold are embedded photos, which the import does not use.
inline constexpr int ContactValueLimit = 32 * 1024;
// A vCard of more properties is refused: a card of a real address book holds a few dozen
// (names, phones, mail and postal addresses, notes, a few custom ones).
inline constexpr int VCardPropertyLimit = 500;
// Parameters of a vCard property, and TYPE values among them, read: real ones carry up to
// four or five (TYPE=work,voice,pref); later ones are left unread.
inline constexpr int VCardParameterLimit = 32;
// Fields of a CSV record read: both layouts use 25 columns at most; later ones read as empty.
inline constexpr int CsvFieldLimit = 32;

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
    // A value of the file was longer than its field takes (the memo: ContactValueLimit) and
    // was cut to fit.
    bool cut = false;
    // Some of its text stood on a line of the file that mixed well-formed UTF-8 with bytes of
    // no UTF-8 sequence, and was read by the share of the two (DecodeContactText): letters may
    // show otherwise than the file meant.
    bool guessedEncoding = false;

    // The value of a client field the import fills; empty for any other.
    QString value(int field) const;
};

struct ContactFile
{
    QList<ImportedContact> contacts;
    // Why nothing could be read (the file is not what its source expects, or too large);
    // empty when the file was read, even if it held no contact.
    QString error;
    // What the file holds that could not be read as a contact, each named by where it stands
    // ("the contact at line 12 (it holds no name)"), in file order: a card with no name, or
    // with an entry in an encoding or character set the import cannot read, lines that are
    // no entry, a CSV record whose quote is never closed. A file of more such parts than
    // ContactCountLimit is refused.
    QStringList unread;
    // The read was stopped (see ContactReadStep): no contacts, no error.
    bool stopped = false;
};

// Called now and then while a file is read, with how much of its text has been read of how
// much; false stops the read.
using ContactReadStep = std::function<bool(qsizetype done, qsizetype total)>;

ContactFile ReadContactFile(ContactSource source, const QByteArray &bytes,
                            const ContactReadStep &step = {});

// A file's text, read line by line, each line by its own bytes: a line of well-formed UTF-8 is
// UTF-8, and a line of bytes of 0x80 and above that form no UTF-8 sequence is Windows-1252
// (whose letters almost never form one: ü and ß stand before ASCII), so a Windows-1252 line in
// a UTF-8 export reads right. A line holding both is read by their share: Windows-1252 when
// the bytes that stand in no sequence are at least as many as the sequences, else UTF-8 with
// each such byte one U+FFFD (stored as '?'); *guessed gets where each line read so starts in
// the text, so that its contact is named. A file's last line may end in a UTF-8 sequence cut
// short, which is no evidence either way; a line of nothing else is read as Windows-1252 by
// the share. A byte-order mark starts a new reading wherever it stands (exports joined keep
// each its own): after a UTF-16 mark (either order) the text is UTF-16 up to a mark of
// another reading, after the UTF-8 mark lines are read as above. A mark is never text, and
// one inside a line ends it. The line breaks stay as they are.
QString DecodeContactText(const QByteArray &bytes, QList<qsizetype> *guessed = nullptr);

// The records of a CSV text: lines, except that a line break inside a quoted field belongs
// to its record. A quoted field holds line breaks only when it is closed (its closing quote
// followed by a comma, a line break or the end): a quote never closed makes its record end
// where the field first ran past its line, and the lines after it are records of their own.
// Empty records are left out.
QStringList SplitCsvRecords(QStringView text);

// Field index of a CSV record (0-based). Fields are separated by commas; a field starting
// with a double quote runs to the quote that ends it, with commas and line breaks inside and
// a doubled quote read as one. A field beyond the end of the record, or from CsvFieldLimit
// on, is empty; a field keeps ContactValueLimit characters.
QString ReadCsvField(QStringView record, int index);

// The import record of a contact: the save values of a client from file as to the price
// adjustment's fixed amount (ClientField::ImportValueCount), in the wire's Windows-1252; the
// private flag "1" or "0", the pricing fields empty. What Windows-1252 lacks is folded
// (FoldToWin1252: ř is stored as r, 中 as '?'), and *changed tells whether any value was.
QList<QByteArray> ImportSaveValues(const ImportedContact &contact, bool asPrivate,
                                   bool *changed = nullptr);

// The import's questions about a contact whose file-as name is already in the address book:
// overwrite it (Yes), import it as a new client (No) or skip it (Cancel), and, after the first
// such question only, whether to treat every later duplicate the same way. A pair that is one
// name only once folded (onlyByFold: the two contacts' own spellings differ, but both are
// stored alike, as "王 中文" and "李 中文" are both "??, ?") may well be two people: no standing
// answer covers one, which is asked about each time instead.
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
    Decision resolve(int existingId, const QString &fileAs, bool onlyByFold,
                     const std::function<Answer(const QString &fileAs)> &askOverwrite,
                     const std::function<bool()> &askSame);

private:
    bool m_askEach = true;
    bool m_askSame = true;
    Answer m_last = Answer::Yes;
};
