// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>

namespace studio {

// The finished picture the studio owes the client during a round trip. The client polls for
// the result file and takes it over by renaming it, so the file must appear whole or not at
// all: every write goes to a private folder beside it and is moved into place, never over a
// file or link already there (WriteHandBackResult).
//
//   handBack.Start(commandLine.ResultPath);
//   ...
//   handBack.Deliver([&](const QString &path) { RenderAndSaveImage(editor, options, path); });
//   ...                       // or, when the user declines at closing:
//   handBack.Decline();       // and after the event loop has ended:
//   handBack.FinishAtExit();  // the empty "no change" file appears
class TpgHandBack
{
public:
    // Pending from now on, owing a picture at resultPath (nothing is owed for an empty path).
    void Start(const QString &resultPath);
    bool Pending() const { return m_pending; }
    QString ResultPath() const { return m_resultPath; }

    // write puts the whole picture at the path it is given (a new file in a private folder).
    // Afterwards nothing is owed any more. A write that raises, or a result that cannot be
    // made new (something is at its name already, or its folder is a link), raises and leaves
    // the hand-back pending. Nothing happens unless pending: the result is written at most
    // once.
    void Deliver(const std::function<void(const QString &path)> &write);
    // The user wants the client's picture left as it was: nothing is owed any more, and at the
    // end of the process an empty result file says "no change". Nothing happens unless
    // pending.
    void Decline();
    bool Declined() const { return m_declined; }
    // At the very end of the run, after every window is gone: the empty result of a declined
    // hand-back appears (under a temporary name first, then renamed). Once only; a failure is
    // ignored.
    void FinishAtExit();

private:
    QString m_resultPath;
    bool m_pending = false;
    bool m_declined = false;
    bool m_finished = false;
};

} // namespace studio
