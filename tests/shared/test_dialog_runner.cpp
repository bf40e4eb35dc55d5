// The Qt runner itself, answered by a timer that presses its buttons.
#include "shared/dialog_runner.h"
#include "support/qt_dialog_runner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

TEST(QtDialogRunner, MessageButtonsAndModality)
{
    // Installed before the first request; runner() below is the object that puts up the real Qt
    // dialogs.
    QtRunner runner;
    QWidget parent;
    parent.show();
    MessageRequest r;
    r.icon = MessageIcon::Stop;
    r.message = "Save?";
    r.explanation = "Else lost.";
    r.actionCaption = "Save";
    r.cancelCaption = "Cancel";
    r.alternateCaption = "Don't save";
    r.parent = &parent;

    struct Case { bool sheet; QString press; MessageAnswer answer; };
    const Case cases[] = {{true, "Save", MessageAnswer::Action},
                          {false, "Cancel", MessageAnswer::Cancel},
                          {true, "Don't save", MessageAnswer::Alternate}};
    for (const Case& c : cases) {
        r.sheet = c.sheet;
        // Modality and owner are copied out while the box is up and compared after the call has
        // returned.
        Qt::WindowModality modality = Qt::NonModal;
        QWidget* owner = nullptr;
        // Has to be armed before messageDialog(), which does not return until a button in the box
        // has been pressed.
        whenShown<QMessageBox>([&](QMessageBox* box) {
            modality = box->windowModality();
            owner = box->parentWidget();
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            EXPECT_EQ(box->informativeText(), "Else lost.");
            EXPECT_TRUE(box->windowTitle().isEmpty());
            // The action button is the default one, so Enter gives the same answer as pressing
            // Save.
            EXPECT_EQ(box->defaultButton()->text(), "Save");
            press(box, c.press);
        });
        EXPECT_EQ(runner().messageDialog(r), c.answer) << c.press.toStdString();
        EXPECT_EQ(modality, c.sheet ? Qt::WindowModal : Qt::ApplicationModal);
        // Changing sheet only switches between window-modal and application-modal; the parent is
        // the same in both.
        EXPECT_EQ(owner, &parent) << "both stand over the window that asked";
    }

    // Only an action button, without a caption of its own.
    MessageRequest plain;
    // The cancel and alternate captions stay empty here, and an empty caption must add no button:
    // the count below is 1, not 3.
    plain.message = "Done.";
    int buttons = 0;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        buttons = int(box->buttons().size());
        box->buttons().first()->click();
    });
    EXPECT_EQ(runner().messageDialog(plain), MessageAnswer::Action);
    EXPECT_EQ(buttons, 1);

    // Texts that look like markup are shown as they are written.
    MessageRequest markup;
    markup.message = "<b>New</b>";
    markup.explanation = "<a href=\"file:///\">notes</a>";
    // A QLabel left on automatic format would treat these strings as rich text. The labels are
    // found by their exact text, and the list must hold two entries, so a label that is missing
    // fails the test as well as one with the wrong format.
    QList<Qt::TextFormat> formats;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == markup.message || label->text() == markup.explanation)
                formats << label->textFormat();
        box->buttons().first()->click();
    });
    runner().messageDialog(markup);
    EXPECT_EQ(formats, QList<Qt::TextFormat>({Qt::PlainText, Qt::PlainText}));
}

TEST(QtDialogRunner, FileAndColourDialogs)
{
    QtRunner runner;
    // A fresh folder holds no photo.png yet, so accepting the dialog cannot bring up a question
    // about overwriting.
    QTemporaryDir dir;
    FileRequest save;
    save.kind = FileDialogKind::Save;
    save.prompt = "Save the picture";
    save.initialFolder = FolderItem(dir.path());
    save.filter = "PNG (*.png);;JPEG (*.jpg)";
    save.suggestedName = "photo.png";
    QStringList filters;
    whenShown<QFileDialog>([&](QFileDialog* d) {
        // The single filter string is split at the double semicolon into two name filters,
        // compared below.
        filters = d->nameFilters();
        EXPECT_EQ(d->windowTitle(), "Save the picture");
        static_cast<QDialog*>(d)->accept(); // the file dialog's own accept is protected
    });
    // Accepting without typing anything gives the initial folder joined with the suggested name.
    EXPECT_EQ(runner().fileDialog(save).path(), dir.filePath("photo.png"));
    EXPECT_EQ(filters, (QStringList{"PNG (*.png)", "JPEG (*.jpg)"}));

    // Cancelling must come back as a nil item, not as the initial folder or the suggested name.
    whenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_TRUE(runner().fileDialog(save).isNil());

    ColorRequest colour;
    colour.initial = QColor(10, 20, 30);
    colour.prompt = "Pick";
    whenShown<QColorDialog>([](QColorDialog* d) {
        // The alpha channel is not offered, so the user picks plain opaque colours.
        EXPECT_FALSE(d->testOption(QColorDialog::ShowAlphaChannel));
        EXPECT_EQ(d->currentColor(), QColor(10, 20, 30));
        d->setCurrentColor(QColor(40, 50, 60));
        d->accept();
    });
    EXPECT_EQ(runner().colorDialog(colour), QColor(40, 50, 60));
    whenShown<QColorDialog>([](QColorDialog* d) { d->reject(); });
    // A cancelled colour dialog gives an empty optional, which a caller can tell apart from the
    // initial colour being accepted.
    EXPECT_FALSE(runner().colorDialog(colour).has_value());
}
