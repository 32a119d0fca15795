// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/presentationuploadcodec.h"

#include "common/wireframe.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Tests uploads that put the file first and describe it at the end: a tab-separated text, then
// that text's length as four bytes, low byte first, which this helper writes. A decoder must
// therefore start from the last four bytes and work backwards to find where the file stops. The
// same helper builds the length in front of the project file's magic. Replies are ordinary text
// payloads with a flag, a reason and an id.
QByteArray le32(quint32 value)
{
    // May stay uninitialized because the next line writes all four bytes.
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

TEST(PresentationUploadCodec, WebPublishTextAndItsLengthFollowTheZip)
{
    const WebPublishRequest request { "PK\x03\x04zip", "SpringCatalog.pdf", "" };
    const QByteArray bytes = EncodeWebPublishRequest(request);
    // 19 is the 17 characters of the name plus two tabs; the empty id still gets its tab.
    EXPECT_EQ(bytes, "PK\x03\x04zip" "SpringCatalog.pdf\t\t" + le32(19));
    EXPECT_EQ(DecodeWebPublishRequest(bytes), request);

    const WebPublishRequest reused { "z", "a.html", "4711" };
    EXPECT_EQ(EncodeWebPublishRequest(reused), "za.html\t4711\t" + le32(12));
    EXPECT_EQ(DecodeWebPublishRequest(EncodeWebPublishRequest(reused)), reused);
    // A tab inside the name would make the id the name's tail.
    EXPECT_EQ(EncodeWebPublishRequest({ "", "a\tb", "1" }), "ab\t1\t" + le32(5));

    // Split, the archive stays where it came: tens of megabytes are read, not copied.
    const std::optional<WebPublishParts> parts = SplitWebPublishRequest(bytes);
    ASSERT_TRUE(parts);
    // Equal addresses prove that the archive is a view into the payload, so the payload must
    // outlive the parts.
    EXPECT_EQ(parts->zip.data(), bytes.constData());
    EXPECT_EQ(parts->zip, "PK\x03\x04zip");
    EXPECT_EQ(parts->mainName, "SpringCatalog.pdf");
    EXPECT_EQ(parts->linkId, "");
}

TEST(PresentationUploadCodec, WebPublishTailsThatDoNotFitAreRefused)
{
    // In the second case the text has four bytes but claims five. 0xFFFFFFFF would turn into -1 as
    // a signed number, and adding the four length bytes to it would wrap around in 32 bits, so the
    // length needs checking before any arithmetic. The text must hold exactly two fields, each
    // closed by a tab.
    const struct
    {
        const char *why;
        QByteArray payload;
    } cases[] = {
        { "shorter than the length", "ab" },
        { "length past the start", "a\tb\t" + le32(5) },
        { "length far past", "zip" + le32(0xFFFFFFFF) },
        { "no tab at the end", "zipa\tb" + le32(3) },
        { "one field", "zipa\t" + le32(2) },
        { "three fields", "zipa\tb\tc\t" + le32(6) },
        { "zero byte in the text", QByteArray("zipa\0\tb\t", 8) + le32(5) },
    };
    for (const auto &c : cases)
        EXPECT_FALSE(DecodeWebPublishRequest(c.payload)) << c.why;
    // The whole payload may be the text: an empty archive is the stand-in's to refuse.
    EXPECT_EQ(DecodeWebPublishRequest(QByteArray("a\t\t" + le32(3))), (WebPublishRequest { "", "a", "" }));
}

TEST(PresentationUploadCodec, PagoraPostSendsAnEmptyText)
{
    EXPECT_EQ(EncodePagoraPostRequest("file"), "file" + le32(0));
    EXPECT_EQ(DecodePagoraPostRequest(QByteArray("file" + le32(0))), QByteArray("file"));
    // The text has to be empty here, so a length of 1 is refused although a byte is there to fill
    // it. "abc" is too short to hold even the length.
    EXPECT_FALSE(DecodePagoraPostRequest(QByteArray("file" + le32(1))));
    EXPECT_FALSE(DecodePagoraPostRequest("abc"));
}

TEST(PresentationUploadCodec, PresentationMagicIsTheFirstValue)
{
    const QByteArray magic = "TPP-TAVO Presentation Project";
    // The length in front counts the zero byte too: 29 characters make 30.
    const QByteArray value = le32(magic.size() + 1) + magic + '\0';
    EXPECT_TRUE(IsPresentationProjectFile(QByteArray(value + "rest")));
    EXPECT_FALSE(IsPresentationProjectFile(magic)) << "without its length";
    EXPECT_FALSE(IsPresentationProjectFile(value.chopped(1))) << "without its zero byte";
    // The length 31 is right for this text, so the refusal comes from the text itself.
    EXPECT_FALSE(IsPresentationProjectFile(QByteArray(le32(31) + "TPT-TAVO Presentation Template" + '\0')))
        << "a template";
    EXPECT_FALSE(IsPresentationProjectFile(QByteArray(le32(magic.size() + 2) + magic + '\0')));
}

TEST(PresentationUploadCodec, RepliesCarryFlagReasonAndId)
{
    // The id and its tab are written only when there is an id: a success without one is just "1"
    // and a tab.
    const struct
    {
        PresentationUploadReply reply;
        QByteArray text;
    } cases[] = {
        { { true, "", "4711" }, "1\t\t4711" },
        { { true, "", "" }, "1\t" },
        { { false, "Too many files", "" }, "0\tToo many files" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodePresentationUploadReply(c.reply), WireFrame::textPayload(c.text));
        EXPECT_EQ(DecodePresentationUploadReply(WireFrame::textPayload(c.text)), c.reply);
    }
    EXPECT_EQ(DecodePresentationUploadReply(""), PresentationUploadReply {});
    // The 99 is dropped because the flag is 0.
    EXPECT_EQ(DecodePresentationUploadReply("0\tno\t99"), (PresentationUploadReply { false, "no", "" }))
        << "a refusal has no link";
}

} // namespace
