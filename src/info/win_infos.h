#pragma once
// The about window: a movable modal window without a close button, made anew
// at each use. It shows the program's icon, its build string and copyright,
// links to the maker, the help text with the licence notice, and buttons to
// close it or to donate. At launch it doubles as the donation reminder.

#include "shared/modal_window.h"

#include <QList>

class Canvas;
class QPainter;
class QLabel;
class QPushButton;
class QTextEdit;

class WinInfos : public ModalWindow<WinInfos> {
    Q_OBJECT
public:
    // Shows the window modally, plain or in donation mode; returns once one
    // of its buttons has closed it.
    static void Show(bool donationMode);

    // Donation mode: the text area shows the donation request under its
    // heading and the already-donated button appears.
    void setDonationMode();
    // Runs the window modally, then destroys it.
    void ShowModal();

    // "Version 1.5.3 (Linux x86_64 avec Qt 6.4.2)": what this build is, joined
    // by the help message's own word for "with".
    static QString buildString();
    // The donation itself, here and in the menu: the user has donated, and
    // the donation page opens.
    static void donate();

    Canvas* CanvIcon;
    QLabel* StaticTextVersion;
    QLabel* StaticTextCopyright;
    QLabel* StaticTextMail;
    QLabel* StaticTextAide;
    QLabel* StaticTextAutresApps;
    QTextEdit* TexteInfo;
    Canvas* CanvDevLogo;
    QPushButton* BevButtDejDon;
    QPushButton* BevButtDon;
    QPushButton* BoutonOk;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend WindowBase;
    WinInfos();
    void createControls();
    void CanvDevLogo_Paint(QPainter& g);
    void Event_Opening();
    void StaticTextVersion_MouseUp(Qt::KeyboardModifiers modifiers);
};
