// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/formabout.h"

#include "common/versionstamp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace studio {

// Reads a program file's version stamp, puts its numbers into a text pattern and shows the result
// in a small dialog. The constructor builds the controls first and calls FormCreate last, because
// that fills the version label.
QString GetFileVersionText(const QString &path, const QString &pattern)
{
    // An empty stamp splits into one empty part, so it fails the count of four just as a malformed
    // one does.
    const QStringList parts = ReadFileVersionStamp(path).split(QLatin1Char('.'));
    if (parts.size() != 4)
        return QString();
    // Substituted by hand rather than handed to printf: a pattern is text, and a stray "%s"
    // in it must not read memory.
    QString result;
    int next = 0;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('%') && i + 1 < pattern.size()) {
            const QChar kind = pattern[i + 1];
            if (kind == QLatin1Char('d') && next < 4) {
                result += QString::number(parts[next++].toUInt());
                // Steps over the letter after the percent sign; the loop's own increment steps
                // over the sign.
                ++i;
                continue;
            }
            if (kind == QLatin1Char('%')) {
                result += QLatin1Char('%');
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

TAboutBox::TAboutBox(QWidget *parent, const QString &programPath)
    : QDialog(parent)
    , m_programPath(programPath)
{
    setWindowTitle(QStringLiteral("About TAVO Mocklane"));
    resize(298, 213);
    auto *outer = new QVBoxLayout(this);
    auto *panel = new QFrame(this);
    // A child widget does not paint its Window colour by itself, so the white set below needs
    // this.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    auto *row = new QHBoxLayout(panel);
    ProgramIcon = new QLabel(panel);
    ProgramIcon->setFixedSize(48, 48);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    row->addWidget(ProgramIcon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    Version = new QLabel(QStringLiteral("TAVO Mocklane"), panel);
    QFont bold = Version->font();
    bold.setBold(true);
    Version->setFont(bold);
    texts->addWidget(Version);
    for (const QString &notice : { QStringLiteral("Design studio for promotional products"),
                                   QStringLiteral("Copyright TAVO developers") }) {
        auto *label = new QLabel(notice, panel);
        QPalette grey = label->palette();
        grey.setColor(QPalette::WindowText, Qt::gray);
        label->setPalette(grey);
        texts->addWidget(label);
    }
    VersionLbl = new QLabel(panel);
    texts->addWidget(VersionLbl);
    row->addLayout(texts, 1);
    outer->addWidget(panel, 1);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    outer->addWidget(OKButton, 0, Qt::AlignHCenter);
    QObject::connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    // Subtracting half the dialog's size puts its centre, not its corner, on the middle of the
    // parent.
    if (parent)
        move(parent->geometry().center() - rect().center());
    FormCreate();
}

// Expects VersionLbl to exist. When no version text comes back, the label shows only the "v. "
// prefix.
void TAboutBox::FormCreate()
{
    const QString path
        = m_programPath.isEmpty() ? QCoreApplication::applicationFilePath() : m_programPath;
    VersionLbl->setText(QStringLiteral("v. ")
                        + GetFileVersionText(path, QStringLiteral("%d.%d.%d.%d")));
}

void TAboutBox::OKButtonClick()
{
    accept();
}

} // namespace studio
