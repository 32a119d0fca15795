// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/win1252validator.h"

#include "common/win1252codec.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace {

constexpr char kKeepsProperty[] = "keepsWin1252";
constexpr char kNoticeName[] = "win1252Notice";
constexpr int kNoticeMs = 8000;
constexpr int kNoticeMostCharacters = 8;
constexpr int kNoticeLeastWidth = 320;

// Marks a memo or a view as holding the rule; false when it held it already.
bool markKept(QWidget *field)
{
    if (field->property(kKeepsProperty).toBool())
        return false;
    field->setProperty(kKeepsProperty, true);
    return true;
}

// Whether a modal dialog that is up keeps the user's clicks from window, as the window system
// would: an application-modal one blocks every window but itself and those it opened, a
// window-modal one the windows it was opened over.
bool blockedByModal(const QWidget *window)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    for (const QWidget *w = window; w; w = w->parentWidget()) {
        if (w == modal)
            return false;
    }
    if (modal->windowModality() != Qt::WindowModal)
        return true;
    for (const QWidget *w = modal->parentWidget(); w; w = w->parentWidget()) {
        if (w == window)
            return true;
    }
    return false;
}

// A tool-tip-like note below the field. Not a QToolTip: that one goes at the next key release,
// before the user has read it. It only tells: a click where it lies goes through to what is
// under it (a field, a Send button), and it never takes the focus. The window is asked to be
// transparent for input, but that is only a request (X11 under Qt 6.4 does not honour it for a
// tool tip): a click that reaches the notice all the same is handed on to what lies under it.
class UncarriedNoticeLabel : public QLabel
{
public:
    explicit UncarriedNoticeLabel(QWidget *field)
        : QLabel(field,
                 Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                     | Qt::WindowDoesNotAcceptFocus)
        , m_field(field)
    {
        setObjectName(QLatin1String(kNoticeName));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(4);
        setWordWrap(true);
        m_timer.setSingleShot(true);
        m_timer.setInterval(kNoticeMs);
        connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
        field->installEventFilter(this);
    }

    // anchor: where the characters were left out, in global coordinates. The notice goes
    // below it, or above it where the screen ends first, and is kept within the screen.
    void tell(const QString &text, const QRect &anchor)
    {
        setText(text);
        const QScreen *screen = m_field->screen();
        const QRect room = screen ? screen->availableGeometry() : QRect();
        int width = std::max(m_field->width(), kNoticeLeastWidth);
        if (!room.isEmpty())
            width = std::min(width, room.width());
        setFixedWidth(width);
        adjustSize();
        QPoint at(anchor.left(), anchor.bottom() + 1);
        if (!room.isEmpty()) {
            if (at.y() + height() > room.bottom() + 1)
                at.setY(anchor.top() - height());
            at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - width)));
            at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - height())));
        }
        move(at);
        show();
        m_timer.start();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field
            && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide))
            hide();
        return false;
    }
    void mousePressEvent(QMouseEvent *event) override { handOn(event); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { handOn(event); }
    // The rest of a click whose press was handed on whole: nothing is left to do.
    void mouseReleaseEvent(QMouseEvent *) override { }
    void mouseMoveEvent(QMouseEvent *) override { }

private:
    // The notice goes, and the press is handed on as a whole click, press and release, to the
    // widget under it: the window system sends the release to the notice, hidden by then, where
    // it is lost (X11 does), and a button handed the press alone would stay down and never
    // click. Only to a widget of the field's own window, and not while a modal dialog blocks
    // it: a click the window system would not give that window is not given through the notice.
    void handOn(const QMouseEvent *event)
    {
        hide();
        const QPointF global = event->globalPosition();
        QPointer<QWidget> target = QApplication::widgetAt(global.toPoint());
        if (!target || target->window() != m_field->window() || blockedByModal(target->window()))
            return;
        // A handed-on press is not the window system's, which Qt alone gives focus by.
        for (QWidget *w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
                w->setFocus(Qt::MouseFocusReason);
                break;
            }
        }
        QMouseEvent press(QEvent::MouseButtonPress, target->mapFromGlobal(global), global,
                          event->button(), event->buttons() | event->button(),
                          event->modifiers());
        QApplication::sendEvent(target, &press);
        if (!target) // the press closed its window
            return;
        QMouseEvent release(QEvent::MouseButtonRelease, target->mapFromGlobal(global), global,
                            event->button(), event->buttons() & ~event->button(),
                            event->modifiers());
        QApplication::sendEvent(target, &release);
    }

    QWidget *m_field;
    QTimer m_timer;
};

UncarriedNoticeLabel *noticeOf(const QWidget *field)
{
    return static_cast<UncarriedNoticeLabel *>(
        field->findChild<QLabel *>(QLatin1String(kNoticeName), Qt::FindDirectChildrenOnly));
}

// local: where in the field the characters were left out.
void tellUncarried(QWidget *field, const QString &characters, const QRect &local)
{
    UncarriedNoticeLabel *notice = noticeOf(field);
    if (!notice)
        notice = new UncarriedNoticeLabel(field);
    notice->tell(UncarriedNotice(characters),
                 QRect(field->mapToGlobal(local.topLeft()), local.size()));
}

// A memo's rule. A key or an input method's text is judged before it reaches the memo: what
// cannot be carried never comes in, and leaves no step to undo. Whatever else comes in (a
// paste, a drop, a text set by the program) is judged after the change to the document: what
// cannot be carried is taken out within the same edit, so one undo takes back both.
class MemoCarrier : public QObject
{
public:
    MemoCarrier(QWidget *memo, QTextDocument *(*documentOf)(QWidget *),
                QRect (*cursorRectOf)(QWidget *))
        : QObject(memo)
        , m_memo(memo)
        , m_documentOf(documentOf)
        , m_cursorRectOf(cursorRectOf)
    {
        memo->installEventFilter(this);
        keep();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_memo)
            return false;
        if (event->type() == QEvent::KeyPress) {
            QString text = static_cast<QKeyEvent *>(event)->text();
            const QString uncarried = Win1252Validator::takeUncarried(text);
            if (uncarried.isEmpty())
                return false;
            tell(uncarried);
            return true;
        }
        if (event->type() == QEvent::InputMethod && !m_resending) {
            auto *input = static_cast<QInputMethodEvent *>(event);
            QString commit = input->commitString();
            const QString uncarried = Win1252Validator::takeUncarried(commit);
            if (uncarried.isEmpty())
                return false;
            QInputMethodEvent kept(input->preeditString(), input->attributes());
            kept.setCommitString(commit, input->replacementStart(), input->replacementLength());
            m_resending = true;
            QCoreApplication::sendEvent(m_memo, &kept);
            m_resending = false;
            tell(uncarried);
            return true;
        }
        return false;
    }

    void keep()
    {
        if (m_keeping)
            return;
        QTextDocument *document = m_documentOf(m_memo);
        // One character of the document each: line and paragraph breaks read as '\n'.
        const QString text = document->toPlainText();
        QString uncarried;
        QList<std::pair<int, int>> runs; // start, length
        for (int i = 0; i < text.size(); ++i) {
            const QChar ch = text.at(i);
            if (Win1252Codec::canEncode(ch))
                continue;
            uncarried += ch;
            if (!runs.isEmpty() && runs.last().first + runs.last().second == i)
                ++runs.last().second;
            else
                runs.append({ i, 1 });
        }
        if (runs.isEmpty())
            return;

        m_keeping = true;
        QTextCursor cursor(document);
        // Part of the edit that brought the characters in: undone, both go.
        cursor.joinPreviousEditBlock();
        for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
            cursor.setPosition(run->first);
            cursor.setPosition(run->first + run->second, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.endEditBlock();
        m_keeping = false;
        tell(uncarried);
    }

private:
    void tell(const QString &uncarried)
    {
        tellUncarried(m_memo, uncarried, m_cursorRectOf(m_memo));
    }

    QWidget *m_memo;
    QTextDocument *(*m_documentOf)(QWidget *);
    QRect (*m_cursorRectOf)(QWidget *);
    bool m_keeping = false;
    bool m_resending = false;
};

template<class Memo>
void keepMemo(Memo *memo)
{
    if (!markKept(memo))
        return;
    auto *carrier = new MemoCarrier(
        memo, [](QWidget *w) { return static_cast<Memo *>(w)->document(); },
        [](QWidget *w) {
            auto *m = static_cast<Memo *>(w);
            const QRect r = m->cursorRect();
            return QRect(m->viewport()->mapTo(m, r.topLeft()), r.size());
        });
    QObject::connect(memo, &Memo::textChanged, carrier, &MemoCarrier::keep);
}

// Puts the rule on each line editor a view opens in a cell, as it is polished (before it
// shows and takes keys): watching the view's viewport, the editors' parent, leaves the view's
// own delegate in place.
class CellEditorCarrier : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildPolished) {
            if (auto *edit = qobject_cast<QLineEdit *>(static_cast<QChildEvent *>(event)->child()))
                KeepWin1252(edit);
        }
        return false;
    }
};

} // namespace

Win1252Validator::Win1252Validator(QLineEdit *edit, const QValidator *inner)
    : QValidator(edit)
    , m_inner(inner)
{ }

QValidator::State Win1252Validator::validate(QString &input, int &pos) const
{
    QString uncarried = takeUncarried(input, &pos);
    const State state = m_inner ? m_inner->validate(input, pos) : Acceptable;
    // The edit's own rule may have changed the text (upper case of 'µ' is a Greek letter).
    uncarried += takeUncarried(input, &pos);
    if (!uncarried.isEmpty() && state != Invalid) {
        auto *edit = static_cast<QWidget *>(parent());
        tellUncarried(edit, uncarried, edit->rect());
    }
    return state;
}

void Win1252Validator::fixup(QString &input) const
{
    if (m_inner)
        m_inner->fixup(input);
}

QString Win1252Validator::takeUncarried(QString &text, int *pos)
{
    QString taken;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (Win1252Codec::canEncode(ch)) {
            text[kept++] = ch;
            continue;
        }
        taken += ch;
        if (pos && i < *pos)
            --*pos;
    }
    text.truncate(kept);
    return taken;
}

void KeepWin1252(QLineEdit *edit)
{
    // Told by the validator: a later one may have taken the rule's place.
    if (!qobject_cast<const Win1252Validator *>(edit->validator()))
        edit->setValidator(new Win1252Validator(edit, edit->validator()));
}

void KeepWin1252(QPlainTextEdit *memo)
{
    keepMemo(memo);
}

void KeepWin1252(QTextEdit *memo)
{
    keepMemo(memo);
}

void KeepWin1252Texts(QWidget *form)
{
    for (QLineEdit *edit : form->findChildren<QLineEdit *>()) {
        if (!qobject_cast<QAbstractSpinBox *>(edit->parent()))
            KeepWin1252(edit);
    }
    for (QPlainTextEdit *memo : form->findChildren<QPlainTextEdit *>())
        KeepWin1252(memo);
    for (QTextEdit *memo : form->findChildren<QTextEdit *>())
        KeepWin1252(memo);
}

void KeepWin1252Editing(QAbstractItemView *view)
{
    if (!markKept(view))
        return;
    view->viewport()->installEventFilter(new CellEditorCarrier(view));
}

QString UncarriedNotice(const QString &characters)
{
    QStringList shown;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        // A character beyond the first 65536 is two halves; it is shown whole.
        const qsizetype length =
            characters.at(i).isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
        const QString one = characters.mid(i, length);
        i += length - 1;
        if (shown.contains(one))
            continue;
        if (shown.size() == kNoticeMostCharacters) {
            shown.append(QStringLiteral("\u2026"));
            break;
        }
        shown.append(one);
    }
    return QStringLiteral("\u201c%1\u201d cannot be sent or saved: only Western European "
                          "(Windows-1252) characters can. It was left out; the rest was kept.")
        .arg(shown.join(u' '));
}

QString ShownUncarriedNotice(const QWidget *field)
{
    const UncarriedNoticeLabel *notice = noticeOf(field);
    return notice && notice->isVisible() ? notice->text() : QString();
}

void ShowFieldNotice(QWidget *field, const QString &text)
{
    UncarriedNoticeLabel *notice = noticeOf(field);
    if (!notice)
        notice = new UncarriedNoticeLabel(field);
    notice->tell(text, QRect(field->mapToGlobal(QPoint()), field->size()));
}
