// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Item tools, the small handlers of the layout and the preferences.
#include "client/presentations/document/presentationfile.h"
#include "client/presentations/publisher/frmpres.h"
#include "client/presentations/publisher/items/presitempage.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/presentations/publisher/pressplitterrules.h"
#include "client/presentations/publisher/pricing/prespricingtab.h"
#include "client/presentations/publisher/tools/presitemsort.h"
#include "client/presentations/publisher/tools/presoptionsdialog.h"
#include "client/session/maincommandbinder.h"
#include "client/session/neighbourservices.h"
#include "common/pricetext.h"
#include "common/protocol/projectitems.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidgetItem>

namespace {

// The publisher's topics in the client's help: its items, publishing, and the rest.
constexpr int kItemsHelpContext = 7;
constexpr int kPublishHelpContext = 26;
constexpr int kHelpContext = 20;

// Calls pressed when the watched widget (the splitter's handle) takes a mouse press: a drag
// starts from the tree's width at that moment.
class PressWatcher : public QObject
{
public:
    PressWatcher(QObject *watched, std::function<void()> pressed)
        : QObject(watched)
        , m_pressed(std::move(pressed))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_pressed();
        return false;
    }

private:
    std::function<void()> m_pressed;
};

} // namespace

void TfrmPres::connectTools()
{
    showPresOptions = [this](SettingsStore &store) {
        TfrmPresOptions dialog(store, *m_context.prompts, this);
        dialog.exec();
    };
    connect(m_itemPage, &PresItemPage::updatePricingRequested, this,
            [this] { UpdatePricingClick(); });
    if (auto *splitter = findChild<QSplitter *>(QStringLiteral("Splitter1"))) {
        connect(splitter, &QSplitter::splitterMoved, this, [this] {
            if (splitterScreenWidth) {
                Splitter1Moved(splitterScreenWidth());
                return;
            }
            const QScreen *screen = this->screen();
            Splitter1Moved(screen ? screen->availableGeometry().width() : 1024);
        });
        new PressWatcher(splitter->handle(1), [this, splitter] {
            m_navWidthBeforeMove = splitter->sizes().value(0);
            m_navWidthAccepted = m_navWidthBeforeMove;
            m_windowWidthBeforeMove = width();
        });
    }
}

void TfrmPres::ToolsSortPriceAscendingExecute()
{
    SortItemsByPrice(false);
}

void TfrmPres::ToolsSortPriceDescendingExecute()
{
    SortItemsByPrice(true);
}

void TfrmPres::SortItemsByPrice(bool descending)
{
    const int n = itemCount();
    if (n < 2)
        return;
    const bool itemShown = m_shownId >= 0;
    writeShownItem();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QTreeWidgetItem *selected = m_nav->currentItem();

    // Each file read once for its key.
    QList<std::optional<double>> keys;
    keys.reserve(n);
    for (const int id : m_items.files().itemIds())
        keys << PriceSortKey(m_items.files()
                                 .ReadItemFile(id, kCurrentItemLayout, m_document,
                                               m_context.preferences.PrintAllColsDefault)
                                 .item.Prc[0]);

    // The nodes follow the order; nothing is shown while they move.
    const bool wasActive = m_navActive;
    m_navActive = false;
    m_items.arrange(PriceSortOrder(keys, descending));
    m_nav->setCurrentItem(selected);
    m_navActive = wasActive;

    QGuiApplication::restoreOverrideCursor();
    if (itemShown)
        ShowItem(currentItem());
    SetSaved(false);
}

void TfrmPres::UpdatePricingClick()
{
    if (m_shownId < 0)
        return;
    if (!m_context.prompts->question(
            QStringLiteral("Are you sure?"),
            QStringLiteral("This process will update the item's pricing to the latest pricing "
                           "available on TAVO Zidede.  Please note that the Price Shown will not "
                           "be changed.  Are you sure you want to verify and update the "
                           "pricing?"),
            this))
        return;
    // The import fills the grid lowest quantity first: a grid shown highest first is turned
    // back before.
    const PriceDecimal qty1 = LeadingNumberDecimal(QString::fromLatin1(m_item.Qty[0]));
    const PriceDecimal qty2 = LeadingNumberDecimal(QString::fromLatin1(m_item.Qty[1]));
    if (qty2 > PriceDecimal() && qty2 < qty1)
        m_itemPage->pricingTab()->ReverseGridBtnClick();
    ImportProduct(m_item.ProdID.trimmed().toInt(), true, false);
}

void TfrmPres::SaveToPCBtnClick()
{
    // The item files are being replaced while an open runs.
    if (holdWhileOpening(QStringLiteral("save the item to the Project Center"),
                         [this] { SaveToPCBtnClick(); }))
        return;
    if (m_shownId < 0)
        return;
    writeShownItem();
    // No folder: the user picks one.
    SaveToProjectCenter(ProjectItemType::PresProduct, 1,
                        m_item.ItemNameFld + '\t' + QByteArray::number(kPresFileVersion) + '\t',
                        m_items.files().ItemFileName(m_shownId),
                        ProjectFolder::ChooseFolder);
}

void TfrmPres::Splitter1Moved(int screenWidth)
{
    auto *splitter = findChild<QSplitter *>(QStringLiteral("Splitter1"));
    if (!splitter)
        return;
    const QList<int> sizes = splitter->sizes();
    const int navWidth = sizes.value(0);
    if (!NavWidthAccepted(navWidth, m_navWidthBeforeMove, m_windowWidthBeforeMove, screenWidth)) {
        splitter->setSizes({ m_navWidthAccepted, navWidth + sizes.value(1) - m_navWidthAccepted });
        return;
    }
    m_navWidthAccepted = navWidth;
    // Measured from the drag's start, not step by step: halving each small step would lose
    // its odd pixel, and a slow drag would squeeze the pages. The pages take the window's
    // change (the tree does not stretch), so they lose only half of what the tree gained.
    const int wanted = m_windowWidthBeforeMove + WindowWidening(navWidth, m_navWidthBeforeMove);
    if (wanted != width())
        resize(wanted, height());
}

void TfrmPres::PresOptionsExecute()
{
    SettingsStore store;
    const FeatureCheck check = m_context.featureCheck
        ? m_context.featureCheck
        : FeatureCheck([](int, bool) { return true; });
    m_context.preferences = ::PresOptionsExecute(store, m_context.preferences, check,
                                                 [&] { showPresOptions(store); });
    m_itemPage->pricingTab()->ShowPriceView();
}

void TfrmPres::setHelpTopic(int rootNode)
{
    // The help action's data is its tag: 1 the items, 2 publishing, 0 the publisher.
    if (QAction *help = action(QStringLiteral("HelpBtn")))
        help->setData(rootNode == ItemsNode ? 1 : rootNode == PublishNode ? 2 : 0);
}

void TfrmPres::HelpBtnClick()
{
    const QAction *help = action(QStringLiteral("HelpBtn"));
    switch (help ? help->data().toInt() : 0) {
    case 1:
        ShowHelp(kItemsHelpContext);
        break;
    case 2:
        ShowHelp(kPublishHelpContext);
        break;
    default:
        ShowHelp(kHelpContext);
        break;
    }
}
