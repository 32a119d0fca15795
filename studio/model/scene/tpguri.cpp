// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpguri.h"

#include "studio/model/core/tpgerror.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace studio {

namespace {

// Splits a resource address into its parts and fetches the bytes it names. Parse cuts the text
// with SplitText, first at '#', then at ':' and, where it applies, at '?' and '/'. LoadInto picks
// by the scheme between reading a regular file and decoding a data address, and takes the type
// from the file extension or from the address itself. Failures are raised as TpgError. Parse must
// run before the other methods have anything to work on.
std::string LowerCase(std::string text)
{
    // Changes ASCII letters only and ignores the locale, so the bytes of UTF-8 characters pass
    // through unchanged.
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

bool StartsWith(const std::string &text, const char *prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The extension of a file name with its dot: after the last dot that follows the last folder
// or drive separator; empty when there is none.
std::string FileExtension(const std::string &path)
{
    // Looking for the dot and the separators together settles it in one search: in "dir.v2/photo"
    // the last hit is the slash, so there is no extension, while "a.tar.png" gives ".png".
    const size_t dot = path.find_last_of(".\\/:");
    if (dot == std::string::npos || path[dot] != '.')
        return {};
    return path.substr(dot);
}

[[noreturn]] void CannotOpen(const std::string &name)
{
    throw TpgError("Cannot open file \"" + name + "\"");
}

// Owns the descriptor and closes it on every way out of ReadRegularFile, including the throws.
// Copying is deleted because two owners would close the same descriptor twice.
class FileHandle
{
public:
    explicit FileHandle(int fd)
        : m_fd(fd)
    { }
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The whole file, when it is a regular one of at most the cap. The name is looked at before
// it is opened, and opened without waiting, so a pipe or device put in a picture's place is
// never opened for reading (which could block) and never read without end; the opened file
// is checked again in case the name was swapped in between.
void ReadRegularFile(const std::string &name, std::string &bytes)
{
    struct stat info;
    if (name.empty() || ::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)
        || info.st_size > TpgMaxResourceFileSize)
        CannotOpen(name);
    // O_CLOEXEC keeps the descriptor from programs started meanwhile, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    FileHandle file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)
        || info.st_size > TpgMaxResourceFileSize)
        CannotOpen(name);
    std::string content;
    content.reserve(size_t(info.st_size));
    // The file may grow while it is read: the cap holds for what is read, not for the size
    // seen first.
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        // A signal interrupted the read before any data came; this is not a failure, so try again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            CannotOpen(name);
        if (got == 0)
            break;
        // Checked before appending, so content never grows past the cap.
        if (int64_t(content.size()) + got > TpgMaxResourceFileSize)
            CannotOpen(name);
        content.append(buffer, size_t(got));
    }
    // Assigned only after the whole file was read: on any error above the caller's bytes stay as
    // they were.
    bytes = std::move(content);
}

} // namespace

void TpgUriReference::SplitQueryAndAuthority(std::string &rest)
{
    std::string beforeQuery;
    SplitText(rest, '?', beforeQuery, m_query, false, false);
    rest = beforeQuery;
    if (!StartsWith(rest, "/"))
        return;
    m_absolute = true;
    if (StartsWith(rest, "//")) {
        std::string path;
        // "//host/a/b" gives the authority "host" and the path "a/b". The slash between them is
        // dropped here, and Format puts it back after an authority.
        SplitText(rest.substr(2), '/', m_authority, path, true, false);
        rest = path;
    } else {
        rest.erase(0, 1);
    }
}

void TpgUriReference::Parse(const std::string &text)
{
    m_scheme.clear();
    m_authority.clear();
    m_path.clear();
    m_query.clear();
    m_absolute = false;
    std::string rest;
    // The fragment goes first, so a ':' or '?' behind the '#' is not taken for a separator.
    // Without a '#' SplitText empties m_fragment, which is why it is not cleared above.
    SplitText(text, '#', rest, m_fragment, false, false);
    if (rest.find(':') == std::string::npos) {
        SplitQueryAndAuthority(rest);
    } else {
        m_absolute = true;
        std::string scheme;
        std::string afterScheme;
        // The first colon ends the scheme. "C:\pics\a.png" gives the scheme "c" and the path
        // "\pics\a.png"; SchemeKind then reports a file name, and Format joins the two again.
        SplitText(rest, ':', scheme, afterScheme, false, false);
        m_scheme = LowerCase(scheme);
        rest = afterScheme;
        // Whatever does not start with "/" stays whole, so the content of a data address is not
        // searched for a query.
        if (StartsWith(rest, "/"))
            SplitQueryAndAuthority(rest);
    }
    m_path = rest;
}

std::string TpgUriReference::Format() const
{
    std::string text;
    if (m_absolute) {
        if (!m_scheme.empty())
            text += m_scheme + ":";
        if (!m_authority.empty()) {
            text += "//" + m_authority;
            if (m_path.empty() || m_path[0] != '/')
                text += "/";
        }
    }
    text += m_path;
    if (!m_fragment.empty())
        text += "#" + m_fragment;
    return text;
}

TpgSchemeKind TpgUriReference::SchemeKind() const
{
    // Plain comparisons are enough because Parse stored the scheme in lower case.
    if (m_scheme == "file")
        return skFile;
    if (m_scheme == "data")
        return skData;
    if (m_scheme == "http")
        return skHttp;
    if (m_scheme == "ftp")
        return skFtp;
    return skFileName;
}

void TpgUriReference::LoadInto(std::string &bytes, std::string &mimeType) const
{
    switch (SchemeKind()) {
    case skFileName:
    case skFile: {
        std::string name = Format();
        // Only a "file:" address is percent-decoded, after its five-character prefix is cut off.
        // In a plain file name a '%' is an ordinary character and stays.
        if (StartsWith(name, "file:"))
            name = PercentDecode(name.substr(5));
        ReadRegularFile(name, bytes);
        // The type comes from the extension alone; the bytes just read are not looked at.
        mimeType = MimeTypeFromExtension(FileExtension(m_path));
        break;
    }
    case skData:
        DecodeDataAddress(m_path, bytes, mimeType);
        break;
    case skHttp:
    case skFtp:
        throw TpgError("Unsupported URI scheme \"" + m_scheme + "\"");
    }
}

std::string PercentEncode(const std::string &text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // The view's length leaves out the literal's closing zero, so a zero byte in the text is
        // not found and becomes "%00".
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || std::string_view("-_.!~*'()").find(c) != std::string_view::npos;
        if (kept) {
            encoded += c;
        } else {
            // Where char is signed, bytes from 0x80 up are negative and would index outside
            // digits; as unsigned, 0xC3 gives "%C3".
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += digits[byte >> 4];
            encoded += digits[byte & 15];
        }
    }
    return encoded;
}

std::string PercentDecode(const std::string &text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // The bounds checks make a '%' cut short by the end of the text count as a bad digit, not
        // as a read past it.
        const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0)
            throw TpgError("'$" + text.substr(i + 1, 2) + "' is not a valid integer value");
        // "%41" gives 4 * 16 + 1 = 65, the letter A. The step of 2 below, with the loop's own,
        // skips the three characters used.
        decoded += char(high * 16 + low);
        i += 2;
    }
    return decoded;
}

std::string MimeTypeFromExtension(const std::string &extension)
{
    std::string name = extension;
    if (name.find('.') != std::string::npos)
        name = LowerCase(name.substr(1));
    for (const char *known : { "jpg", "jpeg", "png", "bmp", "tga", "gif" })
        if (name == known)
            return "image/" + name;
    return "unknown/" + name;
}

std::string Base64Decode(const std::string &text)
{
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text)
        if (c != '\t' && c != '\n' && c != '\r' && c != ' ')
            clean += c;
    const size_t length = clean.size();
    if (length % 4 != 0)
        throw TpgError("Error in stream length calculation");
    // Three bytes for each four characters, less one for each closing '=': "QUI=" gives 3 - 1 = 2
    // bytes. Length is a multiple of 4, so when it is not 0 the look at length - 2 stays in range.
    size_t resultLength = length / 4 * 3;
    if (length > 0 && clean[length - 1] == '=') {
        --resultLength;
        if (clean[length - 2] == '=')
            --resultLength;
    }
    auto value = [](char c) -> uint32_t {
        if (c >= 'A' && c <= 'Z')
            return uint32_t(c - 'A');
        if (c >= 'a' && c <= 'z')
            return uint32_t(c - 'a' + 26);
        if (c >= '0' && c <= '9')
            return uint32_t(c - '0' + 52);
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return 0; // the padding and anything outside the alphabet
    };
    std::string result;
    result.reserve(resultLength);
    for (size_t i = 0; i + 4 <= length && result.size() < resultLength; i += 4) {
        // Packs four 6-bit values into 24 bits. "QUJD" has the values 16, 20, 9 and 3, which make
        // 0x414243, the bytes of "ABC".
        const uint32_t group
            = ((value(clean[i]) * 64 + value(clean[i + 1])) * 64 + value(clean[i + 2])) * 64
            + value(clean[i + 3]);
        // Takes the bytes from the top down and stops at resultLength, so the zeros that stand for
        // padding do not end up in the result.
        for (int shift = 16; shift >= 0 && result.size() < resultLength; shift -= 8)
            result += char((group >> shift) & 0xFF);
    }
    if (result.size() < resultLength)
        throw TpgError("Missing data in binary stream");
    return result;
}

void DecodeDataAddress(const std::string &path, std::string &bytes, std::string &mimeType)
{
    mimeType.clear();
    std::string header;
    std::string content;
    SplitText(path, ',', header, content, true, false);
    if (header.empty())
        return;
    std::string type;
    std::string encoding;
    // Without a ';' the whole header counts as the encoding, so "base64,QUJD" is decoded and
    // leaves the type empty.
    SplitText(header, ';', type, encoding, true, true);
    if (!type.empty())
        mimeType = LowerCase(type);
    // The type may already be set when this or the decoding throws, but bytes is still untouched
    // then.
    if (LowerCase(encoding) != "base64")
        throw TpgError("Unsupported encoding \"" + encoding + "\" in URI");
    bytes = Base64Decode(content);
}

void SplitText(const std::string &text, char separator, std::string &before, std::string &after,
               bool wholeGoesAfter, bool trim)
{
    // Only the first separator counts: "a,b,c" splits into "a" and "b,c".
    const size_t at = text.find(separator);
    if (at == std::string::npos) {
        (wholeGoesAfter ? after : before) = text;
        (wholeGoesAfter ? before : after).clear();
    } else {
        // Copies first: before or after may be the text itself.
        std::string head = text.substr(0, at);
        std::string tail = text.substr(at + 1);
        before = std::move(head);
        after = std::move(tail);
    }
    if (!trim)
        return;
    auto trimmed = [](const std::string &part) {
        // The cast keeps bytes from 0x80 up from comparing as negative, which would strip UTF-8
        // characters at the ends as blanks.
        auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
        size_t first = 0;
        size_t last = part.size();
        while (first < last && blank(part[first]))
            ++first;
        while (last > first && blank(part[last - 1]))
            --last;
        return part.substr(first, last - first);
    };
    before = trimmed(before);
    after = trimmed(after);
}

} // namespace studio
