// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QTcpSocket>
#include <QUrl>

// A bare HTTP client for the stand-in's loopback pages, as a browser reads them: one request as
// given, the response read until its Content-Length is whole or the server closes. Every wait
// is bounded. Header-only, so the end-to-end tests use it too.
//
//   const HttpResponse page = HttpResponse::get(QUrl("http://127.0.0.1:4711/pubs/a.html"));
//   EXPECT_EQ(page.status, "HTTP/1.0 200 OK");
//   EXPECT_EQ(page.title(), "A");
struct HttpResponse
{
    QByteArray status; // the status line; empty when none came
    QByteArrayList headers;
    QByteArray body;

    // Reached only when something has failed; a sanitizer build on a loaded machine is slow.
    static constexpr int kWaitMs = 120000;

    static HttpResponse exchange(quint16 port, const QByteArray &request)
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!socket.waitForConnected(kWaitMs))
            return {};
        socket.write(request);
        QByteArray data;
        qsizetype expected = -1; // the whole response's size, once the head is read
        while (expected < 0 || data.size() < expected) {
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(kWaitMs))
                break; // closed, or nothing more came
            data += socket.readAll();
            const qsizetype headEnd = data.indexOf("\r\n\r\n");
            if (expected < 0 && headEnd >= 0) {
                for (const QByteArray &line : data.left(headEnd).split('\n')) {
                    if (line.toLower().startsWith("content-length:"))
                        expected = headEnd + 4 + line.mid(15).trimmed().toLongLong();
                }
            }
        }
        HttpResponse response;
        const qsizetype headEnd = data.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return response;
        QByteArrayList lines = data.left(headEnd).split('\n');
        for (QByteArray &line : lines)
            line = line.trimmed();
        response.status = lines.takeFirst();
        response.headers = lines;
        response.body = data.mid(headEnd + 4);
        return response;
    }

    static HttpResponse get(const QUrl &address)
    {
        return exchange(quint16(address.port()),
                        "GET " + address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority)
                            + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    }

    // The value of a header, empty when there is none.
    QByteArray header(const QByteArray &name) const
    {
        for (const QByteArray &line : headers) {
            if (line.toLower().startsWith(QByteArray(name.toLower() + ':')))
                return line.mid(name.size() + 1).trimmed();
        }
        return {};
    }

    // The page's title as a browser shows it: the entities HTML escaping writes undone.
    QString title() const
    {
        const qsizetype start = body.indexOf("<title>");
        const qsizetype end = body.indexOf("</title>");
        if (start < 0 || end < start)
            return {};
        QString text = QString::fromUtf8(body.mid(start + 7, end - start - 7));
        return text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
    }
};
