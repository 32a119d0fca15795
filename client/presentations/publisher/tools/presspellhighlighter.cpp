// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/tools/presspellhighlighter.h"

#include "client/presentations/publisher/tools/presspelling.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

using spelling::SpellingProblem;

PresSpellHighlighter::PresSpellHighlighter(QTextDocument *document, const PresSpeller *speller,
                                           QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_speller(speller)
{
    connect(document, &QTextDocument::contentsChange, this,
            [this](int from, int, int added) { formatBlocks(from, from + added); });
    rehighlight();
}

PresSpellHighlighter::~PresSpellHighlighter()
{
    if (m_document)
        formatBlocks(0, m_document->characterCount(), true);
}

void PresSpellHighlighter::rehighlight()
{
    formatBlocks(0, m_document->characterCount());
}

void PresSpellHighlighter::formatBlocks(int from, int to, bool clear)
{
    QTextCharFormat wavy;
    wavy.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    wavy.setUnderlineColor(Qt::red);
    const QTextBlock last = m_document->findBlock(to);
    for (QTextBlock block = m_document->findBlock(from); block.isValid(); block = block.next()) {
        QList<QTextLayout::FormatRange> ranges;
        if (!clear) {
            for (const SpellingProblem &problem : m_speller->problems(block.text()))
                ranges.append({ problem.start, problem.length, wavy });
        }
        if (ranges != block.layout()->formats()) {
            block.layout()->setFormats(ranges);
            m_document->markContentsDirty(block.position(), block.length());
        }
        if (block == last)
            break;
    }
}

PresLiveSpelling::PresLiveSpelling(QWidget *edit, std::shared_ptr<PresSpeller> speller)
    : QObject(edit)
    , m_edit(edit)
    , m_speller(std::move(speller))
    , m_highlighter(new PresSpellHighlighter(PresSpellField(edit).document(), m_speller.get(), this))
{
    m_edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_edit, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu *menu = createContextMenu(pos);
        auto *area = qobject_cast<QAbstractScrollArea *>(m_edit);
        menu->exec(area->viewport()->mapToGlobal(pos));
        delete menu;
    });
}

PresLiveSpelling::~PresLiveSpelling()
{
    m_edit->setContextMenuPolicy(Qt::DefaultContextMenu);
}

void PresLiveSpelling::rehighlight()
{
    m_highlighter->rehighlight();
}

QTextCursor PresLiveSpelling::cursorAt(const QPoint &viewportPos) const
{
    if (auto *text = qobject_cast<QTextEdit *>(m_edit))
        return text->cursorForPosition(viewportPos);
    return qobject_cast<QPlainTextEdit *>(m_edit)->cursorForPosition(viewportPos);
}

QMenu *PresLiveSpelling::createContextMenu(const QPoint &viewportPos)
{
    QMenu *menu = nullptr;
    if (auto *text = qobject_cast<QTextEdit *>(m_edit))
        menu = text->createStandardContextMenu(viewportPos);
    else
        menu = qobject_cast<QPlainTextEdit *>(m_edit)->createStandardContextMenu(viewportPos);
    if (!m_speller->options().LiveCorrection)
        return menu;

    const QTextCursor at = cursorAt(viewportPos);
    const QTextBlock block = at.block();
    const int inBlock = at.position() - block.position();
    const QList<SpellingProblem> found = m_speller->problems(block.text());
    const auto hit = std::find_if(found.begin(), found.end(), [inBlock](const SpellingProblem &p) {
        return inBlock >= p.start && inBlock <= p.start + p.length;
    });
    if (hit == found.end() || hit->kind != spelling::SpellingProblemKind::Misspelt)
        return menu;

    const int start = block.position() + hit->start;
    const int length = hit->length;
    const QString word = block.text().mid(hit->start, length);
    QAction *first = menu->actions().value(0);
    const QStringList suggestions = PresSpellSuggestions(*m_speller, word);
    for (const QString &suggestion : suggestions) {
        auto *action = new QAction(suggestion, menu);
        connect(action, &QAction::triggered, this, [this, start, length, suggestion] {
            PresSpellField(m_edit).replace(start, length, suggestion);
        });
        menu->insertAction(first, action);
    }
    if (suggestions.isEmpty()) {
        auto *none = new QAction(QStringLiteral("(no suggestions)"), menu);
        none->setEnabled(false);
        menu->insertAction(first, none);
    }
    auto *ignore = new QAction(QStringLiteral("Ignore All"), menu);
    connect(ignore, &QAction::triggered, this, [this, word] {
        m_speller->ignoreAll(word);
        Q_EMIT wordsAccepted();
    });
    menu->insertAction(first, ignore);
    auto *add = new QAction(QStringLiteral("Add to Dictionary"), menu);
    connect(add, &QAction::triggered, this, [this, word] {
        m_speller->addWord(word);
        Q_EMIT wordsAccepted();
    });
    menu->insertAction(first, add);
    menu->insertSeparator(first);
    return menu;
}
