// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/searchformrequests.h"

#include "client/base/texthelpers.h"
#include "client/net/productcalls.h"
#include "client/net/tcm.h"
#include "common/win1252codec.h"

namespace {

// Filled by RunSearchLists and emptied by ForgetSearchLists. It belongs to the process, so the
// reply one form got serves the next form without another request.
std::optional<SearchLists> keptLists;

bool connected()
{
    return CM && CM->EnsureConnected();
}

QByteArray serverText(const QString &text)
{
    // Tabs go before the conversion, so a tab typed or pasted into a word does not reach the
    // server inside a parameter.
    return Win1252Codec::fromUnicode(RemoveTabs(text));
}

} // namespace

std::optional<QStringList> RequestPickWords(int kind, int categoryNumber, const QString &anchor,
                                            int direction, int count)
{
    if (!connected())
        return std::nullopt;
    const ServerCall<QList<QByteArray>> reply = calls::wordList(
        *CM, { kind, categoryNumber, serverText(anchor.toUpper()), direction, count });
    QStringList words;
    for (const QByteArray &word : reply.value)
        words << Win1252Codec::toUnicode(word);
    return words;
}

bool RequestKnownWord(int kind, int categoryNumber, const QString &word)
{
    if (!connected())
        return false;
    // The content of the reply is not looked at: that the call was answered is the yes, so a
    // failed call and an unknown word both give false.
    return calls::knownWord(*CM, { kind, categoryNumber, serverText(word.trimmed()) }).answered();
}

std::optional<WordChangeReply> RequestWordChange(char letter, int categoryNumber,
                                                 const QString &oldWord, const QString &newWord)
{
    if (!connected())
        return std::nullopt;
    return calls::wordChange(*CM,
                             { letter, categoryNumber, serverText(oldWord), serverText(newWord) })
        .value;
}

std::optional<SearchLists> RunSearchLists()
{
    // Kept lists are handed out before the connection is tested, so a later form gets them even
    // while offline.
    if (keptLists)
        return keptLists;
    if (!connected())
        return std::nullopt;
    ServerCall<SearchLists> reply = calls::searchLists(*CM);
    if (!reply.answered())
        return SearchLists {};
    keptLists = std::move(reply.value);
    return keptLists;
}

void ForgetSearchLists()
{
    keptLists.reset();
}
