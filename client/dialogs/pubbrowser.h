// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

// The web page inside the publications window. The program's browser is Qt WebEngine, built as
// a module of its own (client/webview) and loaded the first time a page is shown: linked into
// the program, its libraries would lengthen every start. So this interface is header-only and
// holds nothing but Qt types, and the module needs nothing of ours but this header.
//
// Without a factory, or when the module is missing, a plain browser stands in: it shows a line
// saying the page cannot be shown here, and reports the address it was given.
class PubBrowser : public QWidget
{
public:
    explicit PubBrowser(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }

    // Loads the page. The caller has checked the address (only web pages are shown).
    virtual void navigate(const QUrl &url) = 0;
    // Shows a short plain text in place of a page; the location is then empty.
    virtual void showText(const QString &text) = 0;
    // The address of the page shown now, which follows the links the user took in it; empty
    // while no page is shown.
    virtual QUrl locationUrl() const = 0;
    // The shown page's title; empty while it has none.
    virtual QString title() const = 0;
};

// Makes the browser inside parent; null when it cannot (the plain one is used then).
using PubBrowserFactory = std::function<PubBrowser *(QWidget *parent)>;
// Installed by the program; tests install a fake. Null: the plain browser.
void SetPubBrowserFactory(PubBrowserFactory factory);
// The installed factory's browser, or the plain one.
PubBrowser *CreatePubBrowser(QWidget *parent);

// The program's browser module, in the program's folder, and the function it exports.
inline constexpr char kPubBrowserModuleName[] = "tavowebview";
inline constexpr char kPubBrowserModuleEntry[] = "tavoCreatePubBrowser";
using PubBrowserModuleEntry = PubBrowser *(*)(QWidget *parent);
// A factory that loads the module at path (a file name without its suffix is completed as
// QLibrary does) on first use and makes its browsers; while the module cannot be loaded or has
// no entry it makes none, so the plain browser shows (with a warning on the first failure).
PubBrowserFactory PubBrowserModuleFactory(const QString &path);
