// The viewer's factors as numbers: their steps, the side limit and the read-outs.
#include "capture/viewer_scale.h"

#include <gtest/gtest.h>

using namespace ViewerScale;

namespace {

const ScaleTable kTable{0.05, 0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.75, 1, 1.5, 2, 3, 4, 6, 8, 10, 15, 20, 30};

struct Step {
    double from;
    int dir;
    bool fine;
    double to;
};

} // namespace

TEST(ViewerScale, DisplayScaleStepsWalkTheTableOrHundredths)
{
    // Coarse steps hold at the table's ends. Below its first entry a value counts as 0.05: 0.01
    // down gives 0.05, and 0.03 up gives 0.1. Fine steps go lower than the table, to 0.01, and
    // direction 0 changes nothing.
    const Step steps[] = {
        {1, 1, false, 1.5},    {1, -1, false, 0.75},  {30, 1, false, 30},    {0.05, -1, false, 0.05},
        {0.37, 1, false, 0.4}, {0.37, -1, false, 0.3}, {25, -1, false, 20},  {25, 1, false, 30},
        {0.01, -1, false, 0.05}, {0.03, 1, false, 0.1}, {0.33, 1, false, 0.4}, {0.33, -1, false, 0.3},
        {0.02, -1, true, 0.01}, {0.01, -1, true, 0.01}, {29.99, 1, true, 30}, {30, 1, true, 30},
        {1, 1, true, 1.01},    {0.05, -1, true, 0.04}, {1.5, 0, false, 1.5},
    };
    for (const Step& s : steps)
        EXPECT_DOUBLE_EQ(stepEch(kTable, s.from, s.dir, s.fine), s.to) << s.from << " by " << s.dir << " fine " << s.fine;
}

TEST(ViewerScale, DimensionStepsSkipZeroAndMinusOneAndFineStepsOnlyMultiply)
{
    // A negative factor is a divisor, so 1 steps down to -2, half the size. A fraction such as 0.5
    // sits between -2 and 1 and goes to either. Fine steps are tenths from 0.1 to 10 and leave
    // divisors as they are.
    const Step steps[] = {
        {1, -1, false, -2},  {-2, 1, false, 1},   {10, 1, false, 10},  {-10, -1, false, -10},
        {1.3, -1, false, 1}, {1.3, 1, false, 2},  {0.5, -1, false, -2}, {0.5, 1, false, 1},
        {2.5, 1, false, 3},  {2.5, -1, false, 2}, {1, 1, false, 2},    {-3, 1, false, -2},
        {1, 1, true, 1.1},   {10, 1, true, 10},   {9.9, 1, true, 10},  {0.2, -1, true, 0.1},
        {0.1, -1, true, 0.1}, {-3, 1, true, -3},  {-3, -1, true, -3},
    };
    for (const Step& s : steps)
        EXPECT_DOUBLE_EQ(stepDim(s.from, s.dir, s.fine), s.to) << s.from << " by " << s.dir << " fine " << s.fine;
}

TEST(ViewerScale, DpiCoefficientStaysWithinOneToTenAndComesFromSeventieths)
{
    EXPECT_EQ(stepDpi(1, -1), 1);
    EXPECT_EQ(stepDpi(10, 1), 10);
    // A resolution can give a coefficient above the steps' ceiling of 10. A step up must keep it,
    // not pull it back to 10, and a step down leaves from 17 itself.
    EXPECT_EQ(stepDpi(17, 1), 17);
    EXPECT_EQ(stepDpi(17, -1), 16);
    EXPECT_EQ(stepDpi(2, 1), 3);
    // The quotient by 70 is truncated and is at least 1: 1200 / 70 gives 17, where 72 would give
    // 16. With unequal sides the mean counts: 72 x 300 gives 186 / 70, so 2, where the sides alone
    // would give 1 and 4.
    const struct {
        qint16 h, v, coeff;
    } dpis[] = {{72, 72, 1}, {144, 144, 2}, {300, 300, 4}, {72, 144, 1}, {69, 69, 1}, {1200, 1200, 17},
                {96, 96, 1}, {200, 200, 2}, {72, 300, 2}, {50, 50, 1}, {0, 0, 1}};
    for (const auto& d : dpis)
        EXPECT_EQ(coeffDpiFor(d.h, d.v), d.coeff) << d.h << " x " << d.v;
}

TEST(ViewerScale, TheSideLimitLowersTheCoefficientThenTheScale)
{
    const struct {
        qint32 w, h;
        double dim, ech;
        double fitDim, fitEch;
        // The output has the coefficient applied, the built picture the scale as well: 4000 x 8 =
        // 32000, then x 1.02 = 32640, while 1.03 would give 32960 and pass the limit. Divided
        // sides are truncated, so 1 / 4 becomes 0.
        QSize output, built;
        bool lowered;
    } cases[] = {
        // x9 of 4000 x 3000 goes back to x8; then 150 % goes down to 102 %.
        {4000, 3000, 9, 1, 8, 1, {32000, 24000}, {32000, 24000}, true},
        {4000, 3000, 8, 1.5, 8, 1.02, {32000, 24000}, {32640, 24480}, true},
        {1200, 2000, 1, 30, 1, 16.38, {1200, 2000}, {19656, 32760}, true},
        {1000, 2000, 1, 30, 1, 16.38, {1000, 2000}, {16380, 32760}, true},
        {1000, 750, -3, 1, -3, 1, {333, 250}, {333, 250}, false},
        {5000, 3000, 7, 1, 6, 1, {30000, 18000}, {30000, 18000}, true},
        {10000, 5000, 2, 3, 2, 1.63, {20000, 10000}, {32600, 16300}, true},
        {1500, 3000, 1, 30, 1, 10.92, {1500, 3000}, {16380, 32760}, true},
        // Beyond the limit on its own: the smallest divisor that fits, never 0.
        {40000, 100, 1, 1, -2, 1, {20000, 50}, {20000, 50}, true},
        {70000, 10, 2, 1, -3, 1, {23333, 3}, {23333, 3}, true},
        {40000, 100, -2, 1, -2, 1, {20000, 50}, {20000, 50}, false},
        {100000, 1, -2, 1, -4, 1, {25000, 0}, {25000, 0}, true},
        {0, 0, 1, 1, 1, 1, {0, 0}, {0, 0}, false},
    };
    for (const auto& c : cases) {
        const Fit fit = fitToLimit(c.w, c.h, c.dim, c.ech, true);
        const auto where = testing::Message() << c.w << " x " << c.h << " at " << c.dim << ", " << c.ech;
        EXPECT_DOUBLE_EQ(fit.coeffDim, c.fitDim) << where;
        EXPECT_DOUBLE_EQ(fit.echAff, c.fitEch) << where;
        EXPECT_EQ(fit.output, c.output) << where;
        EXPECT_EQ(fit.built, c.built) << where;
        EXPECT_EQ(fit.lowered, c.lowered) << where;
    }
    // Without display the output is built, and the scale plays no part.
    const Fit save = fitToLimit(4000, 3000, 8, 30, false);
    // A scale of 30 would pass the limit many times over, so an unchanged size and no lowering
    // show that it was ignored.
    EXPECT_EQ(save.built, QSize(32000, 24000));
    EXPECT_FALSE(save.lowered);
}

TEST(ViewerScale, ReadOutsAndTypedScales)
{
    EXPECT_EQ(dimReadOut(8, {32000, 24000}), "x8 - 32000 x 24000");
    EXPECT_EQ(dimReadOut(-3, {333, 250}), "/3 - 333 x 250");
    // The factor is shown as a whole number, so only the size reveals the fine step.
    EXPECT_EQ(dimReadOut(1.1, {110, 55}), "x1 - 110 x 55");
    EXPECT_EQ(dpiReadOut(2, 144, 144), "@2x - 144 x 144");
    EXPECT_EQ(echReadOut(1.02), "102%");
    EXPECT_EQ(echReadOut(0.125), "13%");
    EXPECT_EQ(outputDpi(3, 72), 216);
    // The division leaves a fraction that has no exact binary value; the product must still read
    // 1000, not 999.
    EXPECT_EQ(outputDpi(14, 1000 / 14.0), 1000);
    EXPECT_EQ(outputDpi(10, 4000), kMaxDpi);

    // Blanks are skipped and the number ends at the first character that cannot belong to it. Text
    // without a number gives 0, which is no usable scale.
    const std::pair<const char*, double> typed[] = {
        {"150", 1.5}, {"150%", 1.5}, {"1 5 0 %", 1.5}, {"12.5", 0.125}, {"12.", 0.12}, {"abc", 0}, {"", 0},
        {"33x", 0.33}, {"%", 0},
    };
    for (const auto& [text, scale] : typed)
        EXPECT_DOUBLE_EQ(typedScale(text), scale) << text;
}
