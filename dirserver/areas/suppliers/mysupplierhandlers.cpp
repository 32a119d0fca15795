// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/mysupplierhandlers.h"

#include "dirserver/areas/suppliers/ownsupplierstore.h"
#include "dirserver/areas/suppliers/supplierrecords.h"
#include "dirserver/areas/suppliers/supplierstore.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/supplierinfocodec.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/protocol/textfields.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QDateTime>

namespace {

namespace F = SupplierField;

// Serves five commands with which a logged-in account keeps its own data about a supplier or
// writes to it. Each handler decodes the payload, checks that the supplier exists and only then
// writes through OwnSupplierStore, under the company number of the connection. Saving takes the
// longest path: the raw values are checked for form, brought to one comparable shape and held
// against the record as the account sees it, so a missing right blocks only a real change.
// Refusals come back as ordinary replies, with a reason where the reply has room for one.
QByteArray successByte(bool ok)
{
    // The value 1 or 0 itself, not the digit "1" or "0"; three of the five commands answer with
    // this byte alone.
    return QByteArray(1, ok ? '\1' : '\0');
}

QByteArray refused(const QString &reason)
{
    return EncodeSaveReply({ false, Win1252Codec::fromUnicode(reason) });
}

QString text(const QByteArray &bytes)
{
    return Win1252Codec::toUnicode(bytes);
}

// A memo as stored: line breaks as LF, however they came.
QByteArray plainBreaks(QByteArray memo)
{
    // Only the pair CR LF is replaced; a lone CR stays. memo is a copy, so the caller's bytes are
    // untouched.
    return memo.replace("\r\n", "\n");
}

// An empty value passes, so a caller that needs a number must check for that itself, as
// formatRefusal does for the rules P and L.
bool isDigits(const QByteArray &value, int most)
{
    if (value.size() > most)
        return false;
    for (const char c : value) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool isRule(const QByteArray &rule)
{
    // Empty means no rule. The letters are case-sensitive; P and L also need a percentage, X and Q
    // do not (see formatRefusal).
    return rule.isEmpty() || rule == "P" || rule == "L" || rule == "X" || rule == "Q";
}

// The values as the record shows them and as they compare: the memos' line breaks as LF, an
// amount only beside a rule and as a number.
MySupplierInfo comparable(MySupplierInfo info)
{
    info.note = plainBreaks(info.note);
    info.pricingDetail = plainBreaks(info.pricingDetail);
    // The pairs hold pointers, so the loop writes into info. Without a rule the amount is dropped:
    // "25" becomes empty. With a rule it is rewritten as a number, so "010" becomes "10" and an
    // empty amount becomes "0". Both sides of a comparison must pass through here, or a mere
    // difference in spelling would count as a change.
    for (auto [rule, amount] : { std::pair(&info.catalogRule, &info.catalogAmount),
                                 std::pair(&info.netRule, &info.netAmount) }) {
        *amount = rule->isEmpty() ? QByteArray() : QByteArray::number(amount->toInt());
    }
    return info;
}

// What the record shows the account now, in the save's terms.
MySupplierInfo shownInfo(const QByteArrayList &f)
{
    // value() gives an empty array for a position past the end, so a short record yields empty
    // values instead of reading out of range; an empty preference group then converts to 0, which
    // is None.
    MySupplierInfo info;
    info.supplier = f.value(F::Number);
    info.contact = f.value(F::MyContact);
    info.contactPhone = f.value(F::MyContactPhone);
    info.contactEmail = f.value(F::MyContactEmail);
    info.note = f.value(F::MyNote);
    info.prefGroup = f.value(F::MyPrefGroup).toInt();
    info.catalogOnHand = f.value(F::MyCatalogOnHand);
    info.catalogRule = f.value(F::CatalogPriceRule);
    info.catalogAmount = f.value(F::CatalogPricePercent);
    info.customerNumber = f.value(F::MyCustomerNumber);
    info.excluded = f.value(F::MyExcluded) == "1";
    info.otherPricing = f.value(F::OtherPricing) == "1";
    info.netRule = f.value(F::NetPriceRule);
    info.netAmount = f.value(F::NetPricePercent);
    info.pricingNote = f.value(F::PricingNote);
    info.pricingDetail = f.value(F::PricingNoteDetail);
    return comparable(info);
}

// Why the new values may not be saved over the shown ones with these rights; empty when they
// may.
QString rightsRefusal(const MySupplierInfo &now, const MySupplierInfo &shown,
                      const SupplierEditRights &rights)
{
    const auto same = [](std::initializer_list<std::pair<QByteArray, QByteArray>> values) {
        for (const auto &[a, b] : values) {
            if (a != b)
                return false;
        }
        return true;
    };
    // The save carries the unchanged values too, so a missing right refuses only when a value it
    // covers differs from what is shown. The four checks run in turn and the first refusal is the
    // one returned.
    if (!rights.personal
        && !same({ { now.contact, shown.contact },
                   { now.contactPhone, shown.contactPhone },
                   { now.contactEmail, shown.contactEmail },
                   { now.note, shown.note },
                   { now.catalogOnHand, shown.catalogOnHand },
                   { now.customerNumber, shown.customerNumber } })) {
        return QStringLiteral("You may not change your contact, note, customer number or catalog"
                              " year on hand for this supplier.");
    }
    if (!rights.groups && (now.prefGroup != shown.prefGroup || now.excluded != shown.excluded))
        return QStringLiteral("You may not change the preference group or the exclusion of this"
                              " supplier.");
    if (!rights.catalogPricing
        && !same({ { now.catalogRule, shown.catalogRule },
                   { now.catalogAmount, shown.catalogAmount } })) {
        return QStringLiteral("You may not change the displayed catalog prices of this"
                              " supplier.");
    }
    if (!rights.netPricing
        && (now.otherPricing != shown.otherPricing
            || !same({ { now.netRule, shown.netRule },
                       { now.netAmount, shown.netAmount },
                       { now.pricingNote, shown.pricingNote },
                       { now.pricingDetail, shown.pricingDetail } }))) {
        return QStringLiteral("You may not change the displayed net prices or the pricing notes"
                              " of this supplier.");
    }
    return {};
}

// Why the values themselves cannot be saved; empty when they can.
QString formatRefusal(const MySupplierInfo &i)
{
    using H = MySupplierHandlers;
    struct Length
    {
        const QByteArray &value;
        int most;
        const char *what;
    };
    for (const Length &l :
         { Length { i.contact, H::kMaxContact, "The contact's name" },
           Length { i.contactPhone, H::kMaxContact, "The contact's phone" },
           Length { i.contactEmail, H::kMaxEmail, "The contact's e-mail" },
           Length { i.customerNumber, H::kMaxCustomerNumber, "The customer number" },
           Length { i.pricingNote, H::kMaxPricingNote, "The short note" },
           Length { i.pricingDetail, H::kMaxPricingDetail, "The detailed note" } }) {
        // Bytes are counted, which equals characters because the text is Windows-1252 with one
        // byte each. A value of exactly the maximum passes.
        if (l.value.size() > l.most) {
            return QStringLiteral("%1 may be at most %2 characters long.")
                .arg(QLatin1String(l.what))
                .arg(l.most);
        }
    }
    if (i.prefGroup < 0 || i.prefGroup > 5)
        return QStringLiteral("The preference group must be None or 1 to 5.");
    if (!isDigits(i.catalogOnHand, H::kMaxYearDigits))
        return QStringLiteral("The catalog year on hand must be a year of up to 4 digits.");
    for (const auto &[rule, amount] :
         { std::pair(i.catalogRule, i.catalogAmount), std::pair(i.netRule, i.netAmount) }) {
        if (!isRule(rule))
            return QStringLiteral("The price rule \"%1\" is not known.").arg(text(rule));
        // Checked even when no rule is set, so stray text in an unused amount is refused as well.
        if (!isDigits(amount, H::kMaxPercentDigits))
            return QStringLiteral("A percentage must be a number of up to 3 digits.");
        // isDigits lets an empty amount through and toInt makes it 0, so an empty amount, "0" and
        // "000" are all caught here for P and L; 1 to 999 remain.
        if ((rule == "P" || rule == "L") && amount.toInt() <= 0)
            return QStringLiteral("Please enter a percentage for your pricing.");
    }
    return {};
}

} // namespace

MySupplierHandlers::MySupplierHandlers(ServerContext &context)
    : m_context(context)
{ }

void MySupplierHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    // The refusal passed here has the same shape as the command's own reply, so the client can
    // decode it like any other answer; the registrations below follow the same rule. The handlers
    // capture this, so the object must outlive the table's use of them.
    table.add(Command::SaveMySupplierInfo, Access::LoggedIn,
              EncodeSaveReply({ false, "Please log in first." }),
              [this](ClientConnection &c, const QByteArray &p) { return saveInfo(c, p); });
    table.add(
        Command::SetSupplierProductsPreferred, Access::LoggedIn, successByte(false),
        [this](ClientConnection &c, const QByteArray &p) { return setProductsPreferred(c, p); });
    table.add(Command::RequestOrderTracking, Access::LoggedIn, successByte(false),
              [this](ClientConnection &c, const QByteArray &p) { return requestTracking(c, p); });
    table.add(Command::SendSupplierNote, Access::LoggedIn,
              EncodeNoteReply({ false, "Please log in first." }),
              [this](ClientConnection &c, const QByteArray &p) { return sendNote(c, p); });
    table.add(Command::SupplierCorrection, Access::LoggedIn, successByte(false),
              [this](ClientConnection &c, const QByteArray &p) { return correction(c, p); });
}

bool MySupplierHandlers::isSupplier(int supplierId) const
{
    // Numbers of 0 and below are turned away before the store is asked.
    return supplierId > 0 && SupplierStore(m_context.store).supplier(supplierId).has_value();
}

QByteArray MySupplierHandlers::saveInfo(const ClientConnection &connection,
                                        const QByteArray &payload) const
{
    const std::optional<MySupplierInfo> sent = DecodeMySupplierInfo(payload);
    if (!sent)
        return refused(QStringLiteral("Your information could not be read."));
    const std::optional<int> supplierId = TextFields::strictInt(sent->supplier);
    if (!supplierId || !isSupplier(*supplierId))
        return refused(QStringLiteral("This supplier is not in the directory."));

    // reader keeps the connection's company number even when no account record is found, so the
    // record, the rights and the saved rows still have an account to go by.
    AccountRecord reader;
    reader.companyId = connection.companyId();
    if (const std::optional<AccountRecord> account = m_context.store.accountById(reader.companyId))
        reader = *account;
    // The current values come from the record text built for this reader; split at its tabs, it
    // can be indexed with the F constants.
    const QByteArrayList shown
        = WireFrame::replyText(SupplierRecords(m_context.store).text(*supplierId, reader))
              .split('\t');
    const SupplierEditRights rights
        = SupplierRecords::editRights(m_context.store, reader, *supplierId);
    // Has to run on the raw values, before comparable(): toInt turns "12x" into 0 and an amount
    // without a rule is dropped, so bad input could no longer be seen afterwards.
    if (const QString why = formatRefusal(*sent); !why.isEmpty())
        return refused(why);
    const MySupplierInfo now = comparable(*sent);
    // Both sides are in comparable form, shownInfo() converting its own, so CR LF from the client
    // against a shown LF is no change.
    if (const QString why = rightsRefusal(now, shownInfo(shown), rights); !why.isEmpty())
        return refused(why);

    const int company = reader.companyId;
    // Filled from now, not from sent, so the stored memos have LF breaks; in the pricing below, an
    // amount without a rule becomes 0.
    const OwnSupplierInfo info { company,
                                 *supplierId,
                                 text(now.contact),
                                 text(now.note),
                                 text(now.catalogOnHand),
                                 text(now.customerNumber),
                                 text(now.contactPhone),
                                 text(now.contactEmail) };
    const SupplierPricing pricing { company,
                                    *supplierId,
                                    text(now.catalogRule),
                                    now.catalogAmount.toInt(),
                                    text(now.netRule),
                                    now.netAmount.toInt(),
                                    now.otherPricing,
                                    text(now.pricingNote),
                                    text(now.pricingDetail) };
    if (!OwnSupplierStore(m_context.store).save(info, now.prefGroup, now.excluded, pricing))
        return refused(QStringLiteral("Your information could not be saved."));
    return EncodeSaveReply({ true, {} });
}

QByteArray MySupplierHandlers::setProductsPreferred(const ClientConnection &connection,
                                                    const QByteArray &payload) const
{
    const std::optional<ProductsPreferredRequest> request = DecodeProductsPreferredRequest(payload);
    if (!request || !isSupplier(request->supplierId))
        return successByte(false);
    // The request states the negative and the store takes the positive, so the flag is turned
    // round: notPreferred false marks the products as preferred.
    return successByte(OwnSupplierStore(m_context.store)
                           .setProductsPreferred(connection.companyId(), request->supplierId,
                                                 !request->notPreferred));
}

QByteArray MySupplierHandlers::requestTracking(const ClientConnection &connection,
                                               const QByteArray &payload) const
{
    const std::optional<qint32> supplierId = DecodeOrderTrackingRequest(payload);
    if (!supplierId || !isSupplier(*supplierId))
        return successByte(false);
    // The time is taken in UTC, so the recorded times do not depend on the server's time zone.
    return successByte(OwnSupplierStore(m_context.store)
                           .addTrackingRequest(connection.companyId(), *supplierId,
                                               QDateTime::currentDateTimeUtc()));
}

QByteArray MySupplierHandlers::sendNote(const ClientConnection &connection,
                                        const QByteArray &payload) const
{
    // A note has its own reply type, so refused(), which encodes a save reply, does not fit here.
    const auto refusal = [](const QString &reason) {
        return EncodeNoteReply({ false, Win1252Codec::fromUnicode(reason) });
    };
    const std::optional<SupplierNote> note = DecodeSupplierNote(payload);
    if (!note)
        return refusal(QStringLiteral("Your message could not be read."));
    // White space alone counts as no message, while an empty subject is accepted.
    if (note->message.trimmed().isEmpty())
        return refusal(QStringLiteral("Please type a message before sending it."));
    if (note->subject.size() > kMaxNoteSubject || note->message.size() > kMaxNoteMessage) {
        return refusal(QStringLiteral("The subject may be at most %1 and the message at most %2"
                                      " characters long.")
                           .arg(kMaxNoteSubject)
                           .arg(kMaxNoteMessage));
    }
    // The whole row is fetched instead of calling isSupplier(), since the address and the company
    // name are needed below.
    const std::optional<SupplierRow> supplier = note->supplierId > 0
        ? SupplierStore(m_context.store).supplier(note->supplierId)
        : std::nullopt;
    if (!supplier)
        return refusal(QStringLiteral("The specified supplier could not be located."));
    // The directory's address, never the one the client sent: a note goes only where the
    // supplier said it takes mail.
    if (supplier->email.trimmed().isEmpty()) {
        return refusal(QStringLiteral("%1 has no e-mail address on file, so your message cannot"
                                      " be delivered.")
                           .arg(supplier->companyName));
    }
    // The success text below is reached only once addNote has returned true.
    if (!OwnSupplierStore(m_context.store)
             .addNote(connection.companyId(), supplier->supplierId, text(note->subject),
                      text(note->message), note->notOnIM, QDateTime::currentDateTimeUtc()))
        return refusal(QStringLiteral("Your message could not be saved."));
    return EncodeNoteReply(
        { true,
          Win1252Codec::fromUnicode(
              QStringLiteral("Your message has been sent to %1.").arg(supplier->companyName)) });
}

QByteArray MySupplierHandlers::correction(const ClientConnection &connection,
                                          const QByteArray &payload) const
{
    const std::optional<SupplierCorrection> sent = DecodeSupplierCorrection(payload);
    if (!sent || !isSupplier(sent->supplierId))
        return successByte(false);
    // The subject line the window puts first is no message.
    QByteArray message = sent->text;
    if (message.startsWith("Re: ")) {
        // The subject ends at the first blank line, CR LF twice, which are the 4 bytes skipped by
        // end + 4. "Re: Acme\r\n\r\nNew fax" leaves "New fax"; without such a blank line nothing
        // is left and the correction is refused.
        const qsizetype end = message.indexOf("\r\n\r\n");
        message = end < 0 ? QByteArray() : message.mid(end + 4);
    }
    if (message.trimmed().isEmpty())
        return successByte(false);
    // message serves only for the check above: the text is stored whole, with its subject line.
    return successByte(OwnSupplierStore(m_context.store)
                           .addCorrection(connection.companyId(), sent->supplierId,
                                          text(sent->text), QDateTime::currentDateTimeUtc()));
}
