// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/records/clientsampler.h"

#include "dirserver/areas/records/clientstore.h"
#include "dirserver/sampledata/samplerun.h"
#include "dirserver/store/dirrecords.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/clientrecordfields.h"

namespace {

namespace F = ClientField;

// One row of the sample tables. The tables below fill it by position, so a new field belongs at
// the end; put in the middle, it would shift the values of each row that reaches past it. Trailing
// fields a row leaves out take the defaults here: the row for Diaz stops at the zip and so has no
// ship address, no memo and no adjustment.
struct SampleClient
{
    const char *fileAs;
    const char *name;
    const char *company;
    const char *email;
    const char *phone;
    const char *address;
    const char *city;
    const char *state;
    const char *zip;
    // Only the street is given; values() takes city, state and zip from the mailing address.
    const char *shipAddress = "";
    const char *memo = "";
    bool isPrivate = false;
    int adjustType = -1; // -1: none of its own
    // Read only when adjustType is 0 or more.
    const char *percent = "";
    const char *taxRate = "";
};

// populate() picks templates from this table by i % kDemoClients, so it must hold at least that
// many rows, now twelve.
const SampleClient kDemoBook[] = {
    { "Baker, Anna", "Anna Baker", "Baker Bakery", "anna@bakerbakery.example.com",
      "(617) 555-0101", "12 Elm Street", "Boston", "MA", "02108" },
    { "Chen, Victor", "Victor Chen", "Harbor Freight Lines", "vchen@harborfreight.example.com",
      "(206) 555-0144", "900 Pier Way", "Seattle", "WA", "98101", "Dock 4, 950 Pier Way" },
    { "Diaz, Maria", "Maria Diaz", "Smith & Sons Hardware", "maria@smithsons.example.com",
      "(305) 555-0190", "45 Ocean Drive", "Miami", "FL", "33139" },
    { "Evans, Tom", "Tom Evans", "Evans Dental", "tom@evansdental.example.com",
      "(312) 555-0122", "300 Lake Shore Dr", "Chicago", "IL", "60601", "",
      "Prefers e-mail.\r\nTrade show order every spring." },
    { "Fischer, Lena", "Lena Fischer", "Northside Realty", "lena@northside.example.com",
      "(612) 555-0177", "77 Nicollet Mall", "Minneapolis", "MN", "55401", "", "", false, 1,
      "10", "6.875" },
    { "Garcia, Luis", "Luis Garcia", "Garcia Landscaping", "luis@garcialand.example.com",
      "(512) 555-0133", "8 Congress Ave", "Austin", "TX", "78701" },
    { "Hughes, Kate", "Kate Hughes", "Riverside Clinic", "khughes@riverside.example.com",
      "(503) 555-0166", "210 River Rd", "Portland", "OR", "97201" },
    { "Ito, Ken", "Ken Ito", "Pacific Tech", "ken@pacifictech.example.com", "(415) 555-0155",
      "1 Market St", "San Francisco", "CA", "94105" },
    { "Jones, Pat", "Pat Jones", "Jones Auto Body", "pat@jonesauto.example.com",
      "(404) 555-0111", "55 Peachtree St", "Atlanta", "GA", "30303" },
    { "Kim, Sarah", "Sarah Kim", "Kim's Kitchen", "sarah@kimskitchen.example.com",
      "(213) 555-0188", "600 Sunset Blvd", "Los Angeles", "CA", "90028" },
    { "Lopez, Ana", "Ana Lopez", "City Library Friends", "ana@libfriends.example.com",
      "(602) 555-0199", "", "", "", "" },
    { "Moore, Jack", "Jack Moore", "Moore Insurance", "jack@mooreins.example.com",
      "(720) 555-0121", "1700 Broadway", "Denver", "CO", "80202" },
};

// Four rows, yet kSharedClients is 3: Quinn is private, and ClientStore::visible() drops a private
// client for every account but its own.
const SampleClient kSharedBook[] = {
    { "Nash, Olivia", "Olivia Nash", "Nash Events", "olivia@nashevents.example.com",
      "(615) 555-0131", "100 Music Row", "Nashville", "TN", "37203" },
    { "Owens, Ray", "Ray Owens", "Owens Roofing", "ray@owensroof.example.com", "(816) 555-0142",
      "9 Main St", "Kansas City", "MO", "64105" },
    { "Park, Dana", "Dana Park", "Park Fitness", "dana@parkfit.example.com", "(801) 555-0153",
      "40 Temple Sq", "Salt Lake City", "UT", "84101" },
    { "Quinn, Sam", "Sam Quinn", "Quinn Private Consulting", "sam@quinn.example.com",
      "(702) 555-0164", "3 Strip Ave", "Las Vegas", "NV", "89109", "", "", true },
};

// Lays a row out as the value list a StoredClient keeps, each value at the position ValueIndex()
// gives its field. Fields without a sample value stay empty but keep their place, so the positions
// after them hold.
QList<QByteArray> values(const SampleClient &s)
{
    // Sized up front because set() assigns by index and never appends.
    QList<QByteArray> v(F::SaveValueCount);
    const auto set = [&v](int field, const QByteArray &value) { v[F::ValueIndex(field)] = value; };
    set(F::FileAs, s.fileAs);
    set(F::Name, s.name);
    set(F::Company, s.company);
    set(F::Email, s.email);
    set(F::BizPhone, s.phone);
    set(F::MailAddress, s.address);
    set(F::MailCity, s.city);
    set(F::MailState, s.state);
    set(F::MailZip, s.zip);
    set(F::MailCountry, *s.address ? "USA" : "");
    // The ship-to block is filled whole or not at all. For Chen it becomes "Dock 4, 950 Pier Way"
    // with Seattle, WA and 98101 from the mailing address.
    if (*s.shipAddress) {
        set(F::ShipAddress, s.shipAddress);
        set(F::ShipCity, s.city);
        set(F::ShipState, s.state);
        set(F::ShipZip, s.zip);
        set(F::ShipCountry, "USA");
    }
    set(F::Memo, s.memo);
    set(F::Private, s.isPrivate ? "1" : "0");
    // Type 0 counts as an adjustment, so the test is against the -1 default and not for a nonzero
    // value. Fischer, with type 1 and "10", gets the text "Catalog prices less 10%"; the rows with
    // -1 leave all five pricing fields empty.
    if (s.adjustType >= 0) {
        set(F::PricingText, "Catalog prices less " + QByteArray(s.percent) + '%');
        set(F::AdjustType, QByteArray::number(s.adjustType));
        set(F::AdjustPercent, s.percent);
        // "Catalog prices less" has no fixed amount, and it adjusts every column.
        set(F::AdjustFixed, "");
        set(F::AdjustColumns, "123456");
    }
    set(F::TaxRate, s.taxRate);
    return v;
}

// Stores a table as the given account's clients, in table order. It stops at the first insert that
// returns 0, and the rows stored before that are not taken back here.
bool insertAll(const ClientStore &clients, const AccountRecord &account,
               std::span<const SampleClient> samples)
{
    // An account with mainAccount 0 is its own main account, so its clients are filed under its
    // companyId.
    const int main = account.mainAccount != 0 ? account.mainAccount : account.companyId;
    for (const SampleClient &s : samples) {
        // The leading 0 is only a placeholder: insert() does not bind clientId, and the new row
        // gets its id from the database.
        if (clients.insert({ 0, account.companyId, main, account.loginId, values(s) }) == 0)
            return false;
    }
    return true;
}

} // namespace

// Needs the accounts to be in the store already. When demo or demoalert is missing there is
// nothing to fill, which counts as success; false means that an insert failed.
bool ClientSampler::populate(DirStore &store, SampleRun &run)
{
    const ClientStore clients(store);
    const auto demo = store.accountByLogin(QStringLiteral("demo"));
    const auto alert = store.accountByLogin(QStringLiteral("demoalert"));
    if (!demo || !alert)
        return true;
    if (!insertAll(clients, *demo, kDemoBook) || !insertAll(clients, *alert, kSharedBook))
        return false;
    // Twenty generated clients per step of scale above 1: --scale 100 gives demo about 2,000.
    const int extra = run.scale > 1 ? run.scale * 20 : 0;
    // Starts at 1 so that the names read "Client 1, Sample" onward. The template index wraps: i =
    // 1 copies Chen, i = 12 copies Baker again.
    for (int i = 1; i <= extra; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Only the three names are replaced. Address, phone, e-mail, memo and pricing stay those
        // of the template, so clients 4, 16, 28 and so on carry Fischer's price adjustment.
        QList<QByteArray> v = values(kDemoBook[i % kDemoClients]);
        v[F::ValueIndex(F::FileAs)] = "Client " + n + ", Sample";
        v[F::ValueIndex(F::Name)] = "Sample Client " + n;
        v[F::ValueIndex(F::Company)] = "Sample Company " + n;
        if (clients.insert({ 0, demo->companyId, demo->mainAccount, demo->loginId, v }) == 0)
            return false;
    }
    return true;
}
