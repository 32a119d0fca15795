// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

struct IMPrefRec;

// Plays a WAV file once, without waiting for it. A missing file or no audio device is
// silence, never an error.
class IMSoundPlayer
{
public:
    virtual ~IMSoundPlayer() = default;
    virtual void play(const QString &wavFile) = 0;
    // Whether the file's last play is still sounding (or about to start).
    virtual bool isPlaying(const QString &wavFile) const
    {
        Q_UNUSED(wavFile);
        return false;
    }
};

// The player of the program: Qt Multimedia's QSoundEffect on the main thread.
std::unique_ptr<IMSoundPlayer> MakeSystemSoundPlayer();
// How long a WAV file sounds, from its format's byte rate and its data's size; 0 for a file
// that is missing or not a WAV file that reads.
qint64 WavLengthMs(const QString &wavFile);

// The invitation sound: plays, waits until the sound has ended, then two seconds more in steps
// of stepMs, and plays again up to the repeat count; it stops at the first step at which
// pending() no longer holds (the invitations were answered, revoked or deleted, or the manager
// closed). Everything runs on the main thread, paced by a timer.
class InvitationSound : public QObject
{
    Q_OBJECT
public:
    InvitationSound(IMSoundPlayer &player, std::function<bool()> pending,
                    QObject *parent = nullptr);
    // Starts over: repeats <= 0 plays nothing.
    void start(const QString &wavFile, int repeats);
    void stop();
    bool isActive() const;
    // Tests shorten the step (100 ms); a pause is 20 steps.
    void setStepMs(int ms);

private:
    void step();

    IMSoundPlayer &m_player;
    std::function<bool()> m_pending;
    QTimer m_timer;
    QString m_file;
    int m_playsLeft = 0;
    int m_stepsLeft = 0;
};

// Whether a new-message sound plays for an event: never for the user's own (loginIsOwn);
// otherwise by the preference for a window that counts as visible or as hidden.
bool NewMessageSoundDue(bool loginIsOwn, bool windowHidden, const IMPrefRec &prefs);
