// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/searchlistscodec.h"

#include "common/numbertext.h"
#include "common/wireframe.h"

namespace {

QByteArray noTabs(QByteArray text)
{
    text.removeIf([](char c) { return c == '\t'; });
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
    for (const QByteArray &origin : lists.origins)
        text += noTabs(origin) + '\t';
    text += QByteArray(kSearchListsSectionEnd) + '\t';
    for (const SearchListsTradeshow &show : lists.tradeshows)
        text += noTabs(show.name) + '\t' + QByteArray::number(show.number) + '\t';
    text += QByteArray(kSearchListsSectionEnd) + '\t';
    for (const QByteArray &standard : lists.compliance)
        text += noTabs(standard) + '\t';
    text += QByteArray(kSearchListsSectionEnd) + '\t';
    return WireFrame::textPayload(text);
}

SearchLists DecodeSearchListsReply(QByteArrayView body)
{
    const QByteArray text = WireFrame::replyText(body);
    TokenReader reader(text);
    SearchLists lists;
    while (const auto origin = reader.nextInSection())
        lists.origins << origin->toByteArray();
    while (const auto name = reader.nextInSection())
        lists.tradeshows << SearchListsTradeshow { name->toByteArray(),
                                                   ParseIntField(reader.next()) };
    while (const auto standard = reader.nextInSection())
        lists.compliance << standard->toByteArray();
    return lists;
}
