// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/frmaddrbookimport.h"

#include "client/services/shellhelpers.h"
#include "client/widgets/delayedprogress.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// How often a running import shows its count.
constexpr int kProgressMs = 75;

// A row sorts by the list's sort column without regard to case.
class ContactRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // sortItems compares rows through this operator. QTreeWidgetItem's own comparison is
    // case-sensitive and would put "Zimmer" ahead of "adams"; here "adams" comes first.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        // An item that is in no tree has no sort column to ask for, so column 0 is compared.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

// The text is escaped here but the url goes into the href as it stands, so callers must pass one
// that is fit for an attribute. The parent owns the label.
QLabel *linkLabel(const QString &text, const QString &url, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url, text.toHtmlEscaped()),
                             parent);
    label->setTextFormat(Qt::RichText);
    // QLabel emits linkActivated only while openExternalLinks is off, which is its default;
    // switching that on would open links past OpenUrl.
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString &link) { OpenUrl(link, false); });
    return label;
}

} // namespace

// cancelled may be null; otherwise it must outlive the dialog, because StartBtnClick writes
// through it later. The widgets built here all belong to the dialog or to its group box.
TfrmAddrBookImport::TfrmAddrBookImport(ContactSaver saver, bool *cancelled, QWidget *parent)
    : QDialog(parent)
    , m_saver(std::move(saver))
    , m_cancelled(cancelled)
{
    // The answer starts as cancelled and StartBtnClick is what clears it, so every way of closing
    // the dialog before a start counts as cancelled. A run stopped halfway still counts as
    // started.
    if (m_cancelled)
        *m_cancelled = true;
    setWindowTitle(QStringLiteral("Import into Client Address Book"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(linkLabel(QStringLiteral("» Instructions for importing from Outlook Express"),
                                QStringLiteral("https://www.tavozidede.com/help/import-oe.html"),
                                this));
    layout->addWidget(linkLabel(QStringLiteral("» Instructions for importing from a CSV file"),
                                QStringLiteral("https://www.tavozidede.com/help/import-csv.html"),
                                this));

    auto *top = new QHBoxLayout;
    auto *group = new QGroupBox(QStringLiteral(" Import From "), this);
    auto *groupLayout = new QVBoxLayout(group);
    m_importFrom = new QButtonGroup(this);
    // The order matters: a caption's place becomes its button's id, and source() casts that id to
    // ContactSource. "Outlook Express (via CSV)" has id 1, so ContactSource::OutlookExpressCsv
    // must be 1 too.
    const QString captions[] = { QStringLiteral("Contacts file in vCard form (*.vcf)"),
                                 QStringLiteral("Outlook Express (via CSV)"),
                                 QStringLiteral("Comma-Separated Values") };
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(captions[i], group);
        m_importFrom->addButton(radio, i);
        groupLayout->addWidget(radio);
    }
    // The group is exclusive, so with one button checked from the start a click can move the
    // choice but not clear it.
    m_importFrom->button(0)->setChecked(true);
    m_importFromBox = group;
    top->addWidget(group, 1);
    m_open = new QPushButton(QStringLiteral("&Open"), this);
    m_open->setObjectName(QStringLiteral("OpenBtn"));
    connect(m_open, &QPushButton::clicked, this, &TfrmAddrBookImport::OpenBtnClick);
    top->addWidget(m_open, 0, Qt::AlignBottom);
    layout->addLayout(top);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ContactList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({ QStringLiteral("     First Name"), QStringLiteral("Last Name"),
                              QStringLiteral("Title"), QStringLiteral("Company"),
                              QStringLiteral("Phone") });
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(false);
    // The order is fixed to ascending: a second click on the same header sorts the same way again
    // instead of reversing.
    connect(m_list->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { m_list->sortItems(column, Qt::AscendingOrder); });
    // Ticking a row's box arrives here as itemChanged, which keeps Start in step with single
    // clicks. Code that changes many rows blocks this signal and calls UpdateStartButton itself.
    connect(m_list, &QTreeWidget::itemChanged, this, [this] { UpdateStartButton(); });
    // A double click anywhere on a row toggles its box; setCheckState then emits itemChanged,
    // which updates Start.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *row) {
        if (row)
            row->setCheckState(0, row->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    layout->addWidget(m_list, 1);

    // Both labels stay hidden until StartBtnClick shows them in place of the selection buttons.
    m_pleaseWait = new QLabel(QStringLiteral("Please wait while records are being imported..."), this);
    m_pleaseWait->hide();
    m_importLbl = new QLabel(QStringLiteral("(Imported 0 records so far)"), this);
    m_importLbl->hide();
    layout->addWidget(m_pleaseWait);
    layout->addWidget(m_importLbl);

    auto *bottom = new QHBoxLayout;
    // "&Start" has S.
    m_selectAll = new QPushButton(QStringLiteral("Select &All"), this);
    // L is the access key because "&Cancel" has C.
    m_clearAll = new QPushButton(QStringLiteral("C&lear All"), this);
    m_private = new QCheckBox(QStringLiteral("Set imported records as \"private\""), this);
    m_start = new QPushButton(QStringLiteral("&Start"), this);
    // Nothing is listed yet, so nothing can be checked; UpdateStartButton enables it later.
    m_start->setEnabled(false);
    m_close = new QPushButton(QStringLiteral("&Cancel"), this);
    connect(m_selectAll, &QPushButton::clicked, this, &TfrmAddrBookImport::SelectAllBtnClick);
    connect(m_clearAll, &QPushButton::clicked, this, &TfrmAddrBookImport::ClearAllBtnClick);
    connect(m_start, &QPushButton::clicked, this, &TfrmAddrBookImport::StartBtnClick);
    connect(m_close, &QPushButton::clicked, this, &TfrmAddrBookImport::CloseBtnClick);
    bottom->addWidget(m_selectAll);
    bottom->addWidget(m_clearAll);
    bottom->addWidget(m_private);
    bottom->addStretch(1);
    bottom->addWidget(m_start);
    bottom->addWidget(m_close);
    layout->addLayout(bottom);
    resize(640, 480);
}

// checkedId is -1 when no button is checked; qMax turns that into 0, the first source, so the cast
// does not see a negative number.
ContactSource TfrmAddrBookImport::source() const
{
    return ContactSource(qMax(0, m_importFrom->checkedId()));
}

// The source must be one of the ids 0 to 2 given in the constructor: button() returns null for any
// other, and the result is used unchecked.
void TfrmAddrBookImport::setSource(ContactSource source)
{
    m_importFrom->button(int(source))->setChecked(true);
}

// Only picks the path and leaves the reading to OpenContactFile. Answering no to the question or
// giving no file returns before that call, so contacts listed from an earlier file stay.
void TfrmAddrBookImport::OpenBtnClick()
{
    Prompts &prompts = Prompts::instance();
    const ContactSource chosen = source();
    if (chosen != ContactSource::VCard) {
        const QString text = chosen == ContactSource::OutlookExpressCsv
            ? QStringLiteral("In order to import from Outlook Express, you need to export the "
                             "contacts as a CSV file from Outlook Express.  If you have not yet "
                             "viewed the detailed instructions (see link in upper-left of the "
                             "screen), please do so before continuing.  Do you want to continue?")
            : QStringLiteral("In order to import from a comma-separated file, you need to first "
                             "create the CSV file in the proper format.  If you have not yet "
                             "viewed the detailed instructions (see link in upper-left of the "
                             "screen), please do so before continuing.  Do you want to continue?");
        if (!prompts.question(QStringLiteral("Continue with import?"), text, this))
            return;
    }
    const QString filter = chosen == ContactSource::VCard
        ? QStringLiteral("vCard Files (*.vcf);;All Files (*.*)")
        : QStringLiteral("Comma Separated Values (*.csv);;Text Files (*.txt);;All Files (*.*)");
    const QString path = prompts.openFileName(QStringLiteral("Open Contacts"), QString(), filter, this);
    if (!path.isEmpty())
        OpenContactFile(path);
}

// Works in the order empty, check, read, report, fill. The old list goes first, so each failing
// return leaves an empty list and a disabled Start.
bool TfrmAddrBookImport::OpenContactFile(const QString &path)
{
    Prompts &prompts = Prompts::instance();
    const ContactSource chosen = source();
    // Rows hold indexes into m_contacts, so the two are emptied together; a row left behind would
    // point at a contact that is gone.
    m_list->clear();
    m_contacts.clear();
    UpdateStartButton();
    QFile file(path);
    // The size is checked before anything is read: a huge file is refused unread.
    if (QFileInfo(path).size() > ContactFileLimit) {
        prompts.message(Prompts::Icon::Warning, QStringLiteral("Cannot import"),
                        ContactFileTooLargeText(), this);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        prompts.message(Prompts::Icon::Warning, QStringLiteral("Cannot import"),
                        QStringLiteral("The file %1 could not be opened.")
                            .arg(QFileInfo(path).fileName()),
                        this);
        return false;
    }
    // Declared outside the block so that the result outlives the progress object, which is
    // destroyed before any of the boxes below comes up.
    ContactFile read;
    {
        // A large file takes a second or more to read; its Cancel lists nothing.
        DelayedProgress progress(QStringLiteral("Reading Contacts"), this);
        // One byte over the limit is asked for: a file that grew after the size check then arrives
        // longer than the limit, instead of being cut to exactly the limit and looking complete.
        read = ReadContactFile(chosen, file.read(ContactFileLimit + 1),
                               [&progress](qsizetype done, qsizetype total) {
                                   return progress.step(
                                       QStringLiteral("Reading the contacts file..."), done, total);
                               });
    }
    // Cancelled by the user while reading: the list stays empty, there is nothing to say.
    if (read.stopped)
        return false;
    if (!read.error.isEmpty()) {
        prompts.message(Prompts::Icon::Warning, QStringLiteral("Cannot import"), read.error, this);
        return false;
    }
    // Unread parts do not fail the whole file: they are named, and the contacts that could be read
    // are still listed. With none left this box has said enough, and the "No contacts" one is not
    // shown as well.
    if (!read.unread.isEmpty()) {
        TellUnreadContacts(read.unread, this);
        if (read.contacts.isEmpty())
            return false;
    }
    if (read.contacts.isEmpty()) {
        prompts.message(Prompts::Icon::Information, QStringLiteral("No contacts"),
                        QStringLiteral("The file holds no contacts, so there is nothing to "
                                       "import."),
                        this);
        return false;
    }
    // Nothing returns between here and restoreOverrideCursor; an early return added in between
    // would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_contacts = std::move(read.contacts);
    // Without this each new row's check state would emit itemChanged, and UpdateStartButton would
    // scan the list again for every row. Start needs no update afterwards, since all rows begin
    // unchecked and it is already disabled.
    const QSignalBlocker quiet(m_list);
    for (int i = 0; i < m_contacts.size(); ++i) {
        const ImportedContact &c = m_contacts[i];
        auto *row = new ContactRow(m_list, { c.first, c.last, c.title, c.company, c.phone });
        // Sorting moves rows but not m_contacts, so each row carries its contact's index. With
        // contact 0 "Zoe" and contact 1 "Anna", the top row after sorting by first name holds 1.
        row->setData(0, Qt::UserRole, i);
        row->setCheckState(0, Qt::Unchecked);
    }
    // Sorted once after filling, as rows are added in file order. A negative column means no
    // choice, and column 0 is taken.
    m_list->sortItems(m_list->sortColumn() < 0 ? 0 : m_list->sortColumn(), Qt::AscendingOrder);
    QApplication::restoreOverrideCursor();
    return true;
}

void TfrmAddrBookImport::SelectAllBtnClick()
{
    {
        // The blocker ends with its block, so the whole change costs one scan by UpdateStartButton
        // below instead of one for each row.
        const QSignalBlocker quiet(m_list);
        for (int i = 0; i < m_list->topLevelItemCount(); ++i)
            m_list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    UpdateStartButton();
}

void TfrmAddrBookImport::ClearAllBtnClick()
{
    {
        // Blocked for the same reason as in SelectAllBtnClick: one update after the loop.
        const QSignalBlocker quiet(m_list);
        for (int i = 0; i < m_list->topLevelItemCount(); ++i)
            m_list->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    }
    UpdateStartButton();
}

// Stops at the first checked row. An empty list leaves any false and so disables Start.
void TfrmAddrBookImport::UpdateStartButton()
{
    bool any = false;
    for (int i = 0; i < m_list->topLevelItemCount() && !any; ++i)
        any = m_list->topLevelItem(i)->checkState(0) == Qt::Checked;
    m_start->setEnabled(any && !m_importing);
}

// Builds the stored values, looks up who holds the name, lets m_questions decide, saves, then
// notes what finished is to report. False covers a skipped contact as well as a refused save. The
// index must be within m_contacts; StartBtnClick checks it.
bool TfrmAddrBookImport::importContact(int index)
{
    const ImportedContact &contact = m_contacts[index];
    const QString fileAs = contact.value(ClientField::FileAs);
    bool changed = false;
    // The values are made before the look-up because the File As bytes compared with the book are
    // taken from them; changed is set here and read after the save.
    const QList<QByteArray> values = ImportSaveValues(contact, m_private->isChecked(), &changed);
    // The book is asked for the name as it will hold it, and the question names its client.
    const QByteArray fileAsBytes = values.value(ClientField::ValueIndex(ClientField::FileAs));
    // Without a findClient the default Filed stands in: client id 0 and writtenBy -1, which reads
    // as a name nobody holds.
    const ContactSaver::Filed filed
        = m_saver.findClient ? m_saver.findClient(fileAsBytes) : ContactSaver::Filed();
    // With no filed name to show, the new contact's own stored name is used.
    const QString heldAs
        = Win1252Codec::toUnicode(filed.fileAs.isEmpty() ? fileAsBytes : filed.fileAs);
    // The client's own spelling: the file's for one this run filed, whose stored name may have
    // lost letters the file has.
    const bool filedByRun = filed.writtenBy >= 0 && filed.writtenBy < m_contacts.size();
    // A stored name is all that is known of a client the run did not write, so heldAs serves as
    // its spelling.
    const QString ownAs
        = filedByRun ? m_contacts[filed.writtenBy].value(ClientField::FileAs) : heldAs;
    Prompts &prompts = Prompts::instance();
    // A question is asked under the ordinary cursor, not the run's busy one.
    struct NormalCursor
    {
        // Takes off the one override StartBtnClick has set, and the destructor puts it back, so
        // the count stays even however the question returns. It relies on the run holding exactly
        // one override cursor.
        NormalCursor() { QApplication::restoreOverrideCursor(); }
        ~NormalCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    };
    // The two are spelt otherwise but stored alike: two people, maybe, whom the fold made one
    // name.
    const bool onlyByFold = filed.clientId != 0 && ownAs.compare(fileAs, Qt::CaseInsensitive) != 0;
    // True when the stored bytes do not decode to the file's spelling. Windows-1252 has no Ł, so
    // "Łukasz" cannot come back as spelt. This decides below whether the question names the new
    // contact or the earlier one as the name that lost letters.
    const bool newFolded = Win1252Codec::toUnicode(fileAsBytes) != fileAs;
    // The first callback asks about this one name, the second whether the answer holds for the
    // rest. Both capture locals by reference, so they may be called only during resolve. The
    // decision gives whether to import and the client id to save over, 0 for a new client.
    const DuplicateQuestions::Decision decision = m_questions.resolve(
        filed.clientId, heldAs, onlyByFold,
        [&](const QString &name) {
            const NormalCursor normal;
            showCount();
            // The earlier contact is named only when the run filed it under a spelling other than
            // the stored name; otherwise its name would just repeat the one in the question.
            const QString listed = filedByRun && ownAs != name
                ? QStringLiteral("the contact \"%1\" this import has filed").arg(ownAs)
                : QStringLiteral("a contact already listed in your address book");
            // Shared ending of the two texts for names alike only once folded; a plain match gets
            // its own text. Names are filled in by one arg call per text, so a "%1" inside a name
            // is not taken for a place marker.
            const QString choice = QStringLiteral(
                "the two may well be different people.  Do you want to overwrite that contact "
                "with the new one (click No to import it as a new client, or Cancel to not "
                "import this record at all)?");
            // The new one is named too where the file spells it otherwise.
            const QString text = !onlyByFold
                ? QStringLiteral("A contact with the name \"%1\" is already listed in your "
                                 "address book.  Do you want to overwrite that contact with the "
                                 "new one%2 (or click Cancel to not import this record at all)?")
                      .arg(name, name == fileAs ? QString() : QStringLiteral(", \"%1\"").arg(fileAs))
                : newFolded || !filedByRun
                ? QStringLiteral("The new contact \"%1\" would be stored as \"%2\", the name of "
                                 "%3, only because the address book cannot hold some of its "
                                 "letters: ")
                          .arg(fileAs, name, listed)
                      + choice
                : QStringLiteral("The contact \"%1\" this import has filed is stored as \"%2\", "
                                 "the name of the new contact \"%3\", only because the address "
                                 "book cannot hold some of its letters: ")
                          .arg(ownAs, name, fileAs)
                      + choice;
            // No is passed for a match by folding alone, where Yes would overwrite what may be
            // another person; a plain match passes Yes.
            const Prompts::Reply reply = prompts.questionWithCancel(
                QStringLiteral("Overwrite contact?"), text, this,
                onlyByFold ? Prompts::Answer::No : Prompts::Answer::Yes);
            // Any reply other than Yes or No counts as Cancel.
            return reply == Prompts::Reply::Yes ? DuplicateQuestions::Answer::Yes
                : reply == Prompts::Reply::No   ? DuplicateQuestions::Answer::No
                                                : DuplicateQuestions::Answer::Cancel;
        },
        [&] {
            const NormalCursor normal;
            showCount();
            return prompts.question(
                QStringLiteral("Same for all?"),
                QStringLiteral("Do you want to treat all of the records in this import the same way?"),
                this);
        });
    using Outcome = ContactSaver::Changed::Outcome;
    // A skipped entry gets no place in m_changedOf: it stored nothing that a later contact could
    // overwrite.
    if (!decision.import) {
        if (onlyByFold)
            m_savedChanged << ContactSaver::Changed { fileAs, fileAsBytes, Outcome::Skipped,
                                                      contact.guessedEncoding };
        return false;
    }
    if (!m_saver.save)
        return false;
    // A refused save is told by the saver (a full book once, the others at the end); the
    // import goes on.
    if (!m_saver.save(decision.clientId, values, index))
        return false;
    // A contact of this run stored over: what the end box says of it says so.
    if (decision.clientId != 0 && filedByRun && m_changedOf.contains(filed.writtenBy))
        m_savedChanged[m_changedOf.value(filed.writtenBy)].overwrittenBy = fileAs;
    // Noted only after the save went through, so the report at the end does not list a contact the
    // book refused.
    if (contact.cut)
        m_savedCut << fileAsBytes;
    if (changed || contact.guessedEncoding) {
        // The size before the append is the place the new entry will get: with two entries present
        // it is 2. The places stay right only while entries are appended and none is removed or
        // reordered during the run.
        m_changedOf.insert(index, m_savedChanged.size());
        m_savedChanged << ContactSaver::Changed {
            fileAs, fileAsBytes, decision.clientId ? Outcome::Overwrote : Outcome::New,
            contact.guessedEncoding
        };
    }
    return true;
}

// m_count grows after importContact returns, so a question about the fourth contact, after three
// saves, shows 3.
void TfrmAddrBookImport::showCount()
{
    m_importLbl->setText(QStringLiteral("(Imported %1 records so far)").arg(m_count));
}

// Qt sends WindowBlocked when a modal window comes up over this one, which also covers boxes
// opened by the saver. The label may be up to kProgressMs behind at that moment. The event still
// goes on to QDialog.
bool TfrmAddrBookImport::event(QEvent *event)
{
    if (m_importing && event->type() == QEvent::WindowBlocked)
        showCount();
    return QDialog::event(event);
}

// Runs the whole import on the interface thread, inside this click, and closes the dialog at the
// end, whether the run was completed or stopped.
void TfrmAddrBookImport::StartBtnClick()
{
    // The loop below processes events, so a second call could arrive while the first is still
    // running.
    if (m_importing)
        return;
    if (m_cancelled)
        *m_cancelled = false;
    // Set before any event is processed: reject, event and UpdateStartButton all go by it.
    m_importing = true;
    m_selectAll->hide();
    m_clearAll->hide();
    m_private->hide();
    m_start->hide();
    m_pleaseWait->show();
    m_importLbl->show();
    // The events processed between rows must not change the run: the list's order and checks
    // are taken now, and neither a header click nor another file can change them meanwhile.
    m_list->header()->setSectionsClickable(false);
    m_open->setEnabled(false);
    m_importFromBox->setEnabled(false);
    // Rows are taken as sorted, not as in the file: rows for contacts 2, 0 and 1 with the middle
    // one unchecked give 2, -1, 1. Of two contacts with the same File As, the upper row is
    // therefore saved first and the lower one meets it as the duplicate.
    QList<int> checked; // per row in list order: its contact, or -1 when not checked
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = m_list->topLevelItem(i);
        checked << (row->checkState(0) == Qt::Checked ? row->data(0, Qt::UserRole).toInt() : -1);
    }
    // The busy cursor is set once for the run and the count is drawn every kProgressMs rather
    // than after each row: a repaint and a cursor change each row cost the display server ten
    // times what the row's save costs. The events (Cancel among them) go through after each.
    // A box or question drawn in between shows the count as it stands (showCount).
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QElapsedTimer sinceShown;
    sinceShown.start();
    for (const int index : checked) {
        // Only a contact the book took counts: a skipped duplicate or a refused save is none.
        if (index >= 0 && index < m_contacts.size() && importContact(index))
            ++m_count;
        // Only the label's text is set here; the processEvents call below lets it be painted.
        if (sinceShown.elapsed() >= kProgressMs) {
            showCount();
            sinceShown.restart();
        }
        // A click on Cancel is delivered here and only sets m_stopRequested through reject, so the
        // row just handled is complete and the earlier saves stay.
        QCoreApplication::processEvents();
        if (m_stopRequested)
            break;
    }
    // The last timed update may have missed the final rows.
    showCount();
    // Comes before finished so that boxes the saver shows there have the ordinary cursor.
    QApplication::restoreOverrideCursor();
    // exchange hands the lists over and leaves the members empty. m_importing is still true here,
    // so closing the dialog during this call only sets the stop flag.
    if (m_saver.finished)
        m_saver.finished(std::exchange(m_savedCut, {}), std::exchange(m_savedChanged, {}));
    // Its places refer to the list just handed over.
    m_changedOf.clear();
    m_importing = false;
    accept();
}

// QDialog sends Escape and the close box through here. Its close event is ignored if the dialog is
// still visible afterwards, so setting the flag alone keeps the window open until the run ends.
void TfrmAddrBookImport::reject()
{
    // Escape and the close box while importing are "&Cancel": the run stops after the current
    // row and then closes the dialog itself.
    if (m_importing)
        m_stopRequested = true;
    else
        QDialog::reject();
}

// Goes through reject so that the button follows the same rule during a run as Escape and the
// close box.
void TfrmAddrBookImport::CloseBtnClick()
{
    reject();
}
