// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/criterialine.h"

#include "client/base/tabfields.h"
#include "client/base/texthelpers.h"
#include "client/base/win1252validator.h"
#include "client/search/criteria/searchformstate.h"
#include "common/win1252codec.h"

#include <array>

namespace {

// Which option each of fields 29 to 47 carries: an item of the option list, or -1 for
// UseMyRatingsOnly. Item 15 came later and sits in field 51.
constexpr int kFirstOptionField = 29;
// Entry i belongs to field 29 + i: entry 2 puts item 14 in field 31, and entry 7 puts
// UseMyRatingsOnly in field 36. Writer and reader share the table, so reordering it would make
// lines already stored set the wrong options.
constexpr std::array<int, 19> kOptionFieldItems
    = { 1, 3, 14, 5, 0, 18, 6, -1, 9, 4, 7, 10, 11, 2, 8, 17, 16, 12, 13 };
constexpr int kMinorityOwnedField = 51;
constexpr int kMinorityOwnedItem = 15;

// Fields 15 to 21 of older lines: one supplier each, by these lookup types.
constexpr int kFirstSupplierField = 15;
// Entry i is the type for field 15 + i, so a supplier in field 19 is looked up with type 3. The
// writer leaves these fields empty and uses the list field instead.
constexpr std::array<int, 7> kSupplierFieldTypes = { 0, 4, 5, 6, 3, 1, 2 };

// Holds all suppliers in one field, separated by pipes.
constexpr int kSupplierListField = 52;

// Builds the line front to back. Each call adds one field and its closing tab, so a field's number
// is simply the count of calls before it, and the line ends with a tab.
class LineWriter
{
public:
    void text(const QString &value)
    {
        // A tab left in the text would push every later field one place on, and a line break would
        // split the line.
        QString kept = LineBreaksToSpaces(RemoveTabs(value));
        // The form's fields hold nothing else; a text from elsewhere loses what the line
        // cannot carry rather than gaining a '?', which would search for another word.
        Win1252Validator::takeUncarried(kept);
        m_line += Win1252Codec::fromUnicode(kept);
        m_line += '\t';
    }
    void number(int value)
    {
        m_line += QByteArray::number(value);
        m_line += '\t';
    }
    void flag(bool value) { number(value ? 1 : 0); }
    void empty() { m_line += '\t'; }
    // Moves the buffer out, so it is called once, after the last field.
    QByteArray take() { return std::move(m_line); }

private:
    QByteArray m_line;
};

// Reads fields by number, counted from 0. It holds only a view, so the bytes of the line must
// outlive the reader.
class LineReader
{
public:
    explicit LineReader(QByteArrayView line)
        : m_line(line)
    { }
    QString text(int n) const { return Win1252Codec::toUnicode(GetTabField(m_line, n)); }
    int number(int n) const { return GetTabFieldInt(m_line, n); }
    bool flag(int n) const { return GetTabFieldFlag(m_line, n); }

private:
    QByteArrayView m_line;
};

// Takes an entry of kOptionFieldItems, where a negative item stands for the one flag kept outside
// OtherOptions.
bool optionFlag(const SearchFormState &state, int item)
{
    return item < 0 ? state.UseMyRatingsOnly : state.OtherOptions[item];
}

} // namespace

// Writes 63 fields, 0 to 62, in the order ApplyCriteriaLine reads them by number. A call added,
// dropped or moved here shifts all that follow, so new fields belong at the end.
QByteArray BuildCriteriaLine(const SearchFormState &state, const QString &description)
{
    LineWriter line;
    line.text(description);
    line.number(state.CategoryNumber);
    line.text(state.EntCat);
    line.text(state.EntKey);
    line.text(state.EntItemName);
    line.text(state.EntItemNum);
    line.text(state.EntTPC);
    line.text(state.EntThm);
    line.text(state.EntClr);
    line.flag(state.AssortedColors);
    line.text(state.EntLowP);
    line.text(state.EntHiP);
    line.text(state.EntQty);
    line.flag(state.PriceTypeCat);
    line.flag(state.PriceTypeNet);
    // Seven empty fields hold the places 15 to 21; without them the region would land in field 15
    // instead of 22.
    for (std::size_t i = 0; i < kSupplierFieldTypes.size(); ++i)
        line.empty();
    line.text(state.EntRegion);
    line.flag(state.GroupAll);
    line.flag(state.GroupSel);
    line.text(state.PrefGroupSelection);
    line.text(state.EntPrdTm);
    line.flag(state.IncludeRush);
    line.number(state.EntRating);
    for (const int item : kOptionFieldItems)
        line.flag(optionFlag(state, item));
    line.text(state.EntPriceCode);
    line.text(state.EntZipCode);
    line.text(state.EntZipRadius);
    line.flag(state.OtherOptions[kMinorityOwnedItem]);
    QStringList entries;
    // A pipe inside an entry would be read back as two suppliers, so it is removed before the
    // join.
    for (const QString &entry : state.SuppListFld)
        entries.append(RemovePipes(entry));
    line.text(entries.join(u'|'));
    line.number(state.SupplierLookupType);
    line.text(state.EntDecorationMethod);
    line.text(state.EntMadeInCountry.left(2));
    line.text(state.EntCompliance);
    line.flag(state.KeyBasicMode);
    line.text(state.EntKeyAll);
    line.text(state.EntKeyAny);
    line.text(state.EntKeyPhrase);
    line.text(state.EntKeyExclude);
    // No trade show gives an empty field, but its tab is still written.
    if (state.TradeshowId != 0)
        line.number(state.TradeshowId);
    else
        line.empty();
    return line.take();
}

// Loads a line into the state by field number. Field 0, the description, is not read. The trade
// show list is needed because the line carries only the show's number.
void ApplyCriteriaLine(SearchFormState &state, QByteArrayView line,
                       const QList<TradeshowItem> &tradeshows, const AddSupplierHook &addSupplier)
{
    const LineReader field(line);
    state.CategoryNumber = field.number(1);
    state.EntCat = field.text(2);
    state.EntKey = field.text(3);
    state.EntItemName = field.text(4);
    state.EntItemNum = field.text(5);
    state.EntTPC = field.text(6);
    state.EntThm = field.text(7);
    state.EntClr = field.text(8);
    state.AssortedColors = field.flag(9);
    state.EntLowP = field.text(10);
    state.EntHiP = field.text(11);
    state.EntQty = field.text(12);
    state.PriceTypeCat = field.number(13) != 0;
    state.PriceTypeNet = field.number(14) != 0;

    // Emptied before either source is read, since both the older fields and the list field add to
    // it.
    state.SuppListFld.clear();
    for (std::size_t i = 0; i < kSupplierFieldTypes.size(); ++i) {
        const QString text = field.text(kFirstSupplierField + int(i));
        // Without the hook, suppliers in the older fields are passed over.
        if (!text.isEmpty() && addSupplier)
            addSupplier(state, kSupplierFieldTypes[i], text);
    }

    state.EntRegion = field.text(22);
    state.GroupAll = field.flag(23);
    state.GroupSel = field.flag(24);
    state.PrefGroupSelection = field.text(25);
    state.EntPrdTm = field.text(26);
    state.IncludeRush = field.flag(27);
    const int rating = field.number(28);
    // The rating is used as an index into kRatingItems, so a number outside the list falls back to
    // 0.
    state.EntRating = rating >= 0 && rating < int(kRatingItems.size()) ? rating : 0;

    for (std::size_t i = 0; i < kOptionFieldItems.size(); ++i) {
        const bool checked = field.flag(kFirstOptionField + int(i));
        // The reverse of optionFlag: the same table sends each flag back to where it was written
        // from.
        if (kOptionFieldItems[i] < 0)
            state.UseMyRatingsOnly = checked;
        else
            state.OtherOptions[kOptionFieldItems[i]] = checked;
    }
    state.OtherOptions[kMinorityOwnedItem] = field.flag(kMinorityOwnedField);

    state.EntPriceCode = field.text(48);
    state.EntZipCode = field.text(49);
    state.EntZipRadius = field.text(50);

    // Kept as bytes until it is split; each entry is converted on its own.
    const QByteArray suppliers = GetTabField(line, kSupplierListField);
    for (int part = 0;; ++part) {
        const QByteArray entry = GetPipeField(suppliers, part);
        // There is no count to go by: the first empty part ends the list, and so does an entry
        // AddSupplierEntry turns down.
        if (entry.isEmpty() || !AddSupplierEntry(state, Win1252Codec::toUnicode(entry)))
            break;
    }

    SetSupplierLookupType(state, field.number(53));
    state.EntDecorationMethod = field.text(54);
    state.EntMadeInCountry = field.text(55);
    state.EntCompliance = field.text(56);
    SetKeyBasicMode(state, field.flag(57));
    state.EntKeyAll = field.text(58);
    state.EntKeyAny = field.text(59);
    state.EntKeyPhrase = field.text(60);
    state.EntKeyExclude = field.text(61);

    // Cleared first, so a show that is no longer in the list leaves none chosen rather than the
    // one from before.
    state.TradeshowId = 0;
    state.TradeshowName.clear();
    const int tradeshow = field.number(62);
    for (const TradeshowItem &item : tradeshows) {
        // The test for 0 keeps a line without a show from matching a list item numbered 0.
        if (tradeshow != 0 && item.number == tradeshow) {
            state.TradeshowId = item.number;
            state.TradeshowName = item.name;
            break;
        }
    }
}
