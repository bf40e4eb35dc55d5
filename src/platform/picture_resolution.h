#pragma once
// A picture's resolution between dots per inch, as people give it, and dots
// per metre, as PNG, BMP and QImage store it. Every writer goes through
// here, so that 72 dpi is 2835 dots per metre everywhere (never a truncated
// 2834, which reads back as 71.98).

#include <cmath>

namespace PictureResolution {

inline constexpr double kMetresPerInch = 0.0254;

// To the nearest whole dot per metre.
inline int dotsPerMetre(double dotsPerInch)
{
    return int(std::lround(dotsPerInch / kMetresPerInch));
}

inline double dotsPerInch(int dotsPerMetre)
{
    return dotsPerMetre * kMetresPerInch;
}

} // namespace PictureResolution
