// The Qt runner itself, answered by a timer that presses its buttons.
#include "shared/dialog_runner.h"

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

namespace {

// Uses the Qt runner for the length of one test. Qt's file and colour
// dialogs remember their state in the user's settings: a temporary folder
// stands in for them meanwhile.
struct QtRunner {
    DialogRunner* saved = &Dialogs::runner();
    QTemporaryDir settings;
    QtRunner()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        Dialogs::setRunner(nullptr);
    }
    ~QtRunner()
    {
        Dialogs::setRunner(saved);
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

void press(QMessageBox* box, const QString& caption)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == caption)
            return b->click();
    ADD_FAILURE() << "no button " << caption.toStdString();
    box->done(0);
}

} // namespace

TEST(QtDialogRunner, MessageButtonsAndModality)
{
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
        Qt::WindowModality modality = Qt::NonModal;
        QWidget* owner = nullptr;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            modality = box->windowModality();
            owner = box->parentWidget();
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            EXPECT_EQ(box->informativeText(), "Else lost.");
            EXPECT_TRUE(box->windowTitle().isEmpty());
            EXPECT_EQ(box->defaultButton()->text(), "Save");
            press(box, c.press);
        });
        EXPECT_EQ(runner().messageDialog(r), c.answer) << c.press.toStdString();
        EXPECT_EQ(modality, c.sheet ? Qt::WindowModal : Qt::ApplicationModal);
        EXPECT_EQ(owner, c.sheet ? &parent : nullptr);
    }

    // Only an action button, without a caption of its own.
    MessageRequest plain;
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
    QTemporaryDir dir;
    FileRequest save;
    save.kind = FileDialogKind::Save;
    save.prompt = "Save the picture";
    save.initialFolder = FolderItem(dir.path());
    save.filter = "PNG (*.png);;JPEG (*.jpg)";
    save.suggestedName = "photo.png";
    QStringList filters;
    whenShown<QFileDialog>([&](QFileDialog* d) {
        filters = d->nameFilters();
        EXPECT_EQ(d->windowTitle(), "Save the picture");
        static_cast<QDialog*>(d)->accept(); // the file dialog's own accept is protected
    });
    EXPECT_EQ(runner().fileDialog(save).path(), dir.filePath("photo.png"));
    EXPECT_EQ(filters, (QStringList{"PNG (*.png)", "JPEG (*.jpg)"}));

    whenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_TRUE(runner().fileDialog(save).isNil());

    ColorRequest colour;
    colour.initial = QColor(10, 20, 30);
    colour.prompt = "Pick";
    whenShown<QColorDialog>([](QColorDialog* d) {
        EXPECT_FALSE(d->testOption(QColorDialog::ShowAlphaChannel));
        EXPECT_EQ(d->currentColor(), QColor(10, 20, 30));
        d->setCurrentColor(QColor(40, 50, 60));
        d->accept();
    });
    EXPECT_EQ(runner().colorDialog(colour), QColor(40, 50, 60));
    whenShown<QColorDialog>([](QColorDialog* d) { d->reject(); });
    EXPECT_FALSE(runner().colorDialog(colour).has_value());
}
