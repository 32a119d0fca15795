// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>
#include <string>

namespace studio {

// The largest file a resource address may fetch. Picture files stay far below it; a larger
// one is refused like a missing file rather than read into memory.
constexpr int64_t TpgMaxResourceFileSize = int64_t(256) * 1024 * 1024;

// What an address's scheme says about where its bytes are: no scheme or an unknown one is a
// file name (a Windows drive letter reads as a scheme).
enum TpgSchemeKind : uint8_t { skFileName = 0, skFile = 1, skData = 2, skHttp = 3, skFtp = 4 };

// A resource address, split into its parts. Texts are bytes; the scheme is kept in lower
// case. Only file addresses (with or without "file:") and data addresses can be fetched.
//
//   TpgUriReference uri;
//   uri.Parse("data:image/png;base64,QUJD");   // scheme "data", path "image/png;base64,QUJD"
//   uri.LoadInto(bytes, mimeType);             // "ABC", "image/png"
class TpgUriReference
{
public:
    void Parse(const std::string &text);
    // The address as text; the query is not written.
    std::string Format() const;
    TpgSchemeKind SchemeKind() const;

    // Replaces bytes with the content the address names and gives its type (possibly empty).
    // A file name must name a regular file (after symbolic links) of at most
    // TpgMaxResourceFileSize bytes: anything else (missing, a folder, a pipe, a device, too
    // large) raises "Cannot open file \"<name>\"", and nothing is ever waited for. Raises
    // "Unsupported URI scheme \"<scheme>\"" for http and ftp, and the texts of
    // DecodeDataAddress and PercentDecode.
    void LoadInto(std::string &bytes, std::string &mimeType) const;

    const std::string &Scheme() const { return m_scheme; }
    const std::string &Authority() const { return m_authority; }
    const std::string &Path() const { return m_path; }
    const std::string &Fragment() const { return m_fragment; }
    const std::string &Query() const { return m_query; }
    // The text had a scheme or started with "/".
    bool Absolute() const { return m_absolute; }

private:
    void SplitQueryAndAuthority(std::string &rest);

    std::string m_scheme;
    std::string m_authority;
    std::string m_path;
    std::string m_fragment;
    std::string m_query;
    bool m_absolute = false;
};

// Every byte outside A-Z, a-z, 0-9 and - _ . ! ~ * ' ( ) as "%" and two upper-case hex digits.
std::string PercentEncode(const std::string &text);
// Each "%" and the two hex digits after it as that byte; a "%" without two hex digits raises
// "'$<digits>' is not a valid integer value".
std::string PercentDecode(const std::string &text);
// ".JPG" and "jpg" give "image/jpg" (jpg, jpeg, png, bmp, tga, gif); anything else gives
// "unknown/" and the extension. A text with a "." loses its first character and is taken in
// lower case; one without is taken as it is.
std::string MimeTypeFromExtension(const std::string &extension);
// Tabs, line breaks and spaces are skipped; raises "Error in stream length calculation" when
// the rest is not a multiple of 4 characters long. Characters outside the alphabet count as 0.
std::string Base64Decode(const std::string &text);
// The content of a data address's path ("<type>;base64,<content>") into bytes, with its type
// in lower case. A path without a header leaves bytes as they were; an encoding other than
// base64 raises "Unsupported encoding \"<encoding>\" in URI".
void DecodeDataAddress(const std::string &path, std::string &bytes, std::string &mimeType);
// Splits text at the first separator. Without one, the whole text goes to after when
// wholeGoesAfter, else to before; the other part is empty. trim strips blanks and control
// characters from both ends of both parts.
void SplitText(const std::string &text, char separator, std::string &before, std::string &after,
               bool wholeGoesAfter, bool trim);

} // namespace studio
