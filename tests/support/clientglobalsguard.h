// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/home/frmmenu.h"
#include "client/mainwindow/frmmain.h"
#include "client/net/imhooks.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/session/sessions.h"

#include <algorithm>
#include <array>

// Saves the client's process globals and puts them back when it goes, so a test that points
// them at its own objects (CM = &cm, frmMain = window.get()) cannot leave them dangling for the
// next test, however it ends. Header-only: only client tests include it.
//
//     class MyTest : public ::testing::Test {
//         ClientGlobalsGuard globals; // first member: restored after the others are gone
//         TCM cm;
//         void SetUp() override { CM = &cm; }
//     };
class ClientGlobalsGuard
{
public:
    ClientGlobalsGuard()
        : m_settings(Settings)
        , m_cm(CM)
        , m_main(frmMain)
        , m_menu(frmMenu)
        , m_print(dmPrint)
        , m_curSession(CurSession)
        , m_sessionTempDir(SessionTempDir)
        , m_imStatus(IMStatus)
    {
        std::copy(std::begin(Sessions), std::end(Sessions), m_sessions.begin());
    }

    ~ClientGlobalsGuard()
    {
        std::copy(m_sessions.begin(), m_sessions.end(), std::begin(Sessions));
        IMStatus = m_imStatus;
        SessionTempDir = m_sessionTempDir;
        CurSession = m_curSession;
        dmPrint = m_print;
        frmMenu = m_menu;
        frmMain = m_main;
        CM = m_cm;
        Settings = m_settings;
    }

    ClientGlobalsGuard(const ClientGlobalsGuard &) = delete;
    ClientGlobalsGuard &operator=(const ClientGlobalsGuard &) = delete;

private:
    userrec m_settings;
    TCM *m_cm;
    TfrmMain *m_main;
    TfrmMenu *m_menu;
    TdmPrint *m_print;
    int m_curSession;
    QString m_sessionTempDir;
    int m_imStatus;
    std::array<SessionRec, SessionSlotCount> m_sessions;
};
