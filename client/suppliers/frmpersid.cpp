// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmpersid.h"

#include "client/base/accounttype.h"
#include "client/base/busycursor.h"
#include "client/base/featurepassword.h"
#include "client/base/settings.h"
#include "client/base/win1252validator.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/services/persidutils.h"
#include "common/win1252codec.h"
#include "platform/help/helpkey.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

// Runs the modal dialog in which the user gives suppliers personal IDs. A server reply fills two
// lists kept in step: List shows the names, and the hidden IDs holds the supplier number of the
// same row. Moving to another row goes through ShowSelected, which first stores the box's text for
// the supplier being left and then loads the new one's ID. selectRow moves the selection without a
// signal, so its callers run ListClick or ShowSelected when the move should take effect.
// m_lastIndex is the row to return to when an ID is refused.
TfrmPersID *frmPersID = nullptr;

namespace {

// The position is the key sent to the server: "C&ompany" is entry 1, "&UPIC" entry 3. Reordering
// the captions changes what each button asks for.
const char *const kSearchByCaptions[SupplierNameListKeys] = {
    "&Line Name", "C&ompany", "&TAVO #", "&UPIC", "&PPAI #", "PP&AC #",
};

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TfrmPersID::TfrmPersID(QWidget *owner)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , Label1(new QLabel(this))
    , SrchBy(new QGroupBox(tr(" Search By "), this))
    , GroupBox1(new QGroupBox(tr(" Filter "), this))
    , ShowAllBtn(new QRadioButton(tr("Show All"), GroupBox1))
    , ShowWithBtn(new QRadioButton(tr("Show Suppliers with Personal IDs"), GroupBox1))
    , ShowWithoutBtn(new QRadioButton(tr("Show Suppliers without Personal IDs"), GroupBox1))
    , Label2(new QLabel(tr("&Jump to:"), this))
    , Typer(new QLineEdit(this))
    , List(new QListWidget(this))
    , IDs(new QListWidget(this))
    , Label28(new QLabel(tr("Personal ID:"), this))
    , PersID(new QLineEdit(this))
    , SaveBtn(new QPushButton(tr("&Close"), this))
    , ClearBtn(new QPushButton(tr("Clea&r All"), this))
    , HelpBtn(new QPushButton(tr("&Help"), this))
    , TimedClose(new QTimer(this))
{
    setWindowTitle(tr("Personal IDs"));
    Label1->setText(tr("Personal IDs are exclusive numbers that you can use to identify a "
                       "supplier in addition to the various identifiers already offered.  Locate "
                       "the supplier and enter the personal ID here below.  All of your changes "
                       "are automatically saved for future use."));
    Label1->setWordWrap(true);

    auto *searchBy = new QHBoxLayout(SrchBy);
    for (const char *caption : kSearchByCaptions) {
        auto *item = new QRadioButton(tr(caption), SrchBy);
        SrchByItems.append(item);
        searchBy->addWidget(item);
        connect(item, &QRadioButton::clicked, this, &TfrmPersID::SrchByClick);
    }
    SrchByItems.first()->setChecked(true);
    // Subtype 7 accounts always list by line name.
    if (IsSubtype7())
        SrchBy->hide();

    auto *filter = new QVBoxLayout(GroupBox1);
    filter->addWidget(ShowAllBtn);
    filter->addWidget(ShowWithBtn);
    filter->addWidget(ShowWithoutBtn);
    ShowAllBtn->setChecked(true);
    connect(ShowAllBtn, &QRadioButton::clicked, this, &TfrmPersID::ShowAllBtnClick);
    connect(ShowWithBtn, &QRadioButton::clicked, this, &TfrmPersID::ShowWithBtnClick);
    connect(ShowWithoutBtn, &QRadioButton::clicked, this, &TfrmPersID::ShowWithoutBtnClick);

    Label2->setBuddy(Typer);
    Label28->setBuddy(PersID);
    PersID->setMaxLength(MaxPersonalId);
    KeepWin1252(PersID); // kept in the personal ID file
    // Never shown: it only stores the supplier number for each row of List.
    IDs->hide();
    List->setMinimumSize(420, 260);
    List->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *jump = new QHBoxLayout;
    jump->addWidget(Label2);
    jump->addWidget(Typer, 1);
    auto *id = new QHBoxLayout;
    id->addWidget(Label28);
    id->addWidget(PersID, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(HelpBtn);
    buttons->addStretch();
    buttons->addWidget(ClearBtn);
    buttons->addWidget(SaveBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(SrchBy);
    layout->addWidget(GroupBox1);
    layout->addLayout(jump);
    layout->addWidget(List, 1);
    layout->addWidget(IDs);
    layout->addLayout(id);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit box would
    // then press one of them.
    SaveBtn->setAutoDefault(false);
    ClearBtn->setAutoDefault(false);
    HelpBtn->setAutoDefault(false);
    connect(SaveBtn, &QPushButton::clicked, this, &TfrmPersID::SaveBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, &TfrmPersID::ClearBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TfrmPersID::HelpBtnClick);
    AddHelpKey(this, HelpBtn);
    // Covers clicks and arrow keys in the list; moves made by selectRow are signal-blocked and do
    // not arrive here.
    connect(List, &QListWidget::currentRowChanged, this, [this] { ListClick(); });
    connect(Typer, &QLineEdit::textEdited, this, &TfrmPersID::TyperChange);

    TimedClose->setInterval(10);
    connect(TimedClose, &QTimer::timeout, this, &TfrmPersID::TimedCloseTimer);

    // Wheel events over the list reach its viewport, key presses the list itself, so both are
    // watched.
    for (QWidget *w : { static_cast<QWidget *>(Typer), static_cast<QWidget *>(PersID),
                        static_cast<QWidget *>(List), List->viewport() })
        w->installEventFilter(this);
}

TfrmPersID::~TfrmPersID()
{
    if (frmPersID == this)
        frmPersID = nullptr;
}

int TfrmPersID::ChosenSearchBy() const
{
    if (IsSubtype7())
        return 0;
    for (int n = 0; n < SrchByItems.size(); ++n) {
        if (SrchByItems[n]->isChecked())
            return n;
    }
    return 0;
}

// Refills both lists and selects the first line. False means no connection, no answer or a
// destroyed window, so after false a caller must not touch members unless it has checked that the
// window still exists.
bool TfrmPersID::LoadSupplierList(int searchBy)
{
    if (!CM || !CM->EnsureConnected())
        return false;
    // The wait lets events run: the window may be gone when the reply is in.
    const QPointer<TfrmPersID> self(this);
    const ServerCall<QList<SupplierNameLine>> reply = calls::supplierNameList(*CM, searchBy);
    if (!self || !reply.answered())
        return false;

    const QList<SupplierNameLine> &lines = reply.value;
    {
        // Clearing and filling would otherwise emit currentRowChanged while the two lists differ
        // in length, and ListClick would act on a half-built list.
        const QSignalBlocker blockList(List);
        List->setUpdatesEnabled(false);
        List->clear();
        IDs->clear();
        for (const SupplierNameLine &line : lines) {
            IDs->addItem(QString::number(line.supplier));
            List->addItem(Win1252Codec::toUnicode(line.line));
        }
        List->setUpdatesEnabled(true);
    }
    selectRow(List->count() > 0 ? 0 : -1);
    // m_currentSupplier still names the supplier from before the reload, so an ID typed but not
    // yet stored is saved here before the first line's ID replaces it.
    ShowSelected();
    return true;
}

// Stores the box's text for m_currentSupplier, not for the selected row, which may already have
// moved on. A result above 0 lets the caller go on; 0 or less means it must stay on the supplier.
int TfrmPersID::SaveCurrent()
{
    // With no supplier shown there is nothing to store, and that counts as success.
    if (m_currentSupplier.isEmpty())
        return 1;
    QString keptId;
    const int rc = SetPersonalId(m_currentSupplier, PersID->text().trimmed(), &keptId);
    // The refused ID goes; the supplier's own stays in the box, so that leaving it again
    // stores what the file already holds instead of clearing it.
    if (rc == -1)
        PersID->setText(keptId);
    return rc;
}

void TfrmPersID::ShowSelected()
{
    // Saving comes first because the box is about to be overwritten. On refusal the selection goes
    // back to the row whose ID is still in the box.
    if (SaveCurrent() <= 0) {
        selectRow(m_lastIndex);
        return;
    }
    const int row = List->currentRow();
    if (row < 0 || row >= IDs->count() || !List->item(row)->isSelected()) {
        m_currentSupplier.clear();
        PersID->clear();
        return;
    }
    m_currentSupplier = IDs->item(row)->text();
    m_lastIndex = row;
    PersID->setText(PersonalIdForSupplier(m_currentSupplier));
}

// Selects and scrolls to a row without emitting currentRowChanged, so ShowSelected can call it
// without starting another save. A row outside the list, such as -1, clears the selection.
void TfrmPersID::selectRow(int row)
{
    const QSignalBlocker blocker(List);
    if (row < 0 || row >= List->count()) {
        List->setCurrentRow(-1);
        List->clearSelection();
        return;
    }
    List->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    List->scrollToItem(List->item(row));
}

// Loads the list once, when the dialog first becomes active, rather than in the constructor.
void TfrmPersID::FormActivate()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    bool loaded = false;
    {
        BusyCursor busy;
        // With no current supplier the load saves nothing. ClearBtnClick relies on this: otherwise
        // the ID still in the box would be written back to the file just removed.
        m_currentSupplier.clear();
        loaded = LoadSupplierList(0);
    }
    if (loaded)
        Typer->setFocus();
    else
        TimedClose->start();
}

void TfrmPersID::TimedCloseTimer()
{
    TimedClose->stop();
    // The base version is called because this class's reject would try to save first and could
    // keep the window open.
    QDialog::reject();
}

void TfrmPersID::SrchByClick()
{
    const QPointer<TfrmPersID> self(this);
    if (LoadSupplierList(ChosenSearchBy()))
        Typer->setFocus();
    else if (self)
        QDialog::reject();
}

void TfrmPersID::ListClick()
{
    ShowSelected();
    PersID->setFocus();
    PersID->end(false);
}

void TfrmPersID::SaveBtnClick()
{
    if (SaveCurrent() > 0)
        QDialog::accept();
    else
        selectRow(m_lastIndex);
}

// Escape and the title bar's close button end up here, so they save like the Close button, and a
// refused ID keeps the dialog open.
void TfrmPersID::reject()
{
    SaveBtnClick();
}

void TfrmPersID::ClearBtnClick()
{
    if (!RequireFeaturePassword(FeatureBit::OptionsAccountInfo, false))
        return;
    if (!Prompts::instance().question(
            tr("Are you sure?"),
            tr("Clicking YES will erase all of your personal IDs for good.  Are you absolutely "
               "sure you want to do this?"),
            this, Prompts::Answer::No)) {
        return;
    }
    // A file that is not there is already clear.
    QFile::remove(Settings.PersonalIDPath);
    // Makes FormActivate run its first-time load again, so the box and list start afresh without
    // the erased IDs.
    m_firstActivation = true;
    FormActivate();
}

void TfrmPersID::HelpBtnClick()
{
    // An empty std::function throws when called.
    if (showHelp)
        showHelp(HelpContext);
}

// Jumps to the first line that starts with the typed text, ignoring case. Without a match the
// selection and the ID box are cleared; an emptied box matches the first line.
void TfrmPersID::TyperChange()
{
    const QString typed = Typer->text();
    int found = -1;
    for (int n = 0; n < List->count() && found < 0; ++n) {
        if (List->item(n)->text().startsWith(typed, Qt::CaseInsensitive))
            found = n;
    }
    selectRow(found);
    ListClick();
    // ListClick has moved the focus to the ID box; it comes back with the cursor at the end so
    // that typing can go on.
    Typer->setFocus();
    Typer->end(false);
}

// ListClick passes the focus on, so Enter in the jump box ends in the ID box of the line found.
void TfrmPersID::typerEnter()
{
    List->setFocus();
    ListClick();
}

void TfrmPersID::stepFromPersID(int delta)
{
    if (List->count() == 0)
        return;
    // Past either end the selection stays on the end line.
    const int row = qBound(0, List->currentRow() + delta, List->count() - 1);
    selectRow(row);
    ListClick();
}

void TfrmPersID::FormMouseWheelDown()
{
    List->setFocus();
    // In an empty list this gives -1, which selectRow takes as no selection.
    selectRow(qMin(List->currentRow() + WheelLines, List->count() - 1));
    ListClick();
}

void TfrmPersID::FormMouseWheelUp()
{
    List->setFocus();
    selectRow(qMax(List->currentRow() - WheelLines, 0));
    ListClick();
}

void TfrmPersID::ShowAllBtnClick()
{
    LoadSupplierList(ChosenSearchBy());
}

void TfrmPersID::filterList(bool withIds)
{
    // A list that could not be loaded stays as it was.
    if (!LoadSupplierList(ChosenSearchBy()))
        return;
    {
        BusyCursor busy;
        const QSignalBlocker blocker(List);
        // Going from the end keeps the rows still to be visited in place when one is taken out.
        // Both lists lose the same row, or names and numbers would no longer match.
        for (int n = List->count() - 1; n >= 0; --n) {
            const bool hasId = !PersonalIdForSupplier(IDs->item(n)->text()).isEmpty();
            if (hasId != withIds) {
                // takeItem hands the item over to the caller, which must delete it.
                delete List->takeItem(n);
                delete IDs->takeItem(n);
            }
        }
    }
    selectRow(List->count() > 0 ? 0 : -1);
    // The load left its first line as the current supplier, perhaps one now filtered out; this
    // saves that ID unchanged and shows the new first line.
    ListClick();
}

void TfrmPersID::ShowWithBtnClick()
{
    filterList(true);
}

void TfrmPersID::ShowWithoutBtnClick()
{
    filterList(false);
}

void TfrmPersID::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The event comes on losing activation as well as on gaining it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

bool TfrmPersID::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        const int dy = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (dy < 0)
            FormMouseWheelDown();
        else if (dy > 0)
            FormMouseWheelUp();
        // Consumed even for a purely horizontal turn, so the list never scrolls by itself apart
        // from the selection.
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (watched == Typer && (isEnter(key) || key == Qt::Key_Down)) {
        typerEnter();
        return true;
    }
    if (watched == PersID) {
        if (isEnter(key) || key == Qt::Key_Down) {
            // The focus only passes through the list: ListClick returns it to the ID box, so IDs
            // can be typed line after line with Enter.
            List->setFocus();
            stepFromPersID(1);
            return true;
        }
        if (key == Qt::Key_Up) {
            List->setFocus();
            stepFromPersID(-1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowPersonalIds(QWidget *owner, const std::function<void(int)> &showHelp)
{
    TfrmPersID dialog(owner);
    dialog.showHelp = showHelp;
    // Points at a stack object, so it is valid only while exec runs.
    frmPersID = &dialog;
    dialog.exec();
    frmPersID = nullptr;
}
