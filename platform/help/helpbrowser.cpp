// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/help/helpbrowser.h"

#include <QHelpEngine>
#include <QImage>

namespace {

bool isHelpAddress(const QUrl &url)
{
    return url.scheme() == QLatin1String("qthelp");
}

} // namespace

HelpBrowser::HelpBrowser(QHelpEngine *engine, QWidget *parent)
    : QTextBrowser(parent)
    , m_engine(engine)
{
    setObjectName(QStringLiteral("HelpBrowser"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::followLink);
}

void HelpBrowser::followLink(const QUrl &link)
{
    const QUrl target = link.isRelative() ? source().resolved(link) : link;
    if (isHelpAddress(target))
        setSource(target);
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    // Every name gets an answer, empty for one outside the help file: on a null answer Qt reads
    // a file: or relative name from the disk itself.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    const QByteArray data
        = m_engine && isHelpAddress(url) ? m_engine->fileData(url) : QByteArray();
    switch (type) {
    case QTextDocument::HtmlResource:
    case QTextDocument::StyleSheetResource:
    case QTextDocument::MarkdownResource:
        return QString::fromUtf8(data);
    case QTextDocument::ImageResource: {
        // A picture that does not decode would be loaded again by Qt's image handler from the
        // page's own name for it, from the disk: a blank pixel stands in.
        QImage image = QImage::fromData(data);
        if (image.isNull()) {
            image = QImage(1, 1, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        return image;
    }
    default:
        return data;
    }
}

void HelpBrowser::showMessage(const QString &text)
{
    clearHistory();
    setPlainText(text);
}
