// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

// What one subsystem keeps for a tab and no other reads: each subsystem declares its own state
// type and asks the tab's store for it, so the shared SessionRec does not grow a field per
// subsystem and the session table knows none of those types.
//
// A state is default-made on first use and lives as long as the slot's tab: CloseSession
// empties the store, so a later tab on the slot starts afresh. Copying a tab copies its states
// (each copy then goes its own way).
//
//     struct SortCache { QByteArray key; };
//     Sessions[slot].States.get<SortCache>().key = "...";
class TabStates
{
public:
    TabStates() = default;
    TabStates(const TabStates &other);
    TabStates &operator=(const TabStates &other);
    TabStates(TabStates &&) noexcept = default;
    TabStates &operator=(TabStates &&) noexcept = default;

    // The tab's State, made on first use.
    template<typename State> State &get();
    // The tab's State; null while none has been made.
    template<typename State> const State *find() const;
    // Forgets the tab's State: the next get() makes a fresh one.
    template<typename State> void reset() { m_states.erase(std::type_index(typeid(State))); }
    // Forgets every state of the tab.
    void clear() { m_states.clear(); }
    bool isEmpty() const { return m_states.empty(); }

private:
    struct Held
    {
        std::shared_ptr<void> state;
        std::shared_ptr<void> (*copy)(const void *state) = nullptr;
    };
    std::unordered_map<std::type_index, Held> m_states;
};

template<typename State> State &TabStates::get()
{
    Held &held = m_states[std::type_index(typeid(State))];
    if (!held.state) {
        held.state = std::make_shared<State>();
        held.copy = [](const void *state) -> std::shared_ptr<void> {
            return std::make_shared<State>(*static_cast<const State *>(state));
        };
    }
    return *static_cast<State *>(held.state.get());
}

template<typename State> const State *TabStates::find() const
{
    const auto it = m_states.find(std::type_index(typeid(State)));
    return it == m_states.end() ? nullptr : static_cast<const State *>(it->second.state.get());
}
