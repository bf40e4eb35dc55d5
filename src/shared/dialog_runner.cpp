#include "shared/dialog_runner.h"

#include "shared/fncts_windows.h"

#include <utility>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

// The window a dialog stands over, so that the window manager places it
// there and keeps it above: the asking one while it is shown, else the
// program's window the user is in.
QWidget* owner(QWidget* parent)
{
    if (parent && parent->isVisible())
        return parent->window();
    return Fncts::shownWindow();
}

// A dialog on the heap: the window it stands over may go while it is up and
// take it along; whatever is left goes at the end.
template <class D>
class Owned {
public:
    explicit Owned(D* dialog) : m_dialog(dialog) {}
    ~Owned() { delete m_dialog.data(); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    D* operator->() const { return m_dialog.data(); }
    D& operator*() const { return *m_dialog; }
    explicit operator bool() const { return !m_dialog.isNull(); }

private:
    QPointer<D> m_dialog;
};

// A sheet is window-modal on its parent; anything else is application-modal.
void setModality(QDialog& dialog, bool sheet)
{
    dialog.setProperty(Dialogs::kSeamDialogProperty, true);
    dialog.setWindowModality(sheet && dialog.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Note: return QMessageBox::Information;
    case MessageIcon::Caution: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The dialog's top-left at `pos`, moved back as far as needed to stay whole
// on the screen that holds `pos`.
void placeOnScreen(QWidget& w, QPoint pos)
{
    QScreen* screen = QGuiApplication::screenAt(pos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    w.adjustSize();
    const int x = std::max(area.left(), std::min(pos.x(), area.right() + 1 - w.width()));
    const int y = std::max(area.top(), std::min(pos.y(), area.bottom() + 1 - w.height()));
    w.move(x, y);
}

// Text of any length, from outside the program (release notes): a label
// would lay out all of it at once, and freeze the program on a long one.
void addNotesView(QMessageBox& box, const QString& notes)
{
    auto* view = new QPlainTextEdit(&box);
    view->setObjectName(QStringLiteral("notes"));
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    view->setPlainText(notes);
    view->setMinimumSize(360, 140);
    view->setMaximumHeight(240);
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid)
        grid->addWidget(view, grid->rowCount(), 0, 1, grid->columnCount());
}

class QtDialogRunner final : public DialogRunner {
public:
    void messageBox(const QString& text) override
    {
        Owned<QMessageBox> box(new QMessageBox(QMessageBox::NoIcon, QCoreApplication::applicationName(), text,
                                               QMessageBox::Ok, owner(nullptr)));
        setModality(*box, false);
        box->exec();
    }

    MessageAnswer messageDialog(const MessageRequest& r) override
    {
        Owned<QMessageBox> box(new QMessageBox(qtIcon(r.icon), QString(), r.message, QMessageBox::NoButton,
                                               owner(r.parent)));
        setModality(*box, r.sheet);
        box->setInformativeText(r.explanation);
        // Texts are shown as written, never read as markup: some come from
        // outside (file names, the update notice). The box's text format
        // leaves the explanation's label out, so that one is set by hand.
        box->setTextFormat(Qt::PlainText);
        for (QLabel* label : box->findChildren<QLabel*>())
            label->setTextFormat(Qt::PlainText);
        if (!r.notes.isEmpty())
            addNotesView(*box, r.notes);
        QAbstractButton* action = r.actionCaption.isEmpty()
            ? box->addButton(QMessageBox::Ok)
            : box->addButton(r.actionCaption, QMessageBox::AcceptRole);
        QAbstractButton* cancel = r.cancelCaption.isEmpty()
            ? nullptr : box->addButton(r.cancelCaption, QMessageBox::RejectRole);
        QAbstractButton* alternate = r.alternateCaption.isEmpty()
            ? nullptr : box->addButton(r.alternateCaption, QMessageBox::ActionRole);
        box->setDefaultButton(qobject_cast<QPushButton*>(r.discarding == MessageAnswer::Action ? cancel : action));
        if (r.discarding != MessageAnswer::None)
            box->setEscapeButton(r.discarding == MessageAnswer::Action ? cancel : action);
        box->exec();
        QAbstractButton* clicked = box ? box->clickedButton() : nullptr;
        if (!clicked)
            return MessageAnswer::None;
        if (clicked == action)
            return MessageAnswer::Action;
        if (clicked == cancel)
            return MessageAnswer::Cancel;
        if (clicked == alternate)
            return MessageAnswer::Alternate;
        return MessageAnswer::None;
    }

    FolderItem fileDialog(const FileRequest& r) override
    {
        // Qt's file dialogs have no prompt line: the prompt stands in the
        // title bar, which the program leaves empty otherwise.
        Owned<QFileDialog> dialog(new QFileDialog(owner(r.parent), r.prompt, r.initialFolder.path()));
        setModality(*dialog, r.sheet);
        switch (r.kind) {
        case FileDialogKind::Open:
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
            dialog->setFileMode(QFileDialog::ExistingFile);
            break;
        case FileDialogKind::Save:
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            dialog->setFileMode(QFileDialog::AnyFile);
            dialog->selectFile(r.suggestedName);
            break;
        case FileDialogKind::Folder:
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
            dialog->setFileMode(QFileDialog::Directory);
            dialog->setOption(QFileDialog::ShowDirsOnly);
            break;
        }
        if (r.kind != FileDialogKind::Folder && !r.filter.isEmpty())
            dialog->setNameFilter(r.filter);
        if (dialog->exec() != QDialog::Accepted || !dialog || dialog->selectedFiles().isEmpty())
            return {};
        return FolderItem(dialog->selectedFiles().constFirst());
    }

    std::optional<QColor> colorDialog(const ColorRequest& r) override
    {
        // Application-modal, standing over the window that asked.
        QColorDialog dialog(r.initial, owner(r.parent));
        dialog.setProperty(Dialogs::kSeamDialogProperty, true);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setWindowTitle(r.prompt);
        dialog.setOption(QColorDialog::ShowAlphaChannel, r.alphaAllowed);
        placeOnScreen(dialog, r.position);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedColor();
    }
};

DialogRunner* g_installed = nullptr;

} // namespace

namespace Dialogs {

DialogRunner& runner()
{
    static QtDialogRunner qtRunner;
    return g_installed ? *g_installed : qtRunner;
}

DialogRunner* installRunner(DialogRunner* r) { return std::exchange(g_installed, r); }

} // namespace Dialogs
