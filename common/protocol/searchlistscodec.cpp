// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/searchlistscodec.h"

#include "common/numbertext.h"
#include "common/wireframe.h"

namespace {

QByteArray noTabs(QByteArray text)
{
    text.removeIf([](char c) { return c == '\t' || c == '\0'; });
    return text;
}

// Reads tab-ended tokens of a text; the end of the text reads as an empty token.
class TokenReader
{
public:
    explicit TokenReader(QByteArrayView text)
        : m_text(text)
    { }

    QByteArrayView next()
    {
        if (m_offset >= m_text.size())
            return {};
        qsizetype end = m_text.indexOf('\t', m_offset);
        if (end < 0)
            end = m_text.size();
        const QByteArrayView token = m_text.sliced(m_offset, end - m_offset);
        m_offset = end + 1;
        return token;
    }
    // The next token of a section; nullopt at the section's end.
    std::optional<QByteArrayView> nextInSection()
    {
        const QByteArrayView token = next();
        if (token.isEmpty() || token == kSearchListsSectionEnd)
            return std::nullopt;
        return token;
    }

private:
    QByteArrayView m_text;
    qsizetype m_offset = 0;
};

} // namespace

QByteArray EncodeSearchListsReply(const SearchLists &lists)
{
    QByteArray text;
    // An entry that reads as a section's end (empty, or the end token itself) is left out:
    // written, it would close its section early and shift the rest into the next one.
    const auto token = [&text](const QByteArray &entry) {
        const QByteArray bytes = noTabs(entry);
        if (bytes.isEmpty() || bytes == kSearchListsSectionEnd)
            return false;
        text += bytes + '\t';
        return true;
    };
    const auto closeSection = [&text] { text += QByteArray(kSearchListsSectionEnd) + '\t'; };
    for (const QByteArray &origin : lists.origins)
        token(origin);
    closeSection();
    for (const SearchListsTradeshow &show : lists.tradeshows) {
        if (token(show.name))
            text += QByteArray::number(show.number) + '\t';
    }
    closeSection();
    for (const QByteArray &standard : lists.compliance)
        token(standard);
    closeSection();
    return WireFrame::textPayload(text);
}

SearchLists DecodeSearchListsReply(QByteArrayView body)
{
    const QByteArray text = WireFrame::replyText(body);
    TokenReader reader(text);
    SearchLists lists;
    while (const auto origin = reader.nextInSection())
        lists.origins << origin->toByteArray();
    while (const auto name = reader.nextInSection()) {
        // A name without its number (the text cut, or the section's end in its place) is
        // dropped, and what took the number's place ends the section.
        const auto number = reader.nextInSection();
        if (!number)
            break;
        lists.tradeshows << SearchListsTradeshow { name->toByteArray(), ParseIntField(*number) };
    }
    while (const auto standard = reader.nextInSection())
        lists.compliance << standard->toByteArray();
    return lists;
}
