// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/htmlreportwriter.h"

#include "platform/report/reportfilesave.h"
#include "platform/report/reportpageselection.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace report {

namespace {

// Turns the chosen report pages into HTML files, one style sheet and PNG pictures.
// HtmlReportWriter::write selects the pages, lets an HtmlBuilder make the files in memory, and
// only then saves them side by side in the target's folder. Building the pages also collects the
// fonts and pictures they use, so the style sheet and the picture files must come after the last
// page. Item positions are in inches and pen widths in points, both turned into CSS pixels at 96
// to the inch.
constexpr double PixelsPerInch = 96;
constexpr double PixelsPerPoint = 96.0 / 72;

QString Px(double pixels)
{
    if (!std::isfinite(pixels))
        pixels = 0;
    QString text = QString::number(pixels, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0px") : text + QLatin1String("px");
}

QString Inches(double inches)
{
    return Px(inches * PixelsPerInch);
}

// A thin pen is raised to one pixel: 0.5 points would be 0.67 pixels and gives 1px, while 3 points
// give 4px. A width of 0 would give 1px too, so the caller rules that out first.
QString PenPx(double points)
{
    return Px(std::max(1.0, points * PixelsPerPoint));
}

QString CssString(const QString &text)
{
    QString out = text;
    // Backslashes go first; done later, this would double the ones put before the quotes.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\''), QLatin1String("\\'"));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out.replace(QLatin1Char('<'), QLatin1Char(' '));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString Link(const QString &fileName)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

struct FontKey
{
    ReportFont font;
    QRgb color;

    auto tie() const
    {
        return std::tie(font.family, font.pointSize, font.bold, font.italic, font.underline, color);
    }
    bool operator<(const FontKey &other) const { return tie() < other.tie(); }
};

struct OutputFile
{
    QString name; // within the folder
    QByteArray bytes;
};

// Good for one report: build fills the members and moves the finished files out, so a second build
// would start with the old fonts and pictures.
class HtmlBuilder
{
public:
    HtmlBuilder(const QFileInfo &target, const QString &title, bool separate, bool lines)
        : m_title(title)
        , m_separate(separate)
        , m_lines(lines)
    {
        m_firstName = target.fileName();
        // For report.v2.htm the base is report.v2 and the suffix htm, so the second page file is
        // report.v2_2.htm and the style sheet report.v2.css.
        m_base = target.completeBaseName();
        m_suffix = target.suffix().isEmpty() ? QStringLiteral("html") : target.suffix();
    }

    // The two lists run in step: numbers[i] is the place of pages[i] in the whole report, counted
    // from 1.
    std::vector<OutputFile> build(const std::vector<const ReportPage *> &pages,
                                  const std::vector<int> &numbers)
    {
        m_numbers = numbers;
        QString body = contents();
        size_t fileStart = 0; // the first page of the file being built
        for (size_t i = 0; i < pages.size(); ++i) {
            // A new page closes the file before it. With three separate pages, files 0 and 1 are
            // stored at i = 1 and i = 2 and the last one after the loop; the first also holds the
            // table of contents.
            if (m_separate && i > 0) {
                m_files.push_back({ pageFileName(fileStart), document(body) });
                body.clear();
                fileStart = i;
            } else if (i > 0 && m_lines) {
                body += QLatin1String("<hr/>\n");
            }
            body += page(*pages[i], i);
        }
        // Runs without pages too, so there is at least one HTML file, then with the contents block
        // alone.
        m_files.push_back({ pageFileName(fileStart), document(body) });
        m_files.push_back({ m_base + QLatin1String(".css"), styleSheet() });
        for (auto &[name, bytes] : m_images)
            m_files.push_back({ name, bytes });
        return std::move(m_files);
    }

private:
    // The index counts the selected pages, not those of the report: with pages 3 and 7 of
    // report.html selected, page 7 goes to report_2.html but keeps the anchor page7.
    QString pageFileName(size_t index) const
    {
        return index == 0 ? m_firstName
                          : QStringLiteral("%1_%2.%3").arg(m_base).arg(index + 1).arg(m_suffix);
    }

    QString pageHref(size_t index) const
    {
        return (m_separate ? Link(pageFileName(index)) : QString()) + QLatin1String("#page")
            + QString::number(m_numbers[index]);
    }

    QString contents() const
    {
        QString out = QLatin1String("<div class=\"toc\" id=\"toc\">\n");
        if (!m_title.isEmpty())
            out += QLatin1String("<h1>") + HtmlReportWriter::escape(m_title)
                + QLatin1String("</h1>\n");
        if (!m_numbers.empty()) {
            out += QLatin1String("<ul>\n");
            for (size_t i = 0; i < m_numbers.size(); ++i) {
                out += QStringLiteral("<li><a href=\"%1\">Page %2</a></li>\n")
                           .arg(HtmlReportWriter::escape(pageHref(i)))
                           .arg(m_numbers[i]);
            }
            out += QLatin1String("</ul>\n");
        }
        return out + QLatin1String("</div>\n");
    }

    QByteArray document(const QString &body) const
    {
        QString out = QLatin1String(
            "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>\n");
        out += QLatin1String("<title>") + HtmlReportWriter::escape(m_title)
            + QLatin1String("</title>\n");
        out += QLatin1String("<link rel=\"stylesheet\" type=\"text/css\" href=\"")
            + HtmlReportWriter::escape(Link(m_base + QLatin1String(".css")))
            + QLatin1String("\"/>\n</head>\n<body>\n");
        out += body;
        out += QLatin1String("</body>\n</html>\n");
        return out.toUtf8();
    }

    QString navigator(size_t index) const
    {
        // Needs at least one page, or the subtraction would wrap; page, the only caller, has one.
        // The links stop at the ends: Next on the last page and Previous on the first lead to the
        // page itself.
        const size_t last = m_numbers.size() - 1;
        const QString tocHref
            = (m_separate ? Link(m_firstName) : QString()) + QLatin1String("#toc");
        auto pictureLink = [&](size_t target, const char *picture, const char *alt) {
            // The three texts go in with one arg call: in a chain, a %20 in the link could be
            // taken for a place marker.
            return QStringLiteral("<a href=\"%1\"><img src=\"/mgs/%2.png\" border=\"0\" "
                                  "alt=\"%3\"/></a>")
                .arg(HtmlReportWriter::escape(pageHref(target)), QLatin1String(picture),
                     QLatin1String(alt));
        };
        QString out = QStringLiteral("<div class=\"nav\"><div><a href=\"%1\">Table of "
                                     "Contents</a></div><div class=\"navpages\">")
                          .arg(HtmlReportWriter::escape(tocHref));
        out += pictureLink(0, "first", "First page");
        out += pictureLink(std::min(index + 1, last), "next", "Next page");
        out += pictureLink(index > 0 ? index - 1 : 0, "prev", "Previous page");
        out += pictureLink(last, "last", "Last page");
        return out + QLatin1String("</div></div>\n");
    }

    QString page(const ReportPage &page, size_t index)
    {
        QString out = QStringLiteral("<div class=\"page\" id=\"page%1\" style=\"width:%2;"
                                     "height:%3\">\n")
                          .arg(m_numbers[index])
                          .arg(Inches(page.width), Inches(page.height));
        // Written before the items, yet drawn above them through its z-index in the style sheet.
        // The items overlap in document order, a later one over an earlier one.
        out += navigator(index);
        for (const ReportItem &item : page.items) {
            switch (item.kind) {
            case ItemKind::Text:
                out += text(item);
                break;
            case ItemKind::Line:
                out += line(item);
                break;
            case ItemKind::Rect:
                out += rect(item);
                break;
            case ItemKind::Image:
                out += image(item);
                break;
            }
        }
        return out + QLatin1String("</div>\n");
    }

    QString text(const ReportItem &item)
    {
        FontKey key { item.font, item.color.rgb() & 0xFFFFFF };
        // A NaN compares as neither smaller nor greater than any number and would upset the order
        // of the map. styleSheet writes a size of 0 as 10 points.
        if (!std::isfinite(key.font.pointSize))
            key.font.pointSize = 0;
        auto found = m_fontClasses.find(key);
        // Classes are named f0, f1 and so on in order of first use. The first text in a font and
        // colour also sets the line height of the class; later ones reuse it.
        if (found == m_fontClasses.end()) {
            const QString name = QStringLiteral("f%1").arg(m_fontClasses.size());
            found = m_fontClasses.emplace(key, std::pair(name, item.ascent + item.descent)).first;
        }
        // item.y is the baseline and top the upper edge: a baseline at 1 inch with an ascent of
        // 0.15 gives 0.85 inches, 81.6px. One arg call fills the markers, so a %1 in the text
        // itself stays as written.
        return QStringLiteral("<div class=\"t %1\" style=\"left:%2;top:%3\">%4</div>\n")
            .arg(found->second.first, Inches(item.x), Inches(item.y - item.ascent),
                 HtmlReportWriter::escape(item.text));
    }

    // A line is a box of no height whose top border is the pen, turned about the middle of its
    // left end. From (0, 0) to (3, 4) inches it is 480px wide and turned by 53.130 degrees.
    static QString line(const ReportItem &item)
    {
        if (item.penWidth <= 0)
            return {};
        const double dx = (item.x2 - item.x) * PixelsPerInch;
        const double dy = (item.y2 - item.y) * PixelsPerInch;
        const double pen = std::max(1.0, item.penWidth * PixelsPerPoint);
        // Half the pen is taken off the top so that the middle of the stroke, not its upper edge,
        // lies on the line.
        QString style = QStringLiteral("left:%1;top:%2;width:%3;height:0;border-top:%4 solid %5")
                            .arg(Inches(item.x), Px(item.y * PixelsPerInch - pen / 2),
                                 Px(std::hypot(dx, dy)), Px(pen), item.color.name());
        // y grows downwards and CSS turns clockwise, so the angle needs no change of sign.
        const double angle = std::atan2(dy, dx) * 180 / std::numbers::pi;
        if (std::abs(angle) > 0.001)
            style += QStringLiteral(";transform:rotate(%1deg)").arg(angle, 0, 'f', 3);
        return QStringLiteral("<div class=\"g line\" style=\"%1\"></div>\n").arg(style);
    }

    static QString rect(const ReportItem &item)
    {
        const bool filled = item.fill.isValid() && item.fill.alpha() > 0;
        if (!filled && item.penWidth <= 0)
            return {};
        // The corners may come in any order: x from 5 to 2 gives left 2 and width 3. The border
        // lies inside this box because class g uses border-box.
        QString style
            = QStringLiteral("left:%1;top:%2;width:%3;height:%4")
                  .arg(Inches(std::min(item.x, item.x2)), Inches(std::min(item.y, item.y2)),
                       Inches(std::abs(item.x2 - item.x)), Inches(std::abs(item.y2 - item.y)));
        if (item.penWidth > 0)
            style += QStringLiteral(";border:%1 solid %2")
                         .arg(PenPx(item.penWidth), item.color.name());
        if (filled)
            style += QStringLiteral(";background-color:%1").arg(item.fill.name());
        return QStringLiteral("<div class=\"g\" style=\"%1\"></div>\n").arg(style);
    }

    QString image(const ReportItem &item)
    {
        if (item.image.isNull())
            return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!item.image.save(&buffer, "PNG"))
            return {};
        const QByteArray digest = QCryptographicHash::hash(png, QCryptographicHash::Sha1);
        // operator[] enters an empty name for a new digest, and that empty name marks the picture
        // as new. A picture with the same PNG bytes finds its name and shares the file.
        QString &name = m_imageNames[digest];
        if (name.isEmpty()) {
            name = QStringLiteral("%1_img%2.png").arg(m_base).arg(m_images.size() + 1);
            m_images.emplace_back(name, png);
        }
        return QStringLiteral("<img class=\"g\" src=\"%1\" alt=\"\" style=\"left:%2;top:%3;"
                              "width:%4;height:%5\"/>\n")
            .arg(HtmlReportWriter::escape(Link(name)), Inches(std::min(item.x, item.x2)),
                 Inches(std::min(item.y, item.y2)), Inches(std::abs(item.x2 - item.x)),
                 Inches(std::abs(item.y2 - item.y)));
    }

    QByteArray styleSheet() const
    {
        // The page is relative so that its absolute items are placed from its own corner, and
        // white-space pre keeps runs of spaces in a text. The line origin is the left middle,
        // about which the function line turns its box.
        QString out = QLatin1String(
            "body { background: transparent; }\n"
            ".page { position: relative; margin: 12px auto; border: 1px solid gray;"
            " background: transparent; overflow: hidden; }\n"
            ".t { position: absolute; margin: 0; padding: 0; white-space: pre; }\n"
            ".g { position: absolute; margin: 0; padding: 0; box-sizing: border-box; }\n"
            ".line { transform-origin: 0 50%; }\n"
            ".nav { position: absolute; top: 0; right: 0; z-index: 1; text-align: right;"
            " font-family: Arial, sans-serif; font-size: 9pt; }\n"
            ".navpages { text-align: right; }\n"
            "a:link, a:visited { color: gray; }\n"
            "a:hover { color: blue; background-color: gray; }\n");
        for (const auto &[key, named] : m_fontClasses) {
            const ReportFont &font = key.font;
            out += QStringLiteral(".%1 { font-family: %2; font-size: %3pt; font-weight: %4;"
                                  " font-style: %5; text-decoration: %6; color: %7;"
                                  " line-height: %8; }\n")
                       .arg(
                           named.first,
                           CssString(font.family.isEmpty() ? QStringLiteral("Arial") : font.family),
                           QString::number(font.pointSize > 0 ? font.pointSize : 10),
                           QLatin1String(font.bold ? "bold" : "normal"),
                           QLatin1String(font.italic ? "italic" : "normal"),
                           QLatin1String(font.underline ? "underline" : "none"),
                           QColor(key.color).name(), Inches(named.second));
        }
        return out.toUtf8();
    }

    QString m_title;
    bool m_separate;
    bool m_lines;
    QString m_firstName;
    QString m_base;
    QString m_suffix;
    std::vector<int> m_numbers;
    std::vector<OutputFile> m_files;
    std::map<FontKey, std::pair<QString, double>> m_fontClasses; // class name, line height
    QHash<QByteArray, QString> m_imageNames;
    // File name and PNG bytes, in order of first use.
    std::vector<std::pair<QString, QByteArray>> m_images;
};

} // namespace

QString HtmlReportWriter::escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // One pass over the text, so an ampersand put in by a replacement is not replaced again. Both
    // quotes are covered, so the result also fits attribute values; tabs and line breaks count as
    // control characters and become spaces.
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        default:
            // Control characters are not allowed in XML; a non-character neither.
            if (ch.category() == QChar::Other_Control || ch.unicode() == 0xFFFE
                || ch.unicode() == 0xFFFF)
                out += QLatin1Char(' ');
            else
                out += ch;
        }
    }
    return out;
}

bool HtmlReportWriter::write(const ReportDocument &document, const QList<int> &pages,
                             const QString &fileName, QString *error) const
{
    const std::vector<const ReportPage *> selected = SelectedPages(document, pages);
    std::vector<int> numbers;
    // The pointers lead into document.pages, so the distance from its start gives the number: the
    // third page has distance 2 and number 3.
    for (const ReportPage *page : selected)
        numbers.push_back(int(page - document.pages.data()) + 1);

    const QFileInfo target(fileName);
    HtmlBuilder builder(target, m_title.isEmpty() ? document.title : m_title, m_separatePages,
                        m_linesBetweenPages);
    const std::vector<OutputFile> files = builder.build(selected, numbers);
    const QDir folder = target.absoluteDir();
    QStringList written;
    for (const OutputFile &file : files) {
        const QString path = folder.filePath(file.name);
        // When one file fails, those saved before it are removed, so that they do not stay behind
        // as part of a report.
        if (!SaveReportFile(path, file.bytes, error)) {
            for (const QString &done : std::as_const(written))
                QFile::remove(done);
            return false;
        }
        written.append(path);
    }
    return true;
}

} // namespace report
