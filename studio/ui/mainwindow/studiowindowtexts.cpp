// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studiowindowtexts.h"

#include <algorithm>
#include <cmath>

namespace studio {

namespace {

// Holds the Help Center's English texts, the question asked before a transform is switched, and
// the formatting of the pointer position. StudioHelpText maps a topic to its text, taken from
// these constants or from short literals in its switch. The line ends stay "\r\n" there;
// HelpCenterText is the separate step that converts them for display. None of the functions keeps
// any state.
constexpr char kWelcomeText[]
    = "Welcome to the TAVO Mocklane.\r\n\r\nTo get started, load an image from a file on your "
      "computer by using the Load Image function in the toolbar.\r\n\r\nAfter loading an image, "
      "click the Lasso Eraser to remove a sample logo (if needed).\r\n\r\nThen, use the Add Logo "
      "and Add Text options to create your virtual sample.";
constexpr char kImageLoadedText[]
    = "The image has been loaded.  You can now erase a logo using the Lasso Eraser or Pencil "
      "Eraser tool.  You can also add a logo, text, or another shape using the toolbar buttons.";
constexpr char kLassoText[]
    = "This tool will erase a logo or other unwanted elements of an image by drawing a polygon "
      "around the area to be erased.  Everything inside the polygon will be erased.  Be sure to "
      "leave a little space between the polygon and the logo that you want to erase.\r\n\r\nTo "
      "start, select the first point for your erase polygon by left-clicking the mouse on the "
      "image.";
constexpr char kLogoErasedText[]
    = "The logo has been erased.  Now, select the Add Logo or Add Text "
      "tools to add a new logo or text.";
constexpr char kLogoInsertedText[]
    = "The logo has been inserted.\r\n\r\nDrag the logo to move it.  Use the yellow handle to "
      "resize it.  Add a transform to manipulate it further.";
// Not a help topic: TransformSwitchQuestion returns it, and the wording expects a yes or no
// answer.
constexpr char kTransformSwitchText[]
    = "There is already a transform applied to this object.  If you switch to a different "
      "transform, the object will lose the changes made with the current transform.  Are you "
      "sure you want to switch transforms?";
constexpr char kStandardTransformText[]
    = "The standard transform can be used to resize, rotate, skew, or stretch the "
      "object.\r\n\r\nTo resize the object, select the blue handle in the lower-right corner and "
      "drag it smaller or larger as necessary.  To rotate the object, use the green handle in the "
      "center-top.  The top-right handle will stretch the object horizontally and the lower-left "
      "handle will stretch it vertically.  The two gray handles in the center-bottom and "
      "center-right will skew the object.  Lastly, to move the object, select the middle of it or "
      "use the handle in the upper-left corner.";
constexpr char kCurvedTransformText[]
    = "The curved transform is used to curve an object.\r\n\r\nThis is useful if the product is "
      "curved and you would like to curve the object to match the curve of the product.  Drag "
      "the red handle in the center-top up and down to adjust the vertical curvature.  The red "
      "handle on the right side will adjust the horizontal curvature.  The other four handles in "
      "the corners operate the same as the projective transform.";
constexpr char kProjectiveTransformText[]
    = "The projective transform is used to project an object onto something.  For example, you "
      "could project a logo onto the side of a toy truck in this way.\r\n\r\nThere are four "
      "handles to control the projective transform, one in each corner.  To project an object "
      "onto the product, first move the object so that it is centered on top of the area on "
      "which you want to project it.  Then, drag the handle in each corner to each corner of the "
      "surface of the product on which you want to place the object -- just like you were "
      "taking a banner and taping each corner to the surface of the object.";
constexpr char kFloodFillText[]
    = "This tool fills a region of the image with a selected color.  Use the palette or the eye "
      "dropper to choose a color for the fill.  Then click the paint bucket to choose the place "
      "on the image for the fill.  The threshold can be adjusted to set how close the color has "
      "to be for the fill (lower number means the color has to be more of an exact match).";
constexpr char kFloodFillPickText[]
    = "Click the mouse in the area to be filled.  Once filled, you can "
      "click Accept to accept the fill or Cancel to cancel (undo) "
      "the fill.";
constexpr char kPencilText[]
    = "Set the eraser color by using the color palette or the eye dropper.  The eye dropper "
      "allows you to select a color from the image itself (i.e., color match).  Once a color is "
      "seleted, drag the mouse at the location on the image that you wish to erase.  The mouse "
      "will erase whenever the mouse is held down.  To stop using the eraser tool, right-click "
      "the mouse.";

} // namespace

// The switch names every topic and has no default, so a compiler that checks enum switches can
// point out a topic added without a text.
QString StudioHelpText(StudioHelp topic)
{
    switch (topic) {
    case StudioHelp::Welcome:
        // fromLatin1 reads one character per byte. The constants are plain ASCII; a character
        // beyond that, stored as UTF-8, would come out as several wrong ones.
        return QString::fromLatin1(kWelcomeText);
    case StudioHelp::ImageLoaded:
        return QString::fromLatin1(kImageLoadedText);
    case StudioHelp::Lasso:
        return QString::fromLatin1(kLassoText);
    case StudioHelp::LogoErased:
        return QString::fromLatin1(kLogoErasedText);
    case StudioHelp::LogoInserted:
        return QString::fromLatin1(kLogoInsertedText);
    case StudioHelp::StandardTransform:
        return QString::fromLatin1(kStandardTransformText);
    case StudioHelp::CurvedTransform:
        return QString::fromLatin1(kCurvedTransformText);
    case StudioHelp::ProjectiveTransform:
        return QString::fromLatin1(kProjectiveTransformText);
    case StudioHelp::FloodFill:
        return QString::fromLatin1(kFloodFillText);
    case StudioHelp::FloodFillPick:
        return QString::fromLatin1(kFloodFillPickText);
    case StudioHelp::Pencil:
        return QString::fromLatin1(kPencilText);
    case StudioHelp::NewProject:
        return QStringLiteral("Start by loading a product image using the Load Image toolbar "
                              "button.");
    case StudioHelp::AreaFilled:
        return QStringLiteral("The area has been filled with the selected color.");
    case StudioHelp::PencilStopped:
        return QStringLiteral("The pencil eraser has been stopped.");
    }
    // Reached only by a value that is none of the enumerators; the result is then an empty text.
    return {};
}

// Works on a copy, so the caller's text is untouched. Only the pair is replaced, and a lone '\r'
// stays. "a\r\n\r\nb" becomes "a\n\nb", which keeps the blank line between paragraphs.
QString HelpCenterText(const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QString TransformSwitchQuestion()
{
    return QString::fromLatin1(kTransformSwitchText);
}

// x and y must already be in units, since nothing is converted here; zoom is a factor, with 1 for
// 100%. For ruMilli, 12.34, 5 and 1.5 the text reads "X=12.3mm | Y= 5.0mm | Zoom=150%" plus the
// trailing blanks.
QString RulerPositionText(TRulerUnit units, double x, double y, double zoom)
{
    const auto coordinate = [units](double value) {
        switch (units) {
        case ruCenti:
            // The 4 is a minimum width including the decimals. It pads short values only for
            // millimetres and pixels; two or three decimals already fill it.
            return QString::asprintf("%4.2fcm", value);
        case ruMilli:
            return QString::asprintf("%4.1fmm", value);
        case ruInch:
            return QString::asprintf("%4.3fin", value);
        case ruPixel:
            // Limiting the value to a billion either way keeps large coordinates within int, which
            // ends near 2.147 billion. Halves round away from zero, so -3.5 shows as "  -4px".
            return QString::asprintf("%4dpx", int(std::lround(std::clamp(value, -1e9, 1e9))));
        default:
            // ruNone ends up here: the bare number with up to 10 significant digits and no unit.
            return QString::number(value, 'g', 10);
        }
    };
    // An infinite or NaN zoom shows as 0%. The limit matters where long has 32 bits: a huge factor
    // would not fit there.
    const long percent = std::isfinite(zoom) ? std::lround(std::clamp(zoom * 100, -1e9, 1e9)) : 0;
    // Passing the three strings in one arg call replaces the markers in a single pass. The '%'
    // after %3 is followed by a blank, so it is no marker and stays as the percent sign.
    return QStringLiteral("X=%1 | Y=%2 | Zoom=%3%      ")
        .arg(coordinate(x), coordinate(y), QString::number(percent));
}

} // namespace studio
