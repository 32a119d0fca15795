// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/xlsreportwriter.h"

#include "platform/report/reportfilesave.h"
#include "platform/report/reportpageselection.h"
#include "platform/report/reporttextrows.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace report {

namespace {

// libxlsxwriter, loaded the first time a report is written as a spreadsheet rather than at the
// program's start, where it (with the libcrypto and minizip it links) would be mapped,
// relocated and initialised before the first window for a command seldom used.
struct XlsxLibrary
{
    // Each decltype takes its type from the library's header, so a pointer cannot drift from the
    // function it stands for. It names the function without calling or linking it. A pointer stays
    // null until xlsx() resolves it.
    decltype(&::workbook_new) workbook_new = nullptr;
    decltype(&::workbook_set_properties) workbook_set_properties = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::format_set_font_name) format_set_font_name = nullptr;
    decltype(&::format_set_font_size) format_set_font_size = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_italic) format_set_italic = nullptr;
    decltype(&::format_set_underline) format_set_underline = nullptr;
    decltype(&::format_set_font_color) format_set_font_color = nullptr;
    decltype(&::format_set_align) format_set_align = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;

    // Tells whether every pointer was resolved, so one check at the start of a write covers all
    // later calls. A function added to the struct has to be added here and resolved in xlsx() too,
    // or a null pointer could be called.
    bool isLoaded() const
    {
        return workbook_new && workbook_set_properties && workbook_add_worksheet
            && worksheet_set_column && worksheet_write_number && worksheet_write_string
            && workbook_close && lxw_strerror && workbook_add_format && format_set_font_name
            && format_set_font_size && format_set_bold && format_set_italic && format_set_underline
            && format_set_font_color && format_set_align && format_set_num_format;
    }
};

// Loads on the first call and hands out the same table from then on. A failed load is kept as
// well: nothing tries again until the program restarts.
const XlsxLibrary &xlsx()
{
    static const XlsxLibrary library = [] {
        // LXW_SOVERSION comes from the header compiled against, so the library loaded has the
        // binary interface these types describe. QLibrary does not unload when it goes out of
        // scope, so the pointers outlive this local object.
        QLibrary loaded(QStringLiteral("libxlsxwriter.so." LXW_SOVERSION));
        // F is deduced from the field, which gives the untyped address the right function type. A
        // name that is not found leaves null in the field, and isLoaded() notices that.
        const auto resolve = [&loaded]<typename F>(F &function, const char *name) {
            function = reinterpret_cast<F>(loaded.resolve(name));
        };
        XlsxLibrary resolved;
        resolve(resolved.workbook_new, "workbook_new");
        resolve(resolved.workbook_set_properties, "workbook_set_properties");
        resolve(resolved.workbook_add_worksheet, "workbook_add_worksheet");
        resolve(resolved.worksheet_set_column, "worksheet_set_column");
        resolve(resolved.worksheet_write_number, "worksheet_write_number");
        resolve(resolved.worksheet_write_string, "worksheet_write_string");
        resolve(resolved.workbook_close, "workbook_close");
        resolve(resolved.lxw_strerror, "lxw_strerror");
        resolve(resolved.workbook_add_format, "workbook_add_format");
        resolve(resolved.format_set_font_name, "format_set_font_name");
        resolve(resolved.format_set_font_size, "format_set_font_size");
        resolve(resolved.format_set_bold, "format_set_bold");
        resolve(resolved.format_set_italic, "format_set_italic");
        resolve(resolved.format_set_underline, "format_set_underline");
        resolve(resolved.format_set_font_color, "format_set_font_color");
        resolve(resolved.format_set_align, "format_set_align");
        resolve(resolved.format_set_num_format, "format_set_num_format");
        if (!resolved.isLoaded())
            qWarning("libxlsxwriter could not be loaded: %s", qPrintable(loaded.errorString()));
        return resolved;
    }();
    return library;
}

constexpr double PixelsPerInch = 96;
constexpr int MaxCellText = 32767; // the format's limit
constexpr double MaxColumnWidth = 255; // characters

// The whole text is a plain decimal number: digits, an optional point with digits, an
// optional leading minus, no leading zeros, at most 15 digits so nothing is rounded.
bool PlainNumber(const QString &text, double *value, int *decimals)
{
    // Group 1 holds the digits before the point and group 3 those after it: "-12.50" gives "12"
    // and "50". A 0 in front must stand alone, so "0.5" matches while "007", ".5" and "5." do not.
    static const QRegularExpression pattern(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.([0-9]+))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    // Sign and point do not count, so "-12.50" has 4 digits. A missing group 3 has length 0. A
    // double keeps 15 significant decimal digits, hence the limit below.
    const qsizetype digits = match.capturedLength(1) + match.capturedLength(3);
    if (digits > 15)
        return false;
    bool ok = false;
    *value = QLocale::c().toDouble(text, &ok);
    *decimals = int(match.capturedLength(3));
    return ok;
}

// Everything that makes one cell format differ from another, as the key of m_formats: cells that
// look alike share one workbook format. The decimals belong to it because "1.5" and "1.50" need
// different number formats.
struct FormatKey
{
    ReportFont font;
    QRgb color = 0;
    Justify justify = Justify::Left;
    int decimals = -1; // -1 for text

    // A tuple of references into this key, valid only while the key lives. A field left out here
    // would make two different formats compare equal, and the second would silently get the first
    // one's look.
    auto tie() const
    {
        return std::tie(font.family, font.pointSize, font.bold, font.italic, font.underline, color,
                        justify, decimals);
    }
    bool operator<(const FormatKey &other) const { return tie() < other.tie(); }
};

// A sheet cell as it is filled by layOutColumns. A null item marks one that has no text yet. The
// item is only pointed to, so the report must outlive the cell.
struct Cell
{
    QString text;
    const ReportItem *item = nullptr; // the first text, whose font the cell takes
    Justify justify = Justify::Left;
};

// How a text lines up with others: by its left edge, its right edge (flush right), or the
// left edge of the table cell it was printed into, whatever its width and justification.
enum class Edge { Left, Right, TableCell };

// The table cell is asked first: an amount flush right inside a table still lines up by its cell's
// left edge and stays in the table's column.
Edge EdgeOf(const PlacedText &text)
{
    if (text.item->inCell())
        return Edge::TableCell;
    return text.rightAligned ? Edge::Right : Edge::Left;
}

// A column under construction: texts sharing one kind of edge.
struct ColumnGroup
{
    Edge edge = Edge::Left;
    // The edge of the group's first text. It stays fixed while the group grows, unlike the extent
    // in minLeft and maxRight, which widens with each text.
    double anchor = 0;
    double minLeft = 0;
    double maxRight = 0;
    // Sheet rows, counted across pages, in which the group has a text. A group that others join
    // takes over their rows as well.
    std::set<int> rows;
    int target = -1; // the group this one was joined to
};

// Works in two stages: the constructor settles rows, columns and widths without touching the
// library, then write puts the finished cells into a workbook.
class XlsBuilder
{
public:
    explicit XlsBuilder(const std::vector<const ReportPage *> &pages)
        : m_pages(pages)
        , m_placed(ArrangeTextRows(pages))
    {
        // Rows come first: grouping the columns asks sheetRow(), which reads the page offsets
        // filled here.
        layOutRows();
        layOutColumns();
    }

    // error must not be null here. It is set only when the result is false.
    bool write(const QString &path, const QString &title, QString *error)
    {
        if (!xlsx().isLoaded()) {
            *error = QStringLiteral("the spreadsheet library libxlsxwriter could not be loaded");
            return false;
        }
        lxw_workbook *workbook = xlsx().workbook_new(QFile::encodeName(path).constData());
        if (!workbook) {
            *error = QStringLiteral("the workbook could not be created");
            return false;
        }
        // The properties hold bare pointers, so the bytes need named arrays that live past the
        // call. The fields not set stay null from the zero initialisation.
        QByteArray titleBytes = title.toUtf8();
        QByteArray author("TAVO");
        lxw_doc_properties properties = {};
        properties.title = titleBytes.data();
        properties.author = author.data();
        xlsx().workbook_set_properties(workbook, &properties);
        lxw_worksheet *sheet = xlsx().workbook_add_worksheet(workbook, "Report");

        // The first error is the one reported, but the writing goes on after it, so that control
        // always reaches workbook_close, which also frees the workbook.
        lxw_error failure = LXW_NO_ERROR;
        auto check = [&failure](lxw_error result) {
            if (failure == LXW_NO_ERROR)
                failure = result;
        };
        for (const auto &[column, width] : m_columnWidths)
            check(xlsx().worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), width,
                                              nullptr));
        for (const auto &[place, cell] : m_cells) {
            const auto [row, column] = place;
            double number = 0;
            int decimals = -1;
            const bool isNumber = PlainNumber(cell.text, &number, &decimals);
            // Text gets -1, which keeps it apart from a whole number with 0 decimals and leaves
            // its format without a number pattern.
            lxw_format *format = formatFor(workbook, cell, isNumber ? decimals : -1);
            if (isNumber) {
                check(xlsx().worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column),
                                                    number, format));
            } else {
                // The library refuses a longer string with an error, which would fail the whole
                // export, so the text is cut instead. The cut counts UTF-16 units, of which a text
                // never has fewer than characters.
                check(xlsx().worksheet_write_string(
                    sheet, lxw_row_t(row), lxw_col_t(column),
                    cell.text.left(MaxCellText).toUtf8().constData(), format));
            }
        }

        // The file is put together only now, so errors such as a full disk may first show here.
        // The workbook and its formats are gone after this call.
        const lxw_error closed = xlsx().workbook_close(workbook);
        if (failure == LXW_NO_ERROR)
            failure = closed;
        if (failure != LXW_NO_ERROR)
            *error = QString::fromUtf8(xlsx().lxw_strerror(failure));
        return failure == LXW_NO_ERROR;
    }

private:
    void layOutRows()
    {
        // Sheet rows continue from page to page.
        std::vector<int> rowsPerPage(m_pages.size(), 0);
        // Rows count from 0 within a page, so the highest one plus 1 is the page's height. A page
        // without texts keeps 0 and takes no sheet rows.
        for (const PlacedText &text : m_placed)
            rowsPerPage[size_t(text.page)] = std::max(rowsPerPage[size_t(text.page)], text.row + 1);
        int offset = 0;
        for (size_t page = 0; page < m_pages.size(); ++page) {
            // The offset is stored before this page's rows are added: pages of 5, 0 and 3 rows
            // start at sheet rows 0, 5 and 5.
            m_pageRowOffset.push_back(offset);
            offset += rowsPerPage[page];
        }
    }

    // text.page is an index into the selected pages, not a page number of the document.
    int sheetRow(const PlacedText &text) const
    {
        return m_pageRowOffset[size_t(text.page)] + text.row;
    }

    // The position by which a text is compared with others of its kind of edge. Texts of different
    // kinds are not comparable by it, so gather gets one kind at a time.
    double anchorOf(size_t i) const
    {
        const ReportItem &item = *m_placed[i].item;
        switch (EdgeOf(m_placed[i])) {
        case Edge::Right:
            return item.x + item.width;
        case Edge::TableCell:
            return item.cellLeft;
        case Edge::Left:
            break;
        }
        return item.x;
    }

    // Joins the texts of one kind of edge whose edges lie within the tolerance of a group's
    // first one.
    void gather(std::vector<size_t> members, Edge edge, std::vector<int> &groupOf)
    {
        // gather looks only at the last group, which works because the anchors come in rising
        // order. The stable sort keeps texts with equal anchors in their placed order.
        std::stable_sort(members.begin(), members.end(),
                         [&](size_t a, size_t b) { return anchorOf(a) < anchorOf(b); });
        // Groups before this index belong to another kind of edge. Without the check against it,
        // the first text here could fall into the last of those.
        const size_t first = m_groups.size();
        for (size_t i : members) {
            const ReportItem &item = *m_placed[i].item;
            const double left = edge == Edge::TableCell ? item.cellLeft : item.x;
            const double right = edge == Edge::TableCell ? item.cellRight : item.x + item.width;
            // Measured from the group's first text, not the previous one, so small steps cannot
            // add up: with a tolerance of 1, edges at 0, 0.8 and 1.6 give two groups, the third
            // text starting its own.
            if (m_groups.size() == first
                || anchorOf(i) - m_groups.back().anchor > TextRowTolerance) {
                m_groups.push_back({ edge, anchorOf(i), left, right, {}, -1 });
            }
            // Taken after the push_back, which may move the vector's elements and leave an earlier
            // reference dangling.
            ColumnGroup &group = m_groups.back();
            group.minLeft = std::min(group.minLeft, left);
            group.maxRight = std::max(group.maxRight, right);
            group.rows.insert(sheetRow(m_placed[i]));
            groupOf[i] = int(m_groups.size() - 1);
        }
    }

    // Two groups without a common row can share a column, since no two of their texts would then
    // meet in one cell.
    static bool disjoint(const std::set<int> &a, const std::set<int> &b)
    {
        return std::none_of(a.begin(), a.end(), [&](int row) { return b.count(row) > 0; });
    }

    // Goes from texts to groups, joins amounts to their headings, numbers the remaining groups
    // from left to right, and last fills the cells and measures the columns.
    void layOutColumns()
    {
        std::map<Edge, std::vector<size_t>> byEdge;
        for (size_t i = 0; i < m_placed.size(); ++i)
            byEdge[EdgeOf(m_placed[i])].push_back(i);
        std::vector<int> groupOf(m_placed.size(), -1);
        for (const auto &[edge, members] : byEdge)
            gather(members, edge, groupOf);

        // A flush-right group joins the nearest left-edge group whose texts overlap its
        // extent, unless they share a row: a heading over its amounts. Table cells are
        // columns of their own making and join nothing.
        for (ColumnGroup &group : m_groups) {
            // m_groups no longer grows from here on, so references and indexes into it stay valid
            // during the joining.
            if (group.edge != Edge::Right)
                continue;
            int best = -1;
            for (size_t j = 0; j < m_groups.size(); ++j) {
                ColumnGroup &other = m_groups[j];
                // The extents must meet, with the tolerance as slack on the left: amounts from 5.0
                // to 6.0 overlap a heading from 4.8 to 5.5, but not one that starts at 6.2.
                if (other.edge != Edge::Left || other.anchor > group.maxRight
                    || other.maxRight < group.minLeft - TextRowTolerance
                    || !disjoint(group.rows, other.rows))
                    continue;
                // Left edges are compared, the heading's against that of the widest-reaching
                // amount. On a tie the earlier group stays, which is the one further left.
                if (best < 0
                    || std::abs(other.anchor - group.minLeft)
                        < std::abs(m_groups[size_t(best)].anchor - group.minLeft))
                    best = int(j);
            }
            if (best >= 0) {
                group.target = best;
                // The target now owns these rows too, so a later flush-right group that shares one
                // of them is turned away. Its extent stays as it was, so joined amounts do not
                // attract further groups.
                m_groups[size_t(best)].rows.insert(group.rows.begin(), group.rows.end());
            }
        }

        std::vector<std::pair<double, int>> order;
        for (size_t j = 0; j < m_groups.size(); ++j) {
            const ColumnGroup &group = m_groups[j];
            // Only groups that joined nothing get a column. A flush-right group is sorted by its
            // leftmost text, because its anchor is the right edge and would place it too far right
            // among left edges.
            if (group.target < 0)
                order.emplace_back(group.edge == Edge::Right ? group.minLeft : group.anchor,
                                   int(j));
        }
        std::sort(order.begin(), order.end());
        std::vector<int> columnOf(m_groups.size(), 0);
        for (size_t c = 0; c < order.size(); ++c)
            columnOf[size_t(order[c].second)] = int(c);
        // Needs the columns of the targets, so it runs after they are numbered. One step is
        // enough: only flush-right groups join, and only left-edge groups are joined to.
        for (size_t j = 0; j < m_groups.size(); ++j) {
            if (m_groups[j].target >= 0)
                columnOf[j] = columnOf[size_t(m_groups[j].target)];
        }

        std::map<std::pair<int, int>, double> widths;
        for (size_t i = 0; i < m_placed.size(); ++i) {
            const PlacedText &text = m_placed[i];
            const std::pair<int, int> place(sheetRow(text), columnOf[size_t(groupOf[i])]);
            // Creates an empty cell at a place not met before, and its null item leads to the
            // second branch below.
            Cell &cell = m_cells[place];
            if (cell.item) {
                // Font and justification stay those of the first text. "Total" and "12.00" become
                // "Total 12.00", which is no longer a plain number and is written as text.
                cell.text += QLatin1Char(' ') + text.item->text;
                widths[place] += text.item->width;
            } else {
                const Justify justify = text.item->inCell()
                    ? text.item->cellJustify
                    : (text.rightAligned ? Justify::Right : Justify::Left);
                cell = { text.item->text, text.item, justify };
                widths[place] = text.item->width;
            }
        }
        // One inch is 96 pixels, so a text 1 inch wide gives 96 / 7 + 1, about 14.7 characters.
        // The added character leaves some room at the edge.
        for (const auto &[place, inches] : widths) {
            // A column of width w characters of the default font shows about 7 w + 5 pixels.
            const double characters = std::min(MaxColumnWidth, inches * PixelsPerInch / 7 + 1);
            // A new entry starts at 0, so the first cell sets the width and later ones can only
            // raise it.
            double &width = m_columnWidths[place.second];
            width = std::max(width, characters);
        }
    }

    // Finds or creates the format for a cell. Properties that match the library's defaults are not
    // set at all.
    lxw_format *formatFor(lxw_workbook *workbook, const Cell &cell, int decimals)
    {
        // The mask drops the alpha byte, leaving the 0xRRGGBB value the library takes. Black
        // becomes 0, which below means that no colour is set.
        FormatKey key { cell.item->font, cell.item->color.rgb() & 0xFFFFFF, cell.justify,
                        decimals };
        // Done before the lookup because a NaN in the key would break the ordering the map relies
        // on. 409 points is the largest size Excel accepts.
        if (!std::isfinite(key.font.pointSize) || key.font.pointSize > 409)
            key.font.pointSize = 0; // the reader's own size
        auto found = m_formats.find(key);
        if (found != m_formats.end())
            return found->second;
        lxw_format *format = xlsx().workbook_add_format(workbook);
        if (!key.font.family.isEmpty())
            xlsx().format_set_font_name(format, key.font.family.toUtf8().constData());
        if (key.font.pointSize > 0)
            xlsx().format_set_font_size(format, key.font.pointSize);
        if (key.font.bold)
            xlsx().format_set_bold(format);
        if (key.font.italic)
            xlsx().format_set_italic(format);
        if (key.font.underline)
            xlsx().format_set_underline(format, LXW_UNDERLINE_SINGLE);
        if (key.color != 0)
            xlsx().format_set_font_color(format, lxw_color_t(key.color));
        if (key.justify == Justify::Right)
            xlsx().format_set_align(format, LXW_ALIGN_RIGHT);
        else if (key.justify == Justify::Center)
            xlsx().format_set_align(format, LXW_ALIGN_CENTER);
        if (decimals >= 0) {
            // 2 decimals give "0.00" and none gives "0", so "12.50" keeps its last zero, which the
            // number alone would lose.
            const QByteArray pattern
                = decimals > 0 ? "0." + QByteArray(decimals, '0') : QByteArray("0");
            xlsx().format_set_num_format(format, pattern.constData());
        }
        m_formats.emplace(key, format);
        return format;
    }

    // Only a reference: the caller's vector has to live as long as the builder.
    const std::vector<const ReportPage *> &m_pages;
    std::vector<PlacedText> m_placed;
    std::vector<int> m_pageRowOffset;
    std::vector<ColumnGroup> m_groups;
    // Keyed by sheet row, then column, so write goes through the cells row by row.
    std::map<std::pair<int, int>, Cell> m_cells;
    std::map<int, double> m_columnWidths;
    // The workbook owns these formats and frees them when it closes, so a builder can write only
    // once.
    std::map<FormatKey, lxw_format *> m_formats;
};

} // namespace

// Builds the workbook in a temporary file, reads it back whole and hands the bytes to
// SaveReportFile. A failure while building returns before the target is touched.
bool XlsReportWriter::write(const ReportDocument &document, const QList<int> &pages,
                            const QString &fileName, QString *error) const
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2")
                         .arg(QDir::toNativeSeparators(fileName), reason);
        return false;
    };
    // The library writes to a named file; build it aside and move the bytes into place.
    QTemporaryFile scratch(QDir::tempPath() + QStringLiteral("/tavo-report-XXXXXX.xlsx"));
    if (!scratch.open())
        return fail(scratch.errorString());
    // Closed so that the library can open the file by its name. The file itself stays until
    // scratch is destroyed at the end of this method.
    scratch.close();

    const std::vector<const ReportPage *> selected = SelectedPages(document, pages);
    XlsBuilder builder(selected);
    QString reason;
    // The builder needs a string to write to, while error may be null here. fail() adds the file
    // name to the reason.
    if (!builder.write(scratch.fileName(), document.title, &reason))
        return fail(reason);
    QFile built(scratch.fileName());
    if (!built.open(QIODevice::ReadOnly))
        return fail(built.errorString());
    return SaveReportFile(fileName, built.readAll(), error);
}

} // namespace report
