#pragma once
// A temporary preferences folder, and every setting the preferences file
// keeps taken before each test and put back after it.

#include "app/app_fixture.h"
#include "prefs/settings_snapshot.h"
#include "support/fake_system.h"
#include "support/temp_tree.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <memory>

class PrefsFileFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        WinTransp& v = WinTransp::instance();
        v.setFullScreen(false); // in window mode, with the size limits of that mode
        v.lockSizeToMode();
        m_saved = std::make_unique<SettingsSnapshot>();
        Fncts::DossierPref = FolderItem(tree.path());
        app().DateDuJour = kToday;
    }
    void TearDown() override
    {
        m_saved->restore();
        AppFixture::TearDown();
    }

    // Every setting back to what it was before the test, as after a restart
    // on the same day.
    void restart() const
    {
        m_saved->restore();
        app().DateDuJour = kToday;
    }

    QString prefsPath() const { return tree.path("Lumarind Prefs.txt"); }
    QByteArray fileBytes() const
    {
        QFile f(prefsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& bytes) const { tree.file("Lumarind Prefs.txt", bytes); }
    // The value of the key's line in the file written last.
    QString written(const QString& key) const
    {
        for (const QString& line : QString::fromUtf8(fileBytes()).split('\n'))
            if (line.startsWith(key + " :@: "))
                return line.mid(key.size() + 5);
        return QStringLiteral("<missing>");
    }
    static QRect screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    inline static const QDateTime kToday{QDate(2026, 3, 14), QTime(9, 26, 53)};
    TempTree tree;
    FakeSystem sys{1000, 1};

private:
    std::unique_ptr<SettingsSnapshot> m_saved;
};
