#pragma once
// A modal window of the program (the colour picker, the about window). It
// opens a modal level as it is made and closes that level as it closes.
// While DrapMovableModal is true every close request, the application's quit
// included, is refused with one beep; FermeFentr is its own way to close.

#include <QDialog>

class ModalWindow : public QDialog {
public:
    explicit ModalWindow(QWidget* parent = nullptr);

    bool DrapMovableModal = true;
    qint16 IndWinModal = -1;

    // Lowers DrapMovableModal and closes the window.
    void FermeFentr();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes through the same refusal.
    void reject() override;
};
