// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/searchformrequests.h"

#include "client/base/texthelpers.h"
#include "client/net/tcm.h"
#include "common/protocol/commands.h"
#include "common/win1252codec.h"

namespace {

std::optional<SearchLists> keptLists;

bool connected()
{
    return CM && CM->EnsureConnected();
}

QByteArray serverText(const QString &text)
{
    return Win1252Codec::fromUnicode(RemoveTabs(text));
}

} // namespace

std::optional<QStringList> RequestPickWords(int kind, int categoryNumber, const QString &anchor,
                                            int direction, int count)
{
    if (!connected())
        return std::nullopt;
    const QByteArray reply = CM->RequestText(
        Command::WordList,
        EncodeWordListRequest(
            { kind, categoryNumber, serverText(anchor.toUpper()), direction, count }));
    QStringList words;
    for (const QByteArray &word : DecodeWordListReply(reply))
        words << Win1252Codec::toUnicode(word);
    return words;
}

bool RequestKnownWord(int kind, int categoryNumber, const QString &word)
{
    if (!connected())
        return false;
    return CM->RequestOK(
        Command::KnownWord,
        EncodeKnownWordRequest({ kind, categoryNumber, serverText(word.trimmed()) }));
}

std::optional<WordChangeReply> RequestWordChange(char letter, int categoryNumber,
                                                 const QString &oldWord, const QString &newWord)
{
    if (!connected())
        return std::nullopt;
    const QByteArray reply
        = CM->RequestText(Command::WordChange,
                          EncodeWordChangeRequest({ letter, categoryNumber, serverText(oldWord),
                                                    serverText(newWord) }));
    return DecodeWordChangeReply(reply);
}

std::optional<SearchLists> RunSearchLists()
{
    if (keptLists)
        return keptLists;
    if (!connected())
        return std::nullopt;
    const QByteArray reply = CM->RequestText(Command::SearchLists, {});
    if (reply.isEmpty())
        return SearchLists {};
    keptLists = DecodeSearchListsReply(reply);
    return keptLists;
}

void ForgetSearchLists()
{
    keptLists.reset();
}
