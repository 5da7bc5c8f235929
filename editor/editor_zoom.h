#pragma once
// The session's zoom of the editor text: whole points above or below the
// stored font's size. It never reaches the profile, and it stays in force
// across a change of the font, within the sizes the font can take.

namespace editor_zoom {

inline constexpr double kSmallestPoints = 4.0;
inline constexpr double kLargestPoints = 1638.0; // as the stored font
inline constexpr int kWheelNotch = 120;          // eighths of a degree

// The point size shown for the stored size and the zoom. No zoom shows the
// stored size as it is, even one outside the zoom's range.
double zoomedPoints(double storedPoints, int steps);

// The zoom after `delta` more steps, held where the size reaches a bound.
int zoomBy(double storedPoints, int steps, int delta);

// Whole wheel notches turned, with what is left for the next event, so that
// a fine-grained wheel zooms once per notch too.
struct Wheel {
    int rest = 0;
    int notches(int angleDelta);
};

} // namespace editor_zoom
