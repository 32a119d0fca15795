// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QIcon>

// The main window's tool images: small pictures drawn in code at whatever size they are shown,
// so the program carries no image files. Tabs and the status bar ask for them by the indexes
// the rest of the client uses (27 the home tab, 18 and 19 the connection...); the toolbar and
// menus by what they show.
class ToolImages
{
public:
    enum class Glyph {
        None,
        Back,
        Home,
        Connect,
        Disconnect,
        Print,
        SaveDocument,
        Send,
        Cut,
        Copy,
        Paste,
        ProductSearch,
        SupplierSearch,
        SupplierInfo,
        Product,
        Presentation,
        Mocklane,
        AddressBook,
        ProjectCenter,
        OrderTracking,
        Messenger,
        MessengerAway,
        Help,
        Online,
        Offline,
        AddGroup,
        AddPerson,
        RemovePerson,
        RemoveGroup,
        Preferences,
    };

    static QIcon icon(Glyph glyph);
    // The image of a tool-image index; an empty icon for -1 and for indexes without one.
    static QIcon icon(int index);
    static Glyph glyphOf(int index);
};
