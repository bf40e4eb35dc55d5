#pragma once
// Mirrors and quarter turns of a picture. Neither changes its source; both
// keep every pixel's colour and transparency, the picture's depth (grey,
// palette, 16 bits a channel) and its colour space. PivotImg runs on the rotation
// thread and spreads its work over every core: it publishes its progress in
// FnctsPivImgNbre and reads ArretUrg, both atomic, and touches nothing else
// that is shared.

#include <QImage>

#include <functional>

namespace Fncts {

// Why a rotation gave no picture.
enum class PivotFault { None, BadMode, Stopped, NoMemory };

// The picture mirrored top to bottom (`vertical`) or left to right, with
// the source's resolution; a null picture when it cannot be allocated.
QImage FlipImg(const QImage& source, bool vertical);

// The picture turned a quarter clockwise (mode 1), half (2) or a quarter
// counter-clockwise (3); a quarter turn swaps the horizontal and vertical
// resolution. Null for another mode (FnctsPivImgNbre untouched), when the
// result cannot be allocated, and, with `honourStop`, when the stop request
// is found set before a band of passes (the first included; once the last
// band has begun the result is kept). The progress is the number of finished
// passes, a band at a time: source columns in modes 1 and 3, source rows in
// mode 2. `afterBand`, when given, runs on the turning thread each time a
// band's passes have been counted.
QImage PivotImg(const QImage& source, qint8 mode, bool honourStop, PivotFault* fault = nullptr,
                const std::function<void()>& afterBand = {});

} // namespace Fncts
