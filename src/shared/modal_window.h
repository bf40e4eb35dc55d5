#pragma once
// A modal window of the program (the colour picker, the about window). It
// opens a modal level as it is made and closes that level as it closes.
// While DrapMovableModal is true every close request, the application's quit
// included, is refused with one beep; FermeFentr is its own way to close.
// Each run closes and destroys it; the next use makes it anew.

#include "shared/fncts_beeps.h"
#include "shared/fncts_modal.h"
#include "shared/fncts_windows.h"
#include "shared/window_base.h"

#include <QDialog>

template <class Derived>
class ModalWindow : public WindowBase<Derived, QDialog> {
public:
    bool DrapMovableModal = true;
    qint16 IndWinModal = -1;

    // Lowers DrapMovableModal and closes the window.
    void FermeFentr()
    {
        DrapMovableModal = false;
        this->close();
    }

protected:
    explicit ModalWindow(QWidget* parent = nullptr) : WindowBase<Derived, QDialog>(parent)
    {
        IndWinModal = Fncts::RetMngWinModal(1, -1);
    }

    // Runs the window modally, then lets it go.
    void runModal()
    {
        Fncts::standOver(this);
        this->exec();
        this->dropInstance();
    }

    bool Event_CancelClosing(bool) override
    {
        if (DrapMovableModal) {
            Fncts::BeepNbT(1);
            return true;
        }
        Fncts::RetMngWinModal(-1, IndWinModal);
        return false;
    }
    // Escape closes through the same refusal.
    void reject() override { this->close(); }
};
