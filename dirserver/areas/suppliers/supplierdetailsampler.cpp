// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/supplierdetailsampler.h"

#include "dirserver/areas/suppliers/fixedsupplierdetails.h"
#include "dirserver/areas/suppliers/supplierdetailstore.h"
#include "dirserver/areas/suppliers/suppliersampler.h"
#include "dirserver/sampledata/samplerun.h"
#include "dirserver/sampledata/samplewords.h"

#include "common/protocol/supplierrecordfields.h"

#include <QStringList>

using namespace SampleWords;

namespace {

namespace F = SupplierField;
namespace P = SupplierPolicyField;

// Fills the store with sample details for a list of suppliers: profiles, policies, representatives
// and the notes two accounts keep. populate runs one pass for each of these and stops at the first
// failed insert. A pass takes its own random stream from the run's seed and a section, so draws
// added to one pass do not disturb another. Suppliers with fixed details get those, and the rest
// are generated from their SupplierRow. Within a pass the order of draws decides the data: adding,
// removing or moving one changes what comes after it for the same seed.
const char *const kNotes[] = {
    "Family owned for three generations.",
    "Closed the week between Christmas and New Year.",
    "Samples ship the same day when ordered before noon.",
    "New catalog expected this fall.",
};
const char *const kRemarks[] = {
    "Sells to distributors with $10,000 or more a year.",
    "New distributors need two trade references.",
    "Sells only through its regional franchises.",
};
const char *const kArtFormats[] = {
    "Adobe Illustrator (AI, EPS), fonts outlined",
    "PDF, vector",
    "JPEG or TIFF at 300 dpi",
    "CorelDRAW (CDR)",
    "PNG with transparent background",
};
// 300 stands twice, which doubles its weight in an even draw.
const int kDpis[] = { 0, 150, 300, 300, 600 };
const char *const kCreditCards[] = {
    "Visa, MasterCard",
    "Visa, MasterCard, American Express",
    "Visa, MasterCard, Discover, American Express",
};
const char *const kOpening[] = { "7:00 AM", "7:30 AM", "8:00 AM", "8:30 AM", "9:00 AM" };
const char *const kClosing[] = { "4:30 PM", "5:00 PM", "5:30 PM", "6:00 PM" };
const char *const kAnnualSales[]
    = { "Under $1 Million", "$1-5 Million", "$5-10 Million", "$10-25 Million", "Over $25 Million" };
const char *const kEmployees[] = { "1-9", "10-19", "20-49", "50-99", "100-249", "250 or more" };
// Shared by ElectronicArt, SampleCharge and CatalogCharge. "1" is listed twice to come up more
// often, and the empty entry leaves the field without a value.
const char *const kTriStates[] = { "1", "1", "-1", "0", "", "2" };
const char *const kCatalogCharges[] = { "5.00", "10", "7.5" };
const char *const kOrderNotes[] = {
    "Include the imprint colour with every order.",
    "Orders after 2 PM count as the next day's.",
    "Please send art with the purchase order.",
};
// Two of the five entries are empty, so many suppliers state no market.
const char *const kMarkets[] = { "", "", "USA", "USA and Canada", "North America" };
const char *const kFewRatings[] = {
    "Not enough distributors have rated this supplier yet.",
    "Ratings will be shown once two distributors have reported.",
};
const char *const kTrends[] = { "U", "D", "N", "" };
const char *const kPlatforms[] = { "PC and Mac", "PC", "Mac", "" };
const char *const kSoftware[]
    = { "Adobe Illustrator CC", "Adobe Photoshop CC", "CorelDRAW 2024", "Affinity Designer" };
// These are texts with none, one or two decimals and are stored just as written, so whoever shows
// them has to cope with "12.5" as well as "35.00".
const char *const kChargeAmounts[] = { "25", "35.00", "45", "12.5", "60", "1234.5" };
const char *const kChargeCodes[] = { "A", "C", "E", "G", "V" };
const char *const kRepKinds[]
    = { "Rep Group", "Sales Associates", "Marketing Reps", "Agency", "Sales Partners" };

// The time zone of a mail state or province.
QString timeZoneOf(const QString &state)
{
    // Built on the first call and reused after that.
    static const QHash<QString, QString> zones = {
        { QStringLiteral("IL"), QStringLiteral("Central") },
        { QStringLiteral("TX"), QStringLiteral("Central") },
        { QStringLiteral("CO"), QStringLiteral("Mountain") },
        { QStringLiteral("AZ"), QStringLiteral("Mountain") },
        { QStringLiteral("WA"), QStringLiteral("Pacific") },
        { QStringLiteral("BC"), QStringLiteral("Pacific") },
    };
    // A state not listed above, an empty one included, counts as Eastern. A new sample place in
    // another zone needs an entry in the table.
    return zones.value(state, QStringLiteral("Eastern"));
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// True with a chance of 1 in n, as bounded(n) gives 0 to n - 1. Each call uses up a draw, so even
// a test whose result is ignored shifts the later ones.
bool oneIn(QRandomGenerator &rng, quint32 n)
{
    return rng.bounded(n) == 0;
}

QString personName(QRandomGenerator &rng)
{
    // First and last name are drawn in separate statements because the operands of + have no fixed
    // order of evaluation. Drawn inside the expression, the two could swap between compilers and
    // give other names for the same seed.
    const QLatin1String first(pick(rng, kFirstNames));
    const QLatin1String last(pick(rng, kLastNames));
    return first + u' ' + last;
}

// "alice.chen@summit-promotions.example.com"
QString emailOf(const QString &name, const QString &domain)
{
    return name.toLower().replace(u' ', u'.') + u'@' + domain;
}

// Lines of pool, count of them, distinct, joined by line breaks.
QString lines(QRandomGenerator &rng, const auto &pool, int count)
{
    QStringList picked;
    for (const char *line : pickDistinct(rng, pool, count))
        picked.append(QLatin1String(line));
    return picked.join(u'\n');
}

// A contact of the supplier: name (unless the row holds it), e-mail, telephone, extension.
// Some have no telephone of their own (the window then shows the supplier's).
void setContact(QRandomGenerator &rng, QHash<int, QString> &f, int nameField, int emailField,
                const QString &name, const QString &domain, const QByteArray &areaCode)
{
    // Returns before any draw, so a contact without a name also takes nothing from the stream.
    if (name.isEmpty())
        return;
    // A nameField of -1 means the name already stands in the supplier's row and is not stored
    // again.
    if (nameField >= 0)
        f[nameField] = name;
    // The telephone goes to emailField + 1 and the extension to emailField + 2. The three field
    // numbers must therefore stay consecutive for every contact passed in.
    f[emailField] = emailOf(name, domain);
    if (rng.bounded(2) == 0)
        f[emailField + 1] = phoneNumber(rng, areaCode.constData());
    // Extensions run from 100 to 499. They are drawn apart from the telephone, so a contact can
    // have an extension without a number of its own.
    if (rng.bounded(2) == 0)
        f[emailField + 2] = QString::number(100 + rng.bounded(400));
}

// Collects the profile as a map from field number to text. A field left out of the map is one the
// supplier does not state.
SupplierProfile generatedProfile(QRandomGenerator &rng, const SupplierRow &s)
{
    QHash<int, QString> f;
    const QString domain = domainOf(s.companyName);
    // The area code of the supplier's own number, "(312) ...".
    const QByteArray areaCode = s.phone.mid(1, 3).toLatin1();
    // About one supplier in four ships from another street, numbered 100 to 9999, in the same town
    // as its mail address. The others get no shipping fields.
    if (oneIn(rng, 4)) {
        f[F::ShipStreet]
            = QString::number(100 + rng.bounded(9900)) + u' ' + QLatin1String(pick(rng, kStreets));
        f[F::ShipCity] = s.mailCity;
        f[F::ShipState] = s.mailState;
        f[F::ShipZip] = s.mailZip;
        f[F::ShipCountry] = s.mailCountry;
    }
    // Shown only when the catalogs hold no current one.
    if (oneIn(rng, 3))
        f[F::CatalogYear] = QString::number(1988 + rng.bounded(7));
    f[F::NoProducts] = flag(false);
    if (oneIn(rng, 5))
        f[F::DirectoryNote] = QLatin1String(pick(rng, kNotes));
    // One draw of 0 to 9 settles the policy: 0 gives "F", 1 and 2 give "R", and 3 to 9 leave it
    // empty, so about seven suppliers in ten have none.
    const quint32 policy = rng.bounded(10);
    f[F::SalesPolicy] = policy == 0 ? QStringLiteral("F")
        : policy < 3                ? QStringLiteral("R")
                                    : QString();
    // Uses the same limit as above, so a remark appears just with "F" or "R". Both limits have to
    // move together.
    if (policy < 3)
        f[F::SalesPolicyRemark] = QLatin1String(pick(rng, kRemarks));
    f[F::ElectronicArt] = QLatin1String(pick(rng, kTriStates));
    f[F::ArtMinDpi] = QString::number(pick(rng, kDpis)); // 0: not stated
    f[F::ArtFormats] = lines(rng, kArtFormats, 1 + int(rng.bounded(3)));
    f[F::CreditCards] = QLatin1String(pick(rng, kCreditCards));
    f[F::CanBeRated] = flag(!oneIn(rng, 20));
    f[F::AcceptsRequests] = flag(!oneIn(rng, 4));

    // The owner and the main contact are named in the row; the others here, some not at all.
    const auto someone
        = [&rng](quint32 noneIn) { return rng.bounded(noneIn) != 0 ? personName(rng) : QString(); };
    // The argument is the chance of no name: someone(3) leaves a third of the suppliers without an
    // art contact, someone(2) half without a service manager.
    const QString artContact = someone(3);
    setContact(rng, f, F::ArtContact, F::ArtContactEmail, artContact, domain, areaCode);
    // An empty owner in the row yields no e-mail, telephone or extension either.
    setContact(rng, f, -1, F::OwnerEmail, s.owner, domain, areaCode);
    setContact(rng, f, -1, F::ContactEmail, s.contact, domain, areaCode);
    const QString salesManager = someone(3);
    setContact(rng, f, F::SalesManager, F::SalesManagerEmail, salesManager, domain, areaCode);
    const QString serviceManager = someone(2);
    setContact(rng, f, F::ServiceManager, F::ServiceManagerEmail, serviceManager, domain, areaCode);
    // The odds are the reverse of someone(3): here just one supplier in three has a name.
    const QString creditManager = oneIn(rng, 3) ? personName(rng) : QString();
    setContact(rng, f, F::CreditManager, F::CreditManagerEmail, creditManager, domain, areaCode);

    // Opening time, closing time and zone are set together or not at all, so hours never appear
    // without their zone.
    if (!oneIn(rng, 5)) {
        f[F::OpensAt] = QLatin1String(pick(rng, kOpening));
        f[F::ClosesAt] = QLatin1String(pick(rng, kClosing));
        f[F::TimeZone] = timeZoneOf(s.mailState);
    }
    // Nine in ten state a year, from 1950 to 2020.
    if (!oneIn(rng, 10))
        f[F::YearEstablished] = QString::number(1950 + rng.bounded(71));
    f[F::AnnualSales] = QLatin1String(pick(rng, kAnnualSales));
    f[F::Employees] = QLatin1String(pick(rng, kEmployees));
    f[F::SubscribingMember] = flag(oneIn(rng, 3));
    f[F::SampleCharge] = QLatin1String(pick(rng, kTriStates));
    f[F::CatalogCharge] = QLatin1String(pick(rng, kTriStates));
    // The amount is drawn for every supplier, used or not. The toss after && happens just when the
    // charge field is "1", and half of those suppliers then state an amount.
    const QString catalogCharge = QLatin1String(pick(rng, kCatalogCharges));
    if (f[F::CatalogCharge] == QLatin1String("1") && oneIn(rng, 2))
        f[F::CatalogChargeAmount] = catalogCharge;
    if (oneIn(rng, 4))
        f[F::OrderNotes] = lines(rng, kOrderNotes, 1 + int(rng.bounded(2)));
    f[F::GeographicMarket] = QLatin1String(pick(rng, kMarkets));
    f[F::BeingUpdated] = flag(oneIn(rng, 15));
    f[F::TalkNow] = flag(oneIn(rng, 5));
    // Fewer than two overall reports means there is no trend to show. Such a supplier gets the
    // explaining text half of the time; one with two or more gets a trend, which may be empty. The
    // two fields therefore never appear together. Text and trend are both drawn ahead of the
    // tests, whichever is used.
    const bool fewReports = s.ratings[SupplierRow::Overall].count < 2;
    const QString fewRatings = QLatin1String(pick(rng, kFewRatings));
    const QString trend = QLatin1String(pick(rng, kTrends));
    if (fewReports && oneIn(rng, 2))
        f[F::FewRatingsText] = fewRatings;
    if (!fewReports)
        f[F::RatingTrend] = trend;
    if (rng.bounded(4) != 0)
        f[F::SalesEmail] = QStringLiteral("sales@") + domain;
    if (oneIn(rng, 2))
        f[F::OrdersEmail] = QStringLiteral("orders@") + domain;
    if (oneIn(rng, 2))
        f[F::ServiceEmail] = QStringLiteral("service@") + domain;
    f[F::SmartCompliant] = flag(oneIn(rng, 3));
    f[F::PmsMatching] = flag(rng.bounded(3) != 0);
    f[F::ArtPlatforms] = QLatin1String(pick(rng, kPlatforms));
    // None to three programs; with none the field is an empty text.
    f[F::ArtSoftware] = lines(rng, kSoftware, int(rng.bounded(4)));
    // Each field listed is an amount whose price code sits in the next field number, so a charge
    // can be added here just if the number after it is its code.
    for (const int charge : { F::PmsCharge, F::CopyChangeCharge, F::ArtChargeHour, F::ArtChargeJob,
                              F::ProofCharge, F::SpecSampleCharge }) {
        // A third of the charges are left out, amount and code together, so an amount never stands
        // without its code.
        if (rng.bounded(3) == 0)
            continue;
        f[charge] = QLatin1String(pick(rng, kChargeAmounts));
        f[charge + 1] = QLatin1String(pick(rng, kChargeCodes));
    }
    return { s.supplierId, f };
}

const char *const kCancellations[] = {
    "Orders cancelled after proof approval are billed for work done.",
    "No cancellations once production has started.",
};
const char *const kWarranties[] = { "Lifetime against defects.", "One year.", "None" };
const char *const kReturns[]
    = { "Within 30 days with a return authorization.", "Not accepted on imprinted goods." };
const char *const kTerms[] = { "Net 30 with approved credit.", "Net 15", "Credit card or prepaid" };
const char *const kOther[]
    = { "Blind drop shipping at no charge.", "Split shipments $15.00 (G) each.", "" };

SupplierPolicies generatedPolicies(QRandomGenerator &rng, const SupplierRow &s)
{
    QHash<int, QString> f;
    // Template for whole-dollar charges; arg fills in the number, so 40 gives "$40.00 (G)".
    const QString charge = QStringLiteral("$%1.00 (G)");
    f[P::ArtInformation] = lines(rng, kArtFormats, 2);
    // Two formats, whatever number the profile lists; the two are drawn from different streams and
    // need not agree.
    f[P::CopyChanges] = charge.arg(10 + 5 * rng.bounded(4)) + QStringLiteral(" per change");
    // Steps of five from 10 to 25: a draw of 3 gives 10 + 5 * 3, "$25.00 (G) per change".
    f[P::Cancellations] = QLatin1String(pick(rng, kCancellations));
    f[P::OrderChanges] = QStringLiteral("Accepted until production starts.");
    f[P::CoOp] = oneIn(rng, 3) ? QStringLiteral("Co-op funds on request.") : QStringLiteral("None");
    f[P::LessThanMinimum] = oneIn(rng, 2)
        ? QStringLiteral("Half the minimum at a ") + charge.arg(40) + QStringLiteral(" charge.")
        : QStringLiteral("Not accepted");
    f[P::Proofs] = QStringLiteral("Free e-mail proof; paper proof ") + charge.arg(10) + u'.';
    QStringList methods;
    // One to three methods, none twice.
    for (const char *method : pickDistinct(rng, kDecorationMethods, 1 + int(rng.bounded(3))))
        methods.append(QLatin1String(method));
    f[P::ImprintMethods] = methods.join(QStringLiteral(", "));
    QStringList colours;
    // Three to five colours, none twice.
    for (const char *colour : pickDistinct(rng, kColors, 3 + int(rng.bounded(3))))
        colours.append(QLatin1String(colour));
    f[P::ImprintColours] = QStringLiteral("Standard: ") + colours.join(QStringLiteral(", "))
        + QStringLiteral("\nPMS match ") + charge.arg(35);
    // The number is the cents, 15 to 30, put in without padding. It has to keep two digits: a 5
    // would read "$0.5".
    f[P::AdditionalImprints] = QStringLiteral("$0.%1 (G) per piece").arg(15 + 5 * rng.bounded(4));
    // Gives 5 or 10. The second % has no digit after it, so arg leaves it as the percent sign.
    f[P::Overruns] = QStringLiteral("Up to %1% over or under.").arg(5 * (1 + rng.bounded(2)));
    f[P::Shipping] = QStringLiteral("F.O.B. ") + s.mailCity + QStringLiteral(", ") + s.mailState;
    f[P::Warranties] = QLatin1String(pick(rng, kWarranties));
    f[P::Returns] = QLatin1String(pick(rng, kReturns));
    f[P::PaymentTerms] = QLatin1String(pick(rng, kTerms));
    f[P::Other] = QLatin1String(pick(rng, kOther));
    return { s.supplierId, f };
}

RepresentativeRow generatedRep(QRandomGenerator &rng, int repId)
{
    RepresentativeRow r;
    r.repId = repId;
    const QLatin1String first(pick(rng, kNameFirst));
    const QLatin1String kind(pick(rng, kRepKinds));
    r.company = first + u' ' + kind;
    r.contact = personName(rng);
    // Town, state, zip and area code come from one place, so address, telephone and fax agree with
    // each other.
    const Place &place = pick(rng, kPlaces);
    r.street = QString::number(10 + rng.bounded(990)) + u' ' + QLatin1String(pick(rng, kStreets));
    r.city = QLatin1String(place.city);
    r.state = QLatin1String(place.state);
    r.zip = QLatin1String(place.zip);
    r.country = QStringLiteral("US");
    r.phone = phoneNumber(rng, place.areaCode);
    if (oneIn(rng, 2))
        r.fax = phoneNumber(rng, place.areaCode);
    // The e-mail and web addresses share a domain made from the agency's name.
    const QString domain = domainOf(r.company);
    r.email = emailOf(r.contact, domain);
    // Of the six outcomes, 0 means no web address, 1 an http one and 2 to 5 an https one.
    const quint32 web = rng.bounded(6);
    if (web != 0)
        r.web
            = (web == 1 ? QStringLiteral("http://www.") : QStringLiteral("https://www.")) + domain;
    // The territory is the states of two to four places, drawn without regard to where the agency
    // itself sits.
    QStringList states;
    for (const Place &p : pickDistinct(rng, kPlaces, 2 + int(rng.bounded(3))))
        states.append(QLatin1String(p.state));
    r.territory = states.join(QStringLiteral(", "));
    return r;
}

// Having a fixed profile is what makes a supplier fixed in all the passes. Fixed policies,
// representatives or account notes without a profile would not keep generated ones away.
bool isFixed(int supplierId)
{
    return FixedSupplierDetails::profile(supplierId).has_value();
}

} // namespace

// No transaction is opened here, so after a failure the rows already written stay unless the
// caller undoes them.
bool SupplierDetailSampler::populate(DirStore &store, const SampleRun &run,
                                     const QList<SupplierRow> &suppliers)
{
    return addProfiles(store, run, suppliers) && addPolicies(store, run, suppliers)
        && addRepresentatives(store, run, suppliers) && addOwnInfo(store, run, suppliers);
}

bool SupplierDetailSampler::addProfiles(DirStore &store, const SampleRun &run,
                                        const QList<SupplierRow> &suppliers)
{
    const SupplierDetailStore details(store);
    QRandomGenerator rng = stream(run.seed, Section::SupplierProfiles);
    for (const SupplierRow &s : suppliers) {
        // Every supplier draws, the fixed ones too, so a change to those leaves the others be.
        const SupplierProfile drawn = generatedProfile(rng, s);
        const SupplierProfile profile = FixedSupplierDetails::profile(s.supplierId).value_or(drawn);
        if (!details.insertProfile(profile))
            return false;
    }
    return true;
}

bool SupplierDetailSampler::addPolicies(DirStore &store, const SampleRun &run,
                                        const QList<SupplierRow> &suppliers)
{
    const SupplierDetailStore details(store);
    QRandomGenerator rng = stream(run.seed, Section::SupplierPolicies);
    for (const SupplierRow &s : suppliers) {
        std::optional<SupplierPolicies> policies = FixedSupplierDetails::policies(s.supplierId);
        // Fixed suppliers take no draws in this pass, so making another one fixed also changes the
        // generated policies of those after it.
        if (!isFixed(s.supplierId))
            policies = generatedPolicies(rng, s);
        // A fixed supplier without policies of its own gets no row, which is not an error.
        if (policies && !details.insertPolicies(*policies))
            return false;
    }
    return true;
}

// Agencies are stored before the links that name them, first the fixed ones and then the generated
// ones.
bool SupplierDetailSampler::addRepresentatives(DirStore &store, const SampleRun &run,
                                               const QList<SupplierRow> &suppliers)
{
    const SupplierDetailStore details(store);
    for (const RepresentativeRow &rep : FixedSupplierDetails::representatives()) {
        if (!details.insertRepresentative(rep))
            return false;
    }
    int position = 0;
    int previous = 0;
    for (const auto &[supplierId, repId] : FixedSupplierDetails::supplierRepresentatives()) {
        // Numbers a supplier's agencies from 0. Pairs for suppliers 7, 7, 9 get positions 0, 1, 0.
        // This needs the pairs of one supplier to stand next to each other and no supplier id 0,
        // the starting value of previous.
        position = supplierId == previous ? position + 1 : 0;
        previous = supplierId;
        if (!details.insertSupplierRepresentative(supplierId, position, repId))
            return false;
    }
    QRandomGenerator rng = stream(run.seed, Section::Representatives);
    // Generated agencies take the ids from kFirstGeneratedRep up to kFirstGeneratedRep + pool - 1.
    // The pool must hold at least three, or the search for three different ones below could not
    // end.
    const int pool = kRepsPerScale * run.scale;
    for (int n = 0; n < pool; ++n) {
        if (!details.insertRepresentative(generatedRep(rng, kFirstGeneratedRep + n)))
            return false;
    }
    for (const SupplierRow &s : suppliers) {
        // For a fixed supplier the test ends before oneIn, so it uses no draw. About one in
        // kRepresentedEvery of the others gets agencies.
        if (isFixed(s.supplierId) || !oneIn(rng, kRepresentedEvery))
            continue;
        // One to three agencies, each once.
        QList<int> reps;
        const int count = 1 + int(rng.bounded(3));
        // An agency already chosen is drawn again, so the number of draws varies with the repeats.
        while (reps.size() < count) {
            const int rep = kFirstGeneratedRep + int(rng.bounded(quint32(pool)));
            if (!reps.contains(rep))
                reps.append(rep);
        }
        // The order of drawing becomes the position, counted from 0 as for the fixed suppliers.
        for (int k = 0; k < reps.size(); ++k) {
            if (!details.insertSupplierRepresentative(s.supplierId, k, reps.at(k)))
                return false;
        }
    }
    return true;
}

bool SupplierDetailSampler::addOwnInfo(DirStore &store, const SampleRun &run,
                                       const QList<SupplierRow> &suppliers)
{
    const SupplierDetailStore details(store);
    for (const OwnSupplierInfo &info : FixedSupplierDetails::ownInfo()) {
        if (!details.insertOwnInfo(info))
            return false;
    }
    QRandomGenerator rng = stream(run.seed, Section::OwnSupplierInfo);
    // Both accounts draw from one stream, one after the other. Swapping them, or adding one in
    // front, changes the notes of those that follow.
    for (const int account : { SampleRun::kDemoAccount, SupplierSampler::kDemo9Account }) {
        for (const SupplierRow &s : suppliers) {
            // About one supplier in six gets notes from an account, chosen anew for the second
            // account.
            if (isFixed(s.supplierId) || !oneIn(rng, 6))
                continue;
            // Filled in member order: account, supplier, then six empty texts. A member added to
            // the struct ahead of these would shift them.
            OwnSupplierInfo info { account, s.supplierId, {}, {}, {}, {}, {}, {} };
            // Name, e-mail and telephone come together for two in three. The telephone is the
            // supplier's own number.
            if (rng.bounded(3) != 0) {
                info.contact = personName(rng);
                info.contactEmail = emailOf(info.contact, domainOf(s.companyName));
                info.contactPhone = s.phone;
            }
            if (oneIn(rng, 2))
                info.note = QLatin1String(pick(rng, kNotes));
            // Catalog years run from 2023 to 2026.
            if (oneIn(rng, 2))
                info.catalogOnHand = QString::number(2023 + rng.bounded(4));
            // Numbers run from C-10000 to C-99999, always five digits.
            if (oneIn(rng, 2))
                info.customerNumber = QStringLiteral("C-%1").arg(10000 + rng.bounded(90000));
            // The row is stored even if all the parts were skipped, which happens for 1/3 * 1/2 *
            // 1/2 * 1/2, or one in 24.
            if (!details.insertOwnInfo(info))
                return false;
        }
    }
    return true;
}
