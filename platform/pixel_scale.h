// How many device pixels stand for one logical pixel, and the one rule that turns logical
// edges into device edges. The game draws in logical pixels; a window on a high-density
// screen holds device pixels.
#pragma once

#include <cstdint>

namespace platform {

// A ratio of at least 1 as a fraction in lowest terms: 1/1, 5/4 (125 %), 3/2, 2/1.
struct PixelScale {
    int numerator = 1;
    int denominator = 1;

    bool isOne() const { return numerator == denominator; }
    bool operator==(const PixelScale&) const = default;

    // The device edge of a logical edge: the nearest, halves up. Every edge maps by this one
    // rule, so both edges of a rectangle and the edge two neighbours share map alike: fills
    // that meet edge to edge meet in device pixels too, with no gap and no overlap.
    int64_t toDevice(int64_t logical) const {
        if (isOne()) return logical;
        const int64_t twice = 2 * logical * numerator + denominator;
        const int64_t divisor = 2 * static_cast<int64_t>(denominator);
        return twice >= 0 ? twice / divisor : -((-twice + divisor - 1) / divisor);
    }
    // The device width of a one-pixel stroke (a pen's line, an outline): the ratio rounded,
    // at least 1; the same for every stroke, wherever it lies.
    int64_t strokeWidth() const {
        const int64_t width = (2 * static_cast<int64_t>(numerator) + denominator) / (2 * static_cast<int64_t>(denominator));
        return width < 1 ? 1 : width;
    }
    // The logical edges at or before and at or after a device edge (for hosts whose window
    // system takes logical rectangles): their device edges enclose it.
    int64_t logicalAtOrBefore(int64_t device) const { return floorDivide(device * denominator, numerator); }
    int64_t logicalAtOrAfter(int64_t device) const { return -floorDivide(-device * denominator, numerator); }
    double ratio() const { return static_cast<double>(numerator) / denominator; }

private:
    static int64_t floorDivide(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
};

// The scale of a window system's device pixel ratio: the fraction with the smallest
// denominator (up to 1000) that is the ratio, else the nearest thousandth. A ratio below 1
// (or not a number) is 1: such a window is drawn at 1 and scaled down by the window system.
PixelScale pixelScaleOf(double ratio);

}  // namespace platform
