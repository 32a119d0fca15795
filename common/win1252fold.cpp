// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/win1252fold.h"

#include "common/win1252codec.h"

#include <utility>

namespace {

// Letters with a stroke, bar or missing dot that Unicode gives no decomposition, each with the
// letter it is read as.
constexpr std::pair<char32_t, char16_t> kStrokeLetters[] = {
    { 0x0110, u'D' }, { 0x0111, u'd' }, { 0x0126, u'H' }, { 0x0127, u'h' }, { 0x0131, u'i' },
    { 0x013F, u'L' }, { 0x0140, u'l' }, { 0x0141, u'L' }, { 0x0142, u'l' }, { 0x0166, u'T' },
    { 0x0167, u't' }, { 0x0180, u'b' }, { 0x0189, u'D' }, { 0x0197, u'I' }, { 0x01B5, u'Z' },
    { 0x01B6, u'z' }, { 0x01E4, u'G' }, { 0x01E5, u'g' }, { 0x0237, u'j' }, { 0x023A, u'A' },
    { 0x023B, u'C' }, { 0x023C, u'c' }, { 0x023E, u'T' }, { 0x0243, u'B' }, { 0x0246, u'E' },
    { 0x0247, u'e' }, { 0x0248, u'J' }, { 0x0249, u'j' }, { 0x024C, u'R' }, { 0x024D, u'r' },
    { 0x024E, u'Y' }, { 0x024F, u'y' }, { 0x0268, u'i' },
};

// The letter c is read as when its marks or stroke are left off, or '\0' when there is none the
// codec carries. Only a letter qualifies as the base: "≠" decomposes to "=" and a stroke.
QChar baseLetter(char32_t c)
{
    if (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString parts = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
        const QChar base = parts.at(0);
        bool marksOnly = parts.size() > 1;
        for (qsizetype i = 1; i < parts.size() && marksOnly; ++i)
            marksOnly = parts.at(i).isMark();
        if (marksOnly && base.isLetter() && Win1252Codec::canEncode(base))
            return base;
    }
    for (const auto &[letter, base] : kStrokeLetters) {
        if (letter == c)
            return QChar(base);
    }
    return QChar();
}

// A letter and the marks after it, decomposed (NFD: the base letter, then its marks in canonical
// order), as the nearest letter the codec carries: the base with every mark that still
// composes with it into a carried letter, the others left off ("ẹ" + acute is "é", "ǖ" is
// "ü"). '\0' when the base is no letter the codec carries.
QChar carriedLetter(const QString &decomposed)
{
    if (decomposed.isEmpty())
        return QChar();
    QChar letter = decomposed.at(0);
    if (!letter.isLetter() || !Win1252Codec::canEncode(letter))
        return QChar();
    for (qsizetype i = 1; i < decomposed.size(); ++i) {
        const QString pair = QString(letter) + decomposed.at(i);
        const QString composed = pair.normalized(QString::NormalizationForm_C);
        if (composed.size() == 1 && Win1252Codec::canEncode(composed.at(0)))
            letter = composed.at(0);
    }
    return letter;
}

} // namespace

QString FoldToWin1252(const QString &text, bool *changed)
{
    if (changed)
        *changed = false;
    if (Win1252Codec::canEncode(text))
        return text;
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(composed.size());
    bool folded = false;
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const QChar ch = composed.at(i);
        if (Win1252Codec::canEncode(ch)) {
            out += ch;
            continue;
        }
        folded = true;
        const bool first = i == 0;
        const qsizetype start = i;
        char32_t c = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < composed.size() && composed.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(ch, composed.at(++i));
        if (QChar::isMark(c) && !first)
            continue; // what composes with nothing belongs to the character before it
        // The marks after it belong to it: NFC may have put one that composes with nothing
        // after a letter that took another ("é" + dot below is "ẹ" + acute).
        while (i + 1 < composed.size() && composed.at(i + 1).isMark())
            ++i;
        QChar letter = carriedLetter(
            composed.mid(start, i + 1 - start).normalized(QString::NormalizationForm_D));
        if (letter.isNull())
            letter = baseLetter(c);
        out += letter.isNull() ? QChar(u'?') : letter;
    }
    if (changed)
        *changed = folded;
    return out;
}
