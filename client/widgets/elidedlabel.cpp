// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/elidedlabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

// Shows a plain text cut to the room the label has. shownText works out the visible text from the
// current font and contents rectangle at each call, so nothing is cached and nothing has to be
// refreshed after a resize or a new text. isElided compares that result with the full text, the
// tool tip asks isElided, and the painting draws what shownText returns.
ElidedLabel::ElidedLabel(QWidget *parent)
    : ElidedLabel(QString(), parent)
{
}

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}

bool ElidedLabel::isElided() const
{
    return shownText() != text();
}

QString ElidedLabel::shownText() const
{
    if (wordWrap())
        return wrappedLines().join(u'\n');
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QStringList ElidedLabel::wrappedLines() const
{
    const QRect area = contentsRect();
    const QFontMetrics metrics = fontMetrics();
    const QString whole = text();
    QString laidOut = whole;
    // One character takes the place of one, so a position in the layout is still a position in
    // whole. QTextLayout breaks a line at the separator, not at a newline.
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    bool cut = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        // The first line shows even in a label too low for it: a cut line beats none.
        if (!lines.isEmpty() && (lines.size() + 1) * metrics.lineSpacing() > area.height()) {
            // With a line spacing of 16 and a height of 40, two lines fit (32) and a third does
            // not (48): the second is then joined with all the text left, its breaks turned into
            // spaces, and elided to the width.
            const QString rest = whole.mid(line.textStart()).simplified();
            lines.last() = metrics.elidedText(lines.last() + u' ' + rest, Qt::ElideRight,
                                              area.width());
            cut = true;
            break;
        }
        lines << whole.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // A text that fits goes back unchanged: its trimmed lines joined by newlines could differ from
    // text(), and isElided would then report a cut.
    return cut ? lines : QStringList { whole };
}

QSize ElidedLabel::minimumSizeHint() const
{
    if (wordWrap())
        return QLabel::minimumSizeHint();
    const QMargins m = contentsMargins();
    return { fontMetrics().horizontalAdvance(QStringLiteral("M...")) + m.left() + m.right(),
             QLabel::minimumSizeHint().height() };
}

bool ElidedLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && isElided()) {
        const QString hint = toolTip();
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                           hint.isEmpty() ? text() : text() + u'\n' + hint, this);
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (wordWrap() && shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // The cut text is drawn here with its breaks already in it; no wrap flag is passed, so the
    // style does not wrap it a second time.
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}
