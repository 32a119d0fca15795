// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/offers/frmoffers.h"

#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/catalog/supplierdisplay.h"
#include "client/catalog/supplierrecord.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/base/busycursor.h"
#include "client/net/productcalls.h"
#include "client/search/offers/offersheetreport.h"
#include "client/services/persidutils.h"
#include "client/services/picturecache.h"
#include "client/session/maincommandbinder.h"
#include "client/session/sessionpicturerequest.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/viewer/catalogpictures.h"
#include "client/widgets/picturebox.h"
#include "common/win1252codec.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Runs the window that pages through special offers. A caller loads the list of numbers and sets
// where Back leads; the first show starts a timer that fetches the first special, and the buttons
// and number box then move through the same fetch. A fetched special and its supplier are
// committed together and drawn into the fields. The picture request and the printed, exported and
// mailed sheets use that committed special and the supplier record held in the session slot.
// Closing brings back the caller's window and releases the slot.
const QString kPictureNote
    = QStringLiteral("To view the actual special sheet for this special, click Picture.");

QLineEdit *readOnlyField(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TfrmSpecial::TfrmSpecial(int slot, QWidget *parent)
    : QWidget(parent)
    , m_slot(slot)
{
    setWindowTitle(QStringLiteral("Special Offer"));
    // A child QWidget does not paint its own background by default, so the palette colour below
    // would not show without this.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF8, 0xF8, 0xF8));
    setPalette(p);
    buildControls();

    ShowFormDo = new QTimer(this);
    // One shot after a millisecond: the first fetch runs from the event loop instead of inside the
    // show event.
    ShowFormDo->setSingleShot(true);
    ShowFormDo->setInterval(1);
    connect(ShowFormDo, &QTimer::timeout, this, &TfrmSpecial::ShowFormDoTimer);

    connect(PrevBtn, &QPushButton::clicked, this, &TfrmSpecial::PrevBtnClick);
    connect(NextBtn, &QPushButton::clicked, this, &TfrmSpecial::NextBtnClick);
    connect(PicBtn, &QPushButton::clicked, this, &TfrmSpecial::PicBtnClick);
    connect(SuppInfoBtn, &QPushButton::clicked, this, &TfrmSpecial::SuppInfoBtnClick);
    connect(Num, &QLineEdit::returnPressed, this, &TfrmSpecial::NumEnter);
    connect(AdPic, &PictureBox::clicked, this, &TfrmSpecial::AdPicClick);
    // The field is read-only, so typing in it would do nothing; the filter turns a key press into
    // a hint on where personal IDs are set.
    PersID->installEventFilter(this);

    auto *back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    // Limits the shortcut to when the focus is in this window or its children, so that other
    // windows can use the same keys.
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, &TfrmSpecial::BackBtnClick);
}

TfrmSpecial::~TfrmSpecial() = default;

void TfrmSpecial::buildControls()
{
    Categories = readOnlyField(this);
    TAVONum = readOnlyField(this);
    Supplier = readOnlyField(this);
    LineName = readOnlyField(this);
    PersID = readOnlyField(this);
    Title = readOnlyField(this);
    Expires = readOnlyField(this);
    Desc = new QPlainTextEdit(this);
    Desc->setReadOnly(true);
    Desc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Num = new QLineEdit(this);
    // Five characters at most, together with the digits-only validator, keep the number at 99999
    // or below; the range is checked against the list when Enter is pressed.
    Num->setMaxLength(5);
    Num->setFixedWidth(60);
    Num->setToolTip(QStringLiteral("Type in a special number to skip to a new position"));
    // Digits only; Enter takes the number.
    Num->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Num));
    Total = new QLabel(this);
    Total->setFrameShape(QFrame::Panel);
    Total->setFrameShadow(QFrame::Sunken);
    Total->setMinimumWidth(60);

    PrevBtn = new QPushButton(QStringLiteral("Pre&vious Special"), this);
    PrevBtn->setToolTip(QStringLiteral("Move to the previous special"));
    NextBtn = new QPushButton(QStringLiteral("&Next Special"), this);
    NextBtn->setToolTip(QStringLiteral("Move to the next special"));
    PicBtn = new QPushButton(QStringLiteral("&Picture"), this);
    PicBtn->setToolTip(QStringLiteral("View the picture of this special sheet"));
    SuppInfoBtn = new QPushButton(QStringLiteral("&Supplier Info"), this);
    // Nothing is shown yet, so there is nowhere to move and no sheet to open; showFields enables
    // these as the first special allows.
    PrevBtn->setEnabled(false);
    NextBtn->setEnabled(false);
    PicBtn->setEnabled(false);

    ScanMsg = new QLabel(
        QStringLiteral("Sorted starting with the newest one added.  To search by category or "
                       "supplier, go to Product Search or Supplier Search."),
        this);
    ScanMsg->setWordWrap(true);
    ScanMsg->setTextFormat(Qt::PlainText);
    AdPic = new PictureBox(this);
    AdPic->setToolTip(QStringLiteral("Click here for more information"));
    AdPic->setFixedSize(234, 60);

    auto *fields = new QGridLayout;
    const auto label = [this](const char *text) { return new QLabel(QString::fromLatin1(text), this); };
    int row = 0;
    auto *position = new QHBoxLayout;
    position->addWidget(label("Special #"));
    position->addWidget(Num);
    position->addWidget(label("of"));
    position->addWidget(Total);
    position->addStretch();
    fields->addLayout(position, row++, 1);
    // The caption uses row as it is and the field beside it advances it, so both land on the same
    // line: Categories takes row 1, Supplier row 2. A new pair must keep this order.
    fields->addWidget(label("Categories:"), row, 0);
    fields->addWidget(Categories, row++, 1);
    fields->addWidget(label("Supplier:"), row, 0);
    fields->addWidget(Supplier, row++, 1);
    fields->addWidget(label("Line Name:"), row, 0);
    fields->addWidget(LineName, row++, 1);
    fields->addWidget(label("TAVO #:"), row, 0);
    fields->addWidget(TAVONum, row++, 1);
    fields->addWidget(label("Personal ID:"), row, 0);
    fields->addWidget(PersID, row++, 1);
    fields->addWidget(label("Title:"), row, 0);
    fields->addWidget(Title, row++, 1);
    fields->addWidget(label("Expires:"), row, 0);
    fields->addWidget(Expires, row++, 1);
    fields->addWidget(label("Description:"), row, 0, Qt::AlignTop);
    fields->addWidget(Desc, row++, 1);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : { PrevBtn, NextBtn, PicBtn, SuppInfoBtn })
        buttons->addWidget(b);
    buttons->addStretch();

    auto *note = new QHBoxLayout;
    note->addWidget(ScanMsg, 1);
    note->addWidget(AdPic);

    auto *all = new QVBoxLayout(this);
    all->addLayout(fields, 1);
    all->addLayout(buttons);
    all->addLayout(note);
}

void TfrmSpecial::BindMainActions(MainCommandBinder &binder)
{
    binder.bind(MainCommand::Back, this, [this] { BackBtnClick(); });
    BindReportCommands(binder, *this);
}

bool TfrmSpecial::LoadSpecialList(int supplierNumber, int a, int b)
{
    // The old list goes before the request is made, so a failure leaves an empty list, not the
    // previous one. SpecialPosition and CurrentSpecial are not touched here.
    SpecialIds.clear();
    SpecialCount = 0;
    if (!CM || !CM->EnsureConnected())
        return false;
    // Two levels of result: the call itself can fail, or it can succeed with a reply that yields
    // no list.
    const ServerCall<std::optional<QList<qint32>>> list
        = calls::specialList(*CM, { .supplierNumber = supplierNumber, .a = a, .b = b });
    if (list.failed())
        return false;
    // A reply that holds fewer numbers than it announces is no list at all.
    if (!list.value)
        return false;
    SpecialIds = *list.value;
    SpecialCount = int(SpecialIds.size());
    return SpecialCount > 0;
}

void TfrmSpecial::SetCaller(QWidget *backForm, bool keepNote, bool showSupplierButton)
{
    BackForm = backForm;
    // With keepNote the text set by buildControls, about the sort order, stays in place.
    if (!keepNote)
        ScanMsg->setText(kPictureNote);
    SuppInfoBtn->setVisible(showSupplierButton);
}

bool TfrmSpecial::ShowSpecial()
{
    return ShowSpecialAt(SpecialPosition);
}

// Fetches the record, then the supplier, and only then changes the window's state. Each early
// return comes before that point, which is what keeps the shown special intact.
bool TfrmSpecial::ShowSpecialAt(int position)
{
    if (position < 1 || position > SpecialCount)
        return false;
    BusyCursor busy;
    if (!CM || !CM->EnsureConnected())
        return false;
    // Positions count from 1 and the list from 0: position 3 reads index 2. The range check above
    // is what makes this index valid.
    const ServerCall<SpecialRecord> record = calls::specialRecord(*CM, SpecialIds.at(position - 1));
    // A failed request has been reported by the connection.
    if (record.failed())
        return false;
    const SpecialRecord &special = record.value;
    // Here the server did answer but would not give the record, so the user is told in this
    // window.
    if (record.refused()) {
        ShowWarningBox(QStringLiteral("Special No Longer Available"),
                       QStringLiteral("I'm sorry.  This special is no longer available in the "
                                      "system."));
        return false;
    }
    // The tab's supplier record is the one the shown special's sheet prints: a supplier that
    // cannot be read leaves it as it was.
    QByteArray &supplier = Sessions[m_slot].SupplierText;
    // A copy is needed because supplier refers to the slot's own record, which the call below may
    // alter even when it fails.
    const QByteArray shownSupplier = supplier;
    if (!EnsureSessionSupplier(Sessions[m_slot], special.supplierNumber, false)) {
        supplier = shownSupplier;
        return false;
    }
    // The commit: position and record must be set before showFields, which reads both.
    SpecialPosition = position;
    CurrentSpecial = special;
    showFields(supplier);
    return true;
}

// Fills the controls from CurrentSpecial, SpecialPosition and SpecialCount, with the supplier
// passed in. Text fields of the record arrive as Windows-1252 bytes and are converted for display.
void TfrmSpecial::showFields(const QByteArray &supplier)
{
    const QString blank = QStringLiteral(" ");
    const SpecialRecord &special = CurrentSpecial.value_or(SpecialRecord {});
    const auto text = [](const QByteArray &field) { return Win1252Codec::toUnicode(field); };
    // At position 1 of 3 only Next is enabled, at 2 both, at 3 only Previous; a list of one
    // enables neither.
    NextBtn->setEnabled(SpecialPosition < SpecialCount);
    PrevBtn->setEnabled(SpecialPosition > 1);
    Categories->setText(blank + text(special.categories));
    Num->setText(QString::number(SpecialPosition));
    Total->setText(blank + QString::number(SpecialCount));
    const SupplierRecord shown(supplier);
    Supplier->setText(blank + shown.companyName());
    LineName->setText(blank + shown.lineName());
    TAVONum->setText(blank + QString::number(special.supplierNumber));
    PersID->setText(blank + PersonalIdForSupplier(shown.numberText()));
    Title->setText(blank + text(special.title));
    Expires->setText(text(special.expires));
    Desc->setPlainText(text(special.description));
    PicBtn->setEnabled(special.hasSheet);
}

void TfrmSpecial::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window.
    // Those and later shows of the window must not jump back to the first special.
    if (event->spontaneous() || !FirstActivation)
        return;
    FirstActivation = false;
    ShowFormDo->start();
}

void TfrmSpecial::ShowFormDoTimer()
{
    ShowFormDo->stop();
    // The result is not needed: the advertisement is loaded whether or not the first special could
    // be shown.
    ShowSpecialAt(1);
    LoadAdPicture(0, AdPic, AdPictureId);
}

void TfrmSpecial::NextBtnClick()
{
    BusyCursor busy;
    if (SpecialPosition < SpecialCount)
        ShowSpecialAt(SpecialPosition + 1);
}

void TfrmSpecial::PrevBtnClick()
{
    BusyCursor busy;
    if (SpecialPosition > 1)
        ShowSpecialAt(SpecialPosition - 1);
}

// Moves to the typed position. Empty text fails the conversion and is treated like a number out of
// range; with 12 specials, 0 and 13 are both turned down.
void TfrmSpecial::NumEnter()
{
    bool ok = false;
    const int n = Num->text().toInt(&ok);
    if (!ok || n < 1 || n > SpecialCount) {
        ShowInfoBox(QStringLiteral("Invalid Selection"),
                    QStringLiteral("Please enter a number between 1 and %1 to move to that "
                                   "special.")
                        .arg(SpecialCount));
    } else if (ShowSpecialAt(n)) {
        return;
    }
    // The box goes back to the special shown.
    Num->setText(SpecialPosition > 0 ? QString::number(SpecialPosition) : QString());
}

void TfrmSpecial::SuppInfoBtnClick()
{
    // Before a special has been shown there is no supplier number, and the tab is opened with an
    // empty one.
    OpenSessionTab(stSupplierInfo, CurrentSpecial
                       ? QByteArray::number(CurrentSpecial->supplierNumber)
                       : QByteArray());
}

void TfrmSpecial::PicBtnClick()
{
    if (!CurrentSpecial)
        return;
    SessionRec &tab = Sessions[m_slot];
    // The request is stored in the tab before the viewer is opened for the same slot. Its number
    // comes from the committed record, not from the number box, which may hold text not yet
    // entered.
    SetSessionPictureRequest(tab.Picture, 'S', CurrentSpecial->number,
                             0, {}, {}, {}, {}, {}, 'H');
    // The slot's supplier is the one of the special shown, because ShowSpecialAt puts the earlier
    // record back when a supplier cannot be read.
    const SupplierRecord supplier(tab.SupplierText);
    OpenCatalogPicture(m_slot, this, supplier.lineName(), false);
}

void TfrmSpecial::PersIDKeyPress()
{
    ShowInfoBox(QStringLiteral("How to configure personal IDs"),
                QStringLiteral("To add or change personal IDs, choose Tools | Personal IDs."));
}

bool TfrmSpecial::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PersID && event->type() == QEvent::KeyPress) {
        // Keys that produce no text, such as the arrows, pass through, so the cursor can still be
        // moved in the field.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Tab and the like still move the focus.
        if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
            PersIDKeyPress();
            // Returning true consumes the key press; the field does not see it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmSpecial::AdPicClick()
{
    ShowAdDetails(AdPictureId, this);
}

void TfrmSpecial::BackBtnClick()
{
    // Goes through closeEvent, so Back and other ways of closing do the same clean-up.
    close();
}

void TfrmSpecial::closeEvent(QCloseEvent *event)
{
    event->accept();
    // BackForm is a QPointer and turns null if that window has been destroyed meanwhile; the home
    // page is then shown instead. With 'no tab strip' nothing is brought forward.
    if (SessionTabStrip *tabs = SessionTabs())
        tabs->ShowMdiChild(BackForm ? BackForm.data() : tabs->homePage());
    SpecialIds.clear();
    // The slot is cleared only if it still points here, so a newer specials window registered in
    // it is not lost.
    if (Sessions[m_slot].SpecialsForm == this)
        Sessions[m_slot].SpecialsForm = nullptr;
    // Deferred deletion, since the close may have been started by this window's own shortcut,
    // whose handler is still running.
    deleteLater();
}

// Draws from the committed special and the slot's supplier at the moment it is called. Without a
// special the sheet is drawn from an empty record.
void TfrmSpecial::SpecialReportPrint(report::ReportCanvas &canvas)
{
    if (dmPrint)
        DrawSpecialSheet(*dmPrint, canvas, CurrentSpecial.value_or(SpecialRecord {}),
                         Sessions[m_slot].SupplierText);
}

void TfrmSpecial::PrintRptClick()
{
    // Print, Export and Email take the same drawing callback, so a change to the sheet reaches all
    // three outputs. The callback captures this window.
    if (dmPrint)
        dmPrint->Print({}, [this](report::ReportCanvas &c) { SpecialReportPrint(c); });
}

void TfrmSpecial::ExportRptClick()
{
    if (dmPrint) {
        // The user's default export format from the settings is passed as the format index.
        dmPrint->Export({ .formatIndex = Settings.DefaultExportFilter,
                          .title = QStringLiteral("Special") },
                        [this](report::ReportCanvas &c) { SpecialReportPrint(c); });
    }
}

void TfrmSpecial::SendRptClick(int format)
{
    if (dmPrint) {
        dmPrint->Email({ .format = format,
                         .baseName = QStringLiteral("special"),
                         .subject = QStringLiteral("Special Offer") },
                       [this](report::ReportCanvas &c) { SpecialReportPrint(c); });
    }
}
