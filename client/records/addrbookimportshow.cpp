// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/clientdbutils.h"
#include "client/records/frmaddrbookimport.h"

#include "client/base/messageboxes.h"
#include "client/net/tcm.h"

#include "common/win1252codec.h"

#include <QLocale>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Names the box lists at most; a longer list ends with how many more there are.
constexpr int kNamedAtMost = 10;
// A name is cut there: a contact's File As may be as long as its whole record.
constexpr qsizetype kNameChars = 60;

// What an import was refused for so far, told once rather than a box a contact.
struct ImportRefusals
{
    bool bookFull = false;
    QStringList tooLong; // the File As names, in import order
    QStringList refused; // the same, of the saves the server refused otherwise
    QStringList maybeLost; // the same, of the saves whose lost reply could not be settled
    QStringList notSent; // the same, of the saves that could not be sent (no connection)
};

QString shownName(const QString &fileAs)
{
    QString name = fileAs.left(kNameChars + 1).simplified();
    if (name.size() > kNameChars)
        name = name.left(kNameChars - 1) + QChar(0x2026);
    return name.isEmpty() ? QStringLiteral("(no name)") : name;
}

QString shownName(const QByteArray &fileAs)
{
    return shownName(Win1252Codec::toUnicode(fileAs.left(kNameChars + 1)));
}

// A contact saved changed, as the file spells it and, where its File As changed, as stored;
// one saved over a client already filed says so, and one whose letters were read by a guess
// too. A skipped one, with the name it would have. One a later contact of the run was stored
// over says so, with that one's name.
QString shownChange(const ContactSaver::Changed &contact)
{
    const QString stored = Win1252Codec::toUnicode(contact.storedFileAs);
    const bool over = contact.outcome == ContactSaver::Changed::Outcome::Overwrote;
    QStringList notes;
    if (contact.outcome == ContactSaver::Changed::Outcome::Skipped)
    {
        if (stored != contact.fileAs)
            notes << QStringLiteral("as \"%1\"").arg(shownName(contact.storedFileAs));
    } else {
        if (stored != contact.fileAs)
            notes << QStringLiteral("stored as \"%1\"").arg(shownName(stored));
        if (over)
            notes << (notes.isEmpty() ? QStringLiteral("stored over the client filed so")
                                      : QStringLiteral("over the client filed so"));
        if (!contact.overwrittenBy.isEmpty())
            notes << QStringLiteral("then overwritten by \"%1\" as you chose")
                         .arg(shownName(contact.overwrittenBy));
    }
    QString said = notes.join(QStringLiteral(", "));
    if (contact.guessed)
        said += (said.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("read by a guess");
    const QString shown = u'"' + shownName(contact.fileAs) + u'"';
    return said.isEmpty() ? shown : shown + QStringLiteral(" (%1)").arg(said);
}

// The contacts named in one box: one by itself, several one a line, cut after kNamedAtMost with
// how many more there are. The text for one takes the name at its lowest place marker, the text
// for several the count and then the list.
void tellContacts(const QStringList &names, const QString &oneCaption, const QString &one,
                  const QString &severalCaption, const QString &several,
                  QWidget *owner = nullptr)
{
    if (names.isEmpty())
        return;
    if (names.size() == 1) {
        ShowWarningBox(oneCaption, one.arg(names.first()), owner);
        return;
    }
    QStringList listed = names.mid(0, kNamedAtMost);
    if (names.size() > kNamedAtMost)
        listed << QStringLiteral("and %L1 more").arg(names.size() - kNamedAtMost);
    ShowWarningBox(severalCaption, several.arg(names.size()).arg(listed.join(u'\n')), owner);
}

void tellTooLong(const QStringList &names)
{
    const QString bound = QLocale().toString(kMaxClientRecordBytes);
    tellContacts(names, QStringLiteral("Client too long"),
                 QStringLiteral("The contact \"%2\" was not imported: its details hold more than "
                                "%1 characters together. Shorten its memo or other long fields, "
                                "then import it again.")
                     .arg(bound),
                 QStringLiteral("Clients too long"),
                 QStringLiteral("%L2 contacts were not imported: the details of each hold more "
                                "than %1 characters together. Shorten their memos or other long "
                                "fields, then import them again.\n\n%3")
                     .arg(bound));
}

void tellCut(const QStringList &names)
{
    tellContacts(names, QStringLiteral("Client shortened"),
                 QStringLiteral("The contact \"%1\" was imported with details cut short: some "
                                "were longer than the address book keeps.  Look it over in the "
                                "address book and complete it there."),
                 QStringLiteral("Clients shortened"),
                 QStringLiteral("%L1 contacts were imported with details cut short: some were "
                                "longer than the address book keeps.  Look them over in the "
                                "address book and complete them there.\n\n%2"));
}

// anyGuessed: some of the names are marked "read by a guess".
void tellChanged(const QStringList &names, bool anyGuessed)
{
    QString why = QStringLiteral(
        "the address book holds only the letters of Western European languages, so a letter "
        "with a mark it cannot hold was stored without the mark, and any other character as "
        "\"?\".");
    const QString what = anyGuessed ? QStringLiteral("some letters changed or read by a guess")
                                    : QStringLiteral("some letters changed");
    if (anyGuessed)
        why += QStringLiteral("  A contact marked \"read by a guess\" stands in the file on a "
                              "line whose bytes do not tell their encoding for sure (UTF-8 mixed "
                              "with bytes of another encoding, or a letter cut short at the end "
                              "of the file), so some of its letters may have been read as "
                              "others.");
    tellContacts(names, QStringLiteral("Client changed"),
                 QStringLiteral("The contact %1 was imported with ") + what + QStringLiteral(": ")
                     + why
                     + QStringLiteral("  Look it over in the address book and correct it there."),
                 QStringLiteral("Clients changed"),
                 QStringLiteral("%L1 contacts were imported with ") + what + QStringLiteral(": ")
                     + why
                     + QStringLiteral("  Look them over in the address book and correct them "
                                      "there.\n\n%2"));
}

void tellSkipped(const QStringList &names)
{
    tellContacts(names, QStringLiteral("Client not imported"),
                 QStringLiteral("The contact %1 was not imported, as you chose: the address book "
                                "holds a client under the name it would be stored as, spelt "
                                "otherwise, which it matches only because the address book cannot "
                                "hold some letters of one or the other."),
                 QStringLiteral("Clients not imported"),
                 QStringLiteral("%L1 contacts were not imported, as you chose: the address book "
                                "holds a client under the name each would be stored as, spelt "
                                "otherwise, which each matches only because the address book "
                                "cannot hold some letters of one or the other.\n\n%2"));
}

void tellRefused(const QStringList &names)
{
    tellContacts(names, QStringLiteral("Client not saved"),
                 QStringLiteral("The contact \"%1\" was not imported: the changes could not be "
                                "saved.  A client another account shares with you can be changed "
                                "only by that account."),
                 QStringLiteral("Clients not saved"),
                 QStringLiteral("%L1 contacts were not imported: their changes could not be "
                                "saved.  A client another account shares with you can be changed "
                                "only by that account.\n\n%2"));
}

void tellMaybeLost(const QStringList &names)
{
    tellContacts(names, QStringLiteral("Client may not have been saved"),
                 QStringLiteral("The contact \"%1\" may not have been saved: the connection was "
                                "lost while it was being saved, and whether the address book took "
                                "it could not be found out.  Look for it in the Client Address "
                                "Book before you import it again."),
                 QStringLiteral("Clients may not have been saved"),
                 QStringLiteral("%L1 contacts may not have been saved: the connection was lost "
                                "while each was being saved, and whether the address book took "
                                "them could not be found out.  Look for them in the Client "
                                "Address Book before you import them again.\n\n%2"));
}

void tellNotSent(const QStringList &names)
{
    tellContacts(names, QStringLiteral("Client not imported"),
                 QStringLiteral("The contact \"%1\" was not imported: it could not be sent, as "
                                "there was no connection to the server.  Import it again once "
                                "connected."),
                 QStringLiteral("Clients not imported"),
                 QStringLiteral("%L1 contacts were not imported: they could not be sent, as "
                                "there was no connection to the server.  Import them again once "
                                "connected.\n\n%2"));
}

// A save as the import sends it, its lost reply settled where it can be: Saved, a refusal, or
// nothing, with *unsettled telling whether the contact may have been saved all the same.
// *filedId is the client a new contact's lost save is found to have filed (0 otherwise).
std::optional<ClientSaveResult> saveSettled(TCM &cm, int clientId, const QList<QByteArray> &values,
                                            const QSet<int> &filedBefore, int *filedId,
                                            bool *unsettled)
{
    *filedId = 0;
    *unsettled = false;
    bool replyLost = false;
    std::optional<ClientSaveResult> result = SendClientSave(cm, clientId, values, &replyLost);
    if (replyLost && clientId == 0) {
        // Sent again, it would be filed twice should the first have arrived: the book is asked
        // for the client it filed, which no other save holds exactly.
        const std::optional<int> found = FindOwnClientSavedAs(cm, values, filedBefore);
        if (!found) {
            *unsettled = true;
            return std::nullopt;
        }
        if (*found > 0) {
            *filedId = *found;
            return ClientSaveResult::Saved;
        }
    }
    // The first never arrived, or it overwrote a client that sending it again only overwrites
    // again. Once: no answer again leaves it unsettled.
    if (replyLost) {
        result = SendClientSave(cm, clientId, values);
        *unsettled = !result;
    }
    return result;
}

} // namespace

void TellUnreadContacts(const QStringList &parts, QWidget *owner)
{
    tellContacts(parts, QStringLiteral("Contact not listed"),
                 QStringLiteral("This part of the file could not be read as a contact, so it is "
                                "not listed:\n\n%1\n\nCorrect it in the program that wrote the "
                                "file and open the file again, or add the contact by hand."),
                 QStringLiteral("Contacts not listed"),
                 QStringLiteral("These %L1 parts of the file could not be read as contacts, so "
                                "they are not listed:\n\n%2\n\nCorrect them in the program that "
                                "wrote the file and open the file again, or add the contacts by "
                                "hand."),
                 owner);
}

ContactSaver AddressBookSaver(TCM &cm, ClientFileAsIndex &filed)
{
    // Once the book is full, every further new client would be refused with the same box: the
    // user is told once, and the rest of the import only overwrites clients already filed.
    // Contacts too long for a record are each refused alike: they are named together at the
    // end of the run, and so are the contacts saved with details cut, those whose save may
    // or may not have been kept and those that could not be sent.
    auto refusals = std::make_shared<ImportRefusals>();
    return { [&filed](const QByteArray &fileAs) {
                 const int clientId = filed.find(fileAs);
                 if (clientId == 0)
                     return ContactSaver::Filed();
                 return ContactSaver::Filed { clientId, filed.heldFileAs(fileAs),
                                              filed.writtenBy(clientId) };
             },
             [&cm, &filed, refusals](int clientId, const QList<QByteArray> &values, int contact) {
                 if (clientId == 0 && refusals->bookFull)
                     return false;
                 const QByteArray fileAs = values.value(0); // the first value is File As
                 int filedId = 0;
                 bool unsettled = false;
                 const std::optional<ClientSaveResult> result = saveSettled(
                     cm, clientId, values, clientId ? QSet<int>() : filed.idsFiledAs(fileAs),
                     &filedId, &unsettled);
                 if (unsettled) {
                     refusals->maybeLost << shownName(fileAs);
                     // A new contact may be filed: the next look-up of its name asks the book.
                     if (clientId == 0)
                         filed.saved(0, fileAs, contact);
                     return false;
                 }
                 if (!result) {
                     refusals->notSent << shownName(fileAs);
                     return false;
                 }
                 if (*result == ClientSaveResult::Saved) {
                     filed.saved(filedId ? filedId : clientId, fileAs, contact);
                     return true;
                 }
                 if (*result == ClientSaveResult::RecordTooLong) {
                     refusals->tooLong << shownName(fileAs);
                     return false;
                 }
                 if (*result == ClientSaveResult::Refused) {
                     refusals->refused << shownName(fileAs);
                     return false;
                 }
                 refusals->bookFull = refusals->bookFull || *result == ClientSaveResult::BookFull;
                 TellClientSaveRefused(*result);
                 return false;
             },
             [refusals](const QList<QByteArray> &cutFileAs,
                        const QList<ContactSaver::Changed> &changed) {
                 tellTooLong(std::exchange(refusals->tooLong, {}));
                 tellRefused(std::exchange(refusals->refused, {}));
                 tellMaybeLost(std::exchange(refusals->maybeLost, {}));
                 tellNotSent(std::exchange(refusals->notSent, {}));
                 QStringList cut;
                 for (const QByteArray &fileAs : cutFileAs)
                     cut << shownName(fileAs);
                 tellCut(cut);
                 QStringList folded, skipped;
                 bool guessed = false;
                 for (const ContactSaver::Changed &contact : changed) {
                     if (contact.outcome == ContactSaver::Changed::Outcome::Skipped) {
                         skipped << shownChange(contact);
                     } else {
                         folded << shownChange(contact);
                         guessed = guessed || contact.guessed;
                     }
                 }
                 tellChanged(folded, guessed);
                 tellSkipped(skipped);
             } };
}

void ShowAddressBookImport(QWidget *owner)
{
    if (!CM)
        return;
    bool cancelled = true;
    ClientFileAsIndex filed(*CM);
    TfrmAddrBookImport dialog(AddressBookSaver(*CM, filed), &cancelled, owner);
    dialog.exec();
}
