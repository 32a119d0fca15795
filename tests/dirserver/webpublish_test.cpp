// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "httpexchange.h"
#include "twodemoaccounts.h"

#include "common/protocol/commands.h"
#include "common/protocol/presentationuploadcodec.h"
#include "common/wireframe.h"
#include "tests/updater/testzip.h"

#include <QImage>
#include <QtEndian>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

using Entries = QList<QPair<QString, QByteArray>>;

const QByteArray kPage = "<html><body><a href=\"Spring2.html\">next</a></body></html>";

// Web publications (1032) and Pagora posts (1084): what is kept, where it is served, and
// archives the stand-in refuses, keeping nothing of them.
// A reader that asks for address on a plain socket and reads nothing until the test does.
int idleReader(const QUrl &address)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // A reply that never ends fails the test rather than hanging it.
    const timeval wait { HttpResponse::kWaitMs / 1000, 0 };
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(quint16(address.port()));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to), 0);
    const QByteArray request = "GET " + address.path().toLatin1() + " HTTP/1.0\r\n\r\n";
    EXPECT_EQ(::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL),
              ssize_t(request.size()));
    return fd;
}

// What the reader gets until the server closes (or cuts it off), then closes it.
QByteArray readToEnd(int fd, QByteArray got = {})
{
    char buffer[64 * 1024];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        got.append(buffer, n);
    ::close(fd);
    return got;
}

// A response's body; empty without a head.
QByteArray bodyOf(const QByteArray &response)
{
    const qsizetype headEnd = response.indexOf("\r\n\r\n");
    return headEnd < 0 ? QByteArray() : response.mid(headEnd + 4);
}

QByteArray patterned(qsizetype size, quint64 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(((quint64(i) + seed) * 2654435761u) >> 13);
    return bytes;
}

class DirServerWebPublish : public TwoDemoAccountsTest
{
protected:
    PresentationUploadReply publish(RawClient &client, const QByteArray &zip,
                                    const QByteArray &mainName, const QByteArray &linkId = {})
    {
        return DecodePresentationUploadReply(client.request(
            Command::PublishWebPresentation, EncodeWebPublishRequest({ zip, mainName, linkId })));
    }
    // The address the link leads to, from the account's presentation site (1067).
    QUrl link(const QByteArray &id)
    {
        const QByteArray base = demo.requestText(Command::WebLinkBase, "0\t");
        return QUrl(QString::fromLatin1(base + "/onlpres/" + id));
    }
    HttpResponse get(const QByteArray &id, const QByteArray &file)
    {
        return HttpResponse::get(link(id + '/' + file));
    }
};

TEST_F(DirServerWebPublish, PagesAreServedWhereTheLinkLeads)
{
    const QByteArray zip = TestZipBytes({ { "Spring1.html", kPage }, { "Spring2.html", "two" } });
    const PresentationUploadReply reply = publish(demo, zip, "Spring1.html");
    ASSERT_TRUE(reply.ok) << reply.reason.constData();
    ASSERT_FALSE(reply.linkId.isEmpty());

    const QUrl address = link(reply.linkId);
    EXPECT_EQ(address.host(), "127.0.0.1") << "the stand-in's own page server";
    const HttpResponse moved = HttpResponse::get(address);
    EXPECT_EQ(moved.status, "HTTP/1.0 302 Found");
    EXPECT_EQ(moved.header("Location"), "/onlpres/" + reply.linkId + "/Spring1.html");

    const HttpResponse main = get(reply.linkId, "Spring1.html");
    EXPECT_EQ(main.status, "HTTP/1.0 200 OK");
    EXPECT_EQ(main.header("Content-Type"), "text/html");
    EXPECT_EQ(main.body, kPage);
    EXPECT_EQ(get(reply.linkId, "Spring2.html").body, "two") << "beside the main file";
    EXPECT_EQ(get(reply.linkId, "Spring3.html").status, "HTTP/1.0 404 Not Found");
    EXPECT_EQ(HttpResponse::get(link("999999")).status, "HTTP/1.0 404 Not Found");

    const HttpResponse pdf = get(publish(demo, TestZipBytes({ { "a b.pdf", "%PDF-1.4" } }),
                                         "a b.pdf")
                                     .linkId,
                                 "a%20b.pdf");
    EXPECT_EQ(pdf.header("Content-Type"), "application/pdf");
    EXPECT_EQ(pdf.body, "%PDF-1.4");
}

// A large file is sent in pieces as each reader takes them: readers that ask for it and read
// nothing for a while hold nobody up, another reader gets it whole meanwhile, and each of
// them still gets it whole, byte for byte, when it reads at last.
TEST_F(DirServerWebPublish, ALargeFileReachesEveryReaderWholeWhateverTheOthersRead)
{
    const QByteArray film = patterned(6 * 1024 * 1024, 0);
    const PresentationUploadReply reply
        = publish(demo, TestZipBytes({ { "index.html", kPage }, { "film.bin", film } }), "index.html");
    ASSERT_TRUE(reply.ok) << reply.reason.constData();
    const QUrl address = link(reply.linkId + "/film.bin");

    std::vector<int> idle;
    for (int n = 0; n < 4; ++n)
        idle.push_back(idleReader(address));
    const HttpResponse meanwhile = HttpResponse::get(address);
    EXPECT_EQ(meanwhile.status, "HTTP/1.0 200 OK");
    EXPECT_TRUE(meanwhile.body == film) << "got " << meanwhile.body.size() << " bytes";

    for (const int fd : idle) {
        const QByteArray got = readToEnd(fd);
        EXPECT_TRUE(got.startsWith("HTTP/1.0 200 OK"));
        EXPECT_TRUE(bodyOf(got) == film) << "got " << got.size();
    }
}

// A publication replaced while readers hold its file stays in memory for them: at most two
// editions of one publication are sent at once, and a reader of a third cuts off the readers
// of the oldest, while the others still get their edition whole.
TEST_F(DirServerWebPublish, ReplacedEditionsKeptForReadersAreBounded)
{
    QByteArray linkId;
    QList<QByteArray> editions;
    std::vector<int> readers;
    std::vector<QByteArray> heads;
    for (int n = 0; n < 3; ++n) {
        editions << patterned(20 * 1024 * 1024, quint64(n) * 7919);
        const PresentationUploadReply reply = publish(
            demo, TestZipBytes({ { "index.html", kPage }, { "film.bin", editions.last() } }),
            "index.html", linkId);
        ASSERT_TRUE(reply.ok) << reply.reason.constData();
        linkId = reply.linkId;
        readers.push_back(idleReader(link(linkId + "/film.bin")));
        // The response has begun, so it is of this edition, before the next replaces it.
        char head[16];
        const ssize_t got = ::recv(readers.back(), head, sizeof head, 0);
        ASSERT_GT(got, 0);
        heads.emplace_back(head, got);
    }
    const QByteArray cutOff = bodyOf(readToEnd(readers[0], heads[0]));
    EXPECT_LT(cutOff.size(), editions[0].size()) << "the oldest edition's reader is cut off";
    for (int n = 1; n < 3; ++n)
        EXPECT_TRUE(bodyOf(readToEnd(readers[size_t(n)], heads[size_t(n)])) == editions[n])
            << "edition " << n;
}

// The client's HTML pages link their navigator's pictures at the site's root.
TEST_F(DirServerWebPublish, TheNavigatorPicturesAreServedAtTheSiteRoot)
{
    const QUrl site(QString::fromLatin1(demo.requestText(Command::WebLinkBase, "0\t")));
    for (const char *name : { "first", "next", "prev", "last" }) {
        const HttpResponse picture
            = HttpResponse::get(site.resolved(QUrl(QStringLiteral("/mgs/%1.png").arg(name))));
        EXPECT_EQ(picture.status, "HTTP/1.0 200 OK") << name;
        EXPECT_EQ(picture.header("Content-Type"), "image/png") << name;
        const QImage image = QImage::fromData(picture.body, "PNG");
        EXPECT_EQ(image.size(), QSize(20, 20)) << name;
    }
    for (const char *path : { "/mgs/", "/mgs/home.png", "/mgs/first.png/x", "/first.png" })
        EXPECT_EQ(HttpResponse::get(site.resolved(QUrl(QString::fromLatin1(path)))).status,
                  "HTTP/1.0 404 Not Found")
            << path;
}

TEST_F(DirServerWebPublish, ALinkIsReusedOnlyByItsOwnAccount)
{
    const QByteArray first = publish(demo, TestZipBytes({ { "a.html", "one" } }), "a.html").linkId;
    const PresentationUploadReply again
        = publish(demo, TestZipBytes({ { "b.html", "again" } }), "b.html", first);
    EXPECT_EQ(again, (PresentationUploadReply { true, {}, first }));
    EXPECT_EQ(get(first, "b.html").body, "again");
    EXPECT_EQ(get(first, "a.html").status, "HTTP/1.0 404 Not Found") << "the old pages replaced";

    const PresentationUploadReply other
        = publish(demo9, TestZipBytes({ { "c.html", "theirs" } }), "c.html", first);
    ASSERT_TRUE(other.ok);
    EXPECT_NE(other.linkId, first);
    EXPECT_EQ(get(first, "b.html").body, "again") << "another account's link stays as it was";
    EXPECT_EQ(get(other.linkId, "c.html").body, "theirs");

    const PresentationUploadReply fresh
        = publish(demo, TestZipBytes({ { "d.html", "new" } }), "d.html", "");
    EXPECT_NE(fresh.linkId, first);
    EXPECT_NE(fresh.linkId, other.linkId);
}

TEST_F(DirServerWebPublish, ArchivesOutsideTheRulesAreRefusedAndKeepNothing)
{
    const QByteArray kept = publish(demo, TestZipBytes({ { "a.html", "kept" } }), "a.html").linkId;
    ASSERT_FALSE(kept.isEmpty());

    Entries many;
    for (int i = 0; i < 201; ++i)
        many.append({ QStringLiteral("p%1.html").arg(i), "x" });
    const QByteArray zeros(40 * 1024 * 1024, '\0');
    const QByteArray good = TestZipBytes({ { "a.html", "replaced" } });
    // libzip writes no such name: it is put in place of another in both of the archive's
    // headers (the checksums cover the contents only).
    QByteArray control = TestZipBytes({ { "a.html", "x" }, { "x_y", "x" } });
    ASSERT_EQ(control.count("x_y"), 2);
    control.replace("x_y", "x\ny");
    // The text and a length one byte too long or short, or past the payload's start.
    const QByteArray text = "a.html\t" + kept + '\t';
    const auto tail = [&](qint64 length) -> QByteArray {
        QByteArray bytes(4, '\0');
        qToLittleEndian<quint32>(quint32(length), bytes.data());
        return good + text + bytes;
    };
    const struct
    {
        const char *why;
        QByteArray payload;
    } cases[] = {
        { "a name up a folder",
          EncodeWebPublishRequest({ TestZipBytes({ { "a.html", "x" }, { "../x", "x" } }), "a.html",
                                    kept }) },
        { "an absolute name",
          EncodeWebPublishRequest({ TestZipBytes({ { "a.html", "x" }, { "/etc/x", "x" } }),
                                    "a.html", kept }) },
        { "a folder", EncodeWebPublishRequest({ TestZipBytes({ { "a.html", "x" }, { "d/x", "x" } }),
                                                "a.html", kept }) },
        { "a control byte", EncodeWebPublishRequest({ control, "a.html", kept }) },
        { "201 entries", EncodeWebPublishRequest({ TestZipBytes(many), "p0.html", kept }) },
        { "more than 64 MB inflated",
          EncodeWebPublishRequest({ TestZipBytes({ { "a.html", zeros }, { "b.html", zeros } }),
                                    "a.html", kept }) },
        { "the main file missing", EncodeWebPublishRequest({ good, "b.html", kept }) },
        { "the main file up a folder", EncodeWebPublishRequest({ good, "../a.html", kept }) },
        { "not an archive", EncodeWebPublishRequest({ "PK not a zip", "a.html", kept }) },
        { "no archive", EncodeWebPublishRequest({ {}, "a.html", kept }) },
        { "tail length one too long", tail(text.size() + 1) },
        { "tail length one too short", tail(text.size() - 1) },
        { "tail length past the start", tail(good.size() + text.size() + 1) },
    };
    for (const auto &c : cases) {
        const PresentationUploadReply reply = DecodePresentationUploadReply(
            demo.request(Command::PublishWebPresentation, c.payload));
        EXPECT_FALSE(reply.ok) << c.why;
        EXPECT_FALSE(reply.reason.isEmpty()) << c.why;
        EXPECT_TRUE(reply.linkId.isEmpty()) << c.why;
        EXPECT_EQ(get(kept, "a.html").body, "kept") << c.why;
    }
    EXPECT_EQ(get(kept, "x").status, "HTTP/1.0 404 Not Found");
    // The connection stays usable, and the same archive within the rules is taken.
    EXPECT_EQ(publish(demo, good, "a.html", kept).linkId, kept);
    EXPECT_EQ(get(kept, "a.html").body, "replaced");
}

TEST_F(DirServerWebPublish, APagoraPostIsAPresentationFile)
{
    const QByteArray magic = "TPP-TAVO Presentation Project";
    QByteArray file(4, '\0');
    qToLittleEndian<quint32>(quint32(magic.size() + 1), file.data());
    file += magic + '\0' + "values";
    const auto post = [&](const QByteArray &payload) {
        return WireFrame::replyText(demo.request(Command::PostPagoraPresentation, payload));
    };
    EXPECT_EQ(post(EncodePagoraPostRequest(file)), "1\t");
    EXPECT_TRUE(post(EncodePagoraPostRequest("PK zip")).startsWith("0\t"));
    EXPECT_TRUE(post(EncodePagoraPostRequest({})).startsWith("0\t"));
    EXPECT_TRUE(post(file + "\1\0\0\0").startsWith("0\t")) << "a text where none belongs";
}

// Each account publishes within a share of its own (64 MB in at most 100 links): one that
// keeps publishing is refused while another still publishes. Replacing a link's files frees
// what they held.
TEST_F(DirServerWebPublish, OneAccountCannotFillTheStoreForOthers)
{
    const QByteArray accountFull = "Your account has no room for more published presentations.";
    const QByteArray big = TestZipBytes({ { "a.html", QByteArray(40 * 1024 * 1024, 'z') } });
    const QByteArray first = publish(demo, big, "a.html").linkId;
    ASSERT_FALSE(first.isEmpty());
    PresentationUploadReply again = publish(demo, big, "a.html");
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.reason, accountFull);
    EXPECT_EQ(publish(demo, big, "a.html", first).linkId, first) << "a replacement fits";
    EXPECT_TRUE(publish(demo9, big, "a.html").ok) << "another account has its own room";

    const QByteArray small = TestZipBytes({ { "s.html", "small" } });
    for (int link = 2; link <= 100; ++link)
        ASSERT_TRUE(publish(demo, small, "s.html").ok) << link;
    again = publish(demo, small, "s.html");
    EXPECT_FALSE(again.ok) << "a hundred and first link";
    EXPECT_EQ(again.reason, accountFull);
    EXPECT_TRUE(publish(demo9, small, "s.html").ok);
}

TEST_F(DirServerWebPublish, BothNeedALogin)
{
    RawClient stranger(server.port());
    stranger.login("nobody", "wrong");
    for (const quint16 code : { Command::PublishWebPresentation, Command::PostPagoraPresentation }) {
        const PresentationUploadReply reply
            = DecodePresentationUploadReply(stranger.request(code, EncodePagoraPostRequest("x")));
        EXPECT_FALSE(reply.ok);
    }
}

} // namespace
