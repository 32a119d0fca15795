// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/texthelpers.h"

#include "client/base/mdydate.h"
#include "client/base/tabfields.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <optional>

namespace {

// Transforms and compares texts, with one template body for both QString and QByteArray. The
// code() overloads turn a character of either type into a char16_t, so the filters, digit tests
// and run collapsing work on plain numbers, and literal() builds constants in the matching type.
// The list compares first reduce each text to a number, then share compare(). Since the template
// bodies are visible only here, a template function used from other source files needs its
// instantiations at the end, or those callers do not link.
char16_t code(QChar c)
{
    return c.unicode();
}

char16_t code(char c)
{
    // Where char is signed, a direct conversion would extend the sign: byte 0xE9 would become
    // 0xFFE9 instead of 0x00E9.
    return static_cast<unsigned char>(c);
}

bool isDigit(char16_t c)
{
    // Only ASCII digits count; QChar::isDigit would also accept the digits of other scripts.
    return c >= u'0' && c <= u'9';
}

template<HelperText Text> Text literal(const char *ascii)
{
    // The branch must be chosen at compile time, because each return fits only one of the two text
    // types.
    if constexpr (std::same_as<Text, QString>)
        return QString::fromLatin1(ascii);
    else
        return QByteArray(ascii);
}

template<HelperText Text, typename Keep> Text keepOnly(Text text, Keep keep)
{
    text.removeIf([&keep](auto c) { return !keep(code(c)); });
    return text;
}

// Every run of the character c becomes one c.
template<HelperText Text> Text collapseRuns(const Text &text, char16_t c)
{
    Text result;
    result.reserve(text.size());
    bool previousWasC = false;
    for (const auto ch : text) {
        const bool isC = code(ch) == c;
        // Drops a character only when it and the one before it are both c, so "a&&&b" gives "a&b"
        // and other repeated characters stay.
        if (!(isC && previousWasC))
            result.append(ch);
        previousWasC = isC;
    }
    return result;
}

// Milliseconds on a plain day count, with no time zone: list rows only need an order.
qint64 stamp(QDate date, QTime time)
{
    // A day has 86400000 ms and the time of day stays below that, so a later date outranks any
    // time. The day number is 64-bit, which the product needs.
    return date.toJulianDay() * 86400000 + time.msecsSinceStartOfDay();
}

std::optional<qint64> readDateTime(const QString &text)
{
    if (const std::optional<QDateTime> value = ParseMdyDateTime(text))
        return stamp(value->date(), value->time());
    return std::nullopt;
}

qint64 dateTimeOrNow(const QString &text)
{
    if (const std::optional<qint64> value = readDateTime(text))
        return *value;
    // Date and time come from one clock reading; two readings around midnight could pair the old
    // date with the new time.
    const QDateTime now = QDateTime::currentDateTime();
    return stamp(now.date(), now.time());
}

int integerOf(const QString &text)
{
    // The whole text as one field: a tab inside would otherwise end it early.
    const QByteArray bytes = text.toLatin1();
    return bytes.contains('\t') ? 0 : GetTabFieldInt(bytes, 0);
}

template<typename T> int compare(T a, T b)
{
    // Compares rather than subtracts, since a difference such as 2147483647 - (-1) would overflow
    // an int.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

bool IsDigitKey(QChar key)
{
    return isDigit(key.unicode()) || key.unicode() == 8;
}

int CompareAsIntegers(const QString &a, const QString &b)
{
    return compare(integerOf(a), integerOf(b));
}

int CompareAsDateTimes(const QString &a, const QString &b)
{
    // Read in turn: an unreadable text takes the time at which it is read.
    const qint64 first = dateTimeOrNow(a);
    const qint64 second = dateTimeOrNow(b);
    return compare(first, second);
}

template<HelperText Text> bool IsAllDigits(const Text &text)
{
    return std::all_of(text.begin(), text.end(), [](auto c) { return isDigit(code(c)); });
}

template<HelperText Text> Text TruncateAtComma(const Text &text, qsizetype max)
{
    if (text.size() <= max)
        return text;
    // A negative max is taken as 0, because first() needs a length within the text.
    const Text head = text.first(std::max<qsizetype>(max, 0));
    const qsizetype comma = head.lastIndexOf(u',');
    // "Smith, Jones, Lee" with max 10 has the head "Smith, Jon", whose last comma is at 5, so
    // "Smith" is returned.
    return comma < 0 ? head : head.first(comma);
}

template<HelperText Text> Text EscapeAmpersands(Text text)
{
    // The replacement is not scanned again, so "R&D" becomes "R&&D" and the added character is not
    // doubled in turn.
    return text.replace(u'&', literal<Text>("&&"));
}

template<HelperText Text> Text UnescapeAmpersands(Text text)
{
    // Undoes EscapeAmpersands only for names without adjacent ampersands: "A&&B" is escaped to
    // "A&&&&B" and comes back as "A&B".
    return collapseRuns(text, u'&');
}

template<HelperText Text> Text RemoveAmpersands(Text text)
{
    return keepOnly(std::move(text), [](char16_t c) { return c != u'&'; });
}

template<HelperText Text> Text DoubleQuoteChars(Text text)
{
    return text.replace(u'"', literal<Text>("\"\""));
}

template<HelperText Text> Text RemoveTabs(Text text)
{
    return keepOnly(std::move(text), [](char16_t c) { return c != u'\t'; });
}

template<HelperText Text> Text RemovePipes(Text text)
{
    return keepOnly(std::move(text), [](char16_t c) { return c != u'|'; });
}

template<HelperText Text> Text CollapseSpaces(Text text)
{
    // Nothing is trimmed: a run at either end still leaves one blank, and tabs are not touched.
    return collapseRuns(text, u' ');
}

template<HelperText Text> Text LineBreaksToSpaces(Text text)
{
    text.replace(u'\n', u' ');
    // A "\r\n" pair thus gives one blank, while a lone '\r' vanishes and joins its neighbours:
    // "a\rb" becomes "ab".
    return keepOnly(std::move(text), [](char16_t c) { return c != u'\r'; });
}

template<HelperText Text> Text AlphanumericOnly(Text text)
{
    // Accented letters go too, along with blanks and punctuation: "Café 9" becomes "Caf9".
    return keepOnly(std::move(text), [](char16_t c) {
        return isDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
}

template<HelperText Text> Text BlankIfZero(Text text)
{
    // Compares the text, not its value, so "00" and "0.0" stay.
    return text == literal<Text>("0") ? Text() : text;
}

template<HelperText Text> Text TabsToTildes(Text text)
{
    return text.replace(u'\t', u'~');
}

template<HelperText Text> Text TildesToTabs(Text text)
{
    // Restores a record from TabsToTildes only if no field held a tilde of its own; such a tilde
    // would become a tab and shift the later fields. PipesToTabs has the same limit with '|'.
    return text.replace(u'~', u'\t');
}

template<HelperText Text> Text TabsToPipes(Text text)
{
    return text.replace(u'\t', u'|');
}

template<HelperText Text> Text PipesToTabs(Text text)
{
    return text.replace(u'|', u'\t');
}

template<HelperText Text> Text SpacesToAnd(Text text)
{
    // Each blank is replaced on its own, so two in a row give two ANDs; CollapseSpaces beforehand
    // prevents that.
    return text.replace(u' ', literal<Text>(" AND "));
}

template<HelperText Text> Text DigitsAndDotsOnly(Text text)
{
    // "$1,250.50" becomes "1250.50". A minus sign is dropped as well, and every dot is kept, so
    // the result need not be a valid number.
    return keepOnly(std::move(text), [](char16_t c) { return isDigit(c) || c == u'.'; });
}

template<HelperText Text> Text PadRight(Text text, qsizetype width)
{
    // The test also keeps the count of blanks positive. Width counts bytes in a QByteArray and
    // UTF-16 units in a QString.
    if (text.size() < width)
        text.append(Text(width - text.size(), u' '));
    return text;
}

template<HelperText Text>
Text JoinCityStateZip(const Text &city, const Text &state, const Text &zip)
{
    Text result = city;
    if (!state.isEmpty()) {
        // Testing result rather than city lets the zip step below work alike after a city or a
        // state: "", "TX", "75001" gives "TX 75001", and "Dallas", "", "75001" gives "Dallas
        // 75001".
        if (!result.isEmpty())
            result.append(literal<Text>(", "));
        result.append(state);
    }
    if (!zip.isEmpty()) {
        if (!result.isEmpty())
            result.append(literal<Text>(" "));
        result.append(zip);
    }
    return result;
}

template<HelperText Text> Text CountrySuffix(const Text &country)
{
    // The match is exact, so "us" and "USA" are still appended as countries.
    if (country == literal<Text>("US"))
        return Text();
    return literal<Text>("  ").append(country);
}

// One implementation, two text types.
template bool IsAllDigits<QString>(const QString &);
template bool IsAllDigits<QByteArray>(const QByteArray &);
template QString TruncateAtComma<QString>(const QString &, qsizetype);
template QByteArray TruncateAtComma<QByteArray>(const QByteArray &, qsizetype);
template QString PadRight<QString>(QString, qsizetype);
template QByteArray PadRight<QByteArray>(QByteArray, qsizetype);
template QString JoinCityStateZip<QString>(const QString &, const QString &, const QString &);
template QByteArray JoinCityStateZip<QByteArray>(const QByteArray &, const QByteArray &,
                                                 const QByteArray &);
template QString CountrySuffix<QString>(const QString &);
template QByteArray CountrySuffix<QByteArray>(const QByteArray &);

// Fits only functions that take one Text by value and return a Text; an instantiation must match
// its template's signature, so the others are written out above.
#define TAVO_INSTANTIATE_TRANSFORM(name)                                                           \
    template QString name<QString>(QString);                                                       \
    template QByteArray name<QByteArray>(QByteArray);

TAVO_INSTANTIATE_TRANSFORM(EscapeAmpersands)
TAVO_INSTANTIATE_TRANSFORM(UnescapeAmpersands)
TAVO_INSTANTIATE_TRANSFORM(RemoveAmpersands)
TAVO_INSTANTIATE_TRANSFORM(DoubleQuoteChars)
TAVO_INSTANTIATE_TRANSFORM(RemoveTabs)
TAVO_INSTANTIATE_TRANSFORM(RemovePipes)
TAVO_INSTANTIATE_TRANSFORM(CollapseSpaces)
TAVO_INSTANTIATE_TRANSFORM(LineBreaksToSpaces)
TAVO_INSTANTIATE_TRANSFORM(AlphanumericOnly)
TAVO_INSTANTIATE_TRANSFORM(BlankIfZero)
TAVO_INSTANTIATE_TRANSFORM(TabsToTildes)
TAVO_INSTANTIATE_TRANSFORM(TildesToTabs)
TAVO_INSTANTIATE_TRANSFORM(TabsToPipes)
TAVO_INSTANTIATE_TRANSFORM(PipesToTabs)
TAVO_INSTANTIATE_TRANSFORM(SpacesToAnd)
TAVO_INSTANTIATE_TRANSFORM(DigitsAndDotsOnly)

#undef TAVO_INSTANTIATE_TRANSFORM
