// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/prdlsttagger.h"

#include "client/base/messageboxes.h"
#include "client/search/matchlist/frmprdlst.h"
#include "client/search/sort/listtags.h"
#include "client/search/matchlist/matchlisthooks.h"
#include "client/search/matchlist/listrecords.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "platform/prompts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>

// Carries out tagging in the match list and switches the view that shows only tagged products. The
// tags and their count live in the window's SessionRec; the methods here change them through the
// tag functions, then bring the count, the links and the cells' boxes in line.
// ShowTaggedOnlyClick() goes furthest: it filters the list, returns to the top and reloads the
// page, and TagSelectedSuppliers() ends in it. Changing a tag does not filter again by itself, but
// tagsChanged() enables the button with which the user can do so.
void PrdLstTagger::tagsChanged()
{
    UpdateTagCount();
    if (m_list.ViewTaggedOnlyBtn)
        m_list.ViewTaggedOnlyBtn->setEnabled(true);
}

// Leaves the boxes on the cells as they are; a caller whose product is on the page has to refresh
// them.
void PrdLstTagger::ToggleTag(int position)
{
    ToggleListTag(m_list.rec(), position);
    tagsChanged();
}

void PrdLstTagger::TagMouseUp(int cell, bool shift)
{
    // A negative top index means that no page is shown, so there is no product to tag.
    if (m_list.TopIndex() < 0)
        return;
    // Cells and the top index count from 0, ClickListTag() from 1: with top index 12, cell 3 is q0
    // = 15 and position 16.
    const int q0 = m_list.TopIndex() + cell;
    ClickListTag(m_list.rec(), q0 + 1, shift);
    tagsChanged();
    // The box checked itself; the boxes follow the tags, those of a Shift range too.
    m_list.RefreshCellMarks(m_list.TopIndex());
    m_list.focusScroll();
}

// With 5 of 20 tagged both links show, with 0 of 20 only Tag All, with 20 of 20 only Clear Tags,
// and with an empty list neither.
void PrdLstTagger::UpdateTagCount()
{
    const SessionRec &r = m_list.rec();
    m_list.TagCntLabel->setText(TagCountText(r.TagCount));
    m_list.TagAll->setVisible(r.TagCount < r.ShownCount);
    m_list.ClearTags->setVisible(r.TagCount > 0);
}

// Pass false for ask where the user has already agreed. The default answer is No, so a hasty Enter
// keeps the tags.
void PrdLstTagger::ClearAllTags(bool ask)
{
    if (ask
        && !Prompts::instance().question(
            QStringLiteral("Clear all tags?"),
            QStringLiteral("Are you sure you want to clear all of your tags?"), &m_list,
            Prompts::Answer::No))
        return;
    ClearShownTags(m_list.rec());
    // Not tagsChanged(): clearing leaves the tagged-only button as it is.
    UpdateTagCount();
    m_list.RefreshCellMarks(m_list.TopIndex());
}

void PrdLstTagger::TagAllClick()
{
    TagAllShown(m_list.rec());
    tagsChanged();
    m_list.RefreshCellMarks(m_list.TopIndex());
}

// Returns false only when the user cancels, and then nothing has changed. Yes clears the old tags
// first, No adds to them. True does not promise any tags: ShowTaggedOnlyClick() may still report
// that there are none.
bool PrdLstTagger::TagSelectedSuppliers()
{
    if (m_list.rec().TagCount > 0) {
        const QString caption = QStringLiteral("Clear all tags?");
        const QString text = QStringLiteral(
            "Do you want to clear the products that you currently have tagged before tagging the "
            "selected suppliers' products?");
        MatchListHooks::Answer answer;
        // A hook, if set, answers in place of the message box.
        if (const auto &ask = matchListHooks().askYesNoCancel) {
            answer = ask(&m_list, caption, text);
        } else {
            QMessageBox box(QMessageBox::Question, caption, text,
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &m_list);
            box.setDefaultButton(QMessageBox::No);
            const int chosen = box.exec();
            // Whatever is neither Yes nor No counts as Cancel, also closing the box with Escape.
            answer = chosen == QMessageBox::Yes ? MatchListHooks::Answer::Yes
                : chosen == QMessageBox::No     ? MatchListHooks::Answer::No
                                                : MatchListHooks::Answer::Cancel;
        }
        if (answer == MatchListHooks::Answer::Cancel)
            return false;
        if (answer == MatchListHooks::Answer::Yes)
            ClearAllTags(false);
    }
    TagSelectedSupplierProducts(m_list.rec());
    UpdateTagCount();
    ShowTaggedOnlyClick(true);
    return true;
}

void PrdLstTagger::ShowTaggedOnlyClick(bool on)
{
    SessionRec &r = m_list.rec();
    m_list.TaggedOnly = on;
    // Without tags the filtered list would be empty, so the flag is taken back and the list stays
    // as it was.
    if (on && r.TagCount == 0) {
        ShowInfoBox(QStringLiteral("No products tagged"),
                    QStringLiteral("Please tag at least one product before filtering your view to "
                                   "show only the tagged products."),
                    &m_list);
        m_list.TaggedOnly = false;
        return;
    }
    // Must come first: the label below reads the ShownCount that the filter leaves, and the scroll
    // range and page are set up for the filtered list.
    ApplyTaggedOnly(r, on);
    // The two buttons are optional and always get opposite states here.
    if (m_list.ViewAllBtn)
        m_list.ViewAllBtn->setEnabled(on);
    if (m_list.ViewTaggedOnlyBtn)
        m_list.ViewTaggedOnlyBtn->setEnabled(!on);
    m_list.FilterLabel->setText(QStringLiteral("Showing: ") + QString::number(r.ShownCount));
    m_list.FilterLabel->setVisible(on);
    m_list.ScrollLock = true;
    m_list.ActiveScroll->setValue(0);
    m_list.ScrollLock = false;
    m_list.SetScrollRange(0);
    m_list.InvalidatePage();
    m_list.LoadPage(0);
    UpdateTagCount();
    // With the product detail open, it is brought up to date and the focus is not moved to the
    // list.
    if (IsProductDetailShown(m_list.slot())) {
        // The position stays; the product there may be another one now.
        ShowCurrentProduct(m_list.slot(), ListedProductAt(r, r.CurrentResult));
        return;
    }
    m_list.focusScroll();
}
