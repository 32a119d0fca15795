// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/pubbrowser.h"

#include <QLibrary>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <memory>

namespace {

// Where no web engine runs: the address the page would have, and a line saying so.
class PlainPubBrowser : public PubBrowser
{
public:
    explicit PlainPubBrowser(QWidget *parent)
        : PubBrowser(parent)
        , m_text(new QTextBrowser(this))
    {
        m_text->setObjectName(QStringLiteral("PlainPubBrowserText"));
        // A clicked link must not make the text widget load a page by itself, which would leave
        // m_location out of date.
        m_text->setOpenLinks(false);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_text);
    }

    void navigate(const QUrl &url) override
    {
        m_location = url;
        m_text->setPlainText(QStringLiteral("This page cannot be shown here: ")
                             + url.toString(QUrl::FullyEncoded));
    }
    void showText(const QString &text) override
    {
        // Shown text has no address, so locationUrl returns an empty URL until the next navigate.
        m_location.clear();
        m_text->setPlainText(text);
    }
    QUrl locationUrl() const override { return m_location; }
    QString title() const override { return QString(); }

private:
    QTextBrowser *m_text;
    QUrl m_location;
};

PubBrowserFactory &installedFactory()
{
    // Built on first use, so a factory can be installed even during static initialisation.
    static PubBrowserFactory factory;
    return factory;
}

} // namespace

void SetPubBrowserFactory(PubBrowserFactory factory)
{
    // Replaces any earlier factory and affects only browsers created afterwards; an empty one
    // brings back the plain browser.
    installedFactory() = std::move(factory);
}

PubBrowser *CreatePubBrowser(QWidget *parent)
{
    // Both an empty factory and one that returns null lead to the plain browser, so callers get a
    // browser either way.
    if (const PubBrowserFactory &factory = installedFactory()) {
        if (PubBrowser *browser = factory(parent))
            return browser;
    }
    return new PlainPubBrowser(parent);
}

PubBrowserFactory PubBrowserModuleFactory(const QString &path)
{
    // Resolved once, on the first browser; the module stays loaded to the end of the run.
    struct Module
    {
        bool tried = false;
        PubBrowserModuleEntry entry = nullptr;
    };
    // Copies of the returned function share this state, so the module is still tried only once
    // between them.
    auto module = std::make_shared<Module>();
    return [module, path](QWidget *parent) -> PubBrowser * {
        if (!module->tried) {
            // Set before the attempt, so a failed load is neither repeated nor warned about for
            // each new browser.
            module->tried = true;
            // Destroying a QLibrary does not unload the module, so the entry pointer outlives this
            // local.
            QLibrary library(path);
            module->entry = reinterpret_cast<PubBrowserModuleEntry>(
                library.resolve(kPubBrowserModuleEntry));
            if (!module->entry)
                qWarning("The web page module could not be loaded: %s",
                         qPrintable(library.errorString()));
        }
        return module->entry ? module->entry(parent) : nullptr;
    };
}
