#pragma once
// The composition root: the application object that knows every window. It
// carries out what the windows ask of the application (appcore/app.h) and
// is the one place that reaches from one window to another.

#include "appcore/app.h"

class QTimer;

class AppRoot final : public App {
public:
    // Made on first use, before any window; it lives until the process ends.
    static AppRoot& instance();

    void Event_Opening() override;
    void Event_Activated() override;
    void Event_Deactivated() override;
    bool Event_AppleEventReceived(const QString& eventClass, const QString& eventId) override;
    void Event_MenuBarSelected() override;

    void requestQuit() override;
    bool quitRequested() const override;
    void quitApplication(int exitCode) override;
    void terminationRequested() override;

    void VrifDossImg(bool warn) override;
    void CmdShellCaptEcrA(const QString& options, bool veil) override;
    void CmdShellCaptEcrB() override;
    void CmdShellCaptEcrC() override;

    QString MngFenetr(const QString& name, qint8 step, bool show, bool hide) override;
    void ChgSegButtFront(bool value) override;
    bool cancelDocWindowClose(const QString& name, bool appQuitting, const std::function<bool()>& keep) override;

    void EnableMenuBoutons() override;

    [[nodiscard]] bool PrefsCharger() override;
    void PrefsSauver() override;

    QTimer* stageTimer() override;
    QRect veilOnMainScreen() override;
    void hideVeil() override;
    QRect paletteFrame() override;
    DisclosureTriangle* paletteTriangle() override;
    void keepPaletteTriangle() override;
    QPoint viewerPosition() override;
    void refreshHelpTags() override;
    bool keepUnsavedCapture() override;
    void closeDocWindows() override;
    void showKeyViewer() override;
    void closeKeyViewer() override;
    void showAboutWindow(bool donationMode) override;
    void loadLastTemplate() override;
    void checkForUpdates(int timeoutMs) override;
    void viewerRotationStep(bool end) override;

private:
    AppRoot();
    qint8 RetNoFenetr(const QString& name);
    void hideWindowNo(qint8 no);
    void setItemEnabled(const QString& name, bool enabled);

    // The system's quit and the end of the session become quit requests.
    void watchQuitRequests();
    // While a termination waits: the quit once the interface is free, else
    // the windows without the user's work closed.
    void pursueTermination();
    // The preferences file written; a failure told in its message when `tell`.
    void writePreferences(bool tell);
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool m_prefsRead = false;            // the preferences have been read once
    bool m_prefsWritten = false;         // the quit has written them (or tried)
    QTimer* m_terminationWait = nullptr; // runs while a termination waits for a free interface
    qint8 m_memNoFenetr = 0;             // current window
};
