// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/document/presdocumentpages.h"

#include "client/base/memotext.h"
#include "client/base/win1252validator.h"
#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/document/presutils.h"
#include "client/presentations/publisher/document/prespicturefile.h"
#include "client/widgets/typinglimit.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The file keeps a multi-line text with CR LF breaks; the editor shows one break per line.
QString shownText(const QByteArray &stored)
{
    QString text = Win1252Codec::toUnicode(stored);
    // Stored "a", CR LF, "b" is shown with a single LF between the letters, and storedText turns
    // it back into the same four bytes.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QByteArray storedText(const QTextEdit *edit)
{
    QString text = MemoText(edit);
    // Relies on MemoText giving bare LF breaks, since a CR already in front of one would be
    // doubled.
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return Win1252Codec::fromUnicode(text);
}

// The whole text takes the alignment; paragraphs typed later inherit it.
void applyAlignment(QTextEdit *edit, int index)
{
    if (!edit)
        return;
    // A separate cursor on the document formats the whole text without moving the user's caret or
    // selection.
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(AlignmentFromIndex(index));
    // Merging changes the alignment and keeps the other paragraph settings. It also makes the edit
    // emit textChanged, so callers apply it while m_showing is set.
    cursor.mergeBlockFormat(format);
}

} // namespace

PresDocumentPage::PresDocumentPage(PublisherContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{ }

void PresDocumentPage::setDocument(PresentationDocument *document)
{
    // With a null document refresh() returns early: the controls keep their last contents, and
    // writeDocument ignores edits.
    m_document = document;
    refresh();
}

void PresDocumentPage::refresh()
{
    if (!m_document)
        return;
    // The earlier value is restored rather than plain false, so a refresh nested inside another
    // does not lift the outer guard too soon.
    const bool wasShowing = m_showing;
    m_showing = true;
    // Runs in the order of binding, which matters where one control's display depends on
    // another's, as an alignment does on its text.
    for (const auto &show : m_shows)
        show(*m_document);
    showState();
    m_showing = wasShowing;
}

bool PresDocumentPage::writeDocument(const std::function<void(PresentationDocument &)> &edit)
{
    if (!m_document || m_showing)
        return false;
    edit(*m_document);
    // Emitted after the edit, so a directly connected listener already sees the new value in the
    // document.
    Q_EMIT changed();
    return true;
}

void PresDocumentPage::bindShow(std::function<void(const PresentationDocument &)> show)
{
    // Only registers the function. A control bound after a document was set stays unfilled until
    // the next refresh.
    m_shows.push_back(std::move(show));
}

QLineEdit *PresDocumentPage::bindLine(const char *objectName,
                                      QByteArray PresentationDocument::*value, int limit)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(objectName));
    if (limit > 0)
        LimitTyping(edit, limit);
    KeepWin1252(edit);
    bindShow([edit, value](const PresentationDocument &doc) {
        SetTextWhole(edit, Win1252Codec::toUnicode(doc.*value));
    });
    // textEdited fires for the user's input but not for setText, unlike the textChanged signal
    // that bindText has to use.
    connect(edit, &QLineEdit::textEdited, this, [this, value](const QString &text) {
        writeDocument(
            [&](PresentationDocument &doc) { doc.*value = Win1252Codec::fromUnicode(text); });
    });
    return edit;
}

QTextEdit *PresDocumentPage::bindText(const char *objectName,
                                      QByteArray PresentationDocument::*value)
{
    auto *edit = new QTextEdit(this);
    edit->setObjectName(QLatin1String(objectName));
    edit->setAcceptRichText(false);
    KeepWin1252(edit);
    bindShow([edit, value](const PresentationDocument &doc) {
        edit->setPlainText(shownText(doc.*value));
    });
    connect(edit, &QTextEdit::textChanged, this, [this, edit, value] {
        // textChanged also fires for program changes and for formatting. Comparing the stored form
        // with the document keeps a signal without a change of text from counting as an edit.
        if (!m_showing && m_document && m_document->*value != storedText(edit))
            writeDocument([&](PresentationDocument &doc) { doc.*value = storedText(edit); });
    });
    return edit;
}

QCheckBox *PresDocumentPage::bindCheck(const char *objectName, const QString &caption,
                                       bool PresentationDocument::*value)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(QLatin1String(objectName));
    bindShow([box, value](const PresentationDocument &doc) { box->setChecked(doc.*value); });
    // clicked is emitted for user action and not for setChecked, so showing a value does not come
    // back as an edit.
    connect(box, &QCheckBox::clicked, this, [this, value](bool checked) {
        writeDocument([&](PresentationDocument &doc) { doc.*value = checked; });
    });
    return box;
}

QCheckBox *PresDocumentPage::bindOption(const char *objectName, const QString &caption,
                                        bool PresOptions::*value)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(QLatin1String(objectName));
    bindShow(
        [box, value](const PresentationDocument &doc) { box->setChecked(doc.Options.*value); });
    connect(box, &QCheckBox::clicked, this, [this, value](bool checked) {
        // Same scheme as bindCheck, except that the flag lives in the nested Options, hence a
        // member pointer of PresOptions.
        writeDocument([&](PresentationDocument &doc) { doc.Options.*value = checked; });
    });
    return box;
}

QComboBox *PresDocumentPage::bindAlignment(const char *objectName,
                                           qint32 PresentationDocument::*value, QTextEdit *text)
{
    auto *box = new QComboBox(this);
    box->setObjectName(QLatin1String(objectName));
    box->addItems({ tr("Left"), tr("Center"), tr("Right") });
    // Bound after its text, so the alignment applies to the text just shown.
    bindShow([box, value, text](const PresentationDocument &doc) {
        box->setCurrentIndex(doc.*value);
        applyAlignment(text, doc.*value);
    });
    // activated fires only when the user picks an entry, so the setCurrentIndex call above does
    // not trigger it.
    connect(box, &QComboBox::activated, this, [this, value, text](int index) {
        if (writeDocument([&](PresentationDocument &doc) { doc.*value = index; })) {
            // Realigning makes the text edit emit textChanged. With m_showing set, its handler
            // ignores that, and the pick counts as one change, the one already written.
            const QScopedValueRollback showing(m_showing, true);
            applyAlignment(text, index);
        }
    });
    return box;
}

void PresDocumentPage::bindChoice(QButtonGroup *group,
                                  std::function<int(const PresentationDocument &)> get,
                                  std::function<void(PresentationDocument &, int)> set,
                                  bool isEdit)
{
    bindShow([group, get](const PresentationDocument &doc) {
        const int id = get(doc);
        if (QAbstractButton *button = group->button(id)) {
            button->setChecked(true);
            return;
        }
        // A value no button stands for: none is checked.
        const bool exclusive = group->exclusive();
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for the loop. With ids 0 to 2 and a stored 7, all three end up unchecked.
        group->setExclusive(false);
        for (QAbstractButton *button : group->buttons())
            button->setChecked(false);
        group->setExclusive(exclusive);
    });
    connect(group, &QButtonGroup::idClicked, this, [this, set, isEdit](int id) {
        // Both branches need a document and a page that is not showing. The second repeats those
        // checks because it bypasses writeDocument to avoid changed().
        if (isEdit)
            writeDocument([&](PresentationDocument &doc) { set(doc, id); });
        else if (m_document && !m_showing)
            set(*m_document, id);
    });
}

void PresDocumentPage::selectPicture(QByteArray PresentationDocument::*picture,
                                     const std::function<void(PresentationDocument &)> &loaded)
{
    if (!m_document)
        return;
    const PresPictureChoice choice = ChoosePresPicture(this);
    if (choice.outcome == PresPictureChoice::Cancelled)
        return;
    // A picture that did not load keeps the one there was (the warning has been shown).
    writeDocument([&](PresentationDocument &doc) {
        if (choice.outcome != PresPictureChoice::Loaded)
            return;
        doc.*picture = choice.png;
        // Runs after the bytes are stored and inside the same write, so both changes are announced
        // by a single changed().
        if (loaded)
            loaded(doc);
    });
    // The picture boxes are not updated by the write itself, so the page shows its values again.
    refresh();
}

void PresDocumentPage::erasePicture(QByteArray PresentationDocument::*picture,
                                    const QString &question)
{
    // The document is tested first, so without one the question is not asked.
    if (!m_document
        || !Prompts::instance().question(tr("Are you sure?"), question, this, Prompts::Answer::No))
        return;
    writeDocument([&](PresentationDocument &doc) { (doc.*picture).clear(); });
    refresh();
}

void PresDocumentPage::setTextLocked(QTextEdit *edit, bool locked)
{
    edit->setReadOnly(locked);
    // Starts from the edit's current palette so that only the text and background colours change.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, locked ? QColor(Qt::gray) : QColor(Qt::black));
    palette.setColor(QPalette::Base, locked ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white));
    edit->setPalette(palette);
}

PresNotesPage::PresNotesPage(PublisherContext &context, QWidget *parent)
    : PresDocumentPage(context, parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr(" Internal Notes "), this);
    auto *inner = new QVBoxLayout(group);
    // One binding is all this page needs: the base class fills the edit and writes it back, and no
    // showState override is required.
    inner->addWidget(bindText("PresNotes", &PresentationDocument::PresNotes));
    layout->addWidget(group);
}
