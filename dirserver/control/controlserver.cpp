// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/control/controlserver.h"

#include "dirserver/server/clientconnection.h"
#include "dirserver/server/serverscript.h"
#include "dirserver/server/sessionregistry.h"
#include "dirserver/server/updatecatalog.h"

#include "common/win1252codec.h"

#include <QTcpSocket>


namespace {

// Turns text lines from loopback sockets into changes of the running server and answers each line
// with one line. acceptConnections() collects a socket's bytes, cuts them at line ends and hands
// each line to execute(), which picks the action by the first word and the number of words. The
// actions reach the sessions, the script and the update catalog through a shared ServerContext.
// Replies are built without a line end, which the socket code adds.
constexpr qsizetype kMaxLine = 64 * 1024;
constexpr int kMaxDelayMs = 10 * 60 * 1000;

// The line split at blanks into at most maxWords words; the last keeps the rest of the line.
QByteArrayList splitWords(const QByteArray &line, int maxWords)
{
    QByteArrayList words;
    qsizetype from = 0;
    // Stops one word early so that the rest stays whole: with maxWords 4, "push joe abc: two
    // words" gives "push", "joe", "abc:" and "two words". Two blanks in a row give an empty word,
    // and so does a blank at the end, so "stats " counts as two words. An empty line gives an
    // empty list.
    while (from <= line.size() && words.size() < maxWords - 1) {
        const qsizetype blank = line.indexOf(' ', from);
        if (blank < 0)
            break;
        words.append(line.mid(from, blank - from));
        from = blank + 1;
    }
    if (from < line.size() || !words.isEmpty())
        words.append(line.mid(from));
    return words;
}

// "\t", "\r", "\n" and "\\" in a push body, so tab-separated bodies fit on one line.
QByteArray unescape(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 == text.size()) {
            out.append(c);
            continue;
        }
        const char next = text.at(++i);
        switch (next) {
        case 't':
            out.append('\t');
            break;
        case 'r':
            out.append('\r');
            break;
        case 'n':
            out.append('\n');
            break;
        // Covers the doubled backslash; before any other character the backslash is simply
        // dropped, so "\x" becomes "x".
        default:
            out.append(next);
        }
    }
    return out;
}

// The text must not hold a line end, or the client would read one reply as two.
QByteArray error(const char *why)
{
    return QByteArrayLiteral("ERR ") + why;
}

} // namespace

ControlServer::ControlServer(ServerContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ControlServer::acceptConnections);
}

bool ControlServer::listen(quint16 port, QString *error)
{
    // Port 0 lets the system choose a free port, which port() then reports.
    if (m_server.listen(QHostAddress::LocalHost, port))
        return true;
    *error = QStringLiteral("control port: ") + m_server.errorString();
    return false;
}

void ControlServer::acceptConnections()
{
    // One signal can stand for several waiting clients, so the queue is emptied until it returns
    // null.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // The connection's unfinished line lives in the slot itself.
        connect(socket, &QTcpSocket::readyRead, this,
                [this, socket, buffer = QByteArray()]() mutable {
                    // TCP keeps no line borders: "sta" followed by "ts\nflow\n" must run "stats"
                    // and then "flow", both in the second call.
                    buffer.append(socket->readAll());
                    qsizetype end;
                    while ((end = buffer.indexOf('\n')) >= 0) {
                        QByteArray line = buffer.left(end);
                        buffer.remove(0, end + 1);
                        if (line.endsWith('\r'))
                            line.chop(1);
                        socket->write(execute(line) + '\n');
                    }
                    // Measures what is left after the complete lines were taken out, so it bounds
                    // a line whose end has not come yet: 65536 bytes may wait, one more ends the
                    // connection.
                    if (buffer.size() > kMaxLine) {
                        socket->write(error("line too long") + '\n');
                        buffer.clear();
                        // Closes after the pending bytes are written, so the error reply still
                        // goes out.
                        socket->disconnectFromHost();
                    }
                });
        // Without this the socket would live as long as m_server, its parent. Deletion is deferred
        // because the signal comes from the socket itself.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

QByteArray ControlServer::execute(const QByteArray &line)
{
    // Four words are enough for each command matched on this list, and they leave the blanks in a
    // push body alone.
    const QByteArrayList words = splitWords(line, 4);
    // value() gives an empty word for an empty line, which then ends in the error at the bottom.
    const QByteArray command = words.value(0);
    if (command == "push" && words.size() >= 3)
        return push(words.at(1), words.at(2), unescape(words.value(3)));
    if (command == "refuse-login" && words.size() == 3) {
        m_context.script.refuseNextLogin(Win1252Codec::toUnicode(words.at(1)), words.at(2));
        return "OK";
    }
    if ((command == "drop" || command == "reset") && words.size() == 2)
        return closeSessions(words.at(1), command == "reset");
    // Split again without a limit, because nextReply() and update() refuse surplus words by
    // counting them.
    if (command == "next-reply")
        return nextReply(line.split(' '));
    if (command == "update")
        return update(line.split(' '));
    if (command == "stats" && words.size() == 1) {
        const QByteArray stats = m_context.script.statsText();
        return stats.isEmpty() ? QByteArray("OK") : "OK " + stats;
    }
    if (command == "flow" && words.size() == 1)
        return "OK " + m_context.script.flowText();
    if (command == "schedule-clock" && words.size() == 2)
        return scheduleClock(words.at(1));
    return error("unknown command or wrong arguments");
}

QByteArray ControlServer::push(const QByteArray &target, const QByteArray &kind,
                               const QByteArray &body)
{
    const QList<ClientConnection *> connections
        = m_context.sessions.byLogin(Win1252Codec::toUnicode(target));
    if (connections.isEmpty())
        return error("not logged in");
    for (ClientConnection *connection : connections) {
        // Every connection checks alike, so a refusal comes at the first one.
        if (!connection->queuePush(kind, body))
            return error("kind must be four characters ending in ':' and the body must not "
                         "hold the end mark");
    }
    return "OK";
}

QByteArray ControlServer::closeSessions(const QByteArray &target, bool reset)
{
    // The loop walks its own list, so releasing connections from the registry does not disturb it.
    const QList<ClientConnection *> connections
        = m_context.sessions.byLogin(Win1252Codec::toUnicode(target));
    if (connections.isEmpty())
        return error("not logged in");
    for (ClientConnection *connection : connections) {
        // Taken out of the registry before closing, since closeAfterPushes() may leave the
        // connection open for a while. DirServer releases it again on its closed signal, so
        // release() can meet the same connection twice.
        m_context.sessions.release(connection);
        connection->clearSession();
        if (reset)
            connection->reset();
        else
            connection->closeAfterPushes();
    }
    return "OK";
}

QByteArray ControlServer::nextReply(const QByteArrayList &words)
{
    bool ok = false;
    const uint code = words.value(1).toUInt(&ok);
    // The upper bound keeps the cast to quint16 below from wrapping: 70000 would otherwise set the
    // fault for code 4464.
    if (!ok || code > 0xffff || words.size() < 3)
        return error(
            "usage: next-reply <code> short|malformed|wrongsize|huge|reset|unserved|delay <ms>");
    const QByteArray kind = words.at(2);
    ReplyFault fault;
    // The one fault with a fourth word. "delay" without its time has three words, passes the count
    // check below and ends as "unknown fault".
    if (kind == "delay" && words.size() == 4) {
        fault.kind = ReplyFault::Kind::Delay;
        fault.delayMs = words.at(3).toInt(&ok);
        // The error text repeats kMaxDelayMs as a number, so change both together.
        if (!ok || fault.delayMs < 0 || fault.delayMs > kMaxDelayMs)
            return error("delay must be 0 to 600000 ms");
    } else if (words.size() != 3) {
        return error("too many arguments");
    } else if (kind == "short") {
        fault.kind = ReplyFault::Kind::Short;
    } else if (kind == "malformed") {
        fault.kind = ReplyFault::Kind::Malformed;
    } else if (kind == "wrongsize") {
        fault.kind = ReplyFault::Kind::WrongSize;
    } else if (kind == "huge") {
        fault.kind = ReplyFault::Kind::Huge;
    } else if (kind == "reset") {
        fault.kind = ReplyFault::Kind::Reset;
    } else if (kind == "unserved") {
        fault.kind = ReplyFault::Kind::Unserved;
    } else {
        return error("unknown fault");
    }
    m_context.script.setNextReplyFault(static_cast<quint16>(code), fault);
    return "OK";
}

QByteArray ControlServer::scheduleClock(const QByteArray &when)
{
    // An empty optional takes back a time set earlier.
    if (when == "now") {
        m_context.script.setScheduleClock(std::nullopt);
        return "OK";
    }
    const QDateTime time = QDateTime::fromString(QString::fromLatin1(when), Qt::ISODate);
    // A zone mark would parse, but the time is meant as plain Central time, so "T09:30Z" is
    // refused where "T09:30" passes.
    if (!time.isValid() || when.contains('Z') || when.contains('+'))
        return error("usage: schedule-clock <yyyy-MM-ddTHH:mm> (U.S. Central time) | now");
    m_context.script.setScheduleClock(time);
    return "OK";
}

QByteArray ControlServer::update(const QByteArrayList &words)
{
    // Has no value yet; each branch below sets it or returns.
    UpdateCatalog::Mode mode;
    const QByteArray what = words.value(1);
    if (what == "none" && words.size() == 2)
        mode = UpdateCatalog::Mode::None;
    else if (what == "optional")
        mode = UpdateCatalog::Mode::Optional;
    else if (what == "mandatory")
        mode = UpdateCatalog::Mode::Mandatory;
    else
        return error("usage: update optional|mandatory [compareall] | update none");
    const bool compareAll = words.size() == 3 && words.at(2) == "compareall";
    // "none" had its word count checked above. For the other modes a third word must be
    // "compareall", and a fourth is refused because compareAll is then false.
    if (mode != UpdateCatalog::Mode::None && words.size() != 2 && !compareAll)
        return error("usage: update optional|mandatory [compareall] | update none");
    QString why;
    if (!m_context.updates.announce(mode, compareAll, &why))
        return "ERR " + why.toUtf8();
    return "OK";
}
