// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Spelling over the presentation's texts.
#include "client/presentations/publisher/frmpres.h"

#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/publisher/items/presitempage.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/presentations/publisher/tools/presspelldialog.h"
#include "client/presentations/publisher/tools/presspellhighlighter.h"
#include "client/presentations/publisher/tools/presspellingoptions.h"
#include "client/widgets/delayedprogress.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QAbstractScrollArea>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// Checks the presentation's texts in two ways that share one speller: a run that walks the window
// field by field and asks about words, and live highlighters on the multi-line fields. A new
// speller or new options rebuild the highlighters. The run drives the navigation tree and passes
// its fields through SpellCheckField, where m_spellCancelled carries a cancel from one field to
// the next and on to the publishing question.
const QString kSpellCaption = QStringLiteral("Spell Check");

// The item page's texts in the order of a run, each with the tab that shows it.
struct ItemSpellField
{
    // Both are widget object names for fieldOf, so they must match the names on the item page
    // exactly.
    const char *tab;
    const char *field;
};
// Rows of one tab stand together, so the run turns to each tab once per item. attachLiveSpelling
// reads the same table, where the order does not matter.
constexpr ItemSpellField kItemFields[] = {
    { "MainTab", "ItemNameFld" }, { "MainTab", "Desc" },
    { "AddChgTab", "PriceIncludes" }, { "AddChgTab", "ExtraCharges" },
    { "ColorsTab", "ColorInfo" }, { "ColorsTab", "ImprintInfo" },
    { "AddInfoTab", "Packaging" }, { "AddInfoTab", "Additional" },
    { "NotesTab", "Notes" },
};

// Searches all levels below the page and gives null when no widget has the name; both the live
// spelling and SpellCheckField pass over a null field.
QWidget *fieldOf(const QWidget *page, const char *name)
{
    return page->findChild<QWidget *>(QString::fromLatin1(name));
}

} // namespace

void TfrmPres::startSpelling()
{
    // Overwrites whatever askSpelling held, so a replacement for the dialog has to be set after
    // startSpelling.
    askSpelling = [this](const PresSpellQuestion &question) {
        return AskPresSpelling(question, this);
    };
    setSpeller(CreatePresSpeller(PresDictionaryPath(), PresUserWordListPath()));
}

void TfrmPres::setSpeller(PresSpellerLoad load)
{
    m_speller = std::move(load.speller);
    // Kept, not shown: it waits for the first run that has an open document and a speller.
    m_spellerMessage = load.message;
    attachLiveSpelling();
}

void TfrmPres::applySpellingOptions(const spelling::SpellingOptions &options)
{
    if (!m_speller)
        return;
    m_speller->setOptions(options);
    // LiveSpelling may have been switched either way, so the highlighters are made anew.
    attachLiveSpelling();
}

void TfrmPres::attachLiveSpelling()
{
    qDeleteAll(m_liveSpelling);
    // qDeleteAll leaves the pointers in the list; without the clear the next call would delete
    // them again.
    m_liveSpelling.clear();
    if (!m_speller || !m_speller->options().LiveSpelling)
        return;
    // The multi-line texts; the one-line name and "price includes" are checked by the run only.
    QList<QWidget *> fields { fieldOf(m_introPage, "Intro"), fieldOf(m_closingPage, "Closing"),
                              fieldOf(m_headerPage, "HeaderFirst"),
                              fieldOf(m_headerPage, "HeaderAddtl"),
                              fieldOf(m_footerPage, "FooterFirst"),
                              fieldOf(m_footerPage, "FooterAddtl"),
                              fieldOf(m_notesPage, "PresNotes") };
    for (const ItemSpellField &item : kItemFields)
        fields << fieldOf(m_itemPage, item.field);
    for (QWidget *field : std::as_const(fields)) {
        // The cast gives null for a missing field as well as for a one-line one, so both drop out
        // here.
        if (!qobject_cast<QAbstractScrollArea *>(field))
            continue;
        auto *live = new PresLiveSpelling(field, m_speller);
        // The list is walked when the signal comes, so highlighters added later in this loop are
        // reached too.
        connect(live, &PresLiveSpelling::wordsAccepted, this, [this] {
            for (PresLiveSpelling *each : std::as_const(m_liveSpelling))
                each->rehighlight();
        });
        m_liveSpelling << live;
    }
}

void TfrmPres::ToolsSpellCheckExecute()
{
    if (holdWhileOpening(QStringLiteral("spell check"), [this] { ToolsSpellCheckExecute(); }))
        return;
    SpellCheckPresentation(true);
}

void TfrmPres::ToolsSpellingOptsExecute()
{
    SettingsStore store;
    if (const std::optional<spelling::SpellingOptions> options = EditSpellingOptions(this, store))
        applySpellingOptions(*options);
}

// A manual run reports a missing dictionary and its own completion; the run before publishing
// stays silent on both.
void TfrmPres::SpellCheckPresentation(bool manual)
{
    if (!m_documentOpen)
        return;
    if (!m_speller) {
        // The flag is otherwise reset by the First field, which is not reached here, so an older
        // cancel is dropped by hand.
        m_spellCancelled = false;
        if (manual)
            m_context.prompts->message(
                Prompts::Icon::Information, kSpellCaption,
                QStringLiteral("The spelling cannot be checked: no spelling dictionary is "
                               "installed."),
                this);
        return;
    }
    if (!m_spellerMessage.isEmpty()) {
        m_context.prompts->message(Prompts::Icon::Warning, kSpellCaption, m_spellerMessage, this);
        // Cleared so that the warning appears once per loaded speller.
        m_spellerMessage.clear();
    }

    QTreeWidgetItem *const remembered = m_nav->currentItem();
    const auto showRoot = [this](int root) { m_nav->setCurrentItem(m_nav->topLevelItem(root)); };
    const auto check = [this](const QWidget *page, const char *name) {
        return SpellCheckField(fieldOf(page, name), SpellFieldPosition::Middle);
    };
    // A lambda, so that its early returns end only the walk and the restoring steps below still
    // run.
    const auto run = [&] {
        showRoot(IntroNode);
        SpellCheckField(fieldOf(m_introPage, "Intro"), SpellFieldPosition::First);
        auto *pager = m_itemPage->findChild<QTabWidget *>(QStringLiteral("ProdPage"));
        // Hundreds of items take seconds to walk: the window says how far, and its Cancel is
        // the spell check's.
        DelayedProgress progress(kSpellCaption, this);
        for (int index = 0; index < itemCount(); ++index) {
            if (!progress.step(QStringLiteral("Checking item %1 of %2")
                                   .arg(index + 1)
                                   .arg(itemCount()),
                               index, itemCount())) {
                // No field saw this cancel, so the flag is set here for spellCheckBeforePublishing
                // to find.
                m_spellCancelled = true;
                return;
            }
            // The items share one page, so the node must be current before the fields are read.
            m_nav->setCurrentItem(itemNode(index));
            for (const ItemSpellField &item : kItemFields) {
                pager->setCurrentWidget(fieldOf(m_itemPage, item.tab));
                // A cancel is noticed one field later: cancelled in "Desc", that call still
                // returns true, and the call for "PriceIncludes" returns false and ends the run.
                if (!check(m_itemPage, item.field))
                    return;
            }
        }
        showRoot(ClosingNode);
        if (!check(m_closingPage, "Closing"))
            return;
        showRoot(HeaderNode);
        if (!check(m_headerPage, "HeaderFirst") || !check(m_headerPage, "HeaderAddtl"))
            return;
        showRoot(FooterNode);
        if (!check(m_footerPage, "FooterFirst") || !check(m_footerPage, "FooterAddtl"))
            return;
        showRoot(NotesNode);
        // Last brings the completion message, so a run before publishing passes Middle instead.
        SpellCheckField(fieldOf(m_notesPage, "PresNotes"),
                        manual ? SpellFieldPosition::Last : SpellFieldPosition::Middle);
    };
    // Each item is shown in turn; its picture is decoded only where the run stops to ask.
    m_itemPage->deferPictures(true);
    run();
    // The selection goes back while pictures are still deferred; afterwards one picture is shown,
    // and only if the item page is in view.
    m_nav->setCurrentItem(remembered);
    m_itemPage->deferPictures(false);
    if (m_pages->currentWidget() == m_itemPage)
        m_itemPage->showDeferredPicture();
    // Words accepted in the dialog lose their underlining everywhere.
    for (PresLiveSpelling *live : std::as_const(m_liveSpelling))
        live->rehighlight();
}

// False means that an earlier field was cancelled, not this one.
bool TfrmPres::SpellCheckField(QWidget *edit, SpellFieldPosition position)
{
    // A cancel stops the run before the next field; a new run starts afresh.
    if (position == SpellFieldPosition::First)
        m_spellCancelled = false;
    else if (m_spellCancelled)
        return false;
    if (!edit || !m_speller)
        return true;
    PresSpellField field(edit);
    // The check may move the caret, so it is put back on both ways out.
    const int caret = field.caret();
    const PresSpellAsk ask = [this](const PresSpellQuestion &question) {
        if (m_pages->currentWidget() == m_itemPage)
            m_itemPage->showDeferredPicture();
        return askSpelling(question);
    };
    if (!CheckFieldSpelling(field, *m_speller, m_spellChangeAll, ask)) {
        m_spellCancelled = true;
        field.setCaret(caret);
        return true;
    }
    field.setCaret(caret);
    if (position == SpellFieldPosition::Last)
        m_context.prompts->message(Prompts::Icon::Information, kSpellCaption,
                                   QStringLiteral("The spelling check is complete."), this);
    return true;
}

// True lets the publishing go on.
bool TfrmPres::spellCheckBeforePublishing()
{
    // Without a dictionary there is nothing to check and nothing to ask.
    if (!m_context.preferences.SpellCheckOnPublish || !m_speller)
        return true;
    SpellCheckPresentation(false);
    // The question comes up only after a cancel; a finished check returns true without asking.
    return !m_spellCancelled
        || m_context.prompts->question(
            QStringLiteral("Continue?"),
            QStringLiteral("Do you want to continue publishing this presentation even though "
                           "you canceled the spell check?"),
            this);
}
