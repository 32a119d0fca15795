// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// A broken answer that a test scripts for the next request of one command code, so clients
// can be tried against a misbehaving server.
struct ReplyFault
{
    enum class Kind {
        Short, // announce more bytes than are sent, then close
        Malformed, // garbage text instead of the reply
        WrongSize, // the reply with one byte too many
        Huge, // an absurd length, then the reply
        Delay, // the right reply, after delayMs
        Reset, // no reply: the connection is reset
        Unserved, // as if the request never arrived: the connection is reset before serving it
    };
    Kind kind = Kind::Delay;
    int delayMs = 0;
};
