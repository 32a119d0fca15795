// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/prdsrchpicklist.h"

#include "client/base/accounttype.h"
#include "client/base/memotext.h"
#include "client/base/messageboxes.h"
#include "client/base/searchterms.h"
#include "client/base/texthelpers.h"
#include "client/net/tcm.h"
#include "client/base/busycursor.h"
#include "client/search/form/frmprdsrch.h"
#include "client/search/form/insertatcaret.h"
#include "client/search/form/picklistrules.h"
#include "client/search/form/searchformhooks.h"
#include "client/search/form/searchformrequests.h"
#include "client/search/criteria/searchformstate.h"
#include "client/services/persidutils.h"
#include "common/win1252codec.h"

#include <QFrame>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Sets TrackChanges to 0 for the form's own writes and back to 1 afterwards.
class OwnWrite
{
public:
    // Clearing the flag first means handlers that test TrackChanges see 0 during the write. The
    // destructor writes 1 whatever value was found, so an inner OwnWrite turns tracking on again
    // while an outer one still lives; keep the scopes short and unnested.
    explicit OwnWrite(quint8 &track)
        : m_track(track)
    {
        m_track = 0;
    }
    ~OwnWrite() { m_track = 1; }
    // A copy would write 1 at its own end, in the middle of the other's scope.
    OwnWrite(const OwnWrite &) = delete;
    OwnWrite &operator=(const OwnWrite &) = delete;

private:
    quint8 &m_track;
};

} // namespace

// Scrolling with the keys happens only at the edges of the window: inside it the key is reported
// as unused and step stays 0. Down on the last row asks for one more word, Page Down for a page.
bool PrdSrchPickList::keyListKeyDown(QKeyEvent *key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        TakePickListWord(true);
        return true;
    }
    // Personal ids are loaded as a whole from the local database, so there is no server window to
    // move for them.
    if (!m_form.KeyBoxPanel->isVisible() || m_form.CurrentKind == PickListKind::PersonalIds)
        return false;
    const int row = m_form.KeyList->currentRow();
    // A list with fewer than kPickListRows words has no such row, so Down and Page Down never
    // scroll it.
    const int last = kPickListRows - 1;
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Down:
        step = row == last ? 1 : 0;
        break;
    case Qt::Key_PageDown:
        step = row == last ? kPickListPage : 0;
        break;
    case Qt::Key_Up:
        step = row == 0 ? -1 : 0;
        break;
    case Qt::Key_PageUp:
        step = row == 0 ? -kPickListPage : 0;
        break;
    default:
        break;
    }
    if (step == 0)
        return false;
    ScrollPickList(step);
    return true;
}

// Stopping the timer first makes each start good for one refill. The prefix comes from the field
// of the current kind: the whole text of a line edit, but just the term at the caret of an
// expression box. Kinds not named here leave the list as it is.
void PrdSrchPickList::ChangeTimerTimer()
{
    m_form.ChangeTimer->stop();
    switch (m_form.CurrentKind) {
    case CriteriaFieldKind::Category:
        FillPickList(m_form.CurrentKind, m_form.EntCat->text());
        break;
    case CriteriaFieldKind::Keywords:
    case CriteriaFieldKind::Themes:
    case CriteriaFieldKind::Colors:
        FillPickList(m_form.CurrentKind, termAtCaret(expressionBox(m_form.CurrentKind)));
        break;
    case 11:
    case 12:
    case 13:
    case 15:
    case 16:
    case 18:
        FillPickList(m_form.CurrentKind, m_form.AddSuppFld->text());
        break;
    case CriteriaFieldKind::Region:
        FillPickList(m_form.CurrentKind, m_form.EntRegion->text());
        break;
    default:
        break;
    }
}

QStringList PrdSrchPickList::pickWords() const
{
    QStringList words;
    for (int i = 0; i < m_form.KeyList->count(); ++i)
        words << m_form.KeyList->item(i)->text();
    return words;
}

void PrdSrchPickList::setPickWords(const QStringList &words)
{
    m_form.KeyList->clear();
    m_form.KeyList->addItems(words);
}

// A wildcard pick can have several rows selected; only the first item Qt returns is used. An empty
// result stands for no selection, which TakePickListWord treats as nothing to take.
QString PrdSrchPickList::selectedPickWord() const
{
    const QList<QListWidgetItem *> selected = m_form.KeyList->selectedItems();
    if (selected.isEmpty())
        return {};
    return selected.first()->text();
}

QPlainTextEdit *PrdSrchPickList::expressionBox(int kind) const
{
    switch (kind) {
    case CriteriaFieldKind::Keywords:
        return m_form.EntKey;
    case CriteriaFieldKind::Themes:
        return m_form.EntThm;
    case CriteriaFieldKind::Colors:
        return m_form.EntClr;
    default:
        return nullptr;
    }
}

// A null box gives an empty term, so the result of expressionBox can be passed on unchecked. The
// caret is a local copy and the box's own cursor is not moved.
QString PrdSrchPickList::termAtCaret(QPlainTextEdit *box) const
{
    if (!box)
        return {};
    int caret = box->textCursor().position();
    return GetSearchTermAtCaret(box->toPlainText(), caret, false);
}

// The form is the context object, so Qt drops these connections when it is destroyed. The lambdas
// hold this pointer, so the pick list has to live as long as the form can send signals. A second
// call would connect everything twice.
void PrdSrchPickList::connectButtons()
{
    TfrmPrdSrch *form = &m_form;
    QObject::connect(m_form.KeyList, &QListWidget::itemDoubleClicked, form,
                     [this] { TakePickListWord(true); });
    // The operators carry a blank on both sides, the wildcard only one behind it, as it belongs to
    // the word before it.
    const std::pair<QPushButton *, QString> operators[] = {
        { m_form.AndBtn, QStringLiteral(" AND ") },
        { m_form.OrBtn, QStringLiteral(" OR ") },
        { m_form.NotBtn, QStringLiteral(" NOT ") },
        { m_form.WildBtn, QStringLiteral("* ") },
    };
    for (const auto &[button, text] : operators) {
        const QString inserted = text;
        QObject::connect(button, &QPushButton::clicked, form,
                         [this, inserted] { InsertAtCaret(inserted, false, true); });
    }
    QObject::connect(m_form.MoveTimer, &QTimer::timeout, form, [this] { MoveTimerTimer(); });
    const std::pair<QToolButton *, int> moves[] = { { m_form.LgUpBtn, -kPickListPage },
                                                    { m_form.UpBtn, -1 },
                                                    { m_form.DnBtn, 1 },
                                                    { m_form.LgDnBtn, kPickListPage } };
    // The directions 1 to 4 follow the order of moves and index the steps array in MoveTimerTimer;
    // change both together.
    int direction = 1;
    for (const auto &[button, step] : moves) {
        const int s = step;
        // Qt sends clicked after released, so a short press moves once, and a held button moves
        // with each timer tick and once more when let go over the button. The timer is already
        // stopped by then.
        QObject::connect(button, &QToolButton::clicked, form, [this, s] { ScrollPickList(s); });
        QObject::connect(button, &QToolButton::pressed, form,
                         [this, direction] { moveButtonPressed(direction); });
        QObject::connect(button, &QToolButton::released, m_form.MoveTimer, &QTimer::stop);
        ++direction;
    }
}

// Returns true when the list was filled. On a failed or empty answer it returns false and the
// earlier words stay in the list, though the kind, the buttons and WildcardPick have been set for
// the new request.
bool PrdSrchPickList::FillPickList(int kind, const QString &prefix)
{
    BusyCursor busy(Qt::BusyCursor);
    // The panel is shown only when the kind changes, so code that hides it must also change
    // CurrentKind, or the next fill of the same kind leaves it hidden.
    if (kind != m_form.CurrentKind) {
        m_form.CurrentKind = kind;
        m_form.KeyBoxPanel->show();
        for (QToolButton *button : { m_form.LgUpBtn, m_form.UpBtn, m_form.DnBtn, m_form.LgDnBtn })
            button->setVisible(kind != PickListKind::PersonalIds);
    }
    const bool expression = IsExpressionKind(kind);
    // AND, OR and the wildcard need a term to follow, so an empty prefix disables them; NOT may
    // open an expression.
    m_form.AndBtn->setEnabled(expression && !prefix.isEmpty());
    m_form.OrBtn->setEnabled(expression && !prefix.isEmpty());
    m_form.WildBtn->setEnabled(expression && !prefix.isEmpty());
    m_form.NotBtn->setEnabled(expression);
    if (kind == PickListKind::PersonalIds) {
        LoadPersonalIdPickList();
        return true;
    }
    const PickPrefix read = ReadPickPrefix(kind, prefix);
    // WildcardPrefix keeps its old value when there is no wildcard, so read it only while
    // WildcardPick is 1, as ScrollPickList does.
    m_form.WildcardPick = read.wildcard ? 1 : 0;
    if (read.wildcard)
        m_form.WildcardPrefix = read.prefix;
    // The form may be closed while the words are asked for (its tab closed meanwhile).
    const QPointer<TfrmPrdSrch> alive(&m_form);
    const std::optional<QStringList> words
        = RequestPickWords(kind, m_form.CategoryNumber, read.prefix, 0, kPickListRows);
    // The test of alive comes first because every later line uses the form.
    if (!alive || !words || words->isEmpty())
        return false;
    setPickWords(*words);
    // The mode has to be set before the rows are selected: in single selection each setSelected
    // would undo the one before.
    m_form.KeyList->setSelectionMode(m_form.WildcardPick ? QAbstractItemView::MultiSelection
                                                         : QAbstractItemView::SingleSelection);
    const QList<int> rows = PickListSelection(*words, read.prefix, m_form.WildcardPick);
    for (const int row : rows)
        m_form.KeyList->item(row)->setSelected(true);
    // Current alone, without Select or Clear, moves the current row and leaves the selection just
    // made untouched.
    if (!rows.isEmpty())
        m_form.KeyList->setCurrentRow(rows.first(), QItemSelectionModel::Current);
    return true;
}

// The ids are sorted here before they are added, and the widget's own sorting is switched off so
// that it keeps that order. Blank ids are skipped. If the database does not open, the list ends up
// empty.
void PrdSrchPickList::LoadPersonalIdPickList()
{
    m_form.KeyList->clear();
    m_form.KeyList->setSortingEnabled(false);
    QStringList ids;
    if (OpenPersonalIdDb(true)) {
        SeekFirstPersonalIdRecord();
        QString id;
        while (ReadNextPersonalIdRecord(kReadPersonalId, &id))
            if (!id.trimmed().isEmpty())
                ids << id;
        ClosePersonalIdDb();
    }
    SortListTexts(ids);
    m_form.KeyList->addItems(ids);
}

// The rows are new items after each move, so their selection has to be made again from the prefix.
// An empty prefix would match every row.
void PrdSrchPickList::selectWildcardWords()
{
    for (int i = 0; i < m_form.KeyList->count(); ++i)
        if (m_form.KeyList->item(i)->text().startsWith(m_form.WildcardPrefix, Qt::CaseInsensitive))
            m_form.KeyList->item(i)->setSelected(true);
}

// Moves the window by step words, negative towards the start: -1 asks for one word before the
// anchor, kPickListPage for a page after it. Returns false and leaves the list alone when it is
// empty, the session is lost or the server has no more words.
bool PrdSrchPickList::ScrollPickList(int step)
{
    QStringList words = pickWords();
    if (words.isEmpty())
        return false;
    BusyCursor busy;
    if (!CM || !CM->EnsureConnected()) {
        m_form.BackBtnClick(); // the close request of a lost session; the form stays
        return false;
    }
    // The request can outlive the form, so the pointer is tested before the reply is used.
    const QPointer<TfrmPrdSrch> alive(&m_form);
    const std::optional<QStringList> reply
        = RequestPickWords(m_form.CurrentKind, m_form.CategoryNumber, PickMoveAnchor(words, step),
                           step < 0 ? -1 : 1, std::abs(step));
    if (!alive || !reply || reply->isEmpty())
        return false;
    // The reply holds only the words that come in; they are merged into the copy of the shown
    // words, which then replaces the whole list.
    MovePickWords(words, *reply, step);
    setPickWords(words);
    if (m_form.WildcardPick) {
        selectWildcardWords();
    } else {
        // The current row goes to the edge the window moved towards. After a step of -1 it is row
        // 0, so the next Up in keyListKeyDown scrolls again.
        m_form.KeyList->setCurrentRow(step < 0 ? 0 : m_form.KeyList->count() - 1);
    }
    return true;
}

// Without a connection the timer is not started, so a held button does not repeat a failing
// request.
void PrdSrchPickList::moveButtonPressed(int direction)
{
    if (!CM || !CM->IsConnected(true))
        return;
    m_form.MoveDirection = direction;
    m_form.MoveTimer->start();
}

// Entry 0 only fills the place below the first direction: direction 2 gives -1, one word up, and 4
// gives a page down. The range test keeps any other value from indexing past the array.
void PrdSrchPickList::MoveTimerTimer()
{
    static constexpr int steps[] = { 0, -kPickListPage, -1, 1, kPickListPage };
    if (m_form.MoveDirection >= 1 && m_form.MoveDirection <= 4)
        ScrollPickList(steps[m_form.MoveDirection]);
}

// Puts the selected word into the field of the current kind and moves on. fromList is true for
// Enter or a double click in the list; when it is false, an empty field stays empty and the focus
// just moves, so that passing through a field does not fill it with whatever word is selected.
void PrdSrchPickList::TakePickListWord(bool fromList)
{
    QWidget *from = m_form.focusWidget() ? m_form.focusWidget() : m_form.EntCat;
    const QString word = selectedPickWord();
    if (word.isEmpty()) {
        m_form.nextControl(from);
        return;
    }
    switch (m_form.CurrentKind) {
    case CriteriaFieldKind::Category:
        if (m_form.EntCat->text().isEmpty() && !fromList) {
            m_form.nextControl(from);
            return;
        }
        // TrackChanges goes back to 1 before nextControl, so whatever the focus change sets off
        // runs with tracking on. The later assignment covers a hidden form, which skips the block.
        m_form.TrackChanges = 0;
        m_form.EntCat->setText(UnescapeAmpersands(word));
        if (m_form.isVisible()) {
            m_form.EntCat->setFocus();
            m_form.TrackChanges = 1;
            m_form.nextControl(m_form.EntCat);
        }
        m_form.TrackChanges = 1;
        return;
    case CriteriaFieldKind::Keywords:
    case CriteriaFieldKind::Themes:
    case CriteriaFieldKind::Colors: {
        QPlainTextEdit *box = expressionBox(m_form.CurrentKind);
        if (box->toPlainText().isEmpty() && !fromList) {
            m_form.nextControl(box);
            return;
        }
        // True means the term needed no edit, so the focus may leave; after an insertion or a
        // length warning the user stays in the box.
        if (InsertAtCaret(word, true, fromList))
            m_form.nextControl(box);
        return;
    }
    case 11:
    case 12:
    case 13:
    case 15:
    case 16:
    case 17:
    case 18:
        if (m_form.AddSuppFld->text().isEmpty() && !fromList) {
            m_form.EntRegion->setFocus();
            return;
        }
        {
            // The block ends before AddSuppBtnClick, which puts TrackChanges back to the value it
            // finds; it must find 1 there, not 0.
            OwnWrite own(m_form.TrackChanges);
            m_form.AddSuppFld->setText(
                m_form.CurrentKind == PickListKind::PersonalIds ? word : UnescapeAmpersands(word));
            m_form.AddSuppFld->setFocus();
            m_form.AddSuppFld->end(false);
        }
        if (m_form.isVisible())
            m_form.AddSuppBtnClick();
        return;
    case CriteriaFieldKind::Region:
        if (m_form.EntRegion->text().isEmpty() && !fromList) {
            m_form.nextControl(m_form.EntRegion);
            return;
        }
        {
            OwnWrite own(m_form.TrackChanges);
            m_form.EntRegion->setText(word);
            m_form.EntRegion->setFocus();
            m_form.EntRegion->end(false);
        }
        if (m_form.isVisible())
            m_form.nextControl(m_form.EntRegion);
        return;
    default:
        return;
    }
}

// The free function gets the server request as a callback, so the busy cursor shows just while a
// request runs.
bool PrdSrchPickList::IsKnownPickWord(int kind, const QString &word)
{
    return ::IsKnownPickWord(word, [this, kind](const QString &w) {
        BusyCursor busy;
        return RequestKnownWord(kind, m_form.CategoryNumber, w);
    });
}

// Returns true only for MovedOn, when the caller should go to the next control. False covers a
// kind without an expression box, a text that would be too long and a completed insertion alike.
bool PrdSrchPickList::InsertAtCaret(const QString &text, bool replaceTerm, bool fromList)
{
    QPlainTextEdit *box = expressionBox(m_form.CurrentKind);
    if (!box)
        return false;
    const int kind = m_form.CurrentKind;
    // Themes and colours share the EntThm limit.
    const int maxLength = kind == CriteriaFieldKind::Keywords ? SearchFieldMaxLength::EntKey
                                                              : SearchFieldMaxLength::EntThm;
    const CaretEdit edit = ::InsertAtCaret(
        MemoText(box), box->textCursor().position(), text, replaceTerm, fromList, maxLength,
        [this, kind](const QString &w) { return IsKnownPickWord(kind, w); });
    QTextCursor cursor = box->textCursor();
    switch (edit.outcome) {
    case CaretEdit::Outcome::MovedOn:
        return true;
    case CaretEdit::Outcome::TooLong:
        ShowWarningBox(QStringLiteral("Maximum length reached"),
                       QStringLiteral("You have reached the maximum length for this field."),
                       &m_form);
        box->setFocus();
        // Qt refuses a position beyond the end of the text, so the caret is held to its length.
        cursor.setPosition(std::min(edit.caret, int(box->toPlainText().size())));
        box->setTextCursor(cursor);
        return false;
    case CaretEdit::Outcome::Inserted:
        break;
    }
    {
        OwnWrite own(m_form.TrackChanges);
        // setPlainText puts the cursor at the start and clears the undo history, so a fresh cursor
        // is taken and the caret set again.
        box->setPlainText(edit.text);
        box->setFocus();
        cursor = box->textCursor();
        cursor.setPosition(std::min(edit.caret, int(edit.text.size())));
        box->setTextCursor(cursor);
    }
    // The write above was not tracked, so the list is refilled here for the term now at the caret.
    FillPickList(kind, termAtCaret(box));
    return false;
}

// Returns true once the server has accepted the change; false makes editPickWord ask again. Both
// checks come before the request, so neither case reaches the server.
bool PrdSrchPickList::ChangePickWord(char letter, int categoryNumber, const QString &oldWord,
                                     const QString &newWord)
{
    // Case is ignored, so changing "red" to "Red" is refused as the same word.
    if (newWord.compare(oldWord, Qt::CaseInsensitive) == 0) {
        ShowWarningBox(QStringLiteral("Change not saved"),
                       QStringLiteral("The new word cannot be the same as the old word."), &m_form);
        return false;
    }
    if (newWord.isEmpty()) {
        ShowWarningBox(QStringLiteral("Change not saved"),
                       QStringLiteral("To delete a word, change it to an asterisk (the * key)."),
                       &m_form);
        return false;
    }
    const std::optional<WordChangeReply> reply
        = RequestWordChange(letter, categoryNumber, oldWord, newWord);
    // No reply gives no box here; only a refusal carries an error text to show.
    if (!reply)
        return false;
    if (reply->ok)
        return true;
    ShowWarningBox(QStringLiteral("Change not saved"), Win1252Codec::toUnicode(reply->error),
                   &m_form);
    return false;
}

// The letter tells the server which word list to change; kinds other than the three expression
// kinds end here without a question.
void PrdSrchPickList::editPickWord()
{
    if (!IsSubtype0Or9())
        return;
    const QString word = selectedPickWord();
    char letter = 0;
    switch (m_form.CurrentKind) {
    case CriteriaFieldKind::Keywords:
        letter = 'K';
        break;
    case CriteriaFieldKind::Themes:
        letter = 'T';
        break;
    case CriteriaFieldKind::Colors:
        letter = 'C';
        break;
    default:
        return;
    }
    if (word.isEmpty())
        return;
    const auto ask = [this](const QString &text) -> std::optional<QString> {
        const QString caption = QStringLiteral("Keyword Change");
        const QString prompt = QStringLiteral("Change to (* to delete):");
        if (const auto &input = searchFormHooks().inputText)
            return input(&m_form, caption, prompt, text);
        bool ok = false;
        const QString answer
            = QInputDialog::getText(&m_form, caption, prompt, QLineEdit::Normal, text, &ok);
        return ok ? std::optional<QString>(answer) : std::nullopt;
    };
    // The box comes back with the last answer until the change is saved or cancelled.
    std::optional<QString> newWord = word;
    // The old answer is passed to ask before the new one is assigned, so it comes back as the
    // preset text. An empty optional, from Cancel, ends the loop. The word to be changed stays the
    // one first selected.
    while ((newWord = ask(*newWord))) {
        if (ChangePickWord(letter, m_form.CategoryNumber, word, *newWord))
            return;
    }
}

// Asks for the first word at the typed text and completes the field with it: "Fra" becomes
// "France" if that is the word returned. Empty text is a prefix of every word and would be filled
// in too, so the caller has to deal with an empty field beforehand.
bool PrdSrchPickList::ValidatePickWord(int kind, QLineEdit *edit, const QString &name)
{
    const QPointer<TfrmPrdSrch> alive(&m_form);
    const std::optional<QStringList> words = RequestPickWords(kind, 0, edit->text(), 0, 1);
    // Without an answer the text is neither accepted nor called invalid: false, no box and the
    // field unchanged.
    if (!alive || !words)
        return false;
    const QString first = words->isEmpty() ? QString() : words->first();
    if (first.isEmpty() || !first.startsWith(edit->text(), Qt::CaseInsensitive)) {
        ShowInfoBox(QStringLiteral("Oops"),
                    QStringLiteral("The %1 you entered is not valid.  Please choose a %1 from "
                                   "the list or empty the field.")
                        .arg(name),
                    &m_form);
        return false;
    }
    OwnWrite own(m_form.TrackChanges);
    edit->setText(first);
    return true;
}
