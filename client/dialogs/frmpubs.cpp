// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmpubs.h"

#include "client/dialogs/frmcontactus.h"
#include "client/dialogs/pubbrowser.h"
#include "client/net/sessioncalls.h"
#include "client/net/tcm.h"
#include "client/services/shellhelpers.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/widgets/elidedlabel.h"
#include "client/widgets/widgetclones.h"
#include "common/win1252codec.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>

// Shows a column of publication links beside an embedded web page and keeps the two in step. The
// first ordinary show makes the page and queues the request for the list; the answer becomes
// cloned labels, and the first link is then opened as if clicked. Plain labels send no click
// signal, so the links above the page and those in the column share one event filter, which hands
// a left click to linkClicked. A navigation link carries a tag from which PubLinkClick works back
// to its entry in Records, so labels and records must be built and cleared together.
TfrmPubs *frmPubs = nullptr;

namespace {

// The page's place in the window; the rest of the window follows its size.
constexpr int kBrowserLeft = 152;
// PubMenu starts at this height too, so FormResize can give the column and the page the same
// height.
constexpr int kBrowserTop = 56;
constexpr int kMargin = 10;
constexpr int kLinksTop = 24;
// The navigation: a heading takes 8 pixels of space and 18 of its own, a link 18.
constexpr int kHeadingSpace = 8;
constexpr int kRowHeight = 18;

constexpr int kHoverBgr = 3414963;
const QColor kRestColor(0x80, 0x80, 0x80);

const QString kNotWebText = QStringLiteral("This publication's address is not a web address.");

// A colour value as the system stores it: red in the low byte, blue in the third.
QColor fromBgr(int value)
{
    // For example, 3414963 is 0x341BB3: red 0xB3 (179), green 0x1B (27), blue 0x34 (52).
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https")
        && !url.host().isEmpty();
}

// An address from the server as a link the window may open: http or https only (a file, a
// script or a text without a scheme stays closed); empty otherwise.
QUrl webAddress(const QByteArray &text)
{
    const QUrl url(Win1252Codec::toUnicode(text), QUrl::TolerantMode);
    return isWebAddress(url) ? url : QUrl();
}

QLabel *linkLabel(const QString &name, const QString &text, const QString &hint, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // QLabel by default guesses whether a text is rich text; captions that come from the server
    // have to show exactly as sent.
    label->setTextFormat(Qt::PlainText);
    label->setToolTip(hint);
    label->setCursor(Qt::PointingHandCursor);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, kRestColor);
    label->setPalette(p);
    return label;
}

// A one-line label as wide as its text, trailing blanks included: the links above the page end
// in "|  " and stand side by side.
void fitToText(QLabel *label)
{
    // horizontalAdvance measures to where a next character would start, so trailing blanks count.
    // A bounding rectangle would leave them out, and neighbouring links would touch.
    const QFontMetrics metrics(label->font());
    label->resize(metrics.horizontalAdvance(label->text()) + 1, metrics.height());
}

} // namespace

QColor TfrmPubs::hoverColor()
{
    return fromBgr(kHoverBgr);
}

TfrmPubs::TfrmPubs(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPubs"));
    setWindowTitle(QStringLiteral("TAVO Publications"));
    // The controls come before any resize: FormResize and LayoutButtons use their pointers without
    // a test, BrowserWindow excepted.
    buildControls();
    resize(952, 620);
    // An explicit hide keeps this child from appearing by itself when its parent is shown.
    hide();
}

void TfrmPubs::buildControls()
{
    Heading = new QLabel(QStringLiteral("Publications"), this);
    Heading->setObjectName(QStringLiteral("Heading"));
    QFont headingFont = Heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 6);
    Heading->setFont(headingFont);
    Heading->adjustSize();
    // Placed by its bottom edge, so that the heading ends at 46, just above the line at 48,
    // whatever height the font gives it.
    Heading->move(8, 46 - Heading->height());

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setFrameShadow(QFrame::Plain);
    QPalette linePalette = Shape1->palette();
    linePalette.setColor(QPalette::WindowText, kRestColor);
    Shape1->setPalette(linePalette);
    Shape1->setGeometry(8, 48, 0, 1);

    OrderBtn = linkLabel(QStringLiteral("OrderBtn"), QStringLiteral("Order Printed Catalogs |  "),
                         QStringLiteral("Order the printed version of this catalog"), this);
    EmailBtn = linkLabel(QStringLiteral("EmailBtn"), QStringLiteral("Email to a Client |  "),
                         QStringLiteral("Email this page to a client"), this);
    ContactBtn = linkLabel(QStringLiteral("ContactBtn"), QStringLiteral("Contact TAVO Sales"),
                           QStringLiteral("Contact the TAVO Sales Team"), this);
    for (QLabel *link : { OrderBtn, EmailBtn, ContactBtn }) {
        fitToText(link);
        link->move(link->x(), kLinksTop);
        // The filter gives these labels their hover look and their clicks; without it they would
        // be plain text.
        link->installEventFilter(this);
    }

    PubMenu = new QFrame(this);
    PubMenu->setObjectName(QStringLiteral("PubMenu"));
    PubMenu->setGeometry(8, kBrowserTop, 137, 0);

    // The templates of the navigation's headings, markers and links.
    const int rowHeight = QFontMetrics(font()).height();
    GroupLblDefault = new QLabel(QStringLiteral(":: Default ::"), PubMenu);
    GroupLblDefault->setObjectName(QStringLiteral("GroupLblDefault"));
    GroupLblDefault->setTextFormat(Qt::PlainText);
    QFont bold = GroupLblDefault->font();
    bold.setBold(true);
    GroupLblDefault->setFont(bold);
    GroupLblDefault->setGeometry(2, 0, PubMenu->width() - 2, rowHeight);
    GroupLblDefault->hide();

    FocusPicDefault = new QLabel(QStringLiteral("»"), PubMenu);
    FocusPicDefault->setObjectName(QStringLiteral("FocusPicDefault"));
    FocusPicDefault->setFont(bold);
    QPalette focusPalette = FocusPicDefault->palette();
    focusPalette.setColor(QPalette::WindowText, hoverColor());
    FocusPicDefault->setPalette(focusPalette);
    // The marker spans 6 to 18 and so ends before the link text at 19. It is 2 pixels taller than
    // a row, and BuildMenu sets it 2 pixels higher than its link.
    FocusPicDefault->setGeometry(6, 0, 12, rowHeight + 2);
    FocusPicDefault->hide();

    LinkLblDefault = linkLabel(QStringLiteral("LinkLblDefault"), QStringLiteral("Name"), QString(),
                               PubMenu);
    LinkLblDefault->setGeometry(19, 0, PubMenu->width() - 19, rowHeight);
    LinkLblDefault->hide();
}

// Makes the page once. PubLinkClick calls this as well as showEvent, so it has a page even if it
// runs before the first show.
void TfrmPubs::ensureBrowser()
{
    if (BrowserWindow)
        return;
    BrowserWindow = CreatePubBrowser(this);
    BrowserWindow->setObjectName(QStringLiteral("BrowserWindow"));
    BrowserWindow->move(kBrowserLeft, kBrowserTop);
    // Earlier resizes passed the page over while the pointer was null, so it gets its size now.
    FormResize();
    // A child made after its parent became visible stays hidden until it is shown itself.
    BrowserWindow->show();
}

void TfrmPubs::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window system's own shows (a restore from the task bar) are no activation.
    if (event->spontaneous())
        return;
    ensureBrowser();
    // The flag keeps a second show, coming before the queued call has run, from queueing another
    // request.
    if (!PublicationsListed && !m_activationQueued) {
        m_activationQueued = true;
        // After the show: a request lets events run while it waits.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared so that a later show can ask again if the list does not come this time;
                // once it has come, PublicationsListed ends the asking.
                m_activationQueued = false;
                FormActivate();
            },
            Qt::QueuedConnection);
    }
}

void TfrmPubs::FormActivate()
{
    if (PublicationsListed)
        return;
    BuildMenu();
    if (FirstLink)
        PubLinkClick(FirstLink);
}

void TfrmPubs::clearMenu()
{
    // The tags on these labels are indexes into Records, so labels and records go together, and
    // FirstLink must not outlive the label it points to.
    qDeleteAll(GroupLbls + LinkLbls + FocusPics);
    GroupLbls.clear();
    LinkLbls.clear();
    FocusPics.clear();
    Records.clear();
    FirstLink = nullptr;
}

void TfrmPubs::BuildMenu()
{
    // Without a connection PublicationsListed stays as it is, so a list still lacking is asked for
    // at the next show.
    if (!CM || !CM->EnsureConnected())
        return;
    const ServerCall<QList<PublicationRecord>> reply = calls::publications(*CM, MaxLinks);
    PublicationsListed = reply.answered();

    // Cleared after the call has returned, so the labels in place stay while it waits.
    clearMenu();
    const QList<PublicationRecord> &records = reply.value;
    int y = 0;
    QByteArray group;
    for (const PublicationRecord &record : records) {
        // A heading is made wherever the group differs from that of the record before, so groups
        // in the order A, A, B, A give three headings. Leading records with an empty group get
        // none.
        if (record.group != group) {
            // Ends the whole list, not just this group: later records are dropped even if their
            // group already has a heading.
            if (GroupLbls.size() == MaxHeadings)
                break;
            QLabel *heading = CloneLabel(
                GroupLblDefault, QStringLiteral("GroupLbl%1").arg(GroupLbls.size()), PubMenu, 0);
            // The first heading lands at y = 8 and its links at 26 and 44. A second group after
            // those two starts from 62, so its heading lands at 70.
            y += kHeadingSpace;
            heading->setTextFormat(Qt::PlainText);
            heading->setText(QStringLiteral(":: ") + Win1252Codec::toUnicode(record.group)
                             + QStringLiteral(" ::"));
            heading->move(heading->x(), y);
            heading->show();
            GroupLbls.append(heading);
            group = record.group;
            y += kRowHeight;
        }
        // The tag is the index of the record's name field in the reply.
        const int tag = int(Records.size()) * PublicationField::Count + PublicationField::Name;
        const QString number = QString::number(LinkLbls.size());
        // A name longer than the column ends in "..." and shows whole in its hint.
        QLabel *link
            = CloneElidedLabel(LinkLblDefault, QStringLiteral("LinkLbl") + number, PubMenu, tag);
        link->setTextFormat(Qt::PlainText);
        link->setText(Win1252Codec::toUnicode(record.name));
        link->move(link->x(), y);
        link->show();
        link->installEventFilter(this);
        LinkLbls.append(link);

        QLabel *focus
            = CloneLabel(FocusPicDefault, QStringLiteral("FocusPic") + number, PubMenu, tag);
        focus->move(focus->x(), y - 2);
        FocusPics.append(focus);

        Records.append(record);
        y += kRowHeight;
    }
    // value(0) gives null for an empty list, where at(0) would assert.
    FirstLink = LinkLbls.value(0);
}

void TfrmPubs::PubLinkClick(QLabel *link)
{
    if (!link)
        return;
    const int tag = link->property(kWidgetTagProperty).toInt();
    const int index = (tag - PublicationField::Name) / PublicationField::Count;
    // Refuses a tag that is below the first name field, that falls on another field, or that
    // points past the records, so Records.at cannot go out of range.
    if (tag < PublicationField::Name || (tag - PublicationField::Name) % PublicationField::Count
        || index >= Records.size())
        return;
    const PublicationRecord &record = Records.at(index);

    EmailBtn->setVisible(record.emailLink);
    ContactBtn->setVisible(record.contactLink);
    QString orderCaption = Win1252Codec::toUnicode(record.orderCaption);
    // The separator is added only when another link follows on the right.
    if (record.emailLink || record.contactLink)
        orderCaption += QStringLiteral(" |  ");
    OrderBtn->setText(orderCaption);
    fitToText(OrderBtn);
    const bool orderable = !record.orderCaption.isEmpty() && !webAddress(record.orderLink).isEmpty();
    OrderBtn->setVisible(orderable);
    // Emptied when no order link is offered, so that OrderBtnClick cannot open that of the
    // publication shown before.
    OrderLink = orderable ? Win1252Codec::toUnicode(record.orderLink) : QString();

    for (QLabel *focus : std::as_const(FocusPics))
        focus->setVisible(focus->property(kWidgetTagProperty).toInt() == tag);

    ensureBrowser();
    const QUrl page = webAddress(record.pageAddress);
    if (page.isEmpty())
        BrowserWindow->showText(kNotWebText);
    else
        BrowserWindow->navigate(page);
    // Comes last, because the captions, widths and visibility set above decide where the links go.
    LayoutButtons();
}

void TfrmPubs::LayoutButtons()
{
    ContactBtn->move(width() - ContactBtn->width() - kMargin, kLinksTop);
    // isHidden tells the label's own state, while isVisible would be false for all labels until
    // the window is on screen. A hidden mail link takes no room, so OrderBtn then ends where
    // ContactBtn begins; ContactBtn keeps its room even when hidden.
    const int emailLeft
        = EmailBtn->isHidden() ? ContactBtn->x() : ContactBtn->x() - EmailBtn->width();
    EmailBtn->move(emailLeft, kLinksTop);
    OrderBtn->move(EmailBtn->x() - OrderBtn->width(), kLinksTop);
}

void TfrmPubs::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TfrmPubs::FormResize()
{
    // At the opening size of 952 by 620 the page gets 952 - 152 - 10 = 790 by 620 - 56 - 10 = 554.
    // The lower bound of 0 keeps a very small window from asking for negative sizes.
    const int below = qMax(0, height() - kBrowserTop - kMargin);
    if (BrowserWindow)
        BrowserWindow->resize(qMax(0, width() - BrowserWindow->x() - kMargin), below);
    Shape1->resize(qMax(0, width() - Shape1->x() - kMargin), Shape1->height());
    PubMenu->resize(PubMenu->width(), below);
    LayoutButtons();
}

void TfrmPubs::OrderBtnClick()
{
    if (!OrderLink.isEmpty())
        OpenUrl(OrderLink, true);
}

void TfrmPubs::EmailBtnClick()
{
    if (!BrowserWindow)
        return;
    // The page is asked, not the record, and its answer is checked again, since it may be showing
    // a text instead of a web address.
    const QUrl location = BrowserWindow->locationUrl();
    if (!isWebAddress(location))
        return;
    // The fully encoded form writes blanks as percent codes, so the link stays in one piece in the
    // mail.
    SendMapiMail(QString(), QStringLiteral("Promotional Products"),
                 QStringLiteral("\r\n\n") + location.toString(QUrl::FullyEncoded) + u'\n', 0,
                 QString(), QString());
}

void TfrmPubs::ContactBtnClick()
{
    TfrmContactUs dialog(window());
    dialog.exec();
}

void TfrmPubs::setLinkLook(QLabel *link, bool hot)
{
    QFont f = link->font();
    f.setUnderline(hot);
    link->setFont(f);
    QPalette p = link->palette();
    p.setColor(QPalette::WindowText, hot ? hoverColor() : kRestColor);
    link->setPalette(p);
}

void TfrmPubs::linkClicked(QLabel *link)
{
    if (link == OrderBtn)
        OrderBtnClick();
    else if (link == EmailBtn)
        EmailBtnClick();
    else if (link == ContactBtn)
        ContactBtnClick();
    else
        PubLinkClick(link);
}

bool TfrmPubs::eventFilter(QObject *watched, QEvent *event)
{
    auto *link = qobject_cast<QLabel *>(watched);
    if (!link)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        setLinkLook(link, true);
        break;
    case QEvent::Leave:
        setLinkLook(link, false);
        break;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Qt sends the release to the label that was pressed, even when the pointer has moved
        // away. The test of the rectangle lets the user drop a click by dragging off the link.
        if (mouse->button() == Qt::LeftButton
            && link->rect().contains(mouse->position().toPoint())) {
            linkClicked(link);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void BuildPublicationsTab(int)
{
    // There is a single window, so the slot number is not used. Its first show leads through
    // showEvent to the request for the list.
    if (frmPubs && SessionTabs())
        SessionTabs()->ShowMdiChild(frmPubs);
}
