// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/contactimport.h"

#include "client/records/clientfieldlimit.h"
#include "common/win1252codec.h"
#include "common/win1252fold.h"

#include <QLocale>
#include <QStringDecoder>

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

// Hands each record of a CSV text to visit (see SplitCsvRecords), which returns false to stop;
// steps is told the way through it.
template<typename Visit> void forEachCsvRecord(QStringView text, ReadSteps &steps, Visit &&visit)
{
    qsizetype start = 0;
    bool quoted = false;
    bool fieldStart = true;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (!steps.within(i))
            return;
        if (i == n || (!quoted && isLineBreak(text[i]))) {
            if (i > start && !visit(text.mid(start, i - start)))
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
                if (i + 1 < n && text[i + 1] == u'"')
                    ++i;
                else
                    quoted = false;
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

ContactFile readCsv(ContactSource source, const QString &text, ReadSteps &steps)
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
    forEachCsvRecord(text, steps, [&](QStringView record) {
        const QStringList row = csvFields(record);
        anyRecord = true;
        anyComma = anyComma || row.size() > 1;
        if (!headerSeen) {
            headerSeen = true;
            return true;
        }
        if (file.contacts.size() >= ContactCountLimit) {
            file.contacts.clear();
            file.error = tooManyContacts();
            return false;
        }
        file.contacts.append(header ? outlookExpressContact(row) : clientCsvContact(row));
        return steps.at(record.end() - text.begin());
    });
    if (anyRecord && !anyComma) {
        file.contacts.clear();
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
    bool cut = false; // its line ran past kVCardLineChars
};

// What a vCard line keeps: a value of ContactValueLimit characters and what stands before it
// (a name and a few parameters).
constexpr qsizetype kVCardLineChars = ContactValueLimit + 1024;

// Hands each line of a vCard text to visit, with its folded continuation lines joined to it,
// the position where the next one starts and whether it was cut; visit returns false to stop.
// A line keeps kVCardLineChars characters: the rest is passed over, not copied. steps is told
// the way through, inside a long line too.
template<typename Visit> void forEachUnfoldedLine(QStringView text, ReadSteps &steps, Visit &&visit)
{
    QString line;
    bool cut = false;
    bool open = false;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        qsizetype end = i;
        while (end < n && !isLineBreak(text[end])) {
            if (!steps.within(end))
                return;
            ++end;
        }
        QStringView physical = text.sliced(i, end - i);
        if (open && !physical.isEmpty() && (physical[0] == u' ' || physical[0] == u'\t')) {
            physical = physical.sliced(1);
        } else {
            if (open && !visit(line, i, cut))
                return;
            line.clear();
            cut = false;
            open = true;
        }
        const qsizetype kept = qMin(physical.size(), kVCardLineChars - line.size());
        line += physical.first(kept);
        cut = cut || kept < physical.size();
        i = end;
        if (i < n && text[i] == u'\r')
            ++i;
        if (i < n && text[i] == u'\n')
            ++i;
    }
    if (open)
        visit(line, n, cut);
}

bool parseProperty(const QString &line, VCardProperty *property)
{
    // The value starts at the first colon outside a quoted parameter value.
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else if (line[i] == u':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon <= 0)
        return false;
    // The name and then at most VCardParameterLimit parameters.
    const QStringView head = QStringView(line).first(colon);
    qsizetype at = head.indexOf(u';');
    QString name = head.first(at < 0 ? colon : at).trimmed().toString().toUpper();
    const qsizetype dot = name.lastIndexOf(u'.');
    property->name = dot >= 0 ? name.mid(dot + 1) : name;
    property->types.clear();
    property->preferred = false;
    for (int read = 0; at >= 0 && read < VCardParameterLimit; ++read) {
        const qsizetype next = head.indexOf(u';', at + 1);
        const QStringView parameter
            = head.sliced(at + 1, (next < 0 ? colon : next) - at - 1).trimmed();
        at = next;
        const qsizetype eq = parameter.indexOf(u'=');
        const QString key
            = eq < 0 ? QStringLiteral("TYPE") : parameter.first(eq).toString().toUpper();
        if (key == u"TYPE") {
            const QString value
                = (eq < 0 ? parameter : parameter.sliced(eq + 1)).toString().remove(u'"');
            for (const QStringView type : QStringView(value).tokenize(u',', Qt::SkipEmptyParts)) {
                if (property->types.size() >= VCardParameterLimit)
                    break;
                property->types.append(type.trimmed().toString().toLower());
            }
        } else if (key == u"PREF") {
            property->preferred = true;
        }
    }
    if (property->types.contains(QLatin1String("pref")))
        property->preferred = true;
    property->value = line.mid(colon + 1);
    return true;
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
    return makeContact(first, last, std::move(v));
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

// The line numbers of positions in a text, asked in increasing order: the text is counted
// through once, however many are asked.
class LineNumbers
{
public:
    explicit LineNumbers(QStringView text)
        : m_text(text)
    { }
    qsizetype at(qsizetype position)
    {
        for (; m_counted < position && m_counted < m_text.size(); ++m_counted) {
            const QChar c = m_text[m_counted];
            if (c == u'\n'
                || (c == u'\r' && (m_counted + 1 == m_text.size() || m_text[m_counted + 1] != u'\n')))
                ++m_line;
        }
        return m_line;
    }

private:
    QStringView m_text;
    qsizetype m_counted = 0;
    qsizetype m_line = 1;
};

ContactFile readVCards(const QString &text, ReadSteps &steps)
{
    ContactFile file;
    std::optional<VCardContact> card;
    int cardProperties = 0;
    qsizetype cards = 0;
    VCardProperty property;
    LineNumbers lines(text);
    qsizetype lineStart = 0; // where the line being read starts
    qsizetype cardStart = 0; // where the open card's BEGIN line starts
    // Lines of properties outside any card: a card whose BEGIN line could not be read.
    std::optional<qsizetype> strayStart;
    qsizetype strayEnd = 0;
    const auto noteStray = [&] {
        if (!strayStart)
            return;
        const qsizetype first = lines.at(*strayStart), last = lines.at(strayEnd);
        file.unread << (first == last ? QStringLiteral("line %L1").arg(first)
                                      : QStringLiteral("lines %L1 to %L2").arg(first).arg(last))
                + QStringLiteral(" (entries outside any BEGIN:VCARD ... END:VCARD)");
        strayStart.reset();
    };
    // A card ended (by its END line, by the next BEGIN or by the end of the file) becomes a
    // contact, or is named when it holds no name to file it by.
    const auto endCard = [&] {
        if (std::optional<ImportedContact> c = vcardContact(*card))
            file.contacts.append(std::move(*c));
        else
            file.unread << QStringLiteral("the contact at line %L1 (it holds no name)")
                               .arg(lines.at(cardStart));
        card.reset();
    };
    forEachUnfoldedLine(text, steps, [&](const QString &line, qsizetype done, bool cut) {
        const qsizetype at = std::exchange(lineStart, done);
        if (!parseProperty(line, &property))
            return true;
        property.cut = cut;
        const QString value = property.value.trimmed().toUpper();
        const bool begin = property.name == u"BEGIN" && value == u"VCARD";
        const bool end = property.name == u"END" && value == u"VCARD";
        if (!card && !begin) {
            if (!strayStart)
                strayStart = at;
            strayEnd = at;
            if (end)
                noteStray();
            return true;
        }
        if ((begin && card) || end) {
            if (file.contacts.size() >= ContactCountLimit) {
                file.contacts.clear();
                file.unread.clear();
                file.error = tooManyContacts();
                return false;
            }
            endCard();
        }
        if (begin) {
            noteStray();
            card.emplace();
            cardStart = at;
            cardProperties = 0;
            ++cards;
        } else if (end) {
            return steps.at(done);
        } else {
            if (++cardProperties > VCardPropertyLimit) {
                file.contacts.clear();
                file.unread.clear();
                file.error = tooManyProperties(cards);
                return false;
            }
            if (isReadProperty(property.name))
                card->properties.append(property);
        }
        return true;
    });
    if (!file.error.isEmpty() || steps.stopped())
        return file;
    // A file cut after its last card's properties still gives that card.
    if (card)
        endCard();
    noteStray();
    if (cards == 0) {
        file.unread.clear();
        file.error = QStringLiteral(
            "The file is not a vCard contacts file (it holds no \"BEGIN:VCARD\"), so there is "
            "nothing to import.");
    }
    return file;
}

// The length (2 to 4) of the well-formed UTF-8 sequence that starts at data, of left bytes
// at most; 0 when none starts there (an ASCII byte, a stray continuation byte, an overlong
// form, a surrogate's or a code beyond U+10FFFF, a sequence cut short).
int utf8SequenceAt(const uchar *data, qsizetype left)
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
    if (left < length || data[1] < low || data[1] > high)
        return 0;
    for (int k = 2; k < length; ++k)
        if (data[k] < 0x80 || data[k] > 0xBF)
            return 0;
    return length;
}

} // namespace

QString ImportedContact::value(int field) const
{
    return values.value(F::ValueIndex(field));
}

QString DecodeContactText(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    const QChar mark(0xFEFF);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        QString text = utf16.decode(QByteArrayView(bytes).sliced(2));
        return text.remove(mark);
    }
    const bool utf8Mark = bytes.startsWith("\xEF\xBB\xBF");
    // The UTF-8 sequences of more than one byte, and the bytes of 0x80 or above that start none
    // and stand in none.
    qsizetype sequences = 0;
    qsizetype strays = 0;
    for (qsizetype i = 0; i < n;) {
        if (data[i] < 0x80) {
            ++i;
        } else if (const int length = utf8SequenceAt(data + i, n - i)) {
            ++sequences;
            i += length;
        } else {
            ++strays;
            ++i;
        }
    }
    if (!utf8Mark && strays >= sequences && strays > 0) {
        // Windows-1252, where a mark's bytes would read as three letters.
        QByteArray kept = bytes;
        kept.replace("\xEF\xBB\xBF", "");
        return Win1252Codec::toUnicode(kept);
    }
    if (strays == 0)
        return QString::fromUtf8(bytes).remove(mark);
    QString text(n, Qt::Uninitialized);
    QChar *out = text.data();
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
        if (code == 0xFEFF)
            continue;
        if (QChar::requiresSurrogates(code)) {
            *out++ = QChar(QChar::highSurrogate(code));
            *out++ = QChar(QChar::lowSurrogate(code));
        } else {
            *out++ = QChar(char16_t(code));
        }
    }
    text.truncate(out - text.constData());
    return text;
}

QStringList SplitCsvRecords(QStringView text)
{
    QStringList records;
    ReadSteps none({}, text.size());
    forEachCsvRecord(text, none, [&records](QStringView record) {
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
    const QString text = DecodeContactText(bytes);
    ReadSteps steps(step, text.size());
    ContactFile file = source == ContactSource::VCard ? readVCards(text, steps)
                                                       : readCsv(source, text, steps);
    if (steps.stopped()) {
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
