// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/ownsupplierstore.h"

#include "dirserver/store/dirstore.h"

#include <QLocale>
#include <QVariant>

// Keeps what a company records about a supplier, in SQL tables whose rows carry the company and
// supplier ids. Statements that write go through exec, which binds their values in order; the two
// single-flag reads share flag. Settings are written with INSERT OR REPLACE, so the latest value
// stands, while tracking requests, notes and corrections are plain inserts that add up. save
// touches four tables and therefore runs in a transaction of its own; the other writes are single
// statements. A write reports failure as false, and a read gives nothing both for a missing row
// and for a failed query.
OwnSupplierStore::OwnSupplierStore(DirStore &store)
    : m_store(store)
{ }

// Values are bound by position, so the list must follow the order of the question marks in the
// statement. A value moved in one place but not the other would land in the wrong column without
// an error here.
bool OwnSupplierStore::exec(const QString &statement, const QVariantList &values) const
{
    QSqlQuery query = m_store.prepare(statement);
    for (const QVariant &value : values)
        query.addBindValue(value);
    return DirStore::exec(query);
}

// The select must have two placeholders, company first and supplier second. A failed query looks
// the same to the caller as a missing row.
std::optional<bool> OwnSupplierStore::flag(const QString &select, int companyId,
                                           int supplierId) const
{
    QSqlQuery q = m_store.prepare(select);
    q.addBindValue(companyId);
    q.addBindValue(supplierId);
    if (!DirStore::exec(q) || !q.next())
        return std::nullopt;
    // A NULL column converts to 0 and so reads as false, not as nothing.
    return q.value(0).toInt() != 0;
}

// The C locale keeps the digits plain whatever the machine's settings. Fields run from year to
// second with fixed widths, as in "2024-03-05 09:07:00", so comparing the texts compares the
// times. No zone is written: callers have to pass times of one and the same zone.
QString OwnSupplierStore::timeText(const QDateTime &at)
{
    return QLocale::c().toString(at, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool OwnSupplierStore::insertRights(int companyId, int supplierId,
                                    const SupplierEditRights &r) const
{
    // The whole row is replaced, so a caller changing one right must pass the other three as well.
    return exec(QStringLiteral("INSERT OR REPLACE INTO supplier_edit_rights (company_id,"
                               " supplier_id, personal, groups, catalog_pricing, net_pricing)"
                               " VALUES (?, ?, ?, ?, ?, ?)"),
                { companyId, supplierId, int(r.personal), int(r.groups), int(r.catalogPricing),
                  int(r.netPricing) });
}

std::optional<SupplierEditRights> OwnSupplierStore::rights(int companyId, int supplierId) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT personal, groups, catalog_pricing, net_pricing"
                       " FROM supplier_edit_rights WHERE company_id = ? AND supplier_id = ?"));
    q.addBindValue(companyId);
    q.addBindValue(supplierId);
    if (!DirStore::exec(q) || !q.next())
        return std::nullopt;
    // Columns are taken by index and fill the struct in member order; the SELECT list, these
    // indexes and SupplierEditRights have to change together.
    return SupplierEditRights { q.value(0).toInt() != 0, q.value(1).toInt() != 0,
                                q.value(2).toInt() != 0, q.value(3).toInt() != 0 };
}

std::optional<bool> OwnSupplierStore::excluded(int companyId, int supplierId) const
{
    return flag(QStringLiteral("SELECT excluded FROM own_supplier_exclusions"
                               " WHERE company_id = ? AND supplier_id = ?"),
                companyId, supplierId);
}

bool OwnSupplierStore::save(const OwnSupplierInfo &i, int prefGroup, bool isExcluded,
                            const SupplierPricing &p) const
{
    const int company = i.companyId;
    const int supplier = i.supplierId;
    // Without a transaction nothing is attempted, since the steps below could then leave a
    // half-saved supplier.
    if (!m_store.begin())
        return false;
    // The chain stops at the first statement that fails. The supplier's old group membership is
    // deleted before the new one goes in, which leaves it in one group at most per company. With
    // prefGroup 0 the insert is skipped and that step counts as done, so just the deletion
    // remains.
    const bool done
        = exec(QStringLiteral("INSERT OR REPLACE INTO own_supplier_info (company_id, supplier_id,"
                              " contact, note, catalog_on_hand, customer_number, contact_phone,"
                              " contact_email) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               { company, supplier, DirStore::textValue(i.contact), DirStore::textValue(i.note),
                 DirStore::textValue(i.catalogOnHand), DirStore::textValue(i.customerNumber),
                 DirStore::textValue(i.contactPhone), DirStore::textValue(i.contactEmail) })
        && exec(QStringLiteral("DELETE FROM pref_group_members WHERE company_id = ?"
                               " AND supplier_id = ?"),
                { company, supplier })
        && (prefGroup == 0
            || exec(QStringLiteral("INSERT INTO pref_group_members (company_id, supplier_id,"
                                   " group_number) VALUES (?, ?, ?)"),
                    { company, supplier, prefGroup }))
        && exec(QStringLiteral("INSERT OR REPLACE INTO own_supplier_exclusions (company_id,"
                               " supplier_id, excluded) VALUES (?, ?, ?)"),
                { company, supplier, int(isExcluded) })
        && exec(QStringLiteral("INSERT OR REPLACE INTO supplier_pricing (company_id, supplier_id,"
                               " catalog_kind, catalog_percent, net_kind, net_percent,"
                               " other_pricing, note, note_detail)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                { company, supplier, DirStore::textValue(p.catalogKind), p.catalogPercent,
                  DirStore::textValue(p.netKind), p.netPercent, int(p.otherPricing),
                  DirStore::textValue(p.note), DirStore::textValue(p.noteDetail) });
    // Undoes the steps that did succeed, for example the deleted group membership when the pricing
    // row could not be written.
    if (!done) {
        m_store.rollback();
        return false;
    }
    // The commit can fail too, so its result is the answer rather than a plain true.
    return m_store.commit();
}

bool OwnSupplierStore::setProductsPreferred(int companyId, int supplierId, bool preferred) const
{
    // Turning the preference off stores a row with 0 instead of deleting it. That is how
    // productsPreferred can tell "no" from "never set".
    return exec(QStringLiteral("INSERT OR REPLACE INTO own_preferred_suppliers (company_id,"
                               " supplier_id, preferred) VALUES (?, ?, ?)"),
                { companyId, supplierId, int(preferred) });
}

std::optional<bool> OwnSupplierStore::productsPreferred(int companyId, int supplierId) const
{
    return flag(QStringLiteral("SELECT preferred FROM own_preferred_suppliers"
                               " WHERE company_id = ? AND supplier_id = ?"),
                companyId, supplierId);
}

bool OwnSupplierStore::addTrackingRequest(int companyId, int supplierId, const QDateTime &at) const
{
    // Asking again for the same supplier is a new row with its own time, not an update of the
    // earlier request.
    return exec(QStringLiteral("INSERT INTO order_tracking_requests (company_id, supplier_id,"
                               " requested_at) VALUES (?, ?, ?)"),
                { companyId, supplierId, timeText(at) });
}

bool OwnSupplierStore::addNote(int companyId, int supplierId, const QString &subject,
                               const QString &message, bool notOnIM, const QDateTime &at) const
{
    return exec(QStringLiteral("INSERT INTO supplier_notes (company_id, supplier_id, subject,"
                               " message, not_on_im, sent_at) VALUES (?, ?, ?, ?, ?, ?)"),
                { companyId, supplierId, DirStore::textValue(subject), DirStore::textValue(message),
                  int(notOnIM), timeText(at) });
}

bool OwnSupplierStore::addCorrection(int companyId, int supplierId, const QString &text,
                                     const QDateTime &at) const
{
    return exec(QStringLiteral("INSERT INTO supplier_corrections (company_id, supplier_id, text,"
                               " sent_at) VALUES (?, ?, ?, ?)"),
                { companyId, supplierId, DirStore::textValue(text), timeText(at) });
}
