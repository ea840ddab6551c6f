#pragma once
// Sizes and positions stored in twips (settings, layout, caret point) and
// the screen's pixels: 15 twips a pixel at 96 dpi.
#include <cmath>

namespace kv {

constexpr int kTwipsPerPixel = 15;

// Rounded to the nearest pixel (halves away from zero).
inline int TwipsToPixels(int twips) { return int(std::lround(twips / double(kTwipsPerPixel))); }
inline int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

} // namespace kv
