// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/prdsrchfields.h"

#include "client/base/memotext.h"
#include "client/base/texthelpers.h"
#include "client/search/criteria/searchformstate.h"
#include "client/search/form/frmprdsrch.h"
#include "client/search/form/picklistrules.h"
#include "client/search/form/prdsrchpicklist.h"
#include "client/search/form/searchfieldkeys.h"
#include "client/services/persidutils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

// Both properties are written on the widgets by connectFields() and read back by name when the
// form passes an event on. A widget that was never given one returns an invalid QVariant, and
// fieldEntered() and hasKeyFilter() rely on that to tell registered fields from others.
const char kKindProperty[] = "criteriaKind";
const char kKeysProperty[] = "fieldKeys";

// Cuts a memo back to its limit (QPlainTextEdit has none of its own).
void keepMemoLimit(QPlainTextEdit *memo, int maxLength)
{
    const QString text = MemoText(memo);
    if (text.size() <= maxLength)
        return;
    // The caret is read before the text is replaced, because setPlainText() puts it back at the
    // start. It is also clamped to the new length: with a limit of 100 and 103 characters pasted,
    // a caret at 103 goes to 100, while one at 40 stays at 40.
    QTextCursor cursor = memo->textCursor();
    const int position = std::min(cursor.position(), maxLength);
    // Without the blocker setPlainText() would emit textChanged and enter the calling handler
    // again from inside itself.
    const QSignalBlocker block(memo);
    memo->setPlainText(text.left(maxLength));
    cursor = memo->textCursor();
    cursor.setPosition(position);
    memo->setTextCursor(cursor);
}

} // namespace

// Run this once, after the controls are built: it dereferences them, and a second run would
// connect the lambdas twice. The lambdas capture this, so the object has to live as long as the
// form can still emit these signals.
void PrdSrchFields::connectFields()
{
    // One row per field: the number that becomes CurrentKind on entry and the key rule that
    // filterFieldKey() applies. Kinds may repeat, as 2 does for fields that need no list of their
    // own. The combo boxes are registered through lineEdit(), which is null unless the box is
    // editable.
    const struct
    {
        QWidget *field;
        int kind;
        SearchFieldKeys keys;
    } fields[] = {
        { m_form.EntCat, 0, SearchFieldKeys::WordList },
        { m_form.EntKey, 1, SearchFieldKeys::WordList },
        { m_form.EntKeyAll, 2, SearchFieldKeys::WordList },
        { m_form.EntKeyAny, 2, SearchFieldKeys::WordList },
        { m_form.EntKeyPhrase, 2, SearchFieldKeys::WordList },
        { m_form.EntKeyExclude, 2, SearchFieldKeys::WordList },
        { m_form.EntItemNum, 2, SearchFieldKeys::WordList },
        { m_form.EntItemName, 3, SearchFieldKeys::WordList },
        { m_form.EntTPC, 4, SearchFieldKeys::WordList },
        { m_form.EntThm, 5, SearchFieldKeys::WordList },
        { m_form.EntClr, 6, SearchFieldKeys::WordList },
        { m_form.EntLowP, 7, SearchFieldKeys::Number },
        { m_form.EntHiP, 8, SearchFieldKeys::Number },
        { m_form.EntQty, 9, SearchFieldKeys::Number },
        { m_form.EntPriceCode->lineEdit(), 24, SearchFieldKeys::PriceCode },
        { m_form.EntDecorationMethod->lineEdit(), 27, SearchFieldKeys::WordList },
        { m_form.EntMadeInCountry->lineEdit(), 28, SearchFieldKeys::WordList },
        { m_form.EntCompliance->lineEdit(), 29, SearchFieldKeys::WordList },
        { m_form.EntPrdTm, 21, SearchFieldKeys::Number },
        { m_form.EntZipCode, 25, SearchFieldKeys::WordList },
        { m_form.EntZipRadius, 26, SearchFieldKeys::Number },
        { m_form.EntRegion, 14, SearchFieldKeys::WordList },
    };
    for (const auto &f : fields) {
        f.field->setProperty(kKindProperty, f.kind);
        f.field->setProperty(kKeysProperty, int(f.keys));
        f.field->installEventFilter(&m_form);
    }
    for (QWidget *box : { m_form.AssortedColors, m_form.IncludeRush, m_form.UseMyRatingsOnly }) {
        // The check boxes share the kind of the field they belong to, 6 with EntClr and 21 with
        // EntPrdTm. They get no key rule, so hasKeyFilter() is false for them.
        box->setProperty(kKindProperty, box == m_form.AssortedColors ? 6 : 21);
        box->installEventFilter(&m_form);
    }
    // clicked is not emitted by setChecked(), so setting the box from code leaves the pick list
    // alone.
    QObject::connect(m_form.IncludeRush, &QCheckBox::clicked, &m_form,
                     [this] { EntItemNumEnter(21); });
    QObject::connect(m_form.UseMyRatingsOnly, &QCheckBox::clicked, &m_form,
                     [this] { EntItemNumEnter(21); });
    QObject::connect(m_form.AssortedColors, &QCheckBox::clicked, &m_form,
                     [this] { EntItemNumEnter(6); });
    // These two carry neither property; fieldEntered() recognises them by pointer.
    m_form.AddSuppFld->installEventFilter(&m_form);
    m_form.KeyList->installEventFilter(&m_form);
    for (QLabel *label : std::as_const(m_form.CriteriaLabels))
        label->installEventFilter(&m_form);

    for (QLineEdit *edit : { m_form.EntCat, m_form.EntRegion, m_form.EntKeyAll, m_form.EntKeyAny,
                             m_form.EntKeyPhrase, m_form.EntKeyExclude })
        QObject::connect(edit, &QLineEdit::textChanged, &m_form,
                         &TfrmPrdSrch::wordListFieldChanged);
    // The memo is trimmed first, so the form's handler sees text that is already within the limit.
    QObject::connect(m_form.EntKey, &QPlainTextEdit::textChanged, &m_form, [this] {
        keepMemoLimit(m_form.EntKey, SearchFieldMaxLength::EntKey);
        m_form.wordListFieldChanged();
    });
    QObject::connect(m_form.EntThm, &QPlainTextEdit::textChanged, &m_form, [this] {
        keepMemoLimit(m_form.EntThm, SearchFieldMaxLength::EntThm);
        m_form.wordListFieldChanged();
    });
    QObject::connect(m_form.EntClr, &QPlainTextEdit::textChanged, &m_form, [this] {
        keepMemoLimit(m_form.EntClr, SearchFieldMaxLength::EntClr);
        m_form.EntClrChange();
    });
    QObject::connect(m_form.AddSuppFld, &QLineEdit::textChanged, &m_form,
                     [this](const QString &text) {
                         // CurrentKind is looked at on each change, not at connection time. While
                         // personal IDs are listed, typing searches the list already shown and
                         // wordListFieldChanged() is not called.
                         if (m_form.CurrentKind == PickListKind::PersonalIds)
                             FindPrefixInSortedListBox(m_form.KeyList, text);
                         else
                             m_form.wordListFieldChanged();
                     });
    QObject::connect(m_form.EntPrdTm, &QLineEdit::textChanged, &m_form,
                     &TfrmPrdSrch::EntPrdTmChange);
    QObject::connect(m_form.EntRating, &QComboBox::currentIndexChanged, &m_form,
                     &TfrmPrdSrch::EntRatingChange);
    QObject::connect(m_form.EntTradeshow, &QComboBox::currentIndexChanged, &m_form,
                     &TfrmPrdSrch::EntRatingChange);
    // textEdited comes only from the user's typing, so setEditText() does not call this again.
    // Typing "Ab" leaves "AB".
    QObject::connect(m_form.EntPriceCode->lineEdit(), &QLineEdit::textEdited, &m_form,
                     [this](const QString &text) {
                         if (text != text.toUpper())
                             m_form.EntPriceCode->setEditText(text.toUpper());
                     });
}

void PrdSrchFields::fieldEntered(QWidget *field)
{
    // While quiet, the branches that fill a list do nothing at all and CurrentKind is not touched
    // here.
    const bool quiet = m_form.Resizing || m_form.Preparing || !m_form.TrackChanges;
    // EntCat, the memos and EntRegion also carry a kind, so they must be tested before the last
    // branch, which would empty the list instead of filling it.
    if (field == m_form.EntCat) {
        if (!quiet)
            m_form.FillPickList(CriteriaFieldKind::Category, m_form.EntCat->text());
    } else if (QPlainTextEdit *box = qobject_cast<QPlainTextEdit *>(field)) {
        if (!quiet)
            m_form.FillPickList(field->property(kKindProperty).toInt(),
                                m_form.m_pickList->termAtCaret(box));
    } else if (field == m_form.EntRegion) {
        if (!quiet)
            m_form.FillPickList(CriteriaFieldKind::Region, m_form.EntRegion->text());
    } else if (field == m_form.AddSuppFld) {
        // The supplier kind depends on the lookup type chosen at this moment, so it is read from
        // the form's state on each entry.
        if (!quiet)
            m_form.FillPickList(SupplierPickListKind(m_form.readState().SupplierLookupType),
                                m_form.AddSuppFld->text());
    } else if (field != m_form.KeyList && field->property(kKindProperty).isValid()) {
        // Fields without a list end here: entering EntQty sets CurrentKind to 9 and hides the
        // list. KeyList is kept out because entering it must not empty it.
        EntItemNumEnter(field->property(kKindProperty).toInt());
    }
}

void PrdSrchFields::EntItemNumEnter(int kind)
{
    // The kind is recorded even during resizing or preparing; only the clearing and hiding of the
    // list are held back.
    m_form.CurrentKind = kind;
    if (m_form.Resizing || m_form.Preparing)
        return;
    m_form.KeyList->clear();
    m_form.KeyBoxPanel->hide();
}

// Returns true when the key is used up and the field must not see it, false to let the field
// handle it. Call it only where hasKeyFilter() holds, since a missing rule would read as 0.
bool PrdSrchFields::filterFieldKey(QWidget *field, QKeyEvent *key)
{
    const auto keys = SearchFieldKeys(field->property(kKeysProperty).toInt());
    // Up and Down in a word-list field move into the pick list.
    if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)
        && keys == SearchFieldKeys::WordList && m_form.KeyBoxPanel->isVisible()
        && m_form.KeyList->count() > 0) {
        m_form.KeyList->setFocus();
        // The same key press is handed on after the focus moves, so the first Up or Down already
        // acts in the list. The list gets the event itself only if keyListKeyDown() did not handle
        // it.
        if (!m_form.m_pickList->keyListKeyDown(key))
            QCoreApplication::sendEvent(m_form.KeyList, key);
        return true;
    }
    // Shortcuts and keys that type nothing pass.
    const std::optional<QChar> typed
        = SearchFieldKeyChar(key->key(), key->modifiers(), key->text());
    if (!typed)
        return false;

    // True only if the field has text and all of it is selected; an empty field does not count.
    bool whole = false;
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        whole = !edit->text().isEmpty() && edit->selectedText() == edit->text();
    else if (auto *box = qobject_cast<QPlainTextEdit *>(field))
        whole = !box->toPlainText().isEmpty()
            && box->textCursor().selectedText() == box->toPlainText();

    switch (DecideSearchFieldKey(keys, *typed, whole)) {
    case SearchFieldKeyAction::Drop:
        return true;
    case SearchFieldKeyAction::Type:
        return false;
    case SearchFieldKeyAction::TypeOverSelection:
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->clear();
        else if (auto *box = qobject_cast<QPlainTextEdit *>(field))
            box->clear();
        // After the clearing, a character still goes to the field: with "RED" fully selected,
        // typing B leaves "B". Backspace has nothing left to delete, so it is used up here.
        return *typed == u'\b';
    case SearchFieldKeyAction::NextControl:
        m_form.nextControl(field);
        return true;
    case SearchFieldKeyAction::TakePickWord:
        m_form.TakePickListWord(false);
        return true;
    }
    return false;
}

bool PrdSrchFields::hasKeyFilter(const QWidget *field) const
{
    return field->property(kKeysProperty).isValid();
}
