/*
 * Keeps the current size as points_ on a fixed scale and applies it to a copy of the specified
 * font; the shortcuts and Ctrl with the wheel both end in Zoom.
 */
#include "app/text_zoom.h"

#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

namespace reader {

namespace {

constexpr std::array<int, 19> ScalePoints = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 32, 36, 42, 48, 56, 64, 72};

// Descriptions give sizes in pixels at 96 pixels per inch.
int PixelsOf(int points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }
// Rounds to whole points: 15 pixels are 11.25 points and count as 11, which PixelsOf turns back
// into 15.
int PointsOf(int pixels) { return static_cast<int>(std::lround(pixels * 72.0 / 96.0)); }

}  // namespace

int ZoomedPoints(int points, int steps) {
    // For 13 points, above is 14 at index 5, so step is 4, the entry 12: one step up gives 14, one
    // down 11. Sizes below 8 count as index 0.
    auto above = std::upper_bound(ScalePoints.begin(), ScalePoints.end(), points);
    const auto step = above == ScalePoints.begin() ? 0 : (above - ScalePoints.begin()) - 1;
    const auto last = static_cast<std::ptrdiff_t>(ScalePoints.size()) - 1;
    return ScalePoints[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(step + steps, 0, last))];
}

// The pane's font must be set in pixels, since pixelSize() is -1 for a font set in points.
TextZoom::TextZoom(QPlainTextEdit& editor)
    : editor_(editor), specified_(editor.font()), points_(PointsOf(specified_.pixelSize())) {
    editor_.viewport()->installEventFilter(this);
}

void TextZoom::Reset() {
    editor_.setFont(specified_);
    points_ = PointsOf(specified_.pixelSize());
}

void TextZoom::Zoom(int steps) {
    points_ = ZoomedPoints(points_, steps);
    QFont font = specified_;
    font.setPixelSize(PixelsOf(points_));
    editor_.setFont(font);
}

bool TextZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int delta = wheel->angleDelta().y();
            // Only the direction counts, so one event is one step whatever its delta. The event is
            // consumed even at delta 0, which keeps the pane from scrolling.
            if (delta != 0) Zoom(delta > 0 ? 1 : -1);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace reader
