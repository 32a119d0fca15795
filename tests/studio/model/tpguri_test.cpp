// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Resource addresses: parsing and formatting, percent and base64 coding, data addresses, the
// type from a file extension, and fetching files, where only regular files of a bounded size
// are read.
#include "tests/studio/model/coremodelfixtures.h"

#include "studio/model/scene/tpguri.h"

#include "studio/model/core/tpgerror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace studio;
using studio::test::ErrorOf;

namespace {

// Takes the size explicitly because building a string from a bare pointer stops at the first zero
// byte. The size must not exceed the literal it comes with.
std::string Bytes(const char *text, size_t size)
{
    return std::string(text, size);
}

TEST(TpgUriReference, ParsesAndFormats)
{
    const struct
    {
        const char *text;
        const char *scheme;
        const char *authority;
        const char *path;
        const char *query;
        const char *fragment;
        // True in the cases with a scheme, an authority or a leading slash. The slash itself is
        // dropped from the path, so this flag is what remains of it.
        bool absolute;
        // Often differs from the text: an empty authority loses its "//", and the query is parsed
        // but not written back, so "images/a.png?size=2#top" gives "images/a.png#top".
        const char *formatted;
        // A scheme without a kind of its own, such as "c" or "mailto", counts as a plain file
        // name, and so does a missing scheme.
        TpgSchemeKind kind;
    } cases[] = {
        // What LoadFromFile writes: an empty authority, the encoded name as path.
        { "file://C%3A%5CPics%5Cmy%20logo.png", "file", "", "C%3A%5CPics%5Cmy%20logo.png", "", "",
          true, "file:C%3A%5CPics%5Cmy%20logo.png", skFile },
        { "C:\\Pics\\a.png", "c", "", "\\Pics\\a.png", "", "", true, "c:\\Pics\\a.png",
          skFileName },
        { "data:image/png;base64,QUJD", "data", "", "image/png;base64,QUJD", "", "", true,
          "data:image/png;base64,QUJD", skData },
        { "/images/a.png", "", "", "images/a.png", "", "", true, "images/a.png", skFileName },
        { "images/a.png?size=2#top", "", "", "images/a.png", "size=2", "top", false,
          "images/a.png#top", skFileName },
        { "HTTP://example.com/a/b.png?x=1#f", "http", "example.com", "a/b.png", "x=1", "f", true,
          "http://example.com/a/b.png#f", skHttp },
        { "ftp://host", "ftp", "", "host", "", "", true, "ftp:host", skFtp },
        { "//host/", "", "host", "", "", "", true, "//host/", skFileName },
        // No "/" after the scheme: no query is split off.
        { "mailto:a?b", "mailto", "", "a?b", "", "", true, "mailto:a?b", skFileName },
        { "", "", "", "", "", "", false, "", skFileName },
        { "#only", "", "", "", "", "only", false, "#only", skFileName },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        TpgUriReference uri;
        // Fills all five parts first, so a part that the second Parse() fails to reset shows up as
        // a leftover.
        uri.Parse("stale://left/over?q#f");
        uri.Parse(c.text);
        EXPECT_EQ(uri.Scheme(), c.scheme);
        EXPECT_EQ(uri.Authority(), c.authority);
        EXPECT_EQ(uri.Path(), c.path);
        EXPECT_EQ(uri.Query(), c.query);
        EXPECT_EQ(uri.Fragment(), c.fragment);
        EXPECT_EQ(uri.Absolute(), c.absolute);
        EXPECT_EQ(uri.Format(), c.formatted);
        EXPECT_EQ(uri.SchemeKind(), c.kind);
    }
}

TEST(TpgUriCoding, PercentCodingKeepsOnlyTheUnreservedSet)
{
    const std::string all = [] {
        std::string bytes;
        // The counter is an int because an unsigned char would wrap to 0 before reaching 256 and
        // the loop would not end.
        for (int b = 0; b < 256; ++b)
            bytes += char(b);
        return bytes;
    }();
    const std::string encoded = PercentEncode(all);
    EXPECT_EQ(PercentDecode(encoded), all);
    EXPECT_EQ(PercentEncode("C:\\Pics\\my logo.png"), "C%3A%5CPics%5Cmy%20logo.png");
    EXPECT_EQ(PercentEncode("Az09-_.!~*'()"), "Az09-_.!~*'()");
    // A zero byte must not end the text, and 0xFF must give exactly two digits, which a
    // sign-extended char would not. The slash is encoded too, so an encoded path has no separators
    // left.
    EXPECT_EQ(PercentEncode(Bytes("\0\xff/", 3)), "%00%FF%2F");
    // Hex digits are accepted in either case, though encoding writes capitals.
    EXPECT_EQ(PercentDecode("a%2fb%2Fc"), "a/b/c");
    // A plus sign stays a plus sign; it does not stand for a space as it does in form data.
    EXPECT_EQ(PercentDecode("plain+text"), "plain+text");
}

// A "%" that is not followed by two hex digits is refused, wherever it stands, and nothing is
// read beyond the text.
TEST(TpgUriCoding, PercentDecodingRefusesBrokenEscapes)
{
    const struct
    {
        const char *text;
        // The message quotes up to two characters after the percent sign, with "$" in front. For
        // "%%41" these are "%4", because the first percent sign takes the second as a digit.
        const char *error;
    } cases[] = {
        { "%", "'$' is not a valid integer value" },
        { "abc%4", "'$4' is not a valid integer value" },
        { "%zz", "'$zz' is not a valid integer value" },
        { "%4g", "'$4g' is not a valid integer value" },
        { "%-1", "'$-1' is not a valid integer value" },
        { "%%41", "'$%4' is not a valid integer value" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ErrorOf([&] { PercentDecode(c.text); }), c.error) << c.text;
}

// Known types keep the spelling of the extension: ".JPG" gives image/jpg and ".jpeg" gives
// image/jpeg. Case is ignored behind a dot, but without one "png" is known and "PNG" is not.
// Unknown extensions are appended to "unknown/".
TEST(TpgUriCoding, MimeTypeFromExtension)
{
    const struct
    {
        const char *extension;
        const char *mimeType;
    } cases[] = {
        { ".JPG", "image/jpg" },   { ".jpeg", "image/jpeg" }, { ".png", "image/png" },
        { ".Bmp", "image/bmp" },   { ".tga", "image/tga" },   { ".gif", "image/gif" },
        { ".tif", "unknown/tif" }, { "PNG", "unknown/PNG" },  { "png", "image/png" },
        { "", "unknown/" },        { ".", "unknown/" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(MimeTypeFromExtension(c.extension), c.mimeType) << c.extension;
}

// Whitespace is skipped before the length is judged, and what is left must be a multiple of four.
// For "Q=JD" the values 16, 0, 9 and 3 join to 24 bits, which split into the bytes 0x40, 0x02 and
// 0x43.
TEST(TpgUriCoding, Base64Decoding)
{
    const struct
    {
        const char *text;
        // A std::string, since expected bytes may contain zeros that a char pointer would cut off.
        std::string bytes;
        // Null marks a case that must decode; otherwise this is the message that must be thrown.
        const char *error;
    } cases[] = {
        { "QUJD", "ABC", nullptr },
        { "QQ==", "A", nullptr },
        { "QUI=", "AB", nullptr },
        { "", "", nullptr },
        { "QU\r\nJD\t", "ABC", nullptr },
        { " Q U J D Q U J D ", "ABCABC", nullptr },
        { "AP8A/w==", Bytes("\0\xff\0\xff", 4), nullptr },
        { "+/+/", "\xfb\xff\xbf", nullptr },
        // Padding and characters outside the alphabet count as 0.
        { "Q=JD", Bytes("@\x02\x43", 3), nullptr },
        { "Q\xffJD", Bytes("@\x02\x43", 3), nullptr },
        { "====", Bytes("\0", 1), nullptr },
        { "QUJDQ", "", "Error in stream length calculation" },
        { "QUJ", "", "Error in stream length calculation" },
        { "=", "", "Error in stream length calculation" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        if (c.error) {
            EXPECT_EQ(ErrorOf([&] { Base64Decode(c.text); }), c.error);
        } else {
            EXPECT_EQ(Base64Decode(c.text), c.bytes);
        }
    }
}

// No text, however broken, takes the decoder outside its input.
TEST(TpgUriCoding, Base64DecodingOfEveryShortTextEnds)
{
    // One character for each way the decoder can treat input: a letter, the padding sign, the last
    // symbol of the alphabet, skipped whitespace and a byte outside the alphabet.
    const std::string alphabet = "A=/\n\xff";
    std::string text;
    // Six characters allow a complete group of four followed by an incomplete one. With five
    // symbols this makes 19531 texts over all lengths.
    for (size_t length = 0; length <= 6; ++length) {
        size_t combinations = 1;
        for (size_t i = 0; i < length; ++i)
            combinations *= alphabet.size();
        // n is read as a number in base five whose lowest digit picks the first character. For
        // length 2, n = 7 has the digits 2 and 1 and yields "/=".
        for (size_t n = 0; n < combinations; ++n) {
            text.clear();
            for (size_t i = 0, rest = n; i < length; ++i, rest /= alphabet.size())
                text += alphabet[rest % alphabet.size()];
            try {
                const std::string bytes = Base64Decode(text);
                // A text may decode or raise TpgError, and another exception type fails the test.
                // The size check also catches a length that wrapped below zero when padding was
                // subtracted.
                EXPECT_LE(bytes.size(), text.size());
            } catch (const TpgError &) { }
        }
    }
}

// The header ends at the comma and is matched without regard to case or surrounding spaces.
// Without a semicolon its whole text is taken as the encoding, so "base64,QQ==" decodes with an
// empty type while "image/png,QUJD" is refused.
TEST(TpgUriCoding, DataAddresses)
{
    const struct
    {
        const char *path;
        const char *bytes;
        const char *mimeType;
        const char *error;
    } cases[] = {
        { "image/png;base64,QUJD", "ABC", "image/png", nullptr },
        { " IMAGE/PNG ; BASE64 ,QUJD", "ABC", "image/png", nullptr },
        { ";base64,QQ==", "A", "", nullptr },
        { "base64,QQ==", "A", "", nullptr },
        // No header: nothing is decoded and the bytes stay as they were.
        { "QUJD", "before", "", nullptr },
        { ",QUJD", "before", "", nullptr },
        { "image/png,QUJD", "", "", "Unsupported encoding \"image/png\" in URI" },
        { "text/plain;charset=utf-8,abc", "", "", "Unsupported encoding \"charset=utf-8\" in URI" },
        { "image/png;base64,QUJDQ", "", "", "Error in stream length calculation" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // A recognisable start value tells bytes that were left alone from bytes that were
        // cleared. The type is different: it must lose its old value even when there is no header.
        std::string bytes = "before";
        std::string mimeType = "stale";
        if (c.error) {
            EXPECT_EQ(ErrorOf([&] { DecodeDataAddress(c.path, bytes, mimeType); }), c.error);
            // What the outputs hold after an error is not checked, so the empty strings in those
            // rows carry no meaning.
            continue;
        }
        DecodeDataAddress(c.path, bytes, mimeType);
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(mimeType, c.mimeType);
    }
}

// The text is split at the first separator, so "a,b,c" gives "a" and "b,c". Trimming removes
// control characters as well as spaces.
TEST(TpgUriCoding, SplitText)
{
    const struct
    {
        const char *text;
        // Decides which output receives the whole text when it contains no separator; the other
        // one becomes empty.
        bool wholeGoesAfter;
        bool trim;
        const char *before;
        const char *after;
    } cases[] = {
        { "a,b,c", false, false, "a", "b,c" }, { "abc", false, false, "abc", "" },
        { "abc", true, false, "", "abc" },     { " a , b\t", false, true, "a", "b" },
        { ",", true, false, "", "" },          { "\x01 x \x1f", true, true, "", "x" },
    };
    for (const auto &c : cases) {
        // Both outputs start filled, so one that should be empty must really have been
        // overwritten.
        std::string before = "stale";
        std::string after = "stale";
        SplitText(c.text, ',', before, after, c.wholeGoesAfter, c.trim);
        EXPECT_EQ(before, c.before) << c.text;
        EXPECT_EQ(after, c.after) << c.text;
    }
}

class TpgUriFetch : public ::testing::Test
{
protected:
    std::string PathOf(const char *name) const { return dir.filePath(name).toStdString(); }

    std::string Write(const char *name, const std::string &bytes) const
    {
        QFile file(dir.filePath(name));
        // An ASSERT cannot be used here, as it returns without a value and this function returns a
        // string. The file is closed when the function ends, so its bytes are flushed before the
        // caller uses the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
        return PathOf(name);
    }

    // What a resource does with its address.
    static std::string Fetch(const std::string &address, std::string *mimeType = nullptr)
    {
        // Parses and then loads, as one address would be used. Errors from either step pass
        // through, which lets the tests catch them around this call.
        TpgUriReference uri;
        uri.Parse(address);
        std::string bytes;
        std::string type;
        uri.LoadInto(bytes, type);
        if (mimeType)
            *mimeType = type;
        return bytes;
    }

    static std::string FileAddress(const std::string &path)
    {
        // Encoding turns the slashes of the path into %2F, so the parser finds no authority to
        // split off and the whole name arrives as the path.
        return "file://" + PercentEncode(path);
    }

    // A new directory for each test, deleted with its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(TpgUriFetch, ReadsFilesByTheirFileAddress)
{
    const std::string picture = Bytes("\x89PNG\0\x01", 6);
    // The name contains a literal "%41". It must be encoded as "%2541", because one decoding would
    // otherwise turn it into "A" and the file would not be found.
    const std::string path = Write("my logo %41.PNG", picture);
    std::string mimeType;
    EXPECT_EQ(Fetch(FileAddress(path), &mimeType), picture);
    EXPECT_EQ(mimeType, "image/png");

    // An empty file loads as no bytes and is not treated as a failure.
    const std::string empty = Write("empty.dat", "");
    EXPECT_EQ(Fetch(FileAddress(empty), &mimeType), "");
    EXPECT_EQ(mimeType, "unknown/dat");

    // A name without a scheme: the leading "/" of an absolute name is not part of the path.
    TpgUriReference plain;
    plain.Parse(path);
    EXPECT_EQ(plain.Format(), path.substr(1));

    // A link to a regular file is followed.
    ASSERT_EQ(::symlink(path.c_str(), PathOf("link.jpg").c_str()), 0);
    EXPECT_EQ(Fetch(FileAddress(PathOf("link.jpg")), &mimeType), picture);
    // The type follows the extension in the address, here the link's ".jpg", and not the ".PNG" of
    // the file it leads to.
    EXPECT_EQ(mimeType, "image/jpg");
}

TEST_F(TpgUriFetch, DataAddressesAndRefusedSchemes)
{
    std::string mimeType;
    EXPECT_EQ(Fetch("data:image/gif;base64,QUJD", &mimeType), "ABC");
    EXPECT_EQ(mimeType, "image/gif");
    EXPECT_EQ(ErrorOf([] { Fetch("http://example.com/a.png"); }),
              "Unsupported URI scheme \"http\"");
    EXPECT_EQ(ErrorOf([] { Fetch("FTP://example.com/a.png"); }), "Unsupported URI scheme \"ftp\"");
    // The broken escape is reported in place of a file error, so decoding comes before the attempt
    // to open.
    EXPECT_EQ(ErrorOf([] { Fetch("file://a%zz.png"); }), "'$zz' is not a valid integer value");
}

// Only a regular file of at most the cap is read. A pipe would block the open or the read,
// a device could be read without end and a huge file would be read into memory: each is
// refused at once like a missing file.
TEST_F(TpgUriFetch, RefusesWhatIsNoRegularFileOrTooLarge)
{
    ASSERT_EQ(::mkfifo(PathOf("pipe.png").c_str(), 0600), 0);
    // A link to a pipe must be judged by its target, since a check of the link itself would not
    // see the pipe.
    ASSERT_EQ(::symlink(PathOf("pipe.png").c_str(), PathOf("pipelink.png").c_str()), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    ASSERT_EQ(::symlink("/dev/zero", PathOf("zero.png").c_str()), 0);
    ASSERT_EQ(::symlink(PathOf("nowhere.png").c_str(), PathOf("dangling.png").c_str()), 0);
    // Sparse: one byte over the cap costs no disk space.
    const std::string huge = Write("huge.png", "");
    // Extends the empty file to one byte more than the largest size that is accepted.
    ASSERT_EQ(::truncate(huge.c_str(), TpgMaxResourceFileSize + 1), 0);

    for (const char *name : { "pipe.png", "pipelink.png", "folder.png", "zero.png", "dangling.png",
                              "missing.png", "huge.png" }) {
        const std::string path = PathOf(name);
        // The seven cases share one message, which names the decoded path and not the encoded
        // address.
        EXPECT_EQ(ErrorOf([&] { Fetch(FileAddress(path)); }), "Cannot open file \"" + path + "\"")
            << name;
    }
    // Without a scheme the leading slash is lost in parsing, so the message names the relative
    // "dev/zero". The link zero.png above is what reaches the device itself.
    EXPECT_EQ(ErrorOf([] { Fetch("/dev/zero"); }), "Cannot open file \"dev/zero\"");
    // An empty path fails like a missing file, with an empty name in the message.
    EXPECT_EQ(ErrorOf([] { Fetch("file:"); }), "Cannot open file \"\"");
}

} // namespace
