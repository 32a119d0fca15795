// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/sort/frmsort.h"

#include "client/base/accounttype.h"
#include "client/base/featurepassword.h"
#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/net/tcm.h"
#include "client/search/sort/frmsortgo.h"
#include "client/search/sort/listsort.h"
#include "client/search/sort/productsortrun.h"
#include "client/search/sort/sortkeys.h"
#include "client/session/maincommandbinder.h"
#include "client/session/sessions.h"
#include "platform/help/helpkey.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

// Builds the sort dialog and runs the sort from it. The first activation fills the controls from
// the tab's SortState and, for a preset key, starts a timer; that timer and the "Begin Sorting"
// button both lead to RunSort. RunSort puts up the progress window, handles events from a callback
// of the sort and then closes the dialog. Cancelled is shared with the progress window, which sets
// it while the callback reads it. setSort must be called before the dialog is shown, because the
// first showing reads the tab.
TfrmSort *frmSort = nullptr;

namespace {

// Row 0 stands for no key, so key -1 gives row 0 and key 0 gives row 1. A key beyond the list
// falls back to row 0.
int itemOfKey(int key)
{
    const int item = key + 1;
    return item >= 0 && item < SortKeyItems().size() ? item : 0;
}

// A direction other than 1 or -1 leaves the buttons as they are.
void setDirection(QRadioButton *ascend, QRadioButton *descend, int direction)
{
    if (direction == 1)
        ascend->setChecked(true);
    else if (direction == -1)
        descend->setChecked(true);
}

} // namespace

TfrmSort::TfrmSort(QWidget *owner)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    build();
}

// The plain constructor runs first, so ProxZip exists by the time the zip is set. The presets are
// only stored here; FormActivate and AutoStartTimer act on them later.
TfrmSort::TfrmSort(QWidget *owner, int key, int direction, int subKey, int subDirection,
                   const QString &zip)
    : TfrmSort(owner)
{
    PresetKey = key;
    PresetDirection = direction;
    PresetSubKey = subKey;
    PresetSubDirection = subDirection;
    // Upper case is applied here as well, because setText does not emit the textEdited signal that
    // does it for typed text.
    ProxZip->setText(zip.toUpper());
}

QString TfrmSort::SortDescription(int key, int subKey)
{
    // The leading :: picks the free function; without it this member would call itself without
    // end.
    return ::SortDescription(key, subKey);
}

// Both pointers are borrowed, so the tab and the connection must outlive the sort.
void TfrmSort::setSort(SessionRec *tab, TCM *cm)
{
    m_tab = tab;
    m_cm = cm;
}

// Without a tab this gives one shared default record, so that FormActivate has a SortState to
// read. RunSort leaves before it gets here in that case, so that record is never sorted.
SessionRec &TfrmSort::tab() const
{
    static SessionRec none;
    return m_tab ? *m_tab : none;
}

void TfrmSort::build()
{
    setObjectName(QStringLiteral("frmSort"));
    setWindowTitle(QStringLiteral("Sorting"));

    Label1 = new QLabel(QStringLiteral("To sort the list, please choose your desired sort method "
                                       "and then click \"Begin Sorting\"."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);

    // Makes one key group. The control pointers are taken by reference, so each call fills the
    // dialog's own members.
    const auto keyBox = [this](const QString &title, const QString &name, QComboBox *&list,
                               QRadioButton *&ascend, QRadioButton *&descend, int tag) {
        auto *box = new QGroupBox(title, this);
        box->setObjectName(name + QStringLiteral("Box"));
        list = new QComboBox(box);
        list->setObjectName(name);
        list->addItems(SortKeyItems());
        list->setMaxVisibleItems(25);
        list->setProperty("Tag", tag);
        ascend = new QRadioButton(QStringLiteral("Ascending"), box);
        descend = new QRadioButton(QStringLiteral("Descending"), box);
        // Radio buttons with the same parent exclude one another, so the separate boxes keep the
        // two directions independent.
        ascend->setChecked(true);
        auto *layout = new QVBoxLayout(box);
        layout->addWidget(list);
        auto *radios = new QHBoxLayout;
        radios->addWidget(ascend);
        radios->addWidget(descend);
        layout->addLayout(radios);
        // Only the user's choices: the presets select items without the rules.
        connect(list, &QComboBox::activated, this, [this, list] { SortType1Change(list); });
        return box;
    };
    SortType1Box = keyBox(QStringLiteral(" Sort by "), QStringLiteral("SortType1"), SortType1,
                          Sort1Ascend, Sort1Descend, 0);
    Sort1Ascend->setObjectName(QStringLiteral("Sort1Ascend"));
    Sort1Descend->setObjectName(QStringLiteral("Sort1Descend"));
    SortType2Box = keyBox(QStringLiteral(" Then by "), QStringLiteral("SortType2"), SortType2,
                          Sort2Ascend, Sort2Descend, 1);
    Sort2Ascend->setObjectName(QStringLiteral("Sort2Ascend"));
    Sort2Descend->setObjectName(QStringLiteral("Sort2Descend"));

    ProxOptions = new QGroupBox(QStringLiteral(" Proximity Sort Options "), this);
    ProxOptions->setObjectName(QStringLiteral("ProxOptions"));
    ProxLabel = new QLabel(QStringLiteral("Measure proximity from what zip code?"), ProxOptions);
    ProxZip = new QLineEdit(ProxOptions);
    ProxZip->setObjectName(QStringLiteral("ProxZip"));
    ProxZip->setToolTip(QStringLiteral("Enter the 2-letter postal code here"));
    ProxZip->setMaxLength(7);
    ProxZip->installEventFilter(this);
    // textEdited comes from the user's typing only, so the setText inside does not call this
    // again. setText also moves the cursor to the end, which is why the position is saved and put
    // back.
    connect(ProxZip, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int cursor = ProxZip->cursorPosition();
        ProxZip->setText(text.toUpper());
        ProxZip->setCursorPosition(cursor);
    });
    StayWithinCountry = new QCheckBox(QStringLiteral("Stay within the same country"), ProxOptions);
    StayWithinCountry->setObjectName(QStringLiteral("StayWithinCountry"));
    auto *proxLayout = new QVBoxLayout(ProxOptions);
    auto *zipRow = new QHBoxLayout;
    zipRow->addWidget(ProxLabel);
    zipRow->addWidget(ProxZip);
    proxLayout->addLayout(zipRow);
    proxLayout->addWidget(StayWithinCountry);
    ProxOptions->hide();

    SortBtn = new QPushButton(QStringLiteral("Begin &Sorting"), this);
    SortBtn->setObjectName(QStringLiteral("SortBtn"));
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    connect(SortBtn, &QPushButton::clicked, this, &TfrmSort::SortBtnClick);
    // Bound to the press, so Cancelled is already set when the click that follows rejects the
    // dialog.
    connect(CancelBtn, &QPushButton::pressed, this, &TfrmSort::CancelBtnMouseDown);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TfrmSort::HelpBtnClick);
    AddHelpKey(this, HelpBtn);

    AutoStart = new QTimer(this);
    AutoStart->setObjectName(QStringLiteral("AutoStart"));
    // The timer can only fire from the event loop, so the first activation has finished before a
    // direct sort starts.
    AutoStart->setInterval(1);
    AutoStart->setSingleShot(true);
    connect(AutoStart, &QTimer::timeout, this, &TfrmSort::AutoStartTimer);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SortBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto *layout = new QVBoxLayout(this);
    // Keeps the dialog at its layout's size, so it grows and shrinks as the proximity box or the
    // key boxes are shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Label1);
    layout->addWidget(SortType1Box);
    layout->addWidget(SortType2Box);
    layout->addWidget(ProxOptions);
    layout->addLayout(buttons);
    // A wrapped label's height depends on its width, so the width is settled before adjustSize
    // measures the dialog.
    Label1->setFixedWidth(320);

    // Centred on the main window (the owner's window), or on the screen.
    adjustSize();
    const QWidget *anchor = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area
        = anchor ? anchor->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - rect().center());
}

// The reverse of itemOfKey: row 0 gives -1, no key, and row 3 gives key 2.
int TfrmSort::keyOf(const QComboBox *list)
{
    return list->currentIndex() - 1;
}

// The zip comes from the first source that has one: the box itself (typed or preset), then the
// saved setting, then GetUserZip. If all are empty, the box stays empty.
void TfrmSort::presetProximity()
{
    if (ProxZip->text().isEmpty())
        ProxZip->setText(Settings.ProximityZip.toUpper());
    if (ProxZip->text().isEmpty())
        ProxZip->setText(GetUserZip().toUpper());
    StayWithinCountry->setChecked(Settings.ProximitySortInCountry);
    ProxOptions->show();
}

void TfrmSort::FormActivate()
{
    if (!FirstActivation)
        return;
    // The dialog is shown again after a Cancel in the progress window, and a second pass would
    // overwrite the user's choices and could restart a direct sort.
    FirstActivation = 0;
    // Entries 2 and 3 give the key and sub-key to show, 4 and 5 their directions.
    const std::array<int, 6> &state = tab().SortState;
    SortType1->setCurrentIndex(itemOfKey(state[2]));
    SortType2->setCurrentIndex(itemOfKey(state[3]));
    setDirection(Sort1Ascend, Sort1Descend, state[4]);
    setDirection(Sort2Ascend, Sort2Descend, state[5]);
    // A direct proximity sort takes the in-country choice from the setting too: the box is
    // copied back into the setting when the sort runs.
    if (state[2] == SortKey::Proximity || state[3] == SortKey::Proximity
        || PresetKey == SortKey::Proximity || PresetSubKey == SortKey::Proximity)
        presetProximity();
    // The hidden lists keep their rows, and SortBtnClick still reads its keys from them.
    if (IsSubtype7()) {
        SortType1Box->hide();
        SortType2Box->hide();
        Label1->setText(QStringLiteral("Click on \"Begin Sorting\" to sort your product list by "
                                       "catalog price.  After the products are sorted, #1 will "
                                       "contain the least expensive product."));
    }
    SortBtn->setFocus();
    Sorted = 0;
    Cancelled = 0;
    // Key 0 is a preset like any other; only a negative one, such as the initial -1, leaves the
    // start to the user.
    if (PresetKey >= 0)
        AutoStart->start();
}

void TfrmSort::SortType1Change(QComboBox *list)
{
    // Both lists are tested whichever one changed, so the zip box stays while the other still
    // sorts by proximity.
    if (keyOf(SortType1) == SortKey::Proximity || keyOf(SortType2) == SortKey::Proximity)
        presetProximity();
    else if (!list->currentText().startsWith(u'-'))
        list->setCurrentIndex(0);
    else
        ProxOptions->hide();
    // The row is read again because the branch above may have put the list back to row 0, which
    // has no default direction. Otherwise the key's default replaces the direction chosen before.
    if (list->currentIndex() > 0) {
        const int direction = DefaultDirection(keyOf(list));
        if (list == SortType1)
            setDirection(Sort1Ascend, Sort1Descend, direction);
        else
            setDirection(Sort2Ascend, Sort2Descend, direction);
    }
}

void TfrmSort::AutoStartTimer()
{
    AutoStart->stop();
    SortType1->setCurrentIndex(itemOfKey(PresetKey));
    // The default is stored back in the preset, because RunSort below takes its direction from
    // there and not from the buttons. The sub-key is treated alike.
    if (PresetDirection == 0)
        PresetDirection = DefaultDirection(PresetKey);
    setDirection(Sort1Ascend, Sort1Descend, PresetDirection);
    SortType2->setCurrentIndex(itemOfKey(PresetSubKey));
    if (PresetSubDirection == 0)
        PresetSubDirection = DefaultDirection(PresetSubKey);
    setDirection(Sort2Ascend, Sort2Descend, PresetSubDirection);
    // The keys are read back from the lists, which turns an unknown preset into no key: with 40
    // rows, key 50 selects row 0 and runs as -1.
    RunSort(keyOf(SortType1), PresetDirection, keyOf(SortType2), PresetSubDirection);
}

bool TfrmSort::ProxZipKeyPress(int key)
{
    // Qt has separate codes for the main Return key and the keypad's Enter.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    SortBtnClick();
    return true;
}

void TfrmSort::SortBtnClick()
{
    // Enter in the zip box leads here too, and events are handled during a sort, so a second start
    // has to be turned away.
    if (m_running)
        return;
    const int key = keyOf(SortType1);
    const int subKey = keyOf(SortType2);
    // These keys need the feature password whether they are the key or the sub-key. If it is
    // refused, the dialog stays open and nothing is sorted.
    const auto guarded = [](int k) { return k == SortKey::NetPrice || k == SortKey::ProfitAmount; };
    if ((guarded(key) || guarded(subKey))
        && !RequireFeaturePassword(FeatureBit::NetSearchSort, false))
        return;
    RunSort(key, Sort1Ascend->isChecked() ? 1 : -1, subKey, Sort2Ascend->isChecked() ? 1 : -1);
}

void TfrmSort::CancelBtnMouseDown()
{
    Cancelled = 1;
}

void TfrmSort::HelpBtnClick()
{
    ShowHelp(HelpContext);
}

// Runs one sort from start to end before it returns. The dialog ends as Accepted after a cancelled
// sort too, so a caller must look at Sorted and not at the dialog's result.
void TfrmSort::RunSort(int key, int direction, int subKey, int subDirection)
{
    TCM *cm = m_cm ? m_cm : CM;
    if (m_running)
        return;
    // Without a connection module or a tab nothing can be fetched; the dialog still ends as a
    // sort does.
    if (!cm || !m_tab) {
        done(Rejected);
        return;
    }
    // Set before events are first handled, since one of them could otherwise start a second run.
    m_running = true;
    // Hidden behind the progress window, and then shown again after a Cancel until the sort
    // has ended: its own controls must not start anything meanwhile.
    setEnabled(false);

    // Lives on the stack, so the pointers handed out to it below must be cleared before this
    // function returns.
    TfrmSortGo progress(parentWidget(), this);
    // Modal, so the main window takes no input while its results are being reordered; a
    // window the connection opens meanwhile stacks above it.
    progress.setWindowModality(Qt::ApplicationModal);
    frmSortGo = &progress;
    progress.show();
    // Lets the progress window paint before the sort takes over the thread.
    QCoreApplication::processEvents();
    // Cancel stays live while a request waits for the server.
    cm->setCancelWindow(&progress);

    ProductSortRun run(tab(), *cm);
    QElapsedTimer slice;
    slice.start();
    // Events are handled once 25 ms have passed since the last time; a call after 10 ms only tests
    // the flag. A Cancel handled in processEvents sets Cancelled before the return line reads it,
    // so the same call already answers false. The clock restarts after the events, so their own
    // time does not count.
    run.setKeepGoing([this, &slice] {
        if (slice.elapsed() >= EventSliceMs) {
            QCoreApplication::processEvents();
            slice.restart();
        }
        return !Cancelled;
    });
    run.Run({ key, direction, subKey, subDirection }, ProxZip->text(),
            StayWithinCountry->isChecked());
    // Asked even after a Cancel, because a stopped run may already have changed the order.
    if (run.Sorted())
        Sorted = 1;

    // Both pointers to the progress window are dropped first; Finish then closes it without
    // bringing this dialog back.
    cm->setCancelWindow(nullptr);
    frmSortGo = nullptr;
    progress.Finish();
    setEnabled(true);
    m_running = false;
    done(Accepted);
}

void TfrmSort::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Where the platform activates no window (offscreen), the first showing stands in for the
    // first activation; the flag keeps it to once.
    FormActivate();
}

void TfrmSort::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // ActivationChange is also sent when the window loses activation, which must not count.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

bool TfrmSort::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the key from travelling on to the dialog, where Enter would also press
    // the default button.
    if (watched == ProxZip && event->type() == QEvent::KeyPress
        && ProxZipKeyPress(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}
