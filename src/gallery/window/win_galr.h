#pragma once
// The gallery window (window number 2 of the window manager): the element
// list with its buttons, the gallery's settings and the Generate button.

#include "shared/folder_item.h"
#include "shared/window_base.h"

#include <QList>
#include <QMainWindow>
#include <QStringList>

class Canvas;
class ListBoxFimg;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class WinGalr : public WindowBase<WinGalr, QMainWindow> {
    Q_OBJECT
public:

    // The content area below the menu bar, as designed and at its smallest.
    static constexpr QSize kDesignSize{748, 500};
    static constexpr QSize kMinimumSize{748, 409};

    // Controls, in creation order (the later lies above the earlier).
    ::ListBoxFimg* ListBoxFimg;
    QPushButton* PushButtAddDoss;
    QPushButton* PushButtAddFich;
    QPushButton* PushButtDelElt;
    QPushButton* PushButtDelList;
    QLabel* LabelGrill;
    QLineEdit* TxtFieldGrC;
    QLineEdit* TxtFieldGrR;
    QComboBox* PopMenuDpiThb;
    QLabel* LabelX1;
    QLabel* LabelX2;
    QLabel* LabelThumb;
    QLineEdit* TxtFieldThbW;
    QLineEdit* TxtFieldThbH;
    QLabel* LabelX3;
    QLabel* LabelPict;
    QLineEdit* TxtFieldPctW;
    QLineEdit* TxtFieldPctH;
    QCheckBox* CheckBoxOuvNav;
    QPushButton* PushButtGenerGal;
    QLabel* LabelTitreGal;
    QLineEdit* TxtFieldTitreGal;
    QComboBox* PopMenuTheme;
    QLabel* LabelTheme;
    QPushButton* PushButtAddAlb;
    QPushButton* PushButtPressPapList;
    QPushButton* PushButtAddPressPap;
    QCheckBox* CheckBoxImgOrg;
    QComboBox* PopMenuDpiPct;
    QComboBox* PopMenuDate;
    QTimer* TimerThr;
    QPushButton* PushButtSauvAlb;
    QCheckBox* CheckBoxUpdtGal;
    QProgressBar* ProgBarTt;
    QTimer* TimerProgBarTt;
    QLabel* LabelDossGal;
    QLineEdit* TxtFieldDossGal;
    QComboBox* PopMenuFmNomThb;
    Canvas* CanvDrag;
    QComboBox* PopMenuFmNomPct;
    QComboBox* PopMenuFmNomFich;
    QCheckBox* CheckBoxCdrVariabl;

    // The element list's data: element number k is entry k - 1 of both
    // arrays and the row whose number column holds k. NoElt is the count
    // (-1 marks a full list inside an add).
    QList<FolderItem> TabEltImg;
    QStringList TabNomPurg;
    qint16 NoElt = 0;

    QString DefLargeColListFimg; // the list's design column widths
    FolderItem DossModGal;        // the templates folder "ModelGallery"
    QString TxtGtypGal;           // the loaded template's type: "GridG", "ListV", "ListH" or "#"
    QString DerTheme;             // the last selected template row's text
    FolderItem DossDestGal;       // the folder of the last generated gallery
    FolderItem DerFimgSel;        // the last image file or folder chosen or dropped
    FolderItem DerFalbSel;        // the last album or path-list file chosen or dropped

    // The close box: true keeps the window. Busy: refused with a beep unless
    // the quit is under way. Shift: only hidden. Otherwise the main window is
    // asked to close, and this one closes only when that starts the quit.
    bool Event_CancelClosing(bool appQuitting) override;
    // A key that reached the window; false (not handled) for Tab only.
    bool Event_KeyDown(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend WindowBase;
    WinGalr();
    void createControls();
    void Event_Opening();
    void ListBoxFimg_CellPressed(int row);
    void TxtFieldDossGal_TextChanged();
};
