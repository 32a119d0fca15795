// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/records/contactimport.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class ClientFileAsIndex;
class QLabel;
class TCM;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Opens the import into the client address book, owned by owner, and runs it modally.
void ShowAddressBookImport(QWidget *owner);

// Names the parts of an opened file that could not be read as contacts, owned by owner.
void TellUnreadContacts(const QStringList &parts, QWidget *owner);

// Where imported contacts go: the client filed under a name, with that name as the book holds
// it and which of the run's contacts wrote it, if one did; and a client saved with its import
// record (ImportSaveValues; clientId 0: a new client) for the run's contact numbered contact
// (its place in the file), which later look-ups of the client give back as writtenBy; false
// when it was not saved (the saver has told the user, or tells at the run's end).
// finished is called when a run ends, stopped or not, with the File As names of the contacts
// saved with a value cut (ImportedContact::cut) and the contacts with text folded to what the
// book holds or read by a guess (ImportedContact::guessedEncoding), each in the order they were
// saved; the contacts skipped as the duplicate of a client they match only once folded come
// too, folded or not.
struct ContactSaver
{
    struct Filed
    {
        int clientId = 0; // 0 for none
        QByteArray fileAs; // as the book holds it
        int writtenBy = -1; // the contact of this run whose save wrote the client last, if any
    };
    struct Changed
    {
        // Stored as a new client, stored over the client filed under storedFileAs, or not
        // imported as the user decided about a client that is that name only once folded.
        enum class Outcome { New, Overwrote, Skipped };
        QString fileAs; // as the file spells it
        QByteArray storedFileAs;
        Outcome outcome = Outcome::New;
        // Its text was read by a guess (ImportedContact::guessedEncoding).
        bool guessed = false;
        // Stored, then overwritten by a later contact of the run, as the file spells that one.
        QString overwrittenBy;
    };
    std::function<Filed(const QByteArray &fileAs)> findClient;
    std::function<bool(int clientId, const QList<QByteArray> &values, int contact)> save;
    std::function<void(const QList<QByteArray> &cutFileAs, const QList<Changed> &changed)> finished;
};

// The saver over the server's address book: look-ups through filed (one list of the book for
// the whole import), saves through the save command, each noted in filed. A save whose reply
// was lost is settled the client editor's way before anything is sent again: for a new client
// the book is asked for the one that save filed (FindOwnClientSavedAs), which is then the
// contact's, and only when there is none is the contact sent again, once; an overwrite is sent
// again once. A full book is told at once and once; the contacts refused as too long are named
// in one box at the run's end, then those the server refused (an overwrite of a client another
// account shares), those that may not have been saved (a lost reply not settled), the contacts
// saved cut in one box after it and those saved changed in one box after that, each with how
// it was stored, and those skipped in a last one.
ContactSaver AddressBookSaver(TCM &cm, ClientFileAsIndex &filed);

// The import into the client address book: the user opens a source, checks the contacts to
// take over and starts the import; a contact whose file-as name is already filed is
// overwritten, imported as a new client or skipped as the duplicate questions decide.
class TfrmAddrBookImport : public QDialog
{
    Q_OBJECT
public:
    // *cancelled becomes false when the import was started.
    TfrmAddrBookImport(ContactSaver saver, bool *cancelled, QWidget *parent = nullptr);

    // The source chosen in "Import From".
    ContactSource source() const;
    void setSource(ContactSource source);

    // "&Open": asks for the file (for the CSV layouts after a question whether to go on).
    void OpenBtnClick();
    // Reads path with the chosen source and lists its contacts; a file that cannot be read
    // or is not what the source expects lists nothing and says why. False then, and also when
    // the user cancelled the read in its progress window.
    bool OpenContactFile(const QString &path);
    void SelectAllBtnClick();
    void ClearAllBtnClick();
    void StartBtnClick();
    void CloseBtnClick();
    void reject() override;

    QTreeWidget *contactList() const { return m_list; }
    QCheckBox *setAsPrivate() const { return m_private; }
    QPushButton *startButton() const { return m_start; }
    QLabel *importLabel() const { return m_importLbl; }
    // The contacts saved so far ("(Imported n records so far)"): neither a skipped duplicate
    // nor one the saver refused counts.
    int importedCount() const { return m_count; }

protected:
    // A box that comes up during the run finds the count drawn as it stands.
    bool event(QEvent *event) override;

private:
    void UpdateStartButton();
    void showCount();
    // True when the contact (m_contacts[index]) was saved; a contact saved cut or changed is
    // noted for the run's end, and so is one skipped as the duplicate of a client it matches
    // only once folded. A duplicate is looked up by the File As as it is stored, and compared
    // by the two contacts' own spellings: the file's, for a client this run filed.
    bool importContact(int index);

    ContactSaver m_saver;
    bool *m_cancelled = nullptr;
    bool m_importing = false;
    bool m_stopRequested = false;
    int m_count = 0;
    QList<QByteArray> m_savedCut; // the File As names, for ContactSaver::finished
    QList<ContactSaver::Changed> m_savedChanged;
    QHash<int, qsizetype> m_changedOf; // by contact, its place in m_savedChanged
    DuplicateQuestions m_questions;
    // The contacts of the opened file: the rows refer to them, read with the source that
    // filled the list whatever "Import From" shows when the import starts.
    QList<ImportedContact> m_contacts;

    QButtonGroup *m_importFrom = nullptr;
    QGroupBox *m_importFromBox = nullptr;
    QPushButton *m_open = nullptr;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_clearAll = nullptr;
    QCheckBox *m_private = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_pleaseWait = nullptr;
    QLabel *m_importLbl = nullptr;
};
