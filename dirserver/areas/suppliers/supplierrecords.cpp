// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/supplierrecords.h"

#include "dirserver/areas/suppliers/ownsupplierstore.h"
#include "dirserver/areas/suppliers/supplierdetailstore.h"
#include "dirserver/areas/suppliers/supplierfactsstore.h"
#include "dirserver/areas/suppliers/supplierratingstore.h"
#include "dirserver/areas/suppliers/supplierstore.h"
#include "dirserver/server/tabreply.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/productsearchrequest.h"
#include "common/protocol/suppliercodec.h"
#include "common/protocol/supplierratings.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/win1252codec.h"

#include <QStringList>

namespace {

namespace F = SupplierField;

// Builds the text of one supplier record for one reader. text() keeps a list of F::Count strings,
// indexed by field number, and fills it in layers, a later layer overwriting an earlier one: the
// profile, the supplier's row, the facts of the other areas, then what the reader's account keeps.
// The set helpers each write their group of fields into that shared list. At the end the list is
// written out in field order, with the trade shows and representatives encoded from their own
// data. editRights() works out what the reader may change and supplies four of the fields.
QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The fields shown in a box of several lines, which keep their line breaks.
bool isMemo(int field)
{
    // text() asks this for each field and sends those listed here through TabReply::memo() and the
    // others through TabReply::text(). A new field that may hold line breaks has to be added here.
    switch (field) {
    case F::DirectoryNote:
    case F::ArtFormats:
    case F::MyNote:
    case F::OrderNotes:
    case F::PricingNoteDetail:
    case F::ArtSoftware:
        return true;
    default:
        return false;
    }
}

// Writes by index, so f must already have F::Count entries. The row's values replace the profile's
// even when they are empty.
void setRow(const SupplierRow &s, QStringList &f)
{
    f[F::Number] = QString::number(s.supplierId);
    f[F::CompanyName] = s.companyName;
    f[F::LineName] = s.lineName;
    f[F::Owner] = s.owner;
    f[F::Contact] = s.contact;
    f[F::MailStreet] = s.mailAddress;
    f[F::MailCity] = s.mailCity;
    f[F::MailState] = s.mailState;
    f[F::MailZip] = s.mailZip;
    f[F::MailCountry] = s.mailCountry;
    f[F::Phone] = s.phone;
    f[F::TollFreePhone] = s.tollFreePhone;
    f[F::Fax] = s.fax;
    f[F::TollFreeFax] = s.tollFreeFax;
    f[F::CatalogCurrency] = s.currencyCode;
    f[F::PpaiNumber] = s.ppaiNumber;
    f[F::Upic] = s.upic;
    f[F::PppcNumber] = s.pppcNumber;
    f[F::Email] = s.email;
    f[F::Web] = s.web;
    f[F::NewSupplier] = flag(s.newSupplier);
    // The row keeps its ratings in the record's category order.
    static_assert(int(SupplierRow::Problems) == int(SupplierRatings::Problems));
    // Copied by index, so SupplierRow::Rating and SupplierRatings must list the categories in the
    // same order, and Categories may not exceed the six entries of the row's array.
    SupplierRatings ratings;
    for (int n = 0; n < SupplierRatings::Categories; ++n)
        ratings.ratings[n] = { s.ratings[n].grade, s.ratings[n].count };
    EncodeSupplierRatings(ratings, f);
}

// Runs after the profile is in f, because it reads and corrects some of the profile's values
// instead of only setting its own.
void setFacts(const SupplierFacts &facts, QStringList &f)
{
    // The catalog held in the store wins. Without one (year 0), a profile year of 2003 is cleared,
    // while 1990 stays because it is not above 1994; a text that is no number reads as 0 and stays
    // too.
    if (facts.catalogYear > SupplierRecords::kLastYearWithoutCatalogs) {
        f[F::CatalogYear] = QString::number(facts.catalogYear);
        f[F::CatalogExpiry] = facts.catalogExpires;
    } else if (f[F::CatalogYear].toInt() > SupplierRecords::kLastYearWithoutCatalogs) {
        f[F::CatalogYear].clear(); // the profile's year is never a current catalog
    }
    // Copied only after the year above is settled, so both fields show the same year.
    f[F::CatalogYearText] = f[F::CatalogYear];
    f[F::HasSpecials] = flag(facts.hasSpecials);
    // With 5 timed products, 5 rush ones give Y, 2 give S and 0 give N. The test for more than 0
    // also keeps 0 of 0 from counting as Y; without timed products the three fields stay as they
    // were.
    if (facts.timedProducts > 0) {
        f[F::RushService] = facts.rushProducts == facts.timedProducts
            ? QStringLiteral("Y")
            : (facts.rushProducts > 0 ? QStringLiteral("S") : QStringLiteral("N"));
        f[F::ProductionTimeLow] = QString::number(facts.leastDays);
        f[F::ProductionTimeHigh] = QString::number(facts.mostDays);
    }
    const int options = facts.traitOptions;
    f[F::UnionShop] = options & SearchOption::UnionMade ? QStringLiteral("Y") : QStringLiteral("N");
    // The trait only decides whether the credit card text already in f may stay; nothing is filled
    // in here when the trait is set.
    if (!(options & SearchOption::CreditCards))
        f[F::CreditCards].clear();
    f[F::NaftaProficient] = flag((options & SearchOption::NaftaProficient) != 0);
    f[F::MinorityOwned] = flag((options & SearchOption::MinorityOwned) != 0);
    // The stand-in's search leaves a supplier out for every account alike.
    f[F::MyExcluded] = flag(facts.excluded);
}

// A percentage is written only beside a rule, so rule X with 0 shows "0", while an empty rule
// leaves the percentage field untouched.
void setPricing(const SupplierPricing &pricing, QStringList &f)
{
    f[F::CatalogPriceRule] = pricing.catalogKind;
    if (!pricing.catalogKind.isEmpty())
        f[F::CatalogPricePercent] = QString::number(pricing.catalogPercent);
    f[F::NetPriceRule] = pricing.netKind;
    if (!pricing.netKind.isEmpty())
        f[F::NetPricePercent] = QString::number(pricing.netPercent);
    f[F::OtherPricing] = flag(pricing.otherPricing);
    f[F::PricingNote] = pricing.note;
    f[F::PricingNoteDetail] = pricing.noteDetail;
}

// The texts become Windows-1252 here because the encoder takes bytes. The order of facts.shows is
// kept.
QList<SupplierTradeShow> tradeShowsOf(const SupplierFacts &facts)
{
    QList<SupplierTradeShow> shows;
    for (const SupplierFacts::Show &s : facts.shows) {
        shows.append({ s.showId, Win1252Codec::fromUnicode(s.name),
                       Win1252Codec::fromUnicode(s.startDate), Win1252Codec::fromUnicode(s.booth),
                       s.visit });
    }
    return shows;
}

} // namespace

SupplierEditRights SupplierRecords::editRights(DirStore &store, const AccountRecord &reader,
                                               int supplierId)
{
    // Nothing for an account that sees no supplier information; an account that shows
    // another's preference-group labels may not change groups (as command 1054 refuses it);
    // what the account's own rights for the supplier take away on top.
    const bool mayEdit = reader.subtype != 7;
    // The values follow the member order of SupplierEditRights: personal, groups, catalogPricing,
    // netPricing. A reader with another account's labels loses only the second one.
    SupplierEditRights rights { mayEdit, mayEdit && reader.prefGroupLabelsFrom == 0, mayEdit,
                                mayEdit };
    // Stored rights can only narrow: each is combined with "and", so a stored true does not give
    // subtype 7 anything back. With no stored rights the account's kind decides alone.
    if (const std::optional<SupplierEditRights> own
        = OwnSupplierStore(store).rights(reader.companyId, supplierId)) {
        rights.personal = rights.personal && own->personal;
        rights.groups = rights.groups && own->groups;
        rights.catalogPricing = rights.catalogPricing && own->catalogPricing;
        rights.netPricing = rights.netPricing && own->netPricing;
    }
    return rights;
}

SupplierRecords::SupplierRecords(DirStore &store, QDate today)
    : m_store(store)
    , m_today(today)
{ }

QByteArray SupplierRecords::text(int supplierId, const AccountRecord &reader) const
{
    const SupplierStore suppliers(m_store);
    std::optional<SupplierRow> supplier = suppliers.supplier(supplierId);
    if (!supplier)
        return QByteArray(1, '\0');
    const SupplierRatingStore ratings(m_store);
    // Changes the local copy of the row, so it must come before setRow() reads the grades;
    // otherwise the record would show the published ones.
    ratings.applyReports(*supplier);
    const OwnSupplierStore own(m_store);
    const SupplierDetailStore details(m_store);
    const int account = reader.companyId;

    // All entries start empty, so a field that no step below sets is still sent, as an empty one.
    QStringList f(F::Count);
    if (const std::optional<SupplierProfile> profile = details.profile(supplierId)) {
        // The keys are used directly as indexes, so each must be a field number below F::Count.
        for (auto it = profile->fields.cbegin(); it != profile->fields.cend(); ++it)
            f[it.key()] = it.value();
    }
    setRow(*supplier, f);
    const SupplierFacts facts = SupplierFactsStore(m_store).facts(supplierId, account);
    setFacts(facts, f);

    // The rating an account gave with its grades says how old it is; one kept only for the
    // product list's sort says so itself.
    f[F::OwnRating] = QString::number(ratings.ownState(account, supplierId, m_today)
                                          .value_or(details.ownRatingState(account, supplierId)));
    // With fewer than two history values there is no trend and the field is left alone.
    if (const std::optional<QString> trend
        = SupplierRatingStore::trendOf(ratings.history(supplierId).values))
        f[F::RatingTrend] = *trend;
    if (const std::optional<OwnSupplierInfo> info = details.ownInfo(account, supplierId)) {
        f[F::MyContact] = info->contact;
        f[F::MyNote] = info->note;
        f[F::MyCatalogOnHand] = info->catalogOnHand;
        f[F::MyCustomerNumber] = info->customerNumber;
        f[F::MyContactPhone] = info->contactPhone;
        f[F::MyContactEmail] = info->contactEmail;
    }
    // The account's own choice replaces the flag from setFacts() in both directions: a stored
    // false shows the supplier as not excluded even when the search leaves it out.
    if (const std::optional<bool> excluded = own.excluded(account, supplierId))
        f[F::MyExcluded] = flag(*excluded);
    f[F::MyPrefGroup] = QString::number(details.prefGroup(account, supplierId));
    const SupplierEditRights rights = editRights(m_store, reader, supplierId);
    f[F::MayEditPersonal] = flag(rights.personal);
    f[F::MayEditGroups] = flag(rights.groups);
    f[F::MayEditCatalogPricing] = flag(rights.catalogPricing);
    f[F::MayEditNetPricing] = flag(rights.netPricing);
    if (const std::optional<SupplierPricing> pricing = suppliers.pricing(account, supplierId))
        setPricing(*pricing, f);

    QList<SupplierRepresentative> reps;
    for (const RepresentativeRow &r : details.representativesOf(supplierId)) {
        reps.append({ r.repId, Win1252Codec::fromUnicode(r.company),
                      Win1252Codec::fromUnicode(r.contact) });
    }

    TabReply reply;
    // The position in the reply is the field number, so each pass must write exactly one value.
    // Whatever f holds for the two encoded fields is not sent.
    for (int n = 0; n < F::Count; ++n) {
        if (n == F::TradeShows)
            reply.bytes(EncodeSupplierTradeShows(tradeShowsOf(facts)));
        else if (n == F::Representatives)
            reply.bytes(EncodeSupplierRepresentatives(reps));
        else if (isMemo(n))
            reply.memo(f.at(n));
        else
            reply.text(f.at(n));
    }
    reply.text({}); // the record ends with a tab
    return reply.body();
}
