// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/prdlstcontrols.h"

#include "client/search/matchlist/keywordads.h"
#include "client/search/matchlist/prdlstheaders.h"
#include "client/widgets/picturebox.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

// Creates the widgets of the match list window in one pass and keeps their pointers in the
// members; connecting signals and laying out the large parts is left to the window. Small helpers
// make the arrow pictures, the plain labels, the link-like labels and the buttons, and build()
// calls them from top to bottom. The order matters where one control is the parent of the next:
// BottomInfoPanel, ZoomPanel and KeywordAdColumn must exist before what stands in them. The
// members have no initial value, so none may be read before build() has run, nor after the form is
// gone, since the form owns them.
QPixmap arrowPixmap(bool up)
{
    QPixmap picture(12, 12);
    // A new QPixmap has undefined pixels. The transparent fill also lets the panel show around the
    // triangle.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x30, 0x30, 0x30));
    // Both triangles stay a pixel inside the 12 by 12 square, which leaves room for the smoothed
    // edges. Up has its tip at (6, 1), down at (6, 11).
    const QPolygonF triangle = up ? QPolygonF({ QPointF(6, 1), QPointF(11, 10), QPointF(1, 10) })
                                  : QPolygonF({ QPointF(1, 2), QPointF(11, 2), QPointF(6, 11) });
    painter.drawPolygon(triangle);
    return picture;
}

QLabel *infoLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // QLabel would otherwise guess the format, and a text that looks like markup would be rendered
    // instead of shown as typed. The setting also holds for texts set later.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Only the look of a link: hand cursor, blue and underlined. QLabel has no clicked signal, so
// whoever uses the label must catch the mouse itself.
QLabel *linkLabel(const QString &text, const char *name, QWidget *parent)
{
    QLabel *label = infoLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setCursor(Qt::PointingHandCursor);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(p);
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    return label;
}

// An empty hint gives no tooltip. No layout manages the button, so its size is set here: a caption
// that needs 140 pixels gets 140, one that needs 90 gets the designed 113.
QPushButton *button(const QString &caption, const char *name, const QString &hint, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    // The designed width, or wider where the caption needs it in the user's font.
    b->resize(std::max(PrdLstControls::ButtonWidth, b->sizeHint().width()),
              PrdLstControls::ButtonHeight);
    return b;
}

} // namespace

// Meant to run once per form: a second call would overwrite the pointers while the first set
// stayed alive under the form. The slot is only handed on to the keyword ads.
void PrdLstControls::build(QWidget *form, int slot)
{
    Headers = new PrdLstHeaders(form);
    ProdListPanel = new QLabel(form);
    ProdListPanel->setObjectName(QStringLiteral("ProdListPanel"));
    ProdListPanel->setAlignment(Qt::AlignCenter);
    // Without tracking, Qt sends mouse moves only while a button is held down.
    ProdListPanel->setMouseTracking(true);

    VertScroll = new QScrollBar(Qt::Vertical, form);
    VertScroll->setObjectName(QStringLiteral("VertScroll"));
    VertScroll->hide();
    HorizScroll = new QScrollBar(Qt::Horizontal, form);
    HorizScroll->setObjectName(QStringLiteral("HorizScroll"));
    HorizScroll->hide();

    AdPic = new PictureBox(form);
    AdPic->setObjectName(QStringLiteral("AdPic"));
    AdPic->resize(450, 50);
    AdPic->setProportional(true);
    AdPic->setToolTip(QStringLiteral("Click here for more information"));
    AdPic->setMouseTracking(true);
    AdPic->hide();

    BottomInfoPanel = new QFrame(form);
    BottomInfoPanel->setObjectName(QStringLiteral("BottomInfoPanel"));
    BottomInfoPanel->setMouseTracking(true);
    infoLabel(QStringLiteral("Products:"), BottomInfoPanel)->move(0, 2);
    ProdsFoundLbl = infoLabel(QString(), BottomInfoPanel);
    ProdsFoundLbl->setObjectName(QStringLiteral("ProdsFoundLbl"));
    // The label starts empty, so it gets a fixed place instead of a size taken from its text; a
    // number wider than 80 pixels would be cut off.
    ProdsFoundLbl->setGeometry(70, 2, 80, 16);
    infoLabel(QStringLiteral("Sorted By:"), BottomInfoPanel)->move(0, 20);
    SortOrderLbl = infoLabel(QString(), BottomInfoPanel);
    SortOrderLbl->setObjectName(QStringLiteral("SortOrderLbl"));
    SortOrderLbl->setGeometry(70, 20, 212, 16);
    SortAscendPic = infoLabel(QString(), BottomInfoPanel);
    SortAscendPic->setObjectName(QStringLiteral("SortAscendPic"));
    SortAscendPic->setPixmap(arrowPixmap(true));
    SortAscendPic->setGeometry(286, 22, 12, 12);
    SortAscendPic->setCursor(Qt::PointingHandCursor);
    SortDescendPic = infoLabel(QString(), BottomInfoPanel);
    SortDescendPic->setObjectName(QStringLiteral("SortDescendPic"));
    SortDescendPic->setPixmap(arrowPixmap(false));
    // The same place as SortAscendPic, so at most one of the two may be visible.
    // PrdLstSorter::showSortArrows() chooses by the sort direction.
    SortDescendPic->setGeometry(286, 22, 12, 12);
    SortDescendPic->setCursor(Qt::PointingHandCursor);
    SortAscendPic->hide();
    SortDescendPic->hide();
    FilterLabel = infoLabel(QString(), BottomInfoPanel);
    FilterLabel->setObjectName(QStringLiteral("FilterLabel"));
    // Starts where ProdsFoundLbl ends, at 70 + 80 = 150.
    FilterLabel->setGeometry(150, 2, 130, 16);
    FilterLabel->hide();
    TagCntLabel = infoLabel(QStringLiteral("(0 Tagged)"), BottomInfoPanel);
    TagCntLabel->setObjectName(QStringLiteral("TagCntLabel"));
    TagCntLabel->setGeometry(0, 38, 110, 16);
    TagAll = linkLabel(QStringLiteral("Tag All"), "TagAll", BottomInfoPanel);
    TagAll->move(112, 38);
    ClearTags = linkLabel(QStringLiteral("Clear Tags"), "ClearTags", BottomInfoPanel);
    ClearTags->move(170, 38);

    // The ampersands set the Alt keys, which must differ within the window: L, C, N, V and S for
    // the five captioned buttons.
    SuppBtn = button(QStringLiteral("Supplier &List"), "SuppBtn",
                     QStringLiteral("View matching suppliers"), form);
    CompareBtn = button(QStringLiteral("&Compare"), "CompareBtn",
                        QStringLiteral("Compare tagged products"), form);
    PresBtn = button(QStringLiteral("Add to Prese&ntation"), "PresBtn", QString(), form);
    SaveToProjectBtn = button(QStringLiteral("Sa&ve Products"), "SaveToProjectBtn", QString(), form);
    SaveSearchBtn = button(QStringLiteral("&Save Search"), "SaveSearchBtn", QString(), form);
    PrevSuppBtn = button(QStringLiteral("<<"), "PrevSuppBtn",
                         QStringLiteral("Skip to the previous supplier"), form);
    NextSuppBtn = button(QStringLiteral(">>"), "NextSuppBtn",
                         QStringLiteral("Skip to the next supplier"), form);
    // button() has made these at least ButtonWidth wide, so the narrow size must be set
    // afterwards.
    PrevSuppBtn->resize(SkipWidth, ButtonHeight);
    NextSuppBtn->resize(SkipWidth, ButtonHeight);
    PrevSuppBtn->hide();
    NextSuppBtn->hide();

    ZoomPanel = new QFrame(form);
    ZoomPanel->setObjectName(QStringLiteral("ZoomPanel"));
    ZoomPanel->setFrameShape(QFrame::Box);
    // A child widget paints no background of its own by default; without this the list would show
    // through around the picture.
    ZoomPanel->setAutoFillBackground(true);
    ZoomPanel->hide();
    ZoomPic = new PictureBox(ZoomPanel);
    ZoomPic->setObjectName(QStringLiteral("ZoomPic"));
    ZoomPic->setCursor(Qt::PointingHandCursor);

    KeywordAdColumn = new QWidget(form);
    KeywordAdColumn->setObjectName(QStringLiteral("KeywordAdColumn"));
    KeywordAds = new KeywordAdBoxes(KeywordAdColumn, QPoint(0, 0), slot);

    // None of the timers is started here. Each fires once per start, and starting a running one
    // begins its interval anew: WheelTimer started at 0 and again at 100 ms fires at 250 ms.
    OnShowTimer = new QTimer(form);
    OnShowTimer->setSingleShot(true);
    OnShowTimer->setInterval(1);
    ReloadListTimer = new QTimer(form);
    ReloadListTimer->setSingleShot(true);
    ReloadListTimer->setInterval(500);
    WheelTimer = new QTimer(form);
    WheelTimer->setSingleShot(true);
    WheelTimer->setInterval(150);
}
