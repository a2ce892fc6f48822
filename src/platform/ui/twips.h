#pragma once
// Window positions and sizes are designed in twips: 15 twips make one pixel
// at 96 dots per inch. Every conversion goes through these helpers.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace rz {

inline constexpr int kTwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel (halves away from zero).
constexpr int Twips(int twips)
{
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr int PixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

inline QPoint TwipsPoint(int left, int top)
{
    return {Twips(left), Twips(top)};
}

inline QSize TwipsSize(int width, int height)
{
    return {Twips(width), Twips(height)};
}

inline QRect TwipsRect(int left, int top, int width, int height)
{
    return {TwipsPoint(left, top), TwipsSize(width, height)};
}

} // namespace rz
