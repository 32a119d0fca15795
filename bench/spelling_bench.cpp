// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The spelling checker with the system's en_US dictionary, each beside hunspell's own check of
// the same words in a loop (the words already split and in the dictionary's encoding): the
// texts of a 200-item presentation with no misspelling, as a spelling run checks them field by
// field, and one text of 20,000 words with a few misspellings, as the underlining scans it. A
// fresh checker each time, so no answer is remembered from the run before.
#include "bench/ratioreporter.h"
#include "platform/spelling/hunspelldictionary.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <hunspell/hunspell.hxx>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// One Fixture loads the dictionary for both sides, makes the texts from a fixed seed and splits
// them into words ahead of time. The benchmarks come in pairs: a SpellChecker takes whole texts,
// while hunspell's loop takes the words already split from those same texts. The Fixture also
// checks that the presentation's texts have no problems before it reports itself ready. main sets
// each pair's times against each other.
constexpr int kItems = 200;
// 200 items of 9 fields make 1,800 texts; the Fixture adds 6 longer ones, 1,806 in all.
constexpr int kFieldsPerItem = 9; // name, description, charges, colours, imprint...
constexpr int kLongTextWords = 20000;

// "extra" and "available" are listed twice, so they are picked twice as often, and different
// indexes can mean the same word.
const char *const kVocabulary[] = {
    "the", "price", "includes", "one", "color", "imprint", "on", "front", "side", "of", "each",
    "item", "setup", "charge", "per", "order", "additional", "colors", "are", "available", "at",
    "extra", "cost", "please", "allow", "weeks", "for", "production", "after", "proof",
    "approval", "shipping", "is", "not", "included", "made", "from", "durable", "cotton",
    "polyester", "blend", "with", "embroidered", "logo", "in", "your", "choice", "thread",
    "packed", "individually", "bags", "cartons", "hundred", "pieces", "carton", "weight",
    "pounds", "matching", "cap", "adjustable", "strap", "brass", "buckle", "mug", "ceramic",
    "dishwasher", "safe", "pen", "blue", "ink", "retractable", "clip", "bag", "tote", "canvas",
    "handles", "large", "pocket", "zipper", "closure", "notebook", "pages", "lined", "paper",
    "cover", "leather", "laser", "engraved", "stainless", "steel", "bottle",
    "bamboo", "lid", "keeps", "drinks", "cold", "hot", "hours", "sizes", "small", "medium",
    "extra", "available", "upon", "request", "minimum", "quantity", "samples", "sent", "free",
    "charges", "apply", "rush", "service", "we", "thank", "you", "business", "look", "forward",
    "working", "together", "this", "season", "new", "line", "products", "best", "sellers",
    "customers", "love", "quality", "gift", "event", "trade", "show", "promotion", "company",
    "employees", "clients", "brand", "message", "design", "full", "artwork", "vector", "file",
    "format", "proofs", "within", "days", "delivery", "date", "guaranteed", "when", "ordered",
};

// Text of `words` words from the vocabulary, in sentences, never one word twice in a row; every
// `misspeltEvery`-th word (0: none) changed into a misspelling.
QString MakeText(QRandomGenerator &random, int words, int misspeltEvery)
{
    constexpr int vocabulary = int(std::size(kVocabulary));
    QString text;
    int previous = -1;
    bool sentenceStart = true;
    for (int i = 0; i < words; ++i) {
        int pick = random.bounded(vocabulary);
        // Comparing indexes is not enough, because two entries of the vocabulary can hold the same
        // word. For the first word previous is -1, and the i > 0 test keeps that from being used
        // as an index.
        while (pick == previous || (i > 0 && !std::strcmp(kVocabulary[pick], kVocabulary[previous])))
            pick = random.bounded(vocabulary);
        previous = pick;
        QString word = QString::fromLatin1(kVocabulary[pick]);
        // With 100, the words at 99, 199 and so on up to 19,999 are changed, which is 200 of
        // 20,000. Zero is tested first, so there is no division by zero.
        if (misspeltEvery && i % misspeltEvery == misspeltEvery - 1)
            word += QStringLiteral("xq");
        // Only the case changes, and the repeat check above has already run on the plain word, so
        // "the. The" cannot occur either.
        if (sentenceStart)
            word[0] = word[0].toUpper();
        text += word;
        // Each word ends its sentence with a chance of 1 in 12, so sentences average about 12
        // words.
        sentenceStart = random.bounded(12) == 0;
        // A third of the sentences end in a price, which gives the checker text without letters to
        // pass over.
        if (sentenceStart)
            text += random.bounded(3) == 0 ? QStringLiteral(" $12.50. ") : QStringLiteral(". ");
        else
            text += random.bounded(10) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
    }
    return text;
}

// The words of the texts, split as hunspell's callers split them, in the dictionary's UTF-8.
std::vector<std::string> WordsOf(const QStringList &texts)
{
    // A word starts with a letter and goes on through letters and apostrophes; all else separates.
    // "Order, $12.50. The" gives "Order" and "The", so prices never reach hunspell's loop. Static,
    // so the pattern is set up once.
    static const QRegularExpression word(QStringLiteral("[[:alpha:]][[:alpha:]']*"));
    std::vector<std::string> words;
    for (const QString &text : texts)
        for (const QRegularExpressionMatch &m : word.globalMatch(text))
            words.push_back(m.captured().toStdString());
    return words;
}

struct Fixture
{
    bool ready = false;
    QString failure;
    std::shared_ptr<spelling::HunspellDictionary> dictionary;
    std::unique_ptr<Hunspell> hunspell;
    QStringList fields; // the presentation's texts
    std::vector<std::string> fieldWords;
    QString longText;
    std::vector<std::string> longTextWords;

    // Leaves ready false and failure set when the dictionary does not open or the generated texts
    // contain unknown words.
    Fixture()
    {
        dictionary = spelling::HunspellDictionary::openInstalled(QStringLiteral("en_US"), &failure);
        hunspell = std::make_unique<Hunspell>("/usr/share/hunspell/en_US.aff",
                                              "/usr/share/hunspell/en_US.dic");
        if (!dictionary)
            return;
        // The fixed seed gives the same texts on each run. The draws come in sequence, so one more
        // or one fewer changes all the text after it.
        QRandomGenerator random(4206);
        // The first field of an item is a short name of 4 words; the other eight have 12 to 51
        // words.
        for (int item = 0; item < kItems; ++item)
            for (int field = 0; field < kFieldsPerItem; ++field)
                fields << MakeText(random, field == 0 ? 4 : 12 + random.bounded(40), 0);
        for (int page = 0; page < 6; ++page) // introduction, closing, headers, footers, notes
            fields << MakeText(random, 80, 0);
        // Split here, outside the timing, so hunspell's loops measure nothing but the lookups.
        fieldWords = WordsOf(fields);
        longText = MakeText(random, kLongTextWords, 100);
        longTextWords = WordsOf({ longText });
        // Only the presentation's fields are checked, since longText has misspellings on purpose.
        // This checker is local, so nothing it remembers reaches the benchmarks.
        const spelling::SpellChecker checker(dictionary);
        QStringList wrong;
        for (const QString &text : fields)
            for (const spelling::SpellingProblem &p : checker.problems(text))
                wrong << text.mid(p.start, p.length);
        // An unknown word would make the presentation something other than the clean text it is
        // measured as, so the setup stops and names each such word once.
        if (!wrong.isEmpty()) {
            wrong.removeDuplicates();
            failure = QStringLiteral("words of the presentation's texts are not in the dictionary: ")
                    + wrong.join(u", ");
            return;
        }
        // Set last, after every check has passed.
        ready = true;
    }
};

// The four benchmarks all get their Fixture through this pointer, and each returns before its loop
// when SharedFixture gives null.
std::unique_ptr<Fixture> g_fixture;

void CheckPresentation(benchmark::State &state)
{
    Fixture *f = SharedFixture(g_fixture, state);
    if (!f)
        return;
    for (auto _ : state) {
        // Making the checker is part of the time. One checker serves all the texts of an
        // iteration, and the next iteration starts with a new one.
        const spelling::SpellChecker checker(f->dictionary);
        int problems = 0;
        for (const QString &text : f->fields)
            problems += int(checker.problems(text).size());
        // Using the sum keeps the compiler from dropping the checks.
        benchmark::DoNotOptimize(problems);
    }
}

void HunspellPresentationWords(benchmark::State &state)
{
    Fixture *f = SharedFixture(g_fixture, state);
    if (!f)
        return;
    for (auto _ : state) {
        int wrong = 0;
        // spell returns true for a known word, so wrong counts the unknown ones.
        for (const std::string &word : f->fieldWords)
            wrong += f->hunspell->spell(word) ? 0 : 1;
        benchmark::DoNotOptimize(wrong);
    }
}

void ScanLongText(benchmark::State &state)
{
    Fixture *f = SharedFixture(g_fixture, state);
    if (!f)
        return;
    for (auto _ : state) {
        const spelling::SpellChecker checker(f->dictionary);
        // The whole text goes in as one call, so finding the words in it is timed along with
        // looking them up.
        benchmark::DoNotOptimize(checker.problems(f->longText).size());
    }
}

void HunspellLongTextWords(benchmark::State &state)
{
    Fixture *f = SharedFixture(g_fixture, state);
    if (!f)
        return;
    for (auto _ : state) {
        int wrong = 0;
        for (const std::string &word : f->longTextWords)
            wrong += f->hunspell->spell(word) ? 0 : 1;
        benchmark::DoNotOptimize(wrong);
    }
}

// The "/real_time" that UseRealTime adds to each name is part of the names main passes to
// addRatio.
BENCHMARK(CheckPresentation)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(HunspellPresentationWords)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ScanLongText)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(HunspellLongTextWords)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // Our side also splits the text into words, while hunspell's side gets them ready-made; the
    // limit of 1.5 covers that extra work too.
    reporter.addRatio("CheckPresentation/real_time", "HunspellPresentationWords/real_time",
                      "spell check, 200-item presentation: ours / hunspell's loop", "<=1.5");
    reporter.addRatio("ScanLongText/real_time", "HunspellLongTextWords/real_time",
                      "underlining a 20,000-word text: ours / hunspell's loop", "<=1.5");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    benchmark::Shutdown();
    return 0;
}
