#pragma once
// The gallery window (window number 2 of the window manager): the element
// list with its buttons, the gallery's settings and the Generate button.

#include "gallery/generation/gallery_generator.h"
#include "gallery/model/name_memory.h"
#include "gallery/templates/gallery_pictures.h"
#include "appcore/settings.h"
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
class LongJob;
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

    // The error list: the names of the items an add, an export or a
    // generation refused, empty between operations (RetStgErr empties it).
    QStringList ThTabErr;

    QString DefLargeColListFimg; // the list's design column widths
    FolderItem DossModGal;        // the templates folder "ModelGallery"
    QString TxtGtypGal;           // the loaded template's type: "GridG", "ListV", "ListH" or "#"
    QString DerTheme;             // the last selected template row's text
    FolderItem DossDestGal;       // the folder of the last generated gallery
    FolderItem DerFimgSel;        // the last image file or folder chosen or dropped
    FolderItem DerFalbSel;        // the last album or path-list file chosen or dropped

    // The gallery's preferences as the window holds them, and given to it:
    // column widths only with one field per column, the date row brought
    // into the popup's rows.
    Prefs::Settings::Gallery storedSettings() const;
    void loadSettings(const Prefs::Settings::Gallery& settings);

    // --- the gallery template (win_galr_templates.cpp, win_galr_template_load.cpp) ---
    // The loaded template, written only by its load: the five index pieces
    // (index head "#" when the template has no index), the picture page ("#"
    // when it has none), the style sheet and the navigation pictures (null
    // when the template has none).
    QString TxtGdeb, TxtLdeb, TxtLign, TxtLfin, TxtGfin;
    QString TxtPage;
    QString TxtCss;
    QImage GImgPrv, GImgNxt, GImgGal, GImgFin, GImgDeb, GImgZum, GImgHom, GImgMdw;

    // Rebuilds the template popup: the built-in rows, the user templates,
    // a separator and the four command rows; returns the row whose text is
    // `name` (the last such, 0 when none). Leaves no row selected. Called
    // with the initialised flag down.
    qint16 CreerPopMtheme(const QString& name);
    // The popup's handler: a command row runs its command, a template row
    // loads its template. Idle while the initialised flag is down.
    void PopMenuTheme_SelectionChanged();
    // Splits the index text into the five index pieces.
    void CreerTxtG(const QString& index);
    // Writes the loaded template with the current settings as their new
    // defaults into `folder` (new and empty); true when a file failed.
    bool SauvModeleGal(const FolderItem& folder);

    // Switches the window's controls on or off with the UI-free flag `f`
    // (App::EnableMenuBoutons calls it).
    void EnableControls(bool f);
    // The close box: true keeps the window. Busy: refused with a beep unless
    // the quit is under way. Shift: only hidden. Otherwise the main window is
    // asked to close, and this one closes only when that starts the quit.
    [[nodiscard]] bool Event_CancelClosing(bool appQuitting) override;
    // A key that reached the window; false (not handled) for Tab only.
    bool Event_KeyDown(const QString& text);

    // --- the element list's adds (win_galr_add.cpp) ---
    // Adds one image file, `extension` being Fncts::Extension_f's (with its
    // dot, or ""); true when refused, its name then in ThTabErr. `quiet`
    // skips aliases and non-images without a word (false). At 999 elements
    // NoElt becomes -1 and the image is refused: the caller stops adding and
    // puts NoElt back to the row count.
    bool AddElt(const FolderItem& file, const QString& extension, bool quiet);
    // The error list joined by ", " (with `cut`, no longer than 500
    // characters and an ellipsis); the list is emptied.
    QString RetStgErr(bool cut);
    // Adds the images of a folder and of its sub-folders, depth first; true
    // when one was refused. Stops at the list-full marker.
    bool ContentDoss(const FolderItem& folder);
    // The add-folder and add-file commands of the buttons and the menu.
    void ActButtAddDoss();
    void ActButtAddFich();
    // The saved lists' name prefixes: mode 1 "XnValb ", 2 "PathList "; -1
    // takes one of them off the front of `text` (any letter case); 0 gives
    // `text` as it is.
    static QString RetNomAlbPrefix(const QString& text, qint8 mode);
    // Gives the title field `title` and the folder-name field its web-safe
    // form: an add that filled an empty list names the gallery after it.
    void nameGallery(const QString& title);
    // The assertion of an add that finds (or leaves) the error list not
    // empty, which is then emptied.
    void checkErrorList(const QString& routine, bool atEnd);
    // The one report that ends an add begun with `countBefore` elements: a
    // full list (NoElt repaired) or a refusal gives one beep and a sheet of
    // `notAdded` (with the list-full line) detailing the refused names;
    // nothing added gives the beep and `nothingAdded`; otherwise the sound
    // Bop and the closing check. The list is sorted when the count changed.
    void finishAdd(const QString& routine, bool refused, qint16 countBefore, const QString& notAdded,
                  const QString& nothingAdded);

    // --- the drop onto the list and its highlight (win_galr_drop.cpp) ---
    // True accepts the drag: the highlight then covers the list.
    bool ListBoxFimg_DragEnter(const QList<FolderItem>& items);
    void ListBoxFimg_DragExit();
    // Items are the dropped ones in drag order, Nil for one carrying no file.
    void ListBoxFimg_DropObject(const QList<FolderItem>& items);
    // A negative width or height hides and parks the highlight; otherwise it
    // covers that place with those locks.
    void AffCanvDrag(qint16 left, qint16 top, qint16 width, qint16 height, bool lockLeft, bool lockTop,
                     bool lockRight, bool lockBottom);

    // --- deleting and clearing (win_galr_buttons.cpp) ---
    void PushButtDelElt_Pressed();
    void PushButtDelList_Pressed();

    // --- generating the gallery (win_galr_generate.cpp) ---
    // Idle: Alt opens the last gallery's first page, Shift shows its folder,
    // otherwise a generation starts. Running: asks the run to stop.
    void PushButtGenerGal_Pressed();
    // Checks the list and the template, asks for the destination, fills the
    // parameter table and the hand-over block and starts the thread.
    void GenerGalDeb();
    // The generation's work, off the GUI thread; touches no widget and no
    // timer, and counts its progress in App.ThrPn1.
    GalleryGeneration::Result ThreadGal_Run(const std::atomic<bool>& stop);
    void TimerProgBarTt_Action();
    // Ends a run on the main thread: flags, controls, errors, browser.
    void TimerThr_Action();
    // The parameter table of the running generation.
    std::array<qint32, 11> ThTabParamNb{};
    // The generation's long job; its end comes to the end timer TimerThr.
    LongJob* ThreadGal;

    // --- the list's exchange with files and the clipboard (win_galr_exchange.cpp) ---
    // The rows in path style `kind` (0 AbsPath, 1 native, 2 shell, 3 URL,
    // 4 album line), one line each with its line end: every row with `all`,
    // else the selected ones (every row when none is). A row whose file is
    // gone, or whose line would not stay one line, is left out and named in
    // one sheet.
    QString FaireListPath(qint8 kind, bool all);
    // One beep and `why` with the error list as its detail, which it empties;
    // nothing when the list is empty.
    void reportLeftOut(const QString& why);
    // Saves every row as a path list (kinds 0 to 3) or an album (kind 4)
    // through the save dialog, asking before replacing a completed name.
    void ActButtSauvAlb(qint8 kind);
    void PushButtSauvAlb_Pressed();
    void PushButtPressPapList_Pressed();
    // Adds the images a list text names (LF line ends), read as an album,
    // a catalogue or a path list after `extension`; a line whose file cannot
    // be added asks where it is. True when a line failed.
    bool ContentText(const QString& text, const QString& extension);
    // ContentText of the list file `file`; true, its name and the reason in
    // ThTabErr, when it cannot be read (a FIFO or a folder there included).
    bool ContentListFile(const FolderItem& file, const QString& extension);
    // The add-list command of the button and the menu.
    void ActButtAddAlb();
    void PushButtAddPressPap_Pressed();

    // The names the last generation found in the gallery's sub-folders.
    NameMemory NomsDoss;
    // The gallery's picture reader and writer, which keeps to those names.
    GalleryPictures pictures{NomsDoss};

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend WindowBase;
    WinGalr();
    void createControls();
    void Event_Opening();
    void ListBoxFimg_CellPressed(int row);
    void TxtFieldDossGal_TextChanged();
    void bindTemplatePopup();
    // The template popup's commands; each gives the row to load, or one of
    // the two values below.
    static constexpr qint16 kNothingToLoad = -10000;
    static constexpr qint16 kReselect = -10001;
    bool deleteTemplate();
    qint16 refreshTemplates(bool verify);
    qint16 copyTemplate();
    qint16 openTemplateFolder();
    qint16 reselectTemplate();
    void verifyCommandRow(const QString& command) const;
    qint16 checkRowToLoad(qint16 row) const;
    void loadTemplate(qint16 row);
    void bindListButtons();
    void bindListDrops();
    void bindListExchange();
    // The gallery title a list file gives: its display name without its
    // extension and without a saved list's name prefix.
    static QString listFileTitle(const FolderItem& file, const QString& extension);
    void bindSettingsFields();
    void settingsFieldChanged(QLineEdit* field, qint8 kind);
    void bindGeneration();
    // The gallery folder the next run writes (Nil when refused), asking for
    // its destination and checking what it holds.
    FolderItem galleryFolder(bool update);
    // What the work is given (before its start) and what it gave back (at its end).
    GalleryGeneration::Input m_generation;
    GalleryGeneration::Result m_generated;
};
