#pragma once
// The Qt dialog runner in a test, answered by a timer that acts on the
// dialog once it is shown.

#include "shared/dialog_runner.h"
#include "support/scoped_install.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Uses the Qt runner for the length of one test. Qt's file and colour
// dialogs remember their state in the user's settings: a temporary folder
// stands in for them meanwhile.
struct QtRunner {
    QTemporaryDir settings;
    ScopedInstall<DialogRunner> qtRunner{Dialogs::installRunner, nullptr};
    QtRunner() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path()); }
    ~QtRunner()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    DialogRunner& operator()() const { return Dialogs::runner(); }
};

// Runs `act` on the dialog of type D once it is shown. A dialog still up
// after a few seconds is ended, so a fault fails the test instead of hanging it.
template <class D>
void whenShown(std::function<void(D*)> act)
{
    auto* poll = new QTimer;
    auto passes = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [=] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
                poll->deleteLater();
                act(d);
                return;
            }
        }
        if (++*passes > 600) {
            poll->deleteLater();
            ADD_FAILURE() << "the dialog did not show";
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->done(QDialog::Rejected);
        }
    });
    poll->start(5);
}

inline void press(QMessageBox* box, const QString& caption)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == caption)
            return b->click();
    ADD_FAILURE() << "no button " << caption.toStdString();
    box->done(0);
}

