// The capture viewer's save-name field.
#include "capture/win_capt.h"

#include "capture/save_target.h"
#include "shared/fncts_beeps.h"

#include <QLineEdit>

void WinCapt::TxtFieldNomSauv_TextChanged()
{
    const QString text = TxtFieldNomSauv->text();
    if (AffEnCours) {
        // Never a refused name to go back to, so that a restore cannot loop.
        m_memNomText = SaveTarget::safeName(text);
        return;
    }
    if (!SaveTarget::refusedName(text)) {
        m_memNomText = text;
        return;
    }
    Fncts::BeepNbT(1);
    TxtFieldNomSauv->setText(m_memNomText);
}

void WinCapt::connectName()
{
    connect(TxtFieldNomSauv, &QLineEdit::textChanged, this, &WinCapt::TxtFieldNomSauv_TextChanged);
}
