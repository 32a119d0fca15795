// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/sessionwindow.h"

#include <QWidget>

// The window of a tab whose feature the client does not offer yet: the feature's name and a
// line saying so. It binds none of the main window's shared actions.
class TfrmPlaceholder : public QWidget, public SessionWindow
{
    Q_OBJECT
public:
    explicit TfrmPlaceholder(const QString &feature, QWidget *parent = nullptr);

    void BindMainActions(MainCommandBinder &binder) override;
    QWidget *sessionWidget() override;

    static QString notAvailableText();
};
