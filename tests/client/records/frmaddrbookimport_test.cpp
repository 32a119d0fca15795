// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/frmaddrbookimport.h"

#include "client/widgets/delayedprogress.h"
#include "client/widgets/mnemonics.h"
#include "common/protocol/clientrecordfields.h"

#include "tests/support/fakeprompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

namespace F = ClientField;

// Three contacts in the address book's own layout; Bob Brown and John Smith are filed already.
const char kClientCsv[] = ",John Smith,Buyer,Acme,john@example.com,,,,555-0101\r\n"
                          "\"Doe, Jane\",Jane Doe,,\"Say \"\"Cheese\"\" Co\",,,,,555-0102\r\n"
                          ",Bob Brown,,,,,,,555-0103,,,,,,,,,,,,,,,,\"line 1\nline 2\"\r\n";

struct Saved
{
    int clientId;
    QByteArray fileAs;
};

class AddrBookImportTest : public ::testing::Test
{
protected:
    QString writeFile(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("contacts.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    ContactSaver saver()
    {
        return { [](const QByteArray &fileAs) {
                    const int id = fileAs == "Smith, John" ? 7 : fileAs == "Brown, Bob" ? 9 : 0;
                    return ContactSaver::Filed { id, id ? fileAs : QByteArray() };
                },
                 [this](int clientId, const QList<QByteArray> &values, int) {
                     EXPECT_EQ(values.size(), F::ImportValueCount);
                     saved.append({ clientId, values.value(F::ValueIndex(F::FileAs)) });
                     lastValues = values;
                     if (onSave)
                         onSave();
                     return !refused.contains(values.value(F::ValueIndex(F::FileAs)));
                 },
                 [this](const QList<QByteArray> &cut, const QList<ContactSaver::Changed> &) {
                     finishedCut << cut;
                 } };
    }

    QTemporaryDir dir;
    FakePrompts prompts;
    QList<Saved> saved;
    QList<QByteArray> lastValues;
    std::function<void()> onSave;
    // File-as names the saver refuses (as the server refuses a record too long).
    QList<QByteArray> refused;
    // What each end of a run was given: the File As names of the contacts saved cut.
    QList<QList<QByteArray>> finishedCut;
};

using Reply = Prompts::Reply;

struct DuplicateRun
{
    const char *name;
    QList<Reply> overwrite;
    bool sameForAll;
    QList<QPair<int, QByteArray>> expected;
};

// The rows import in list order (by first name: Bob, Jane, John), whatever source "Import
// From" shows by then: the list was filled from the CSV file.
TEST_F(AddrBookImportTest, DuplicatesFollowTheAnswers)
{
    const DuplicateRun runs[] = {
        { "overwrite all", { Reply::Yes }, true, { { 9, "Brown, Bob" }, { 0, "Doe, Jane" }, { 7, "Smith, John" } } },
        { "new, then skip", { Reply::No, Reply::Cancel }, false, { { 0, "Brown, Bob" }, { 0, "Doe, Jane" } } },
        { "skip all", { Reply::Cancel }, true, { { 0, "Doe, Jane" } } },
        { "new for all", { Reply::No }, true, { { 0, "Brown, Bob" }, { 0, "Doe, Jane" }, { 0, "Smith, John" } } },
    };
    const QString path = writeFile(kClientCsv);
    for (const DuplicateRun &run : runs) {
        saved.clear();
        prompts.shown.clear();
        bool cancelled = false;
        TfrmAddrBookImport dialog(saver(), &cancelled);
        EXPECT_TRUE(cancelled);
        dialog.setSource(ContactSource::ClientCsv);
        ASSERT_TRUE(dialog.OpenContactFile(path)) << run.name;
        dialog.setSource(ContactSource::VCard);
        EXPECT_FALSE(dialog.startButton()->isEnabled());
        dialog.SelectAllBtnClick();
        EXPECT_TRUE(dialog.startButton()->isEnabled());
        for (const Reply r : run.overwrite)
            prompts.replies.enqueue(r);
        prompts.questionAnswers.enqueue(run.sameForAll);
        dialog.StartBtnClick();
        EXPECT_FALSE(cancelled) << run.name;
        EXPECT_EQ(dialog.importedCount(), run.expected.size()) << run.name;
        ASSERT_EQ(saved.size(), run.expected.size()) << run.name;
        for (int i = 0; i < saved.size(); ++i) {
            EXPECT_EQ(saved[i].clientId, run.expected[i].first) << run.name << " " << i;
            EXPECT_EQ(saved[i].fileAs, run.expected[i].second) << run.name << " " << i;
        }
        int overwriteQuestions = 0, sameQuestions = 0;
        for (const FakePrompts::Shown &s : prompts.shown) {
            overwriteQuestions += s.caption == u"Overwrite contact?";
            sameQuestions += s.caption == u"Same for all?";
        }
        EXPECT_EQ(overwriteQuestions, run.overwrite.size()) << run.name;
        EXPECT_EQ(sameQuestions, 1) << run.name;
        EXPECT_TRUE(prompts.replies.isEmpty()) << run.name;
    }
}

TEST_F(AddrBookImportTest, OnlyCheckedRowsImportWithThePrivateFlag)
{
    bool cancelled = true;
    TfrmAddrBookImport dialog(saver(), &cancelled);
    dialog.setSource(ContactSource::ClientCsv);
    ASSERT_TRUE(dialog.OpenContactFile(writeFile(kClientCsv)));
    QTreeWidget *list = dialog.contactList();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(1)->text(0), u"Jane");
    EXPECT_EQ(list->topLevelItem(1)->text(3), u"Say \"Cheese\" Co");
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(dialog.startButton()->isEnabled());
    dialog.setAsPrivate()->setChecked(true);
    dialog.StartBtnClick();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(lastValues[F::ValueIndex(F::Company)], "Say \"Cheese\" Co");
    EXPECT_EQ(lastValues[F::ValueIndex(F::Private)], "1");
    EXPECT_EQ(dialog.importLabel()->text(), u"(Imported 1 records so far)");
    EXPECT_FALSE(cancelled);
}

// The count tells the contacts the book took: one the saver refused was offered but is not
// imported, and every row refused leaves it at 0.
TEST_F(AddrBookImportTest, RefusedContactsAreNotCountedAsImported)
{
    const struct
    {
        const char *name;
        QList<QByteArray> refused;
        int imported;
    } runs[] = {
        { "none refused", {}, 3 },
        { "one refused", { "Doe, Jane" }, 2 },
        { "all refused", { "Brown, Bob", "Doe, Jane", "Smith, John" }, 0 },
    };
    const QString path = writeFile(kClientCsv);
    for (const auto &run : runs) {
        SCOPED_TRACE(run.name);
        saved.clear();
        refused = run.refused;
        bool cancelled = true;
        TfrmAddrBookImport dialog(saver(), &cancelled);
        dialog.setSource(ContactSource::ClientCsv);
        ASSERT_TRUE(dialog.OpenContactFile(path));
        dialog.SelectAllBtnClick();
        prompts.replies.enqueue(Reply::No);
        prompts.questionAnswers.enqueue(true); // every duplicate as a new client
        dialog.StartBtnClick();
        EXPECT_EQ(saved.size(), 3) << "each row was offered to the saver";
        EXPECT_EQ(dialog.importedCount(), run.imported);
        EXPECT_EQ(dialog.importLabel()->text(),
                  QStringLiteral("(Imported %1 records so far)").arg(run.imported));
    }
}

// A question or a box that comes up during the run (the saver's among them) shows the count of
// the contacts stored by then, however soon after the start it comes.
TEST_F(AddrBookImportTest, TheCountShowsWhatWasStoredWhenABoxComesUp)
{
    TfrmAddrBookImport dialog(saver(), nullptr);
    dialog.setSource(ContactSource::ClientCsv);
    ASSERT_TRUE(dialog.OpenContactFile(
        writeFile(",Aa One\r\n,Ab Two\r\n,Ac Three\r\n,Ad Four\r\n,Ae Five\r\n,John Smith\r\n")));
    dialog.SelectAllBtnClick();
    dialog.show();
    QStringList seen;
    prompts.whenShown = [&](const FakePrompts::Shown &entry) {
        seen << entry.caption + u'|' + dialog.importLabel()->text();
    };
    onSave = [&] {
        if (saved.size() != 3)
            return;
        // A box of the saver's own, as a refused save shows one.
        QDialog box;
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        seen << u"box|"_s + dialog.importLabel()->text();
    };
    prompts.replies.enqueue(Reply::Cancel);
    prompts.questionAnswers.enqueue(false);
    dialog.StartBtnClick();
    EXPECT_EQ(seen, (QStringList { u"box|(Imported 2 records so far)"_s,
                                   u"Overwrite contact?|(Imported 5 records so far)"_s,
                                   u"Same for all?|(Imported 5 records so far)"_s }));
    EXPECT_EQ(dialog.importLabel()->text(), u"(Imported 5 records so far)");
    prompts.whenShown = nullptr;
}

// The contacts saved with a value cut to its field are handed to the run's end together, whatever
// field was cut; one the saver refused or a contact that fit is not among them.
TEST_F(AddrBookImportTest, TheContactsSavedCutAreToldAtTheRunsEnd)
{
    QByteArray file;
    QList<QByteArray> expected;
    for (const char letter : { 'a', 'b', 'c', 'd', 'e' }) {
        const QByteArray last(9000, letter);
        file += ",Ann " + last + "\r\n";
        expected << last.left(200);
    }
    file += ",Bea Fit,,Acme\r\n";
    file += ",Cy Company,," + QByteArray(300, 'o') + "\r\n";
    file += ",Di Phone,,,,,,," + QByteArray(60, '5') + "\r\n";
    file += ",Ed Refused,,," + QByteArray(300, '@') + "\r\n";
    expected << "Company, Cy"
             << "Phone, Di";
    refused = { "Refused, Ed" };

    TfrmAddrBookImport dialog(saver(), nullptr);
    dialog.setSource(ContactSource::ClientCsv);
    ASSERT_TRUE(dialog.OpenContactFile(writeFile(file)));
    dialog.SelectAllBtnClick();
    dialog.StartBtnClick();

    EXPECT_EQ(saved.size(), 9);
    EXPECT_EQ(dialog.importedCount(), 8);
    ASSERT_EQ(finishedCut.size(), 1);
    QList<QByteArray> told = finishedCut.first();
    std::sort(told.begin(), told.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(told, expected);
}

TEST_F(AddrBookImportTest, CancelDuringTheImportStopsAfterTheCurrentRow)
{
    bool cancelled = true;
    TfrmAddrBookImport dialog(saver(), &cancelled);
    dialog.setSource(ContactSource::ClientCsv);
    ASSERT_TRUE(dialog.OpenContactFile(writeFile(kClientCsv)));
    dialog.SelectAllBtnClick();
    prompts.replies.enqueue(Reply::Yes);
    prompts.questionAnswers.enqueue(true);
    onSave = [&dialog] { dialog.CloseBtnClick(); };
    dialog.StartBtnClick();
    EXPECT_EQ(saved.size(), 1);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A click on Cancel that waits in the event queue is taken after the row being saved; the
// busy cursor is the run's, the ordinary one again during a question and after the run.
TEST_F(AddrBookImportTest, CancelFromTheEventQueueStopsAfterTheCurrentRow)
{
    bool cancelled = true;
    TfrmAddrBookImport dialog(saver(), &cancelled);
    dialog.setSource(ContactSource::ClientCsv);
    ASSERT_TRUE(dialog.OpenContactFile(writeFile(kClientCsv)));
    dialog.SelectAllBtnClick();
    dialog.show();
    static QList<Qt::CursorShape> cursors;
    cursors.clear();
    const auto cursor = [] {
        return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                              : Qt::ArrowCursor;
    };
    // Notes the cursor each question is asked under.
    struct CursorPrompts : FakePrompts
    {
        Reply questionWithCancel(const QString &caption, const QString &text, QWidget *owner,
                                 Answer defaultAnswer) override
        {
            cursors << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                       : Qt::ArrowCursor);
            return FakePrompts::questionWithCancel(caption, text, owner, defaultAnswer);
        }
        bool question(const QString &caption, const QString &text, QWidget *owner,
                      Answer defaultAnswer) override
        {
            cursors << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                       : Qt::ArrowCursor);
            return FakePrompts::question(caption, text, owner, defaultAnswer);
        }
    } asking;
    asking.replies.enqueue(Reply::No);
    asking.questionAnswers.enqueue(false);
    QPushButton *cancel = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == u"&Cancel")
            cancel = button;
    ASSERT_TRUE(cancel);
    onSave = [&] {
        cursors << cursor();
        QTimer::singleShot(0, cancel, &QPushButton::click);
    };
    dialog.StartBtnClick();
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(dialog.importLabel()->text(), u"(Imported 1 records so far)");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(cursors, (QList<Qt::CursorShape> { Qt::ArrowCursor, Qt::ArrowCursor, Qt::BusyCursor }));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The list's order and checks are those of the start: a re-sort or a changed check while
// the import lets events through moves no row (none saved twice, none left out), and the
// headers take no clicks meanwhile.
TEST_F(AddrBookImportTest, TheRunKeepsTheListAsItWasAtTheStart)
{
    bool cancelled = true;
    TfrmAddrBookImport dialog(saver(), &cancelled);
    dialog.setSource(ContactSource::ClientCsv);
    ASSERT_TRUE(dialog.OpenContactFile(writeFile(kClientCsv)));
    dialog.SelectAllBtnClick();
    QTreeWidget *list = dialog.contactList();
    prompts.replies.enqueue(Reply::No);
    prompts.questionAnswers.enqueue(true); // every duplicate as a new client
    onSave = [&] {
        EXPECT_FALSE(list->header()->sectionsClickable());
        if (saved.size() == 1) {
            list->sortItems(3, Qt::AscendingOrder); // by company: Acme, Bob (none), Say...
            list->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        }
    };
    dialog.StartBtnClick();
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[0].fileAs, "Brown, Bob");
    EXPECT_EQ(saved[1].fileAs, "Doe, Jane");
    EXPECT_EQ(saved[2].fileAs, "Smith, John");
    EXPECT_EQ(dialog.importedCount(), 3);
}

// Escape and the close box during an import are Cancel: the dialog stays until the current
// row is done, then closes as accepted, and no later row asks or saves.
TEST_F(AddrBookImportTest, EscapeOrTheCloseBoxDuringTheImportCancelIt)
{
    for (const bool escape : { true, false }) {
        SCOPED_TRACE(escape ? "escape" : "close box");
        saved.clear();
        bool cancelled = true;
        TfrmAddrBookImport dialog(saver(), &cancelled);
        dialog.setSource(ContactSource::ClientCsv);
        ASSERT_TRUE(dialog.OpenContactFile(writeFile(kClientCsv)));
        dialog.SelectAllBtnClick();
        dialog.show();
        prompts.replies << Reply::No << Reply::No;
        prompts.questionAnswers.enqueue(false);
        onSave = [&] {
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
            EXPECT_TRUE(dialog.isVisible());
        };
        dialog.StartBtnClick();
        EXPECT_EQ(saved.size(), 1);
        EXPECT_EQ(dialog.importedCount(), 1);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(prompts.replies.size(), 1) << "the later duplicate was never asked about";
        prompts.replies.clear();
        prompts.questionAnswers.clear();
        onSave = nullptr;
    }
}

TEST_F(AddrBookImportTest, AFileNotOfItsSourceListsNothingAndSaysWhy)
{
    TfrmAddrBookImport dialog(saver(), nullptr);
    dialog.setSource(ContactSource::ClientCsv);
    ASSERT_TRUE(dialog.OpenContactFile(writeFile(kClientCsv)));
    dialog.setSource(ContactSource::VCard);
    EXPECT_FALSE(dialog.OpenContactFile(writeFile(kClientCsv)));
    EXPECT_EQ(dialog.contactList()->topLevelItemCount(), 0);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, u"warning");
    EXPECT_TRUE(prompts.shown[0].text.contains(u"vCard"));

    // Over 16 MiB: refused before it is read.
    const QString big = dir.filePath(QStringLiteral("big.csv"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(ContactFileLimit + 1));
    file.close();
    dialog.setSource(ContactSource::ClientCsv);
    EXPECT_FALSE(dialog.OpenContactFile(big));
    EXPECT_TRUE(prompts.shown.last().text.contains(u"16 MB"));
    EXPECT_FALSE(dialog.OpenContactFile(dir.filePath(QStringLiteral("missing.csv"))));
    EXPECT_FALSE(dialog.startButton()->isEnabled());
}

// A file of as many contacts as an import takes, written for a source, padded with memo text
// to about padTo bytes in all.
QByteArray fullFile(ContactSource source, qsizetype padTo)
{
    const qsizetype perContact = padTo / ContactCountLimit;
    QByteArray out;
    out.reserve(padTo + 64);
    if (source == ContactSource::OutlookExpressCsv)
        out += "First Name,Last Name,Middle Name,E-mail Address,Home Phone,Mobile Phone,Street,City,"
               "Postal Code,State,Country,Web Page,Business Phone,Business Fax,Company,Job Title,"
               "Notes\r\n";
    for (int i = 0; i < ContactCountLimit; ++i) {
        const QByteArray n = QByteArray::number(i);
        QByteArray contact;
        if (source == ContactSource::VCard)
            contact = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Contact " + n + ";Ann;;;\r\nORG:Co " + n
                + "\r\nNOTE:";
        else if (source == ContactSource::OutlookExpressCsv)
            contact = "Ann,Contact " + n + ",,,,,,,,,,,,,Co " + n + ",,\"";
        else
            contact = ",Ann Contact " + n + ",,Co " + n + ",,,,,,,,,,,,,,,,,,,,,\"";
        const QByteArray end = source == ContactSource::VCard ? "\r\nEND:VCARD\r\n" : "\"\r\n";
        contact += QByteArray(qMax<qsizetype>(1, perContact - contact.size() - end.size()), 'm');
        out += contact + end;
    }
    return out;
}

// Cancel clicked in the read's progress window (from the event queue, while the file is read)
// stops the read: nothing is listed, nothing is said, and nothing can be imported. Opened again
// without a cancel, the same file lists all its contacts.
TEST_F(AddrBookImportTest, CancelWhileTheFileIsReadListsAndImportsNothing)
{
    const auto shownAfter = DelayedProgress::showAfter;
    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    for (const ContactSource source :
         { ContactSource::ClientCsv, ContactSource::OutlookExpressCsv, ContactSource::VCard }) {
        const QString path = writeFile(fullFile(source, 2 * 1024 * 1024));
        bool cancelled = true;
        TfrmAddrBookImport dialog(saver(), &cancelled);
        dialog.setSource(source);
        dialog.show();
        prompts.shown.clear();
        saved.clear();
        QString seen;
        QTimer cancelProgress;
        QObject::connect(&cancelProgress, &QTimer::timeout, [&] {
            if (auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget())) {
                seen = progress->windowTitle();
                progress->cancel();
            }
        });
        cancelProgress.start(0);
        EXPECT_FALSE(dialog.OpenContactFile(path)) << int(source);
        cancelProgress.stop();
        EXPECT_EQ(seen, u"Reading Contacts") << int(source);
        EXPECT_EQ(dialog.contactList()->topLevelItemCount(), 0) << int(source);
        EXPECT_TRUE(prompts.shown.isEmpty()) << int(source);
        dialog.SelectAllBtnClick();
        EXPECT_FALSE(dialog.startButton()->isEnabled()) << int(source);
        dialog.StartBtnClick();
        EXPECT_TRUE(saved.isEmpty()) << int(source);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window went";

        ASSERT_TRUE(dialog.OpenContactFile(path)) << int(source);
        EXPECT_EQ(dialog.contactList()->topLevelItemCount(), ContactCountLimit) << int(source);
    }
    DelayedProgress::showAfter = shownAfter;
}

// A file at the size cap holding as many contacts as an import takes is read and listed.
TEST_F(AddrBookImportTest, AFileAtTheSizeCapIsListed)
{
    for (const ContactSource source : { ContactSource::ClientCsv, ContactSource::VCard }) {
        QByteArray bytes = fullFile(source, ContactFileLimit - 1024);
        bytes += QByteArray(ContactFileLimit - bytes.size(), '\n');
        ASSERT_EQ(bytes.size(), ContactFileLimit);
        TfrmAddrBookImport dialog(saver(), nullptr);
        dialog.setSource(source);
        ASSERT_TRUE(dialog.OpenContactFile(writeFile(bytes))) << int(source);
        EXPECT_EQ(dialog.contactList()->topLevelItemCount(), ContactCountLimit) << int(source);
        EXPECT_TRUE(prompts.shown.isEmpty()) << int(source);
    }
}

TEST_F(AddrBookImportTest, OpenAsksFirstForTheCsvLayouts)
{
    TfrmAddrBookImport dialog(saver(), nullptr);
    dialog.setSource(ContactSource::OutlookExpressCsv);
    prompts.questionAnswers.enqueue(false);
    dialog.OpenBtnClick();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, u"Continue with import?");

    prompts.shown.clear();
    dialog.setSource(ContactSource::VCard);
    const QString path = dir.filePath(QStringLiteral("c.vcf"));
    QFile vcf(path);
    ASSERT_TRUE(vcf.open(QIODevice::WriteOnly));
    vcf.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Quinn;Zoe;;;\r\nORG:Quinn Co\r\nEND:VCARD\r\n");
    vcf.close();
    prompts.fileNames.enqueue(path);
    dialog.OpenBtnClick();
    EXPECT_EQ(prompts.shown.size(), 1); // the file chooser only
    ASSERT_EQ(dialog.contactList()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.contactList()->topLevelItem(0)->text(3), u"Quinn Co");
}

// Alt and a letter reach one control each: "Select All" once shared its letter with "Start",
// so Alt+S only moved the focus between the two.
TEST_F(AddrBookImportTest, EachLetterReachesOneControl)
{
    TfrmAddrBookImport dialog(saver(), nullptr);
    dialog.setSource(ContactSource::ClientCsv);
    ASSERT_TRUE(dialog.OpenContactFile(writeFile(kClientCsv)));
    dialog.contactList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(dialog.startButton()->isEnabled());
    QMap<QChar, QString> taken;
    for (const Mnemonic &m : WindowMnemonics(&dialog, false)) {
        EXPECT_FALSE(taken.contains(m.letter))
            << qPrintable(m.caption) << " and " << qPrintable(taken.value(m.letter));
        taken.insert(m.letter, m.caption);
    }
    // Open, Select All, Clear All, Start and Cancel each keep one.
    EXPECT_EQ(taken.size(), 5);
}

} // namespace
