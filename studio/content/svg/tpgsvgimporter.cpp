// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/svg/tpgsvgimporter.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgfloatprop.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/props/tpgcommandpath.h"
#include "studio/model/props/tpgfillruleprop.h"
#include "studio/model/props/tpgfloatlistprop.h"
#include "studio/model/props/tpghlengthlistprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpglengthlistprop.h"
#include "studio/model/props/tpglengthprop.h"
#include "studio/model/props/tpgmeetorsliceprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/props/tpgpathprop.h"
#include "studio/model/props/tpgpreserveaspectprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/props/tpgviewboxprop.h"
#include "studio/model/props/tpgvlengthlistprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgcircle.h"
#include "studio/model/scene/tpgellipse.h"
#include "studio/model/scene/tpggroup.h"
#include "studio/model/scene/tpgline.h"
#include "studio/model/scene/tpgpathshape.h"
#include "studio/model/scene/tpgpolygon.h"
#include "studio/model/scene/tpgpolyline.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgtext.h"
#include "studio/model/scene/tpgviewport.h"

#include <QIODevice>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace studio {

namespace {

// Turns an SVG document into scene elements in two stages. The first parses the XML into a tree of
// nodes and checks it against bounds on depth, attributes, numbers, segments and text, raising an
// error before the scene is touched. The second walks that tree, creates elements for the shapes,
// groups and viewports it knows and copies attributes into their properties; what it cannot use is
// reported as a message and left out. The number parsers use a common text scanner and signal bad
// input by an empty result or a flag. Created elements are recorded so an exception can remove
// them.
const QString kSvgNamespace = QStringLiteral("http://www.w3.org/2000/svg");

constexpr double kMaxMagnitude = TpgSvgImporter::kMaxCoordinate;

[[noreturn]] void Unreadable()
{
    throw TpgError("Could not read file");
}

// One element of the file as read, before anything reaches the scene.
struct SvgNode
{
    std::string name;
    bool foreign = false; // of another namespace: never drawn, whatever its name
    std::map<std::string, std::string> attributes; // style declarations override
    std::string text; // character data, for <text>
    // Parsed while reading because the segment bound counts its commands; null when the element
    // has no d or is not an SVG <path>. Element() later copies it into the scene.
    std::unique_ptr<TpgCommandPath> path; // the d of a <path>, read with the file
    // False when the path data broke off at an error; the commands before it are kept and the
    // builder reports the d attribute.
    bool pathComplete = true;
    std::vector<std::unique_ptr<SvgNode>> children;
};

// ---- numbers and lengths ----------------------------------------------------------------

class Scanner
{
public:
    // Holds a view, not a copy, so the text must outlive the scanner.
    explicit Scanner(std::string_view text)
        : m_text(text)
    { }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // Gives a null character at the end, so callers can compare with an expected character without
    // testing AtEnd first.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }
    void Advance() { ++m_pos; }

    void SkipSpace()
    {
        while (!AtEnd() && IsSpace(Peek()))
            ++m_pos;
    }
    // Whitespace with at most one comma in it.
    void SkipSeparator()
    {
        SkipSpace();
        if (Peek() == ',') {
            ++m_pos;
            SkipSpace();
        }
    }

    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // A number in SVG's grammar ("1.5.5" is 1.5 then .5, "1-2" is 1 then -2), finite and
    // within kMaxMagnitude; nothing (and no move) otherwise.
    std::optional<double> Number()
    {
        const size_t start = m_pos;
        const std::optional<double> value = AnyNumber();
        // AnyNumber has already moved past the number when the range test fails, so the position
        // is put back for the caller.
        if (!value || std::fabs(*value) > kMaxMagnitude) {
            m_pos = start;
            return std::nullopt;
        }
        return value;
    }

    // A number in SVG's grammar whatever its size: infinite when it overflows a double.
    std::optional<double> AnyNumber()
    {
        const size_t start = m_pos;
        size_t p = m_pos;
        if (p < m_text.size() && (m_text[p] == '+' || m_text[p] == '-'))
            ++p;
        size_t digits = 0;
        while (p < m_text.size() && IsDigit(m_text[p]))
            ++p, ++digits;
        if (p < m_text.size() && m_text[p] == '.') {
            ++p;
            while (p < m_text.size() && IsDigit(m_text[p]))
                ++p, ++digits;
        }
        // A sign or a dot alone is no number; m_pos has not moved yet, since the scan runs on p.
        if (digits == 0)
            return std::nullopt;
        // Remembers a negative exponent, to tell underflow from overflow when the conversion
        // fails: "1e-999" becomes 0 and stays usable, "1e999" becomes infinite and is refused by
        // Number.
        bool tiny = false;
        // The exponent is taken only when a digit follows, so "5em" and "5ex" read as 5 and leave
        // their unit for ScanLength.
        if (p < m_text.size() && (m_text[p] == 'e' || m_text[p] == 'E')) {
            size_t q = p + 1;
            if (q < m_text.size() && (m_text[q] == '+' || m_text[q] == '-'))
                tiny = m_text[q++] == '-';
            if (q < m_text.size() && IsDigit(m_text[q])) {
                while (q < m_text.size() && IsDigit(m_text[q]))
                    ++q;
                p = q;
            }
        }
        bool ok = false;
        // QByteArray converts by the C locale, so the decimal point stays a dot whatever the
        // user's settings; fromRawData wraps the bytes without copying them.
        double value
            = QByteArray::fromRawData(m_text.data() + start, qsizetype(p - start)).toDouble(&ok);
        // toDouble gives 0 and not ok for an exponent out of range, either way.
        if (!ok || !std::isfinite(value))
            value = tiny ? 0.0 : HUGE_VAL;
        m_pos = p;
        return value;
    }

    // An arc flag: a single 0 or 1, which may run into the next number ("a1 1 0 11 5 5").
    std::optional<double> Flag()
    {
        if (Peek() == '0' || Peek() == '1') {
            const double value = Peek() == '1' ? 1.0 : 0.0;
            ++m_pos;
            return value;
        }
        return std::nullopt;
    }

    // Clamped because Skip and Advance add to m_pos unchecked, and substr throws for a start
    // beyond the end.
    std::string_view Rest() const { return m_text.substr(std::min(m_pos, m_text.size())); }
    void Skip(size_t n) { m_pos += n; }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

std::string Trimmed(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && Scanner::IsSpace(text[begin]))
        ++begin;
    while (end > begin && Scanner::IsSpace(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// Folds ASCII letters alone; the bytes of UTF-8 sequences pass through unchanged.
std::string Lower(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

struct Length
{
    double value = 0.0;
    uint8_t unit = luNone;
};

// A number with its unit suffix read from the scanner; px counts as the document's unit.
std::optional<Length> ScanLength(Scanner &scanner)
{
    const std::optional<double> value = scanner.Number();
    if (!value)
        return std::nullopt;
    static const struct
    {
        const char *suffix;
        uint8_t unit;
    } units[]
        = { { "px", luNone }, { "%", luPercent }, { "em", luEm }, { "ex", luEx }, { "cm", luCm },
            { "mm", luMm },   { "in", luIn },     { "pt", luPt }, { "pc", luPc } };
    const std::string_view rest = scanner.Rest();
    // No suffix in the table begins another, so their order does not matter. The match is
    // case-sensitive, which leaves "PX" unrecognised.
    for (const auto &unit : units) {
        const size_t n = std::strlen(unit.suffix);
        if (rest.substr(0, n) == unit.suffix) {
            scanner.Skip(n);
            return Length { *value, unit.unit };
        }
    }
    // An unknown suffix is not consumed: for "5foo" this returns 5, and a caller that needs the
    // whole text finds "foo" left and rejects it.
    return Length { *value, luNone };
}

// Accepts exactly one length with optional whitespace around it; "10 20" and blank text give
// nothing.
std::optional<Length> ParseLength(const std::string &text)
{
    Scanner scanner(text);
    scanner.SkipSpace();
    std::optional<Length> length = ScanLength(scanner);
    scanner.SkipSpace();
    if (!length || !scanner.AtEnd())
        return std::nullopt;
    return length;
}

// Like ParseLength but without units, so "50%" is rejected here because the percent sign is left
// over.
std::optional<double> ParseNumber(const std::string &text)
{
    Scanner scanner(text);
    scanner.SkipSpace();
    const std::optional<double> value = scanner.Number();
    scanner.SkipSpace();
    if (!value || !scanner.AtEnd())
        return std::nullopt;
    return value;
}

// Numbers separated by whitespace and commas; stops at the first that does not read (SVG
// keeps what came before an error).
std::vector<double> ParseNumberList(const std::string &text, bool &complete)
{
    std::vector<double> values;
    Scanner scanner(text);
    scanner.SkipSpace();
    complete = true;
    while (!scanner.AtEnd()) {
        const std::optional<double> value = scanner.Number();
        if (!value) {
            complete = false;
            break;
        }
        values.push_back(*value);
        // One comma may follow each number, so "1,2," is complete, while "1,,2" stops after 1 with
        // complete set to false.
        scanner.SkipSeparator();
    }
    return values;
}

// ---- colours ------------------------------------------------------------------------------

struct NamedColor
{
    const char *name;
    uint32_t rgb;
};

// The basic colours and the common extended ones.
constexpr NamedColor kNamedColors[] = {
    { "black", 0x000000 },     { "silver", 0xC0C0C0 },    { "gray", 0x808080 },
    { "grey", 0x808080 },      { "white", 0xFFFFFF },     { "maroon", 0x800000 },
    { "red", 0xFF0000 },       { "purple", 0x800080 },    { "fuchsia", 0xFF00FF },
    { "magenta", 0xFF00FF },   { "green", 0x008000 },     { "lime", 0x00FF00 },
    { "olive", 0x808000 },     { "yellow", 0xFFFF00 },    { "navy", 0x000080 },
    { "blue", 0x0000FF },      { "teal", 0x008080 },      { "aqua", 0x00FFFF },
    { "cyan", 0x00FFFF },      { "orange", 0xFFA500 },    { "pink", 0xFFC0CB },
    { "brown", 0xA52A2A },     { "gold", 0xFFD700 },      { "violet", 0xEE82EE },
    { "indigo", 0x4B0082 },    { "darkgray", 0xA9A9A9 },  { "darkgrey", 0xA9A9A9 },
    { "lightgray", 0xD3D3D3 }, { "lightgrey", 0xD3D3D3 }, { "darkred", 0x8B0000 },
    { "darkgreen", 0x006400 }, { "darkblue", 0x00008B },  { "lightblue", 0xADD8E6 },
    { "skyblue", 0x87CEEB },   { "beige", 0xF5F5DC },     { "tan", 0xD2B48C },
    { "salmon", 0xFA8072 },    { "coral", 0xFF7F50 },     { "tomato", 0xFF6347 },
    { "khaki", 0xF0E68C },     { "crimson", 0xDC143C },   { "steelblue", 0x4682B4 },
};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// rgb(r, g, b) with integers or percentages, each clamped to the byte's range.
std::optional<uint32_t> ParseRgbFunction(const std::string &inner)
{
    Scanner scanner(inner);
    uint32_t rgb = 0;
    for (int i = 0; i < 3; ++i) {
        scanner.SkipSpace();
        const std::optional<double> value = scanner.Number();
        if (!value)
            return std::nullopt;
        double channel = *value;
        if (scanner.Peek() == '%') {
            scanner.Advance();
            channel = channel * 255.0 / 100.0;
        }
        // "rgb(300, -5, 50%)" gives 255, 0 and 128 (127.5 rounded), so the result is 0xFF0080.
        // Clamping first keeps a channel within its eight bits; a larger value would spill into
        // its neighbour.
        const auto byte = uint32_t(std::lround(std::clamp(channel, 0.0, 255.0)));
        rgb = (rgb << 8) | byte;
        scanner.SkipSpace();
        // Commas are required between channels, and one after the third is left over and rejects
        // the colour.
        if (i < 2) {
            if (scanner.Peek() != ',')
                return std::nullopt;
            scanner.Advance();
        }
    }
    if (!scanner.AtEnd())
        return std::nullopt;
    return rgb;
}

// 0xRRGGBB of a colour form, nothing when it is no colour we know.
std::optional<uint32_t> ParseColor(const std::string &text)
{
    const std::string value = Trimmed(text);
    if (!value.empty() && value[0] == '#') {
        const std::string digits = value.substr(1);
        // The digits are checked before any is used, since HexDigit's -1 would otherwise be mixed
        // into the colour.
        for (char c : digits)
            if (HexDigit(c) < 0)
                return std::nullopt;
        // The factor 17 doubles each digit: "#f80" gives 255, 136 and 0, so 0xFF8800.
        if (digits.size() == 3) {
            uint32_t rgb = 0;
            for (char c : digits)
                rgb = (rgb << 8) | uint32_t(HexDigit(c) * 17);
            return rgb;
        }
        if (digits.size() == 6) {
            uint32_t rgb = 0;
            for (char c : digits)
                rgb = (rgb << 4) | uint32_t(HexDigit(c));
            return rgb;
        }
        return std::nullopt;
    }
    const std::string lower = Lower(value);
    // The size test leaves at least one character between the parentheses; substr drops the four
    // of "rgb(" and the closing one. The text has been lowercased, so "RGB(...)" matches as well.
    if (lower.size() > 5 && lower.compare(0, 4, "rgb(") == 0 && lower.back() == ')')
        return ParseRgbFunction(lower.substr(4, lower.size() - 5));
    for (const NamedColor &named : kNamedColors)
        if (lower == named.name)
            return named.rgb;
    return std::nullopt;
}

// ---- transforms ---------------------------------------------------------------------------

// A transform list as one matrix; nothing when any part does not read (SVG then applies
// no transform at all).
std::unique_ptr<TpgAffineTransform> ParseTransform(const std::string &text)
{
    auto transform = std::make_unique<TpgAffineTransform>();
    Scanner scanner(text);
    scanner.SkipSeparator();
    while (!scanner.AtEnd()) {
        std::string name;
        // Names keep their case, so "skewx" is not taken for skewX.
        while (!scanner.AtEnd()
               && ((scanner.Peek() >= 'a' && scanner.Peek() <= 'z')
                   || (scanner.Peek() >= 'A' && scanner.Peek() <= 'Z'))) {
            name += scanner.Peek();
            scanner.Advance();
        }
        scanner.SkipSpace();
        if (name.empty() || scanner.Peek() != '(')
            return nullptr;
        scanner.Advance();
        std::vector<double> args;
        scanner.SkipSpace();
        // At the end of the text Peek gives a null character and Number then fails, so a missing
        // closing parenthesis ends in nullptr rather than an endless loop.
        while (scanner.Peek() != ')') {
            const std::optional<double> value = scanner.Number();
            // Six is the longest list any function here takes, that of matrix; a seventh number
            // rejects the transform at once and keeps args small.
            if (!value || args.size() >= 6)
                return nullptr;
            args.push_back(*value);
            scanner.SkipSeparator();
        }
        scanner.Advance();
        const size_t n = args.size();
        // The count chooses the form and its defaults: "translate(10)" moves by 10 and 0,
        // "scale(2)" scales both axes by 2, and "rotate(45)" turns about the origin. A wrong count
        // rejects the entire list.
        if (name == "matrix" && n == 6)
            transform->Multiply(args[0], args[1], args[2], args[3], args[4], args[5]);
        else if (name == "translate" && (n == 1 || n == 2))
            transform->Translate(args[0], n == 2 ? args[1] : 0.0);
        else if (name == "scale" && (n == 1 || n == 2))
            transform->Scale(args[0], n == 2 ? args[1] : args[0]);
        else if (name == "rotate" && (n == 1 || n == 3))
            transform->Rotate(args[0], n == 3 ? args[1] : 0.0, n == 3 ? args[2] : 0.0);
        else if (name == "skewX" && n == 1)
            transform->SkewX(args[0]);
        else if (name == "skewY" && n == 1)
            transform->SkewY(args[0]);
        else
            return nullptr;
        scanner.SkipSeparator();
    }
    // skewX(90) and the like give no usable matrix
    for (double value : transform->Matrix())
        if (!std::isfinite(value) || std::fabs(value) > kMaxMagnitude * kMaxMagnitude)
            return nullptr;
    // Blank text reaches this point with the transform as constructed, which counts as success,
    // not as an error.
    return transform;
}

// ---- path data ----------------------------------------------------------------------------

struct PathLetter
{
    char letter;
    uint8_t absolute;
    uint8_t relative;
};

// Upper and lower case select the absolute or relative code; Z has one code for both.
// ParsePathData looks commands up here by upper-case letter.
constexpr PathLetter kPathLetters[] = {
    { 'M', TpgCommandPath::MoveTo, TpgCommandPath::MoveToRel },
    { 'L', TpgCommandPath::LineTo, TpgCommandPath::LineToRel },
    { 'H', TpgCommandPath::HLineTo, TpgCommandPath::HLineToRel },
    { 'V', TpgCommandPath::VLineTo, TpgCommandPath::VLineToRel },
    { 'C', TpgCommandPath::CubicTo, TpgCommandPath::CubicToRel },
    { 'S', TpgCommandPath::SmoothCubicTo, TpgCommandPath::SmoothCubicToRel },
    { 'Q', TpgCommandPath::QuadTo, TpgCommandPath::QuadToRel },
    { 'T', TpgCommandPath::SmoothQuadTo, TpgCommandPath::SmoothQuadToRel },
    { 'A', TpgCommandPath::ArcTo, TpgCommandPath::ArcToRel },
    { 'Z', TpgCommandPath::ClosePath, TpgCommandPath::ClosePath },
};

// The path data as commands; like SVG, keeps the commands before the first error and says
// whether there was one.
std::unique_ptr<TpgCommandPath> ParsePathData(const std::string &text, bool &complete)
{
    auto path = std::make_unique<TpgCommandPath>();
    Scanner scanner(text);
    complete = true;
    uint8_t code = 0; // the command that repeats with more numbers
    scanner.SkipSpace();
    while (!scanner.AtEnd()) {
        const char c = scanner.Peek();
        const char upper = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        const PathLetter *letter = nullptr;
        for (const PathLetter &candidate : kPathLetters)
            if (candidate.letter == upper)
                letter = &candidate;
        if (letter) {
            scanner.Advance();
            code = (c == upper) ? letter->absolute : letter->relative;
            // Path data has to open with a move; any other command gives an empty path marked
            // incomplete.
            if (path->CommandCount() == 0 && letter->letter != 'M') {
                complete = false;
                break;
            }
            // Closing takes no numbers, and clearing code makes bare numbers after it an error:
            // "M0 0 5 5 Z 9 9" keeps the move, the line and the close.
            if (code == TpgCommandPath::ClosePath) {
                path->AddCommand(code);
                code = 0;
                scanner.SkipSpace();
                continue;
            }
        } else if (code == 0) {
            complete = false; // numbers where no command repeats
            break;
        }
        const int32_t count = TpgCommandPath::ValuesOfCode(code);
        // Seven is the size of an arc, the longest command: radii, rotation, two flags and the end
        // point.
        double values[7] = {};
        bool ok = true;
        for (int32_t i = 0; i < count && ok; ++i) {
            scanner.SkipSeparator();
            // Numbers 3 and 4, counting from 0, are the flags of an arc; Number would read "11" as
            // eleven instead of two flags.
            const bool isFlag = (code == TpgCommandPath::ArcTo || code == TpgCommandPath::ArcToRel)
                && (i == 3 || i == 4);
            const std::optional<double> value = isFlag ? scanner.Flag() : scanner.Number();
            if (!value)
                ok = false;
            else
                values[i] = *value;
        }
        if (!ok) {
            complete = false;
            break;
        }
        // A command is stored only once its full set of numbers has been read, so commands and
        // values stay in step. "M0 0 L5 5 7" ends with two commands and complete false, because
        // the lone 7 lacks its partner.
        path->AddCommand(code);
        path->AddValues(values, count);
        // More pairs after a move are lines.
        if (code == TpgCommandPath::MoveTo)
            code = TpgCommandPath::LineTo;
        else if (code == TpgCommandPath::MoveToRel)
            code = TpgCommandPath::LineToRel;
        scanner.SkipSeparator();
    }
    return path;
}

// Property declarations of a style attribute ("fill: red; stroke-width: 2"), in order.
void ApplyStyle(const std::string &style, std::map<std::string, std::string> &attributes)
{
    size_t start = 0;
    // Runs once more when the text ends in a semicolon, with an empty declaration that has no
    // colon and is ignored; <= is valid because substr accepts a start equal to the size.
    while (start <= style.size()) {
        size_t end = style.find(';', start);
        if (end == std::string::npos)
            end = style.size();
        const std::string declaration = style.substr(start, end - start);
        const size_t colon = declaration.find(':');
        if (colon != std::string::npos) {
            const std::string name = Lower(Trimmed(declaration.substr(0, colon)));
            std::string value = Trimmed(declaration.substr(colon + 1));
            // The marker is cut off and gives no precedence: a later declaration of the same name
            // still replaces this one.
            const size_t important = value.find("!important");
            if (important != std::string::npos)
                value = Trimmed(value.substr(0, important));
            // Overwrites a presentation attribute of the same name already in the map, so it must
            // run after the attributes have been collected.
            if (!name.empty())
                attributes[name] = value;
        }
        start = end + 1;
    }
}

// ---- bounds -------------------------------------------------------------------------------

// Whether no tag of the file has more than kMaxAttributes attributes. The XML reader checks
// each attribute against all before it, so this is counted on the bytes first: an equals sign
// outside quotes, comments, sections and declarations is an attribute's.
bool AttributeCountsWithinBound(const QByteArray &bytes)
{
    const std::string_view text(bytes.constData(), size_t(bytes.size()));
    size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        const std::string_view rest = text.substr(pos);
        const char *end = ">";
        if (rest.substr(0, 4) == "<!--") {
            end = "-->";
        } else if (rest.substr(0, 9) == "<![CDATA[") {
            end = "]]>";
        } else if (rest.substr(0, 2) == "<?") {
            end = "?>";
        } else if (rest.substr(0, 2) == "<!") {
            const size_t mark = rest.find_first_of("[>");
            if (mark == std::string_view::npos)
                return true; // malformed; the reader says so
            if (rest[mark] == '[')
                end = "]>"; // a document type with its internal subset
        }
        // The other terminators start with '-', ']' or '?', so the first character tells a tag
        // from a section to be skipped. Equals signs inside such a section are not counted.
        if (*end != '>') {
            const size_t close = text.find(end, pos);
            if (close == std::string_view::npos)
                return true; // malformed; the reader says so
            pos = close;
            continue;
        }
        int attributes = 0;
        char quote = 0;
        for (++pos; pos < text.size(); ++pos) {
            const char c = text[pos];
            // Inside quotes '=' and '>' belong to the value: b="x=1>0" counts as one attribute and
            // does not end the tag.
            if (quote) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=') {
                if (++attributes > TpgSvgImporter::kMaxAttributes)
                    return false;
            } else if (c == '>') {
                break;
            }
        }
    }
    return true;
}

// The attributes the scene reads numbers from.
bool HoldsNumbers(const std::string &name)
{
    // Geometry and presentation attributes are both listed, and ReadTree tests names after the
    // style has been merged, so a stroke-width set in a style is checked too. A numeric attribute
    // added to the builder belongs here if an oversized value is to reject the file.
    static const char *const names[]
        = { "x",  "y",      "width",          "height",           "rx",
            "ry", "cx",     "cy",             "r",                "x1",
            "y1", "x2",     "y2",             "points",           "d",
            "transform",    "viewBox",        "stroke-width",     "stroke-dasharray",
            "stroke-dashoffset",              "stroke-miterlimit", "font-size" };
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char *candidate) { return name == candidate; });
}

// Whether every number written in the text is within kMaxMagnitude.
bool NumbersWithinBound(std::string_view text)
{
    Scanner scanner(text);
    while (!scanner.AtEnd()) {
        if (const std::optional<double> value = scanner.AnyNumber()) {
            // Written as a negated comparison so that a value that is not a number would fail as
            // well; an overflow arrives as infinity and fails.
            if (!(std::fabs(*value) <= kMaxMagnitude))
                return false;
        } else {
            // Letters and punctuation are stepped over one at a time, so path data, transforms and
            // units go through the same test.
            scanner.Advance();
        }
    }
    return true;
}

// Segments of the path (each command) or points of the list.
int64_t SegmentsOf(const SvgNode &node)
{
    // A path that stopped at an error counts the commands it kept.
    if (node.path)
        return node.path->CommandCount();
    const auto points = node.attributes.find("points");
    if (points == node.attributes.end() || (node.name != "polyline" && node.name != "polygon"))
        return 0;
    bool complete = false;
    // Two numbers make a point, so "0,0 10,0 10,10" counts 3. An error in the list is not raised
    // here; the builder parses the list again and reports it.
    return int64_t(ParseNumberList(points->second, complete).size() / 2);
}

// ---- reading the file ---------------------------------------------------------------------

// Reads the whole file into nodes; raises "Could not read file" for anything malformed or
// beyond the importer's bounds.
std::unique_ptr<SvgNode> ReadTree(QIODevice &source)
{
    const QByteArray bytes = source.readAll();
    // Has to come before the reader sees the bytes, since the cost it bounds arises inside
    // readNext.
    if (!AttributeCountsWithinBound(bytes))
        Unreadable();
    QXmlStreamReader reader(bytes);
    // Entity declarations are refused below; this bounds what any expansion could do.
    reader.setEntityExpansionLimit(1024);

    std::unique_ptr<SvgNode> root;
    std::vector<SvgNode *> open; // null for an element whose content is not kept
    std::vector<bool> inText;
    int64_t textLength = 0;
    int64_t segments = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        switch (token) {
        case QXmlStreamReader::DTD:
            // A document type without entity declarations is accepted, so a plain DOCTYPE line
            // does no harm.
            if (!reader.entityDeclarations().isEmpty())
                Unreadable();
            break;
        case QXmlStreamReader::EntityReference:
            Unreadable(); // an entity we were not told of
        case QXmlStreamReader::StartElement: {
            // The builder walks the tree recursively, and the nodes are destroyed recursively, so
            // this bound also limits the stack both use.
            if (int(open.size()) >= TpgSvgImporter::kMaxDepth)
                Unreadable();
            auto node = std::make_unique<SvgNode>();
            const QString uri = reader.namespaceUri().toString();
            // An empty namespace counts as SVG, so files without an xmlns declaration can be read.
            // A foreign element keeps any prefix in its name, which the skip message then shows.
            const bool svgName = uri.isEmpty() || uri == kSvgNamespace;
            node->foreign = !svgName;
            node->name = svgName ? reader.name().toString().toStdString()
                                 : reader.qualifiedName().toString().toStdString();
            std::string style;
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                const QString attributeUri = attribute.namespaceUri().toString();
                if (!attributeUri.isEmpty())
                    continue; // xlink and editors' own attributes
                const std::string name = attribute.name().toString().toStdString();
                const std::string value = attribute.value().toString().toStdString();
                // Held back until the loop ends: applied in place, an attribute written after
                // style in the tag would override it.
                if (name == "style")
                    style = value;
                else
                    node->attributes[name] = value;
            }
            ApplyStyle(style, node->attributes);
            // Applies to foreign and unknown elements too, so one such number out of bounds
            // rejects the file instead of being skipped with a message.
            for (const auto &[name, value] : node->attributes)
                if (HoldsNumbers(name) && !NumbersWithinBound(value))
                    Unreadable();
            if (const auto d = node->attributes.find("d");
                !node->foreign && node->name == "path" && d != node->attributes.end())
                node->path = ParsePathData(d->second, node->pathComplete);
            // Summed over the file, so many short paths meet the same bound as one long path.
            segments += SegmentsOf(*node);
            if (segments > TpgSvgImporter::kMaxPathSegments)
                Unreadable();
            SvgNode *raw = node.get();
            if (open.empty()) {
                if (node->foreign || node->name != "svg")
                    Unreadable();
                root = std::move(node);
            } else if (open.back()) {
                open.back()->children.push_back(std::move(node));
            } else {
                raw = nullptr; // inside something left out: only checked, not kept
            }
            // True for <text> and what is nested in it, so character data of a span is collected
            // while that between shapes is ignored.
            const bool text = (!inText.empty() && inText.back()) || (raw && raw->name == "text");
            open.push_back(raw);
            inText.push_back(text);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            inText.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!inText.empty() && inText.back()) {
                // The text's own data and that of its spans go to the <text> element.
                textLength += reader.text().size();
                if (textLength > TpgSvgImporter::kMaxTextLength)
                    Unreadable();
                // Searches outward from the innermost open element, so for a text holding "a", a
                // span with "b" and then "c" the pieces arrive in order as "abc".
                for (auto it = open.rbegin(); it != open.rend(); ++it) {
                    if (*it && (*it)->name == "text") {
                        (*it)->text += reader.text().toString().toStdString();
                        break;
                    }
                }
            }
            break;
        default:
            break;
        }
    }
    // atEnd also becomes true on an XML error, so the error is tested after the loop; a broken or
    // cut-off file is rejected though nodes were already built.
    if (reader.hasError() || !root)
        Unreadable();
    return root;
}

// Runs of whitespace as one space, none at the ends (SVG's default handling).
std::string CollapseSpace(const std::string &text)
{
    std::string result;
    bool space = false;
    for (char c : text) {
        if (Scanner::IsSpace(c)) {
            space = true;
            continue;
        }
        // A space is written only when a further character follows, which drops trailing
        // whitespace; the empty test drops leading whitespace. Several spaces and a line break
        // between two words become one space.
        if (space && !result.empty())
            result += ' ';
        space = false;
        result += c;
    }
    return result;
}

// ---- building the scene -------------------------------------------------------------------

class Builder
{
public:
    // Both references are kept, so the callback and the vector must outlive the builder; Import
    // uses it as a temporary.
    Builder(const std::function<void(const std::string &)> &onMessage,
            std::vector<TpgElement *> &created)
        : m_onMessage(onMessage)
        , m_created(created)
    { }

    void BuildRoot(const SvgNode &node, TpgViewPort *root, bool newRoot)
    {
        // Applied before the file's attributes so those can replace them. A root that existed
        // before the import keeps its own values where the file gives none.
        if (newRoot) {
            // SVG's initial values, which the model's defaults do not share.
            root->GetFill()->SetColor(root, 0xFF000000u);
            root->GetStrokeWidth()->SetValue(root, 1.0);
            root->GetStrokeMiterLimit()->SetValue(root, 4.0);
        }
        ViewPortAttributes(node, root, true);
        Presentation(node, root);
        Children(node, root);
    }

private:
    void Message(const std::string &text)
    {
        if (m_onMessage)
            m_onMessage(text);
    }
    void BadValue(const SvgNode &node, const char *attribute)
    {
        Message("Skipped the unreadable " + std::string(attribute) + " of <" + node.name + ">");
    }

    // Parents are recorded before their children, the order Import relies on when it removes
    // elements. The cast holds because the class asked for is T's own.
    template<class T> T *Create(TpgElement *parent)
    {
        TpgElement *element = TpgElement::CreateWithParent(T::StaticClass, parent);
        m_created.push_back(element);
        return static_cast<T *>(element);
    }

    // The pointer leads into the node's map and lives as long as the tree. Null means the
    // attribute is absent, which callers treat differently from an unreadable value: no message,
    // property untouched.
    static const std::string *Attribute(const SvgNode &node, const char *name)
    {
        const auto it = node.attributes.find(name);
        return it == node.attributes.end() ? nullptr : &it->second;
    }

    // Leaves the property alone when the attribute is absent or unreadable, so a bad width does
    // not stop the rest of the element. Value and unit are set as a pair: "2cm" stores 2 and luCm,
    // unconverted.
    void SetLength(const SvgNode &node, const char *name, TpgElement *element, TpgLengthProp *prop)
    {
        const std::string *text = Attribute(node, name);
        if (!text)
            return;
        const std::optional<Length> length = ParseLength(*text);
        if (!length) {
            BadValue(node, name);
            return;
        }
        prop->SetValue(element, length->value);
        prop->SetUnit(element, length->unit);
    }

    void SetLengthList(const SvgNode &node, const char *name, TpgElement *element,
                       TpgLengthListProp *prop)
    {
        const std::string *text = Attribute(node, name);
        if (!text || Trimmed(*text) == "none")
            return;
        // Gathered first and added at the end, so an unreadable entry leaves the property without
        // a partial list.
        std::vector<Length> lengths;
        Scanner scanner(*text);
        scanner.SkipSpace();
        while (!scanner.AtEnd()) {
            const std::optional<Length> length = ScanLength(scanner);
            if (!length) {
                BadValue(node, name);
                return;
            }
            lengths.push_back(*length);
            scanner.SkipSeparator();
        }
        for (const Length &length : lengths)
            prop->Add(element, length.unit, length.value);
    }

    void SetUnitFloat(const SvgNode &node, const char *name, TpgElement *element,
                      TpgFloatProp *prop)
    {
        const std::string *text = Attribute(node, name);
        if (!text)
            return;
        const std::optional<double> value = ParseNumber(*text);
        if (!value) {
            BadValue(node, name);
            return;
        }
        // Opacities out of range are clamped, not refused: 1.5 is stored as 1.
        prop->SetValue(element, std::clamp(*value, 0.0, 1.0));
    }

    void SetPaint(const SvgNode &node, const char *name, TpgElement *element, TpgPaintProp *prop)
    {
        const std::string *text = Attribute(node, name);
        if (!text)
            return;
        const std::string value = Trimmed(*text);
        if (value == "inherit")
            return;
        if (value == "none") {
            prop->SetKind(element, pkNone);
            return;
        }
        if (const std::optional<uint32_t> rgb = ParseColor(value)) {
            // ParseColor gives 24 bits; the top byte makes the colour opaque, and transparency
            // comes through the separate opacity attributes.
            prop->SetColor(element, 0xFF000000u | *rgb);
            return;
        }
        if (value.compare(0, 4, "url(") == 0) {
            Message("Skipped the paint server " + value + " of <" + node.name + ">");
            return;
        }
        BadValue(node, name);
    }

    // The presentation attributes and style declarations the scene keeps.
    void Presentation(const SvgNode &node, TpgGraphic *element)
    {
        SetPaint(node, "fill", element, element->GetFill());
        SetPaint(node, "stroke", element, element->GetStroke());
        SetUnitFloat(node, "fill-opacity", element, element->GetFillOpacity());
        SetUnitFloat(node, "stroke-opacity", element, element->GetStrokeOpacity());
        SetUnitFloat(node, "opacity", element, element->GetOpacity());
        if (const std::string *rule = Attribute(node, "fill-rule")) {
            const std::string value = Trimmed(*rule);
            if (value == "nonzero")
                element->GetFillRule()->SetValue(element, frNonZero);
            else if (value == "evenodd")
                element->GetFillRule()->SetValue(element, frEvenOdd);
            else if (value != "inherit")
                BadValue(node, "fill-rule");
        }
        SetLength(node, "stroke-width", element, element->GetStrokeWidth());
        SetLengthList(node, "stroke-dasharray", element, element->GetStrokeDashArray());
        SetLength(node, "stroke-dashoffset", element, element->GetStrokeDashOffset());
        if (const std::string *limit = Attribute(node, "stroke-miterlimit")) {
            const std::optional<double> value = ParseNumber(*limit);
            if (value && *value >= 1.0)
                element->GetStrokeMiterLimit()->SetValue(element, *value);
            else
                BadValue(node, "stroke-miterlimit");
        }
        SetLength(node, "font-size", element, element->GetFontSize());
        if (const std::string *family = Attribute(node, "font-family")) {
            // The first family named; the scene holds one.
            std::string first = Trimmed(family->substr(0, family->find(',')));
            // Quotes are removed only as a matching pair: from "'My Font', serif" the split at the
            // comma leaves 'My Font', and this leaves My Font.
            if (first.size() >= 2 && (first.front() == '\'' || first.front() == '"')
                && first.back() == first.front())
                first = first.substr(1, first.size() - 2);
            if (!first.empty())
                element->GetFontFamily()->SetValue(element, first);
        }
        if (const std::string *transform = Attribute(node, "transform")) {
            std::unique_ptr<TpgAffineTransform> matrix = ParseTransform(*transform);
            // The property takes over the matrix; a list that fails to parse sets nothing, so the
            // element keeps the transform it had.
            if (matrix)
                element->GetTransform()->SetTransform(element, std::move(matrix));
            else
                BadValue(node, "transform");
        }
        if (Attribute(node, "class"))
            Message("Skipped the style classes of <" + node.name + ">");
    }

    void ViewPortAttributes(const SvgNode &node, TpgViewPort *port, bool outermost)
    {
        // The outermost <svg> is placed by whoever shows it; its x and y mean nothing.
        if (!outermost) {
            SetLength(node, "x", port, port->GetX());
            SetLength(node, "y", port, port->GetY());
        }
        SetLength(node, "width", port, port->GetWidth());
        SetLength(node, "height", port, port->GetHeight());
        if (const std::string *viewBox = Attribute(node, "viewBox")) {
            bool complete = false;
            const std::vector<double> box = ParseNumberList(*viewBox, complete);
            // The box is set as a whole or not at all: "0 0 100" and "0 0 0 50" are both reported
            // and leave the view box unchanged.
            if (complete && box.size() == 4 && box[2] > 0 && box[3] > 0) {
                TpgViewBoxProp *prop = port->GetViewBoxProp();
                prop->SetMinX(port, box[0]);
                prop->SetMinY(port, box[1]);
                prop->SetWidth(port, box[2]);
                prop->SetHeight(port, box[3]);
            } else {
                BadValue(node, "viewBox");
            }
        }
        if (const std::string *aspect = Attribute(node, "preserveAspectRatio"))
            PreserveAspect(node, *aspect, port);
    }

    void PreserveAspect(const SvgNode &node, const std::string &text, TpgViewPort *port)
    {
        // The position in this table is the value handed to SetAlign, so the order must match that
        // property's numbering.
        static const char *const aligns[]
            = { "none",     "xMidYMid", "xMinYMin", "xMidYMin", "xMaxYMin",
                "xMinYMid", "xMaxYMid", "xMinYMax", "xMidYMax", "xMaxYMax" };
        std::vector<std::string> words;
        std::string word;
        for (char c : text) {
            if (Scanner::IsSpace(c)) {
                if (!word.empty())
                    words.push_back(word);
                word.clear();
            } else {
                word += c;
            }
        }
        if (!word.empty())
            words.push_back(word);
        if (!words.empty() && words.front() == "defer")
            words.erase(words.begin());
        int align = -1;
        if (!words.empty())
            for (int i = 0; i < 10; ++i)
                if (words[0] == aligns[i])
                    align = i;
        // "defer xMinYMax slice" leaves two words, giving align 7 and msSlice; "xMidYMid" alone
        // gives 1 and msMeet. An unknown second word resets align to -1, which leads to the
        // message below.
        uint8_t mode = msMeet;
        if (words.size() == 2 && words[1] == "slice")
            mode = msSlice;
        else if (words.size() == 2 && words[1] != "meet")
            align = -1;
        if (align < 0 || words.size() > 2) {
            BadValue(node, "preserveAspectRatio");
            return;
        }
        port->GetPreserveAspect()->SetAlign(port, uint8_t(align));
        port->GetMeetOrSlice()->SetMode(port, mode);
    }

    // Recurses through Element and keeps document order, which in SVG is the painting order.
    void Children(const SvgNode &node, TpgElement *parent)
    {
        for (const auto &child : node.children)
            Element(*child, parent);
    }

    // Maps one node to one scene element by name, setting geometry first and presentation
    // afterwards. A node it does not know is dropped with its whole subtree under a single
    // message, so shapes inside <defs> or <symbol> do not show up as drawn.
    void Element(const SvgNode &node, TpgElement *parent)
    {
        const std::string &name = node.name;
        TpgGraphic *element = nullptr;
        if (node.foreign) {
            Message("Skipped the element <" + name + ">");
            return;
        }
        if (name == "g") {
            element = Create<TpgGroup>(parent);
        } else if (name == "svg") {
            auto *port = Create<TpgViewPort>(parent);
            ViewPortAttributes(node, port, false);
            element = port;
        } else if (name == "rect") {
            auto *rect = Create<TpgRectangle>(parent);
            SetLength(node, "x", rect, rect->X());
            SetLength(node, "y", rect, rect->Y());
            SetLength(node, "width", rect, rect->Width());
            SetLength(node, "height", rect, rect->Height());
            // One corner radius given stands for both.
            const bool hasRx = Attribute(node, "rx") != nullptr;
            const bool hasRy = Attribute(node, "ry") != nullptr;
            SetLength(node, "rx", rect, rect->Rx());
            SetLength(node, "ry", rect, rect->Ry());
            // With rx="5" alone, both radii become 5; with both given, each keeps its own.
            if (hasRx && !hasRy)
                SetLength(node, "rx", rect, rect->Ry());
            if (hasRy && !hasRx)
                SetLength(node, "ry", rect, rect->Rx());
            element = rect;
        } else if (name == "circle") {
            auto *circle = Create<TpgCircle>(parent);
            SetLength(node, "cx", circle, circle->Cx());
            SetLength(node, "cy", circle, circle->Cy());
            SetLength(node, "r", circle, circle->R());
            element = circle;
        } else if (name == "ellipse") {
            auto *ellipse = Create<TpgEllipse>(parent);
            SetLength(node, "cx", ellipse, ellipse->Cx());
            SetLength(node, "cy", ellipse, ellipse->Cy());
            SetLength(node, "rx", ellipse, ellipse->Rx());
            SetLength(node, "ry", ellipse, ellipse->Ry());
            element = ellipse;
        } else if (name == "line") {
            auto *line = Create<TpgLine>(parent);
            SetLength(node, "x1", line, line->X1());
            SetLength(node, "y1", line, line->Y1());
            SetLength(node, "x2", line, line->X2());
            SetLength(node, "y2", line, line->Y2());
            element = line;
        } else if (name == "polyline" || name == "polygon") {
            TpgPolyLine *poly
                = name == "polygon" ? Create<TpgPolygon>(parent) : Create<TpgPolyLine>(parent);
            // Numbers are added as a flat list, x and y alternating; those before an error are
            // kept and the attribute is still reported.
            if (const std::string *points = Attribute(node, "points")) {
                bool complete = false;
                for (double value : ParseNumberList(*points, complete))
                    poly->Points()->Add(poly, value);
                if (!complete)
                    BadValue(node, "points");
            }
            element = poly;
        } else if (name == "path") {
            auto *shape = Create<TpgPathShape>(parent);
            // The node is const, so the parsed path is copied for the shape to own. Without a d
            // attribute the shape stays with the path it was created with.
            if (node.path) {
                if (!node.pathComplete)
                    BadValue(node, "d");
                shape->Path()->SetPath(shape, std::make_unique<TpgCommandPath>(*node.path));
            }
            element = shape;
        } else if (name == "text") {
            auto *text = Create<TpgText>(parent);
            TextPosition(node, "x", text, text->X());
            TextPosition(node, "y", text, text->Y());
            // ReadTree has already gathered the words of nested spans into node.text, so the
            // children need no visit.
            text->Text()->SetValue(text, CollapseSpace(node.text));
            element = text;
        } else {
            Message("Skipped the element <" + name + ">");
            return;
        }
        Presentation(node, element);
        // Only containers are descended into; children of a shape or text, such as <title>, are
        // left out without a message.
        if (name == "g" || name == "svg")
            Children(node, element);
    }

    void TextPosition(const SvgNode &node, const char *name, TpgElement *text,
                      TpgLengthListProp *prop)
    {
        // Only the first position: the scene's text is one run.
        const std::string *value = Attribute(node, name);
        if (!value)
            return;
        // "10 20 30" sets 10. What follows the first length is not examined, so it cannot make the
        // position unreadable.
        Scanner scanner(*value);
        scanner.SkipSpace();
        if (const std::optional<Length> length = ScanLength(scanner))
            prop->Add(text, length->unit, length->value);
        else
            BadValue(node, name);
    }

    const std::function<void(const std::string &)> &m_onMessage;
    std::vector<TpgElement *> &m_created;
};

} // namespace

void TpgSvgImporter::Import(QIODevice &source, TpgScene &scene)
{
    // Stands before BeginUpdate and the try block, as a file refused here leaves no update open
    // and nothing to remove.
    const std::unique_ptr<SvgNode> tree = ReadTree(source);

    std::vector<TpgElement *> created;
    // Taken before RootViewPort(), which may create the root: an id above it then shows the root
    // is new. Read afterwards, it would already cover the root and newRoot would be false.
    const int32_t lastId = scene.LastId();
    scene.BeginUpdate();
    try {
        TpgViewPort *root = scene.RootViewPort();
        const bool newRoot = root->Id() > lastId;
        // A new root is recorded first and so deleted last; an existing one is not recorded and
        // survives a failed import.
        if (newRoot)
            created.push_back(root);
        Builder(OnMessage, created).BuildRoot(*tree, root, newRoot);
    } catch (...) {
        // Children first, so no freed element leaves a child behind as top-level.
        for (auto it = created.rbegin(); it != created.rend(); ++it)
            delete *it;
        // Paired with BeginUpdate on this path too, and placed after the deletions so they fall
        // within the same update.
        scene.EndUpdate();
        throw;
    }
    scene.EndUpdate();
}

} // namespace studio
