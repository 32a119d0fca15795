// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/recordingdevice.h"

#include <QStringList>

namespace report {

// Records pages and their items in a ReportDocument, and separately turns such a document into
// plain text. beginPage appends an empty page, addItem adds to the last one, and endPage passes
// that page with its number from 1 to the m_pageEnded callback when one is set. Nothing marks a
// page as closed, so an item added after endPage still lands on the last page. DumpDocument writes
// one line per page, followed by one line for each of its items.
void RecordingDevice::beginPage(double width, double height)
{
    ReportPage page;
    page.width = width;
    page.height = height;
    // Pages of a report hold about as many items as the one before.
    if (!m_document.pages.empty())
        page.items.reserve(m_document.pages.back().items.size());
    m_document.pages.push_back(std::move(page));
}

void RecordingDevice::addItem(const ReportItem &item)
{
    // Items that arrive before the first page are dropped.
    if (!m_document.pages.empty())
        m_document.pages.back().items.push_back(item);
}

void RecordingDevice::endPage()
{
    if (m_pageEnded && !m_document.pages.empty())
        m_pageEnded(m_document.pages.back(), int(m_document.pages.size()));
}

namespace {

QString inches(double value)
{
    // Two decimals hide tiny differences in position. A value such as -0.001 would print as
    // "-0.00", so the sign is removed to match a plain zero.
    QString text = QString::number(value, 'f', 2);
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    return text;
}

QString colorName(const QColor &color)
{
    // Opaque red gives "#ff0000"; with alpha 128 it gives "#80ff0000", alpha first.
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QString quoted(const QString &text)
{
    QString result = QStringLiteral("\"");
    // Line breaks and other control characters are escaped to keep an item on one line: code 1
    // becomes "\x01". The backslash is escaped too, so a typed "\n" differs from a real line
    // break.
    for (QChar c : text) {
        if (c == u'"' || c == u'\\')
            result += u'\\' + QString(c);
        else if (c == u'\n')
            result += QLatin1String("\\n");
        else if (c == u'\r')
            result += QLatin1String("\\r");
        else if (c == u'\t')
            result += QLatin1String("\\t");
        else if (c.unicode() < 0x20)
            result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result + u'"';
}

QString box(const ReportItem &item)
{
    // These are two corners, not a corner and a size.
    return inches(item.x) + u' ' + inches(item.y) + u' ' + inches(item.x2) + u' ' + inches(item.y2);
}

QString dumpItem(const ReportItem &item)
{
    QStringList fields;
    switch (item.kind) {
    case ItemKind::Text: {
        fields << QStringLiteral("text") << inches(item.x) << inches(item.y)
               << QLatin1String("w=") + inches(item.width) << quoted(item.font.family)
               << QString::number(item.font.pointSize, 'g', 6);
        // The letters have a fixed order, so bold and underlined is "BU"; plain text has no style
        // field at all.
        QString style;
        if (item.font.bold)
            style += u'B';
        if (item.font.italic)
            style += u'I';
        if (item.font.underline)
            style += u'U';
        if (!style.isEmpty())
            fields << style;
        // Opaque black is left out as the default. Black with another alpha differs from it and is
        // written.
        if (item.color != QColor(Qt::black))
            fields << QLatin1String("color=") + colorName(item.color);
        fields << quoted(item.text);
        break;
    }
    case ItemKind::Line:
        fields << QStringLiteral("line") << box(item)
               << QLatin1String("pen=") + inches(item.penWidth);
        if (item.color != QColor(Qt::black))
            fields << QLatin1String("color=") + colorName(item.color);
        break;
    case ItemKind::Rect:
        fields << QStringLiteral("rect") << box(item)
               << QLatin1String("pen=") + inches(item.penWidth);
        // The colour belongs to the outline, so it is left out when there is no pen width.
        if (item.penWidth > 0 && item.color != QColor(Qt::black))
            fields << QLatin1String("color=") + colorName(item.color);
        fields << QLatin1String("fill=")
                + (item.fill.isValid() ? colorName(item.fill) : QStringLiteral("none"));
        break;
    case ItemKind::Image:
        // Only the size in pixels is written, so two different pictures of equal size and place
        // dump alike.
        fields << QStringLiteral("image") << box(item)
               << QStringLiteral("%1x%2").arg(item.image.width()).arg(item.image.height());
        break;
    }
    return fields.join(u' ');
}

} // namespace

// Items keep their stored order, so a change of order shows in the dump. A Letter page begins with
// "page 8.50 11.00".
QString DumpDocument(const ReportDocument &document)
{
    QString dump;
    for (const ReportPage &page : document.pages) {
        dump += QLatin1String("page ") + inches(page.width) + u' ' + inches(page.height) + u'\n';
        for (const ReportItem &item : page.items)
            dump += dumpItem(item) + u'\n';
    }
    return dump;
}

} // namespace report
