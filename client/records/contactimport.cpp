// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/contactimport.h"

#include "client/records/clientfieldlimit.h"
#include "common/win1252codec.h"
#include "common/win1252fold.h"

#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

namespace F = ClientField;

// A contact's values as the readers fill them, by client field.
struct ContactValues
{
    QStringList list = QStringList(F::ImportValueCount);
    // A value was cut already in the reading, where cleanValue cannot see it.
    bool cut = false;
    QString &operator[](int field) { return list[F::ValueIndex(field)]; }
};

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

// --- text ---

// The length (2 to 4) of the well-formed UTF-8 sequence that starts at data, of left bytes
// at most; 0 when none starts there (an ASCII byte, a stray continuation byte, an overlong
// form, a surrogate's or a code beyond U+10FFFF, a sequence cut short). With cutByEnd, a
// sequence cut short by the end of the bytes counts: its length is then what is left.
int utf8SequenceAt(const uchar *data, qsizetype left, bool cutByEnd = false)
{
    const uchar lead = data[0];
    int length = 0;
    uchar low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    const qsizetype have = qMin<qsizetype>(left, length);
    if (have < length && !cutByEnd)
        return 0;
    if (have > 1 && (data[1] < low || data[1] > high))
        return 0;
    for (int k = 2; k < have; ++k)
        if (data[k] < 0x80 || data[k] > 0xBF)
            return 0;
    return int(have);
}

// How a line's bytes are read: as UTF-8 when they hold no byte of 0x80 and above outside a
// well-formed sequence, as Windows-1252 when they hold no such sequence, and when they hold
// both, by their share (Windows-1252 when the stray bytes are at least as many as the
// sequences), which is a guess. The last line of a file (atEnd) may end in a sequence cut
// short by the end: that is no evidence either way (a Windows-1252 "Caf\xE9" ends so too), so
// it goes with the rest of the line, and a line of nothing else is read as Windows-1252 by a
// guess.
struct LineReading
{
    bool utf8 = true;
    bool guessed = false;
};

LineReading readingOf(QByteArrayView line, bool atEnd)
{
    const auto *data = reinterpret_cast<const uchar *>(line.data());
    const qsizetype n = line.size();
    qsizetype sequences = 0;
    qsizetype strays = 0;
    bool cutTail = false;
    for (qsizetype i = 0; i < n;) {
        if (data[i] < 0x80) {
            ++i;
        } else if (const int length = utf8SequenceAt(data + i, n - i)) {
            ++sequences;
            i += length;
        } else if (atEnd && utf8SequenceAt(data + i, n - i, true) == n - i) {
            cutTail = true;
            i = n;
        } else {
            ++strays;
            ++i;
        }
    }
    if (strays == 0 && sequences == 0)
        return { !cutTail, cutTail };
    if (strays == 0)
        return {};
    if (sequences == 0)
        return { false, false };
    return { strays < sequences, true };
}

// The text of UTF-8 bytes written at out, each byte that stands in no well-formed sequence as
// U+FFFD (stored as '?', which tells the contact as changed); the end of what was written.
QChar *writeUtf8(QByteArrayView bytes, QChar *out)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const uchar b = data[i];
        if (b < 0x80) {
            *out++ = QChar(b);
            ++i;
            continue;
        }
        const int length = utf8SequenceAt(data + i, n - i);
        if (length == 0) {
            *out++ = QChar(QChar::ReplacementCharacter);
            ++i;
            continue;
        }
        char32_t code = b & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (data[i + k] & 0x3F);
        i += length;
        if (QChar::requiresSurrogates(code)) {
            *out++ = QChar(QChar::highSurrogate(code));
            *out++ = QChar(QChar::lowSurrogate(code));
        } else {
            *out++ = QChar(char16_t(code));
        }
    }
    return out;
}

QChar *writeWin1252(QByteArrayView bytes, QChar *out)
{
    for (const char b : bytes)
        *out++ = Win1252Codec::toUnicode(b);
    return out;
}

// The text of one line's bytes (see readingOf); *guessed tells whether it was read by the share.
QString lineText(QByteArrayView line, bool atEnd, bool *guessed = nullptr)
{
    const LineReading reading = readingOf(line, atEnd);
    if (guessed)
        *guessed = reading.guessed;
    QString text(line.size(), Qt::Uninitialized);
    const QChar *end
        = reading.utf8 ? writeUtf8(line, text.data()) : writeWin1252(line, text.data());
    text.truncate(end - text.constData());
    return text;
}

// The text of bytes in a character set a vCard names; false when it is none the import knows.
// UTF-8 and Windows-1252 (and what it holds: Latin-1 as exporters write it, ASCII) are read by
// our own rules, so they never depend on the codecs the Qt build carries.
bool charsetText(QByteArrayView bytes, const QString &charset, QString *text)
{
    const QString name = charset.toUpper();
    if (name == u"UTF-8" || name == u"UTF8") {
        QString out(bytes.size(), Qt::Uninitialized);
        out.truncate(writeUtf8(bytes, out.data()) - out.constData());
        *text = out;
        return true;
    }
    static const QStringList win1252 { u"WINDOWS-1252"_s, u"CP1252"_s,   u"ISO-8859-1"_s,
                                       u"ISO8859-1"_s,    u"LATIN1"_s,   u"LATIN-1"_s,
                                       u"US-ASCII"_s,     u"ASCII"_s };
    if (win1252.contains(name)) {
        QString out(bytes.size(), Qt::Uninitialized);
        writeWin1252(bytes, out.data());
        *text = out;
        return true;
    }
    QStringDecoder decoder(charset.toLatin1().constData(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return false;
    *text = decoder.decode(bytes);
    return true;
}

enum class Reading { Bytes, Utf16LE, Utf16BE };

// The reading a byte-order mark at `at` starts, when one stands there: FF FE is UTF-16 little-
// endian and FE FF big-endian, whatever reading they stand in (read as a UTF-16 unit they are
// FEFF or FFFE alike), and EF BB BF is UTF-8, the bytes' own reading.
std::optional<Reading> markAt(const uchar *b, qsizetype at, qsizetype n)
{
    if (at + 1 >= n)
        return std::nullopt;
    if (b[at] == 0xFF && b[at + 1] == 0xFE)
        return Reading::Utf16LE;
    if (b[at] == 0xFE && b[at + 1] == 0xFF)
        return Reading::Utf16BE;
    if (b[at] == 0xEF && b[at + 1] == 0xBB && at + 2 < n && b[at + 2] == 0xBF)
        return Reading::Bytes;
    return std::nullopt;
}

// The file's bytes read mark by mark. A byte-order mark starts a new reading wherever it
// stands (two exports joined keep each its own) and is never text; one that stands inside a
// line ends that line. What a UTF-16 mark starts is turned into UTF-8 up to the next mark of
// another reading; bytes outside UTF-16 stay as they are, for the line rule (readingOf).
QByteArray contactBytes(const QByteArray &bytes)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    QByteArray out;
    const auto endLine = [&out] {
        if (!out.isEmpty() && !isLineBreak(out.back()))
            out += '\n';
    };
    Reading reading = Reading::Bytes;
    qsizetype i = 0;
    while (i < n) {
        qsizetype at = i;
        std::optional<Reading> next;
        if (reading == Reading::Bytes) {
            for (; at < n; ++at) {
                if (b[at] >= 0xEF && (next = markAt(b, at, n)))
                    break;
            }
            if (i == 0 && !next)
                return bytes; // no mark at all
            out.append(bytes.constData() + i, at - i);
        } else {
            // A mark stands on a unit's bytes.
            for (; at + 1 < n; at += 2) {
                if ((next = markAt(b, at, n)))
                    break;
            }
            if (!next)
                at = n; // an odd last byte is read too, as U+FFFD
            QStringDecoder utf16(reading == Reading::Utf16LE ? QStringDecoder::Utf16LE
                                                             : QStringDecoder::Utf16BE,
                                 QStringDecoder::Flag::Stateless);
            out += QString(utf16.decode(QByteArrayView(bytes).sliced(i, at - i))).toUtf8();
        }
        if (!next)
            break;
        endLine();
        reading = *next;
        i = at + (*next == Reading::Bytes ? 3 : 2);
    }
    return out;
}

// The text of bytes taken from contactBytes, line by line (readingOf); the line breaks stay as
// they are. *guessed gets where each line read by the share starts in the text.
QString lineByLineText(const QByteArray &bytes, QList<qsizetype> *guessed)
{
    // Most files are well-formed UTF-8 throughout: every line reads so, at once.
    if (QByteArrayView(bytes).isValidUtf8())
        return QString::fromUtf8(bytes);
    const char *data = bytes.constData();
    const qsizetype n = bytes.size();
    // A byte gives at most one character (four give two).
    QString text(n, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < n;) {
        qsizetype end = i;
        while (end < n && !isLineBreak(data[end]))
            ++end;
        const QByteArrayView line(data + i, end - i);
        const LineReading reading = readingOf(line, end == n);
        if (reading.guessed && guessed)
            guessed->append(out - text.constData());
        out = reading.utf8 ? writeUtf8(line, out) : writeWin1252(line, out);
        for (i = end; i < n && isLineBreak(data[i]); ++i)
            *out++ = QChar(uchar(data[i]));
    }
    text.truncate(out - text.constData());
    return text;
}

// A CSV field keeps one character more than a value: a longer one is then cut by cleanValue,
// which tells the cut.
constexpr qsizetype kCsvFieldChars = ContactValueLimit + 1;

// The fields of a CSV record (see ReadCsvField): the first CsvFieldLimit of them, each cut at
// kCsvFieldChars characters.
QStringList csvFields(QStringView record)
{
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = record.size();
    while (fields.size() < CsvFieldLimit) {
        QString field;
        if (i < n && record[i] == u'"') {
            ++i;
            while (i < n) {
                // Runs up to the next quote go in whole, as far as the value keeps.
                qsizetype quote = record.indexOf(u'"', i);
                if (quote < 0)
                    quote = n;
                field += record.sliced(i, qMin(quote - i, kCsvFieldChars - field.size()));
                i = quote;
                if (i == n)
                    break;
                if (i + 1 < n && record[i + 1] == u'"') {
                    if (field.size() < kCsvFieldChars)
                        field += u'"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            // Whatever stands between the closing quote and the comma is not part of the value.
            while (i < n && record[i] != u',')
                ++i;
        } else {
            const qsizetype comma = record.indexOf(u',', i);
            const qsizetype end = comma < 0 ? n : comma;
            field = record.mid(i, qMin(end - i, kCsvFieldChars)).toString();
            i = end;
        }
        fields.append(field);
        if (i >= n)
            break;
        ++i; // the comma
        if (i == n) {
            if (fields.size() < CsvFieldLimit)
                fields.append(QString());
            break;
        }
    }
    return fields;
}

QString field(const QStringList &fields, int index)
{
    return index < fields.size() ? fields[index] : QString();
}

// Tabs and zero bytes would shift the record's later fields on the wire: they become blanks,
// and so do line breaks outside the memo. A value longer than the editor takes is cut, the
// memo at ContactValueLimit, and *cut is set then.
QString cleanValue(QString value, int field, bool *cut = nullptr)
{
    value.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar &c : value) {
        if (c == u'\t' || c == QChar(0) || (field != F::Memo && isLineBreak(c)))
            c = u' ';
        else if (c == u'\r')
            c = u'\n';
    }
    const int limit = ClientFieldLimit(field) > 0 ? ClientFieldLimit(field) : ContactValueLimit;
    if (value.size() > limit) {
        value.truncate(limit);
        if (cut)
            *cut = true;
    }
    return value;
}

// first [middle] [last][, suffix], as an address book names a person.
QString fullName(const QString &first, const QString &middle, const QString &last,
                 const QString &suffix)
{
    QString name = first;
    if (!name.isEmpty() && !middle.isEmpty())
        name += u' ';
    name += middle;
    if (!name.isEmpty() && !last.isEmpty())
        name += u' ';
    name += last;
    if (!name.isEmpty() && !suffix.isEmpty())
        name += QLatin1String(", ") + suffix;
    return name;
}

// "last, first[ middle][ suffix]".
QString fileAsName(const QString &first, const QString &middle, const QString &last,
                   const QString &suffix)
{
    QString fileAs;
    if (!last.isEmpty() && !first.isEmpty())
        fileAs = last + QLatin1String(", ") + first;
    else
        fileAs = last.isEmpty() ? first : last;
    if (!middle.isEmpty())
        fileAs += u' ' + middle;
    if (!suffix.isEmpty())
        fileAs += u' ' + suffix;
    return fileAs;
}

ImportedContact makeContact(const QString &first, const QString &last, ContactValues values)
{
    ImportedContact contact;
    contact.cut = values.cut;
    for (int field = F::FirstSaved; field < F::FirstSaved + F::ImportValueCount; ++field)
        values[field] = cleanValue(values[field], field, &contact.cut);
    contact.first = cleanValue(first, F::Name, &contact.cut);
    contact.last = cleanValue(last, F::Name, &contact.cut);
    contact.title = values[F::Title];
    contact.company = values[F::Company];
    contact.phone = values[F::BizPhone];
    contact.values = std::move(values.list);
    return contact;
}

ImportedContact outlookExpressContact(const QStringList &c)
{
    const QString first = field(c, 0), last = field(c, 1), middle = field(c, 2);
    ContactValues v;
    v[F::Name] = fullName(first, middle, last, {});
    v[F::FileAs] = fileAsName(first, middle, last, {});
    v[F::Title] = field(c, 15);
    v[F::Company] = field(c, 14);
    v[F::Email] = field(c, 3);
    v[F::Web] = field(c, 11);
    v[F::BizPhone] = field(c, 12);
    v[F::BizFax] = field(c, 13);
    v[F::Mobile] = field(c, 5);
    v[F::Home] = field(c, 4);
    v[F::MailAddress] = field(c, 6);
    v[F::MailCity] = field(c, 7);
    v[F::MailState] = field(c, 9);
    v[F::MailZip] = field(c, 8);
    v[F::MailCountry] = field(c, 10);
    v[F::Memo] = field(c, 16);
    return makeContact(first, last, std::move(v));
}

ImportedContact clientCsvContact(const QStringList &c)
{
    const QString name = field(c, 1);
    ContactValues v;
    v[F::FileAs] = field(c, 0);
    if (v[F::FileAs].isEmpty()) {
        const QString last = LastWordOfName(name);
        v[F::FileAs] = last.isEmpty() ? name : last + QLatin1String(", ") + NameWithoutLastWord(name);
    }
    v[F::Name] = name;
    // The file's columns follow the record's fields from file as up to the home phone.
    for (int f = F::Title; f <= F::Home; ++f)
        v[f] = field(c, int(F::ValueIndex(f)));
    // Zip stands before state in both of the file's address blocks.
    for (const int base : { int(F::MailAddress), int(F::ShipAddress) }) {
        const int col = base == F::MailAddress ? 12 : 18;
        v[base] = field(c, col);
        v[base + 1] = field(c, col + 1);
        v[base + 2] = field(c, col + 2);
        v[base + 3] = field(c, col + 4);
        v[base + 4] = field(c, col + 3);
        v[base + 5] = field(c, col + 5);
    }
    v[F::Memo] = field(c, 24);
    return makeContact(NameWithoutLastWord(name), LastWordOfName(name), std::move(v));
}

// How many characters a read goes between two steps at most (a record of long fields may
// take many of them).
constexpr qsizetype kStepChars = 64 * 1024;

// Tells step how far a read has come, not more often than each record or kStepChars; false
// when the read is to stop.
class ReadSteps
{
public:
    ReadSteps(ContactReadStep step, qsizetype total)
        : m_step(std::move(step))
        , m_total(total)
    { }
    bool at(qsizetype done)
    {
        m_last = done;
        if (m_step && !m_stopped)
            m_stopped = !m_step(done, m_total);
        return !m_stopped;
    }
    bool within(qsizetype done) { return done - m_last < kStepChars || at(done); }
    bool stopped() const { return m_stopped; }

private:
    ContactReadStep m_step;
    qsizetype m_total;
    qsizetype m_last = 0;
    bool m_stopped = false;
};

// Hands each record of a CSV text to visit (see SplitCsvRecords) with where it starts and
// whether it opens a quote never closed, which returns false to stop; steps is told the way
// through it. A quoted field may hold line breaks, but only when it is closed: its closing
// quote followed by a comma, a line break or the end (blanks between allowed). Where it is not
// (the quote never closes, or a quote on a later line is followed by other text), the record
// ends where that field first ran past its line, and the lines after are read again as
// records of their own: a quote left open swallows no record after it.
template<typename Visit> void forEachCsvRecord(QStringView text, ReadSteps &steps, Visit &&visit)
{
    qsizetype start = 0;
    bool quoted = false;
    bool fieldStart = true;
    qsizetype quoteBreak = -1; // the first line break inside the open quoted field
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (!steps.within(i))
            return;
        bool broken = false;
        if (quoted && quoteBreak >= 0) {
            if (i == n) {
                broken = true;
            } else if (text[i] == u'"' && (i + 1 == n || text[i + 1] != u'"')) {
                qsizetype after = i + 1;
                while (after < n && (text[after] == u' ' || text[after] == u'\t'))
                    ++after;
                broken = after < n && text[after] != u',' && !isLineBreak(text[after]);
            }
            if (broken) {
                // Read again from the line break where the open field first ran past its line.
                i = quoteBreak;
                quoted = false;
                quoteBreak = -1;
            }
        }
        if (i == n || (!quoted && isLineBreak(text[i]))) {
            if (i > start && !visit(text.sliced(start, i - start), start, broken))
                return;
            if (i + 1 < n && text[i] == u'\r' && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
            fieldStart = true;
            continue;
        }
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote stays inside; a lone one ends the quoted part.
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    ++i;
                } else {
                    quoted = false;
                    quoteBreak = -1;
                }
            } else if (isLineBreak(c) && quoteBreak < 0) {
                quoteBreak = i;
            }
        } else if (c == u'"' && fieldStart) {
            quoted = true;
        }
        fieldStart = !quoted && c == u',';
    }
}

QString tooManyContacts()
{
    return QStringLiteral("The file holds more than %1 contacts, so it cannot be imported at "
                          "once.  Split it into files of at most %1 contacts and import them "
                          "one after the other.")
        .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(ContactCountLimit));
}

// Notes a part of the file not read as a contact; false, with the file refused, when there are
// more of them than any import names: a file of millions of broken lines is no export.
bool noteUnread(ContactFile &file, const QString &part)
{
    if (file.unread.size() >= ContactCountLimit) {
        file.contacts.clear();
        file.unread.clear();
        file.error = QStringLiteral(
            "More than %1 parts of the file cannot be read as contacts, so it is not a "
            "contacts file that can be imported.")
                         .arg(QLocale(QLocale::English, QLocale::UnitedStates)
                                  .toString(ContactCountLimit));
        return false;
    }
    file.unread << part;
    return true;
}

// The line numbers of positions in a text, asked in increasing order: the text is counted
// through once, however many are asked.
template<typename Text> class LineNumbers
{
public:
    explicit LineNumbers(Text text)
        : m_text(text)
    { }
    qsizetype at(qsizetype position)
    {
        for (; m_counted < position && m_counted < m_text.size(); ++m_counted) {
            const auto c = m_text[m_counted];
            if (c == '\n'
                || (c == '\r' && (m_counted + 1 == m_text.size() || m_text[m_counted + 1] != '\n')))
                ++m_line;
        }
        return m_line;
    }

private:
    Text m_text;
    qsizetype m_counted = 0;
    qsizetype m_line = 1;
};

// guessed: where the lines read by the share of their bytes start (lineByLineText).
ContactFile readCsv(ContactSource source, const QString &text, const QList<qsizetype> &guessed,
                    ReadSteps &steps)
{
    ContactFile file;
    if (text.startsWith(QLatin1String("BEGIN:VCARD"), Qt::CaseInsensitive)) {
        file.error = QStringLiteral(
            "The file holds vCard contacts, not comma-separated values.  Choose the vCard "
            "contacts file as the source to import it.");
        return file;
    }
    // One record at a time: only the contacts are kept, and no more of them than the limit.
    const bool header = source == ContactSource::OutlookExpressCsv;
    bool anyRecord = false;
    bool anyComma = false;
    bool headerSeen = !header;
    LineNumbers<QStringView> lines(text);
    qsizetype nextGuessed = 0;
    forEachCsvRecord(text, steps, [&](QStringView record, qsizetype start, bool broken) {
        const QStringList row = csvFields(record);
        anyRecord = true;
        anyComma = anyComma || row.size() > 1;
        const qsizetype end = start + record.size();
        while (nextGuessed < guessed.size() && guessed[nextGuessed] < start)
            ++nextGuessed;
        const bool guessedText = nextGuessed < guessed.size() && guessed[nextGuessed] < end;
        if (!headerSeen) {
            headerSeen = true;
            return true;
        }
        if (broken)
            return noteUnread(file, QStringLiteral("the contact at line %L1 (a quote opened in it "
                                                   "is never closed)")
                                        .arg(lines.at(start)));
        if (file.contacts.size() >= ContactCountLimit) {
            file.contacts.clear();
            file.unread.clear();
            file.error = tooManyContacts();
            return false;
        }
        file.contacts.append(header ? outlookExpressContact(row) : clientCsvContact(row));
        file.contacts.last().guessedEncoding = guessedText;
        return steps.at(end);
    });
    if (anyRecord && !anyComma) {
        file.contacts.clear();
        file.unread.clear();
        file.error = QStringLiteral(
            "The file does not hold comma-separated values, so there is nothing to import.");
    }
    return file;
}

// --- vCard ---

struct VCardProperty
{
    QString name; // upper case, without its group
    QStringList types; // lower case, from TYPE parameters and bare ones
    bool preferred = false;
    QString value; // still escaped
    bool cut = false; // its line ran past kVCardLineBytes, or its value past kVCardLineChars
    // Its value stood on a line read by the share of its bytes (readingOf).
    bool guessed = false;
    // Why its value could not be read (an encoding or character set the import does not
    // know); empty when it was.
    QString unreadable;
};

// What a vCard value keeps: ContactValueLimit characters and some more, so that a longer one
// is told as cut.
constexpr qsizetype kVCardLineChars = ContactValueLimit + 1024;
// What a vCard line keeps of the file: enough for a value of kVCardLineChars characters however
// it is written (a quoted-printable character of four UTF-8 bytes takes twelve).
constexpr qsizetype kVCardLineBytes = 12 * kVCardLineChars;

// Where the value of a vCard line starts: its first colon outside a quoted parameter value;
// -1 when it has none.
qsizetype valueColon(QByteArrayView line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return -1;
}

// Whether the parameters of a vCard line name an encoding (vCard 2.1: ENCODING=QUOTED-PRINTABLE
// or the bare parameter; BASE64 alike).
bool namesEncoding(QByteArrayView line, const char *encoding)
{
    const qsizetype colon = valueColon(line);
    return colon > 0
        && QLatin1String(line.first(colon)).contains(QLatin1String(encoding), Qt::CaseInsensitive);
}

// Hands each line of a vCard file (bytes from contactBytes) to visit, with the position where
// the next one starts, whether it was cut and whether it ends the file with no line break;
// visit returns false to stop. A line comes with its continuation lines joined to it: those
// starting with a blank (a fold; the blank goes), those after a quoted-printable value's soft
// line break (a '=' at its end, which goes), and the lines of a vCard 2.1 BASE64 value, which
// some exporters write without the blank (lines holding no ':', up to a blank line). The lines
// are joined before their text is read, so a fold inside a letter's bytes loses nothing. A line
// keeps kVCardLineBytes bytes: the rest is passed over, not copied. steps is told the way
// through, inside a long line too.
template<typename Visit>
void forEachUnfoldedLine(QByteArrayView text, ReadSteps &steps, Visit &&visit)
{
    QByteArray line;
    bool cut = false;
    bool open = false;
    bool quotedPrintable = false;
    bool base64 = false;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        qsizetype end = i;
        while (end < n && !isLineBreak(text[end])) {
            if (!steps.within(end))
                return;
            ++end;
        }
        QByteArrayView physical = text.sliced(i, end - i);
        if (open && quotedPrintable && line.endsWith('=')) {
            line.chop(1); // a soft line break
        } else if (open && !physical.isEmpty() && (physical[0] == ' ' || physical[0] == '\t')) {
            physical = physical.sliced(1);
        } else if (open && base64 && !physical.isEmpty() && !physical.contains(':')) {
            // the value goes on
        } else {
            if (open && !visit(QByteArrayView(line), i, cut, false))
                return;
            line.clear();
            cut = false;
            open = true;
            quotedPrintable = namesEncoding(physical, "QUOTED-PRINTABLE");
            base64 = namesEncoding(physical, "BASE64");
        }
        const qsizetype kept = qMin(physical.size(), kVCardLineBytes - line.size());
        line += physical.first(kept);
        cut = cut || kept < physical.size();
        i = end;
        if (i < n && text[i] == '\r')
            ++i;
        if (i < n && text[i] == '\n')
            ++i;
    }
    if (open)
        visit(QByteArrayView(line), n, cut, !isLineBreak(text[n - 1]));
}

// The value of a hexadecimal digit; -1 for any other character.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The bytes a quoted-printable value stands for: "=XX" is the byte XX; a '=' of anything else
// stays as it is, and one left at the end (a soft line break at the end of the file) goes.
QByteArray quotedPrintableBytes(QByteArrayView value)
{
    QByteArray bytes;
    bytes.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const int high = value[i] == '=' && i + 2 < value.size() ? hexDigit(value[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(value[i + 2]) : -1;
        if (low >= 0) {
            bytes += char(high << 4 | low);
            i += 2;
        } else if (!(value[i] == '=' && i + 1 == value.size())) {
            bytes += value[i];
        }
    }
    return bytes;
}

enum class LineKind { Blank, NotAnEntry, Entry };

// Reads a vCard line into property. A line of blanks is Blank; a line with no name before a
// colon, NotAnEntry. The value's text is read by its CHARSET parameter where it has one, else
// by the line rule (readingOf), after its quoted-printable encoding is undone.
LineKind parseProperty(QByteArrayView line, bool atEnd, VCardProperty *property)
{
    if (std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; }))
        return LineKind::Blank;
    const qsizetype colon = valueColon(line);
    if (colon <= 0)
        return LineKind::NotAnEntry;
    // The name and then at most VCardParameterLimit parameters.
    const QString head = lineText(line.first(colon), false);
    qsizetype at = head.indexOf(u';');
    QString name = QStringView(head).first(at < 0 ? head.size() : at).trimmed().toString().toUpper();
    const qsizetype dot = name.lastIndexOf(u'.');
    property->name = dot >= 0 ? name.mid(dot + 1) : name;
    property->types.clear();
    property->preferred = false;
    property->cut = false;
    property->guessed = false;
    property->unreadable.clear();
    QString encoding;
    QString charset;
    for (int read = 0; at >= 0 && read < VCardParameterLimit; ++read) {
        const qsizetype next = head.indexOf(u';', at + 1);
        const QStringView parameter
            = QStringView(head).sliced(at + 1, (next < 0 ? head.size() : next) - at - 1).trimmed();
        at = next;
        const qsizetype eq = parameter.indexOf(u'=');
        const QString key
            = eq < 0 ? QStringLiteral("TYPE") : parameter.first(eq).toString().toUpper();
        const QString value
            = (eq < 0 ? parameter : parameter.sliced(eq + 1)).toString().remove(u'"').trimmed();
        if (key == u"TYPE") {
            // vCard 2.1 names the encoding bare.
            const QString bare = value.toUpper();
            if (eq < 0
                && (bare == u"QUOTED-PRINTABLE" || bare == u"BASE64" || bare == u"8BIT"
                    || bare == u"7BIT")) {
                encoding = bare;
                continue;
            }
            for (const QStringView type : QStringView(value).tokenize(u',', Qt::SkipEmptyParts)) {
                if (property->types.size() >= VCardParameterLimit)
                    break;
                property->types.append(type.trimmed().toString().toLower());
            }
        } else if (key == u"PREF") {
            property->preferred = true;
        } else if (key == u"ENCODING") {
            encoding = value.toUpper();
        } else if (key == u"CHARSET") {
            charset = value;
        }
    }
    if (property->types.contains(QLatin1String("pref")))
        property->preferred = true;

    QByteArrayView valueBytes = line.sliced(colon + 1);
    QByteArray decoded;
    if (encoding == u"QUOTED-PRINTABLE") {
        decoded = quotedPrintableBytes(valueBytes);
        valueBytes = decoded;
    } else if (!encoding.isEmpty() && encoding != u"8BIT" && encoding != u"7BIT") {
        property->unreadable
            = QStringLiteral("its text is in the encoding \"%1\", which the import cannot read")
                  .arg(encoding.left(40));
        property->value.clear();
        return LineKind::Entry;
    }
    if (charset.isEmpty()) {
        property->value = lineText(valueBytes, atEnd, &property->guessed);
    } else if (!charsetText(valueBytes, charset, &property->value)) {
        property->unreadable
            = QStringLiteral("its text is in the character set \"%1\", which the import "
                             "cannot read")
                  .arg(charset.left(40));
        property->value.clear();
    }
    if (property->value.size() > kVCardLineChars) {
        property->value.truncate(kVCardLineChars);
        property->cut = true;
    }
    return LineKind::Entry;
}

// The value's components split at unescaped semicolons, each unescaped.
QStringList components(const QString &value)
{
    QStringList parts;
    QString part;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            part += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
        } else if (c == u';') {
            parts.append(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.append(part);
    return parts;
}

QString component(const QStringList &parts, int index)
{
    return index < parts.size() ? parts[index].trimmed() : QString();
}

QString joined(const QStringList &parts, const QString &separator)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            kept.append(p.trimmed());
    return kept.join(separator);
}

struct VCardContact
{
    QList<VCardProperty> properties;
    // Some of the text read stood on a line read by the share of its bytes.
    bool guessed = false;
    // Why an entry the import reads could not be read; empty when all could.
    QString unreadable;

    // The preferred property of the name that matches, else the first that matches.
    const VCardProperty *pick(const QString &name,
                              const std::function<bool(const VCardProperty &)> &matches = {}) const
    {
        const VCardProperty *first = nullptr;
        for (const VCardProperty &p : properties) {
            if (p.name != name || (matches && !matches(p)) || p.value.trimmed().isEmpty())
                continue;
            if (p.preferred)
                return &p;
            if (!first)
                first = &p;
        }
        return first;
    }
    QString text(const QString &name) const
    {
        const VCardProperty *p = pick(name);
        return p ? component(components(p->value), 0) : QString();
    }
};

bool hasType(const VCardProperty &p, const char *type)
{
    return p.types.contains(QLatin1String(type));
}

QString phone(const VCardContact &card, const std::function<bool(const VCardProperty &)> &matches)
{
    const VCardProperty *p = card.pick(QStringLiteral("TEL"), matches);
    if (!p)
        return {};
    QString number = components(p->value).join(u';').trimmed();
    if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        number = number.mid(4);
    return number;
}

std::optional<ImportedContact> vcardContact(const VCardContact &card)
{
    QString first, last, middle, suffix;
    if (const VCardProperty *n = card.pick(QStringLiteral("N"))) {
        const QStringList parts = components(n->value);
        last = component(parts, 0);
        first = component(parts, 1);
        middle = component(parts, 2);
        suffix = component(parts, 4);
    }
    const QString formatted = card.text(QStringLiteral("FN"));
    if (first.isEmpty() && last.isEmpty()) {
        first = NameWithoutLastWord(formatted);
        last = LastWordOfName(formatted);
    }
    if (first.isEmpty() && last.isEmpty())
        return std::nullopt;
    ContactValues v;
    v[F::Name] = fullName(first, middle, last, suffix);
    v[F::FileAs] = fileAsName(first, middle, last, suffix);
    v[F::Title] = card.text(QStringLiteral("TITLE"));
    v[F::Company] = card.text(QStringLiteral("ORG"));
    v[F::Email] = card.text(QStringLiteral("EMAIL"));
    if (const VCardProperty *url = card.pick(QStringLiteral("URL")))
        v[F::Web] = components(url->value).join(u';').trimmed();
    const auto fax = [](const VCardProperty &p) { return hasType(p, "fax"); };
    const auto voice = [fax](const VCardProperty &p) { return !fax(p) && !hasType(p, "cell"); };
    v[F::BizPhone] = phone(card, [voice](const VCardProperty &p) {
        return voice(p) && hasType(p, "work");
    });
    if (v[F::BizPhone].isEmpty())
        v[F::BizPhone] = phone(card, [voice](const VCardProperty &p) {
            return voice(p) && !hasType(p, "home");
        });
    v[F::BizFax] = phone(card, [fax](const VCardProperty &p) { return fax(p) && !hasType(p, "home"); });
    if (v[F::BizFax].isEmpty())
        v[F::BizFax] = phone(card, fax);
    v[F::Mobile] = phone(card, [](const VCardProperty &p) { return hasType(p, "cell"); });
    v[F::Home] = phone(card, [voice](const VCardProperty &p) {
        return voice(p) && hasType(p, "home");
    });
    // The postal address when one is marked so, else the work address, else the first.
    const VCardProperty *adr
        = card.pick(QStringLiteral("ADR"), [](const VCardProperty &p) { return hasType(p, "postal"); });
    if (!adr)
        adr = card.pick(QStringLiteral("ADR"), [](const VCardProperty &p) { return hasType(p, "work"); });
    if (!adr)
        adr = card.pick(QStringLiteral("ADR"));
    if (adr) {
        const QStringList parts = components(adr->value);
        QStringList street = component(parts, 2).split(u'\n');
        v[F::MailAddress] = street.takeFirst().trimmed();
        v[F::MailAddress2] = joined(QStringList { component(parts, 1), component(parts, 0) } + street,
                                   QStringLiteral(", "));
        v[F::MailCity] = component(parts, 3);
        v[F::MailState] = component(parts, 4);
        v[F::MailZip] = component(parts, 5);
        v[F::MailCountry] = component(parts, 6);
    }
    // The notes are the memo: one text each (a semicolon in it is no separator), one per line.
    // A note whose line was cut is the one value a cut line may leave within its field's limit;
    // any other comes out longer than its field takes, and cleanValue tells its cut.
    QStringList notes;
    for (const VCardProperty &p : card.properties) {
        if (p.name == u"NOTE") {
            const QString note = components(p.value).join(u';').trimmed();
            if (!note.isEmpty()) {
                notes.append(note);
                v.cut = v.cut || p.cut;
            }
        }
    }
    v[F::Memo] = notes.join(u'\n');
    ImportedContact contact = makeContact(first, last, std::move(v));
    contact.guessedEncoding = card.guessed;
    return contact;
}

// The properties the import reads; a card keeps no other.
bool isReadProperty(const QString &name)
{
    static const QStringList read { u"N"_s,   u"FN"_s,  u"TITLE"_s, u"ORG"_s, u"EMAIL"_s,
                                    u"URL"_s, u"TEL"_s, u"ADR"_s,   u"NOTE"_s };
    return read.contains(name);
}

QString tooManyProperties(qsizetype card)
{
    return QStringLiteral("Contact %1 of the file holds more than %2 entries, which no address "
                          "book exports, so the file cannot be imported.")
        .arg(card)
        .arg(VCardPropertyLimit);
}

ContactFile readVCards(const QByteArray &text, ReadSteps &steps)
{
    ContactFile file;
    std::optional<VCardContact> card;
    int cardProperties = 0;
    qsizetype cards = 0;
    VCardProperty property;
    LineNumbers<QByteArrayView> lines(text);
    qsizetype lineStart = 0; // where the line being read starts
    qsizetype cardLine = 0; // the line of the open card's BEGIN
    // Lines not read: outside any card (a card whose BEGIN line could not be read), or lines of
    // the open card that are no entry.
    std::optional<qsizetype> strayStart;
    qsizetype strayEnd = 0;
    bool strayInCard = false;
    const auto noteStray = [&] {
        if (!strayStart)
            return true;
        const qsizetype first = lines.at(*strayStart), last = lines.at(strayEnd);
        const QString where = first == last
            ? QStringLiteral("line %L1").arg(first)
            : QStringLiteral("lines %L1 to %L2").arg(first).arg(last);
        strayStart.reset();
        return noteUnread(file,
                          where
                              + (strayInCard
                                     ? QStringLiteral(" (in the contact at line %L1: no entry, as "
                                                      "it holds no \":\")")
                                           .arg(cardLine)
                                     : QStringLiteral(" (entries outside any BEGIN:VCARD ... "
                                                      "END:VCARD)")));
    };
    const auto stray = [&](qsizetype at) {
        if (strayStart && strayInCard != card.has_value() && !noteStray())
            return false;
        if (!strayStart) {
            strayStart = at;
            strayInCard = card.has_value();
        }
        strayEnd = at;
        return true;
    };
    // A card ended (by its END line, by the next BEGIN or by the end of the file) becomes a
    // contact, or is named when it holds no name to file it by or an entry the import cannot
    // read; the lines of a card named so are not named again.
    const auto endCard = [&] {
        QString unread;
        if (!card->unreadable.isEmpty())
            unread = QStringLiteral("the contact at line %L1 (%2)").arg(cardLine).arg(card->unreadable);
        else if (std::optional<ImportedContact> c = vcardContact(*card))
            file.contacts.append(std::move(*c));
        else
            unread = QStringLiteral("the contact at line %L1 (it holds no name)").arg(cardLine);
        card.reset();
        if (unread.isEmpty())
            return noteStray();
        if (strayInCard)
            strayStart.reset();
        return noteUnread(file, unread);
    };
    const auto refuse = [&](const QString &error) {
        file.contacts.clear();
        file.unread.clear();
        file.error = error;
        return false;
    };
    forEachUnfoldedLine(text, steps, [&](QByteArrayView line, qsizetype done, bool cut, bool atEnd) {
        const qsizetype at = std::exchange(lineStart, done);
        const LineKind kind = parseProperty(line, atEnd, &property);
        if (kind == LineKind::Blank)
            return true;
        if (kind == LineKind::NotAnEntry) {
            if (card && ++cardProperties > VCardPropertyLimit)
                return refuse(tooManyProperties(cards));
            return stray(at);
        }
        property.cut = property.cut || cut;
        const QString value = property.value.trimmed().toUpper();
        const bool begin = property.name == u"BEGIN" && value == u"VCARD";
        const bool end = property.name == u"END" && value == u"VCARD";
        if (!card && !begin) {
            if (!stray(at))
                return false;
            return !end || noteStray();
        }
        if ((begin && card) || end) {
            if (file.contacts.size() >= ContactCountLimit)
                return refuse(tooManyContacts());
            if (!endCard())
                return false;
        }
        if (begin) {
            if (!noteStray())
                return false;
            card.emplace();
            cardLine = lines.at(at);
            cardProperties = 0;
            ++cards;
        } else if (end) {
            return steps.at(done);
        } else {
            if (strayInCard && !noteStray())
                return false;
            if (++cardProperties > VCardPropertyLimit)
                return refuse(tooManyProperties(cards));
            if (isReadProperty(property.name)) {
                card->guessed = card->guessed || property.guessed;
                if (card->unreadable.isEmpty())
                    card->unreadable = property.unreadable;
                card->properties.append(property);
            }
        }
        return true;
    });
    if (!file.error.isEmpty() || steps.stopped())
        return file;
    // A file cut after its last card's properties still gives that card.
    if ((card && !endCard()) || !noteStray())
        return file;
    if (cards == 0) {
        file.unread.clear();
        file.error = QStringLiteral(
            "The file is not a vCard contacts file (it holds no \"BEGIN:VCARD\"), so there is "
            "nothing to import.");
    }
    return file;
}

} // namespace

QString ImportedContact::value(int field) const
{
    return values.value(F::ValueIndex(field));
}

QString DecodeContactText(const QByteArray &bytes, QList<qsizetype> *guessed)
{
    return lineByLineText(contactBytes(bytes), guessed);
}

QStringList SplitCsvRecords(QStringView text)
{
    QStringList records;
    ReadSteps none({}, text.size());
    forEachCsvRecord(text, none, [&records](QStringView record, qsizetype, bool) {
        records.append(record.toString());
        return true;
    });
    return records;
}

QString ReadCsvField(QStringView record, int index)
{
    return index < 0 ? QString() : field(csvFields(record), index).left(ContactValueLimit);
}

QString ContactFileTooLargeText()
{
    return QStringLiteral("The file is larger than 16 MB, so it cannot be imported.");
}

ContactFile ReadContactFile(ContactSource source, const QByteArray &bytes,
                            const ContactReadStep &step)
{
    if (bytes.size() > ContactFileLimit) {
        ContactFile refused;
        refused.error = ContactFileTooLargeText();
        return refused;
    }
    const QByteArray read = contactBytes(bytes);
    ContactFile file;
    bool stopped = false;
    if (source == ContactSource::VCard) {
        // A vCard's text is read line by line once its folded lines are joined.
        ReadSteps steps(step, read.size());
        file = readVCards(read, steps);
        stopped = steps.stopped();
    } else {
        QList<qsizetype> guessed;
        const QString text = lineByLineText(read, &guessed);
        ReadSteps steps(step, text.size());
        file = readCsv(source, text, guessed, steps);
        stopped = steps.stopped();
    }
    if (stopped) {
        file = ContactFile();
        file.stopped = true;
    }
    return file;
}

QList<QByteArray> ImportSaveValues(const ImportedContact &contact, bool asPrivate, bool *changed)
{
    QList<QByteArray> values;
    values.reserve(F::ImportValueCount);
    bool anyFolded = false;
    for (int field = F::FirstSaved; field < F::FirstSaved + F::ImportValueCount; ++field) {
        if (field == F::Private) {
            values.append(asPrivate ? "1" : "0");
            continue;
        }
        bool folded = false;
        values.append(Win1252Codec::fromUnicode(
            FoldToWin1252(cleanValue(contact.value(field), field), &folded)));
        anyFolded = anyFolded || folded;
    }
    if (changed)
        *changed = anyFolded;
    return values;
}

DuplicateQuestions::Decision
DuplicateQuestions::resolve(int existingId, const QString &fileAs, bool onlyByFold,
                            const std::function<Answer(const QString &)> &askOverwrite,
                            const std::function<bool()> &askSame)
{
    if (existingId == 0)
        return { true, 0 };
    Answer answer = m_last;
    if (m_askEach) {
        answer = m_last = askOverwrite(fileAs);
        if (m_askSame) {
            if (askSame())
                m_askEach = false;
            m_askSame = false;
        }
    } else if (onlyByFold) {
        // Not the duplicate the standing answer was given for: maybe someone else.
        answer = askOverwrite(fileAs);
    }
    switch (answer) {
    case Answer::Yes:
        return { true, existingId };
    case Answer::No:
        return { true, 0 };
    case Answer::Cancel:
        break;
    }
    return { false, 0 };
}
