// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <memory>

class PresSpeller;
class QMenu;
class QTextCursor;
class QTextDocument;
class QWidget;

// Underlines the problems of a text document with a red wavy line, block by block, as the text
// changes. It sets the blocks' layout formats only, never in an edit block, so the document
// says nothing changed (QSyntaxHighlighter's edit blocks would say textChanged, and the pages
// would take that for the user's edit). Deleting it takes the underlining away.
class PresSpellHighlighter : public QObject
{
    Q_OBJECT
public:
    PresSpellHighlighter(QTextDocument *document, const PresSpeller *speller,
                         QObject *parent = nullptr);
    ~PresSpellHighlighter() override;
    void rehighlight();

private:
    void formatBlocks(int from, int to, bool clear = false);

    QPointer<QTextDocument> m_document;
    const PresSpeller *m_speller;
};

// Live spelling on one text or plain text edit: the underlining and, with live correction, the
// suggestions for the word under the pointer at the top of its context menu, with "Ignore All"
// and "Add to Dictionary". A child of the edit; deleting it takes the underlining away.
class PresLiveSpelling : public QObject
{
    Q_OBJECT
public:
    PresLiveSpelling(QWidget *edit, std::shared_ptr<PresSpeller> speller);
    ~PresLiveSpelling() override;

    // Underlines anew after the speller's words or options changed.
    void rehighlight();

    // The context menu for a point of the edit's viewport; the caller owns it.
    QMenu *createContextMenu(const QPoint &viewportPos);

Q_SIGNALS:
    // The user accepted a word for the session or the word list: every field shows it anew.
    void wordsAccepted();

private:
    QTextCursor cursorAt(const QPoint &viewportPos) const;

    QWidget *m_edit;
    std::shared_ptr<PresSpeller> m_speller;
    PresSpellHighlighter *m_highlighter;
};
