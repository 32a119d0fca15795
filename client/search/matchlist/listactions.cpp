// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/listactions.h"

#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "client/base/texthelpers.h"
#include "client/catalog/productrecord.h"
#include "client/search/matchlist/listactionhooks.h"
#include "client/search/matchlist/listrecords.h"
#include "client/services/shellhelpers.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "common/protocol/productrecordfields.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

namespace {

// The limits are inclusive: 100 tagged products pass and 101 are refused. The message in
// AddTaggedToPresentation spells out the 100, so change both together.
constexpr int kPresentationMax = 100;
// 25 tagged products go through without a question, 26 bring it up. Shared by the presentation and
// the project actions.
constexpr int kAskAbove = 25;
// The number 15 is also written out in the message of SendStoreLink.
constexpr int kStoreLinkMax = 15;

// Turns a slot number into its tab, or nullptr when out of range. Each action starts with this
// test, so a bad slot ends the action quietly before Sessions is indexed.
SessionRec *slotTab(int slot)
{
    return slot >= 0 && slot < SessionSlotCount ? &Sessions[slot] : nullptr;
}

// Callers go on only when this returns true.
bool askManyTagged(QWidget *owner, const QString &text)
{
    return Prompts::instance().question(QStringLiteral("Are you sure?"), text, owner,
                                        Prompts::Answer::No);
}

// The tagged products as Project Center items (item number and name, product id), each
// product's record asked for in turn; the ids of the products, each followed by a tab.
struct ProductItems
{
    int count = 0;
    QByteArray items;
    QByteArray ids;
};

// Makes one server request per tagged product, one after the other, so 25 tags mean 25 requests;
// callers therefore check limits and the connection first. Count, items and ids advance together,
// once per product. Products 12 and 345 give a count of 2 and the ids "12", tab, "345", tab.
ProductItems collectProductItems(SessionRec &tab)
{
    ProductItems collected;
    for (const int p : TaggedPositions(tab)) {
        // The entry is used untested: TaggedPositions is relied on to give only positions at which
        // ProductAt finds a product.
        const ProductListEntry *entry = ProductAt(tab, p);
        // Each record replaces the one before in the tab's ProductText, so after the loop the tab
        // holds the last tagged product's record, not the one it held earlier.
        tab.ProductText = listhooks::RequestProductRecord(entry->ProductId).value;
        collected.items += ProductRecord(tab.ProductText).projectItem();
        collected.ids += QByteArray::number(entry->ProductId) + '\t';
        ++collected.count;
    }
    return collected;
}

} // namespace

// The checks run from cheap to costly: tags, limit, the user's consent, the connection, and only
// then a request for each product. A refusal at any step leaves the tab and the clipboard
// untouched.
void AddTaggedToPresentation(QWidget *owner, int slot)
{
    SessionRec *tab = slotTab(slot);
    if (!tab)
        return;
    if (tab->TagCount == 0) {
        ShowInfoBox(QStringLiteral("No products tagged"),
                    QStringLiteral("Please tag products to add to your presentation by checking "
                                   "the tag box next to the appropriate products.  Then click "
                                   "this button to add the tagged products to your "
                                   "presentation."),
                    owner);
        return;
    }
    // Tested before the question below; otherwise a user with 120 tags would first be asked to
    // confirm and then be refused.
    if (tab->TagCount > kPresentationMax) {
        ShowInfoBox(QStringLiteral("Too many items tagged"),
                    QStringLiteral("You can add a maximum of 100 items to the product clipboard "
                                   "at one time.  Please only tag the items that you "
                                   "specifically want to use and then add only those items to "
                                   "the presentation."),
                    owner);
        return;
    }
    if (tab->TagCount > kAskAbove
        && !askManyTagged(owner, QStringLiteral("You have ") + QString::number(tab->TagCount)
                              + QStringLiteral(" items tagged right now.  Are you sure you want "
                                               "to add all of these items to your "
                                               "presentation?")))
        return;
    // Comes after the question, so that a user who says no does not wait for a connection.
    if (!listhooks::EnsureConnected())
        return;

    const ProductItems collected = collectProductItems(*tab);
    SaveForPresentation(
        collected.count, collected.items, collected.ids,
        QStringLiteral("The tagged items have been saved to the product clipboard.  To add the "
                       "items to a presentation, open the presentation and choose to add a new "
                       "item from the Project Center's product clipboard.  Then select the item "
                       "from the list.")
            + QStringLiteral("\r\n\n")
            + QStringLiteral("You may also paste the tagged items into a presentation now.  Then "
                             "you can minimize the presentation to find additional items.  Do "
                             "you want to go ahead and paste the tagged items into the current "
                             "presentation (or a new one if you do not have one open)?"));
}

// Works in two stages: the items are saved to the product clipboard, then the ids may be pasted
// into a presentation at once. Declining the second stage does not undo the first.
void SaveForPresentation(int count, const QByteArray &items, const QByteArray &ids,
                         const QString &message)
{
    // Without a successful save the message, which says the items have been saved, must not
    // appear.
    if (!SaveToProjectCenter(ProjectItemType::Product, count, items, QString(),
                             ProjectFolder::ProductClipboard))
        return;
    // Hidden with No as the last answer: the products stay on the clipboard only.
    if (Settings.HideAddToPresMsg && !Settings.AddToPresNow)
        return;
    const bool now = ShowHideableMessage(QStringLiteral("Saved for Presentation Publisher"),
                                         message, Settings.HideAddToPresMsg, true);
    // The answer is kept because the test above reads it the next time: once the message is
    // hidden, a stored No ends the function before the message call.
    Settings.AddToPresNow = now;
    if (now)
        AddToPresentation(ids);
}

// Follows the steps of AddTaggedToPresentation but has no upper limit: 150 tagged products are
// refused there, while here they go through once the question is answered with yes. The user picks
// the folder, and no presentation is involved.
void SaveTaggedToProject(QWidget *owner, int slot)
{
    SessionRec *tab = slotTab(slot);
    if (!tab)
        return;
    if (tab->TagCount == 0) {
        ShowInfoBox(QStringLiteral("No products tagged"),
                    QStringLiteral("Please tag products to save to a project by checking the "
                                   "tag box next to the appropriate products.  Then click this "
                                   "button to add the tagged products to your project."),
                    owner);
        return;
    }
    if (tab->TagCount > kAskAbove
        && !askManyTagged(owner, QStringLiteral("You have ") + QString::number(tab->TagCount)
                              + QStringLiteral(" products tagged right now.  Are you sure you "
                                               "want to save all of these products to the "
                                               "Project Center?")))
        return;
    if (!listhooks::EnsureConnected())
        return;
    const ProductItems collected = collectProductItems(*tab);
    SaveToProjectCenter(ProjectItemType::Product, collected.count, collected.items, QString(),
                        ProjectFolder::ChooseFolder);
}

void SaveSearchToProject(QWidget *, int slot)
{
    SessionRec *tab = slotTab(slot);
    // The button is enabled only for a search with a criteria line.
    if (!tab || tab->CriteriaLine.isEmpty())
        return;
    // The item is two fields, each closed by a tab: the first field of the criteria line as its
    // name, then the whole line. The line's own tabs have to be replaced, or they would split it
    // into further fields. A line of "Mugs", tab, "red" gives "Mugs", tab, "Mugs~red", tab.
    const QByteArray item
        = GetTabField(tab->CriteriaLine, 0) + '\t' + TabsToTildes(tab->CriteriaLine) + '\t';
    SaveToProjectCenter(ProjectItemType::Search, 1, item, QString(), ProjectFolder::ChooseFolder);
}

// Needs only the product ids, which the list entries already hold, so no product records are
// requested and ProductText is left alone. One request covers all the products.
void SendStoreLink(QWidget *owner, int slot)
{
    SessionRec *tab = slotTab(slot);
    if (!tab)
        return;
    if (tab->TagCount == 0) {
        ShowInfoBox(QStringLiteral("No products tagged"),
                    QStringLiteral("Please tag products to be included in the email link by "
                                   "checking the tag box next to the appropriate products."),
                    owner);
        return;
    }
    // A firm limit with no question: 15 products pass, 16 are refused before any id is collected.
    if (tab->TagCount > kStoreLinkMax) {
        ShowInfoBox(QStringLiteral("Too many products tagged"),
                    QStringLiteral("You currently have ") + QString::number(tab->TagCount)
                        + QStringLiteral(" items tagged.  The Vendlane Link email feature "
                                         "supports a maximum of 15 products being sent at once "
                                         "due to URL length restrictions in web browsers.  "
                                         "Please either untag some of your items are email the "
                                         "information using one of the other available "
                                         "methods."),
                    owner);
        return;
    }
    QList<qint32> ids;
    // The ids keep the order in which TaggedPositions gives the products.
    for (const int p : TaggedPositions(*tab))
        ids << ProductAt(*tab, p)->ProductId;
    if (!listhooks::EnsureConnected())
        return;
    const ServerCall<QByteArray> reply = listhooks::StoreLink(ids);
    // An empty reply names no product (the request failed, and the connection said so).
    if (!reply.answered())
        return;
    // The reply's bytes are Windows-1252 and are decoded before they go into the email.
    EmailStoreLink(QStringLiteral("Promotional Products"), Win1252Codec::toUnicode(reply.value));
}
