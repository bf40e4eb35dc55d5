#include "shared/dialog_runner.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class QtDialogRunner final : public DialogRunner {
public:
    void messageBox(const QString& text) override
    {
        QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
        box.exec();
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

void setRunner(DialogRunner* r) { g_installed = r; }

} // namespace Dialogs
