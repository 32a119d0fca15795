// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/frmimgroupschedule.h"

#include "client/base/memotext.h"
#include "client/base/win1252validator.h"
#include "client/im/imweekgrid.h"
#include "client/widgets/typinglimit.h"
#include "common/protocol/imcodec.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lets the user edit a call group's availability on a week grid, together with two short messages.
// The constructor builds the widgets and then decodes the caller's schedule text into them. The
// block buttons and the Delete key change only the grid, and OK reads the grid and both fields
// back, encodes them and stores the result through the reference the dialog was given. Until then
// the caller's bytes are untouched, so Cancel has nothing to undo. The bytes behind that reference
// must outlive the dialog.
constexpr int kMessageLimit = 500;

QPushButton *newButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Enter presses no button: the dialog has no default one.
    button->setAutoDefault(false);
    return button;
}

QPlainTextEdit *newMessageField(const char *name, QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    // Tab moves the focus on to the next widget instead of going into the message.
    memo->setTabChangesFocus(true);
    memo->setFixedHeight(40);
    LimitTyping(memo, kMessageLimit);
    // OKBtnClick stores the text as Windows-1252, so the field is tied to that character set from
    // the start.
    KeepWin1252(memo);
    return memo;
}

} // namespace

TfrmIMGroupSchedule::TfrmIMGroupSchedule(QByteArray &schedule, QWidget *owner)
    : QDialog(owner,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_schedule(schedule)
{
    setWindowTitle(QStringLiteral("TAVOim Group Schedule"));
    resize(603, 435);

    auto *instruction = new QLabel(
        QStringLiteral("Use the mouse to select a time span and then click Insert Time Block to "
                       "create the time block.  Define a time block for each period of time in "
                       "which your group is AVAILABLE.  All other times will be unavailable."),
        this);
    instruction->setWordWrap(true);
    auto *zone = new QLabel(QStringLiteral(":: All times are U.S. Central Time ::"), this);
    zone->setAlignment(Qt::AlignRight);

    Schedule = new ImWeekGrid(this);
    Schedule->setObjectName(QStringLiteral("Schedule"));
    AfterHoursMsg = newMessageField("AfterHoursMsg", this);
    UnavailableMsg = newMessageField("UnavailableMsg", this);
    // The dialog gets both fields' key presses first, which is where eventFilter stops Enter.
    AfterHoursMsg->installEventFilter(this);
    UnavailableMsg->installEventFilter(this);

    auto *insert = newButton(QStringLiteral("Insert Time Block"), "InsBlockBtn", this);
    auto *remove = newButton(QStringLiteral("Delete Time Block"), "DelBlockBtn", this);
    auto *ok = newButton(QStringLiteral("OK"), "OKBtn", this);
    auto *cancel = newButton(QStringLiteral("Cancel"), "CancelBtn", this);
    connect(insert, &QPushButton::clicked, this, &TfrmIMGroupSchedule::InsBlockBtnClick);
    connect(remove, &QPushButton::clicked, this, &TfrmIMGroupSchedule::DelBlockBtnClick);
    connect(ok, &QPushButton::clicked, this, &TfrmIMGroupSchedule::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &TfrmIMGroupSchedule::CancelBtnClick);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(insert);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(instruction);
    layout->addWidget(zone);
    // The grid has the only stretch factor and so takes the spare height; the message fields have
    // a fixed one.
    layout->addWidget(Schedule, 1);
    layout->addWidget(new QLabel(QStringLiteral("Message to show after hours:"), this));
    layout->addWidget(AfterHoursMsg);
    layout->addWidget(
        new QLabel(QStringLiteral("Message to show in hours when no one is online:"), this));
    layout->addWidget(UnavailableMsg);
    layout->addLayout(buttons);

    // Runs last, since it fills the grid and the fields created above.
    FormShow();
}

TfrmIMGroupSchedule::~TfrmIMGroupSchedule() = default;

// Reads the caller's text once, at construction. A change the caller makes to it while the dialog
// is open is not picked up, and OK overwrites it.
void TfrmIMGroupSchedule::FormShow()
{
    const im::CallGroupSchedule schedule = im::DecodeSchedule(m_schedule);
    Schedule->setBlocks(schedule.blocks);
    SetTextWhole(AfterHoursMsg, Win1252Codec::toUnicode(schedule.afterHours));
    SetTextWhole(UnavailableMsg, Win1252Codec::toUnicode(schedule.unavailable));
}

// The checks run from the selection to the count to the overlap, and only insertAtSelection
// changes the grid. A selected block means that no new range has been drawn, so that case is
// answered before the others.
void TfrmIMGroupSchedule::InsBlockBtnClick()
{
    Prompts &prompts = Prompts::instance();
    if (Schedule->selectedBlock() >= 0) {
        prompts.message(Prompts::Icon::Information, QStringLiteral("Select time range"),
                        QStringLiteral("Please hold down the left mouse button and drag the mouse "
                                       "to create a time range on the schedule prior to inserting "
                                       "a new time block."),
                        this);
    } else if (Schedule->blocks().size() >= im::kMaxScheduleBlocks) {
        // The text spells the limit out as 30 and has to change together with
        // im::kMaxScheduleBlocks.
        prompts.message(Prompts::Icon::Warning, QStringLiteral("Maximum time blocks reached"),
                        QStringLiteral("You can have a maximum of 30 blocks of time on your "
                                       "schedule."),
                        this);
    } else if (!Schedule->insertAtSelection()) {
        prompts.message(Prompts::Icon::Information, QStringLiteral("Time blocks overlap"),
                        QStringLiteral("The selected time range overlaps a time block.  Please "
                                       "select a free time range first."),
                        this);
    }
}

void TfrmIMGroupSchedule::DelBlockBtnClick()
{
    if (!Schedule->deleteSelected()) {
        Prompts::instance().message(
            Prompts::Icon::Information, QStringLiteral("Select time range first"),
            QStringLiteral("Please select the time range to delete first."), this);
    }
}

void TfrmIMGroupSchedule::OKBtnClick()
{
    im::CallGroupSchedule schedule;
    schedule.blocks = Schedule->blocks();
    schedule.afterHours = Win1252Codec::fromUnicode(MemoText(AfterHoursMsg));
    schedule.unavailable = Win1252Codec::fromUnicode(MemoText(UnavailableMsg));
    // Stored before accept(), so a caller waiting in exec() finds the new text when it returns.
    m_schedule = im::EncodeSchedule(schedule);
    accept();
}

void TfrmIMGroupSchedule::CancelBtnClick()
{
    reject();
}

void TfrmIMGroupSchedule::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        DelBlockBtnClick();
        return;
    }
    // QDialog keeps its own handling of the other keys, such as Escape, which rejects the dialog.
    QDialog::keyPressEvent(event);
}

bool TfrmIMGroupSchedule::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad. Modifiers are not looked
        // at, so Shift+Enter is stopped too. Returning true ends the event, so neither the field
        // nor the dialog sees it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
