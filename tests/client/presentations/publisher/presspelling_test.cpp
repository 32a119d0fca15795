// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presutils.h"
#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/publisher/items/presitempage.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/presentations/publisher/publish/prespreviewpaper.h"
#include "client/presentations/publisher/tools/presspelldialog.h"
#include "client/presentations/publisher/tools/presspellhighlighter.h"
#include "client/presentations/publisher/tools/presspelling.h"
#include "client/widgets/delayedprogress.h"
#include "client/widgets/picturebox.h"
#include "client/widgets/picturereader.h"
#include "tests/client/presentations/publisher/frmpres_testfixture.h"
#include "tests/client/support/picturebytes.h"
#include "tests/client/support/win1252fieldcases.h"

#include <QLineEdit>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using spelling::SpellingProblem;
using spelling::SpellingProblemKind;

// A dictionary of a few words with suggestions for some misspellings; words are runs of
// letters, and a word equal to the one before is a repeat.
class FakeSpeller : public PresSpeller
{
public:
    // Walks the text once and returns the problems in text order as start, length and kind. In
    // "hello wrold the the" it finds the misspelling at 6 with length 5 and the repeat at 16 with
    // length 3. It changes nothing, so a text gives the same problems until a word is accepted.
    QList<SpellingProblem> problems(const QString &text) const override
    {
        QList<SpellingProblem> found;
        QString previous;
        for (int i = 0; i < text.size();) {
            if (!text.at(i).isLetter()) {
                // Blanks keep the word before, other characters forget it: "the the" is a repeat,
                // "the, the" is not.
                if (!text.at(i).isSpace())
                    previous.clear();
                ++i;
                continue;
            }
            int end = i;
            while (end < text.size() && text.at(end).isLetter())
                ++end;
            const QString word = text.mid(i, end - i);
            const QString lower = word.toLower();
            // The repeat is tested before the word list, because a doubled word is usually one the
            // list knows. It also means that the second of two equal misspellings is reported as a
            // repeat.
            if (!previous.isEmpty() && lower == previous)
                found.append({ i, end - i, SpellingProblemKind::Repeated });
            else if (!words.contains(lower) && !accepted.contains(word))
                found.append({ i, end - i, SpellingProblemKind::Misspelt });
            // Kept in lower case, so "The the" is found as a repeat too.
            previous = lower;
            i = end;
        }
        return found;
    }
    QStringList suggestions(const QString &word) const override { return hints.value(word); }
    void ignoreAll(const QString &word) override { accepted.insert(word); }
    // For later checks this is the same as ignoring the word everywhere. The list of added words
    // lets a test tell the two apart.
    void addWord(const QString &word) override
    {
        accepted.insert(word);
        added << word;
    }
    const spelling::SpellingOptions &options() const override { return opts; }
    void setOptions(const spelling::SpellingOptions &options) override { opts = options; }

    // The entries have to be in lower case, as they are looked up that way.
    QSet<QString> words { QStringLiteral("the"), QStringLiteral("cat"), QStringLiteral("sat"),
                          QStringLiteral("on"),  QStringLiteral("mat"), QStringLiteral("hello"),
                          QStringLiteral("world") };
    QHash<QString, QStringList> hints { { QStringLiteral("teh"), { QStringLiteral("the") } },
                                        { QStringLiteral("wrold"),
                                          { QStringLiteral("world"), QStringLiteral("wold") } } };
    QSet<QString> accepted;
    QStringList added;
    spelling::SpellingOptions opts;
};

// Answers from a script, recording the words asked about; Cancel when the script runs out.
struct ScriptedAnswers
{
    PresSpellAnswer operator()(const PresSpellQuestion &question)
    {
        // Recorded before the script is looked at, so a question that finds the script empty is in
        // the list too. One question more than expected therefore shows both as an extra word and
        // as a cancelled run.
        asked << question.word;
        return script.isEmpty() ? PresSpellAnswer {} : script.takeFirst();
    }
    QStringList asked;
    QList<PresSpellAnswer> script;
};

PresSpellAnswer answer(PresSpellAnswer::Action action, const char *replacement = "")
{
    return { action, QString::fromUtf8(replacement) };
}

// Runs each script on a line edit, a plain text edit and a rich text edit, which have to end with
// the same text and the same questions. Change settles one place and asks again at the next "teh";
// the three "all" answers settle both with one question. Cancel is the one answer that makes the
// check return false.
TEST(PresSpelling, FieldCheckAnswersEachProblemInEveryKindOfEdit)
{
    using A = PresSpellAnswer;
    const struct
    {
        const char *name;
        const char *text;
        QList<PresSpellAnswer> script;
        const char *result;
        QStringList asked;
        bool completed;
    } cases[] = {
        { "ignore", "teh cat teh", { answer(A::Ignore), answer(A::Ignore) }, "teh cat teh",
          { "teh", "teh" }, true },
        { "change once", "teh cat teh", { answer(A::Change, "the"), answer(A::Ignore) },
          "the cat teh", { "teh", "teh" }, true },
        { "change all", "teh cat teh", { answer(A::ChangeAll, "the") }, "the cat the", { "teh" },
          true },
        { "ignore all", "teh cat teh", { answer(A::IgnoreAll) }, "teh cat teh", { "teh" }, true },
        { "add", "teh cat teh", { answer(A::Add) }, "teh cat teh", { "teh" }, true },
        { "cancel", "teh cat teh", { answer(A::Cancel) }, "teh cat teh", { "teh" }, false },
        { "repeat deleted", "the the cat", { answer(A::Change, "") }, "the cat", { "the" }, true },
        { "longer change", "wrold wrold", { answer(A::Change, "world"), answer(A::Change, "world") },
          "world world", { "wrold", "wrold" }, true },
        { "no problem", "the cat sat", {}, "the cat sat", {}, true },
    };
    for (const auto &c : cases) {
        QLineEdit line;
        QPlainTextEdit plain;
        QTextEdit rich;
        // Speller, change-all map and answers are made new for each edit. A word accepted or
        // replaced everywhere in one would otherwise raise no question in the next.
        for (QWidget *edit : { static_cast<QWidget *>(&line), static_cast<QWidget *>(&plain),
                               static_cast<QWidget *>(&rich) }) {
            const QString text = QString::fromUtf8(c.text);
            if (edit == &line)
                line.setText(text);
            else if (edit == &plain)
                plain.setPlainText(text);
            else
                rich.setPlainText(text);
            FakeSpeller speller;
            QHash<QString, QString> changeAll;
            ScriptedAnswers answers { {}, c.script };
            PresSpellField field(edit);
            EXPECT_EQ(CheckFieldSpelling(field, speller, changeAll,
                                         [&answers](const PresSpellQuestion &q) { return answers(q); }),
                      c.completed)
                << c.name << ' ' << edit->metaObject()->className();
            // For "the the cat" the result has a single blank: deleting a repeated word takes one
            // of the blanks around it along, where removing the letters alone would leave two.
            EXPECT_EQ(field.text(), QString::fromUtf8(c.result))
                << c.name << ' ' << edit->metaObject()->className();
            EXPECT_EQ(answers.asked, c.asked) << c.name << ' ' << edit->metaObject()->className();
        }
    }
}

TEST(PresSpelling, SuggestionsAFieldCannotStoreAreLeftOut)
{
    FakeSpeller speller;
    // The texts are kept in Windows-1252. That has the ï of "naïve" but neither the Ł nor the ź of
    // "Łódź", so the middle suggestion goes and the others keep their order.
    speller.hints.insert(QStringLiteral("naive"),
                         { QStringLiteral("naïve"), QStringLiteral("Łódź"), QStringLiteral("knave") });
    EXPECT_EQ(PresSpellSuggestions(speller, QStringLiteral("naive")),
              QStringList({ QStringLiteral("naïve"), QStringLiteral("knave") }));
}

TEST(PresSpellDialog, ButtonsGiveTheirActionWithTheChangeToText)
{
    using A = PresSpellAnswer;
    const PresSpellQuestion misspelt { QStringLiteral("wrold"), SpellingProblemKind::Misspelt,
                                       { QStringLiteral("world"), QStringLiteral("wold") } };
    const struct
    {
        const char *button;
        int row; // the suggestion chosen first, -1 none
        A::Action action;
        const char *replacement;
    } cases[] = {
        { "Change", -1, A::Change, "world" }, { "Change", 1, A::Change, "wold" },
        { "ChangeAll", -1, A::ChangeAll, "world" }, { "Ignore", -1, A::Ignore, "world" },
        { "IgnoreAll", -1, A::IgnoreAll, "world" }, { "Add", -1, A::Add, "world" },
        { "Cancel", -1, A::Cancel, "world" },
    };
    // The text to change to starts as the first suggestion, which is why row -1 gives "world", and
    // choosing row 1 replaces it with "wold". The buttons that do not change anything return the
    // text as well, so a caller has to go by the action.
    for (const auto &c : cases) {
        // The dialog is never shown: clicking its buttons in code is enough to set the answer, so
        // the test does not have to run a modal loop.
        PresSpellDialog dialog(misspelt);
        if (c.row >= 0)
            dialog.findChild<QListWidget *>(QStringLiteral("Suggestions"))->setCurrentRow(c.row);
        dialog.findChild<QPushButton *>(QString::fromLatin1(c.button))->click();
        EXPECT_EQ(dialog.answer().action, c.action) << c.button;
        EXPECT_EQ(dialog.answer().replacement, QString::fromUtf8(c.replacement)) << c.button;
    }

    // A word without suggestions is offered unchanged, so Change alone does not delete it.
    PresSpellDialog bare({ QStringLiteral("Zorb"), SpellingProblemKind::Misspelt, {} });
    bare.findChild<QPushButton *>(QStringLiteral("Change"))->click();
    EXPECT_EQ(bare.answer().replacement, u"Zorb");

    // A word longer than a field usually holds (a description without blanks) comes back
    // whole, and the box shows it shortened.
    const QString longWord(40000, u'W');
    PresSpellDialog longOne({ longWord, SpellingProblemKind::Misspelt, {} });
    EXPECT_LT(longOne.sizeHint().width(), 800);
    longOne.findChild<QPushButton *>(QStringLiteral("Change"))->click();
    EXPECT_EQ(longOne.answer().replacement, longWord);

    // A repeated word is deleted by Change and cannot be added.
    PresSpellDialog repeated({ QStringLiteral("the"), SpellingProblemKind::Repeated, { QString() } });
    // The word itself is spelt right, so there is nothing to add. Its one suggestion is an empty
    // string, and that is what makes Change delete it.
    EXPECT_FALSE(repeated.findChild<QPushButton *>(QStringLiteral("Add"))->isEnabled());
    repeated.findChild<QPushButton *>(QStringLiteral("Change"))->click();
    EXPECT_EQ(repeated.answer().action, A::Change);
    EXPECT_TRUE(repeated.answer().replacement.isEmpty());
}

// The word typed to change to goes into the texts: it keeps to what their file carries.
TEST(PresSpellDialog, TheChangeToTextKeepsToWhatTheFileCarries)
{
    PresSpellDialog dialog({ QStringLiteral("wrold"), SpellingProblemKind::Misspelt, {} });
    auto *changeTo = dialog.findChild<QLineEdit *>(QStringLiteral("ChangeTo"));
    ExpectWin1252Field(changeTo);
    // The snowman has no place in Windows-1252 and is left out as it is typed, while the ö has one
    // and stays; the rest of the word is not lost with the refused character.
    TypeText(changeTo, QStringLiteral("w\u2603\u00f6rld"));
    dialog.findChild<QPushButton *>(QStringLiteral("Change"))->click();
    EXPECT_EQ(dialog.answer().replacement, QStringLiteral("w\u00f6rld"));
}

// The window with a fake speller; every text can be filled with a word of its own.
class PublisherSpellingTest : public PublisherWindowTest
{
protected:
    // Starts the window with a fake speller, or with none, and with the spelling question answered
    // by the script instead of the dialog. The window owns the speller; fake only points at it and
    // is of use as long as the window keeps this one.
    TfrmPres &startSpelling(bool withSpeller = true)
    {
        TfrmPres &w = start();
        if (withSpeller) {
            auto owned = std::make_unique<FakeSpeller>();
            fake = owned.get();
            w.setSpeller({ std::move(owned), {} });
        } else {
            w.setSpeller({});
        }
        w.askSpelling = [this, &w](const PresSpellQuestion &question) {
            // Notes which page is in front when the question comes, since the user has to see the
            // text that is asked about. A document page is named by its tree node, an item by
            // number and tab, as in "item0/MainTab".
            QString where = w.nav()->currentItem()->text(0);
            if (w.pages()->currentWidget() == w.itemPage()) {
                where = u"item"_s + QString::number(w.currentItem()) + u'/'
                    + w.itemPage()->findChild<QTabWidget *>(QStringLiteral("ProdPage"))
                          ->currentWidget()
                          ->objectName();
            }
            places << where;
            return answers(question);
        };
        return w;
    }

    static void setDocText(TfrmPres &w, const char *name, const QString &text)
    {
        w.findChild<QTextEdit *>(QString::fromLatin1(name))->setPlainText(text);
    }

    // Each document text holds a misspelt word named after it.
    void fillDocument(TfrmPres &w)
    {
        // The word "the" is in the list, so each text raises exactly one question, and the word in
        // it tells which text it came from.
        for (const char *name : { "Intro", "Closing", "HeaderFirst", "HeaderAddtl", "FooterFirst",
                                  "FooterAddtl", "PresNotes" })
            setDocText(w, name, QStringLiteral("the x%1").arg(QString::fromLatin1(name)));
    }

    // An item whose every text holds a misspelt word named after the text and the item.
    void addItem(TfrmPres &w, int number)
    {
        w.AddItemClick();
        // The item number becomes a letter because the speller's words are runs of letters: with a
        // digit, "xDesc1" and "xDesc2" would both be reported as "xDesc". Item 2 gets "xDescb".
        const char n = char('a' + number - 1);
        PresentationItem &item = w.shownItem();
        const auto word = [n](const char *field) -> QByteArray {
            return QByteArray("x") + field + n;
        };
        item.ItemNameFld = word("ItemNameFld");
        item.Desc = word("Desc");
        item.PriceIncludes = word("PriceIncludes");
        item.ExtraCharges = word("ExtraCharges");
        item.ColorInfo = word("ColorInfo");
        item.ImprintInfo = word("ImprintInfo");
        item.Packaging = word("Packaging");
        item.Additional = word("Additional");
        item.Notes = word("Notes");
        // The texts were written into the item behind the page's back, so the page has to load
        // them before anything reads its fields.
        w.itemPage()->refresh();
    }

    // The words addItem puts into an item, in the order in which a run has to ask about them.
    // Numbers count from 1 as in addItem, while the window's item numbers start at 0.
    static QStringList itemWords(int number)
    {
        QStringList words;
        for (const char *field : { "ItemNameFld", "Desc", "PriceIncludes", "ExtraCharges",
                                   "ColorInfo", "ImprintInfo", "Packaging", "Additional", "Notes" })
            words << u'x' + QString::fromLatin1(field) + QChar(u'a' + number - 1);
        return words;
    }

    // The kind of each box that reports a completed check. The text is looked at as well as the
    // caption, because a word list that could not be read is told under the same caption.
    QStringList completionMessages() const
    {
        QStringList found;
        for (const FakePrompts::Shown &box : prompts.shown) {
            if (box.caption == u"Spell Check" && box.text.contains(u"complete"))
                found << box.kind;
        }
        return found;
    }

    FakeSpeller *fake = nullptr;
    ScriptedAnswers answers;
    // Where each question was asked; it runs in step with answers.asked.
    QStringList places;
};

TEST_F(PublisherSpellingTest, RunChecksEveryTextInOrderShowingItsPageAndReturnsToTheShownNode)
{
    for (const bool manual : { true, false }) {
        TfrmPres &w = startSpelling();
        fillDocument(w);
        addItem(w, 1);
        addItem(w, 2);
        QTreeWidgetItem *options = w.nav()->topLevelItem(TfrmPres::OptionsNode);
        w.nav()->setCurrentItem(options);
        // One answer for each expected question: the introduction, nine texts for each of two
        // items and six document texts make 25. Any further question would find the script empty
        // and cancel the run, which the last check of the pass would show.
        for (int i = 0; i < 25; ++i)
            answers.script << answer(PresSpellAnswer::Ignore);

        w.SpellCheckPresentation(manual);

        const QStringList expected = QStringList { u"xIntro"_s } + itemWords(1) + itemWords(2)
            + QStringList { u"xClosing"_s, u"xHeaderFirst"_s, u"xHeaderAddtl"_s,
                            u"xFooterFirst"_s, u"xFooterAddtl"_s, u"xPresNotes"_s };
        EXPECT_EQ(answers.asked, expected) << manual;
        // The tabs in step with itemWords: name and description, prices and charges, colors and
        // imprint, packaging and additional text, then the notes.
        const QStringList tabs { u"MainTab"_s, u"MainTab"_s, u"AddChgTab"_s, u"AddChgTab"_s,
                                 u"ColorsTab"_s, u"ColorsTab"_s, u"AddInfoTab"_s,
                                 u"AddInfoTab"_s, u"NotesTab"_s };
        QStringList expectedPlaces { u"Introduction"_s };
        for (const char *item : { "item0", "item1" })
            for (const QString &tab : tabs)
                expectedPlaces << QString::fromLatin1(item) + u'/' + tab;
        expectedPlaces << u"Closing"_s << u"Header"_s << u"Header"_s << u"Footer"_s
                       << u"Footer"_s << u"Notes"_s;
        EXPECT_EQ(places, expectedPlaces) << manual;
        // The run has moved through the whole tree by now and must put the user back on the node
        // it was started from.
        EXPECT_EQ(w.nav()->currentItem(), options);
        // The completion message comes once, after the notes of a run the user started.
        EXPECT_EQ(completionMessages(), manual ? QStringList { u"information"_s } : QStringList {});
        EXPECT_FALSE(w.spellCheckCancelled());

        // The window goes before the script and the lists are emptied, and the next pass starts a
        // new one; w refers to the old window and ends with the pass.
        window.reset();
        answers = {};
        places.clear();
        prompts.shown.clear();
    }
}

TEST_F(PublisherSpellingTest, WithoutItemsTheItemPageIsNeverShown)
{
    TfrmPres &w = startSpelling();
    // The speller's loading left a message (a word list that did not read): shown once.
    auto owned = std::make_unique<FakeSpeller>();
    // Replaces the speller of startSpelling by one that brings a message along. The window keeps
    // the message for the first run, so the warning stands once before two completion notices.
    w.setSpeller({ std::move(owned), u"Your word list could not be read."_s });
    fillDocument(w);
    // Two runs of seven document texts. Ignore settles a single place and accepts no word, so the
    // second run asks about all of them again.
    for (int i = 0; i < 14; ++i)
        answers.script << answer(PresSpellAnswer::Ignore);
    w.SpellCheckPresentation(true);
    EXPECT_EQ(answers.asked.size(), 7);
    EXPECT_EQ(places, (QStringList { u"Introduction"_s, u"Closing"_s, u"Header"_s, u"Header"_s,
                                     u"Footer"_s, u"Footer"_s, u"Notes"_s }));
    w.SpellCheckPresentation(true);
    EXPECT_EQ(answers.asked.size(), 14);
    EXPECT_EQ(boxes(), (QStringList { u"warning|Spell Check"_s, u"information|Spell Check"_s,
                                      u"information|Spell Check"_s }));
}

TEST_F(PublisherSpellingTest, CancelStopsTheRunAndTheNextRunStartsAfresh)
{
    TfrmPres &w = startSpelling();
    fillDocument(w);
    addItem(w, 1);
    addItem(w, 2);
    QTreeWidgetItem *first = w.itemNode(0);
    w.nav()->setCurrentItem(first);
    // Ignore up to the second item's description, then Cancel.
    for (int i = 0; i < 1 + 9 + 1; ++i)
        answers.script << answer(PresSpellAnswer::Ignore);
    answers.script << answer(PresSpellAnswer::Cancel);

    w.SpellCheckPresentation(true);
    EXPECT_EQ(answers.asked.size(), 12);
    EXPECT_EQ(answers.asked.last(), u"xDescb");
    EXPECT_TRUE(w.spellCheckCancelled());
    // A cancelled run goes back to where it started as well, instead of staying on the item it
    // stopped at.
    EXPECT_EQ(w.nav()->currentItem(), first);
    EXPECT_EQ(w.pages()->currentWidget(), w.itemPage());
    EXPECT_TRUE(completionMessages().isEmpty());

    // A cancel in the last field leaves out the completion message too; the run checks its
    // first field whatever the run before ended with.
    answers = {};
    answers.script << answer(PresSpellAnswer::IgnoreAll) << answer(PresSpellAnswer::IgnoreAll);
    w.SpellCheckPresentation(true);
    EXPECT_EQ(answers.asked.value(0), u"xIntro");
    // Two answers are in the script, so the third question finds it empty and is cancelled. That
    // it comes at all shows that the Cancel of the run before was forgotten.
    EXPECT_EQ(answers.asked.size(), 3);
    EXPECT_TRUE(completionMessages().isEmpty());
}

// A pass over many items shows how far it has come; its Cancel is the spell check's own (a
// publish run then asks whether to go on).
TEST_F(PublisherSpellingTest, ALongPassShowsHowFarAndItsCancelIsTheSpellChecks)
{
    // The delay is shared by all progress windows, so it is kept here and put back in the last
    // line. An ASSERT added in between would return early and leave it at zero for the tests that
    // follow.
    const auto shownAfter = DelayedProgress::showAfter;
    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    TfrmPres &w = startSpelling();
    addItem(w, 1);
    addItem(w, 2);
    QTreeWidgetItem *first = w.itemNode(0);
    w.nav()->setCurrentItem(first);
    const auto script = [&] {
        answers = {};
        // The two items need 18 answers; the others are for words that the document's own texts
        // may bring up, as they are not filled here.
        for (int i = 0; i < 40; ++i)
            answers.script << answer(PresSpellAnswer::Ignore);
    };
    const auto askedAll = [&](int item) {
        const QStringList words = itemWords(item);
        return std::all_of(words.cbegin(), words.cend(),
                           [&](const QString &word) { return answers.asked.contains(word); });
    };
    script();

    QStringList labels;
    bool cancel = false;
    // The check does not return until it is over, so its progress window can only be looked at
    // from inside. A timer with no interval fires whenever the run lets events through.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<QProgressDialog *>(top);
            // Other windows may be open too; the title picks out the one of the spell check, and a
            // hidden one is not something the user could cancel.
            if (!progress || !progress->isVisible() || progress->windowTitle() != u"Spell Check")
                continue;
            labels << progress->labelText();
            // Cancel is read at each tick through the reference, so the same timer watches the
            // first run and stops the second.
            if (cancel)
                progress->cancel();
        }
    });
    watch.start(0);

    // Left to run, it checks both items and says where it is.
    w.SpellCheckPresentation(false);
    EXPECT_FALSE(w.spellCheckCancelled());
    EXPECT_TRUE(askedAll(1) && askedAll(2)) << qPrintable(answers.asked.join(u' '));
    EXPECT_TRUE(labels.contains(u"Checking item 1 of 2"_s)) << qPrintable(labels.join(u'|'));

    // Cancelled in its window, it stops before the next item.
    script();
    cancel = true;
    w.SpellCheckPresentation(false);
    EXPECT_TRUE(w.spellCheckCancelled());
    // Not even the first word of the first item was asked about, so the Cancel took effect between
    // texts and not after the pass.
    EXPECT_FALSE(answers.asked.contains(itemWords(1).first())) << qPrintable(answers.asked.join(u' '));
    EXPECT_EQ(w.nav()->currentItem(), first);
    DelayedProgress::showAfter = shownAfter;
}

TEST_F(PublisherSpellingTest, ChangesReachTheDocumentAndTheItemInWindows1252)
{
    TfrmPres &w = startSpelling();
    setDocText(w, "Intro", u"teh cat"_s);
    addItem(w, 1);
    w.shownItem().ItemNameFld = "wrold";
    w.shownItem().Desc = "cat cafe";
    w.itemPage()->refresh();
    // Marked as saved after the texts are filled in, so the unsaved state found at the end comes
    // from the corrections.
    w.SetSaved(true);
    // The answers follow the order of the run: the introduction, the item's name, then its
    // description, where "cat" is known and "cafe" is the word asked about.
    answers.script << answer(PresSpellAnswer::Change, "the")
                   << answer(PresSpellAnswer::Change, "world")
                   << answer(PresSpellAnswer::Change, "café");
    for (int i = 0; i < 20; ++i)
        answers.script << answer(PresSpellAnswer::IgnoreAll);

    w.SpellCheckPresentation(true);
    EXPECT_EQ(w.document().Intro, "the cat");
    // The run shows the item again at its end, read back from its file.
    ASSERT_EQ(w.currentItem(), 0);
    EXPECT_EQ(w.shownItem().ItemNameFld, "world");
    // The é is the single byte E9 in Windows-1252. A correction stored as UTF-8 would put two
    // bytes there.
    EXPECT_EQ(w.shownItem().Desc, "cat caf\xe9");
    EXPECT_FALSE(w.docSaved());
}

// A run-away description (one word longer than the item page shows) is checked as far as the
// page shows it: the run goes on past it, a change before it reaches the item, and the part not
// shown is kept whole.
TEST_F(PublisherSpellingTest, ARunAwayDescriptionIsCheckedAsShownAndKeptWhole)
{
    TfrmPres &w = startSpelling();
    addItem(w, 1);
    // Three times what the page shows, so the cut falls inside the long word and the "teh" after
    // it is out of sight.
    const QByteArray runAway(3 * kMaxLaidOutChars, 'w');
    w.shownItem().Desc = "teh " + runAway + " teh";
    w.itemPage()->refresh();
    QStringList asked;
    // Takes the place of the scripted answers, as the right answer depends on the word here. The
    // words are noted by their first eight letters and their length, which keeps a failure message
    // readable.
    w.askSpelling = [&asked](const PresSpellQuestion &question) {
        asked << question.word.left(8) + u'/' + QString::number(question.word.size());
        if (question.word == u"teh")
            return answer(PresSpellAnswer::Change, "the");
        return answer(PresSpellAnswer::Ignore);
    };

    w.SpellCheckPresentation(true);
    // The page shows the first kMaxLaidOutChars characters and "teh " takes four of them; the rest
    // is what the check sees of the long word.
    const QString shownPart = u"wwwwwwww/"_s + QString::number(kMaxLaidOutChars - 4);
    const qsizetype desc = asked.indexOf(u"teh/3"_s);
    ASSERT_GE(desc, 0) << qPrintable(asked.join(u' '));
    // After the long word comes "xPriceIncludesa", 15 letters, from the next field. The second
    // "teh" of the description raises no question, since the page does not show it.
    EXPECT_EQ(asked.mid(desc, 3), (QStringList { u"teh/3"_s, shownPart, u"xPriceIn/15"_s }));
    ASSERT_EQ(w.currentItem(), 0);
    // The shown part was corrected and joined to the rest again: the first "teh" is changed, the
    // long word has its full length and the last "teh" is as it was.
    EXPECT_EQ(w.shownItem().Desc, "the " + runAway + " teh");
}

// The check runs when the preference is on and there is a dictionary. Only a cancelled check
// brings up "Continue?", and only a No to that stops the printing; a check that was answered to
// its end goes on to print without a word.
TEST_F(PublisherSpellingTest, PublishingChecksFirstAndAsksAfterACancel)
{
    const struct
    {
        const char *name;
        bool preference;
        bool withSpeller;
        bool cancel;
        bool goOn; // the answer to "Continue?"
        bool checked;
        bool asked;
        bool published;
    } cases[] = {
        { "checked, fine", true, true, false, false, true, false, true },
        { "cancelled, go on", true, true, true, true, true, true, true },
        { "cancelled, stop", true, true, true, false, true, true, false },
        { "preference off", false, true, true, false, false, false, true },
        { "no dictionary", true, false, true, false, false, false, true },
    };
    for (const auto &c : cases) {
        TdmPrint print;
        dmPrint = &print;
        // Set before the window is started, so the preference is in place whenever the window
        // reads it.
        context.preferences.SpellCheckOnPublish = c.preference;
        TfrmPres &w = startSpelling(c.withSpeller);
        setDocText(w, "Intro", u"teh"_s);
        w.document().DestGroup = 0;
        answers.script << answer(c.cancel ? PresSpellAnswer::Cancel : PresSpellAnswer::IgnoreAll);
        // Queued in every pass, though three of the cases never ask. What is left over is cleared
        // at the end of the pass, or it would answer a question of the next one.
        prompts.questionAnswers << c.goOn;

        w.CreateBtnClick(false);
        EXPECT_EQ(!answers.asked.isEmpty(), c.checked) << c.name;
        // Taken before the distributor report is created below, so its boxes do not mix with those
        // of the presentation.
        const QStringList shown = boxes();
        EXPECT_EQ(shown.contains(u"question|Continue?"_s), c.asked) << c.name;
        EXPECT_EQ(shown.contains(u"print|"_s), c.published) << c.name;
        EXPECT_TRUE(completionMessages().isEmpty()) << c.name;
        // Nothing asks about spelling with no dictionary, not even a notice.
        EXPECT_FALSE(shown.join(u' ').contains(u"Spell Check")) << c.name;

        // The distributor report is never checked.
        answers = {};
        w.CreateBtnClick(true);
        EXPECT_TRUE(answers.asked.isEmpty()) << c.name;

        // The window goes while the print service of this pass still exists, and the global
        // pointer is cleared before that local object ends.
        window.reset();
        dmPrint = nullptr;
        answers = {};
        prompts.shown.clear();
        prompts.questionAnswers.clear();
    }
}

TEST_F(PublisherSpellingTest, WithoutADictionaryTheCommandSaysSoAndNothingIsUnderlined)
{
    TfrmPres &w = startSpelling(false);
    auto *intro = w.findChild<QTextEdit *>(u"Intro"_s);
    intro->setPlainText(u"teh wrold"_s);
    w.ToolsSpellCheckExecute();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, u"Spell Check");
    EXPECT_TRUE(prompts.shown[0].text.contains(u"no spelling dictionary"));
    EXPECT_TRUE(answers.asked.isEmpty());
    // The highlighter lays its formats over the block's layout and not into the text, so an empty
    // list there means nothing is underlined.
    EXPECT_TRUE(intro->document()->firstBlock().layout()->formats().isEmpty());
    // With the default policy the edit shows its own menu, so no spelling menu has been put in
    // front of it.
    EXPECT_EQ(intro->contextMenuPolicy(), Qt::DefaultContextMenu);
}

// The formats of the first block that underline, as (start, length).
QList<QPair<int, int>> underlined(const QTextDocument *document)
{
    // Looks at the first block alone, which is enough for the one-line texts of these tests.
    // Formats other than the wavy underline are passed over.
    QList<QPair<int, int>> found;
    for (const QTextLayout::FormatRange &range : document->firstBlock().layout()->formats()) {
        if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline)
            found << qMakePair(range.start, range.length);
    }
    return found;
}

TEST_F(PublisherSpellingTest, LiveSpellingUnderlinesWithoutMarkingAnEdit)
{
    TfrmPres &w = startSpelling();
    auto *intro = w.findChild<QTextEdit *>(u"Intro"_s);
    auto *desc = w.findChild<QPlainTextEdit *>(u"Desc"_s);
    intro->setPlainText(u"hello wrold the the"_s);
    desc->setPlainText(u"teh cat"_s);
    w.SetSaved(true);
    // A new speller underlines what is there without counting as an edit.
    auto owned = std::make_unique<FakeSpeller>();
    // The window has this speller from now on, so the options further down are taken from it and
    // not from the one that fake points at.
    FakeSpeller *second = owned.get();
    w.setSpeller({ std::move(owned), {} });
    EXPECT_TRUE(w.docSaved());
    // "wrold" starts at 6 with five letters. Of the two words "the" at 12 and 16, the second alone
    // is marked, as the repeat.
    EXPECT_EQ(underlined(intro->document()), (QList<QPair<int, int>> { { 6, 5 }, { 16, 3 } }));
    EXPECT_EQ(underlined(desc->document()), (QList<QPair<int, int>> { { 0, 3 } }));

    // A document read is underlined as it is shown, and still counts as saved.
    const QString file = path(u"pres/Spelling.tpp"_s);
    // The file's introduction is the one misspelt word, so the underline covers it from 0 with
    // length 5 and the marks of the former text are gone.
    writeDocument(file, "wrold");
    ASSERT_EQ(w.ReadPresentationFile(file), 1);
    EXPECT_TRUE(w.docSaved());
    EXPECT_EQ(underlined(intro->document()), (QList<QPair<int, int>> { { 0, 5 } }));

    // Live spelling off: nothing underlined.
    spelling::SpellingOptions off = second->options();
    off.LiveSpelling = false;
    w.applySpellingOptions(off);
    EXPECT_TRUE(underlined(intro->document()).isEmpty());
}

TEST_F(PublisherSpellingTest, ContextMenuOffersSuggestionsAndAcceptsWords)
{
    TfrmPres &w = startSpelling();
    // The menu is asked for at a point in the edit, so the edit has to be laid out for cursorRect
    // to give a useful place.
    w.show();
    auto *intro = w.findChild<QTextEdit *>(u"Intro"_s);
    intro->setPlainText(u"hello wrold teh"_s);
    auto *live = intro->findChild<PresLiveSpelling *>();
    ASSERT_TRUE(live);
    // Turns a position in the text into a point of the edit, the way a click would hit it.
    const auto pointAt = [intro](int position) {
        QTextCursor cursor(intro->document());
        cursor.setPosition(position);
        return intro->cursorRect(cursor).center();
    };

    // Position 8 lies inside "wrold", which covers 6 to 10. The caller owns the menu that comes
    // back.
    std::unique_ptr<QMenu> menu(live->createContextMenu(pointAt(8)));
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    // Checked with ASSERT because the first action is triggered below; on an empty menu that
    // access would be out of range.
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts.mid(0, 4), (QStringList { u"world"_s, u"wold"_s, u"Ignore All"_s,
                                              u"Add to Dictionary"_s }));
    menu->actions().at(0)->trigger();
    EXPECT_EQ(intro->toPlainText(), u"hello world teh");
    // A correction from the menu has to reach the document like typed text, not just the edit.
    EXPECT_EQ(w.document().Intro, "hello world teh");

    // A correct word gets the standard menu only.
    menu.reset(live->createContextMenu(pointAt(2)));
    EXPECT_FALSE(menu->actions().value(0)->text() == u"Ignore All");
    for (QAction *action : menu->actions())
        EXPECT_NE(action->text(), u"Add to Dictionary");

    // Add to Dictionary takes the underlining away.
    menu.reset(live->createContextMenu(pointAt(13)));
    for (QAction *action : menu->actions()) {
        if (action->text() == u"Add to Dictionary")
            action->trigger();
    }
    EXPECT_EQ(fake->added, QStringList { u"teh"_s });
    EXPECT_TRUE(underlined(intro->document()).isEmpty());

    // Without live correction the menu offers nothing of spelling.
    spelling::SpellingOptions noCorrection = fake->options();
    noCorrection.LiveCorrection = false;
    w.applySpellingOptions(noCorrection);
    intro->setPlainText(u"wrold"_s);
    // Looked up again, since applying the options may have replaced the object found before.
    live = intro->findChild<PresLiveSpelling *>();
    ASSERT_TRUE(live);
    menu.reset(live->createContextMenu(pointAt(2)));
    for (QAction *action : menu->actions())
        EXPECT_NE(action->text(), u"world");
}

} // namespace

// Publishing checks the spelling, showing every item on its page, then renders. The check
// decodes the picture only of an item it stops at (to show it while it asks, at the size of
// its box); the rendering decodes each picture once.
TEST_F(PublisherSpellingTest, ACheckThenARenderingDecodeEachPictureOnce)
{
    TfrmPres &w = startSpelling();
    // The paper size is worked out without a printer, so the preview does not depend on what is
    // installed on the machine.
    w.previewPaperSize = [](bool landscape) { return PreviewPaperSize(landscape, QPrinterInfo()); };
    constexpr int kItems = 4;
    for (int n = 0; n < kItems; ++n) {
        w.AddItemClick();
        PresentationItem &item = w.shownItem();
        item.IncludeInPres = true;
        item.ItemNameFld = "cat";
        // Item 2 alone has a misspelling, so the check stops at a single item. The other names and
        // descriptions use words from the list.
        item.Desc = n == 2 ? "the teh" : "the mat";
        // Hues 0, 60, 120 and 180 make the pictures differ, so one that was already decoded cannot
        // serve for another item.
        item.ItemPicData = JpegBytes(1600, 1200, QColor::fromHsv(n * 60, 200, 200));
        w.itemPage()->refresh();
    }
    QList<bool> pictureShown;
    // The handler of startSpelling is kept and called from the new one, so the script still
    // answers and the words are still recorded.
    auto ask = w.askSpelling;
    w.askSpelling = [&](const PresSpellQuestion &question) {
        if (w.pages()->currentWidget() == w.itemPage()) {
            const auto *box = w.itemPage()->findChild<PictureBox *>(u"ItemPic"_s);
            // The source is 1600 pixels wide; a bitmap of at most 400 shows that it was decoded
            // for the box and not in full size.
            pictureShown << (!box->isEmpty() && box->bitmap().width() <= 400);
        }
        return ask(question);
    };
    for (int i = 0; i < 20; ++i)
        answers.script << answer(PresSpellAnswer::IgnoreAll);
    // The run returns to the node it started from. Starting at an item would decode that item's
    // picture on the way back and spoil the count.
    w.nav()->setCurrentItem(w.nav()->topLevelItem(TfrmPres::OptionsNode));

    // The counter runs on through all tests of the program, so only differences between two
    // readings mean anything.
    const int before = PictureReader::decodes();
    w.SpellCheckPresentation(false);
    EXPECT_FALSE(w.spellCheckCancelled());
    EXPECT_TRUE(answers.asked.contains(u"teh"_s));
    EXPECT_EQ(pictureShown, QList<bool> { true });
    EXPECT_EQ(PictureReader::decodes() - before, 1);

    const int checked = PictureReader::decodes();
    w.nav()->setCurrentItem(w.nav()->topLevelItem(TfrmPres::PreviewNode));
    ASSERT_TRUE(w.previewLoaded());
    // All four pictures are read for the preview, item 2 included: the small bitmap made for the
    // check is not used for the rendering.
    EXPECT_EQ(PictureReader::decodes() - checked, kItems);

    // A check started from an item comes back to it with its picture and thumbnail shown,
    // whichever tab the run left the page on.
    w.nav()->setCurrentItem(w.itemNode(1));
    w.SpellCheckPresentation(false);
    ASSERT_EQ(w.pages()->currentWidget(), w.itemPage());
    for (const char *name : { "ItemPic", "ItemThumbPic" })
        EXPECT_FALSE(w.itemPage()->findChild<PictureBox *>(QString::fromLatin1(name))->isEmpty())
            << name;
}
