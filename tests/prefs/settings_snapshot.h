#pragma once
// Every setting the preferences file keeps, taken and put back: a test that
// loads preferences changes nothing for the tests that follow.

#include "capture/win_capt.h"
#include "gallery/window/win_galr.h"
#include "mainwin/win_main.h"
#include "mainwin/win_transp.h"
#include "prefs/prefs_file.h"
#include "prefs/win_pref.h"
#include "shared/fncts_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QSlider>

#include <string>

// The settings as the preferences table keeps them, with the windows' places
// and controls (which the reader's repairs and defaults also move): described
// as "name=value" lines, and put back.
class Settings {
public:
    Settings()
        : m_settings(Prefs::keepSettings())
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
    }

    // Put back with the initialised flag down, so that no handler acts; the
    // places last, once the veil is in its mode.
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
        for (const Prefs::KeptSetting& s : m_settings)
            s.putBack();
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
        for (const Prefs::KeptSetting& s : m_settings)
            if (!s.text.isEmpty())
                out << s.text;
        return out.join('\n').toStdString();
    }

    static QList<QWidget*> windows()
    {
        return {&WinMain::instance(), &WinPref::instance(), &WinCapt::instance(), &WinGalr::instance(),
                &WinTransp::instance()};
    }

private:
    QList<Prefs::KeptSetting> m_settings;
    QList<std::pair<QPointer<QWidget>, QRect>> m_geometry;
    QList<std::pair<QPointer<QCheckBox>, bool>> m_checks;
    QList<std::pair<QPointer<QComboBox>, int>> m_combos;
    QList<std::pair<QPointer<QSlider>, int>> m_sliders;
};
