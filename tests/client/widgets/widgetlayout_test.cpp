// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The widget helpers that decide how names, pictures and mnemonics come out on screen.
#include "client/widgets/elidedlabel.h"
#include "client/widgets/formfields.h"
#include "client/widgets/mnemonics.h"
#include "client/widgets/picturebox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A label shows "&&" as one '&' only when it has a buddy; without one it shows what it holds.
TEST(NameText, AmpersandsAreDoubledOnlyWhereTheLabelReadsMnemonics)
{
    QWidget form;
    QLineEdit field(&form);
    // "Pens && Co" without a buddy must keep both signs: the name holds two, and such a label
    // shows both.
    const struct
    {
        bool buddy;
        QString name, text;
    } cases[] = {
        { false, u"A&B Mugs"_s, u"A&B Mugs"_s },
        { false, u"Pens && Co"_s, u"Pens && Co"_s },
        { true, u"A&B Mugs"_s, u"A&&B Mugs"_s },
        { true, u"Plain"_s, u"Plain"_s },
    };
    for (const auto &c : cases) {
        QLabel label(&form);
        // The buddy has to be set before the text, because SetNameText decides on the doubling
        // when it is called.
        if (c.buddy)
            label.setBuddy(&field);
        SetNameText(&label, c.name);
        EXPECT_EQ(label.text(), c.text) << qPrintable(c.name) << c.buddy;
        // Read as a mnemonic text, it marks no letter.
        if (c.buddy) {
            // Undoubled, "A&B Mugs" would underline the B and make it a shortcut to the field.
            EXPECT_TRUE(MnemonicLetter(label.text()).isNull()) << qPrintable(c.name);
        }
    }
}

TEST(ElidedLabel, ACutNameEndsInDotsAndShowsWholeInItsHint)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *label = new ElidedLabel(u"Northwind Promotional Products International"_s, &window);
    // A hint of the label's own must survive: the whole name is put on a line above it, not in its
    // place.
    label->setToolTip(u"Click to open"_s);
    layout->addWidget(label);
    window.resize(400, 40);
    window.show();
    EXPECT_FALSE(label->isElided());
    EXPECT_EQ(label->shownText(), label->text());

    // A layout may make it narrower than its text.
    window.resize(label->minimumSizeHint().width() + 30, 40);
    // Widths depend on the font at hand, so this makes sure that the text really is too long
    // before the cut is checked.
    ASSERT_LT(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    EXPECT_TRUE(label->isElided());
    // The dots may be the single ellipsis character or three full stops, depending on the font.
    EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026)) || label->shownText().endsWith(u"..."))
        << qPrintable(label->shownText());

    // Sent directly, the event brings up the hint without a pointer resting on the label.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(label, &help);
    EXPECT_EQ(QToolTip::text(), label->text() + u"\nClick to open"_s);
    // The tool tip is shared by the whole application, so it is taken down before other tests run.
    QToolTip::hideText();
}

// A wrapped text in a box too low for it: whole lines only, the last one ending in dots.
TEST(ElidedLabel, AWrappedTextShowsTheLinesThatFitAndEndsInDots)
{
    ElidedLabel label;
    label.setWordWrap(true);
    label.setContentsMargins(0, 0, 0, 0);
    label.setText(u"Ceramic mugs with your logo from the oldest pottery of the valley"_s);
    const QFontMetrics metrics = label.fontMetrics();
    // Half a line's height still shows one line, as a label with text never goes blank; 2 pixels
    // over one line do not make a second, and 3 over two lines do not make a third.
    const struct {
        int lines;
        int height;
    } cases[] = { { 1, metrics.lineSpacing() / 2 }, { 1, metrics.lineSpacing() + 2 },
                  { 2, 2 * metrics.lineSpacing() + 3 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.height);
        // The width is measured from the text's first three words, so the line breaks do not hang
        // on a particular font.
        label.resize(metrics.horizontalAdvance(u"Ceramic mugs with"_s) + 4, c.height);
        ASSERT_TRUE(label.isElided());
        const QStringList lines = label.shownText().split(u'\n');
        EXPECT_EQ(lines.size(), c.lines) << qPrintable(label.shownText());
        EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)) || lines.last().endsWith(u"..."_s));
        // The last line is held to the width too: its dots must fit in, not stick out.
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), label.contentsRect().width()) << qPrintable(line);
    }
    // Room for every line: the text as it stands, line breaks of its own kept.
    label.setText(u"Rush service\non our mugs"_s);
    label.resize(400, 10 * metrics.lineSpacing());
    EXPECT_FALSE(label.isElided());
    EXPECT_EQ(label.shownText(), label.text());
}

TEST(PictureBox, AProportionalBoxKeepsThePicturesShape)
{
    PictureBox box;
    box.resize(450, 50);
    QImage banner(468, 60, QImage::Format_RGB32);
    banner.fill(Qt::red);
    box.setBitmap(banner);
    EXPECT_EQ(box.pictureRect(), QRect(0, 0, 450, 50)) << "stretched by default";
    box.setProportional(true);
    // The smaller of the two scales decides: 450 / 468 = 0.96 across and 50 / 60 = 0.83 down, so
    // the banner is 50 high and 468 * 50 / 60 = 390 wide.
    const QRect r = box.pictureRect();
    EXPECT_EQ(r.height(), 50);
    EXPECT_EQ(r.width(), 390);
    EXPECT_EQ(r.center().x(), box.rect().center().x());

    // Left unfilled, since only its size is used. It is enlarged to 50 by 50 and centred at (450 -
    // 50) / 2 = 200.
    QImage square(10, 10, QImage::Format_RGB32);
    box.setBitmap(square);
    EXPECT_EQ(box.pictureRect(), QRect(200, 0, 50, 50));
}

TEST(Mnemonics, LettersOfTheControlsThatTakeThem)
{
    // A 0 stands for no letter. In "A&&B &go" the pair is passed over as one sign and the search
    // goes on to the "g", reported as a capital; a sign at the very end has no letter to mark.
    const struct
    {
        const char *caption;
        char16_t letter;
    } letters[] = {
        { "&Start Search", u'S' }, { "Ca&talog", u'T' }, { "A&&B", 0 },
        { "A&&B &go", u'G' },      { "Plain", 0 },       { "trailing&", 0 },
    };
    for (const auto &l : letters)
        EXPECT_EQ(MnemonicLetter(QString::fromLatin1(l.caption)), QChar(l.letter)) << l.caption;

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new QMenuBar(&window);
    bar->addMenu(u"&File"_s);
    layout->addWidget(bar);
    auto *start = new QPushButton(u"&Start"_s, &window);
    auto *hidden = new QPushButton(u"&Hidden"_s, &window);
    auto *disabled = new QCheckBox(u"&Disabled"_s, &window);
    auto *box = new QGroupBox(u"&Box"_s, &window);
    auto *field = new QLineEdit(&window);
    auto *buddied = new QLabel(u"&Name:"_s, &window);
    buddied->setBuddy(field);
    auto *plain = new QLabel(u"&Plain"_s, &window);
    auto *tabs = new QTabBar(&window);
    tabs->addTab(u"&One"_s);
    for (QWidget *w : std::initializer_list<QWidget *> { start, hidden, disabled, box, field,
                                                         buddied, plain, tabs })
        layout->addWidget(w);
    // Hidden before the window is shown, as an explicitly hidden child stays hidden when its
    // window appears.
    hidden->hide();
    disabled->setEnabled(false);
    window.show();

    const auto lettersOf = [&](bool shownOnly) {
        QString found;
        for (const Mnemonic &m : WindowMnemonics(&window, shownOnly))
            found += m.letter;
        // Sorted, so that the test does not depend on the order in which the controls are found.
        std::sort(found.begin(), found.end());
        return found;
    };
    // A label without a buddy takes no letter.
    EXPECT_EQ(lettersOf(false), u"BDFHNOS"_s);
    EXPECT_EQ(lettersOf(true), u"BFNOS"_s);
}

} // namespace
