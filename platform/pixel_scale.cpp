// A window system's device pixel ratio as the fraction the platform draws with.
#include "platform/pixel_scale.h"

#include <cmath>
#include <numeric>

namespace platform {

namespace {

constexpr int LARGEST_DENOMINATOR = 1000;
constexpr double LARGEST_RATIO = 16.0;   // beyond any screen; keeps the products of edges small
constexpr double SAME = 1e-9;

PixelScale lowestTerms(int numerator, int denominator) {
    const int common = std::gcd(numerator, denominator);
    return PixelScale{numerator / common, denominator / common};
}

}  // namespace

PixelScale pixelScaleOf(double ratio) {
    if (!(ratio > 1.0)) return PixelScale{};
    if (ratio > LARGEST_RATIO) ratio = LARGEST_RATIO;
    for (int denominator = 1; denominator <= LARGEST_DENOMINATOR; ++denominator) {
        const double numerator = std::round(ratio * denominator);
        if (std::fabs(numerator - ratio * denominator) < SAME * denominator) {
            return lowestTerms(static_cast<int>(numerator), denominator);
        }
    }
    return lowestTerms(static_cast<int>(std::round(ratio * LARGEST_DENOMINATOR)), LARGEST_DENOMINATOR);
}

}  // namespace platform
