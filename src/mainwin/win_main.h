#pragma once
// The main palette: a narrow floating window with the veil controls, the
// four read-outs, the magnifier check boxes and a disclosure triangle that
// folds it down to its top rows.

#include "shared/fncts_help_tags.h"
#include "shared/folder_item.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class Canvas;
class LabBlockUI;
class DisclosureTriangle;
class QCheckBox;
class QLabel;
class QNetworkAccessManager;
class QPushButton;
class QSlider;
class QTimer;
class SegmentedButton;

class WinMain : public QWidget {
    Q_OBJECT
public:
    static WinMain& instance();

    static constexpr int kWidth = 170;
    static constexpr int kMinHeight = 34;
    static constexpr int kMaxHeight = 112;

    // Controls, in creation order (the later lies above the earlier).
    SegmentedButton* SegButtFront;
    QPushButton* PushButtSelColRect;
    QPushButton* PushButtImgFd;
    QSlider* SliderTransp;
    QLabel* StTextCoordMouse;
    QLabel* StTextPCentTransp;
    QLabel* StTextTaillRect;
    DisclosureTriangle* DisclosTriang;
    QCheckBox* CheckBoxLcLoupe;
    QLabel* StTextDiagRect;
    QLabel* StTextAngRect;
    QTimer* TimerVerMaJ;
    QCheckBox* CheckBoxQtLoupe;
    Canvas* CanvAppFront;   // catches clicks while the application is inactive
    Canvas* CanvSelColRect; // the colour swatch over PushButtSelColRect
    QTimer* TimerQuit;
    QTimer* TimerAct;
    QList<::LabBlockUI*> LabBlockUI; // the UI-block label set
    QNetworkAccessManager* URLCnctVerMaJ;

    // Properties.
    bool LoupeWasRunning = false;
    FolderItem ImgFondElt;
    QColor WT_RectColor{0, 0, 0}; // never carries transparency
    bool DrapButtFront = false;
    bool DpMinimized = false;

    // Refreshes the tooltips through the window's help-tag memory.
    HelpTagMemory<WinMain> AffMasqHelpTag{this};

    // Launches or quits the magnifier application; set by the magnifier code.
    std::function<bool(bool launch, bool choose)> LaunchQuitLoupe;

    // Segment 0 of SegButtFront: selected while the veil is shown.
    bool VeilSegmentSelected() const;
    // Brings a minimised palette back.
    void Restore();

    // The update check (win_main_update.cpp). Send asks for the version
    // notice; the answer or the error is stored for Fncts::VrfVerMaJ, which
    // TimerVerMaJ calls until the UI is free.
    void URLCnctVerMaJ_Send(int timeoutMs);
    void URLCnctVerMaJ_ContentReceived(const QString& url, int httpStatus, const QByteArray& content);
    void URLCnctVerMaJ_Error(int errorNumber, const QString& message);
    void TimerVerMaJ_Action();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    WinMain();
    void createControls();
    void setFocusOrder();
    void Event_Opening();
    void Event_Activated();
    void Event_Resized();
    void Event_Minimized();
    void Event_Restored();
    void DisclosTriang_ValueChanged();
    void CanvSelColRect_Paint(class QPainter& g);
};
