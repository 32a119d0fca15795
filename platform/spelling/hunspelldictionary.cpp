// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/spelling/hunspelldictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

#include <optional>

namespace spelling {

// Holds the loaded Hunspell object and the encoding of its byte strings. open() sets all three
// fields before the dictionary is handed out, and both conversions below rely on that: words are
// encoded on the way in, suggestions decoded on the way out.
struct HunspellDictionary::Private
{
    std::unique_ptr<Hunspell> hunspell;
    // The name as ConverterName() gives it; converters are created from it whenever known is
    // empty.
    QByteArray encoding;

    std::optional<QStringConverter::Encoding> known; // else a converter by name (ICU's)

    std::optional<std::string> toDictionary(const QString &word) const
    {
        // Checked by hand because toLatin1() does not report characters it cannot hold: U+0153 is
        // 339, above 255, so such a word yields no bytes instead of altered ones.
        if (known == QStringConverter::Latin1) {
            for (QChar c : word)
                if (c.unicode() > 0xff)
                    return std::nullopt;
            return word.toLatin1().toStdString();
        }
        // A fresh converter has no error left over from the word before.
        QStringEncoder encoder = known ? QStringEncoder(*known) : QStringEncoder(encoding.constData());
        // The conversion runs when the result becomes a QByteArray; with auto it would still be
        // pending and hasError() would have nothing to report.
        const QByteArray bytes = encoder.encode(word);
        if (encoder.hasError())
            return std::nullopt;
        return bytes.toStdString();
    }
    QString fromDictionary(const std::string &bytes) const
    {
        // Chooses the converter as toDictionary() does, but does not check for errors: bytes that
        // cannot be decoded come out as replacement characters.
        QStringDecoder decoder = known ? QStringDecoder(*known) : QStringDecoder(encoding.constData());
        return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    }
};

HunspellDictionary::HunspellDictionary() : d(std::make_unique<Private>()) { }
// Defined here, where Private is complete, because unique_ptr needs the full type to delete it.
HunspellDictionary::~HunspellDictionary() = default;

namespace {

// The first line of a .dic file is its word count; anything else is not a dictionary, and
// hunspell would load it silently as an empty one.
bool ReadsAsDictionary(const QString &dicPath, QString *error)
{
    QFile file(dicPath);
    if (!QFileInfo(dicPath).isFile() || !file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The dictionary \"%1\" could not be opened.").arg(dicPath);
        return false;
    }
    // The limit of 64 bytes keeps a file without line breaks from being read whole.
    QByteArray first = file.readLine(64).trimmed();
    // A UTF-8 byte order mark before the count would make toLong() fail.
    if (first.startsWith("\xEF\xBB\xBF"))
        first.remove(0, 3);
    bool number = false;
    // The whole line must be a number: "120" passes, "120 words" and an empty line do not.
    first.toLong(&number);
    if (!number) {
        *error = QStringLiteral("\"%1\" is not a hunspell dictionary.").arg(dicPath);
        return false;
    }
    return true;
}

// Hunspell spells ISO encodings without the first dash ("ISO8859-1").
QByteArray ConverterName(const std::string &dictionaryEncoding)
{
    QByteArray name = QByteArray::fromStdString(dictionaryEncoding).trimmed();
    if (name.startsWith("ISO8859"))
        name.insert(3, '-');
    // With no name given, Latin-1 is assumed, so open() always has a name to look up.
    return name.isEmpty() ? QByteArray("ISO-8859-1") : name;
}

} // namespace

std::unique_ptr<HunspellDictionary> HunspellDictionary::open(const QString &affPath,
                                                             const QString &dicPath,
                                                             QString *error)
{
    // Doubles as the result of the checks: still empty means both files passed and Hunspell may be
    // created.
    QString message;
    QFile aff(affPath);
    if (!QFileInfo(affPath).isFile() || !aff.open(QIODevice::ReadOnly))
        message = QStringLiteral("The dictionary \"%1\" could not be opened.").arg(affPath);
    else
        ReadsAsDictionary(dicPath, &message);
    if (message.isEmpty()) {
        // make_unique cannot reach the private constructor.
        std::unique_ptr<HunspellDictionary> dictionary(new HunspellDictionary);
        dictionary->d->hunspell = std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(),
                                                             QFile::encodeName(dicPath).constData());
        dictionary->d->encoding = ConverterName(dictionary->d->hunspell->get_dict_encoding());
        dictionary->d->known = QStringConverter::encodingForName(dictionary->d->encoding.constData());
        // An encoding outside Qt's built-in ones may still have a converter by name. With neither,
        // the loaded dictionary is dropped and null returned.
        if (dictionary->d->known || QStringEncoder(dictionary->d->encoding.constData()).isValid())
            return dictionary;
        message = QStringLiteral("The dictionary \"%1\" is in the encoding %2, which cannot be read.")
                          .arg(affPath, QString::fromLatin1(dictionary->d->encoding));
    }
    if (error)
        *error = message;
    return nullptr;
}

std::unique_ptr<HunspellDictionary> HunspellDictionary::openInstalled(const QString &language,
                                                                      QString *error)
{
    static const char *const folders[] = { "/usr/share/hunspell", "/usr/local/share/hunspell",
                                           "/usr/share/myspell", "/usr/share/myspell/dicts" };
    for (const char *folder : folders) {
        const QString base = QDir(QString::fromLatin1(folder)).filePath(language);
        // The first folder holding both files decides: if that pair fails to open, its error is
        // returned and later folders are not tried.
        if (QFileInfo::exists(base + u".dic") && QFileInfo::exists(base + u".aff"))
            return open(base + u".aff", base + u".dic", error);
    }
    if (error)
        *error = QStringLiteral("No dictionary for %1 is installed; spelling is not checked.")
                         .arg(language);
    return nullptr;
}

bool HunspellDictionary::isCorrect(const QString &word) const
{
    const std::optional<std::string> bytes = d->toDictionary(word);
    // A word without bytes is wrong without hunspell being asked.
    return bytes && d->hunspell->spell(*bytes);
}

QStringList HunspellDictionary::suggestions(const QString &word) const
{
    QStringList result;
    const std::optional<std::string> bytes = d->toDictionary(word);
    if (!bytes)
        return result;
    for (const std::string &suggestion : d->hunspell->suggest(*bytes))
        result << d->fromDictionary(suggestion);
    return result;
}

} // namespace spelling
