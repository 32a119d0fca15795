// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdocument.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace report {

class ReportDevice;

// A tab stop of a tab table. x is absolute (inches from the page's left edge); a NaN x puts
// the stop right after the previous one. boxLines: 1 left, 2 right, 4 top, 8 bottom.
// shade is the percentage of the tab fill colour laid under the cell (0 = none).
struct TabStop
{
    double x = 0;
    Justify justify = Justify::Left;
    double width = 1;
    double margin = 0.08; // inches between the cell's edge and its text
    int boxLines = 0;
    int shade = 0;
};

// The drawing surface a report owner draws on, in inches, y growing downwards. It keeps a
// current position whose y is the baseline of the current line, margins, a font whose line
// height follows its metrics, memo wrapping, tab tables and the page list. Measuring uses one
// fixed layout resolution, so a report lays out the same on every output device.
//
//   ReportCanvas canvas(device);          // device: RecordingDevice, PainterDevice, ...
//   canvas.BeginDoc(8.5, 11);
//   owner(canvas);                        // draws every page, calls NewPage itself
//   canvas.EndDoc();
class ReportCanvas
{
public:
    explicit ReportCanvas(ReportDevice &device);
    ~ReportCanvas();

    ReportCanvas(const ReportCanvas &) = delete;
    ReportCanvas &operator=(const ReportCanvas &) = delete;

    // Starts the first page; the size is the page's, orientation already applied.
    void BeginDoc(double pageWidth, double pageHeight);
    void EndDoc();
    // Ends the current page and starts the next; the position goes to the top-left margin.
    void NewPage();
    int CurrentPage() const; // from 1
    int PageCount() const;

    // The report's own title (the print job's name, the PDF's title); empty leaves the
    // service's default.
    QString Title() const;
    void SetTitle(const QString &title);

    // The owner found it cannot draw (page too small, ...): the run produces nothing.
    void Abort();
    bool Aborted() const;
    // Called with the page's number (from 1) as each page begins, until the run is aborted:
    // where a long run shows its progress and the user may cancel it (by Abort).
    void SetPageStarted(std::function<void(int page)> hook);

    double PageWidth() const;
    double PageHeight() const;
    double LeftMargin() const;
    double RightMargin() const;
    double TopMargin() const;
    double BottomMargin() const;
    void SetLeftMargin(double inches);
    void SetRightMargin(double inches);
    void SetTopMargin(double inches);
    void SetBottomMargin(double inches);

    // Position: x from the page's left edge, y the baseline of the current line.
    double XPos() const;
    double YPos() const;
    void SetXPos(double x);
    void SetYPos(double y);
    void GotoXY(double x, double y);
    // To the left margin, one line height down.
    void NewLine();
    // Lines whose bottom still lies above the bottom margin, counting the current one.
    int LinesLeft() const;

    ReportFont Font() const;
    void SetFont(const ReportFont &font);
    void SetFontName(const QString &family);
    void SetFontSize(double points);
    void SetBold(bool on);
    void SetItalic(bool on);
    void SetUnderline(bool on);
    QColor FontColor() const;
    void SetFontColor(const QColor &color);
    double LineHeight() const;
    double Ascent() const;
    double Descent() const;
    double TextWidth(const QString &text) const;

    // Text on the current line. Print advances x by the text's width.
    void Print(const QString &text);
    void PrintXY(double x, double y, const QString &text);
    void PrintLeft(const QString &text, double x);   // starts at x
    void PrintRight(const QString &text, double x);  // ends at x
    void PrintCenter(const QString &text, double x); // centred on x

    // Lines and shapes; the pen width is in points.
    double PenWidth() const;
    void SetPenWidth(double points);
    QColor PenColor() const;
    void SetPenColor(const QColor &color);
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    // An outline with the current pen; fill invalid leaves the inside clear.
    void Rectangle(double x1, double y1, double x2, double y2, const QColor &fill = QColor());
    void StretchDraw(double x1, double y1, double x2, double y2, const QImage &image);

    // Memo text: hard breaks at CR, LF or CR LF, soft wraps at blanks (a word wider than the
    // span is broken between characters), between the absolute x positions left and right.
    QStringList MemoLines(const QString &text, double left, double right) const;
    int MemoLineCount(const QString &text, double left, double right) const;
    // Prints every line from the current line on, ending on the line after the last.
    void PrintMemo(const QString &text, double left, double right, Justify justify);

    // Tab tables: cells on the current line, one per stop, boxed and shaded as the stop says.
    void ClearTabs();
    void SetTab(const TabStop &stop);
    void SaveTabs();
    void RestoreTabs();
    QColor TabFill() const;
    void SetTabFill(const QColor &color);
    void PrintTab(const QString &text);
    // Closes the box of the rows printed so far with a bottom line of the given pen width.
    void FinishTabBox(double penWidth);

    // Puts an item drawn elsewhere (on a scratch canvas of the same page size) on the current
    // page as it stands; the position and font stay.
    void AddItem(const ReportItem &item);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace report
