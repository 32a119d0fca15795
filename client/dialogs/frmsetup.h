// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/dialogs/setupcontrols.h"

#include <QDialog>
#include <QString>

struct ProtectedFeatures;

// "Options": the modal dialog in which the user edits most of Settings. Two of its edits are
// also server operations: the preference-group labels (command 1054) and the operating
// currency (1066 lists, 1063 changes). OK saves the labels first and stops at a refusal, so a
// refused label change never closes the dialog as if saved and never saves the rest; then it
// copies every control into Settings (ending the session when the server, stay-alive or login
// changed), asks for the new currency on the session of the new settings (a refusal or a
// server out of reach leaves the currency as it was), and writes the settings file.
//
// The controls are loaded when the dialog is first shown. Saved is set while nothing has been
// changed since; Cancel, Escape and the close button ask before discarding changes. The
// rules without a screen (protection mask, margins, percents, currency choice, labels, key
// filter) are free functions in setuprules.h.
class TfrmSetup : public QDialog, public SetupControls
{
    Q_OBJECT

public:
    // startPage "PrefGroup" opens on the Preference Groups page, anything else on
    // Communications.
    explicit TfrmSetup(QWidget *owner = nullptr, const QString &startPage = {});
    ~TfrmSetup() override;

    // State (the system's names).
    QString StartPage;
    bool FirstActivation = true;
    bool Saved = true;
    bool GroupLabelsChanged = false;
    bool CurrencyChanged = false;

    // Fills the controls from Settings (not the currency list: LoadCurrencyList).
    void LoadFromSettings();
    // Asks the server for its currencies and chooses Settings.CurrencyCode (else "USD", else
    // none); false, with the list as it was, when the server cannot be reached.
    bool LoadCurrencyList();
    // Copies the controls into Settings; disconnects first when the server, stay-alive or
    // login changed while logged in. The labels have been saved on the server before, the
    // currency is changed after.
    void SaveToSettings();

    // Handlers.
    void FormActivate();
    // True when the dialog may close: nothing changed, or the user agreed to discard.
    bool FormCloseQuery();
    void PageControl1Change();
    void SetToDefaultBtnClick();
    void CatPrc5PercentExit();
    void SelectImgBtnClick();
    void EraseBtnClick();
    void ChangeFontBtnClick();
    void PriceResetBtnClick();
    void PersIDBrowseClick();
    void PersIDDefPathClick();
    void RepairPersIDFileClick();
    void CurrencyListChange();
    void OKBtnClick();
    void HelpBtnClick();
    void Label68Click();

    // The help topic of a page (0 for none).
    int HelpTopic(const QWidget *page) const;

public Q_SLOTS:
    // Cancel, Escape and the close button: FormCloseQuery decides.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Every change the user makes clears Saved.
    void ControlChanged();
    // Enables the controls that follow a choice (stay-alive minutes, percent edits, picture
    // quality, add-to-presentation) and rewrites the stay-alive status.
    void UpdateDependentControls();
    void ConnectChangeSignals();
    ProtectedFeatures protectedFeatures() const;
    // OK's checks before anything is sent or saved: each number edit that is used reads, and
    // the gross margin is below 100%. False (after a box, focus on the edit) otherwise.
    bool NumbersReadable();
    // OK's server steps. SaveGroupLabels: false keeps the dialog open (the connect or a box
    // has said why). SaveCurrency: the connect or a box says why a change did not happen.
    bool SaveGroupLabels();
    void SaveCurrency();
    int ChosenCatPriceType() const;
    void ShowHeaderLogo();

    bool m_loading = false;
};

// The dialog while it is shown by ShowOptionsDialog; nullptr otherwise.
extern TfrmSetup *frmSetup;

// Tools > Options and the "Edit Preference Group Names" links: passes the check-point for the
// options (feature 256), then shows the dialog modally on startPage ("PrefGroup" for the
// Preference Groups page). True when the user saved with OK.
bool ShowOptionsDialog(QWidget *owner, const QString &startPage = {});
