#pragma once
// Every setting the preferences file keeps, taken and put back: a test that
// loads preferences changes nothing for the tests that follow.

#include "app/app.h"
#include "capture/win_capt.h"
#include "gallery/window/list_box_fimg.h"
#include "gallery/window/win_galr.h"
#include "mainwin/win_main.h"
#include "mainwin/win_transp.h"
#include "prefs/win_pref.h"
#include "shared/fncts_state.h"
#include "shared/widgets/disclosure_triangle.h"
#include "shared/widgets/segmented_button.h"
#include "shared/window_extensions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>

#include <array>
#include <string>

// The settings of the windows and the program: read into a list of
// "name=value" texts, and put back.
class Settings {
public:
    Settings()
    {
        for (QWidget* w : windows()) {
            m_geometry << std::make_pair(QPointer<QWidget>(w), w->geometry());
            for (QCheckBox* c : w->findChildren<QCheckBox*>())
                m_checks << std::make_pair(QPointer<QCheckBox>(c), c->isChecked());
            for (QComboBox* c : w->findChildren<QComboBox*>())
                m_combos << std::make_pair(QPointer<QComboBox>(c), c->currentIndex());
            for (QSlider* c : w->findChildren<QSlider*>())
                m_sliders << std::make_pair(QPointer<QSlider>(c), c->value());
        }
        App& a = App::instance();
        WinMain& m = WinMain::instance();
        WinGalr& g = WinGalr::instance();
        m_values = {a.DossImg, a.LoupeElt, m.ImgFondElt, g.DossDestGal, g.DerFimgSel, g.DerFalbSel};
        m_dates = {a.DateDerLaunch, a.DateDuJour};
        m_texts = {g.DerTheme, g.ListBoxFimg->ColumnWidths(), m.StTextCoordMouse->text(),
                   WinCapt::instance().TxtFieldDim->text(), m.StTextPCentTransp->text()};
        m_opacity = WindowExtensions::Opacity_f(&WinTransp::instance());
        m_colours = {m.WT_RectColor, WinCapt::instance().WC_RectColor};
        m_flags = {a.DejaDonne, a.WKeyAff, Fncts::AffHelpTag, m.DisclosTriang->value(), m.SegButtFront->isSelected(0)};
        m_winKey = a.WinKeyC;
        m_volume = a.DefVolSon(-1, false);
    }

    // Put back with the initialised flag down, so that no handler acts.
    void restore() const
    {
        const bool wasInit = Fncts::AinitProg;
        Fncts::AinitProg = false;
        for (const auto& [c, v] : m_checks)
            if (c)
                c->setChecked(v);
        for (const auto& [c, v] : m_combos)
            if (c)
                c->setCurrentIndex(v);
        for (const auto& [c, v] : m_sliders)
            if (c)
                c->setValue(v);
        App& a = App::instance();
        WinMain& m = WinMain::instance();
        WinGalr& g = WinGalr::instance();
        WinTransp& v = WinTransp::instance();
        v.setFullScreen(false);
        v.lockSizeToMode();
        WindowExtensions::Opacity_f(&v, m_opacity);
        m.StTextPCentTransp->setText(m_texts[4]);
        a.DossImg = m_values[0];
        a.LoupeElt = m_values[1];
        m.ImgFondElt = m_values[2];
        g.DossDestGal = m_values[3];
        g.DerFimgSel = m_values[4];
        g.DerFalbSel = m_values[5];
        a.DateDerLaunch = m_dates[0];
        a.DateDuJour = m_dates[1];
        g.DerTheme = m_texts[0];
        g.ListBoxFimg->setColumnWidths(m_texts[1]);
        m.StTextCoordMouse->setText(m_texts[2]);
        WinCapt::instance().TxtFieldDim->setText(m_texts[3]);
        m.WT_RectColor = m_colours[0];
        WinCapt::instance().WC_RectColor = m_colours[1];
        a.DejaDonne = m_flags[0];
        a.WKeyAff = m_flags[1];
        Fncts::AffHelpTag = m_flags[2];
        m.DisclosTriang->setValue(m_flags[3]);
        m.SegButtFront->setSelected(0, m_flags[4]);
        a.WinKeyC = m_winKey;
        a.DefVolSon(m_volume, true);
        for (const auto& [w, r] : m_geometry)
            if (w)
                w->setGeometry(r);
        Fncts::AinitProg = wasInit;
    }

    // Every value, a line each, for comparing two moments.
    std::string describe() const
    {
        QStringList out;
        for (const auto& [w, r] : m_geometry)
            out << QStringLiteral("%1=%2,%3,%4,%5").arg(w->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        for (const auto& [c, v] : m_checks)
            out << c->objectName() + '=' + QString::number(v);
        for (const auto& [c, v] : m_combos)
            out << c->objectName() + '=' + QString::number(v);
        for (const auto& [c, v] : m_sliders)
            out << c->objectName() + '=' + QString::number(v);
        for (const FolderItem& f : m_values)
            out << f.path();
        for (const QDateTime& d : m_dates)
            out << d.toString(Qt::ISODate);
        out << m_texts[0] << m_texts[1]; // not the colour carriers, which the opening empties again
        for (const QColor& c : m_colours)
            out << c.name(QColor::HexArgb);
        for (bool f : m_flags)
            out << QString::number(f);
        out << QStringLiteral("WinKeyC=%1,%2").arg(m_winKey[0]).arg(m_winKey[1])
            << QStringLiteral("volume=%1").arg(m_volume);
        return out.join('\n').toStdString();
    }

    static QList<QWidget*> windows()
    {
        return {&WinMain::instance(), &WinPref::instance(), &WinCapt::instance(), &WinGalr::instance(),
                &WinTransp::instance()};
    }

private:
    QList<std::pair<QPointer<QWidget>, QRect>> m_geometry;
    QList<std::pair<QPointer<QCheckBox>, bool>> m_checks;
    QList<std::pair<QPointer<QComboBox>, int>> m_combos;
    QList<std::pair<QPointer<QSlider>, int>> m_sliders;
    QList<FolderItem> m_values;
    QList<QDateTime> m_dates;
    QStringList m_texts;
    QList<QColor> m_colours;
    QList<bool> m_flags;
    float m_opacity = 1;
    std::array<qint16, 2> m_winKey{};
    qint16 m_volume = 0;
};
