// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/supplierdetailstore.h"

#include "dirserver/store/dirstore.h"

#include "common/protocol/supplierrecordfields.h"

#include <QStringList>
#include <QVariant>

#include <span>

namespace {

// Keeps supplier details in SQL tables and reads them back through a DirStore. Two constant lists
// pair column names with record field numbers, and the schema, insert and select texts are built
// by walking the same list, so positions agree between them. Profile and policy values travel as a
// hash from field number to text. Representatives and an account's own information use
// hand-written column lists whose order must match the code that binds and reads them. Single-row
// lookups give nullopt both for a missing row and for a failed query.
struct Column
{
    // Pasted into the SQL text without quoting, so it has to be a plain identifier that is not an
    // SQL keyword.
    const char *name;
    // The key of the value in the fields hash. It must be unique within one list: with a
    // duplicate, both columns would be written with the same text and the later one would win on
    // reading.
    int field;
};

namespace F = SupplierField;

// A row added here changes the CREATE, INSERT and SELECT texts together, so a table created from
// the shorter list no longer fits: its reads and inserts would name a column it lacks. The charge
// code columns take the number right after their charge's, as in PmsCharge + 1, so that number
// must not be used by another row.
const Column kProfileColumns[] = {
    { "ship_street", F::ShipStreet },
    { "ship_city", F::ShipCity },
    { "ship_state", F::ShipState },
    { "ship_zip", F::ShipZip },
    { "ship_country", F::ShipCountry },
    // The year of the last catalog the directory had; the record shows it only while the
    // catalogs hold no current one.
    { "last_catalog_year", F::CatalogYear },
    { "no_products", F::NoProducts },
    { "directory_note", F::DirectoryNote },
    { "sales_policy", F::SalesPolicy },
    { "sales_policy_remark", F::SalesPolicyRemark },
    { "electronic_art", F::ElectronicArt },
    { "art_contact", F::ArtContact },
    { "art_min_dpi", F::ArtMinDpi },
    { "art_formats", F::ArtFormats },
    // Shown only where the search's traits say the supplier takes credit cards.
    { "credit_cards", F::CreditCards },
    { "can_be_rated", F::CanBeRated },
    { "accepts_requests", F::AcceptsRequests },
    { "art_contact_email", F::ArtContactEmail },
    { "art_contact_phone", F::ArtContactPhone },
    { "art_contact_extension", F::ArtContactExtension },
    { "owner_email", F::OwnerEmail },
    { "owner_phone", F::OwnerPhone },
    { "owner_extension", F::OwnerExtension },
    { "contact_email", F::ContactEmail },
    { "contact_phone", F::ContactPhone },
    { "contact_extension", F::ContactExtension },
    { "sales_manager", F::SalesManager },
    { "sales_manager_email", F::SalesManagerEmail },
    { "sales_manager_phone", F::SalesManagerPhone },
    { "sales_manager_extension", F::SalesManagerExtension },
    { "service_manager", F::ServiceManager },
    { "service_manager_email", F::ServiceManagerEmail },
    { "service_manager_phone", F::ServiceManagerPhone },
    { "service_manager_extension", F::ServiceManagerExtension },
    { "credit_manager", F::CreditManager },
    { "credit_manager_email", F::CreditManagerEmail },
    { "credit_manager_phone", F::CreditManagerPhone },
    { "credit_manager_extension", F::CreditManagerExtension },
    { "opens_at", F::OpensAt },
    { "closes_at", F::ClosesAt },
    { "time_zone", F::TimeZone },
    { "year_established", F::YearEstablished },
    { "annual_sales", F::AnnualSales },
    { "employees", F::Employees },
    { "subscribing_member", F::SubscribingMember },
    { "sample_charge", F::SampleCharge },
    { "catalog_charge", F::CatalogCharge },
    { "catalog_charge_amount", F::CatalogChargeAmount },
    { "order_notes", F::OrderNotes },
    { "geographic_market", F::GeographicMarket },
    { "being_updated", F::BeingUpdated },
    { "talk_now", F::TalkNow },
    { "few_ratings_text", F::FewRatingsText },
    { "rating_trend", F::RatingTrend },
    { "sales_email", F::SalesEmail },
    { "orders_email", F::OrdersEmail },
    { "service_email", F::ServiceEmail },
    { "smart_compliant", F::SmartCompliant },
    { "pms_matching", F::PmsMatching },
    { "art_platforms", F::ArtPlatforms },
    { "art_software", F::ArtSoftware },
    { "pms_charge", F::PmsCharge },
    { "pms_charge_code", F::PmsCharge + 1 },
    { "copy_change_charge", F::CopyChangeCharge },
    { "copy_change_charge_code", F::CopyChangeCharge + 1 },
    { "art_charge_hour", F::ArtChargeHour },
    { "art_charge_hour_code", F::ArtChargeHour + 1 },
    { "art_charge_job", F::ArtChargeJob },
    { "art_charge_job_code", F::ArtChargeJob + 1 },
    { "proof_charge", F::ProofCharge },
    { "proof_charge_code", F::ProofCharge + 1 },
    { "spec_sample_charge", F::SpecSampleCharge },
    { "spec_sample_charge_code", F::SpecSampleCharge + 1 },
};

namespace P = SupplierPolicyField;

// These keys are SupplierPolicyField numbers, not SupplierField ones. A hash keyed for a profile
// would not be refused by insertPolicies(): the lookup goes by number alone.
const Column kPolicyColumns[] = {
    { "art_information", P::ArtInformation },
    { "copy_changes", P::CopyChanges },
    { "cancellations", P::Cancellations },
    { "order_changes", P::OrderChanges },
    { "co_op", P::CoOp },
    { "less_than_minimum", P::LessThanMinimum },
    { "proofs", P::Proofs },
    { "imprint_methods", P::ImprintMethods },
    { "imprint_colours", P::ImprintColours },
    { "additional_imprints", P::AdditionalImprints },
    { "overruns", P::Overruns },
    { "shipping", P::Shipping },
    { "warranties", P::Warranties },
    { "returns", P::Returns },
    { "payment_terms", P::PaymentTerms },
    { "other", P::Other },
};

// Keeps the order of the list, which insertFields() and readFields() rely on to match values to
// columns by position.
QStringList namesOf(std::span<const Column> columns)
{
    QStringList names;
    for (const Column &c : columns)
        names.append(QLatin1String(c.name));
    return names;
}

// The supplier's id is the primary key, so a supplier has at most one row in the table. For the
// policies the text begins "CREATE TABLE supplier_policies (supplier_id INTEGER PRIMARY KEY
// REFERENCES suppliers(supplier_id), art_information TEXT NOT NULL".
QByteArray tableSchema(const char *table, std::span<const Column> columns)
{
    QByteArray sql = QByteArray("CREATE TABLE ") + table
        + " (supplier_id INTEGER PRIMARY KEY REFERENCES suppliers(supplier_id)";
    // NOT NULL makes a missing field something the insert has to give a value for; there is no
    // default to fall back on.
    for (const Column &c : columns)
        sql += QByteArray(", ") + c.name + " TEXT NOT NULL";
    return sql + ')';
}

QList<int> fieldsOf(std::span<const Column> columns)
{
    QList<int> fields;
    for (const Column &c : columns)
        fields.append(c.field);
    return fields;
}

// The placeholders are one for the supplier's id and one per column: the 16 policy columns give
// "?" followed by 16 times ", ?", 17 in all, which is the number of values insertFields() binds.
QString insertStatement(const char *table, std::span<const Column> columns)
{
    return QStringLiteral("INSERT INTO %1 (supplier_id, %2) VALUES (?%3)")
        .arg(QLatin1String(table), namesOf(columns).join(QStringLiteral(", ")),
             QStringLiteral(", ?").repeated(columns.size()));
}

// statement: insertStatement() of the same columns, made once by the caller (the generator
// runs it for every supplier).
bool insertFields(const DirStore &store, const QString &statement, std::span<const Column> columns,
                  int supplierId, const QHash<int, QString> &fields)
{
    // The id goes first because insertStatement() names supplier_id ahead of the listed columns.
    QVariantList values { supplierId };
    values.reserve(qsizetype(columns.size()) + 1);
    // Walks the columns rather than the hash, whose order is arbitrary. A key that no column has
    // is dropped silently, and a column without a key gets a null QString from value(), which is
    // passed through textValue() because Qt would bind it as SQL NULL.
    for (const Column &c : columns)
        values.append(DirStore::textValue(fields.value(c.field)));
    return store.execPrepared(statement, values);
}

// An empty hash and nullopt differ: a row whose texts are all empty gives an empty hash, while no
// row or a failed query gives nullopt.
std::optional<QHash<int, QString>> readFields(const DirStore &store, const char *table,
                                              std::span<const Column> columns, int supplierId)
{
    QSqlQuery q = store.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE supplier_id = ?")
            .arg(namesOf(columns).join(QStringLiteral(", ")), QLatin1String(table)));
    q.addBindValue(supplierId);
    if (!DirStore::exec(q) || !q.next())
        return std::nullopt;
    QHash<int, QString> fields;
    // The SELECT leaves supplier_id out, so result column n belongs to columns[n] without an
    // offset.
    for (size_t n = 0; n < columns.size(); ++n) {
        const QString value = q.value(int(n)).toString();
        // Empty texts are left out, so after a round trip a field stored as empty looks the same
        // as one never given. Callers should look fields up with a default.
        if (!value.isEmpty())
            fields.insert(columns[n].field, value);
    }
    return fields;
}

// The order is shared by repFrom() and insertRepresentative(), which binds 13 values for these 13
// names. The names must stay separated by exactly a comma and one space, since representativesOf()
// replaces that separator to qualify them.
const char kRepColumns[] = "rep_id, company, contact, street, city, state, zip, country, phone,"
                           " fax, email, web, territory";

// The query must already stand on a row and have selected kRepColumns from its first column on.
RepresentativeRow repFrom(const QSqlQuery &q)
{
    RepresentativeRow r;
    r.repId = q.value(0).toInt();
    int column = 1;
    // Result columns 1 to 12 fill these members in turn, company first and territory last. Moving
    // one here without moving it in kRepColumns would put texts in the wrong members, with no
    // error.
    for (QString *text : { &r.company, &r.contact, &r.street, &r.city, &r.state, &r.zip, &r.country,
                           &r.phone, &r.fax, &r.email, &r.web, &r.territory }) {
        *text = q.value(column++).toString();
    }
    return r;
}

} // namespace

// Only a reference is kept, so the DirStore must outlive this object.
SupplierDetailStore::SupplierDetailStore(const DirStore &store)
    : m_store(store)
{ }

// The text is built on the first call and kept in a function static, so the returned pointer stays
// valid after the call; a local QByteArray would take the characters with it.
const char *SupplierDetailStore::profileTableSchema()
{
    static const QByteArray schema = tableSchema("supplier_profiles", kProfileColumns);
    return schema.constData();
}

const char *SupplierDetailStore::policyTableSchema()
{
    static const QByteArray schema = tableSchema("supplier_policies", kPolicyColumns);
    return schema.constData();
}

QList<int> SupplierDetailStore::profileFields()
{
    return fieldsOf(kProfileColumns);
}

QList<int> SupplierDetailStore::policyFields()
{
    return fieldsOf(kPolicyColumns);
}

bool SupplierDetailStore::insertProfile(const SupplierProfile &profile) const
{
    // Built once and shared by all instances, which works because the text depends on the column
    // list alone and not on the store.
    static const QString statement = insertStatement("supplier_profiles", kProfileColumns);
    return insertFields(m_store, statement, kProfileColumns, profile.supplierId, profile.fields);
}

// A second insert for the same supplier fails on the primary key and returns false; nothing here
// updates an existing row.
bool SupplierDetailStore::insertPolicies(const SupplierPolicies &policies) const
{
    static const QString statement = insertStatement("supplier_policies", kPolicyColumns);
    return insertFields(m_store, statement, kPolicyColumns, policies.supplierId, policies.fields);
}

bool SupplierDetailStore::insertRepresentative(const RepresentativeRow &r) const
{
    QVariantList values { r.repId };
    // The same member order as in repFrom(), after the id that already heads the list.
    for (const QString *text : { &r.company, &r.contact, &r.street, &r.city, &r.state, &r.zip,
                                 &r.country, &r.phone, &r.fax, &r.email, &r.web, &r.territory }) {
        values.append(DirStore::textValue(*text));
    }
    return m_store.execPrepared(QStringLiteral("INSERT INTO representatives (%1) VALUES"
                                               " (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                    .arg(QLatin1String(kRepColumns)),
                                values);
}

// Positions need not be consecutive, as representativesOf() only sorts by them; with equal
// positions the order is left to the database.
bool SupplierDetailStore::insertSupplierRepresentative(int supplierId, int position,
                                                       int repId) const
{
    return m_store.execPrepared(QStringLiteral("INSERT INTO supplier_representatives"
                                               " (supplier_id, position, rep_id) VALUES (?, ?, ?)"),
                                { supplierId, position, repId });
}

bool SupplierDetailStore::insertOwnInfo(const OwnSupplierInfo &i) const
{
    // The values are bound by position, so this list has to follow the column names above it one
    // for one.
    return m_store.execPrepared(
        QStringLiteral("INSERT INTO own_supplier_info (company_id, supplier_id, contact, note,"
                       " catalog_on_hand, customer_number, contact_phone, contact_email)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        { i.companyId, i.supplierId, DirStore::textValue(i.contact), DirStore::textValue(i.note),
          DirStore::textValue(i.catalogOnHand), DirStore::textValue(i.customerNumber),
          DirStore::textValue(i.contactPhone), DirStore::textValue(i.contactEmail) });
}

std::optional<SupplierProfile> SupplierDetailStore::profile(int supplierId) const
{
    const auto fields = readFields(m_store, "supplier_profiles", kProfileColumns, supplierId);
    if (!fields)
        return std::nullopt;
    return SupplierProfile { supplierId, *fields };
}

std::optional<SupplierPolicies> SupplierDetailStore::policies(int supplierId) const
{
    const auto fields = readFields(m_store, "supplier_policies", kPolicyColumns, supplierId);
    if (!fields)
        return std::nullopt;
    return SupplierPolicies { supplierId, *fields };
}

std::optional<RepresentativeRow> SupplierDetailStore::representative(int repId) const
{
    QSqlQuery q = m_store.prepare(QStringLiteral("SELECT %1 FROM representatives WHERE rep_id = ?")
                                      .arg(QLatin1String(kRepColumns)));
    q.addBindValue(repId);
    if (!DirStore::exec(q) || !q.next())
        return std::nullopt;
    return repFrom(q);
}

QList<RepresentativeRow> SupplierDetailStore::representativesOf(int supplierId) const
{
    QString columns = QLatin1String(kRepColumns);
    // Turns "rep_id, company" into "rep_id, r.company"; the first name gets its prefix from the
    // "r.%1" below. Without the prefix rep_id would be ambiguous, as both joined tables have it.
    columns.replace(QStringLiteral(", "), QStringLiteral(", r."));
    // The inner join drops a link whose representative does not exist.
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT r.%1 FROM supplier_representatives s JOIN representatives r"
                       " ON r.rep_id = s.rep_id WHERE s.supplier_id = ? ORDER BY s.position")
            .arg(columns));
    q.addBindValue(supplierId);
    QList<RepresentativeRow> reps;
    // A failed query gives an empty list, the same as a supplier without representatives.
    if (DirStore::exec(q)) {
        while (q.next())
            reps.append(repFrom(q));
    }
    return reps;
}

std::optional<OwnSupplierInfo> SupplierDetailStore::ownInfo(int companyId, int supplierId) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT contact, note, catalog_on_hand, customer_number, contact_phone,"
                       " contact_email FROM own_supplier_info"
                       " WHERE company_id = ? AND supplier_id = ?"));
    q.addBindValue(companyId);
    q.addBindValue(supplierId);
    if (!DirStore::exec(q) || !q.next())
        return std::nullopt;
    // Filled by position: the two ids come from the arguments, and the six texts follow the
    // SELECT's order, which must match the order of the struct's members.
    return OwnSupplierInfo { companyId,
                             supplierId,
                             q.value(0).toString(),
                             q.value(1).toString(),
                             q.value(2).toString(),
                             q.value(3).toString(),
                             q.value(4).toString(),
                             q.value(5).toString() };
}

// A failed query also gives 0, so the caller cannot tell it from a supplier in no group.
int SupplierDetailStore::prefGroup(int companyId, int supplierId) const
{
    QSqlQuery q = m_store.prepare(QStringLiteral("SELECT group_number FROM pref_group_members"
                                                 " WHERE company_id = ? AND supplier_id = ?"));
    q.addBindValue(companyId);
    q.addBindValue(supplierId);
    return DirStore::exec(q) && q.next() ? q.value(0).toInt() : 0;
}

int SupplierDetailStore::ownRatingState(int companyId, int supplierId) const
{
    QSqlQuery q = m_store.prepare(QStringLiteral("SELECT outdated FROM own_supplier_ratings"
                                                 " WHERE company_id = ? AND supplier_id = ?"));
    q.addBindValue(companyId);
    q.addBindValue(supplierId);
    if (!DirStore::exec(q) || !q.next())
        return 0;
    // The row's existence means the account has rated the supplier; the flag only picks between 1,
    // for an outdated value of 0, and 2 for any other number.
    return q.value(0).toInt() != 0 ? 2 : 1;
}
