// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/keywordads.h"

#include "client/base/messageboxes.h"
#include "client/base/tabfields.h"
#include "client/base/texthelpers.h"
#include "client/search/matchlist/listactionhooks.h"
#include "client/search/matchlist/listrecords.h"
#include "client/search/criteria/matchlisthook.h"
#include "client/services/shellhelpers.h"
#include "client/session/searchhistory.h"
#include "client/session/searchsession.h"
#include "client/session/sessions.h"
#include "client/widgets/elidedlabel.h"
#include "client/widgets/picturebox.h"
#include "client/widgets/picturereader.h"
#include "client/widgets/widgetclones.h"
#include "common/protocol/keywordadscodec.h"
#include "common/win1252codec.h"

#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QLabel>

namespace {

// Inside a box: the body sits under the picture when there is one.
constexpr int kInnerLeft = 6;
constexpr int kInnerWidth = 119;
// The parts of a box stack without overlap when there is a picture: the picture takes y 16 to 38,
// the body starts at 40 and its 25 pixels end at 65, which is kLinkTop. Changing one of these
// heights means moving the parts below it.
constexpr QRect kPictureArea { kInnerLeft, 16, kInnerWidth, 22 };
constexpr int kBodyTopWithPicture = 40;
constexpr int kBodyHeightWithPicture = 25;
constexpr int kBodyTopAlone = 18;
constexpr int kBodyHeightAlone = 50;
constexpr int kLinkTop = 65;
constexpr int kLinkHeight = 14;
constexpr int kLinkWidth = 58;

// Makes one link label inside panel. The text is a rich text anchor because QLabel emits
// linkActivated only for an anchor; the target "ad" is a mere placeholder, since the handlers in
// box() ignore it and read the tag. The tag starts as the box number k and is replaced by the ad's
// id in fill().
QLabel *makeLink(const QString &name, const QString &caption, const QString &hint, int left,
                 QGroupBox *panel, int k)
{
    auto *link = new QLabel(panel);
    link->setObjectName(name + QString::number(k));
    link->setTextFormat(Qt::RichText);
    link->setText(QStringLiteral("<a href=\"ad\">") + caption.toHtmlEscaped()
                  + QStringLiteral("</a>"));
    link->setToolTip(hint);
    // Two links share a line of a narrow box: a smaller type keeps them apart.
    QFont font = link->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    link->setFont(font);
    link->setGeometry(left, kLinkTop, kLinkWidth, kLinkHeight);
    link->setProperty(kWidgetTagProperty, k);
    return link;
}

} // namespace

KeywordAdBoxes::KeywordAdBoxes(QWidget *window, QPoint origin, int slot)
    : QObject(window), m_window(window), m_origin(origin), m_slot(slot)
{
}

// A box takes its height plus the gap, 81 + 12 = 93 pixels, so a bottom of 400 gives 4. A bottom
// of -93 or less gives a negative count, which is why Load and HideOverflow both clamp the result.
int KeywordAdBoxes::BoxesThatFit(int bottom)
{
    return bottom / (BoxSize.height() + Gap);
}

// Returns box k, first making every missing box up to it, so the list has no holes and index,
// object name and position agree. k must not be negative. The reference points into m_boxes and
// may dangle once a later call appends, so use it before asking for another box. Qt's parent chain
// owns the widgets (window, panel, parts); Box only holds plain pointers and can be copied freely.
KeywordAdBoxes::Box &KeywordAdBoxes::box(int k)
{
    while (m_boxes.size() <= k) {
        const int n = int(m_boxes.size());
        Box made;
        made.panel = new QGroupBox(m_window);
        made.panel->setObjectName(QStringLiteral("KeyAdPanel") + QString::number(n));
        made.panel->setProperty(kWidgetTagProperty, n);
        // Box n stands n * 93 pixels below the origin, so box 2 is 186 pixels down. The position
        // is set once here and does not follow later resizes; only visibility changes then.
        made.panel->setGeometry(QRect(m_origin + QPoint(0, n * (BoxSize.height() + Gap)),
                                      BoxSize));
        // Hidden until fill() has given it an ad. The parts made below are added to a hidden
        // panel, so they appear with its show() and need none of their own.
        made.panel->hide();
        // A body longer than the box ends in "..." after its last whole line.
        made.body = new ElidedLabel(made.panel);
        made.body->setObjectName(QStringLiteral("KeyAdBody") + QString::number(n));
        made.body->setTextFormat(Qt::PlainText);
        made.body->setWordWrap(true);
        made.body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        made.body->setProperty(kWidgetTagProperty, n);
        made.picture = new PictureBox(made.panel);
        made.picture->setObjectName(QStringLiteral("KeyAdPic") + QString::number(n));
        made.picture->setProperty(kWidgetTagProperty, n);
        made.productsLink = makeLink(QStringLiteral("KeyAdProdLink"), QStringLiteral("» Products"),
                                     QStringLiteral("View products"), kInnerLeft, made.panel, n);
        // The website link is aligned to the right edge of the inner width: 6 + 119 - 58 = 67. The
        // products link ends at 6 + 58 = 64, which leaves 3 pixels between the two.
        made.websiteLink = makeLink(QStringLiteral("KeyAdWeblink"), QStringLiteral("» Website"),
                                    QStringLiteral("Go to website"),
                                    kInnerLeft + kInnerWidth - kLinkWidth, made.panel, n);
        // The links carry the ad's id in their tag once filled.
        QLabel *products = made.productsLink;
        QLabel *website = made.websiteLink;
        // The lambdas capture the label pointers, not the local Box, which is gone after this
        // pass. The tag is read when the link is clicked, so one connection made here serves every
        // ad the box shows later.
        connect(products, &QLabel::linkActivated, this, [this, products] {
            OpenKeywordAd(products->property(kWidgetTagProperty).toInt(), 'P');
        });
        connect(website, &QLabel::linkActivated, this, [this, website] {
            OpenKeywordAd(website->property(kWidgetTagProperty).toInt(), 'W');
        });
        m_boxes << made;
    }
    return m_boxes[k];
}

// Puts an ad into a box that may still hold an earlier one. Everything an ad can vary is therefore
// set in both directions: links shown or hidden, hint set or emptied, picture replaced or cleared.
// The ad's texts are tab-separated fields in Windows-1252, decoded before display.
void KeywordAdBoxes::fill(Box &target, const KeywordAd &ad)
{
    const int id = GetTabFieldInt(ad.text, KeywordAdField::Id);
    // A title wider than the box ends in "..." and shows whole in the box's hint.
    const QString title = Win1252Codec::toUnicode(GetTabField(ad.text, KeywordAdField::Title));
    // The 16 pixels are kept free of text at the sides of the caption, so a 131 pixel box leaves
    // 115 for the title. The width is measured before the ampersands are doubled, because the
    // doubled ones are not drawn.
    const QString shown = target.panel->fontMetrics().elidedText(title, Qt::ElideRight,
                                                                 target.panel->width() - 16);
    // A group box takes a single ampersand in its title as the mark of a shortcut key and would
    // not draw it.
    target.panel->setTitle(EscapeAmpersands(shown));
    target.panel->setToolTip(shown == title ? QString() : title);
    // A label shows plain text: its ampersands need no doubling.
    target.body->setText(Win1252Codec::toUnicode(GetTabField(ad.text, KeywordAdField::Body)));
    target.productsLink->setVisible(GetTabFieldFlag(ad.text, KeywordAdField::ProductsLink));
    target.websiteLink->setVisible(GetTabFieldFlag(ad.text, KeywordAdField::WebsiteLink));
    target.productsLink->setProperty(kWidgetTagProperty, id);
    target.websiteLink->setProperty(kWidgetTagProperty, id);

    // A picture that does not decode leaves none, never the previous ad's.
    PictureReader reader(ad.jpeg, PictureReader::Thumbnail);
    // The size is fitted into 119 by 22 with its proportions kept, before decoding, so the reader
    // is asked for the final size. A 238 by 100 picture becomes 52 by 22; a 40 by 10 one is
    // enlarged to 88 by 22.
    const QSize size = reader.claimedSize().scaled(kPictureArea.size(), Qt::KeepAspectRatio);
    const QImage picture = reader.read(size);
    const bool hasPicture = !picture.isNull();
    if (hasPicture) {
        target.picture->setBitmap(picture);
        target.picture->setGeometry(QRect(kPictureArea.topLeft(), size));
        // The body gives up half its height to the picture; the other branch must set the geometry
        // back, or a reused box would keep the small body.
        target.body->setGeometry(kInnerLeft, kBodyTopWithPicture, kInnerWidth,
                                 kBodyHeightWithPicture);
    } else {
        target.picture->clear();
        target.body->setGeometry(kInnerLeft, kBodyTopAlone, kInnerWidth, kBodyHeightAlone);
    }
    target.picture->setVisible(hasPicture);
    target.panel->show();
}

void KeywordAdBoxes::Load(int bottom)
{
    // Ads are optional, so this only checks for a login and does not try to connect. When it
    // returns here the boxes stay as they were.
    if (m_slot < 0 || m_slot >= SessionSlotCount || !listhooks::LoggedIn())
        return;
    const SearchCriteria &criteria = Sessions[m_slot].Criteria;
    // The clamp covers both ends: a bottom of 1200 would fit 12 boxes but asks for 10, and a
    // negative count becomes 0.
    const KeywordAdsRequest request { .categoryId = criteria.CategoryId,
                                      .keywords = CriteriaText(criteria.Keywords),
                                      .boxes = qBound(0, BoxesThatFit(bottom), MaxBoxes) };
    const ServerCall<std::optional<QList<KeywordAd>>> reply = listhooks::KeywordAds(request);
    // A failed call leaves the earlier ads standing. This differs from an answered call without a
    // readable list, which counts as 0 ads below and hides every box.
    if (reply.failed())
        return;
    const std::optional<QList<KeywordAd>> &ads = reply.value;
    const qsizetype shown = ads ? qMin<qsizetype>(ads->size(), MaxBoxes) : 0;
    for (qsizetype k = 0; k < shown; ++k)
        fill(box(int(k)), ads->at(k));
    // With 6 boxes made by an earlier load and 4 ads now, boxes 4 and 5 are hidden here. They stay
    // in the list for the next load.
    for (qsizetype k = shown; k < m_boxes.size(); ++k)
        m_boxes[k].panel->hide();
}

void KeywordAdBoxes::HideAll()
{
    for (const Box &made : std::as_const(m_boxes))
        made.panel->hide();
}

void KeywordAdBoxes::HideOverflow(int bottom)
{
    // Boxes are numbered from 0, so the count that fits is also the first index to hide: with a
    // bottom of 300, boxes 0 to 2 stay and box 3 onwards go. Nothing is shown again when the
    // window grows; that takes a new Load.
    for (qsizetype k = qMax(0, BoxesThatFit(bottom)); k < m_boxes.size(); ++k)
        m_boxes[k].panel->hide();
}

// Supplies the window and slot to the free function of the same name. The leading :: is needed
// because the member hides that function inside the class.
void KeywordAdBoxes::OpenKeywordAd(int adId, char what)
{
    ::OpenKeywordAd(m_window, m_slot, adId, what);
}

// Fetches the advertiser first, as both link kinds need it, then branches on what. Unlike Load
// this answers a click, so it calls EnsureConnected instead of just testing the login.
void OpenKeywordAd(QWidget *owner, int slot, int adId, char what)
{
    if (slot < 0 || slot >= SessionSlotCount || !listhooks::EnsureConnected())
        return;
    const std::optional<AdInfo> info = listhooks::FetchAdInfo(adId).value;
    if (!info) {
        ShowInfoBox(QStringLiteral("Ad Information Not Available"),
                    QStringLiteral("The ad information could not be retrieved right now."), owner);
        return;
    }
    if (what == 'W') {
        OpenUrl(Win1252Codec::toUnicode(info->webAddress), true);
        return;
    }
    if (what != 'P')
        return;
    SessionRec &tab = Sessions[slot];
    // The old criteria are cleared before the supplier is set, so the search is not narrowed by
    // what the tab looked for before. This replaces the user's criteria in that tab even if the
    // search then does not run.
    ClearSearchCriteria(tab.Criteria);
    tab.Criteria.SupplierId = info->supplierNumber;
    tab.CriteriaLine.clear();
    // A search that did not run keeps the old results: they are not the advertiser's.
    if (listhooks::RunSearch(owner, slot) != SearchRunOutcome::Ran || tab.ResultCount < 1)
        return;
    const QByteArray number = QByteArray::number(info->supplierNumber);
    // The history line is tab-separated: a caption, 15 tabs, then the supplier number and a
    // closing tab. Counting from 0, the number lands in field 15 with fields 1 to 14 empty, so the
    // count of tabs must not change.
    AddToSearchHistory("TAVO #" + number + " Advertisement" + QByteArray(15, '\t') + number
                       + '\t');
    ShowMatchList(slot);
}
