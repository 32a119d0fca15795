// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class HelpWindow;
class QHelpEngine;

// A program's help: its compressed help file (Qt Help, built from the help project beside the
// topics) and the one help window that shows it. The help project is the one map from context
// number to topic: the topic of context n carries the keyword id "context-n", and the first
// page of the contents the id "contents".
//
// The engine is made on first use, not at start: its collection (a small database the engine
// writes, with the full-text index beside it) lives at collectionFile, a per-run place, so the
// help file itself is only read and may lie in a read-only program folder.
class HelpService : public QObject
{
    Q_OBJECT

public:
    HelpService(QString helpFile, QString collectionFile, QObject *parent = nullptr);
    ~HelpService() override;

    QString helpFile() const { return m_helpFile; }

    // The page of a context number; empty when the help file has none for it (or cannot be read).
    QUrl topicUrl(int context);
    // The first page of the contents; empty when the help file cannot be read.
    QUrl contentsUrl();
    // Why the help file could not be read; empty while it can.
    QString errorText();

    // Shows the help window at the topic of a context, or at the contents for a context
    // without one. The window is made on the first call and reused; it is not modal, and when
    // a modal dialog asks for help the window is kept usable beside it.
    void showContext(int context);

    // The help window; null before the first showContext.
    HelpWindow *window() const { return m_window.get(); }
    // The engine, set up on first use; null when the help file cannot be read.
    QHelpEngine *engine();

private:
    bool setUp();

    QString m_helpFile;
    QString m_collectionFile;
    QString m_error;
    bool m_setUpDone = false;
    std::unique_ptr<QHelpEngine> m_engine;
    std::unique_ptr<HelpWindow> m_window;
};

// The program's help service while it exists (the program installs it); null without one.
HelpService *helpService();
void SetHelpService(HelpService *service);
