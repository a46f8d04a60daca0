// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The layout table's unit follows the user's text. A twip is 1/1440 of a
// logical inch of the text the table was drawn for, the toolkit's default
// font: 15 twips to a pixel there, and proportionally fewer when the desktop
// hands the program a larger font, so that the whole window grows with its
// captions and keeps its proportions. The screen's DPI and Qt's scale factor
// act on logical pixels and combine with this.
#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

namespace window {

// The toolkit's own default font, which a program gets when no desktop
// theme sets one.
QFont ReferenceFont();

// How much larger `font` is than the reference font, and never less than 1:
// the larger of the ratio of their line heights (the text must fit the
// controls' heights) and, for each caption, the ratio of its widths in the
// two fonts (each caption must fit its control's width, whatever the
// proportions of the font's letters). A font's average character width would
// be a single rounded figure, blind to the letters these captions use.
double TextScale(const QFont& font, const QStringList& captions);

// Twips to pixels at a text scale. Each edge becomes a pixel line of its own,
// rounded down: controls that do not overlap in twips do not overlap in
// pixels, and at the scale 1 every pixel is exactly where it always was.
class Twips {
public:
    explicit Twips(double textScale) : textScale_(textScale) {}

    int ToPixels(int twips) const;
    QRect ToPixels(int left, int top, int width, int height) const;

private:
    double textScale_;
};

}  // namespace window
