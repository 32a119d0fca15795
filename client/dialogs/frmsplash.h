// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The splash window shown at once at start-up, before anything slow happens. The home page
// fades it out and frees it when start-up is over.
class TfrmSplash : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFadeStep = 10;

    explicit TfrmSplash(QWidget *parent = nullptr);

    // The version text shown, "v. " + version + " ".
    QString versionText() const;
    int alpha() const { return m_alpha; }

    void startFadeOut();
    // One fade step: lowers the alpha by ten while it is above nine, else stops the fade.
    void FadeOutTimerTimer();

Q_SIGNALS:
    // The fade has stopped itself.
    void fadeFinished();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    QLabel *VerLabel1;
    QTimer *FadeOutTimer;
    int m_alpha = 255;
};

extern TfrmSplash *frmSplash;
