// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmsupprate.h"

#include "client/base/makersites.h"
#include "client/base/memotext.h"
#include "client/base/messageboxes.h"
#include "client/catalog/supplierrecord.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/services/shellhelpers.h"
#include "client/suppliers/ratingradiogroup.h"
#include "client/catalog/suppliermemo.h"
#include "client/widgets/typinglimit.h"
#include "common/win1252codec.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// Shows a modal dialog in which the user grades one supplier, and sends the result to the server.
// ShowSupplierRating builds the dialog and runs it; the first show event queues FormActivate,
// which fills the controls through LoadRating or closes the dialog when nothing could be loaded.
// Save collects the grades through SelectedGrades, passes them through its checks in order, and
// closes the dialog only after the server has answered. Loading and saving both walk the array
// from groups(), so a grade's position in that array is what ties it to its category.
TfrmSuppRate *frmSuppRate = nullptr;

namespace {

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The order of the choices matters: a grade is handled as the index in this list, through
// ItemIndex and SetItemIndex, and SaveBtnClick compares that index with RatingGrade::F. Moving or
// inserting a choice would change the meaning of ratings already stored.
RatingRadioGroup *gradeGroup(const QString &caption, QWidget *parent)
{
    static const QStringList choices { u"A+"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"F"_s, u"N/A"_s };
    return new RatingRadioGroup(caption, choices, parent);
}

} // namespace

TfrmSuppRate::TfrmSuppRate(QWidget *owner, const SupplierRecord &supplier)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , FSupplierId(supplier.number())
    , SuppName(new QLabel(this))
    , ProdQuality(gradeGroup(u" Product Quality "_s, this))
    , Delivery(gradeGroup(u" Delivery "_s, this))
    , CustServ(gradeGroup(u" Customer Service "_s, this))
    , DecorationQuality(gradeGroup(u" Decoration Quality "_s, this))
    , ProblemRes(gradeGroup(u" Problem Resolution "_s, this))
    , SuppComment(new QPlainTextEdit(this))
    , TellSuppYes(new QRadioButton(u"Yes"_s, this))
    , TellSuppNo(new QRadioButton(u"No"_s, this))
    , LastUpdated(new QLabel(this))
    , NeedsNewRatingMsg(new QLabel(u"Your rating is out of date!  Please click Save to update "
                                   "your rating."_s,
                                   this))
    , RatingInfoLink(new QLabel(u"Click here for information on how supplier ratings work"_s, this))
    , SaveBtn(new QPushButton(u"&Save"_s, this))
    , CancelBtn(new QPushButton(u"&Cancel"_s, this))
{
    setWindowTitle(u"Supplier Rating"_s);
    // Plain text keeps QLabel from reading markup into a company name that happens to contain
    // angle brackets or tags.
    SuppName->setTextFormat(Qt::PlainText);
    SuppName->setText(supplier.text(SupplierField::CompanyName) + u" ("_s
                      + supplier.text(SupplierField::Number) + u')');
    QFont bold = SuppName->font();
    bold.setBold(true);
    SuppName->setFont(bold);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SuppName);
    layout->addWidget(wrappedLabel(
        u"Please rate this supplier on the criteria listed below.  Your ratings will be "
        "instantly averaged with all of the ratings from other distributors who have rated this "
        "supplier.  The average ratings are displayed on the supplier screen."_s,
        this));
    layout->addWidget(wrappedLabel(
        u"If you have already rated this supplier, your last ratings will appear as the "
        "default.  You can change any of the ratings as needed and your new ratings will "
        "replace your old ones.  You will be asked to update your ratings every 6 months."_s,
        this));
    layout->addWidget(wrappedLabel(
        u"If you do not wish to rate this supplier in a certain category, choose N/A."_s, this));
    for (RatingRadioGroup *group : groups())
        layout->addWidget(group);

    // Yes and No are the dialog's only pair outside the grade groups; a group of their own
    // keeps them apart from anything else on the form.
    auto *tell = new QButtonGroup(this);
    tell->addButton(TellSuppYes);
    tell->addButton(TellSuppNo);
    auto *notification = new QGroupBox(u" Supplier Notification "_s, this);
    auto *question = new QHBoxLayout;
    question->addWidget(
        new QLabel(u"Tell the supplier about my rating (including my name)?"_s, notification));
    question->addWidget(TellSuppYes);
    question->addWidget(TellSuppNo);
    question->addStretch();
    auto *notify = new QVBoxLayout(notification);
    notify->addLayout(question);
    notify->addWidget(wrappedLabel(
        u"Comment (not publicly displayed, but will be sent to the supplier):"_s, notification));
    notify->addWidget(SuppComment);
    LimitMemo(SuppComment, MaxCommentLength, false);
    SuppComment->setFixedHeight(SuppComment->fontMetrics().lineSpacing() * 4 + 12);
    layout->addWidget(notification);

    auto *lastRated = new QHBoxLayout;
    lastRated->addWidget(new QLabel(u"Last Rated:"_s, this));
    lastRated->addWidget(LastUpdated, 1);
    layout->addLayout(lastRated);
    NeedsNewRatingMsg->setStyleSheet(u"color: red; font-weight: bold;"_s);
    NeedsNewRatingMsg->hide();
    layout->addWidget(NeedsNewRatingMsg);
    RatingInfoLink->setStyleSheet(u"color: blue; text-decoration: underline;"_s);
    RatingInfoLink->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the dialog watches the label's events and treats a left
    // button release as the click.
    RatingInfoLink->installEventFilter(this);
    layout->addWidget(RatingInfoLink);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    // The wrapped texts need a width to wrap in before the height can be known.
    constexpr int width = 560;
    // NeedsNewRatingMsg is already hidden here, so the layout leaves it out of this height. The
    // size is a minimum and not a fixed size, so the dialog can still grow when LoadRating shows
    // the message.
    setMinimumSize(width, layout->totalHeightForWidth(width));

    SaveBtn->setDefault(true);
    connect(SaveBtn, &QPushButton::clicked, this, &TfrmSuppRate::SaveBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmSuppRate::CancelBtnClick);
    // Both buttons are connected, so a change from No to Yes runs the handler twice. That does no
    // harm, as it reads the state of the Yes button afresh each time.
    connect(TellSuppYes, &QRadioButton::toggled, this, &TfrmSuppRate::TellSuppYesClick);
    connect(TellSuppNo, &QRadioButton::toggled, this, &TfrmSuppRate::TellSuppYesClick);
    // Neither button is checked yet and so no toggled signal has come; this call gives the comment
    // box its read-only, grey start state.
    TellSuppYesClick();
}

TfrmSuppRate::~TfrmSuppRate()
{
    // Clears the global only while it still points to this dialog, so destroying one instance
    // can't wipe the pointer to another.
    if (frmSuppRate == this)
        frmSuppRate = nullptr;
}

// Fixes the category order for both directions: index 0 is product quality and index 4 is problem
// resolution. It must agree with the order of the grades in MyRatingRecord and RatingSave, or
// grades would land under the wrong category.
std::array<RatingRadioGroup *, RatingCategoryCount> TfrmSuppRate::groups() const
{
    return { ProdQuality, Delivery, CustServ, DecorationQuality, ProblemRes };
}

RatingGrades TfrmSuppRate::SelectedGrades() const
{
    RatingGrades grades;
    const auto all = groups();
    for (size_t i = 0; i < all.size(); ++i)
        grades[i] = all[i]->ItemIndex();
    return grades;
}

// The reply is checked before any control is changed, so a failure leaves the dialog as it was
// built. FormActivate takes false as the signal to close.
bool TfrmSuppRate::LoadRating()
{
    // Showing the dialog asks no second time.
    m_loadStarted = true;
    if (!CM)
        return false;
    const std::optional<MyRatingRecord> rating = calls::getMyRating(*CM, FSupplierId).value;
    if (!rating)
        return false;
    const auto all = groups();
    for (size_t i = 0; i < all.size(); ++i)
        all[i]->SetItemIndex(rating->grades[i]);
    // Any value other than 0 or 1 leaves both buttons clear, and Save then insists on a choice.
    // Checking a button emits toggled, which also brings the comment box into line.
    if (rating->tellSupplier == 1)
        TellSuppYes->setChecked(true);
    else if (rating->tellSupplier == 0)
        TellSuppNo->setChecked(true);
    SetTextWhole(SuppComment, Win1252Codec::toUnicode(rating->comment));
    LastUpdated->setTextFormat(Qt::PlainText);
    LastUpdated->setText(Win1252Codec::toUnicode(rating->lastRated));
    NeedsNewRatingMsg->setVisible(rating->outdated);
    return true;
}

// Makes the comment editable only while Yes is checked. The box is made read-only and not cleared,
// so text typed before a switch to No is still there when the user goes back to Yes.
void TfrmSuppRate::TellSuppYesClick()
{
    const bool yes = TellSuppYes->isChecked();
    SuppComment->setReadOnly(!yes);
    QPalette palette = SuppComment->palette();
    // A read-only box keeps its normal background by default, so the grey is set by hand to show
    // that typing has no effect.
    palette.setColor(QPalette::Base, yes ? QColor(Qt::white) : QColor(0xc0, 0xc0, 0xc0));
    SuppComment->setPalette(palette);
}

// Runs the checks in order and returns at the first that fails, leaving the dialog open with the
// user's entries intact. The request is built only when all of them have passed.
void TfrmSuppRate::SaveBtnClick()
{
    const RatingGrades grades = SelectedGrades();
    // True only when all five groups stand at F. Four F's and one N/A, or four F's and one group
    // with no selection, go through without the notice.
    const bool allF = std::all_of(grades.begin(), grades.end(),
                                  [](int grade) { return grade == RatingGrade::F; });
    if (allF && !FAllFShown) {
        ShowInfoBox(
            u"Please confirm your rating"_s,
            u"Please note that your ratings should be based on your good-faith opinion "
            "regarding the supplier on each of the various categories.  Even if you had a bad "
            "experience with a supplier, please be sure to rate the supplier based on each of "
            "the categories instead of just assigning all F's.  This will help other "
            "distributors to know exactly where the problem lies with this supplier.  Please "
            "adjust and verify your ratings and then click \"Save\" again.  Thank you."_s,
            this);
        // The notice comes once for each dialog. A second Save with the same five F's passes this
        // check, so the user can insist on the rating.
        FAllFShown = true;
        return;
    }
    // The buttons start out clear, so this state means that the user has not decided and the
    // server held no answer either. No default is assumed, because Yes passes on the user's name.
    if (!TellSuppYes->isChecked() && !TellSuppNo->isChecked()) {
        ShowInfoBox(u"Do you want to tell the supplier?"_s,
                    u"Please select whether or not you would like us to tell the supplier about "
                    "your rating (including providing your company's information)."_s,
                    this);
        return;
    }
    if (!CM || !CM->EnsureConnected())
        return;
    RatingSave save;
    save.supplierId = FSupplierId;
    save.grades = grades;
    save.tellSupplier = TellSuppYes->isChecked();
    // With No the comment stays out of the request, even if the greyed box still holds text. The
    // text is converted to Windows-1252, the encoding that LoadRating decodes it from.
    if (save.tellSupplier)
        save.comment = Win1252Codec::fromUnicode(MemoText(SuppComment));
    // Only an answered call closes the dialog. Otherwise the warning below appears and the grades
    // stay in place for another try.
    if (calls::saveMyRating(*CM, save).answered()) {
        accept();
        return;
    }
    ShowWarningBox(u"Problem Saving Rating"_s,
                   u"There was a problem saving your ratings.  Please try again."_s, this);
}

void TfrmSuppRate::RatingInfoLinkClick()
{
    OpenUrl(MemberPage(u"kb/kb.dll/ViewArticle?ID=10218"_s), false);
}

void TfrmSuppRate::CancelBtnClick()
{
    reject();
}

void TfrmSuppRate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can get more than one show event, for instance when its window is restored. The
    // flag limits loading to the first, and also skips it when LoadRating was called before the
    // dialog was shown.
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    // Load once the dialog is on the screen, so it shows while the request waits.
    QTimer::singleShot(0, this, &TfrmSuppRate::FormActivate);
}

bool TfrmSuppRate::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested before the cast, since only mouse events may be treated as
    // QMouseEvent. The event still goes on to the base class, so the label handles it as usual.
    if (watched == RatingInfoLink && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        RatingInfoLinkClick();
    return QDialog::eventFilter(watched, event);
}

// Runs from the event loop started by exec(), so reject() here really ends that loop; with no
// rating to show, the dialog closes.
void TfrmSuppRate::FormActivate()
{
    if (!LoadRating())
        reject();
}

// The dialog lives on the stack and exec() blocks until it closes, so the global is valid just for
// that time. The supplier is read only in the constructor, which copies its number and name.
void ShowSupplierRating(const SupplierRecord &supplier)
{
    TfrmSuppRate dialog(nullptr, supplier);
    frmSuppRate = &dialog;
    dialog.exec();
    frmSuppRate = nullptr;
}
