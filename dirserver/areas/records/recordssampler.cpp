// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/records/recordssampler.h"

#include "dirserver/areas/records/orderformhandlers.h"
#include "dirserver/areas/records/ordertrackhandlers.h"
#include "dirserver/areas/records/recordstore.h"
#include "dirserver/sampledata/samplerun.h"

namespace {

// Fills the store with fixed sample requests, tracked orders and one default shipping address,
// dated back from the current day. The rows are built as structures and written through
// RecordStore, then OrderTrackHandlers adds shipping data and histories for the same order ids.
// The order of these steps matters, because details and histories refer to orders that must
// already be there, just as requests and orders refer to existing accounts and suppliers. The
// first insert that fails ends the run with false.
constexpr int kDemo9Account = 10009;
constexpr int kDemo7Account = 10007;

// daysAgo days before today at the time of day.
QDateTime at(int daysAgo, int hour, int minute)
{
    // Whole calendar days are taken off, so the hour and minute stay as given across the end of a
    // month. With 0 days and an early run the result can lie later today.
    return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(hour, minute));
}

} // namespace

// The ids are fixed primary keys, so a second run over the same tables fails at its first request.
// Rows written before a failure are not removed here.
bool RecordsSampler::populate(DirStore &store, SampleRun &)
{
    const RecordStore records(store);
    const int demo = SampleRun::kDemoAccount;
    const int acme = SampleRun::kAcmeSupplier;
    const int maple = SampleRun::kMapleLeafSupplier;
    // Used as the destination where the delivery is "E"; the faxed requests carry a telephone
    // number in that place instead.
    const QString acmeMail = QStringLiteral("orders@acme-sample.example.com");
    const QString mapleMail = QStringLiteral("info@maple-leaf.example.com");
    const QString mugs = QStringLiteral("144 x AC-1001 Classic Mugs, 1 colour imprint");
    const QString bottles = QStringLiteral("250 x ML-2001 Eco Water Bottles, blue");
    // Every status the history knows, one pending, one unknown code ("Z"), and one request
    // older than the default range.
    const ServiceRequestRow requests[] = {
        { 7001, demo, acme, {}, at(2, 9, 15), "E", "E", acmeMail, at(2, 9, 16), false, mugs },
        { 7002,
          demo,
          acme,
          {},
          at(5, 14, 40),
          "F",
          "F",
          "(800) 555-0143",
          at(5, 14, 42),
          true,
          QStringLiteral("500 x AC-2002 Executive Pens\n50 x AC-3003 Sport Caps") },
        { 7003,
          demo,
          maple,
          {},
          at(8, 11, 5),
          "P",
          "L",
          "Printed for pickup",
          at(8, 11, 5),
          true,
          bottles },
        { 7004,
          demo,
          maple,
          {},
          at(12, 16, 20),
          "N",
          "E",
          mapleMail,
          {},
          false,
          QStringLiteral("Request for a sample of ML-2001") },
        { kPendingRequest, demo, acme, {}, at(0, 8, 0), "W", "E", acmeMail, {}, false, mugs },
        { 7006,
          demo,
          acme,
          {},
          at(18, 10, 30),
          "Z",
          "E",
          acmeMail,
          at(18, 10, 31),
          false,
          QStringLiteral("Request for a catalog") },
        { 7007, demo, maple, {}, at(24, 13, 0), "E", "E", mapleMail, at(24, 13, 2), true, bottles },
        { 7008,
          demo,
          acme,
          {},
          at(29, 9, 45),
          "F",
          "F",
          "(800) 555-0143",
          at(29, 9, 47),
          false,
          mugs },
        { kOldRequest,
          demo,
          acme,
          {},
          at(45, 15, 10),
          "E",
          "E",
          acmeMail,
          at(45, 15, 11),
          true,
          mugs },
        { kDemo9Request,
          kDemo9Account,
          acme,
          {},
          at(3, 10, 0),
          "E",
          "E",
          acmeMail,
          at(3, 10, 1),
          false,
          QStringLiteral("72 x AC-1001 Classic Mugs") },
    };
    // The empty fourth value is the supplier name, which isn't stored but joined in when read. An
    // empty value in the place of the delivery time is an invalid time, meaning not delivered, as
    // in 7004 and the pending request. The request 29 days old falls just within the default
    // range, the one 45 days old outside it.
    for (const ServiceRequestRow &r : requests) {
        if (!records.insertRequest(r))
            return false;
    }
    // RecordStore::ordersOfAccount finds these orders only if demo's own record of Acme keeps this
    // same number, so the constant and that record must agree.
    const QString number = QLatin1String(kDemoAcmeCustomer);
    // Acme uploads its tracking; Maple Leaf and Northwind upload none.
    const TrackedOrderRow orders[] = {
        { 9001,
          demo,
          acme,
          {},
          number,
          "SO-24117",
          "PO-5521",
          "Shipped - UPS Ground",
          at(3, 16, 5) },
        { 9002, demo, acme, {}, number, "SO-24102", "PO-5510", "In production", at(9, 8, 30) },
        { 9003, demo, acme, {}, number, "SO-24088", "PO-5498", "Proof approved", at(16, 12, 0) },
        { 9004, demo, acme, {}, number, "SO-23990", "PO-5450", "Delivered", at(27, 15, 45) },
        { 9005, demo, acme, {}, number, "SO-23810", "PO-5391", "Delivered", at(60, 10, 0) },
        // Another distributor's (demo7's) order: never shown to demo.
        { 9006,
          kDemo7Account,
          acme,
          {},
          QStringLiteral("C-20917"),
          "SO-24120",
          "PO-7702",
          "Shipped - FedEx",
          at(4, 9, 0) },
    };
    // Only the latest status is stored in this table; the earlier steps are in the history table.
    // Order 9005, at 60 days, needs a wider range than the default one to show.
    for (const TrackedOrderRow &o : orders) {
        if (!records.insertOrder(o))
            return false;
    }
    // demo's orders ship to its warehouse unless the form says otherwise.
    const bool shipDefault = OrderFormHandlers::insertShipDefault(
        store,
        { demo,
          { QStringLiteral("Demo Promotions Warehouse"), QStringLiteral("Receiving Dock"),
            QStringLiteral("88 Commerce Dr"), QString(), QStringLiteral("Springfield"),
            QStringLiteral("IL"), QStringLiteral("62703"), QStringLiteral("US"),
            QStringLiteral("(217) 555-0190"), QString(), QStringLiteral("dock@demo.example.com") },
          false });
    // When the shipping default fails, the tracking samples are not attempted. They have to come
    // after the loop above, since they refer to orders 9001 to 9006.
    return shipDefault && OrderTrackHandlers::populate(store);
}
