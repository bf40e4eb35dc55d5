/*
 * Works out the viewer's scale steps, picture sizes within the side limit, and read-out texts. A
 * size factor above 0 multiplies and one below 0 divides, so -3 means a third; stepDim,
 * outputSize, fitToLimit and dimReadOut share this rule. Display scales are plain fractions, with
 * 1 shown as 100%.
 */
#include "capture/viewer_scale.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace ViewerScale {

qint64 nearest(double x) { return std::llround(x); }

namespace {

double hundredths(double x) { return nearest(x * 100) / 100.0; }
double tenths(double x) { return nearest(x * 10) / 10.0; }

QString number(double x) { return QString::number(nearest(x)); }

bool overLimit(QSize s) { return s.width() > kSideLimit || s.height() > kSideLimit; }

} // namespace

// The table must ascend and hold at least two entries, or the index arithmetic leaves it. Between
// t[2] and t[3] a step down gives t[2] and a step up t[3]; from t[2] itself they give t[1] and
// t[3].
double stepEch(const ScaleTable& t, double ech, int dir, bool fine)
{
    const std::size_t n = t.size() - 1;
    if (dir < 0) {
        if (fine)
            return ech >= 0.02 ? hundredths(ech - 0.01) : ech;
        std::size_t i = 1;
        while (i <= n && t[i] < ech)
            ++i;
        return t[std::min(i, n) - 1];
    }
    if (dir > 0) {
        if (fine)
            return hundredths(t[n] - 0.01) >= ech ? hundredths(ech + 0.01) : ech;
        std::size_t i = n - 1;
        while (i > 0 && t[i] > ech)
            --i;
        return t[i + 1];
    }
    return ech;
}

qint16 stepDpi(qint16 dpi, int dir)
{
    if (dir < 0 && dpi > 1)
        return dpi - 1;
    if (dir > 0 && dpi < 10)
        return dpi + 1;
    return dpi;
}

// Whole steps run from -10 to 10 and jump between -2 and 1, as /1 and x1 would be the same size. A
// fraction goes to the next whole step: 1.5 gives 1 or 2, and 0.5 gives -2 or 1. Fine steps leave
// a divisor unchanged.
double stepDim(double k, int dir, bool fine)
{
    if (dir < 0) {
        if (fine)
            return k >= 0.2 ? tenths(k - 0.1) : k;
        k = std::ceil(k);
        if (k == 1)
            return -2;
        return k > -10 ? k - 1 : k;
    }
    if (dir > 0) {
        if (fine)
            return k > 0 && k <= 9.9 ? tenths(k + 0.1) : k;
        k = std::floor(k);
        if (k == -2)
            return 1;
        return k < 10 ? k + 1 : k;
    }
    return k;
}

qint16 coeffDpiFor(qint16 dpiH, qint16 dpiV)
{
    // Each division drops its remainder: 144 and 144 give 2, 144 and 72 give 1. Below 70 the mean
    // can be 0, which planCrop could not divide by.
    const int mean = (dpiH / 70 + dpiV / 70) / 2;
    return qint16(std::max(1, mean));
}

QSize outputSize(qint32 w, qint32 h, double k)
{
    if (k > 0)
        return {int(nearest(w * k)), int(nearest(h * k))};
    return {int(nearest(w / -k)), int(nearest(h / -k))};
}

Fit fitToLimit(qint32 w, qint32 h, double coeffDim, double echAff, bool display)
{
    Fit fit{coeffDim, echAff, outputSize(w, h, coeffDim), {}, false};
    if (overLimit(fit.output)) {
        fit.lowered = true;
        const qint32 longest = std::max(w, h);
        const qint32 multiplier = kSideLimit / longest;
        // A side beyond the limit on its own fits no multiplier: the smallest
        // divisor that fits takes its place (the whole steps skip /1).
        fit.coeffDim = multiplier >= 1 ? double(multiplier)
                                       : -double(std::max<qint64>(2, (longest + kSideLimit - 1) / kSideLimit));
        fit.output = outputSize(w, h, fit.coeffDim);
    }
    if (!display) {
        fit.built = fit.output;
        return fit;
    }
    // Reads `fit` by reference, so the second call below sees the lowered scale.
    const auto shown = [&] {
        return QSize(int(nearest(fit.output.width() * fit.echAff)), int(nearest(fit.output.height() * fit.echAff)));
    };
    fit.built = shown();
    if (overLimit(fit.built)) {
        fit.lowered = true;
        const double longest = std::max(fit.output.width(), fit.output.height());
        // Rounded down to a hundredth, because rounding up could pass the limit again. The output
        // already fits, so the result is at least 1.
        fit.echAff = std::floor(kSideLimit / longest * 100) / 100;
        fit.built = shown();
    }
    return fit;
}

QString dimReadOut(double k, QSize out)
{
    const QString factor = k > 0 ? "x" + number(k) : "/" + number(-k);
    return factor + " - " + number(out.width()) + " x " + number(out.height());
}

QString dpiReadOut(qint16 c, qint16 dpiH, qint16 dpiV)
{
    return "@" + number(c) + "x - " + number(dpiH) + " x " + number(dpiV);
}

QString echReadOut(double ech) { return number(100 * ech) + "%"; }

// Clamped while still 64 bits wide; narrowing first could wrap a huge value into the range.
qint16 dpiValue(double dpi) { return qint16(std::clamp<qint64>(nearest(dpi), kMinDpi, kMaxDpi)); }

qint16 outputDpi(qint16 c, double base) { return dpiValue(c * base); }

double typedScale(const QString& text)
{
    static const QRegularExpression leading(QStringLiteral("^\\d*\\.?\\d*"));
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    const QString digits = leading.match(compact).captured();
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v / 100 : 0;
}

} // namespace ViewerScale
