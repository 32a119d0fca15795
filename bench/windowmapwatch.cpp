// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "bench/windowmapwatch.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <poll.h>

namespace {

// Watches an X display over its own xcb connection and tells when a window of a given process and
// title is mapped. The constructor connects, looks up the atoms and selects substructure events on
// the root windows, so maps queue up from then on. waitForMap drains that queue and asks
// isWindowOf about each candidate, which compares the window's properties and may descend into its
// children. Without a connection m_connection stays null and waitForMap returns false at once.
struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
// xcb hands out replies and events as malloc memory that the caller must free.
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

} // namespace

WindowMapWatch::WindowMapWatch()
{
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even on failure, so it must be disconnected here too.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        m_failure = QStringLiteral("no X display to watch (DISPLAY=%1)")
                        .arg(QString::fromLocal8Bit(qgetenv("DISPLAY")));
        return;
    }
    m_connection = connection;
    m_pidAtom = atom("_NET_WM_PID");
    m_nameAtom = atom("_NET_WM_NAME");
    m_utf8Atom = atom("UTF8_STRING");

    // Every screen's root: a program may show its windows on any of them.
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection)); it.rem;
         xcb_screen_next(&it)) {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        // This is only queued; the input focus round trip below makes sure the server has handled
        // it, as requests are processed in order.
        xcb_change_window_attributes(m_connection, it.data->root, XCB_CW_EVENT_MASK, &mask);
    }
    // Selected before this returns, so no later map escapes.
    Reply<xcb_get_input_focus_reply_t>(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

WindowMapWatch::~WindowMapWatch()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

quint32 WindowMapWatch::atom(const char *name)
{
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection,
        xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : quint32(XCB_ATOM_NONE);
}

bool WindowMapWatch::isWindowOf(quint32 window, qint64 pid, const QByteArray &title, int depth)
{
    const xcb_get_property_cookie_t pidCookie =
        xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    // The length counts 32-bit units and leaves room for at least one byte more than the title, so
    // a longer name cannot be cut down to a match: 11 bytes ask for 4 units, 16 bytes.
    const xcb_get_property_cookie_t nameCookie = xcb_get_property(
        m_connection, 0, window, m_nameAtom, m_utf8Atom, 0, (title.size() + 4) / 4 + 1);
    // A window that is gone by now answers with an error and no reply: not ours.
    Reply<xcb_get_property_reply_t> pidReply(
        xcb_get_property_reply(m_connection, pidCookie, nullptr));
    Reply<xcb_get_property_reply_t> nameReply(
        xcb_get_property_reply(m_connection, nameCookie, nullptr));
    // A window without the property gives an empty value and falls through to its children; one
    // with it is decided here.
    if (pidReply && xcb_get_property_value_length(pidReply.get()) == 4) {
        const auto windowPid =
            *static_cast<const uint32_t *>(xcb_get_property_value(pidReply.get()));
        if (windowPid != pid || !nameReply)
            return false;
        const QByteArray name(static_cast<const char *>(xcb_get_property_value(nameReply.get())),
                              xcb_get_property_value_length(nameReply.get()));
        return name == title;
    }
    if (depth == 0)
        return false;
    // A window manager's frame: the program's window lies inside.
    Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    if (!tree)
        return false;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (isWindowOf(children[i], pid, title, depth - 1))
            return true;
    }
    return false;
}

bool WindowMapWatch::waitForMap(qint64 pid, const QByteArray &title, int timeoutMs)
{
    if (!m_connection)
        return false;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)}) {
            // The top bit marks events sent by another client, so it is masked off.
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event.get());
            // Depth 2 reaches the children and grandchildren of the mapped window.
            if (!map->override_redirect && isWindowOf(map->window, pid, title, 2))
                return true;
        }
        // A null event means either an empty queue or a broken connection.
        if (xcb_connection_has_error(m_connection))
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - Clock::now())
                              .count();
        if (left <= 0)
            return false;
        // Waits only after the queue is drained, since events xcb has already read would not wake
        // the descriptor.
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left));
    }
}
