#pragma once
// The preferences window: floating, made invisible on first use; a close by
// the user only hides it.

#include "shared/fncts_help_tags.h"

#include <QWidget>

class QCheckBox;

class WinPref : public QWidget {
    Q_OBJECT
public:
    static WinPref& instance();

    HelpTagMemory<WinPref> AffMasqHelpTag{this};

    // Checked: one main window at a time.
    QCheckBox* CheckBoxUneFenetr;
    // Fold the palette's triangle again when this window closes.
    bool DpRabaissDisclosTriang = false;

protected:
    bool event(QEvent* event) override;

private:
    WinPref();
    template <class W> friend W& ImplicitInstance();
};
