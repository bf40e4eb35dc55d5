// The capture viewer's picture model: a picture coming in, the destination
// picture built from it, the view's centre and its painting.
#include "capture/win_capt.h"

#include "appcore/app.h"
#include "capture/crop_frame.h"
#include "capture/viewer_scale.h"
#include "platform/picture_resolution.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_files.h"
#include "shared/fncts_message.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_text_pieces.h"
#include "shared/jpeg_damage.h"
#include "shared/localisation.h"
#include "shared/picture_file.h"
#include "shared/picture_limit.h"
#include "shared/widgets/canvas.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

#include <algorithm>

using ViewerScale::nearest;

namespace {

// The notice for a JPEG whose data stop early; nothing for a whole one or
// any other file.
// `device` is the picture's file, already opened as a regular one.
QString damageNotice(QIODevice* device, const QString& name)
{
    auto* file = qobject_cast<QFile*>(device);
    uchar* bytes = file ? file->map(0, file->size()) : nullptr;
    if (!bytes)
        return {};
    const auto report = JpegDamage::check(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), file->size()));
    if (!report)
        return {};
    const QString shown = Fncts::Naff(name, true, true);
    if (!report->allScans)
        return Fncts::filledText(Localisation::Txt_ImgEndomFlou(), shown);
    return Fncts::filledText(Localisation::Txt_ImgEndommagee(),
                             {shown, QString::number(report->rowsRead), QString::number(report->height)});
}

// A file's picture, or none: `refused` then says why when the picture is
// beyond the process's memory limit, `why` when it cannot be read. A picture
// read from damaged data comes with `damaged`, which says how much was there.
QImage readPicture(const FolderItem& file, QString& refused, QString& why, QString& damaged)
{
    PictureFile picture(file.resolved().path());
    if (!picture.isOpen()) {
        why = picture.why();
        return {};
    }
    QImageReader& reader = picture.reader();
    refused = PictureLimit::refusal(reader, file.name());
    if (!refused.isEmpty())
        return {};
    const QImage read = reader.read();
    if (read.isNull())
        why = reader.errorString();
    else
        damaged = damageNotice(reader.device(), file.name());
    return read;
}

} // namespace

void WinCapt::DebutCapt(const FolderItem& file, bool cropToVeil, bool screenDpi)
{
    AffEnCours = true;
    EchAff = 1;
    CoeffDim = 1;
    ImgCapt = QImage();
    QString damaged;
    if (Fncts::PasNil_Existe_Alias(file, true)) {
        QString refused;
        QString why;
        ImgCapt = readPicture(file, refused, why, damaged);
        if (!refused.isEmpty()) {
            Fncts::BeepNbT(1);
            Fncts::MyDialogBox(refused, QString(), Localisation::Btn_Ok(), QString(), QString(), 0, nullptr, true);
        } else if (ImgCapt.isNull()) {
            PictureFile::tellUnreadable(file, why);
        }
    }
    const bool placeholder = ImgCapt.isNull();
    if (placeholder) {
        // Sets the coefficients and the base resolution of the empty view.
        ImgCapt = QImage(100, 100, QImage::Format_RGB32);
        ImgCapt.fill(Qt::black);
        CoeffDpi = 1;
        ImgC_DpiH = ImgC_DpiV = 72;
        setPictureDpi(ImgCapt, 72, 72);
    } else if (screenDpi) {
        const qint16 c = qint16(std::clamp<qint64>(nearest(devicePixelRatioF()), 1, 2));
        CoeffDpi = c;
        ImgC_DpiH = ImgC_DpiV = qint16(72 * c);
        setPictureDpi(ImgCapt, ImgC_DpiH, ImgC_DpiV);
    } else {
        ImgC_DpiH = pictureDpiH(ImgCapt);
        ImgC_DpiV = pictureDpiV(ImgCapt);
        InitCoeffDpi();
    }
    ImgC_W = ImgCapt.width();
    ImgC_H = ImgCapt.height();
    if (cropToVeil) {
        // Not clamped to the capture: a veil partly off the screen still
        // gives a picture of its whole size.
        const QRect veil = App::instance().veilOnMainScreen();
        ImgCapt = CropImg(ImgCapt, ImgC_DpiH, ImgC_DpiV, veil.x() * CoeffDpi, veil.y() * CoeffDpi,
                          veil.width() * CoeffDpi, veil.height() * CoeffDpi);
        ImgC_W = ImgCapt.width();
        ImgC_H = ImgCapt.height();
    }
    InitCadrCrop();
    BaseDpiH = double(ImgC_DpiH) / CoeffDpi;
    BaseDpiV = double(ImgC_DpiV) / CoeffDpi;
    FaireImgDest(true, true);
    App::instance().EnableMenuBoutons();
    if (placeholder) {
        ImgCapt = QImage();
        if (!ImgDest.isNull()) {
            AffEnCours = true;
            FaireImgDest(true, true);
        }
    }
    // Once the picture shows: one notice, the picture stays.
    if (!damaged.isEmpty()) {
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(damaged, QString(), Localisation::Btn_Ok(), QString(), QString(), 1, nullptr, true);
    }
}

void WinCapt::FaireImgDest(bool display, bool centre)
{
    if (!AffEnCours)
        Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors, FaireImgDestt\nAffEnCours should be True !"));
    if (ImgCapt.isNull())
        ImgC_W = ImgC_H = 0;
    const qint16 dpiH = ViewerScale::outputDpi(CoeffDpi, BaseDpiH);
    const qint16 dpiV = ViewerScale::outputDpi(CoeffDpi, BaseDpiV);
    const ViewerScale::Fit fit = ViewerScale::fitToLimit(ImgC_W, ImgC_H, CoeffDim, EchAff, display);
    CoeffDim = fit.coeffDim;
    EchAff = fit.echAff;
    if (fit.lowered)
        Fncts::BeepNbT(1);
    TxtFieldDim->setText(ViewerScale::dimReadOut(CoeffDim, fit.output));
    TxtFieldDpi->setText(ViewerScale::dpiReadOut(CoeffDpi, dpiH, dpiV));
    TxtFieldEch->setText(ViewerScale::echReadOut(EchAff));
    if (fit.built.width() > 0 && fit.built.height() > 0 && !ImgCapt.isNull()) {
        // Magnified, the view shows the saved picture's pixels as squares;
        // the saved picture itself is always scaled smoothly.
        const bool sharp = display && EchAff > 1;
        const auto smooth = [&](QSize size) {
            return size == ImgCapt.size() ? ImgCapt
                                          : ImgCapt.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        if (!display || qint64(fit.built.width()) * fit.built.height() <= qint64(ImgC_W) * ImgC_H) {
            // One scaled drawing of the whole picture; a repaint only copies it.
            QImage built = sharp ? smooth(fit.output).scaled(fit.built, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                 : smooth(fit.built);
            // A picture shared with ImgCapt would be copied for a change. Dots
            // per metre are compared, not rounded dpi: 2834 reads as 72 dpi
            // but is stored as 71.98.
            if (built.dotsPerMeterX() != PictureResolution::dotsPerMetre(dpiH)
                || built.dotsPerMeterY() != PictureResolution::dotsPerMetre(dpiV))
                setPictureDpi(built, dpiH, dpiV);
            ImgDest = DestPicture(std::move(built));
        } else {
            // A reduced output is built once (it is smaller than the working
            // picture); a larger one is drawn from the working picture.
            const bool reduced = qint64(fit.output.width()) * fit.output.height() < qint64(ImgC_W) * ImgC_H;
            ImgDest = DestPicture::drawnFrom(sharp && reduced ? smooth(fit.output) : ImgCapt, fit.built, sharp);
        }
        if (display && centre)
            CentrImg();
    } else {
        ImgDest = DestPicture();
    }
    if (display) {
        writeCropSize();
        CanvImg->update();
    }
    AffEnCours = false;
    App::instance().EnableMenuBoutons();
}

void WinCapt::CentrImg()
{
    CanvX = qint16(nearest(CanvImg->width() / 2.0));
    CanvY = qint16(nearest(CanvImg->height() / 2.0));
}

void WinCapt::InitCoeffDpi() { CoeffDpi = ViewerScale::coeffDpiFor(ImgC_DpiH, ImgC_DpiV); }

QRectF WinCapt::destOnView() const
{
    // A picture put in before its coefficient was set shows at 1, never
    // divided by 0.
    const double coeff = std::max<qint16>(CoeffDpi, 1);
    const double w = double(ImgDest.width()) / coeff;
    const double h = double(ImgDest.height()) / coeff;
    return {double(CanvX - nearest(w / 2)), double(CanvY - nearest(h / 2)), w, h};
}

void WinCapt::CanvImg_Paint(QPainter& g)
{
    const QRect all(0, 0, CanvImg->width(), CanvImg->height());
    g.fillRect(all, QColor(0x80, 0x80, 0x80));
    if (ImgDest.holdsPixels()) {
        g.drawImage(destOnView(), ImgDest.pixels());
    } else if (!ImgDest.isNull()) {
        // A zoom in: the working picture scaled on the fly, only as far as
        // the view shows it.
        g.save();
        g.setClipRect(all);
        g.setRenderHint(QPainter::SmoothPixmapTransform, !ImgDest.sharp());
        g.drawImage(destOnView(), ImgDest.working());
        g.restore();
    }
    g.setPen(QPen(Qt::black, 0));
    g.setBrush(Qt::NoBrush);
    g.drawRect(all.adjusted(0, 0, -1, -1));
    // The focus ring, inside the outline: Tab never stops on a view that
    // does not show it has the keys.
    if (CanvImg->hasFocus()) {
        g.setPen(QPen(CanvImg->palette().color(QPalette::Highlight), 2));
        g.drawRect(QRectF(all).adjusted(2, 2, -2, -2));
    }
    if (DrapCadrCrop) {
        QPen dash(WC_RectColor, 0);
        dash.setDashPattern({5, 3});
        dash.setDashOffset(0.5);
        g.setPen(dash);
        g.drawRect(QRectF(QPointF(OrgX, OrgY), QPointF(RectX, RectY)).normalized());
    }
}

void WinCapt::connectView()
{
    CanvImg->onPaint = [this](QPainter& g) { CanvImg_Paint(g); };
}
