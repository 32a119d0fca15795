// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/spelling/userwordlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace spelling {

namespace {

// Far more than anyone adds by hand; a bigger file is not a word list.
constexpr qint64 kMaxListBytes = 4 * 1024 * 1024;

// The reason is a predicate that completes the sentence, such as "is not UTF-8 text". Both
// arguments go into one arg() call, so a "%2" inside the path is not taken for a placeholder.
QString LeftOut(const QString &path, const QString &why)
{
    return QStringLiteral("Your word list \"%1\" %2; it is left out, and words you add are kept "
                          "for this session only.")
            .arg(QDir::toNativeSeparators(path), why);
}

} // namespace

UserWordList UserWordList::load(const QString &path, QString *error)
{
    UserWordList list;
    list.m_path = path;
    const QFileInfo info(path);
    // A dangling link does not count as existing, yet it must not pass for a list not yet created:
    // it goes on and fails the isFile() test below.
    if (!info.exists() && !info.isSymLink())
        return list;

    QString why;
    QByteArray bytes;
    QFile file(path);
    if (!info.isFile())
        why = QStringLiteral("is not a file");
    else if (info.size() > kMaxListBytes)
        why = QStringLiteral("is too large for a word list");
    else if (!file.open(QIODevice::ReadOnly))
        why = QStringLiteral("could not be read (%1)").arg(file.errorString());
    else
        bytes = file.read(kMaxListBytes + 1);
    // The read asks for one byte beyond the limit, so a file that grew after the size check is
    // still caught: 4194304 bytes pass, 4194305 do not.
    if (why.isEmpty() && bytes.size() > kMaxListBytes)
        why = QStringLiteral("is too large for a word list");

    QString text;
    if (why.isEmpty()) {
        QStringDecoder utf8(QStringConverter::Utf8);
        text = utf8.decode(bytes);
        if (utf8.hasError())
            why = QStringLiteral("is not UTF-8 text");
    }
    // The path stays set along with the flag, so add() can name the file in its message while
    // refusing to write to it.
    if (!why.isEmpty()) {
        list.m_leftOut = true;
        if (error)
            *error = LeftOut(path, why);
        return list;
    }
    // Trimming also removes the CR of a CR LF line end. Blank lines and repeats are dropped, so
    // m_words keeps the file's order and holds the same words as m_set; words differing only in
    // case both stay.
    for (QStringView line : QStringView(text).split(u'\n')) {
        const QString word = line.trimmed().toString();
        if (!word.isEmpty() && !list.m_set.contains(word)) {
            list.m_set.insert(word);
            list.m_words << word;
        }
    }
    return list;
}

bool UserWordList::add(const QString &word, QString *error)
{
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty() || m_set.contains(trimmed))
        return true;
    // Stored in memory before any file work, so the failure returns below still leave the word
    // usable.
    m_set.insert(trimmed);
    m_words << trimmed;
    if (m_path.isEmpty())
        return true;
    if (m_leftOut) {
        if (error)
            *error = LeftOut(m_path, QStringLiteral("did not read"));
        return false;
    }

    // Appended, so an edit the user made by hand meanwhile stays; a last line without its
    // line break gets one first.
    QFile file(m_path);
    QByteArray line = trimmed.toUtf8() + '\n';
    bool written = QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (written && file.open(QIODevice::ReadWrite | QIODevice::Append)) {
        if (file.size() > 0) {
            // Starts as a line break, so a failed read adds none. A file ending in "abc" gets
            // "\ndef\n" for the word "def", which keeps the two words on separate lines.
            char last = '\n';
            written = file.seek(file.size() - 1) && file.getChar(&last);
            if (last != '\n')
                line.prepend('\n');
            written = written && file.seek(file.size());
        }
        // write() may only fill QFile's buffer; a full disk can first show at flush(), so both
        // must succeed.
        written = written && file.write(line) == line.size() && file.flush();
    } else {
        written = false;
    }
    if (!written && error)
        *error = QStringLiteral("The word \"%1\" could not be added to your word list \"%2\" (%3); "
                                "it is kept for this session only.")
                         .arg(trimmed, QDir::toNativeSeparators(m_path), file.errorString());
    return written;
}

} // namespace spelling
