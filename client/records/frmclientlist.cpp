// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/frmclientlist.h"

#include "client/records/clientcardview.h"
#include "client/records/clientdbutils.h"
#include "client/records/clientreports.h"
#include "client/records/frmaddrbookimport.h"
#include "client/records/frmclientedit.h"
#include "client/session/maincommandbinder.h"
#include "platform/help/helpkey.h"

#include "platform/prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Shows the address book as cards, either as a page of the main window or as a separate picker
// that hands a chosen client back. The search box, sort buttons and Include Shared check box set
// what reload() asks of the server, and its answer replaces the cards. Commands act on the
// selected card, and updateSelection() keeps their buttons in step with it. Adding, editing,
// deleting and importing go through other windows or calls and then load the list again, so the
// cards follow the server and are not patched by hand.
TfrmClientList::TfrmClientList(TCM &cm, QWidget *parent)
    : TfrmClientList(cm, parent, true)
{ }

TfrmClientList::TfrmClientList(TCM &cm, QWidget *parent, bool isTab)
    : QDialog(parent)
    , m_cm(cm)
    , m_isTab(isTab)
{
    setWindowTitle(QStringLiteral("Client Address Book"));
    setMinimumSize(720, 590);
    build();
    // Hidden unless CreatePicker() shows it. openCard() also reads this to decide what a double
    // click does.
    SelectBtn->setVisible(false);
    CloseBtn->setVisible(!isTab);
    // As a tab, F1 is the main window's page help (bound below); the picker is a window of its own.
    if (!isTab)
        AddHelpKey(this, HelpBtn);
}

// The binding belongs to the page form; the picker gets its help key in the constructor instead.
void TfrmClientList::BindMainActions(MainCommandBinder &binder)
{
    binder.bind(MainCommand::PageHelp, this, [] { ShowHelp(HelpContext); });
}

// The picker is returned hidden, for the caller to show. The result pointer may be null; otherwise
// it must stay valid until the picker is done, since select() writes through it.
TfrmClientList *TfrmClientList::CreatePicker(TCM &cm, QWidget *owner, bool showSelect,
                                             ClientRecord *result)
{
    auto *picker = new TfrmClientList(cm, owner, false);
    picker->m_result = result;
    picker->SelectBtn->setVisible(showSelect);
    picker->resize(960, 620); // four cards across, as the tab shows them
    return picker;
}

void TfrmClientList::build()
{
    auto *layout = new QVBoxLayout(this);
    auto *search = new QHBoxLayout;
    LookFor = new QLineEdit;
    GoBtn = new QPushButton(QStringLiteral("&Go"));
    GoBtn->setEnabled(false);
    LookForCancel = new QPushButton(QStringLiteral("Cancel &Filter"));
    LookForCancel->setEnabled(false);
    FilterLabel = new QLabel(QStringLiteral("(Filter Applied)"));
    FilterLabel->setVisible(false);
    SortByName = new QRadioButton(QStringLiteral("File As"));
    // The tag is the sort key that the click handler copies to m_sortBy and reload() passes to
    // ListClients().
    SortByName->setProperty("tag", 0);
    SortByName->setChecked(true);
    SortByCompany = new QRadioButton(QStringLiteral("Company"));
    SortByCompany->setProperty("tag", 1);
    ViewShared = new QCheckBox(QStringLiteral("Include Shared"));
    ViewShared->setChecked(true);
    search->addWidget(new QLabel(QStringLiteral("Look for:")));
    search->addWidget(LookFor);
    search->addWidget(GoBtn);
    search->addWidget(LookForCancel);
    search->addWidget(FilterLabel);
    search->addStretch();
    search->addWidget(new QLabel(QStringLiteral("Sort by:")));
    search->addWidget(SortByName);
    search->addWidget(SortByCompany);
    search->addWidget(ViewShared);
    layout->addLayout(search);

    auto *letters = new QHBoxLayout;
    letters->setSpacing(1);
    for (int tag = 0; tag <= 26; ++tag) {
        // Tag 0 is the "123" button and looks for '1'. Tags 1 to 26 give the letters: tag 3 is 'A'
        // + 3 - 1, which is 'C', and tag 26 is 'Z'.
        const QChar target = tag == 0 ? QChar(u'1') : QChar(u'A' + tag - 1);
        auto *button = new QPushButton(tag == 0 ? QStringLiteral("123") : QString(target));
        button->setProperty("tag", tag);
        // Without this, a click would leave the focus on the letter when no card matches;
        // DirNumBtnClick() moves it to the cards only on a match.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMaximumWidth(tag == 0 ? 36 : 24);
        connect(button, &QPushButton::clicked, this, [this, target] { DirNumBtnClick(target); });
        LetterButtons << button;
        letters->addWidget(button);
    }
    letters->addStretch();
    layout->addLayout(letters);

    ContactsTable = new ClientCardView;
    // Lets eventFilter() see the Delete key before the card view does.
    ContactsTable->installEventFilter(this);
    layout->addWidget(ContactsTable, 1);

    auto *buttons = new QHBoxLayout;
    NewBtn = new QPushButton(QStringLiteral("New Client"));
    EditBtn = new QPushButton(QStringLiteral("Edit Client"));
    DeleteBtn = new QPushButton(QStringLiteral("Delete Client"));
    ImportBtn = new QPushButton(QStringLiteral("Import"));
    PrintBtn = new QPushButton(QStringLiteral("Print"));
    PrintBtn->setToolTip(QStringLiteral("Print address book"));
    ExportBtn = new QPushButton(QStringLiteral("Export"));
    ExportBtn->setToolTip(QStringLiteral("Save as PDF, JPG or DOC"));
    HelpBtn = new QPushButton(QStringLiteral("Help"));
    HelpBtn->setToolTip(QStringLiteral("Get help"));
    SelectBtn = new QPushButton(QStringLiteral("&Select"));
    CloseBtn = new QPushButton(QStringLiteral("&Close"));
    for (QPushButton *b : { NewBtn, EditBtn, DeleteBtn, ImportBtn, PrintBtn, ExportBtn, HelpBtn })
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(SelectBtn);
    buttons->addWidget(CloseBtn);
    layout->addLayout(buttons);
    // Enter belongs to the look-for box and the cards, never to a default button.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);

    connect(LookFor, &QLineEdit::textChanged, this,
            [this](const QString &text) { GoBtn->setEnabled(!text.isEmpty()); });
    // Goes through the button, so Enter in an empty box does nothing, just as Go is disabled then.
    connect(LookFor, &QLineEdit::returnPressed, this, [this] {
        if (GoBtn->isEnabled())
            GoBtn->click();
    });
    connect(GoBtn, &QPushButton::clicked, this, &TfrmClientList::applyFilter);
    connect(LookForCancel, &QPushButton::clicked, this, &TfrmClientList::cancelFilter);
    // Uses clicked and not toggled, since changing the sort toggles both radio buttons and would
    // load the list twice.
    for (QRadioButton *sort : { SortByName, SortByCompany }) {
        connect(sort, &QRadioButton::clicked, this, [this, sort] {
            m_sortBy = sort->property("tag").toInt();
            reloadAndUpdate();
        });
    }
    connect(ViewShared, &QCheckBox::clicked, this, &TfrmClientList::reload);
    connect(ContactsTable, &QListWidget::itemSelectionChanged, this, &TfrmClientList::updateSelection);
    connect(ContactsTable, &QListWidget::itemDoubleClicked, this, &TfrmClientList::openCard);
    PopupMenu = new QMenu(this);
    PopUpOpen = PopupMenu->addAction(QStringLiteral("&Open"), this, &TfrmClientList::openCard);
    PopUpDelete = PopupMenu->addAction(QStringLiteral("&Delete"), this,
                                       &TfrmClientList::deleteClient);
    ContactsTable->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ContactsTable, &QWidget::customContextMenuRequested, this,
            &TfrmClientList::popUpMenu);
    connect(SelectBtn, &QPushButton::clicked, this, &TfrmClientList::select);
    connect(NewBtn, &QPushButton::clicked, this, [this] { editClient(0); });
    // The row is looked up at the time of the click, because rows change with each reload.
    connect(EditBtn, &QPushButton::clicked, this, [this] {
        const int row = ContactsTable->selectedRow();
        if (row >= 0)
            editClient(ContactsTable->card(row).clientId);
    });
    connect(DeleteBtn, &QPushButton::clicked, this, &TfrmClientList::deleteClient);
    connect(ImportBtn, &QPushButton::clicked, this, &TfrmClientList::importContacts);
    connect(PrintBtn, &QPushButton::clicked, this, &TfrmClientList::printList);
    connect(ExportBtn, &QPushButton::clicked, this, &TfrmClientList::exportList);
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelp(HelpContext); });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
    // Sets the buttons once now, before any selection signal has come.
    updateSelection();
}

void TfrmClientList::setVisible(bool visible)
{
    // Loads when the window goes from hidden to shown, so each new showing starts with fresh
    // cards. A repeated call on a visible window does not ask the server again.
    if (visible && !isVisible())
        reload();
    QDialog::setVisible(visible);
}

// Asks with m_filter and not with the text in the box, so words typed but not yet applied with Go
// have no effect on sorting or other reloads.
void TfrmClientList::reload()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const auto cards = ListClients(m_cm, m_filter, m_sortBy, ViewShared->isChecked());
    // Without an answer the old cards stay in view; an empty list, by contrast, does replace them.
    // The cursor is restored either way, as override cursors stack and each needs its own restore.
    if (cards)
        ContactsTable->setCards(*cards);
    QApplication::restoreOverrideCursor();
}

void TfrmClientList::reloadAndUpdate()
{
    reload();
    updateSelection();
}

void TfrmClientList::updateSelection()
{
    const bool chosen = ContactsTable->selectedRow() >= 0;
    SelectBtn->setEnabled(chosen);
    EditBtn->setEnabled(chosen);
    DeleteBtn->setEnabled(chosen);
}

void TfrmClientList::applyFilter()
{
    // From here on the filter is separate from the box and stays in force until it is cancelled or
    // Go is used again.
    m_filter = LookFor->text();
    FilterLabel->setVisible(true);
    LookForCancel->setEnabled(true);
    reloadAndUpdate();
}

void TfrmClientList::cancelFilter()
{
    // Emptying the box also disables Go through its textChanged connection.
    LookFor->clear();
    m_filter.clear();
    FilterLabel->setVisible(false);
    LookForCancel->setEnabled(false);
    reloadAndUpdate();
}

// Serves both the double click and the Open command. In a picker with a Select button it chooses
// the client; otherwise it edits. click() on a disabled button does nothing, so no selection means
// no editor.
void TfrmClientList::openCard()
{
    if (SelectBtn->isVisible())
        select();
    else
        EditBtn->click();
}

void TfrmClientList::popUpMenu(const QPoint &at)
{
    // The card under the pointer is the one the menu acts on; off the cards there is none.
    QListWidgetItem *card = ContactsTable->itemAt(at);
    if (!card)
        return;
    // Open and Delete work on the selected row, so the card must be made current before the menu
    // appears.
    ContactsTable->setCurrentItem(card);
    // The position is relative to the viewport, the scrolled area inside the view, so that is the
    // widget to convert from; the view itself would be off by its frame.
    PopupMenu->popup(ContactsTable->viewport()->mapToGlobal(at));
}

void TfrmClientList::select()
{
    const int row = ContactsTable->selectedRow();
    if (row < 0)
        return;
    // The whole record is fetched here by the card's client id, for callers that gave a place for
    // it.
    if (m_result)
        *m_result = LoadClient(m_cm, ContactsTable->card(row).clientId);
    accept();
}

// Id 0 opens an empty editor for a new client. The flag is declared before the editor because the
// editor writes to it through a pointer until it closes.
void TfrmClientList::editClient(int clientId)
{
    bool cancelled = true;
    TfrmClientEdit editor(m_cm, clientId, &cancelled, this);
    editor.exec();
    // False means a save was attempted, even one that failed or whose reply was lost, so the list
    // may be out of date.
    if (!cancelled)
        reloadAndUpdate();
}

void TfrmClientList::deleteClient()
{
    const int row = ContactsTable->selectedRow();
    // The Delete key gets here without passing the Delete button, so a missing selection has to be
    // caught even though the button would be disabled.
    if (row < 0)
        return;
    const ClientCard card = ContactsTable->card(row);
    if (!Prompts::instance().question(
            QStringLiteral("Are you sure?"),
            QStringLiteral("Are you sure you want to delete \"%1\"?").arg(card.caption), this,
            Prompts::Answer::No))
        return;
    DeleteClient(m_cm, card.clientId);
    // A failed delete comes back with the reload.
    delete ContactsTable->takeItem(row);
    reloadAndUpdate();
}

void TfrmClientList::importContacts()
{
    ShowAddressBookImport(this);
    // The import gives back no result that is used here, so the list is loaded again whatever
    // happened.
    reloadAndUpdate();
}

// Jumps to the first card, from the top, whose caption starts at or after the target, ignoring
// case. With "Adams", "Cole" and "Dunn", B goes to "Cole". If none qualifies, the selection and
// the focus stay where they are. Cards without a caption are skipped, which also keeps at(0)
// within range.
void TfrmClientList::DirNumBtnClick(QChar target)
{
    for (int row = 0; row < ContactsTable->cardCount(); ++row) {
        const QString caption = ContactsTable->card(row).caption;
        if (!caption.isEmpty() && caption.at(0).toUpper() >= target) {
            ContactsTable->setCurrentRow(row);
            ContactsTable->setFocus();
            return;
        }
    }
}

void TfrmClientList::keyPressEvent(QKeyEvent *event)
{
    // The tab's window is not a dialog to escape from.
    if (m_isTab && event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmClientList::eventFilter(QObject *watched, QEvent *event)
{
    // Only the card view is watched, so Delete in the search box still erases text. Returning true
    // ends the key's handling here.
    if (watched == ContactsTable && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        deleteClient();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmClientList::printList()
{
    // Prints the cards now loaded, so an applied filter, the sort order and the shared setting
    // carry over to paper.
    PrintClientList(ContactsTable->cards());
}

void TfrmClientList::exportList()
{
    // Takes the same cards as printing, with no new request to the server.
    ExportClientList(ContactsTable->cards());
}
