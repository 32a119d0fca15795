// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The contact import's readers under libFuzzer. The first byte picks the source (vCard, the
// Outlook Express CSV layout or the client layout), the rest is the file. Any bytes must give
// contacts or a refusal: a crash, a hang, a leak or a sanitizer report is a finding, and so is
// a contact with a value over its field's limit, a tab or zero byte in a value, a line break
// outside the memo, more contacts than the file has bytes, save values of the wrong count, or
// parts named as not read beside a refusal or past their bound.
#include "client/records/contactimport.h"
#include "client/records/clientfieldlimit.h"
#include "common/protocol/clientrecordfields.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void checkContact(const ImportedContact &contact)
{
    namespace F = ClientField;
    if (contact.values.size() != F::ImportValueCount)
        fail("a contact without its values");
    for (int field = F::FirstSaved; field < F::FirstSaved + F::ImportValueCount; ++field) {
        const QString value = contact.value(field);
        const int limit = ClientFieldLimit(field);
        if (limit > 0 && value.size() > limit)
            fail("a value over its field's limit");
        for (const QChar c : value) {
            if (c == u'\t' || c == QChar(0))
                fail("a tab or zero byte in a value");
            if ((c == u'\n' || c == u'\r') && field != F::Memo)
                fail("a line break outside the memo");
        }
    }
    if (ImportSaveValues(contact, false).size() != F::ImportValueCount)
        fail("save values of the wrong count");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const ContactSource source = ContactSource(data[0] % 3);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const ContactFile file = ReadContactFile(source, bytes);
    if (!file.error.isEmpty() && !file.contacts.isEmpty())
        fail("a refused file with contacts");
    if (file.contacts.size() > bytes.size())
        fail("more contacts than bytes");
    if (!file.error.isEmpty() && !file.unread.isEmpty())
        fail("a refused file with parts named as not read");
    if (file.unread.size() > ContactCountLimit)
        fail("more parts named as not read than their bound");
    for (const ImportedContact &contact : file.contacts)
        checkContact(contact);
    return 0;
}
