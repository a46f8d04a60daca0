// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/twips.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

#include "window/layout_table.h"

namespace window {

QFont ReferenceFont() {
    return QFont(
        QString::fromLatin1(kReferenceFontFamily.data(), static_cast<qsizetype>(kReferenceFontFamily.size())),
        kReferenceFontPointSize);
}

double TextScale(const QFont& font, const QStringList& captions) {
    if (font == ReferenceFont()) return 1.0;  // as the table was drawn: nothing to measure
    const QFontMetricsF user(font);
    const QFontMetricsF reference(ReferenceFont());
    double scale = std::max(1.0, user.height() / reference.height());
    for (const QString& caption : captions) {
        const qreal referenceWidth = reference.horizontalAdvance(caption);
        if (referenceWidth > 0) scale = std::max(scale, user.horizontalAdvance(caption) / referenceWidth);
    }
    return scale;
}

// Multiplied before dividing: at the scale 1 a whole number of pixels comes
// out exact, with no rounding error to push it below the line.
int Twips::ToPixels(int twips) const {
    return static_cast<int>(std::floor(twips * textScale_ / kTwipsPerPixel));
}

QRect Twips::ToPixels(int left, int top, int width, int height) const {
    const int x = ToPixels(left);
    const int y = ToPixels(top);
    return {x, y, ToPixels(left + width) - x, ToPixels(top + height) - y};
}

}  // namespace window
